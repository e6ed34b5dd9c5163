#include "support/unique_id.h"

#include <cstdint>

#include "platform/system.h"

namespace vrk::support {

// The text form without its hyphens: 32 hexadecimal digits, upper case.
std::string NewUniqueId(std::string_view) {
  uint8_t id[16];
  platform::NewUuid(id);
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(32);
  for (uint8_t b : id) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace vrk::support
