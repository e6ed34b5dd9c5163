// SIGTERM and SIGINT during a run: the run stops at the next record or batch,
// by the exception RunStopped, which the program catches after the open
// transaction is rolled back; outside a run the signals end the process at
// once with exit status 2 (nothing is being written then that a restart
// could not take up).
#pragma once

namespace vrk::support {

struct RunStopped {
  int signal;
};

// Installs the handlers.
void InstallStopHandlers();
// Marks the stretch in which a signal stops the run instead of the process.
void SetRunning(bool running);
// Throws RunStopped when a signal asked the run to stop.
void StopIfRequested();

}  // namespace vrk::support
