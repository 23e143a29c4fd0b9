/*
 * Wraps a generated form with two text fields: the setters write the fields, and the getters read
 * them back without surrounding spaces. The form is the sole store, so a getter returns what the
 * operator has typed so far, even before the dialog closes.
 */
#include "dialog/Oxa_MediaItemMetadataEditor.h"

#include "ui_MediaItemMetadataEditor.h"

namespace pelk::oxa::ui::dialog {

Oxa_MediaItemMetadataEditor::Oxa_MediaItemMetadataEditor(QString title, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(std::make_unique<Ui::MediaItemMetadataEditor>())
{
    m_form->setupUi(this);
    setWindowTitle(title);
}

Oxa_MediaItemMetadataEditor::~Oxa_MediaItemMetadataEditor() = default;

void Oxa_MediaItemMetadataEditor::setID(QString id)
{
    m_form->m_editID->setText(id);
}

void Oxa_MediaItemMetadataEditor::setSlug(QString slug)
{
    m_form->m_editSlug->setText(slug);
}

void Oxa_MediaItemMetadataEditor::supportRenameSlug(bool support)
{
    // Disabling stops typing but not reading: getSlug() still returns the text set before.
    m_form->m_editSlug->setEnabled(support);
}

QString Oxa_MediaItemMetadataEditor::getID() const
{
    return m_form->m_editID->text().trimmed();
}

QString Oxa_MediaItemMetadataEditor::getSlug() const
{
    return m_form->m_editSlug->text().trimmed();
}

} // namespace pelk::oxa::ui::dialog
