// The log of a run of convert: each line goes to standard output at once and
// into "convert-YYYYMMDD-HHMMSS.log" in the working folder (UTF-8), so that
// an operator at a terminal reads it as it happens and the file stays after
// the window is gone. The program's window has no room for a log.
#pragma once

#include <string>
#include <string_view>

#include "shell/run_log_file.h"
#include "ui/window.h"

namespace vrk::convert {

class RunLog {
 public:
  // The lines go to the standard output through `backend`, beside its windows.
  explicit RunLog(ui::Backend& backend) : backend_(backend) {}
  // Makes the file; false when the folder takes none (the run goes on).
  bool Open() { return file_.Open("convert"); }
  // One line of UTF-8 text.
  void Line(std::string_view utf8);
  const std::string& name() const { return file_.name(); }

 private:
  ui::Backend& backend_;
  shell::RunLogFile file_;
};

}  // namespace vrk::convert
