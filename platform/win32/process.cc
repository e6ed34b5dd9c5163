/*
 * Windows side of process control and the console. A console control handler passes Ctrl+C and
 * Ctrl+Break to the installed stop handler as SIGINT, and passes close, logoff and shutdown to it
 * as SIGTERM. RaiseSignal routes those same two signals there and otherwise terminates the
 * process. PrepareConsole switches both console code pages to UTF-8 once and registers an exit
 * hook that restores only the pages it changed. The rest answers time and terminal queries through
 * the console API.
 */
#include "platform/process.h"
#include "platform/local_time.h"

#include <io.h>
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace vrk::platform {

namespace {

// Atomic because Windows runs OnConsoleEvent on a thread of its own, which may read this while
// InstallStopHandler stores it.
std::atomic<void (*)(int)> stop_handler{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  void (*on_stop)(int) = stop_handler.load();
  // With no stop handler, FALSE passes the event on to the next handler, ultimately the default
  // one that ends the process.
  if (on_stop == nullptr) return FALSE;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    on_stop(SIGINT);
    return TRUE;
  }
  // Closing the console, logging off, shutting down: Windows ends the process
  // when this returns, so it waits while the run rolls back and exits.
  on_stop(SIGTERM);
  Sleep(INFINITE);
  return TRUE;
}

// Zero means unchanged: a page is saved here only after PrepareConsole actually switched it, so
// RestoreConsole resets just those.
UINT saved_output_page = 0, saved_input_page = 0;

void RestoreConsole() {
  if (saved_output_page != 0) SetConsoleOutputCP(saved_output_page);
  if (saved_input_page != 0) SetConsoleCP(saved_input_page);
}

HANDLE StandardHandle(int fd) {
  return GetStdHandle(fd == 0 ? STD_INPUT_HANDLE : fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

void InstallStopHandler(void (*on_stop)(int signal)) {
  stop_handler.store(on_stop);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void ExitNow(int status) { _exit(status); }

// A kill ends the process as TerminateProcess does, with nothing flushed.
void RaiseSignal(int signal) {
  void (*on_stop)(int) = stop_handler.load();
  if ((signal == SIGINT || signal == SIGTERM) && on_stop != nullptr) {
    on_stop(signal);
    return;
  }
  // Exit code is 128 plus the signal number, so signal 2 without a handler gives 130.
  TerminateProcess(GetCurrentProcess(), UINT(128 + signal));
}

void ShareOneHeap() {}

void PrepareConsole() {
  // Guards against registering RestoreConsole with atexit a second time.
  static bool done = false;
  if (done) return;
  done = true;
  UINT output = GetConsoleOutputCP(), input = GetConsoleCP();
  // A page of 0 means there is no console.
  if (output != 0 && output != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) saved_output_page = output;
  if (input != 0 && input != CP_UTF8 && SetConsoleCP(CP_UTF8)) saved_input_page = input;
  if (saved_output_page != 0 || saved_input_page != 0) std::atexit(RestoreConsole);
}

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  localtime_s(&local, &t);
  return local;
}

bool IsTerminal(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(StandardHandle(fd), &mode) != 0;
}

int TerminalColumns(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(StandardHandle(fd), &info)) return 0;
  // Visible window width, not buffer width: Left 0 and Right 119 give 120.
  return info.srWindow.Right - info.srWindow.Left + 1;
}

}  // namespace vrk::platform
