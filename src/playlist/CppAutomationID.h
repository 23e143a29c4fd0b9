#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/news/framework/AutomationID.h"

#include <cstdint>

namespace pelk::oxa::ui::playlist {

/// A framework identifier as a plain value: equality and order on its 128-bit value, read once.
class OXA_UI_EXPORT CppAutomationID
{
public:
    CppAutomationID() = default;
    /// Reads the 128-bit value of \a id once; a null handle gives a null identifier of value 0.
    CppAutomationID(const com::pelk::automation::news::framework::AutomationID& id);

    /// The framework handle it was made from; null for a default-constructed identifier.
    com::pelk::automation::news::framework::AutomationID getJavaAutomationID() const { return m_id; }
    /// Whether the handle is null (the value is then 0).
    bool isNull() const { return m_id == xmog_null; }

    /// The upper 64 bits of the value.
    std::int64_t getMostSignificantBits() const { return m_mostSignificantBits; }
    /// The lower 64 bits of the value.
    std::int64_t getLeastSignificantBits() const { return m_leastSignificantBits; }

private:
    com::pelk::automation::news::framework::AutomationID m_id;
    std::int64_t m_mostSignificantBits = 0;
    std::int64_t m_leastSignificantBits = 0;
};

/// The handles are not compared: two null identifiers are equal, and a null one equals the value 0.
OXA_UI_EXPORT bool operator==(const CppAutomationID& a, const CppAutomationID& b);
/// Orders by the most significant bits, then the least, each as a signed number.
OXA_UI_EXPORT bool operator<(const CppAutomationID& a, const CppAutomationID& b);
/// Not operator==().
inline bool operator!=(const CppAutomationID& a, const CppAutomationID& b)
{
    return !(a == b);
}

} // namespace pelk::oxa::ui::playlist
