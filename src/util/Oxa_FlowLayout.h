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
    Oxa_FlowLayout(QWidget* parent, int margin = 0, int spacing = -1);
    explicit Oxa_FlowLayout(int spacing = -1);
    ~Oxa_FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    /// Lays the items out from rect's top-left corner (margins are not subtracted); the height used.
    int doLayout(const QRect& rect, bool testOnly) const;

    QList<QLayoutItem*> m_items;
};

} // namespace pelk::oxa::ui::util
