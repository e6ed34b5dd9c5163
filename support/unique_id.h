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

// The identifiers of the register records that stepcvt15 makes: the same
// text form (the 32-bit part, the two 16-bit parts, then the eight final
// bytes in order, each most significant digit first).
inline std::string NewGuidText() { return NewUniqueId(); }

}  // namespace vrk::support
