// A module whose unloading waits until the operator stops waiting for it.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThread>

using namespace pelk::oxa::ui::module;

// Keeps unload() busy in one step by polling the progress object, then ends in the normal way with
// a warning that tells why the wait stopped.
class SlowModule : public QObject, public Oxa_IModuleLoader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID)
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader)

public:
    void load() override {}
    void unload(Oxa_IModuleUnloadProgress* progress) override
    {
        progress->setStepCount(1);
        progress->beginStep(QStringLiteral("waiting for the server"));
        QElapsedTimer waited;
        waited.start();
        // Sleeps of 5 ms let a cancel be noticed quickly; the limit of 30000 ms ends the wait even
        // if nobody cancels.
        while (!progress->isCancelled() && waited.elapsed() < 30000)
            QThread::msleep(5);
        progress->reportWarning(progress->isCancelled() ? QStringLiteral("stopped waiting when asked")
                                                        : QStringLiteral("gave up waiting"));
        progress->endStep();
        progress->finished();
    }
};

#include "slow_module.moc"
