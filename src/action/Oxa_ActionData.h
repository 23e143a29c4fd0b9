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
    static constexpr long DIAGNOSTIC = 1;

    Oxa_ActionData();
    Oxa_ActionData(std::string id, QString name, long flags);

    /// A record with a new UUID as identifier, named "separator".
    static Oxa_ActionData makeSeparatorData(long flags);

    bool isValid() const { return m_valid; }
    std::string getID() const { return m_id; }
    QString getName() const { return m_name; }
    int getGPI() const { return m_gpi; }
    int getKeypadKey() const { return m_keypadKey; }
    long getFlags() const { return m_flags; }
    void setGPI(int gpi) { m_gpi = gpi; }
    void setKeypadKey(int key) { m_keypadKey = key; }

    /// The record in a data value; an invalid record when the value holds something else.
    static Oxa_ActionData fromVariant(const QVariant& value);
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
