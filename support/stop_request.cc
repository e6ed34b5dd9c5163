#include "support/stop_request.h"

#include <atomic>

#include "platform/process.h"

namespace vrk::support {

namespace {

std::atomic<int> requested{0};
std::atomic<bool> running{false};

extern "C" void OnStopSignal(int signal) {
  if (!running.load()) platform::ExitNow(2);
  requested.store(signal);
}

}  // namespace

void InstallStopHandlers() {
  platform::InstallStopHandler(OnStopSignal);
  platform::PrepareConsole();
}

void SetRunning(bool on) { running.store(on); }

void StopIfRequested() {
  if (int signal = requested.load(std::memory_order_relaxed); signal != 0) {
    running.store(false);
    throw RunStopped{signal};
  }
}

}  // namespace vrk::support
