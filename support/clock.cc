#include "support/clock.h"

#include <sys/time.h>

#include <ctime>

namespace vrk::support {

int32_t ClockNow() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  tm local;
  localtime_r(&tv.tv_sec, &local);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
         int32_t(tv.tv_usec / 10000) + 1;
}

int32_t Elapsed(int32_t start, int32_t now) {
  int32_t d = now - start;
  return d < 0 ? d + kHundredthsPerDay : d;
}

}  // namespace vrk::support
