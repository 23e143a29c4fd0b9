#pragma once
// Keyboard reach of a window: the controls an operator sees and can use, and which of them Tab never
// reaches. Real key events through QTest, so focus proxies, disabled parents and tab orders all count.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

namespace tabreach {

// A control the operator works with: shown, enabled, and not a part Qt builds into another control
// (a combo box's line edit, a spin box's buttons, a scroll bar, a dock's title buttons, a header).
inline bool isOperatorControl(QWidget* w, QWidget* window)
{
    if (!w->isVisibleTo(window) || !w->isEnabled() || w->window() != window)
        return false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p)
            || qobject_cast<QTabBar*>(p))
            return false;
    }
    // A dock's float and close buttons take no focus in Qt; the window's menus and shortcuts stand in.
    if (w->inherits("QDockWidgetTitleButton") || w->inherits("QToolBarExtension") || qobject_cast<QTabBar*>(w))
        return false;
    if (w->inherits("QScrollBar"))
        return false;
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w)
           || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w)
           || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// Object names (or class names) of the window's controls that pressing Tab from start never reaches.
inline QStringList unreachable(QWidget* window, QWidget* start)
{
    QSet<QWidget*> reached;
    start->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 400; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        reached.insert(focus);
        if (focus->focusProxy())
            reached.insert(focus->focusProxy());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QStringList missing;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isOperatorControl(w, window) || reached.contains(w))
            continue;
        bool viaProxy = false;
        for (QWidget* r : reached)
            viaProxy = viaProxy || r->focusProxy() == w;
        if (!viaProxy)
            missing.append(w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
    }
    missing.sort();
    return missing;
}

} // namespace tabreach
