/*
 * Connects the platform's stop events to support::RequestStop, passing the signal number on, and
 * prepares the console.
 */
#include "shell/stop_signals.h"

#include "platform/process.h"
#include "support/stop_request.h"

namespace vrk::shell {

namespace {

extern "C" void OnStopSignal(int signal) { support::RequestStop(signal); }

}  // namespace

void InstallStopHandlers() {
  platform::InstallStopHandler(OnStopSignal);
  platform::PrepareConsole();
}

}  // namespace vrk::shell
