/*
 * Lets the operator pick three output names in three combo boxes that share one list. The
 * constructor copies the caller's data, builds the form and selects the stored names; getResult()
 * later copies the boxes' texts over that data and returns it.
 */
#include "dialog/Oxa_GPOTransportDialog.h"

#include "dialog/Oxa_GPONames_p.h"

#include "ui_ChannelGroupGPOSettingsDialog.h"

namespace pelk::oxa::ui::dialog {

struct Oxa_GPOTransportDialog::Impl
{
    GPOTransportData data;
    Ui::ChannelGroupGPOSettingsDialog form;
};

Oxa_GPOTransportDialog::Oxa_GPOTransportDialog(QWidget* parent) : QDialog(parent, Qt::WindowFlags()) {}

Oxa_GPOTransportDialog::Oxa_GPOTransportDialog(const GPOTransportData& data, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), d(std::make_unique<Impl>())
{
    d->data = data;
    // Creates the buttons and boxes, so it must come before the connections and the filling below.
    d->form.setupUi(this);
    connect(d->form.m_okButton, &QPushButton::clicked, this, &Oxa_GPOTransportDialog::accept);
    connect(d->form.m_cancelButton, &QPushButton::clicked, this, &Oxa_GPOTransportDialog::reject);

    const QStringList names = gpoNames(GPOSelection::TransportOutputs);
    // A stored name missing from the list shows as the empty first entry, and getResult() then
    // returns the empty name.
    fillGPOCombo(d->form.m_cuedGPOCombo, names, d->data.gpoCued);
    fillGPOCombo(d->form.m_playingGPOCombo, names, d->data.gpoPlaying);
    fillGPOCombo(d->form.m_remoteGPOCombo, names, d->data.gpoRemote);
}

Oxa_GPOTransportDialog::~Oxa_GPOTransportDialog() = default;

Oxa_GPOTransportDialog::GPOTransportData Oxa_GPOTransportDialog::getResult()
{
    d->data.gpoCued = d->form.m_cuedGPOCombo->currentText();
    d->data.gpoPlaying = d->form.m_playingGPOCombo->currentText();
    d->data.gpoRemote = d->form.m_remoteGPOCombo->currentText();
    return d->data;
}

void Oxa_GPOTransportDialog::accept()
{
    QDialog::accept();
}

} // namespace pelk::oxa::ui::dialog
