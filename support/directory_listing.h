// Finding files by a mask, with the attribute words the library tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vrk::support {

// Attribute words of a match. A plain directory is exactly 16 and a plain
// file exactly 32 (symbolic links count as what they point to); anything
// else (devices, pipes, sockets, broken links) is 0.
enum : int { kDirectoryAttribute = 16, kPlainFileAttribute = 32 };

struct DirectoryMatch {
  std::string name;  // the entry's own name, Windows-1251
  int attributes = 0;
};

// Whether `name` fits `mask` as Windows masks match file names:
// "*" stands for any run of characters, "?" for any one
// character, letters match without regard to case (Cyrillic ones too), every
// other character stands for itself, and a final ".*" also matches a name
// without that part, so "*.*" matches every name.
bool MaskMatches(std::string_view mask, std::string_view name);

// The entries of the mask's directory (the current one when it names none)
// whose names fit the mask's last part, in name order; none when the
// directory cannot be read.
std::vector<DirectoryMatch> FindMatches(std::string_view mask);

}  // namespace vrk::support
