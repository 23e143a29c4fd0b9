/*
 * Plugs a notes pane and its settings into a host application. Loading registers two factory
 * functions under one provider name and builds the pane, which the host then takes. The options
 * provider is one shared object: the preferences page copies values between it and its controls,
 * and the pane reads it again whenever it signals updated options. Typed text goes back into the
 * provider only on unload, so unloading has to come before the options are saved.
 */
#include "NotesModule.h"

#include "base/options/Oxa_OptionsPanelProviderFactory.h"
#include "base/options/Oxa_OptionsProviderFactory.h"
#include "module/Oxa_IModuleUnloadProgress.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace pelk::oxa::ui;

namespace notes {

// Stored options are filed under this name joined to a key, as in
// notes/NotesOptionsProvider-fontSize, so renaming either one loses touch with values saved
// earlier.
const QString kProviderName = QStringLiteral("notes/NotesOptionsProvider");
const QString kFontSize = QStringLiteral("fontSize");
const QString kShowAuthor = QStringLiteral("showAuthor");
const QString kText = QStringLiteral("text");

NotesOptionsProvider& NotesOptionsProvider::instance()
{
    static NotesOptionsProvider provider;
    return provider;
}

base::options::Oxa_AbstractOptionsProvider* NotesOptionsProvider::create()
{
    // The pointer is to a static object, so whoever receives it must not delete it.
    return &instance();
}

QString NotesOptionsProvider::providerName()
{
    return kProviderName;
}

void NotesOptionsProvider::restoreDefaults()
{
    setOption(kFontSize, 12);
    setOption(kShowAuthor, true);
    setOption(kText, QString());
}

NotesOptionsProvider::NotesOptionsProvider()
{
    restoreDefaults();
}

NotesOptionsPanel::NotesOptionsPanel()
{
    auto* layout = new QVBoxLayout(this);
    fontSize = new QSpinBox(this);
    fontSize->setRange(6, 48);
    showAuthor = new QCheckBox(tr("Show the author"), this);
    layout->addWidget(fontSize);
    layout->addWidget(showAuthor);
    layout->addStretch();
}

QString NotesOptionsPanel::getModuleName()
{
    return kProviderName;
}

void NotesOptionsPanel::fromStore()
{
    auto& options = NotesOptionsProvider::instance();
    // The spin box clamps to its range of 6 to 48: a stored 60 shows as 48, and toStore would then
    // write 48.
    fontSize->setValue(options.getOption(kFontSize, 12).toInt());
    showAuthor->setChecked(options.getOption(kShowAuthor, true).toBool());
}

void NotesOptionsPanel::toStore()
{
    auto& options = NotesOptionsProvider::instance();
    // Changes only the provider in memory; the caller still has to write the repository and notify
    // the providers.
    options.setOption(kFontSize, fontSize->value());
    options.setOption(kShowAuthor, showAuthor->isChecked());
}

base::options::Oxa_AbstractOptionsPanelProvider* NotesPanelProvider::create()
{
    // Unlike the options provider, this is a new object on each call, and the caller owns it.
    return new NotesPanelProvider;
}

QVector<base::options::Oxa_OptionsPanelRegistrationInfo> NotesPanelProvider::registerPanels()
{
    base::options::Oxa_OptionsPanelRegistrationInfo page;
    page.pagePath = QCoreApplication::translate("NotesPanelProvider", "Notes/Display");
    page.creator = []() -> base::options::Oxa_AbstractOptionsPanel* { return new NotesOptionsPanel; };
    return {page};
}

NotesView::NotesView()
{
    setObjectName(QStringLiteral("notes.pane"));
    auto* layout = new QVBoxLayout(this);
    m_author = new QLabel(tr("Notes of %1").arg(qEnvironmentVariable("USER", tr("the operator"))), this);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notes.text"));
    m_notes->setPlaceholderText(tr("Notes on the rundown"));
    layout->addWidget(m_author);
    layout->addWidget(m_notes);
    // Empty if the options have not been read yet; applyOptions then fills it in on a later
    // update.
    m_notes->setPlainText(NotesOptionsProvider::instance().getOption(kText, QString()).toString());
    // The options arrive after the module loaded, and again whenever Preferences changes them.
    QObject::connect(&NotesOptionsProvider::instance(), &NotesOptionsProvider::applyUpdatedOptions, this,
                     [this] { applyOptions(); });
    applyOptions();
}

void NotesView::applyOptions()
{
    auto& options = NotesOptionsProvider::instance();
    QFont font = m_notes->font();
    font.setPointSize(options.getOption(kFontSize, 12).toInt());
    m_notes->setFont(font);
    m_author->setVisible(options.getOption(kShowAuthor, true).toBool());
    // The stored notes are read once options are read; what the operator typed since wins.
    if (m_notes->document()->isEmpty())
        m_notes->setPlainText(options.getOption(kText, QString()).toString());
}

QString NotesView::text() const
{
    return m_notes->toPlainText();
}

void NotesModuleLoader::load()
{
    if (m_loaded)
        return;
    base::options::Oxa_OptionsProviderFactory::registerProvider(kProviderName, &NotesOptionsProvider::create);
    base::options::Oxa_OptionsPanelProviderFactory::registerProvider(kProviderName, &NotesPanelProvider::create);
    m_view = new NotesView;
    m_untaken = {{QStringLiteral("notes.view"), tr("Notes"), m_view, module::Oxa_ModuleView::Dock}};
    m_loaded = true;
}

QVector<module::Oxa_ModuleView> NotesModuleLoader::takeViews()
{
    // Empties the list while returning it, so a second call yields no views and the host cannot
    // receive the same pane twice.
    return std::exchange(m_untaken, {});
}

void NotesModuleLoader::unload(module::Oxa_IModuleUnloadProgress* progress)
{
    // One step: the notes go into the options, which the host saves after the modules are unloaded.
    if (progress) {
        // m_view turns null by itself once the host has deleted the pane; then there are zero
        // steps and the stored text stays as it was.
        progress->setStepCount(m_view ? 1 : 0);
        if (m_view)
            progress->beginStep(tr("Keeping the notes"));
    }
    if (m_view)
        NotesOptionsProvider::instance().setOption(kText, m_view->text());
    if (progress) {
        if (m_view)
            progress->endStep();
        progress->finished();
    }
}

} // namespace notes
