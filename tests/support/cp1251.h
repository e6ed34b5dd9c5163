// Test texts are written in UTF-8; the library works in Windows-1251.
#pragma once

#include <string>
#include <string_view>

#include "storage/text1251.h"

namespace vrk::testing {

// Windows-1251 form of a UTF-8 literal.
inline std::string W(std::string_view utf8) { return FromUtf8(utf8); }
// UTF-8 form of a library result, for readable failure messages.
inline std::string U(std::string_view cp1251) { return ToUtf8(cp1251); }

}  // namespace vrk::testing
