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

    /// The form places its children by hand; in a layout the header keeps its 30 pixels of height and
    /// asks for the width its label's text needs, and the label takes whatever width it is given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setExpanded(bool exp);
    void setLabel(QString lbl);

Q_SIGNALS:
    void stateChanged(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    /// Flips the state whatever the button's checked state says.
    void toggleState(bool checked);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
