// The run state of a step converter: the log, the progress and the times
// that its window shows, and the log lines every step writes.
//
// Texts are Windows-1251; the window gets them in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/verdict.h"
#include "shell/run_report.h"

namespace vrk::ui {
class Window;
}
namespace vrk::support {
class MisfitCount;
}
namespace vrk::shell {
class RunLogFile;
}

namespace vrk::stepcvt {

// How a program's log lines and window look.
struct StepStyle {
  // stepcvt15 writes "Ok ! " and the step's name on a line of its own and
  // times the whole run; the other two put a table's outcome after its name
  // and time each table.
  bool outcome_after_name = true;
  const char* log_control = "?SS";
  const char* time_control = "?T4";
  const char* step_control = nullptr;  // shows StepName, when the window has one
};

inline constexpr StepStyle kNameFirst{};
inline constexpr StepStyle kNameLast{false, "?S1", "?T", "?SS"};

struct StepRun {
  explicit StepRun(const StepStyle& style = kNameFirst) : style(style) {}

  std::string LogText;    // the log; every line ends with CR LF
  std::string StepName;   // the table or step in hand (stepcvt15)
  int32_t Percent = 0;    // progress of the current table
  int32_t Elapsed = 0;    // hundredths since RunStart or TableStart
  int32_t RecCount = 0;   // records stepped in the current table
  double Step = 0;        // 100 / records of the table being read
  int32_t RunStart = 0;
  int32_t TableStart = 0;
  int32_t TotalTime = 0;      // sum of the times on the completion lines
  int32_t VersionErrors = 0;  // tables found in a layout they should not have

  const StepStyle& style;
  // What the exit status and the version write go by.
  int failures = 0;          // failure lines and records that did not arrive
  bool kept_aside = false;   // records wait in a table of their own for the operator
  bool incomplete = false;   // a step was left undone without a failure (the operator declined it)
  // Tables whose interrupted move was renamed to their waiting name before
  // the first table, to free the scratch name (FreeScratchNames).
  std::vector<std::string> set_aside;
  shell::RunReport report;
  ui::Window* window = nullptr;              // may be null: nothing is shown
  shell::RunLogFile* log_file = nullptr;   // may be null: the log is only shown
  int64_t records = 0;                       // of the table being read, for the progress note
  // The first line that made the run fail, for the verdict; `failing_table`
  // names the table of the line about to be appended, when it is known.
  shell::FailureWatch failure_watch;
  std::string failing_table;
  int log_lines = 0;  // line ends in LogText

  // Step from the record count of the table about to be read.
  void SetStep(int64_t count);
  // One more record: RecCount, Percent and Elapsed move; the window is
  // redrawn. Throws support::RunStopped when a signal asked the run to stop.
  void ShowProgress();
  void ResetProgress();
  // The completion line of the table in hand; TotalTime grows by Elapsed.
  void LogDone();
  // The failure line for an error code of the storage layer, after the
  // table's name N (or, in stepcvt15's style, with StepName).
  void LogFailure(int code, std::string_view name);
  // The values of the table `name` (Windows-1251) that did not fit their
  // fields, a line for each field; each is a failure, and the records that
  // held them wait aside.
  void LogMisfits(std::string_view name, const support::MisfitCount& misfits);
  // Appends text to the log and shows it.
  void Append(std::string_view cp1251);
  void AppendLine(const std::string& utf8);
  // The start of the table's line where the name comes first (N, no line
  // end yet); nothing in stepcvt15's style.
  void StartLine(std::string_view name);
  // An outcome that follows the table's name (UTF-8, starting with a blank):
  // after the line started by StartLine, or in stepcvt15's style on a line of
  // its own after StepName.
  void AppendOutcome(const std::string& utf8);
  // Shows the log, the time and the progress.
  void Show();
  // The same, painted at once: before a dialog, so that it comes after what
  // the log already says.
  void ShowNow();

 private:
  std::string noted_name_;  // StepName in UTF-8 for the progress note, made once per table
};

}  // namespace vrk::stepcvt
