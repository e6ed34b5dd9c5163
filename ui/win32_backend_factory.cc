// The window backend of the Windows edition: the program's own window, or the
// console when it is started with --console or with its input not a console
// (a pipe, a file, a scheduled task): there nobody can press its buttons.
#include <windows.h>

#include <cstdlib>
#include <string_view>

#include "ui/console_backend.h"
#include "ui/win32_backend.h"
#include "ui/window.h"

namespace vrk::ui {

namespace {

bool AskedForConsole() {
  for (int i = 1; i < __argc; ++i)
    if (__argv[i] != nullptr && std::string_view(__argv[i]) == "--console") return true;
  return false;
}

bool InputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace

// The desktop is always there to show a window on; whether anybody sits at it
// is what standard input tells.
bool DisplayPresent() { return !AskedForConsole() && InputIsConsole(); }

std::unique_ptr<Backend> MakeBackend() {
  if (!DisplayPresent()) return MakeConsoleBackend();
  return MakeWin32Backend();
}

}  // namespace vrk::ui
