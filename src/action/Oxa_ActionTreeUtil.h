#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace pelk::oxa::ui::action {

/// Fills a two-column tree with every registered action arranged by the dotted path of its name, with its
/// keyboard shortcut beside it. GUI thread only. It fills a tree the caller owns and keeps no ownership of the
/// items it creates (the tree does).
class OXA_UI_EXPORT Oxa_ActionTreeUtil : public QObject
{
    Q_OBJECT

public:
    /// What setupTree() puts in the tree; or-ed together.
    enum SetupFlag : long
    {
        ExpandAll = 1,         ///< every branch open
        IncludeGpi = 2,        ///< GPI actions, without the tally ones
        IncludeAllGpi = 4      ///< GPI actions, tally ones too
    };

    /// A filler with no tree yet.
    Oxa_ActionTreeUtil();

    /// Adds to the tree (it is not cleared); expandPaths name branches to open ("Playlist.Edit").
    void setupTree(QTreeWidget* tree, const QStringList& expandPaths, long flags);
    /// The leaf of the action \a actionId from the last setupTree(); null when it was not added.
    QTreeWidgetItem* findNode(const QString& actionId) const;

private:
    void makeNodes(QTreeWidget* tree, const QStringList& expandPaths, long flags, std::string& id);

    QTreeWidget* m_tree = nullptr;
    QHash<QString, QTreeWidgetItem*> m_nodes;
};

} // namespace pelk::oxa::ui::action
