// SIGTERM and SIGINT ask the run to stop (support/stop_request.h).
#pragma once

namespace vrk::shell {

void InstallStopHandlers();

}  // namespace vrk::shell
