/*
 * Replaces each "{}" of a text with the next of the given values, left to right; any "{}" beyond
 * the values stays as it is.
 */
#include "stepcvt/log_texts.h"

namespace vrk::stepcvt::texts {

std::string Fill(std::string_view utf8, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "{}") == 0 && next != values.end()) {
      out += *next++;
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

}  // namespace vrk::stepcvt::texts
