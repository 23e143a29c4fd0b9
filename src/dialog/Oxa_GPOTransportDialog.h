#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace pelk::oxa::ui::dialog {

/// Edits the GPO transport names of one channel: the outputs for cued, playing/stopped and remote, chosen from
/// the GPO names of the station's GPI settings. GUI thread only; the caller owns it.
class OXA_UI_EXPORT Oxa_GPOTransportDialog : public QDialog
{
    Q_OBJECT

public:
    /// The three GPO transport names of a channel. A plain value; a null name means none is chosen.
    struct GPOTransportData
    {
        QString gpoCued;    ///< fired when the channel cues
        QString gpoPlaying; ///< fired while it plays (released when it stops)
        QString gpoRemote;  ///< fired on remote control
    };

    /// Shows \a data's names selected among the station's GPO names; asks the framework for those names.
    Oxa_GPOTransportDialog(const GPOTransportData& data, QWidget* parent);
    ~Oxa_GPOTransportDialog() override;

    /// The names the boxes show now.
    GPOTransportData getResult();

public Q_SLOTS:
    /// Closes as accepted; getResult() reads the boxes.
    void accept() override;

private:
    explicit Oxa_GPOTransportDialog(QWidget* parent);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::dialog
