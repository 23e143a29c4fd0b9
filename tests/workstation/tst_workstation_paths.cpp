// Where the workstation finds its images and catalogues when the command line does not say.

#include "WorkstationOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Creates throwaway installation folders and asks for the default directories as seen from their
// bin folder. Without a paths file the answers lie beside bin under the same prefix; an
// oxa_workstation_paths.ini in bin overrides the directories it names and leaves the others alone.
class tst_workstation_paths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldFindTheInstalledDataBesideTheProgramsBin()
    {
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QCOMPARE(WorkstationOptions::defaultResourceDir(bin),
                 prefix.filePath(QStringLiteral("share/pelk_oxa_ui_infrastructure/resources")));
        QCOMPARE(WorkstationOptions::defaultTranslationDir(bin),
                 prefix.filePath(QStringLiteral("share/pelk_oxa_ui_infrastructure/translations")));
        // Only the start and the end are compared, since the library folder's name varies between
        // systems: "lib" and "lib64" both pass.
        QVERIFY2(WorkstationOptions::defaultModuleDir(bin).startsWith(prefix.filePath(QStringLiteral("lib"))),
                 qPrintable(WorkstationOptions::defaultModuleDir(bin)));
        QVERIFY(WorkstationOptions::defaultModuleDir(bin).endsWith(QLatin1String("/oxa_workstation/modules")));
    }

    void shouldFollowThePathsFileBesideTheProgram()
    {
        QTemporaryDir prefix;
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile paths(QDir(bin).filePath(QStringLiteral("oxa_workstation_paths.ini")));
        QVERIFY(paths.open(QIODevice::WriteOnly));
        // The quotes matter: QSettings reads an unquoted comma in an INI value as a list
        // separator, and the path would come back in pieces.
        paths.write("[paths]\nresources=\"/src/tree, with a comma/resources\"\n");
        paths.close();
        QCOMPARE(WorkstationOptions::defaultResourceDir(bin), QStringLiteral("/src/tree, with a comma/resources"));
        // A directory the file does not name is the installed one.
        QCOMPARE(WorkstationOptions::defaultTranslationDir(bin),
                 prefix.filePath(QStringLiteral("share/pelk_oxa_ui_infrastructure/translations")));
    }
};

QTEST_MAIN(tst_workstation_paths)
#include "tst_workstation_paths.moc"
