// A module that loads, shows a view as a tab and unloads in two steps with a warning.
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QLabel>
#include <QObject>

using namespace pelk::oxa::ui::module;

// Makes its view in load(), hands it over once through takeViews(), and reports a complete unload
// through the progress object.
class GoodModule : public QObject, public Oxa_IModuleLoader, public Oxa_IModuleViewProvider
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID FILE "good_module.json")
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader pelk::oxa::ui::module::Oxa_IModuleViewProvider)

public:
    void load() override
    {
        // A repeated load() makes no second label, even after the first was handed over.
        if (!m_loaded)
            m_view = new QLabel(QStringLiteral("good view"));
        m_loaded = true;
    }
    QVector<Oxa_ModuleView> takeViews() override
    {
        if (!m_view)
            return {};
        // The exchange clears m_view, so the label passes to the caller and a further call returns
        // an empty list.
        return {{QStringLiteral("good.view"), QStringLiteral("Good"), std::exchange(m_view, nullptr), Oxa_ModuleView::Tab}};
    }
    void unload(Oxa_IModuleUnloadProgress* progress) override
    {
        // The step count comes first, each step is closed before the next begins, and finished()
        // comes last.
        progress->setStepCount(2);
        progress->beginStep(QStringLiteral("first"));
        progress->endStep();
        progress->beginStep(QStringLiteral("second"));
        progress->reportWarning(QStringLiteral("careful"));
        progress->endStep();
        progress->finished();
    }

private:
    bool m_loaded = false;
    QLabel* m_view = nullptr;
};

#include "good_module.moc"
