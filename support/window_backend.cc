/*
 * Keeps one backend pointer per thread. Without one, WindowBackend makes a console backend on that
 * thread's first call and keeps it until the thread ends.
 */
#include "support/window_backend.h"

#include <memory>

#include "ui/console_backend.h"
#include "ui/window.h"

namespace vrk::support {

namespace {
thread_local ui::Backend* backend = nullptr;
}  // namespace

ui::Backend* SetBackend(ui::Backend* b) {
  ui::Backend* old = backend;
  backend = b;
  return old;
}

ui::Backend& WindowBackend() {
  if (backend) return *backend;
  thread_local std::unique_ptr<ui::Backend> console = ui::MakeConsoleBackend();
  return *console;
}

}  // namespace vrk::support
