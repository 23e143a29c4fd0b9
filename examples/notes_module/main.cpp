// The notes module's options without a workstation: what its loader registers, its Preferences page
// editing the provider, and the options kept in an INI file. The workstation loads the same module as a
// plugin from its module folder (NotesModule.h).
#include "NotesModule.h"

#include "base/options/Oxa_OptionsCoordinator.h"
#include "base/options/Oxa_OptionsFileRepository.h"
#include "base/options/Oxa_OptionsPanelProviderFactory.h"

#include <QApplication>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace pelk::oxa::ui;
using base::options::Oxa_OptionsCoordinator;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("options.ini"));

    notes::NotesModuleLoader loader;
    loader.load();
    // A host shows the module's pane; here it is only let go.
    for (const auto& view : loader.takeViews())
        delete view.widget;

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
