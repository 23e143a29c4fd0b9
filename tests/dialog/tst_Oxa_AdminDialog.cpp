// The administrator prompt: confirmation and password modes, the repeated prompt, and where the
// password may never go (the call journal, the native log, Qt's messages, the station settings file).

#include "ModalDriver.h"
#include "SimulatedStation.h"

#include "com/pelk/automation/news/framework/settings/SettingsProvider.h"
#include "dialog/Oxa_AdminDialog.h"
#include "pelk/sim/Journal.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/StationSettings.h"
#include "util/Oxa_SafeFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QtTest>

#include <optional>

#include <QPasswordDigestor>
#include <sys/stat.h>
#include <unistd.h>

using pelk::oxa::ui::dialog::Oxa_AdminDialog;
using pelk::oxa::ui::util::Oxa_SafeFile;
using pelk::sim::StationSettings;
namespace settings = com::pelk::automation::news::framework::settings;

namespace {

// init() stores this one before each test. Where a test has to show that a file's content is
// refused or replaced, the file gets a verifier for kWrong instead.
const QString kPassword = QStringLiteral("Ed1tor-in-Ch1ef!");
const QString kWrong = QStringLiteral("guess-Numb3r-one");

// Answers each password prompt in turn: a text is typed and confirmed, no text cancels.
class PromptScript
{
public:
    // Polling starts at once, so a script has to exist before showAdminDialog is called: that call
    // blocks, and the polls then run inside the prompt's own event loop.
    explicit PromptScript(std::vector<std::optional<QString>> answers) : m_answers(std::move(answers))
    {
        poll();
    }

    // One entry per prompt in the order shown, in step with echoModes and titles. A prompt beyond
    // the scripted answers is recorded too, so comparing the lists also reveals one prompt too
    // many.
    QStringList prompts;
    QList<QLineEdit::EchoMode> echoModes;
    QStringList titles;

private:
    // A single shot that arms itself again. One shot handles at most one new prompt, and the next
    // prompt is left to a later shot.
    void poll()
    {
        // The timer goes with the script, so no poll outlives it.
        QTimer::singleShot(10, &m_context, [this] {
            // Null when no modal widget is up or when it is something other than an input dialog.
            // The shot then does nothing but arm the next one.
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // A prompt stays visible for a moment after it was answered; without the look into
            // m_seen it would use up the next answer as well.
            if (dialog && dialog->isVisible() && !m_seen.contains(dialog)) {
                m_seen.append(dialog);
                prompts.append(dialog->labelText());
                echoModes.append(dialog->textEchoMode());
                titles.append(dialog->windowTitle());
                // Once the answers have run out this yields no text, so an unexpected prompt is
                // cancelled and the blocking call returns instead of waiting for input that will
                // not come.
                const std::optional<QString> answer =
                    m_next < m_answers.size() ? m_answers[m_next++] : std::optional<QString>();
                // Tests whether there is an answer, not whether it has text: QString() is typed
                // and confirmed as an empty entry, and only std::nullopt cancels.
                if (answer) {
                    dialog->setTextValue(*answer);
                    dialog->accept();
                } else {
                    dialog->reject();
                }
            }
            // Looks for one prompt more than there are answers: with two answers, polling goes on
            // after the second prompt and ends at a third. The count ends it otherwise, after 500
            // further shots of 10 ms, about five seconds.
            if (m_seen.size() < static_cast<qsizetype>(m_answers.size()) + 1 && m_polls++ < 500)
                poll();
        });
    }

    QObject m_context;
    std::vector<std::optional<QString>> m_answers;
    std::size_t m_next = 0;
    // Guarded pointers, because a prompt may be deleted before the next one is created. The old
    // entry then turns null, so a new dialog at the same address still counts as unseen, while the
    // list keeps its length for the limit in poll().
    QList<QPointer<QInputDialog>> m_seen;
    int m_polls = 0;
};

// Goes straight to the framework's check, with no prompt and no wait after a wrong answer.
bool accepted(const QString& password)
{
    return settings::SettingsProvider::checkAdministratorPassword(java::lang::String::fromUtf8(password.toStdString()));
}

// A file that can't be opened gives the same empty result as an empty file.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating keeps the mode of a file that exists already, while a new file gets its mode from the
// umask. Tests that depend on the mode therefore set it with chmod after writing.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A verifier as this program writes it, for password at that many iterations.
QByteArray verifierFile(const QString& password, int iterations)
{
    // A fixed salt makes the file depend on the password and the count alone, so a test can change
    // one of them and know what else stays the same.
    const QByteArray salt = "0123456789abcdef";
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                               iterations, 32);
    return "[administrator]\niterations=" + QByteArray::number(iterations) + "\npbkdf2-sha256=" + hash.toBase64()
           + "\nsalt=" + salt.toBase64() + "\n";
}

// Counts what was journalled since init() cleared the journal. A password check leaves one entry,
// whether the entry was right, wrong or empty, so three confirmed prompts give 3 and a cancelled
// one adds nothing.
int checks()
{
    return static_cast<int>(pelk::sim::Journal::entries("settings").size());
}

// Global because Qt takes a plain function pointer as its message handler, which can't carry a
// captured list.
QStringList g_messages;
void collectMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

} // namespace

// The tests work at two levels. Those of the prompt call the blocking showAdminDialog while a
// PromptScript or ModalDriver answers from inside its event loop; those of the settings file write
// or alter station.ini and ask StationSettings or the framework's check directly. They share that
// one path, the journal and the static hooks, which init() puts back to a known state.
class tst_Oxa_AdminDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The count has to stay in the range the reader accepts, or the verifier that init()
        // stores would be refused: 999 is already too low.
        StationSettings::setIterations(1000); // a real station uses more; the tests need speed
        // The workstation's careful access to the file, as the program uses it.
        m_station.setStationSettingsFile(m_dir.filePath(QStringLiteral("station.ini")));
    }

    // Runs before each test function and before each row of its data, so a row may spoil the file
    // or its mode without affecting the next one.
    void init()
    {
        // Wrong answers wait for real elsewhere; here the waits are only recorded.
        Oxa_AdminDialog::setWaitHookForTesting([](int) {});
        // A fresh file each time: some tests leave it in a state no password may be set in.
        QFile::remove(m_dir.filePath(QStringLiteral("station.ini")));
        // Some tests point the settings to no file, to a link or to another folder, so the path is
        // set again as well.
        StationSettings::setFile(m_dir.filePath(QStringLiteral("station.ini")).toStdString());
        QCOMPARE(StationSettings::setAdministratorPassword(kPassword.toStdU16String()), StationSettings::Result::Saved);
        // Cleared last, so that nothing recorded while the password was being set counts in
        // checks() or shows up among the log records.
        pelk::sim::Journal::clear();
        pelk::sim::NativeLog::clear();
    }

    // Bit 0 of the flags picks the confirmation: 1 and 3 have it set and bring a message box with
    // OK and Cancel. The values 0 and 2 used further down have it clear and bring the password
    // prompt.
    void confirmationShouldAskOkOrCancel_data()
    {
        QTest::addColumn<long>("flags");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("result");
        QTest::newRow("OK") << 1L << "OK" << true;
        QTest::newRow("Cancel") << 1L << "Cancel" << false;
        QTest::newRow("Escape") << 1L << "Escape" << false;
        QTest::newRow("other bits set too") << 3L << "OK" << true;
    }

    void confirmationShouldAskOkOrCancel()
    {
        QFETCH(long, flags);
        QFETCH(QString, press);
        QFETCH(bool, result);
        QString title, text;
        QStringList buttons;
        // Called while showAdminDialog is still blocked. Title, text and buttons are copied out
        // here because the box can't be relied on once that call has returned.
        ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons.append(b->text());
            // Escape goes through the keyboard rather than a button, to show that QMessageBox
            // treats it like Cancel and the result is false.
            if (press == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(press == QLatin1String("OK") ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
        QCOMPARE(Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("Delete group"),
                                                  QStringLiteral("Delete Studio A?"), flags),
                 result);
        QVERIFY(driver.handled());
        QCOMPARE(title, QStringLiteral("Delete group"));
        QCOMPARE(text, QStringLiteral("Delete Studio A?"));
        QCOMPARE(buttons.size(), 2);
        // A confirmation is answered without any password check.
        QCOMPARE(checks(), 0);
    }

    // Records which window gets the focus, in order. The expected list is the parent first, then
    // the box, which is neither of the two known windows and so is noted as "another".
    void confirmationShouldActivateTheParent()
    {
        QWidget parent;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // Another window has the focus, so the parent's activation is a change the window system reports.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        // Waits until the focus has really arrived; the watch is connected after this, so the
        // setup's own focus changes stay out of the list.
        QTRY_COMPARE(QGuiApplication::focusWindow(), other.windowHandle());

        // Named when seen: the box's window is gone by the time the test looks.
        QStringList activated;
        const auto watch = connect(qApp, &QGuiApplication::focusWindowChanged, this, [&](QWindow* window) {
            activated.append(window == parent.windowHandle()  ? QStringLiteral("parent")
                             : window == other.windowHandle() ? QStringLiteral("other")
                                                              : QStringLiteral("another"));
        });
        QStringList beforeTheBox;
        bool boxFocused = false;
        ModalDriver driver([&](QWidget* modal) {
            // Window system events come in order: once the box has the focus, any earlier request was seen.
            boxFocused = QTest::qWaitFor([modal] { return QGuiApplication::focusWindow() == modal->windowHandle(); });
            // Copied before the click, because closing the box moves the focus once more and would
            // add further names.
            beforeTheBox = activated;
            ModalDriver::clickButton(QStringLiteral("OK"))(modal);
        });
        QVERIFY(Oxa_AdminDialog::showAdminDialog(&parent, QStringLiteral("t"), QStringLiteral("x"), 1));
        // The watch refers to local variables and its context object is the test class, which
        // outlives them, so it has to be cut before this function ends.
        disconnect(watch);
        QVERIFY(driver.handled());
        QVERIFY(boxFocused);
        // The parent was asked to come forward before the box opened over it.
        QCOMPARE(beforeTheBox, QStringList({"parent", "another"}));
    }

    // Cancelling the first prompt ends the call with false: no second prompt follows, and with no
    // entry confirmed there is nothing to check.
    void cancelShouldAskTheFrameworkNothing()
    {
        PromptScript script({std::nullopt});
        QVERIFY(!Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("Edit group"),
                                                  QStringLiteral("Edit Studio A."), 2));
        QCOMPARE(script.prompts.size(), 1);
        QCOMPARE(checks(), 0);
    }

    // Three answers give three prompts and three checks. The middle one is an empty text that is
    // confirmed, so it counts as a wrong password and not as a cancel.
    void shouldRepeatThePromptUntilThePasswordIsRight()
    {
        PromptScript script({kWrong, QString(), kPassword});
        QVERIFY(Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("Edit group"),
                                                 QStringLiteral("Edit Studio A."), 0));
        // The line about the incorrect password is put before the original text afresh. The third
        // prompt therefore shows it once, not twice.
        QCOMPARE(script.prompts,
                 QStringList({"Edit Studio A.<br>(Requires Tovrex administrator password.)",
                              "Password incorrect.<br><br>Edit Studio A.<br>(Requires Tovrex administrator password.)",
                              "Password incorrect.<br><br>Edit Studio A.<br>(Requires Tovrex administrator password.)"}));
        QCOMPARE(script.titles, QStringList({"Edit group", "Edit group", "Edit group"}));
        for (QLineEdit::EchoMode mode : script.echoModes)
            QCOMPARE(mode, QLineEdit::Password);
        // The empty entry was checked too.
        QCOMPARE(QString::fromStdString(pelk::sim::Journal::entries("settings").at(1)),
                 QStringLiteral("checkAdministratorPassword: refused"));
        QCOMPARE(checks(), 3);
    }

    // The two confirmed entries are checked and the cancel is not, hence 2 checks for three
    // prompts.
    void shouldCancelAfterWrongAttempts()
    {
        PromptScript script({kWrong, kWrong, std::nullopt});
        QVERIFY(!Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("t"), QStringLiteral("x"), 0));
        QCOMPARE(checks(), 2);
    }

    void stationWithoutPasswordShouldRefuseEverything_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("no settings file") << false;
        QTest::newRow("a file without a verifier") << true;
    }

    // Two ways to have no password: the verifier is cleared from an existing file, or the path is
    // empty so that there is no file to read. The outcome has to be the same.
    void stationWithoutPasswordShouldRefuseEverything()
    {
        QFETCH(bool, withFile);
        if (withFile)
            QCOMPARE(StationSettings::clearAdministratorPassword(), StationSettings::Result::Saved);
        else
            StationSettings::setFile(std::string());
        QVERIFY(!StationSettings::hasAdministratorPassword());
        // The empty text is among them on purpose: a missing verifier must not be taken for an
        // empty password that an empty entry would match. The default-constructed String below
        // covers the same case without any text.
        for (const QString& text : {QString(), kPassword, QStringLiteral("admin"), QStringLiteral("password")})
            QVERIFY(!settings::SettingsProvider::checkAdministratorPassword(
                java::lang::String(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()))));
        QVERIFY(!settings::SettingsProvider::checkAdministratorPassword(java::lang::String()));
    }

    void settingsFileShouldHoldASaltedVerifierOnly()
    {
        const QString path = m_dir.filePath(QStringLiteral("station.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray first = file.readAll();
        file.close();
        QVERIFY(!first.contains(kPassword.toUtf8()));
        QVERIFY(first.contains("pbkdf2-sha256"));
        // Masks out all but two bits, so this says that neither the group nor others can read the
        // file. The exact mode is compared in settingsFileShouldBeOwnerOnlyFromItsCreation.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        // The same password again gets a new salt, so the stored verifier differs.
        QCOMPARE(StationSettings::setAdministratorPassword(kPassword.toStdU16String()), StationSettings::Result::Saved);
        // Opened again by its path, so this reads what the second save has put there.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() != first);
        file.close();
        QVERIFY(settings::SettingsProvider::checkAdministratorPassword(java::lang::String::fromUtf8(kPassword.toStdString())));
        // The right password without its last character, to show that a matching beginning is not
        // enough.
        QVERIFY(!settings::SettingsProvider::checkAdministratorPassword(java::lang::String::fromUtf8("Ed1tor-in-Ch1ef")));
    }

    // Saving through a link is refused with a result of its own. Both ends are looked at
    // afterwards: the target keeps its bytes, and the link is still a link rather than a new file
    // in its place.
    void settingsFileShouldNeverReplaceALink()
    {
        const QString target = m_dir.filePath(QStringLiteral("elsewhere.txt"));
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("keep me\n");
        out.close();
        const QString link = m_dir.filePath(QStringLiteral("link.ini"));
        QVERIFY(QFile::link(target, link));
        StationSettings::setFile(link.toStdString());
        QCOMPARE(StationSettings::setAdministratorPassword(kPassword.toStdU16String()),
                 StationSettings::Result::NotARegularFile);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), QByteArray("keep me\n"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // The reason is a part of the expected message, so a row passes only if the file was refused
    // for the cause it sets up and not for some other one.
    void verifierShouldBeTrustedOnlyInAFileOfTheUsersOwn_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("writable by others") << "chmod 0666" << "may be written by others than its owner";
        QTest::newRow("writable by the group") << "chmod 0620" << "may be written by others than its owner";
        QTest::newRow("another user's") << "chown" << "belongs to another user";
        QTest::newRow("link to a file writable by others") << "link" << "may be written by others than its owner";
    }

    // The file holds a well-formed verifier for kWrong with an accepted count, so owner and mode
    // alone decide. If the file were believed, kWrong would be accepted.
    void verifierShouldBeTrustedOnlyInAFileOfTheUsersOwn()
    {
        // Whoever could write the file chose the password in it: it must not be accepted.
        QFETCH(QString, change);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath(QStringLiteral("station.ini"));
        const QByteArray foreign = verifierFile(kWrong, 1000);
        // Writes into the file init() created, which is owner-only and stays so. Each case below
        // then departs from that in one respect.
        QVERIFY(write(path, foreign));
        if (change == QLatin1String("chmod 0666")) {
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        } else if (change == QLatin1String("chmod 0620")) {
            // Sets the group's write bit and nothing for others, so that one bit has to be enough
            // for a refusal.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0620) == 0);
        } else if (change == QLatin1String("chown")) {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            // The mode still lets only the owner write, so ownership is the one thing left to
            // object to. Root can read the file all the same, so the refusal doesn't come from a
            // failed open.
            QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        } else {
            // The open mode belongs to the target, so the check has to follow the link to find it.
            const QString target = m_dir.filePath(QStringLiteral("open.ini"));
            QVERIFY(write(target, foreign));
            QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
            // QFile::link doesn't replace an existing name, so the file from init() has to go
            // first.
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(target, path));
        }
        std::string why;
        QVERIFY(!StationSettings::hasAdministratorPassword(&why));
        QVERIFY2(QString::fromStdString(why).contains(reason), why.c_str());
        // The password the file was made for is the telling case. kPassword fails as well, since
        // its own verifier was overwritten.
        QVERIFY(!accepted(kWrong));
        QVERIFY(!accepted(kPassword));
    }

    // Takes both limits from StationSettings, with 999 and the two large counts as fixed values
    // outside them. The valid rows are both at most 10000, which the test relies on when it
    // derives the key.
    void verifierShouldCountOnlyIterationsThisProgramWrites_data()
    {
        QTest::addColumn<int>("iterations");
        QTest::addColumn<bool>("valid");
        QTest::newRow("below the floor") << 999 << false;
        QTest::newRow("the floor") << StationSettings::kMinIterations << true;
        QTest::newRow("the former count") << 10000 << true;
        QTest::newRow("above the ceiling") << StationSettings::kMaxIterations + 1 << false;
        QTest::newRow("two million") << 2000000 << false;
        QTest::newRow("largest int") << 2147483647 << false;
    }

    void verifierShouldCountOnlyIterationsThisProgramWrites()
    {
        // Out of range, the stored count would make each check take seconds, or forever.
        QFETCH(int, iterations);
        QFETCH(bool, valid);
        const QString path = m_dir.filePath(QStringLiteral("station.ini"));
        // Deriving a key with the stored count could itself take very long, so at most 10000
        // rounds are used and the number in the text is exchanged afterwards. For 2147483647 the
        // key comes from 10000 rounds and "iterations=10000" becomes "iterations=2147483647". For
        // the valid rows both texts are equal and the key really matches.
        QByteArray file = verifierFile(kPassword, std::min(iterations, 10000));
        const QByteArray made = "iterations=" + QByteArray::number(std::min(iterations, 10000));
        const QByteArray stored = "iterations=" + QByteArray::number(iterations);
        file.replace(made, stored);
        QVERIFY(write(path, file));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        std::string why;
        QCOMPARE(StationSettings::hasAdministratorPassword(&why), valid);
        if (!valid) {
            // Names the range as the cause; the key doesn't fit the exchanged count either, so a
            // refusal alone would prove little.
            QVERIFY2(QString::fromStdString(why).contains(QLatin1String("out of range")), why.c_str());
            QVERIFY(!accepted(kPassword));
        } else {
            QVERIFY(accepted(kPassword));
        }
    }

    // Looks at the temporary file from inside the save, through the step hook, and at the finished
    // file afterwards. A folder of its own makes sure that a temporary file found there comes from
    // this save.
    void settingsFileShouldBeOwnerOnlyFromItsCreation()
    {
        // The new file is never readable by others, not even between creating and renaming it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("station.ini"));
        StationSettings::setFile(path.toStdString());
        // Stays 0 unless the hook finds exactly one temporary file and can read its mode, so a
        // step that is missed fails the comparison with 0600.
        mode_t seen = 0;
        Oxa_SafeFile::setStepHookForTesting([&](const char* step) {
            if (qstrcmp(step, "written") != 0)
                return;
            // The name starts with a dot, so the entry is left out of the list unless QDir::Hidden
            // is given.
            const QStringList temporary = QDir(dir.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
            struct stat st{};
            if (temporary.size() == 1 && ::stat(QFile::encodeName(dir.filePath(temporary.front())).constData(), &st) == 0)
                seen = st.st_mode & 0777;
        });
        // With no umask the system removes no permission bits, so the mode seen is the one the
        // writer asked for. It is put back right after the save because it applies to the whole
        // process.
        const mode_t umask = ::umask(0);
        const auto result = StationSettings::setAdministratorPassword(kPassword.toStdU16String());
        ::umask(umask);
        // The hook refers to local variables, so it is taken out before the comparisons, which
        // leave the function when one fails.
        Oxa_SafeFile::setStepHookForTesting({});
        QCOMPARE(result, StationSettings::Result::Saved);
        QCOMPARE(seen, mode_t(0600));
        // Qt reports the current user's rights next to the owner's. Those two bits are masked out,
        // which leaves the owner's rights to compare with.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void settingsFileShouldKeepItsOtherLines()
    {
        const QString path = m_dir.filePath(QStringLiteral("station.ini"));
        // Places a foreign section on either side of the verifier, so that a writer which drops or
        // moves what comes before or after it is noticed.
        QVERIFY(write(path, "[station]\nname=Studio West\n\n" + verifierFile(kWrong, 1000) + "[playout]\nchannels=4\n"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        QCOMPARE(StationSettings::setAdministratorPassword(kPassword.toStdU16String()), StationSettings::Result::Saved);
        QVERIFY(accepted(kPassword));
        QVERIFY(!accepted(kWrong));
        const QByteArray set = read(path);
        QVERIFY2(set.startsWith("[station]\nname=Studio West\n"), set.constData());
        QVERIFY2(set.contains("[playout]\nchannels=4\n"), set.constData());
        // One section and one salt show that the old verifier was replaced. A second copy added to
        // the file would give 2.
        QCOMPARE(set.count("[administrator]"), 1);
        QCOMPARE(set.count("salt="), 1);

        // Clearing takes out the section's heading along with its lines, while both neighbouring
        // sections remain.
        QCOMPARE(StationSettings::clearAdministratorPassword(), StationSettings::Result::Saved);
        const QByteArray cleared = read(path);
        QVERIFY(!cleared.contains("administrator"));
        QVERIFY(!cleared.contains("salt="));
        QVERIFY2(cleared.contains("name=Studio West") && cleared.contains("channels=4"), cleared.constData());
        QVERIFY(!StationSettings::hasAdministratorPassword());
    }

    void settingsWrittenByQSettingsShouldStillBeRead()
    {
        // Files written before the station's own writer keep their passwords.
        const QString path = m_dir.filePath(QStringLiteral("station.ini"));
        // Without this QSettings would load the verifier from init() and write into the same file.
        QVERIFY(QFile::remove(path));
        {
            // QSettings writes the file at the latest when it is destroyed, so the block has to
            // end before the mode is set and the file is read. It puts values containing "=" in
            // quotes, as the base64 padding of salt and key does here, so the reader has to
            // understand that form too.
            QSettings old(path, QSettings::IniFormat);
            const QByteArray salt = "fedcba9876543210";
            old.setValue(QStringLiteral("administrator/salt"), QString::fromLatin1(salt.toBase64()));
            old.setValue(QStringLiteral("administrator/pbkdf2-sha256"),
                         QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                                kPassword.toUtf8(), salt, 10000, 32)
                                                 .toBase64()));
            old.setValue(QStringLiteral("administrator/iterations"), 10000);
        }
        // The mode would otherwise depend on the umask, and a file its group may write is refused
        // whatever it holds.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        QVERIFY(StationSettings::hasAdministratorPassword());
        QVERIFY(accepted(kPassword));
        QVERIFY(!accepted(kWrong));
    }

    void delayShouldGrowWithEachWrongAnswer()
    {
        QCOMPARE(Oxa_AdminDialog::delayAfterWrongAnswers(0), 0);
        int previous = 0;
        // Goes far enough for a delay that doubles to overflow an int, which would show as a drop
        // or a value below 1. Equal neighbours are allowed here because the delay stops growing at
        // its limit of at most 15000 ms.
        for (int wrong = 1; wrong <= 40; ++wrong) {
            const int delay = Oxa_AdminDialog::delayAfterWrongAnswers(wrong);
            QVERIFY2(delay >= previous && delay > 0 && delay <= 15000, qPrintable(QString::number(wrong)));
            previous = delay;
        }
        // The loop would also accept a constant delay, so real growth is asked for over the first
        // three wrong answers.
        QVERIFY(Oxa_AdminDialog::delayAfterWrongAnswers(3) > Oxa_AdminDialog::delayAfterWrongAnswers(2));
        QVERIFY(Oxa_AdminDialog::delayAfterWrongAnswers(2) > Oxa_AdminDialog::delayAfterWrongAnswers(1));
    }

    void wrongAnswersShouldMakeThePromptWaitLonger()
    {
        // Each wrong answer waits longer, under a busy cursor, before the prompt comes back; a right
        // answer starts the count again.
        {
            PromptScript script({kPassword}); // wrong answers of earlier tests no longer count
            QVERIFY(Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("Edit"), QStringLiteral("Edit?"), 0));
        }
        QList<int> waits;
        bool busy = true;
        // Stands in for the wait itself and gets its length in milliseconds, so the test takes no
        // real time and can look at the cursor at that very moment.
        Oxa_AdminDialog::setWaitHookForTesting([&](int ms) {
            waits.append(ms);
            // Once false it stays false, so a single wait without the busy cursor is enough to
            // fail. The pointer is tested first because there may be no override cursor.
            busy = busy && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        });
        {
            PromptScript script({kWrong, kWrong, kWrong, kPassword});
            QVERIFY(Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("Edit"), QStringLiteral("Edit?"), 0));
        }
        QCOMPARE(waits, QList<int>({Oxa_AdminDialog::delayAfterWrongAnswers(1), Oxa_AdminDialog::delayAfterWrongAnswers(2),
                                    Oxa_AdminDialog::delayAfterWrongAnswers(3)}));
        QVERIFY(busy);
        QVERIFY(!QApplication::overrideCursor());
        waits.clear();
        {
            // The right answer that ended the previous script set the count back, so this wrong
            // one waits as long as a first one and not as long as a fourth.
            PromptScript script({kWrong, kPassword});
            QVERIFY(Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("Edit"), QStringLiteral("Edit?"), 0));
        }
        QCOMPARE(waits, QList<int>({Oxa_AdminDialog::delayAfterWrongAnswers(1)}));
        // The hook refers to local lists, so it must not stay installed after this function.
        Oxa_AdminDialog::setWaitHookForTesting({});
    }

    // Replaces the storage under the settings by one that notes the thread it is read on. The
    // password check has to read the verifier, so that thread is the one doing the check.
    void checkShouldRunOffTheGuiThread()
    {
        // The key derivation can take most of a second: the GUI thread must not be the one doing it.
        QThread* readOn = nullptr;
        StationSettings::Storage storage;
        storage.read = [&](const std::string& file, std::string* contents, bool* exists, std::string*) {
            readOn = QThread::currentThread();
            QFile in(QString::fromStdString(file));
            *exists = in.open(QIODevice::ReadOnly);
            *contents = in.readAll().toStdString();
            // Success even for a file that can't be opened: that case is reported through exists,
            // with empty contents.
            return true;
        };
        // A check reads the file and has no need to write it, so a write is simply reported as
        // failed.
        storage.replace = [](const std::string&, const std::string&, std::string*) { return false; };
        StationSettings::setStorage(std::move(storage));
        bool accepted = false;
        {
            PromptScript script({kPassword});
            accepted = Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("Edit"), QStringLiteral("Edit?"), 0);
        }
        // Puts the usual storage back before anything is verified. The one above refers to local
        // variables, and a failing QVERIFY would leave the function with it still installed.
        m_station.setStationSettingsFile(m_dir.filePath(QStringLiteral("station.ini")));
        QVERIFY(accepted);
        // Shows that the storage was read at all; a null pointer would differ from the current
        // thread as well.
        QVERIFY(readOn);
        QVERIFY(readOn != QThread::currentThread());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Goes through a wrong and a right answer, then gathers the journal, both texts of each log
    // record, Qt's messages and the settings file, and searches them all for both passwords.
    void passwordShouldReachNoSink()
    {
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
        {
            PromptScript script({kWrong, kPassword});
            QVERIFY(Oxa_AdminDialog::showAdminDialog(nullptr, QStringLiteral("t"), QStringLiteral("x"), 0));
        }
        // Put back before the checks, so that what they print reaches the usual handler and not
        // the list.
        qInstallMessageHandler(previous);

        QStringList sinks;
        for (const std::string& e : pelk::sim::Journal::entries())
            sinks.append(QString::fromStdString(e));
        for (const auto& r : pelk::sim::NativeLog::records())
            sinks.append(QString::fromStdString(r.englishMessage + r.alternativeMessage));
        sinks.append(g_messages);
        QFile file(m_dir.filePath(QStringLiteral("station.ini")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        sinks.append(QString::fromUtf8(file.readAll()));
        // Guards against an empty search: if nothing had been recorded, the loop below would pass
        // without having looked at anything.
        QVERIFY(sinks.join(QString()).contains(QStringLiteral("checkAdministratorPassword")));
        for (const QString& secret : {kPassword, kWrong}) {
            for (const QString& line : sinks)
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }

private:
    // Declared before m_station and so destroyed after it: the folder exists as long as the
    // station whose settings file lies in it.
    QTemporaryDir m_dir;
    SimulatedStation m_station; // not started: only its station settings file is used
};

QTEST_MAIN(tst_Oxa_AdminDialog)
#include "tst_Oxa_AdminDialog.moc"
