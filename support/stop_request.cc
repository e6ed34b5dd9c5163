#include "support/stop_request.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace vrk::support {

namespace {

std::atomic<int> requested{0};
std::atomic<bool> running{false};

extern "C" void OnStopSignal(int signal) {
  if (!running.load()) _exit(2);
  requested.store(signal);
}

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void SetRunning(bool on) { running.store(on); }

void StopIfRequested() {
  if (int signal = requested.load(std::memory_order_relaxed); signal != 0) {
    running.store(false);
    throw RunStopped{signal};
  }
}

}  // namespace vrk::support
