#include "shell/stop_signals.h"

#include <csignal>

#include "support/stop_request.h"

namespace vrk::shell {

namespace {

extern "C" void OnStopSignal(int signal) { support::RequestStop(signal); }

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace vrk::shell
