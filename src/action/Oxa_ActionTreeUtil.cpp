/*
 * Turns the store's flat list of actions into a tree of their dotted names. setupTree() walks the
 * stored IDs and hands each to makeNodes(), which drops destroyed, diagnostic and unwanted GPI
 * actions, then follows the name one segment at a time through findOrCreate(), so branches that
 * actions share are made once. m_nodes remembers the leaf by action ID, which lets findNode()
 * answer without searching the tree.
 */
#include "action/Oxa_ActionTreeUtil.h"

#include "action/Oxa_Action.h"
#include "action/Oxa_ActionData.h"
#include "action/Oxa_ActionStore.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QTreeWidget>

namespace pelk::oxa::ui::action {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;

// The child of parent (or top-level item of tree) with the text, made in locale-aware order if absent.
QTreeWidgetItem* findOrCreate(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, const QString& path)
{
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    // Stays at the end unless a greater sibling turns up: with "Edit" and "Play" present, "File"
    // stops at "Play" and goes in at index 1. This relies on the siblings being in order already.
    int position = count;
    QTreeWidgetItem* equal = nullptr;
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = parent ? parent->child(i) : tree->topLevelItem(i);
        const int order = QString::localeAwareCompare(child->text(0), text);
        if (order == 0)
            equal = child;
        if (order > 0) {
            position = i;
            break;
        }
    }
    if (equal)
        return equal;
    auto* item = new QTreeWidgetItem(0);
    if (parent)
        parent->insertChild(position, item);
    else
        tree->insertTopLevelItem(position, item);
    item->setText(0, text);
    item->setData(0, kPathRole, path);
    return item;
}

} // namespace

Oxa_ActionTreeUtil::Oxa_ActionTreeUtil() : QObject(nullptr) {}

void Oxa_ActionTreeUtil::setupTree(QTreeWidget* tree, const QStringList& expandPaths, long flags)
{
    m_tree = tree;
    tree->setColumnCount(2);
    tree->setHeaderLabels({QCoreApplication::translate("QTreeWidget", "ACTION"),
                           QCoreApplication::translate("QTreeWidget", "SHORTCUT")});
    for (std::string id : Oxa_ActionStore::getInstance()->getActionIDs())
        makeNodes(tree, expandPaths, flags, id);
    tree->setColumnWidth(0, 260);
}

QTreeWidgetItem* Oxa_ActionTreeUtil::findNode(const QString& actionId) const
{
    return m_nodes.value(actionId, nullptr);
}

void Oxa_ActionTreeUtil::makeNodes(QTreeWidget* tree, const QStringList& expandPaths, long flags, std::string& id)
{
    const QAction* action = Oxa_ActionStore::getInstance()->getAction(id);
    if (!action)
        return; // destroyed since it was entered
    const QString name = getOxaActionName(action);
    const long recordFlags = getOxaActionFlags(action);

    if (name.startsWith(tr("GPI."))) {
        if (!(flags & (IncludeGpi | IncludeAllGpi)))
            return;
        // IncludeAllGpi alone admits both kinds, so this test asks for that bit only; IncludeGpi
        // by itself still drops the tally names.
        if (name.startsWith(tr("GPI.Tally.")) && !(flags & IncludeAllGpi))
            return;
    }
    // Left before the first findOrCreate(), so a skipped action leaves no empty branch behind.
    if (recordFlags & Oxa_ActionData::DIAGNOSTIC)
        return;

    const QString separator = tr(".", "action path separator");
    const QStringList segments = name.split(QLatin1Char('.'));
    QTreeWidgetItem* node = nullptr;
    QString path;
    // Stops before the last segment, which becomes the leaf; a name without a dot skips the loop
    // and lands at the top level.
    for (int i = 0; i + 1 < segments.size(); ++i) {
        path = i == 0 ? segments[i] : path + QLatin1Char('.') + segments[i];
        node = findOrCreate(tree, node, segments[i], path);
        bool expand = flags & ExpandAll;
        for (const QString& wanted : expandPaths) {
            // The separator on both sides makes whole segments match: "Playlist.Edit" opens
            // "Playlist" and "Playlist.Edit" but not "Play", since "Playlist.Edit." does not start
            // with "Play.".
            if (!expand)
                expand = QString(wanted + separator).startsWith(path + separator);
        }
        if (expand)
            node->setExpanded(true);
    }
    QTreeWidgetItem* leaf = findOrCreate(tree, node, segments.last(), name);
    const QString actionId = QString::fromStdString(id);
    leaf->setData(0, kIdRole, actionId);
    m_nodes.insert(actionId, leaf);
    leaf->setText(1, action->shortcut().toString(QKeySequence::PortableText));
}

} // namespace pelk::oxa::ui::action
