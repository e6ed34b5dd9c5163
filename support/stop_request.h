// A request to stop the run, from outside (the operator's Ctrl+C, a closed
// console, the system shutting down): during a run, the run stops at the next
// record or batch, by the exception RunStopped, which the program catches
// after the open transaction is rolled back; outside a run the request ends
// the process at once with exit status 2 (nothing is being written then that
// a restart could not take up). The operator shell installs what delivers the
// requests (shell/stop_signals.h).
#pragma once

namespace vrk::support {

struct RunStopped {
  int signal;
};

// Delivers a request; safe to call from a signal handler.
void RequestStop(int signal);
// Marks the stretch in which a request stops the run instead of the process.
void SetRunning(bool running);
// Throws RunStopped when a request asked the run to stop.
void StopIfRequested();

}  // namespace vrk::support
