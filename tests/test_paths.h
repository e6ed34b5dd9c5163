// Where the tests find the kit's binaries: beside themselves, in the build's
// bin folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace vrk::testing {

inline std::string BinDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

}  // namespace vrk::testing
