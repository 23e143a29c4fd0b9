#pragma once

#include <string>

namespace xmog_detail {

// True when the text is the station's administrator password; false while none is set. The text is
// compared only through its salted key derivation, in constant time.
bool verifyAdministratorPassword(const std::u16string& password);

} // namespace xmog_detail
