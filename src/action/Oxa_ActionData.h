#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include <QMetaType>
#include <QString>

#include <string>

namespace pelk::oxa::ui::action {

/// The record every workstation action carries as its data value: stable identifier, name, triggers and flags
/// (bit 0: diagnostic). A plain value: copy it freely on any thread.
class OXA_UI_EXPORT Oxa_ActionData
{
public:
    /// The flag of an action shown only while diagnostics are (Oxa_ActionOptionsEphemeral).
    static constexpr long DIAGNOSTIC = 1;

    /// An invalid record: what a data value without a record reads as.
    Oxa_ActionData();
    /// A valid record; GPI and keypad key start unassigned (-1).
    Oxa_ActionData(std::string id, QString name, long flags);

    /// A record with a new UUID as identifier, named "separator".
    static Oxa_ActionData makeSeparatorData(long flags);

    /// False only for a default-constructed record (no record in the data value).
    bool isValid() const { return m_valid; }
    /// The stable identifier menus and the store use.
    std::string getID() const { return m_id; }
    /// The dotted path in the action tree.
    QString getName() const { return m_name; }
    /// The GPI input that triggers the action; -1 for none.
    int getGPI() const { return m_gpi; }
    /// The keypad key that triggers the action; -1 for none.
    int getKeypadKey() const { return m_keypadKey; }
    /// Bit flags; DIAGNOSTIC is the library's, higher bits are the host's.
    long getFlags() const { return m_flags; }
    /// Sets the GPI input; -1 for none. Changes this copy only: store it back with QAction::setData().
    void setGPI(int gpi) { m_gpi = gpi; }
    /// Sets the keypad key; -1 for none. Changes this copy only, as setGPI().
    void setKeypadKey(int key) { m_keypadKey = key; }

    /// The record in a data value; an invalid record when the value holds something else.
    static Oxa_ActionData fromVariant(const QVariant& value);
    /// The record as an action's data value (meta type "pelk_oxa_ui_action_Oxa_ActionData").
    QVariant toVariant() const;

private:
    bool m_valid = false;
    std::string m_id;
    QString m_name;
    int m_gpi = -1;
    int m_keypadKey = -1;
    long m_flags = 0;
};

} // namespace pelk::oxa::ui::action

Q_DECLARE_METATYPE(pelk::oxa::ui::action::Oxa_ActionData)
