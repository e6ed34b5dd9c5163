// Parts of a file or table name.
#pragma once

#include <string>
#include <string_view>

namespace vrk::support {

// One part of `path` (trailing blanks ignored); `part`, in any letter case:
//   "DIR"   the directory with its trailing separator, or empty text;
//   "FILE"  the rest after the directory (at most 260 characters);
//   "FILE1" the "FILE" part up to its first ".";
//   "EXT"   what follows the first "." after the directory (at most 60
//           characters), or empty text when there is no dot;
//   anything else: empty text.
// Both "/" and "\" separate directories, except the "\" of the "\!" that
// puts a table name after a database file name:
//   C:\DATA\LPU_MT.TPS\!AA1 -> DIR "C:\DATA\", FILE "LPU_MT.TPS\!AA1",
//                              FILE1 "LPU_MT", EXT "TPS\!AA1".
std::string PathPart(std::string_view path, std::string_view part);

}  // namespace vrk::support
