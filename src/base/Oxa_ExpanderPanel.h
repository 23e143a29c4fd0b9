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
///
/// A frame without a layout gets a vertical one without margins or spacing. A frame already laid out
/// vertically (Designer's "Lay Out Vertically") keeps its layout and margins: the header goes on top and the
/// content is added below when it is not in the layout yet. Any other layout is refused.
class OXA_UI_EXPORT Oxa_ExpanderPanel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString label READ label WRITE setLabel DESIGNABLE true SCRIPTABLE true STORED true)

public:
    /// Re-parents \a content to \a frame, hides it and puts a new header above it. Throws
    /// std::invalid_argument, before changing anything, when either is null or the frame has a layout other
    /// than a top-to-bottom box. The panel must not outlive the frame.
    Oxa_ExpanderPanel(QFrame* frame, QWidget* content);
    /// Frees only the panel; header, frame and content stay where they are.
    ~Oxa_ExpanderPanel() override;

    /// Whether the content is shown (the header's state).
    bool expanded() const;
    /// The header's text, "untitled" until set.
    QString label() const;
    /// The header strip; owned by the frame, never null.
    Oxa_ExpanderWidget* header() const;

public Q_SLOTS:
    /// Shows or hides the content and lets the frame grow to the content's maximum height or shrink to the
    /// header. Emits the header's stateChanged() only on a change.
    void setExpanded(bool exp);
    /// Sets the header's text.
    void setLabel(QString lbl);

private Q_SLOTS:
    void privateStateChanged(bool expanded);

private:
    int collapsedHeight() const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base
