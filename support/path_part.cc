/*
 * Scans the trimmed path backwards once for the last separator and the leftmost dot after it, then
 * cuts the requested part from those 1-based positions.
 */
#include "support/path_part.h"

#include "storage/text1251.h"
#include "support/text_routines.h"

namespace vrk::support {

std::string PathPart(std::string_view path, std::string_view part) {
  path = TrimRight(path);
  // Positions count from 1; 0 means "none".
  size_t separator = 0;
  size_t dot = 0;
  for (size_t k = path.size(); k >= 1; --k) {
    char c = path[k - 1];
    // A backslash before "!" marks a table, so in C:\DATA\X.TPS\!AA1 the scan stops at the
    // backslash before X.
    bool table_mark = c == '\\' && k < path.size() && path[k] == '!';
    if ((c == '/' || c == '\\') && !table_mark) {
      separator = k;
      break;
    }
    // Overwritten at each dot, so in "B.C.D" EXT becomes "C.D".
    if (c == '.') dot = k;
  }
  auto is = [&](const char* word) { return EqualsIgnoreCase1251(part, word); };
  if (is("DIR")) return std::string(path.substr(0, separator));
  std::string file(TrimRight(path.substr(separator, 260)));
  if (is("FILE")) return file;
  if (is("FILE1")) return Token(".", file, "1");
  if (is("EXT")) return dot == 0 ? std::string() : std::string(TrimRight(path.substr(dot, 60)));
  return {};
}

}  // namespace vrk::support
