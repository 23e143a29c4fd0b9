#pragma once

#include <QDialog>

// "Keyboard Shortcuts": every registered action in the library's action tree, named and keyed as the
// menus show them, with a search field that narrows the tree to what matches.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShortcutsDialog(QWidget* parent = nullptr);
};
