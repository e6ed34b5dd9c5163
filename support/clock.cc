#include "support/clock.h"

#include <chrono>
#include <ctime>

#include "platform/local_time.h"

namespace vrk::support {

int32_t ClockNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Taken after every record: the local time is worked out once a second.
  thread_local std::time_t converted = -1;
  thread_local int32_t of_day = 0;  // hundredths at the start of that second
  if (seconds != converted) {
    const std::tm local = platform::LocalTime(seconds);
    of_day = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100;
    converted = seconds;
  }
  const auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return of_day + int32_t(hundredths) + 1;
}

int32_t Elapsed(int32_t start, int32_t now) {
  int32_t d = now - start;
  return d < 0 ? d + kHundredthsPerDay : d;
}

}  // namespace vrk::support
