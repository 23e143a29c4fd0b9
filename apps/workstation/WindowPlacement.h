#pragma once

#include <QRect>
#include <QSize>

class QDialog;
class QLayout;
class QWidget;

// Where the workstation puts its secondary windows and dialogs: over the window they belong to and
// inside the screen's available area, so that nothing the operator must reach is off-screen.
namespace WindowPlacement {

// Room for a window manager's title bar and borders, which are not known before the window is shown.
constexpr QSize kFrameAllowance(16, 48);

// Centres window over the window of over (or on its screen without one), kept inside the screen.
void centreOver(QWidget* window, const QWidget* over);

// A dialog whose form is taller than the screen's available area: the form scrolls and buttonRow (one
// of the form's layouts) stays below it, so the buttons are always on screen. A dialog that fits is
// only centred. Call before the dialog is shown.
void fitDialog(QDialog* dialog, QLayout* buttonRow, const QWidget* over);
// The same within a given available area (the screen's, or a smaller one).
void fitDialog(QDialog* dialog, QLayout* buttonRow, const QWidget* over, const QRect& available);

} // namespace WindowPlacement
