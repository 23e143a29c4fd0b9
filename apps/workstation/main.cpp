// The workstation program: the library's start-up order over the simulated station.

#include "PlaylistPane.h"
#include "PlaylistTreeModel.h"
#include "SimulatedStation.h"
#include "WorkstationOptions.h"
#include "WorkstationWindow.h"

#include "base/Oxa_ApplicationBase.h"
#include "message/Oxa_Alerter.h"
#include "util/Oxa_Resource.h"

#include "java/lang/Throwable.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/Station.h"

#include <QLocale>
#include <QTreeView>
#include <QTimer>
#include <QTranslator>

using namespace pelk::oxa::ui;

namespace {

void installTranslations(QCoreApplication& app, const WorkstationOptions& options)
{
    if (!options.language.isEmpty())
        QLocale::setDefault(QLocale(options.language));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("pelk_oxa_ui_infrastructure"), QStringLiteral("_"),
                         options.translationDir))
        QCoreApplication::installTranslator(translator);
}

// The station greets the operator from one of its own threads, as framework notifications arrive.
void announceStation()
{
    pelk::sim::FrameworkThreads::post([] {
        message::Oxa_Alerter alerter(QStringLiteral("pelk::oxa::ui::workstation"));
        alerter.information(QObject::tr("Station online"),
                            QObject::tr("Connected to %1.").arg(QString::fromStdString(pelk::sim::Station::name())),
                            QStringLiteral("Connected to station"), java::lang::Throwable(),
                            message::Oxa_Alert::SUCCESS);
    });
}

} // namespace

int main(int argc, char** argv)
{
    base::Oxa_ApplicationBase app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oxa_workstation"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelk"));
    const WorkstationOptions options = WorkstationOptions::parse(app);
    installTranslations(app, options);

    Oxa_Resource::setResourcePath(options.resourcePath);
    if (!options.logFile.isEmpty() && !pelk::sim::NativeLog::setSinkToFile(options.logFile.toStdString()))
        qWarning("cannot open log file %s; logging to standard error", qPrintable(options.logFile));

    pelk::sim::Station::start();
    SimulatedStation::populate();
    announceStation();

    WorkstationWindow window;
    base::Oxa_ApplicationBase::setPrimaryWindow(&window);
    window.show();

    for (const QString& fault : options.faults)
        QTimer::singleShot(100, &window, [&window, fault] { window.injectFault(fault); });
    if (options.demoCopyPaste) {
        QTimer::singleShot(200, &window, [&window] {
            PlaylistPane* from = window.pane(0);
            PlaylistPane* to = window.pane(1);
            from->view()->setCurrentIndex(from->model()->index(1, 0));
            from->copySelection();
            to->view()->setCurrentIndex(to->model()->index(0, 0));
            to->paste();
        });
    }
    if (!options.screenshotFile.isEmpty()) {
        QTimer::singleShot(500, &window, [&window, file = options.screenshotFile] {
            if (!window.grab().save(file, "PNG"))
                qWarning("cannot write screenshot %s", qPrintable(file));
        });
    }
    if (options.quitAfterMs >= 0)
        QTimer::singleShot(options.quitAfterMs, &app, &QCoreApplication::quit);

    const int result = app.exec();
    base::Oxa_ApplicationBase::setPrimaryWindow(nullptr);
    pelk::sim::Station::stop();
    return result;
}
