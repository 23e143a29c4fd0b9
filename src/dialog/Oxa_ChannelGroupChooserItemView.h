#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/news/framework/AutomationID.h"
#include "java/util/List.h"

#include <QPointer>
#include <QTreeView>

namespace pelk::oxa::ui::dialog {

class Oxa_ChannelGroupChooserModel;

/// The chooser's table of channel groups; the choice is the view's row selection. GUI thread only; owned by the
/// chooser's form.
class OXA_UI_EXPORT Oxa_ChannelGroupChooserItemView : public QTreeView
{
    Q_OBJECT

public:
    /// A view without a model; the chooser's form creates it.
    explicit Oxa_ChannelGroupChooserItemView(QWidget* parent);
    ~Oxa_ChannelGroupChooserItemView() override;

    /// Shows \a model (not owned; null shows nothing) and reads the selection's groups from it.
    virtual void setModel(Oxa_ChannelGroupChooserModel* model);
    /// Any other model leaves the view without channel groups: nothing it selects is one.
    void setModel(QAbstractItemModel* model) override;

    /// Adds the group's row to the selection; an identifier no row has changes nothing.
    void selectChannelGroupID(const com::pelk::automation::news::framework::AutomationID& id);
    /// selectChannelGroupID() for each identifier of \a ids.
    void selectChannelGroupIDs(const java::util::List& ids);
    /// One element per selected row, in the order of the selection (a null handle for a row that is not
    /// a channel group).
    java::util::List getSelectedChannelGroups() const;
    /// The identifiers of the selected rows' groups; rows that are not channel groups are left out.
    java::util::List getSelectedChannelGroupIDs() const;

private:
    QPointer<Oxa_ChannelGroupChooserModel> m_model;
};

} // namespace pelk::oxa::ui::dialog
