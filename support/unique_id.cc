#include "support/unique_id.h"

#include <uuid/uuid.h>

namespace vrk::support {

std::string NewUniqueId(std::string_view) {
  uuid_t id;
  uuid_generate(id);
  // libuuid keeps the bytes in the order of the text form, so its text form
  // is the fields in order: 8, 4, 4, then the last 8 bytes as stored.
  char text[37];
  uuid_unparse_upper(id, text);
  std::string out;
  out.reserve(32);
  for (char c : std::string_view(text, 36))
    if (c != '-') out += c;
  return out;
}

}  // namespace vrk::support
