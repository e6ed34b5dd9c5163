// The factory of a build that has no window backend: the programs run in the
// console (the Windows edition until its own backend is built).
#include "ui/console_backend.h"
#include "ui/window.h"

namespace vrk::ui {

bool DisplayPresent() { return false; }

std::unique_ptr<Backend> MakeBackend() { return MakeConsoleBackend(); }

}  // namespace vrk::ui
