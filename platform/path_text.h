// A file system path from UTF-8 text and back. MinGW's std::filesystem takes
// a plain string byte by byte, whatever the process's code page, so a
// Cyrillic name would reach Windows garbled: every path of the kit goes
// through these.
#pragma once

#include <filesystem>
#include <string>

namespace vrk::platform {

inline std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace vrk::platform
