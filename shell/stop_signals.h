// SIGTERM and SIGINT (on Windows Ctrl+C, a closed console, logoff and
// shutdown) ask the run to stop (support/stop_request.h).
#pragma once

namespace vrk::shell {

void InstallStopHandlers();

}  // namespace vrk::shell
