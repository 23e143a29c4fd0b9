// The notes module: a rundown notes pane with options of its own and a page in Preferences, built as a
// plugin the workstation loads from its module folder.
#pragma once

#include "base/options/Oxa_AbstractOptionsPanel.h"
#include "base/options/Oxa_AbstractOptionsPanelProvider.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"
#include "module/Oxa_IModuleLoader.h"
#include "module/Oxa_IModuleViewProvider.h"

#include <QObject>
#include <QPointer>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace notes {

extern const QString kProviderName;
extern const QString kFontSize;
extern const QString kShowAuthor;
extern const QString kText;

// The module's options. restoreDefaults names every key the provider holds.
class NotesOptionsProvider : public pelk::oxa::ui::base::options::Oxa_PracticalOptionsProvider
{
public:
    static NotesOptionsProvider& instance();
    // The factory asks for the provider through a plain function.
    static pelk::oxa::ui::base::options::Oxa_AbstractOptionsProvider* create();

    QString providerName() override;
    void restoreDefaults() override;

private:
    NotesOptionsProvider();
};

// The preferences page: fills its controls from the provider and writes them back.
class NotesOptionsPanel : public pelk::oxa::ui::base::options::Oxa_AbstractOptionsPanel
{
public:
    NotesOptionsPanel();
    QString getModuleName() override;
    void fromStore() override;
    void toStore() override;

    QSpinBox* fontSize;
    QCheckBox* showAuthor;
};

class NotesPanelProvider : public pelk::oxa::ui::base::options::Oxa_AbstractOptionsPanelProvider
{
public:
    static pelk::oxa::ui::base::options::Oxa_AbstractOptionsPanelProvider* create();
    QVector<pelk::oxa::ui::base::options::Oxa_OptionsPanelRegistrationInfo> registerPanels() override;
};

// The pane: the notes, in the font size the options say, signed when they say so.
class NotesView : public QWidget
{
public:
    NotesView();
    void applyOptions();
    QString text() const;

private:
    QLabel* m_author;
    QPlainTextEdit* m_notes;
};

// The module's entry point, the one object the plugin exports. load() may be called more than once; it
// registers once and makes the pane, which the host takes with takeViews().
class NotesModuleLoader : public QObject,
                          public pelk::oxa::ui::module::Oxa_IModuleLoader,
                          public pelk::oxa::ui::module::Oxa_IModuleViewProvider
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OXA_MODULE_LOADER_IID FILE "notes_module.json")
    Q_INTERFACES(pelk::oxa::ui::module::Oxa_IModuleLoader pelk::oxa::ui::module::Oxa_IModuleViewProvider)

public:
    void load() override;
    void unload(pelk::oxa::ui::module::Oxa_IModuleUnloadProgress* progress) override;
    QVector<pelk::oxa::ui::module::Oxa_ModuleView> takeViews() override;

private:
    bool m_loaded = false;
    QPointer<NotesView> m_view;        // owned by the host once taken
    QVector<pelk::oxa::ui::module::Oxa_ModuleView> m_untaken;
};

} // namespace notes
