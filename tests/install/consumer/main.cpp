// A module written against the installed headers only.
#include <message/Oxa_AlertQueue.h>
#include <message/Oxa_Alerter.h>
#include <pelk_oxa_ui_infrastructure_version.h>
#include <util/Oxa_JavaString.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>

#include <cstdio>
#include <cstring>

// Checked while compiling, so an installed header that disagrees with the package stops the build
// before anything runs. The string forms cannot be compared this way and wait for main.
static_assert(PELK_OXA_UI_INFRASTRUCTURE_VERSION_MAJOR == OXA_PACKAGE_VERSION_MAJOR
                  && PELK_OXA_UI_INFRASTRUCTURE_VERSION_MINOR == OXA_PACKAGE_VERSION_MINOR
                  && PELK_OXA_UI_INFRASTRUCTURE_VERSION_PATCH == OXA_PACKAGE_VERSION_PATCH,
              "the version header disagrees with the package version file");
static_assert(PELK_OXA_UI_INFRASTRUCTURE_VERSION
                  == PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(OXA_PACKAGE_VERSION_MAJOR, OXA_PACKAGE_VERSION_MINOR,
                                                              OXA_PACKAGE_VERSION_PATCH),
              "the version number is not the checked version");
// The check orders versions part by part, the minor version above any patch.
static_assert(PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(1, 2, 0) > PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(1, 1, 255)
                  && PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(2, 0, 0)
                         > PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(1, 255, 255),
              "the version check does not order versions");

// Whether Qt's plugin path, as Designer searches it (the designer/ folder of each library path), holds
// the library's widget collection: what a module author gets from QT_PLUGIN_PATH.
static bool designerFindsTheWidgets()
{
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QLatin1String("/designer"));
        // The pattern leaves the end of the name open for the library suffix. A library path
        // without a designer folder lists no files and is passed over.
        for (const QString& file : folder.entryList({QStringLiteral("libpelk_oxa_ui_designer*")}, QDir::Files)) {
            // The metadata is read from the file without loading the plugin, so none of its code
            // runs here. A matching file that is no plugin gives an empty object, whose IID is an
            // empty string and does not match.
            const QJsonObject meta = QPluginLoader(folder.filePath(file)).metaData();
            if (meta.value(QLatin1String("IID")).toString()
                == QLatin1String("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"))
                return true;
        }
    }
    return false;
}

// With the one option, the program only reports whether the widget collection is found, as text
// and as exit code 0 or 1. Otherwise it compares the version strings, raises an alert through the
// library and reads it back from the queue; 1 means a check failed.
int main(int argc, char** argv)
{
    // Created before either mode runs: the library paths and the event processing below both rely
    // on the application object.
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--designer-finds-the-widgets") == 0) {
        const bool found = designerFindsTheWidgets();
        std::printf("%s\n", found ? "found" : "not found");
        return found ? 0 : 1;
    }
    if (std::strcmp(PELK_OXA_UI_INFRASTRUCTURE_VERSION_STRING, OXA_PACKAGE_VERSION) != 0) {
        std::fprintf(stderr, "version header says %s, the package %s\n", PELK_OXA_UI_INFRASTRUCTURE_VERSION_STRING,
                     OXA_PACKAGE_VERSION);
        return 1;
    }
    using namespace pelk::oxa::ui;
    message::Oxa_Alerter alerter(QStringLiteral("consumer::module"));
    alerter.information(QStringLiteral("hello"), QStringLiteral("from a module"), QString(), java::lang::Throwable(),
                        message::Oxa_Alert::INFORMATION);
    // Gives events posted to this thread their turn before the queue is read.
    QCoreApplication::processEvents();
    const auto& queue = message::Oxa_AlertQueue::getInstance();
    // The size is tested first, so an empty queue ends the condition before alert 0 is asked for.
    if (queue.size() != 1 || queue.getAlertByIndex(0).getTitle() != QLatin1String("hello")
        || util::toQString(util::toJavaString(QStringLiteral("x"))) != QLatin1String("x")) {
        std::fprintf(stderr, "installed library misbehaves\n");
        return 1;
    }
    return 0;
}
