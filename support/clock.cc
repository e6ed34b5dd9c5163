#include "support/clock.h"

#include <chrono>
#include <ctime>

#include "platform/local_time.h"

namespace vrk::support {

int32_t ClockNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const std::tm local = platform::LocalTime(seconds);
  const auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + int32_t(hundredths) + 1;
}

int32_t Elapsed(int32_t start, int32_t now) {
  int32_t d = now - start;
  return d < 0 ? d + kHundredthsPerDay : d;
}

}  // namespace vrk::support
