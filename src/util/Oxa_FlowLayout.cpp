/*
 * Arranges items left to right at their size hints and starts a new line when the next one would
 * pass the right edge. Measuring a height and placing the items run through the same routine, so
 * both break lines alike. The layout owns its items until they are taken out.
 */
#include "util/Oxa_FlowLayout.h"

#include <QWidget>

namespace pelk::oxa::ui::util {

Oxa_FlowLayout::Oxa_FlowLayout(QWidget* parent, int margin, int spacing) : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
}

Oxa_FlowLayout::Oxa_FlowLayout(int spacing)
{
    setSpacing(spacing);
}

Oxa_FlowLayout::~Oxa_FlowLayout()
{
    while (!m_items.isEmpty()) {
        QLayoutItem* item = takeAt(0);
        if (!item)
            break;
        delete item;
    }
}

void Oxa_FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int Oxa_FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* Oxa_FlowLayout::itemAt(int index) const
{
    // Callers walk a layout until they get null, so an index past the end must be answered, not
    // asserted.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* Oxa_FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations Oxa_FlowLayout::expandingDirections() const
{
    return {};
}

bool Oxa_FlowLayout::hasHeightForWidth() const
{
    return true;
}

int Oxa_FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

void Oxa_FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize Oxa_FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize Oxa_FlowLayout::minimumSize() const
{
    QSize size(-1, -1);
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const int margin = contentsMargins().left();
    return size + QSize(2 * margin, 2 * margin);
}

int Oxa_FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spacing();
        // With spacing 5, width 100 and three 40 by 20 items, the third would end at 130, so it
        // moves to y 25 and the height is 45. The lineHeight test keeps an item wider than the
        // whole rectangle on the line it starts.
        if (nextX - spacing() > rect.right() && lineHeight > 0) {
            x = rect.x();
            y = y + lineHeight + spacing();
            nextX = x + hint.width() + spacing();
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

} // namespace pelk::oxa::ui::util
