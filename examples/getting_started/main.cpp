// What every module does first: point the library at its images, load its catalogue, and know what its
// options look like in the options file.
#include "base/options/Oxa_OptionsFileRepository.h"
#include "message/Oxa_AlertListModel.h"
#include "util/Oxa_Resource.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QFont>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>

using pelk::oxa::ui::base::options::Oxa_OptionsFileRepository;

namespace {
int failures = 0;

void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // The resource path is global (no namespace) and ends with a separator.
    Oxa_Resource::setResourcePath(QStringLiteral(OXA_EXAMPLE_RESOURCE_DIR "/"));
    check(::Oxa_Resource::getResourcePath().endsWith(QLatin1Char('/')), "the resource path is set on ::Oxa_Resource");

    // The library's texts come from its own catalogue, installed beside its images.
    QTranslator catalogue;
    check(catalogue.load(QLocale(QLocale::German), QStringLiteral("pelk_oxa_ui_infrastructure"), QStringLiteral("_"),
                         QStringLiteral(OXA_EXAMPLE_CATALOGUE_DIR)),
          "pelk_oxa_ui_infrastructure_de.qm loads");
    QCoreApplication::installTranslator(&catalogue);
    pelk::oxa::ui::message::Oxa_AlertListModel alerts;
    const QString time = alerts.headerData(1, Qt::Horizontal).toString();
    std::printf("the alert list's time column: %s\n", qPrintable(time));
    check(time == QLatin1String("ZEIT"), "the library's texts are German");

    // One INI key per option, "<provider name>-<key>"; the provider names' first segment is the section.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("options.ini"));
    const QString provider = QStringLiteral("pelk/oxa/ui/notes/NotesOptionsProvider");
    {
        Oxa_OptionsFileRepository repository(file);
        repository.setOption(provider, QString(), QStringLiteral("display/fontsize"), 12);
        repository.setOption(provider, QString(), QStringLiteral("display/background"), QColor(192, 223, 155));
        repository.setOption(provider, QString(), QStringLiteral("display/font"), QFont(QStringLiteral("DejaVu Sans"), 11));
        check(repository.save(), "the options file is written");
    }
    QFile ini(file);
    ini.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(ini.readAll());
    std::printf("%s", qPrintable(text));
    check(text.startsWith(QLatin1String("[pelk]\n")), "the section is the provider name's first segment");
    check(text.contains(QLatin1String("oxa\\ui\\notes\\NotesOptionsProvider-display\\fontsize=12\n")),
          "a number is stored as text, each further / as a backslash");
    check(text.contains(QLatin1String("NotesOptionsProvider-display\\background=@Variant(")),
          "a colour is stored in Qt's binary variant form");
    check(text.contains(QLatin1String("NotesOptionsProvider-display\\font=@Variant(")),
          "a font is stored in Qt's binary variant form");

    // Deleting a line by hand brings that option back to its default at the next start.
    QString edited = text;
    edited.remove(QRegularExpression(QStringLiteral("[^\n]*display\\\\background=[^\n]*\n")));
    ini.close();
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(edited.toUtf8());
    ini.close();
    Oxa_OptionsFileRepository reread(file);
    const QColor fallback(Qt::black);
    check(reread.getOption(provider, QString(), QStringLiteral("display/background"), fallback).value<QColor>() == fallback,
          "a deleted key reads as the default handed in");
    check(reread.getOption(provider, QString(), QStringLiteral("display/font"), QFont()).value<QFont>().family()
              == QLatin1String("DejaVu Sans"),
          "the other keys stay");
    return failures == 0 ? 0 : 1;
}
