#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MediaItemMetadataEditor;
}

namespace pelk::oxa::ui::dialog {

/// The rename dialog of an inventory media item: its ID and slug, given back trimmed. Whether the slug may
/// change is the caller's decision. GUI thread only; the caller owns it.
class OXA_UI_EXPORT Oxa_MediaItemMetadataEditor : public QDialog
{
    Q_OBJECT

public:
    /// An editor with empty fields under the window title \a title (translate it).
    Oxa_MediaItemMetadataEditor(QString title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Oxa_MediaItemMetadataEditor() override;

    /// Shows \a id in the ID field.
    void setID(QString id);
    /// Shows \a slug in the slug field.
    void setSlug(QString slug);
    /// Enables the slug field, or disables it so the slug stays as set.
    void supportRenameSlug(bool support);
    /// The ID field's text, trimmed.
    QString getID() const;
    /// Empty (spaces only included) means the default slug.
    QString getSlug() const;

private:
    std::unique_ptr<Ui::MediaItemMetadataEditor> m_form;
};

} // namespace pelk::oxa::ui::dialog
