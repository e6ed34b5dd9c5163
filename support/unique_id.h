// Identifiers for the records the converter creates.
#pragma once

#include <string>
#include <string_view>

namespace vrk::support {

// A new 128-bit globally unique identifier as 32 upper-case hexadecimal
// digits: the familiar text form of the identifier without braces and
// dashes. Every call gives another one. `seed` is accepted for the callers'
// sake and is not used (they always pass empty text). Thread-safe.
std::string NewUniqueId(std::string_view seed = {});

}  // namespace vrk::support
