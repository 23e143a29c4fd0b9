// A module with options of its own: a loader that registers an options provider and its
// preferences page, the page editing the provider, and the options kept in an INI file.
#include "base/options/Oxa_AbstractOptionsPanel.h"
#include "base/options/Oxa_AbstractOptionsPanelProvider.h"
#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsFileRepository.h"
#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleUnloadProgress.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsCoordinator;

namespace notes {

const QString kProviderName = QStringLiteral("notes/NotesOptionsProvider");
const QString kFontSize = QStringLiteral("fontSize");
const QString kShowAuthor = QStringLiteral("showAuthor");

// The module's options. restoreDefaults names every key the provider holds.
class NotesOptionsProvider : public base::options::Oxa_PracticalOptionsProvider
{
public:
    static NotesOptionsProvider& instance()
    {
        static NotesOptionsProvider provider;
        return provider;
    }
    // The factory asks for the provider through a plain function.
    static base::options::Oxa_AbstractOptionsProvider* create() { return &instance(); }

    QString providerName() override { return kProviderName; }
    void restoreDefaults() override
    {
        setOption(kFontSize, 12);
        setOption(kShowAuthor, true);
    }

private:
    NotesOptionsProvider() { restoreDefaults(); }
};

// The preferences page: fills its controls from the provider and writes them back.
class NotesOptionsPanel : public base::options::Oxa_AbstractOptionsPanel
{
public:
    NotesOptionsPanel()
    {
        auto* layout = new QVBoxLayout(this);
        fontSize = new QSpinBox(this);
        fontSize->setRange(6, 48);
        showAuthor = new QCheckBox(tr("Show the author"), this);
        layout->addWidget(fontSize);
        layout->addWidget(showAuthor);
    }
    QString getModuleName() override { return kProviderName; }
    void fromStore() override
    {
        auto& options = NotesOptionsProvider::instance();
        fontSize->setValue(options.getOption(kFontSize, 12).toInt());
        showAuthor->setChecked(options.getOption(kShowAuthor, true).toBool());
    }
    void toStore() override
    {
        auto& options = NotesOptionsProvider::instance();
        options.setOption(kFontSize, fontSize->value());
        options.setOption(kShowAuthor, showAuthor->isChecked());
    }

    QSpinBox* fontSize;
    QCheckBox* showAuthor;
};

class NotesPanelProvider : public base::options::Oxa_AbstractOptionsPanelProvider
{
public:
    static base::options::Oxa_AbstractOptionsPanelProvider* create() { return new NotesPanelProvider; }
    QVector<base::options::Oxa_OptionsPanelRegistrationInfo> registerPanels() override
    {
        base::options::Oxa_OptionsPanelRegistrationInfo page;
        page.pagePath = QStringLiteral("Notes/Display");
        page.creator = []() -> base::options::Oxa_AbstractOptionsPanel* { return new NotesOptionsPanel; };
        return {page};
    }
};

// The module's entry point. load() may be called more than once; it registers once.
class NotesModuleLoader : public module::Oxa_IModuleLoader
{
public:
    void load() override
    {
        if (m_loaded)
            return;
        base::options::Oxa_OptionsProviderFactory::registerProvider(kProviderName, &NotesOptionsProvider::create);
        base::options::Oxa_OptionsPanelProviderFactory::registerProvider(kProviderName, &NotesPanelProvider::create);
        m_loaded = true;
    }
    void unload(module::Oxa_IModuleUnloadProgress* progress) override
    {
        if (progress) {
            progress->setStepCount(0);
            progress->finished();
        }
    }

private:
    bool m_loaded = false;
};

} // namespace notes

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("options.ini"));

    notes::NotesModuleLoader loader;
    loader.load();

    auto& coordinator = Oxa_OptionsCoordinator::instance();
    coordinator.setRepository(new base::options::Oxa_OptionsFileRepository(file));
    coordinator.readFromRepository();

    // What the Preferences dialog does with a page: build it, fill it, let the operator edit, store.
    std::unique_ptr<base::options::Oxa_AbstractOptionsPanelProvider> pages(
        base::options::Oxa_OptionsPanelProviderFactory::createProvider(notes::kProviderName));
    const auto info = pages->registerPanels().first();
    std::unique_ptr<base::options::Oxa_AbstractOptionsPanel> panel(info.creator());
    panel->fromStore();
    static_cast<notes::NotesOptionsPanel*>(panel.get())->fontSize->setValue(18);
    panel->toStore();
    coordinator.writeToRepository();
    coordinator.notifyProvidersOfChanges();

    // A later session reads the edited value back from the file.
    notes::NotesOptionsProvider::instance().restoreDefaults();
    coordinator.readFromRepository();
    const int fontSize = notes::NotesOptionsProvider::instance().getOption(notes::kFontSize, 0).toInt();
    std::printf("page %s: font size %d after reading %s back\n", qPrintable(info.pagePath), fontSize,
                qPrintable(base::options::Oxa_OptionsFileRepository::settingsKey(notes::kProviderName,
                                                                                  notes::kFontSize)));
    loader.unload(nullptr);
    // Saved, told and let go while its folder is still there.
    auto* repository = static_cast<base::options::Oxa_OptionsFileRepository*>(coordinator.getRepository());
    const bool saved = repository->save();
    if (!saved)
        std::fprintf(stderr, "%s\n", qUtf8Printable(repository->errorString()));
    coordinator.setRepository(nullptr);
    return fontSize == 18 && saved ? 0 : 1;
}
