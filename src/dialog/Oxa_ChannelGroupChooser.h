#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "java/util/List.h"

#include <QAbstractItemView>
#include <QDialog>

#include <memory>

namespace pelk::oxa::ui::dialog {

/// The modal "Channel Groups" dialog in which the operator picks channel groups from the framework's list. The
/// choice is taken when OK is pressed. GUI thread only; the caller owns it. It shares the framework's list of
/// groups with its model.
class OXA_UI_EXPORT Oxa_ChannelGroupChooser : public QDialog
{
    Q_OBJECT

public:
    explicit Oxa_ChannelGroupChooser(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Oxa_ChannelGroupChooser() override;

    void setAcceptButtonText(const QString& text, const QString& toolTip);
    void setChannelGroups(const java::util::List& list);
    void removeChannelGroups(const java::util::List& list);
    void removeChannelGroupsByID(const java::util::List& ids);
    void setSelectionMode(QAbstractItemView::SelectionMode mode);

    /// What was selected when OK was last pressed; empty before.
    java::util::List getSelectedChannelGroups() const;
    java::util::List getSelectedChannelGroupIDs() const;

public Q_SLOTS:
    void accept() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
