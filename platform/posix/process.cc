/*
 * POSIX side of the process layer: stop handlers through sigaction, immediate exit by _exit,
 * glibc's malloc arenas capped at one, and terminal queries by isatty and ioctl.
 */
#include "platform/process.h"
#include "platform/local_time.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vrk::platform {

void InstallStopHandler(void (*on_stop)(int signal)) {
  struct sigaction action {};
  action.sa_handler = on_stop;
  sigemptyset(&action.sa_mask);
  // sa_flags stays 0, so there is no SA_RESTART, and blocking calls that the signal interrupts
  // fail with EINTR.
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void ExitNow(int status) { _exit(status); }

void RaiseSignal(int signal) { std::raise(signal); }

void ShareOneHeap() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

void PrepareConsole() {}

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

bool IsTerminal(int fd) { return isatty(fd) == 1; }

int TerminalColumns(int fd) {
  winsize size{};
  return ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

}  // namespace vrk::platform
