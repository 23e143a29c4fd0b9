#pragma once

#include <QProxyStyle>

// Counts the focus frames the style draws for one widget, so a test can tell a widget that shows where the
// keyboard is from one that does not. Set it on the widget after it is shown; it must outlive the widget.
class FocusFrameRecorder : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect && widget == watched)
            ++frames;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    const QWidget* watched = nullptr;
    mutable int frames = 0;
};
