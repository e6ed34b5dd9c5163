// A count with its noun: "1 record", "3 records".
#pragma once

#include <cstdint>
#include <string>

namespace vrk::tool {

inline std::string CountOf(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace vrk::tool
