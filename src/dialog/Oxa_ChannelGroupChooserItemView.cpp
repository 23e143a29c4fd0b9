/*
 * Translates between channel groups and the rows selected in a tree view: identifiers become
 * selected rows, and selected rows become groups or identifiers again. Both directions go through
 * m_model, which the two setModel() overloads keep in step with the model on show, so a model has
 * to be set before a selection can be made. Without one, selecting does nothing and the getters
 * return an empty list.
 */
#include "dialog/Oxa_ChannelGroupChooserItemView.h"

#include "dialog/Oxa_ChannelGroupChooserModel.h"
#include "java/util/ArrayList.h"

namespace pelk::oxa::ui::dialog {

namespace fw = com::pelk::automation::news::framework;
namespace ch = com::pelk::automation::news::framework::channel;

namespace {
constexpr int F = xmog_default_flags;
}

Oxa_ChannelGroupChooserItemView::Oxa_ChannelGroupChooserItemView(QWidget* parent) : QTreeView(parent) {}

Oxa_ChannelGroupChooserItemView::~Oxa_ChannelGroupChooserItemView() = default;

void Oxa_ChannelGroupChooserItemView::setModel(Oxa_ChannelGroupChooserModel* model)
{
    m_model = model;
    QTreeView::setModel(model);
}

// Reached also through a QAbstractItemView pointer: the guarded pointer must name the model shown.
void Oxa_ChannelGroupChooserItemView::setModel(QAbstractItemModel* model)
{
    // The cast gives null for a model of another type, which switches off the selection methods
    // below.
    m_model = dynamic_cast<Oxa_ChannelGroupChooserModel*>(model);
    QTreeView::setModel(model);
}

void Oxa_ChannelGroupChooserItemView::selectChannelGroupID(const fw::AutomationID& id)
{
    if (!m_model || !selectionModel())
        return;
    const QModelIndex index = m_model->getModelIndexOf(id);
    // Select without Clear keeps the rows chosen earlier, so repeated calls add up.
    if (index.isValid())
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void Oxa_ChannelGroupChooserItemView::selectChannelGroupIDs(const java::util::List& ids)
{
    if (ids == xmog_null)
        return;
    for (auto it = ids.iterator(nullptr, F); it.hasNext(nullptr, F);)
        selectChannelGroupID(fw::AutomationID::dyna_cast(it.next(nullptr, F)));
}

java::util::List Oxa_ChannelGroupChooserItemView::getSelectedChannelGroups() const
{
    java::util::ArrayList groups = java::util::ArrayList::create();
    if (!selectionModel() || !m_model)
        return groups;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected) {
        // The selection lists one index per cell; counting column 0 alone gives each row once,
        // where a row of three cells would otherwise add its group three times.
        if (index.column() == 0)
            groups.add(m_model->getChannelGroup(index), nullptr, F);
    }
    return groups;
}

java::util::List Oxa_ChannelGroupChooserItemView::getSelectedChannelGroupIDs() const
{
    java::util::ArrayList ids = java::util::ArrayList::create();
    const java::util::List groups = getSelectedChannelGroups();
    for (auto it = groups.iterator(nullptr, F); it.hasNext(nullptr, F);) {
        const ch::IChannelGroup group = ch::IChannelGroup::dyna_cast(it.next(nullptr, F));
        if (group != xmog_null)
            ids.add(group.getID(nullptr, F), nullptr, F);
    }
    return ids;
}

} // namespace pelk::oxa::ui::dialog
