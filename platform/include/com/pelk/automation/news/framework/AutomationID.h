#pragma once

#include "java/lang/String.h"

#include <cstdint>

namespace com::pelk::automation::news::framework {

// A framework identifier: a 128-bit value in two signed halves, with a UUID-style text form.
class PELK_PLATFORM_EXPORT AutomationID : public java::lang::Object
{
    XMOG_PROXY(AutomationID, java::lang::Object)

public:
    AutomationID(std::int64_t mostSignificantBits, std::int64_t leastSignificantBits);
    // Parses the text form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"); other text throws IllegalArgumentException.
    explicit AutomationID(const java::lang::String& text);
    // A new, random identifier.
    static AutomationID generate();

    std::int64_t getMostSignificantBits(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
    std::int64_t getLeastSignificantBits(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

class PELK_PLATFORM_EXPORT IAutomationIdentifiable : public java::lang::Object
{
    XMOG_PROXY(IAutomationIdentifiable, java::lang::Object)

public:
    AutomationID getID(xmog_localenv* env = nullptr, int flags = xmog_default_flags) const;
};

} // namespace com::pelk::automation::news::framework
