// The window backend of the Windows edition: the program's own window, or the
// console when it is started with --console or with its input not a console
// (a pipe, a file, a scheduled task): there nobody can press its buttons.
#include <windows.h>

#include "ui/console_backend.h"
#include "ui/win32_backend.h"
#include "ui/window.h"

namespace vrk::ui {

namespace {

bool InputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace

// The desktop is always there to show a window on; whether anybody sits at it
// is what standard input tells.
bool DisplayPresent() { return InputIsConsole(); }

std::unique_ptr<Backend> MakeBackend(bool console) {
  if (console || !DisplayPresent()) return MakeConsoleBackend();
  return MakeWin32Backend();
}

}  // namespace vrk::ui
