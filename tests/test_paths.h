// Where the tests find the kit's binaries: beside themselves, in the build's
// bin folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/system.h"

namespace vrk::testing {

inline std::string BinDir() { return std::filesystem::path(platform::ProgramPath()).parent_path().string(); }

}  // namespace vrk::testing
