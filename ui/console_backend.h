// The console backend: the windows of a program run without a display.
//
// Log lines (the multi-line text controls) go to the output stream in UTF-8
// as they are appended, one line each. A one-line progress display (progress
// bars and strings) goes to the error stream, only when it is a terminal.
// Questions (warnings, message boxes, the file dialog) are written to the
// output stream with their title, lines and buttons; on a terminal the
// operator answers them, otherwise the safe answer is taken at once and the
// output says so. A window that waits for a button press gets it from the
// terminal, or at once from its first enabled button when there is none.
#pragma once

#include <iosfwd>
#include <memory>

#include "ui/window.h"

namespace vrk::ui {

struct ConsoleStreams {
  std::ostream* out = nullptr;  // log lines and questions
  std::ostream* err = nullptr;  // the progress line
  std::istream* in = nullptr;   // answers
  bool in_terminal = false;     // answers can be asked for
  bool err_terminal = false;    // the progress line is shown
  int columns = 80;             // width of the progress line's terminal
};

std::unique_ptr<Backend> MakeConsoleBackend(const ConsoleStreams& streams);
// On the standard streams; terminals and their width are detected.
std::unique_ptr<Backend> MakeConsoleBackend();

}  // namespace vrk::ui
