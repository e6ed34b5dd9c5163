#include <cstdlib>

#include "ui/console_backend.h"
#include "ui/qt_backend.h"
#include "ui/window.h"

namespace vrk::ui {

bool DisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::unique_ptr<Backend> MakeBackend() {
  return DisplayPresent() ? MakeQtBackend() : MakeConsoleBackend();
}

}  // namespace vrk::ui
