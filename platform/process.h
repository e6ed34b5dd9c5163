// What differs between POSIX and Windows in the life of the process: the
// stop requests, ending at once, and the console.
#pragma once

namespace vrk::platform {

// Calls `on_stop` with SIGINT or SIGTERM when the run is asked to stop:
// those signals on POSIX; on Windows Ctrl+C and Ctrl+Break (SIGINT), and
// closing the console, logging off or shutting down (SIGTERM), where the
// process is given the time to roll back before Windows ends it.
void InstallStopHandler(void (*on_stop)(int signal));
// Ends the process at once with `status`, from anywhere (a handler included).
[[noreturn]] void ExitNow(int status);
// SIGKILL's number, which Windows' C library does not name.
inline constexpr int kKillSignal = 9;
// Delivers `signal` to this process: SIGINT and SIGTERM as a stop request,
// any other kills it at once (Windows: exit status 128 + signal), as the
// crash points need.
void RaiseSignal(int signal);

// Keeps every thread's memory in one heap, so that what the program's few
// short helper threads freed serves the rest of the run instead of staying
// with the thread (glibc keeps a heap a thread). Nothing to do on Windows.
void ShareOneHeap();

// Makes the console show the program's UTF-8 text (Windows: the output code
// page, restored at exit). Nothing to do on POSIX.
void PrepareConsole();
// Whether standard input (0) or standard error (2) is a terminal or console.
bool IsTerminal(int fd);
// The width of the terminal behind `fd` in characters; 0 when unknown.
int TerminalColumns(int fd);

}  // namespace vrk::platform
