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
    /// Collapsed, labelled "untitled".
    explicit Oxa_ExpanderWidget(QWidget* parent = nullptr);
    ~Oxa_ExpanderWidget() override;

    /// Whether the header shows its expanded state (the arrow pointing down).
    bool expanded() const;
    /// The stored label text; the shown text follows it unless changed behind the widget's back.
    QString label() const;

    /// The form places its children by hand; in a layout the header keeps its 30 pixels of height and
    /// asks for the width its label's text needs, and the label takes whatever width it is given.
    QSize sizeHint() const override;
    /// The reveal button and the label's minimum width, at the header's fixed height of 30.
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Sets the state and its arrow; emits stateChanged() only when the state changes.
    void setExpanded(bool exp);
    /// Stores and shows \a lbl; nothing happens when it is the text already stored.
    void setLabel(QString lbl);

Q_SIGNALS:
    /// The state changed, by setExpanded() or a click on the button.
    void stateChanged(bool expanded);

protected:
    /// Stretches the label over the width the header is given.
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    /// Flips the state whatever the button's checked state says.
    void toggleState(bool checked);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
