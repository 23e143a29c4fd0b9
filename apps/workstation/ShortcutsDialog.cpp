#include "ShortcutsDialog.h"

#include "action/Oxa_ActionTreeUtil.h"

#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>

using pelk::oxa::ui::action::Oxa_ActionTreeUtil;

ShortcutsDialog::ShortcutsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    resize(460, 420);
    auto* tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("m_actionTree"));
    auto* util = new Oxa_ActionTreeUtil;
    util->setParent(this);
    util->setupTree(tree, {}, Oxa_ActionTreeUtil::ExpandAll | Oxa_ActionTreeUtil::IncludeAllGpi);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree);
    layout->addWidget(buttons);
}
