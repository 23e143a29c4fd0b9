// Checks a committed Qt Linguist catalogue against one lupdate has just refreshed from the sources:
// every context and source text must still be there and nothing new may be missing, every message
// must be finished, and every context must name a class, namespace or form of the sources (or a Qt
// class), so that a text cannot hide in a context nobody translates.
//
//   oxa_check_translations COMMITTED.ts FRESH.ts [SOURCE_DIR...]
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Reads two catalogues into flat lists of messages, reduces each message that is not obsolete to a
// key, and compares the two key sets in both directions. The names declared in the source folders
// are then gathered by pattern matching, and the contexts of the fresh catalogue are held against
// them. main collects its findings in one list instead of stopping at the first, so one run
// reports them together on stderr. The exit code is 0 without findings, 1 with findings, and 2
// when the arguments or a catalogue cannot be used.
struct Message
{
    QString context;
    QString source;
    // Part of the key, so one source text with two different comments counts as two messages.
    QString comment;
    // Starts false, so a message without a translation element counts as unfinished.
    bool finished = false;
    bool obsolete = false;
};

// The unit separator is not a legal character in XML 1.0, so the three fields cannot run together:
// context "A" with source "BC" and context "AB" with source "C" give different keys.
QString key(const Message& m)
{
    return m.context + QLatin1Char('\x1f') + m.source + QLatin1Char('\x1f') + m.comment;
}

// Appends to out without clearing it. On false, error says why, and out may already hold the
// messages read before the failure.
bool readCatalogue(const QString& path, QList<Message>& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                // Cleared at the start, so that a context without a name does not inherit the name
                // of the one before.
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // Starting from an empty Message keeps a comment or a finished flag of the
                // previous message from leaking into this one.
                current = Message();
                current.context = context;
            } else if (name == QLatin1String("source")) {
                current.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                current.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                current.obsolete = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                const bool unfinished = type == QLatin1String("unfinished");
                // Plural messages keep their text in numerusform children, which the default mode
                // of readElementText would treat as an error.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                current.finished = !unfinished && !text.isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Appended at the closing tag, because source, comment and translation arrive as
            // separate elements before it.
            out.append(current);
        }
    }
    // atEnd() is also true after a parse error, so a malformed or cut-off file leaves the loop
    // normally and is told apart only here.
    if (xml.hasError()) {
        error = QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString(), QString::number(xml.lineNumber()));
        return false;
    }
    return true;
}

// Every class, struct, namespace and form class the sources declare, by its last name component.
QSet<QString> declaredNames(const QStringList& roots)
{
    QSet<QString> names;
    // This is a text match, not a parse, so forward declarations count too. The optional group
    // steps over an export macro: "class OXA_EXPORT Foo" yields Foo, where the macro would
    // otherwise be taken for the name.
    static const QRegularExpression declaration(
        QStringLiteral(R"((?:\bclass|\bstruct|\bnamespace)\s+(?:[A-Z_]+EXPORT\s+)?([A-Za-z_][\w:]*))"));
    // Matches the class element only; the class="..." attributes of widgets in a form do not count
    // as declarations.
    static const QRegularExpression formClass(QStringLiteral(R"(<class>([\w:]+)</class>)"));
    for (const QString& root : roots) {
        QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.ui")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            const QRegularExpression& re = file.fileName().endsWith(QLatin1String(".ui")) ? formClass : declaration;
            for (auto m = re.globalMatch(text); m.hasNext();) {
                // Every component goes in by itself: "namespace a::b" adds a and b, which lets
                // main look up a context piece by piece.
                const QStringList parts = m.next().captured(1).split(QStringLiteral("::"), Qt::SkipEmptyParts);
                for (const QString& part : parts)
                    names.insert(part);
            }
        }
    }
    return names;
}

// Recognises a class by the forwarding header Qt installs under its name, such as
// QtWidgets/QFileDialog, so the Qt headers must be present where this runs. Only the three modules
// listed are searched.
bool isQtClass(const QString& name)
{
    if (!name.startsWith(QLatin1Char('Q')) || name.contains(QLatin1Char(':')))
        return false;
    const QString include = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    for (const char* module : {"QtCore", "QtGui", "QtWidgets"}) {
        if (QFile::exists(include + QLatin1Char('/') + QLatin1String(module) + QLatin1Char('/') + name))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: oxa_check_translations COMMITTED.ts FRESH.ts [SOURCE_DIR...]\n";
        return 2;
    }
    QList<Message> committed, fresh;
    QString error;
    // The second file is not read when the first fails, so error describes the first failure.
    if (!readCatalogue(args[0], committed, error) || !readCatalogue(args[1], fresh, error)) {
        err << error << '\n';
        return 2;
    }

    QStringList problems;
    QSet<QString> committedKeys, freshKeys;
    for (const Message& m : committed) {
        // An obsolete message is reported and its key left out, so if the sources use the text
        // again it is also reported as missing.
        if (m.obsolete) {
            problems << QStringLiteral("obsolete text kept: [%1] \"%2\"").arg(m.context, m.source);
            continue;
        }
        committedKeys.insert(key(m));
        if (!m.finished)
            problems << QStringLiteral("unfinished translation: [%1] \"%2\"").arg(m.context, m.source);
    }
    for (const Message& m : fresh) {
        if (m.obsolete)
            continue;
        freshKeys.insert(key(m));
        if (!committedKeys.contains(key(m)))
            problems << QStringLiteral("text missing from the catalogue: [%1] \"%2\"").arg(m.context, m.source);
    }
    // Needs its own pass after the fresh one, since freshKeys must be complete before a committed
    // text can be called stale.
    for (const Message& m : committed) {
        if (!m.obsolete && !freshKeys.contains(key(m)))
            problems << QStringLiteral("stale text no source uses: [%1] \"%2\"").arg(m.context, m.source);
    }

    // Without source folders the contexts are not checked (a program's free functions have contexts too).
    const QStringList roots = args.mid(2);
    const QSet<QString> names = declaredNames(roots);
    QSet<QString> contexts;
    for (const Message& m : fresh)
        contexts.insert(m.context);
    for (const QString& context : std::as_const(contexts)) {
        if (roots.isEmpty() || isQtClass(context))
            continue;
        const QStringList parts = context.split(QStringLiteral("::"));
        // Each component must be known. For "a::B" both a and B are looked up, and the break keeps
        // it to one report per context.
        for (const QString& part : parts) {
            if (!names.contains(part)) {
                problems << QStringLiteral("context names no class of the sources: [%1]").arg(context);
                break;
            }
        }
    }

    // The contexts come out of a QSet in no fixed order; sorting makes the report the same from
    // run to run.
    problems.sort();
    for (const QString& p : std::as_const(problems))
        err << args[0] << ": " << p << '\n';
    if (!problems.isEmpty())
        err << problems.size() << " problem(s); refresh with the lupdate target and finish the translations\n";
    return problems.isEmpty() ? 0 : 1;
}
