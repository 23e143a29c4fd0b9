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
    /// Empty until setChannelGroups().
    explicit Oxa_ChannelGroupChooser(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Oxa_ChannelGroupChooser() override;

    /// Renames the OK button ("Copy", say) and sets its tool tip.
    void setAcceptButtonText(const QString& text, const QString& toolTip);
    /// Lists the groups of \a list, sharing the list (a null handle lists none).
    void setChannelGroups(const java::util::List& list);
    /// Takes every occurrence of these groups out of the shared list.
    void removeChannelGroups(const java::util::List& list);
    /// Lists only the groups whose identifiers are not in \a ids, in a list of the chooser's own (the one
    /// given stays as it was).
    void removeChannelGroupsByID(const java::util::List& ids);
    /// Single or extended selection; the view's default is single.
    void setSelectionMode(QAbstractItemView::SelectionMode mode);

    /// What was selected when OK was last pressed; empty before.
    java::util::List getSelectedChannelGroups() const;
    /// The identifiers of getSelectedChannelGroups(), in the same order.
    java::util::List getSelectedChannelGroupIDs() const;

public Q_SLOTS:
    /// Takes the view's selection as the choice, then closes as accepted.
    void accept() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
