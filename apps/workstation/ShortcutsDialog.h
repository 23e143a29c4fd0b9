#pragma once

#include <QDialog>

// "Keyboard Shortcuts": every registered action in the library's action tree, with its shortcut.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShortcutsDialog(QWidget* parent = nullptr);
};
