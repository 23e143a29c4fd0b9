// The framework identifier: com.pelk.automation.news.framework.AutomationID.

#include "com/pelk/automation/news/framework/AutomationID.h"
#include "detail/framework.h"

#include <cctype>
#include <string>

using namespace xmog_detail;

namespace com::pelk::automation::news::framework {

// Turns identifier text of five dash-separated hex groups into two 64-bit halves, or draws both
// halves from the model's random source. The text constructor sets its body last, so bad text
// throws before the handle has one. The getters read the halves from that body after a null check.
XMOG_PROXY_IMPL(AutomationID, AutomationIDBody)

AutomationID::AutomationID(std::int64_t mostSignificantBits, std::int64_t leastSignificantBits)
    : Object(adopt, std::make_shared<AutomationIDBody>(mostSignificantBits, leastSignificantBits))
{
}

AutomationID::AutomationID(const java::lang::String& text)
{
    if (text == xmog_null)
        throwNullPointer("AutomationID(null)");
    const std::string t = text.toUtf8();
    std::uint64_t parts[5] = {};
    const int widths[5] = {8, 4, 4, 4, 12};
    std::size_t pos = 0;
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < widths[i]; ++k, ++pos) {
            // The bounds test comes first, so short text is refused instead of read past its end.
            // The cast is needed because isxdigit is undefined for negative char values.
            if (pos >= t.size() || !std::isxdigit(static_cast<unsigned char>(t[pos])))
                throwIllegalArgument("invalid AutomationID \"" + t + "\"");
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[pos])));
            parts[i] = parts[i] * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        if (i < 4 && (pos >= t.size() || t[pos++] != '-'))
            throwIllegalArgument("invalid AutomationID \"" + t + "\"");
    }
    if (pos != t.size())
        throwIllegalArgument("invalid AutomationID \"" + t + "\"");
    // 00000001-0002-0003-0004-000000000005 gives the halves 0x0000000100020003 and
    // 0x0004000000000005.
    m_body = std::make_shared<AutomationIDBody>(static_cast<std::int64_t>((parts[0] << 32) | (parts[1] << 16) | parts[2]),
                                                static_cast<std::int64_t>((parts[3] << 48) | parts[4]));
}

AutomationID AutomationID::generate()
{
    auto& m = model();
    // One lock covers both draws, so no other holder of it can draw between them. The mutex is
    // recursive because callers such as addChannel already hold it.
    std::lock_guard<std::recursive_mutex> lock(m.mutex);
    const auto a = static_cast<std::int64_t>(m.random());
    const auto b = static_cast<std::int64_t>(m.random());
    return AutomationID(a, b);
}

std::int64_t AutomationID::getMostSignificantBits(xmog_localenv*, int) const
{
    requireNonNull("getMostSignificantBits");
    countCall();
    return bodyAs<AutomationIDBody>()->msb;
}

std::int64_t AutomationID::getLeastSignificantBits(xmog_localenv*, int) const
{
    requireNonNull("getLeastSignificantBits");
    countCall();
    return bodyAs<AutomationIDBody>()->lsb;
}

XMOG_PROXY_IMPL(IAutomationIdentifiable, NodeBody)

AutomationID IAutomationIdentifiable::getID(xmog_localenv*, int) const
{
    requireNonNull("getID");
    countCall();
    return bodyAs<NodeBody>()->id;
}

} // namespace com::pelk::automation::news::framework
