// The local time of day, which POSIX and Windows' C libraries convert by
// different calls (localtime_r; localtime_s).
#pragma once

#include <ctime>

namespace vrk::platform {

std::tm LocalTime(std::time_t t);

}  // namespace vrk::platform
