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
    CppAutomationID(const com::pelk::automation::news::framework::AutomationID& id);

    com::pelk::automation::news::framework::AutomationID getJavaAutomationID() const { return m_id; }
    bool isNull() const { return m_id == xmog_null; }

    std::int64_t getMostSignificantBits() const { return m_mostSignificantBits; }
    std::int64_t getLeastSignificantBits() const { return m_leastSignificantBits; }

private:
    com::pelk::automation::news::framework::AutomationID m_id;
    std::int64_t m_mostSignificantBits = 0;
    std::int64_t m_leastSignificantBits = 0;
};

/// The handles are not compared: two null identifiers are equal, and a null one equals the value 0.
OXA_UI_EXPORT bool operator==(const CppAutomationID& a, const CppAutomationID& b);
OXA_UI_EXPORT bool operator<(const CppAutomationID& a, const CppAutomationID& b);
inline bool operator!=(const CppAutomationID& a, const CppAutomationID& b)
{
    return !(a == b);
}

} // namespace pelk::oxa::ui::playlist
