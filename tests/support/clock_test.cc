// The run's clock: the time of day in hundredths, plus one, as the local
// clock shows it.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/local_time.h"
#include "support/clock.h"

namespace vrk::support {
namespace {

// Taken twice within one second: both within that second of the local time,
// the second no earlier than the first, whichever of them worked the local
// time out.
TEST(Clock, TimeOfDayFollowsTheLocalClock) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const int32_t first = ClockNow(), second = ClockNow();
    if (std::time(nullptr) != before) continue;  // a second ended in between
    const std::tm local = platform::LocalTime(before);
    const int32_t start = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100;
    EXPECT_GE(first, start + 1);
    EXPECT_LE(second, start + 100);
    EXPECT_GE(second, first);
    return;
  }
  FAIL() << "no two readings within one second";
}

}  // namespace
}  // namespace vrk::support
