/*
 * Reads VRK_CRASH_AT once, on the first call, into a kind, a count and a signal. It raises that
 * signal when points of that kind have been passed that many times.
 */
#include "storage/crash_point.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/process.h"

namespace vrk {

namespace {

struct Target {
  std::string kind;
  long at = 0;
  long passed = 0;
  int signal = platform::kKillSignal;
};

Target ReadTarget() {
  Target t;
  const char* spec = std::getenv("VRK_CRASH_AT");
  if (!spec) return t;
  const char* colon = std::strchr(spec, ':');
  if (!colon) return t;
  t.kind.assign(spec, colon);
  char* end = nullptr;
  t.at = std::strtol(colon + 1, &end, 10);
  if (end && *end == ':') t.signal = int(std::strtol(end + 1, nullptr, 10));
  return t;
}

}  // namespace

void CrashPoint(const char* kind) {
  static Target target = ReadTarget();
  // With no variable, no colon, or a count below 1, the count stays at 0 or below, so every point
  // returns here.
  if (target.at <= 0 || target.kind != kind) return;
  if (++target.passed == target.at) platform::RaiseSignal(target.signal);
}

}  // namespace vrk
