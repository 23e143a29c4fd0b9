/*
 * Copies the two 64-bit halves out of the framework handle at construction, so that the comparison
 * operators work on plain numbers and make no framework calls.
 */
#include "playlist/CppAutomationID.h"

namespace pelk::oxa::ui::playlist {

CppAutomationID::CppAutomationID(const com::pelk::automation::news::framework::AutomationID& id) : m_id(id)
{
    // With a null handle both halves keep the 0 of their member initialisers.
    if (m_id != xmog_null) {
        m_mostSignificantBits = m_id.getMostSignificantBits();
        m_leastSignificantBits = m_id.getLeastSignificantBits();
    }
}

bool operator==(const CppAutomationID& a, const CppAutomationID& b)
{
    return a.getMostSignificantBits() == b.getMostSignificantBits()
           && a.getLeastSignificantBits() == b.getLeastSignificantBits();
}

bool operator<(const CppAutomationID& a, const CppAutomationID& b)
{
    // The lower halves decide only between equal upper ones: (1, 9) sorts before (2, 0).
    if (a.getMostSignificantBits() != b.getMostSignificantBits())
        return a.getMostSignificantBits() < b.getMostSignificantBits();
    return a.getLeastSignificantBits() < b.getLeastSignificantBits();
}

} // namespace pelk::oxa::ui::playlist
