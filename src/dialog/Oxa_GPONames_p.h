#pragma once
// The GPO names the channel group dialogs offer, read from the station's GPI settings.

#include <QStringList>

class QComboBox;

namespace pelk::oxa::ui::dialog {

enum class GPOSelection
{
    GroupOutputs,    // Play and Eject of a channel group: selectors 1, 0, 0
    TransportOutputs // a channel's cued, playing and remote outputs: selectors 0, 1, 0
};

// One empty name first (no output), then the framework's names in order; a null or non-text element
// reads as the empty name.
QStringList gpoNames(GPOSelection selection);

// Fills the box with the names and makes current the one equal to current; the empty first entry when
// no name equals it.
void fillGPOCombo(QComboBox* combo, const QStringList& names, const QString& current);

} // namespace pelk::oxa::ui::dialog
