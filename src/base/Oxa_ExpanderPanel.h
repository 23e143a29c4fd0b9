#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QObject>
#include <QString>

#include <memory>

class QFrame;

namespace pelk::oxa::ui::base {

class Oxa_ExpanderWidget;

/// Puts an expander header above a content widget inside a frame, and collapses the frame to the header or
/// opens it to the content with it. Starts collapsed. A controller, not a widget: it has no parent and the
/// caller owns it; the header belongs to the frame, and frame and content stay with their parents. GUI thread
/// only.
class OXA_UI_EXPORT Oxa_ExpanderPanel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString label READ label WRITE setLabel DESIGNABLE true SCRIPTABLE true STORED true)

public:
    Oxa_ExpanderPanel(QFrame* frame, QWidget* content);
    ~Oxa_ExpanderPanel() override;

    bool expanded() const;
    QString label() const;
    Oxa_ExpanderWidget* header() const;

public Q_SLOTS:
    void setExpanded(bool exp);
    void setLabel(QString lbl);

private Q_SLOTS:
    void privateStateChanged(bool expanded);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
