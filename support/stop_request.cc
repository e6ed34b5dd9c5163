/*
 * A request sets a signal number that StopIfRequested polls. Outside a run, the request exits the
 * process at once instead.
 */
#include "support/stop_request.h"

#include <atomic>

#include "platform/process.h"

namespace vrk::support {

namespace {

std::atomic<int> requested{0};
std::atomic<bool> running{false};

}  // namespace

void RequestStop(int signal) {
  if (!running.load()) platform::ExitNow(2);
  requested.store(signal);
}

void SetRunning(bool on) { running.store(on); }

void StopIfRequested() {
  if (int signal = requested.load(std::memory_order_relaxed); signal != 0) {
    // Clearing running here means a second request, arriving after the throw, ends the process at
    // once.
    running.store(false);
    throw RunStopped{signal};
  }
}

}  // namespace vrk::support
