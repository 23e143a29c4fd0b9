#include "ShortcutsDialog.h"

#include "action/Oxa_ActionStore.h"
#include "action/Oxa_ActionTreeUtil.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using pelk::oxa::ui::action::Oxa_ActionStore;
using pelk::oxa::ui::action::Oxa_ActionTreeUtil;

namespace {

constexpr int kActionIdRole = Qt::UserRole + 1;

// The action tree's branches are the segments of the actions' stable names; these are the ones the
// workstation uses, translated for the window only.
const char* const kBranchNames[] = {
    QT_TRANSLATE_NOOP("ShortcutsDialog", "Workstation"), QT_TRANSLATE_NOOP("ShortcutsDialog", "File"),
    QT_TRANSLATE_NOOP("ShortcutsDialog", "Edit"),        QT_TRANSLATE_NOOP("ShortcutsDialog", "View"),
    QT_TRANSLATE_NOOP("ShortcutsDialog", "Help"),        QT_TRANSLATE_NOOP("ShortcutsDialog", "Playlist"),
    QT_TRANSLATE_NOOP("ShortcutsDialog", "Playout"),     QT_TRANSLATE_NOOP("ShortcutsDialog", "Inventory"),
    QT_TRANSLATE_NOOP("ShortcutsDialog", "Alerts"),      QT_TRANSLATE_NOOP("ShortcutsDialog", "GPI"),
    QT_TRANSLATE_NOOP("ShortcutsDialog", "Item"),        QT_TRANSLATE_NOOP("ShortcutsDialog", "Tally"),
    QT_TRANSLATE_NOOP("ShortcutsDialog", "Diagnostics"),
};

QString branchText(const QString& segment)
{
    for (const char* name : kBranchNames) {
        if (segment == QLatin1String(name))
            return QCoreApplication::translate("ShortcutsDialog", name);
    }
    return segment;
}

// The menu's text without its mnemonic and the ellipsis that promises a dialog.
QString actionText(const QAction* action)
{
    QString text = action->text();
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    else if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

// Shows the items that contain the text (in either column) and the branches above them; true when
// this item or one below it is shown.
bool filter(QTreeWidgetItem* item, const QString& text)
{
    bool any = false;
    for (int i = 0; i < item->childCount(); ++i)
        any = filter(item->child(i), text) || any;
    const bool matches = text.isEmpty() || item->text(0).contains(text, Qt::CaseInsensitive)
                         || item->text(1).contains(text, Qt::CaseInsensitive);
    // A matching branch shows all it holds.
    if (matches && item->childCount() && !any) {
        for (int i = 0; i < item->childCount(); ++i)
            filter(item->child(i), QString());
        any = true;
    }
    const bool shown = matches || any;
    item->setHidden(!shown);
    return shown;
}

// The tree the library builds is keyed by the actions' stable names and portable key texts; the
// operator reads the menus' words and the keys as the menus spell them ("Strg+Q" in German).
void showAsTheMenusDo(QTreeWidgetItem* item)
{
    const QString id = item->data(0, kActionIdRole).toString();
    if (QAction* action = id.isEmpty() ? nullptr : Oxa_ActionStore::getInstance()->getAction(id.toStdString())) {
        item->setText(0, actionText(action));
        item->setToolTip(0, action->toolTip());
        item->setText(1, action->shortcut().toString(QKeySequence::NativeText));
    } else if (item->childCount()) {
        item->setText(0, branchText(item->text(0)));
    }
    for (int i = 0; i < item->childCount(); ++i)
        showAsTheMenusDo(item->child(i));
}

} // namespace

ShortcutsDialog::ShortcutsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    resize(460, 420);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("m_searchEdit"));
    search->setPlaceholderText(tr("Search actions and keys"));
    search->setClearButtonEnabled(true);
    auto* tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("m_actionTree"));
    auto* util = new Oxa_ActionTreeUtil;
    util->setParent(this);
    util->setupTree(tree, {}, Oxa_ActionTreeUtil::ExpandAll | Oxa_ActionTreeUtil::IncludeAllGpi);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        showAsTheMenusDo(tree->topLevelItem(i));
    tree->sortItems(0, Qt::AscendingOrder);
    connect(search, &QLineEdit::textChanged, tree, [tree](const QString& text) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            filter(tree->topLevelItem(i), text.trimmed());
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(tree);
    layout->addWidget(buttons);
    search->setFocus();
}
