/*
 * Places windows centred over another window, or on their screen, and keeps them inside its
 * available area. The overloads without a rectangle find that area and hand on to those that take
 * one. fitDialog() first moves a form that is too tall into a scroll area, leaving the button row
 * outside it, and then centres the dialog as centreOver() does.
 */
#include "WindowPlacement.h"

#include <QDialog>
#include <QGridLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace WindowPlacement {

namespace {

// The screen of over wins, so a window opens beside its owner even if it was on another screen
// itself.
QRect availableFor(const QWidget* window, const QWidget* over)
{
    const QScreen* screen = over ? over->screen() : window->screen();
    return screen->availableGeometry();
}

// The form's focus order, as the designer set it: moving widgets to another parent must not change it.
QList<QWidget*> focusChain(QWidget* window)
{
    QList<QWidget*> chain;
    // The focus chain is a ring: the walk ends on coming back to window, which is itself left out.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain.append(w);
    return chain;
}

} // namespace

void centreWithin(QWidget* window, const QWidget* over, const QRect& available);

void centreOver(QWidget* window, const QWidget* over)
{
    centreWithin(window, over, availableFor(window, over));
}

void centreWithin(QWidget* window, const QWidget* over, const QRect& available)
{
    // size() leaves out the window frame while move() places the frame's corner, so the allowance
    // is added before centring.
    const QSize framed = window->size() + kFrameAllowance;
    const QPoint centre = over ? over->window()->frameGeometry().center() : available.center();
    QRect placed(QPoint(), framed);
    placed.moveCenter(centre);
    // Inside the screen, the top-left corner (the title bar) first when the window is too large.
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    // For a framed width of 1200 in an area from 0 to 999, the right edge step leaves left at -200
    // or less; this one brings it to 0 and the right side hangs over.
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    window->move(placed.topLeft());
}

void fitDialog(QDialog* dialog, QLayout* buttonRow, const QWidget* over)
{
    fitDialog(dialog, buttonRow, over, availableFor(dialog, over));
}

void fitDialog(QDialog* dialog, QLayout* buttonRow, const QWidget* over, const QRect& available)
{
    const int room = available.height() - kFrameAllowance.height();
    // After a form has been moved, the dialog's layout is a QVBoxLayout and this cast gives null,
    // so a second call only centres.
    auto* form = qobject_cast<QGridLayout*>(dialog->layout());
    if (form && buttonRow && dialog->minimumSizeHint().height() > room) {
        const int buttonIndex = form->indexOf(buttonRow);
        if (buttonIndex >= 0) {
            // Order and margins are read before the moves below change them.
            const QList<QWidget*> chain = focusChain(dialog);
            const QMargins margins = form->contentsMargins();
            // Taken out of the grid without being deleted, so the buttons don't scroll away with
            // the form.
            form->takeAt(buttonIndex);
            auto* scroll = new QScrollArea(dialog);
            scroll->setObjectName(QStringLiteral("m_formScrollArea"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the form; the area follows the focus
            auto* content = new QWidget;
            scroll->setWidget(content);
            // This must come before the new outer layout, as a widget holds only one layout.
            content->setLayout(form); // takes the form's widgets along, inside the same window
            form->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
            auto* outer = new QVBoxLayout(dialog);
            outer->setContentsMargins(0, 0, 0, margins.bottom());
            outer->addWidget(scroll, 1);
            auto* row = new QVBoxLayout;
            row->setContentsMargins(margins.left(), 0, margins.right(), 0);
            row->addLayout(buttonRow);
            outer->addLayout(row);
            // Links neighbours pair by pair: a, b, c gives (a, b), then (b, c).
            for (int i = 1; i < chain.size(); ++i)
                QWidget::setTabOrder(chain[i - 1], chain[i]);
            // Horizontal scrolling is off, so the width has to hold the form and the vertical bar
            // side by side.
            const int width = content->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
            dialog->resize(std::min(width, available.width() - kFrameAllowance.width()), room);
        }
    }
    // Comes last because centring uses the dialog's final size.
    centreWithin(dialog, over, available);
}

} // namespace WindowPlacement
