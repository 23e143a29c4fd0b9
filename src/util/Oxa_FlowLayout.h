#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QLayout>
#include <QList>

namespace pelk::oxa::ui::util {

/// Places its items left to right and starts a new line when the next one no longer fits. GUI thread only. It
/// owns its layout items (and so the widgets' places, not the widgets, which belong to the parent widget).
class OXA_UI_EXPORT Oxa_FlowLayout : public QLayout
{
public:
    /// The layout of \a parent, with \a margin on every side; a \a spacing of -1 takes the style's.
    Oxa_FlowLayout(QWidget* parent, int margin = 0, int spacing = -1);
    /// A layout to be set on a widget or nested in another layout.
    explicit Oxa_FlowLayout(int spacing = -1);
    /// Deletes the items that are left.
    ~Oxa_FlowLayout() override;

    /// Appends \a item and takes it over.
    void addItem(QLayoutItem* item) override;
    /// The number of items.
    int count() const override;
    /// The item at \a index; null out of range.
    QLayoutItem* itemAt(int index) const override;
    /// Removes and returns the item at \a index, which the caller then owns; null out of range.
    QLayoutItem* takeAt(int index) override;
    /// None: the layout claims no more space than its lines need.
    Qt::Orientations expandingDirections() const override;
    /// True: the height depends on how many lines the width gives.
    bool hasHeightForWidth() const override;
    /// The height of the lines the items take at \a width; 0 when empty.
    int heightForWidth(int width) const override;
    /// Places the items in lines within \a rect.
    void setGeometry(const QRect& rect) override;
    /// The minimum size: the flow lays out in whatever width it gets.
    QSize sizeHint() const override;
    /// Large enough for the largest item's minimum size, plus the margins.
    QSize minimumSize() const override;

private:
    /// Lays the items out from rect's top-left corner (margins are not subtracted); the height used.
    int doLayout(const QRect& rect, bool testOnly) const;

    QList<QLayoutItem*> m_items;
};

} // namespace pelk::oxa::ui::util
