#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QWidget>

#include <memory>

namespace pelk::oxa::ui::base {

/// A header strip with a triangle button and a label that toggles between expanded and collapsed. GUI thread
/// only; owned by its parent like any widget. Its reveal icons come from one icon map shared by all expanders.
class OXA_UI_EXPORT Oxa_ExpanderWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString label READ label WRITE setLabel DESIGNABLE true SCRIPTABLE true STORED true)

public:
    explicit Oxa_ExpanderWidget(QWidget* parent = nullptr);
    ~Oxa_ExpanderWidget() override;

    bool expanded() const;
    QString label() const;

public Q_SLOTS:
    void setExpanded(bool exp);
    void setLabel(QString lbl);

Q_SIGNALS:
    void stateChanged(bool expanded);

private Q_SLOTS:
    /// Flips the state whatever the button's checked state says.
    void toggleState(bool checked);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
