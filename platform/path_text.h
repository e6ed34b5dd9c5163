// A file system path from UTF-8 text and back. std::filesystem takes plain
// strings in the C library's code page, which on Windows is not UTF-8: the
// kit's paths go through these.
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
