// The time-of-day clock of the run log.
#pragma once

#include <cstdint>

namespace vrk::support {

inline constexpr int32_t kHundredthsPerDay = 8640000;

// Local time of day in hundredths of a second, 1 standing for midnight.
int32_t ClockNow();

// Hundredths from `start` to `now` on that clock. A span over midnight would
// come out negative; it counts as the time up to midnight and on from there.
int32_t Elapsed(int32_t start, int32_t now);

}  // namespace vrk::support
