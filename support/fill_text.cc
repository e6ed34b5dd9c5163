/*
 * Builds a message by copying the text and putting the next value in place of each "{}" until the
 * values run out.
 */
#include "support/fill_text.h"

namespace vrk::support {

std::string FillText(std::string_view text, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "{}") == 0 && next != values.end()) {
      out += *next++;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace vrk::support
