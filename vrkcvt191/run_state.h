// The run state of a conversion: the log, the times and the progress that
// the window shows, and the operations the copy routines report through.
//
// Texts are Windows-1251; the window gets them in UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "shell/verdict.h"
#include "shell/run_report.h"

#include "storage/table.h"

namespace vrk::ui {
class Window;
}
namespace vrk::shell {
class RunLogFile;
}

namespace vrk::converter {

struct SummaryForecast;

struct RunState {
  std::string SS;        // the log; every line ends with CR LF but a start-check message
  int32_t T4 = 0;        // time of the current table, hundredths
  int32_t T8 = 0;        // sum of the times on the count lines
  int32_t PR1 = 0;       // progress of the current table, percent
  std::string TNAME;     // name of the table in hand (30 characters on the log)
  std::string TERR;      // error text of the last error line
  std::string TCNT;      // count of the last count line
  int32_t NREC = 0;      // records stepped in the current table
  int32_t TSTART = 0;    // clock when the current table began
  std::string LPUID;     // the institution identifier of the LPU_MT pass
  double step = 0;       // 100 / records of the table being read
  int64_t records = 0;   // records of the table being read

  // What the exit status and the keeping of the backups go by.
  int failures = 0;      // error lines, and records a table refused
  // Repair messages that are no loss: the missing inventory base of a 1.81 set.
  std::string expected_repairs;

  ui::Window* window = nullptr;  // may be null: then nothing is shown
  // TNAME as the progress note last showed it, and in UTF-8: turned over
  // once per table, not once per record.
  std::string noted_name, noted_name_utf8;
  shell::RunLogFile* log_file = nullptr;  // may be null: the log is only shown
  shell::RunReport report;                         // what each table came to
  // The first line that made the run fail, for the verdict; `failing_table`
  // names the table of the line about to be appended, when it is known.
  shell::FailureWatch failure_watch;
  std::string failing_table;
  int log_lines = 0;  // line ends in SS
  // The running-hours summary foretold for the copy of AA15 (follow_up.h),
  // from that copy to the summary pass.
  std::shared_ptr<SummaryForecast> summary_forecast;
  // The records of each table of the old files, counted once for the whole
  // run's progress, by their NAME in upper case ("LPU_MT.OLD\!AA15"): the
  // run holds those files against every writer, so a copy takes its count
  // from here instead of reading the table once more.
  std::map<std::string, int64_t> source_records;

  // One more record (or the `records` of a batch, at once: the window is
  // not painted between them): NREC, PR1 and T4 move; the controls are
  // redrawn. Both this and PumpWindow throw support::RunStopped when a
  // signal asked the run to stop.
  void StepProgress(int64_t records = 1);
  // Lets the window's event loop run for one timer tick.
  void PumpWindow();
  // "TNAME  Зп: count    Время=hh:mm:ss" for a table copied; T8 grows by T4.
  void LogCount(int64_t count);
  // The table's error line for the current storage error; a refused
  // duplicate (40) writes none but counts as a failure.
  void LogError();
  // For each field of the table just read whose values did not fit:
  // "TNAME Не помещается в поле FIELD: n знач.", each a failure.
  void LogMisfits(const std::vector<Table::Misfit>& misfits);
  // "TNAME Скопирован ".
  void LogCopied();
  // Appends text to the log and shows it.
  void Append(std::string_view cp1251);
  // Shows the log, the times and the progress.
  void Show();

 private:
  // "TNAME TERR" in their columns.
  void AppendErrorLine();
};

// The fixed columns of the log lines.
inline constexpr size_t kNameColumn = 30;
inline constexpr size_t kErrorColumn = 60;
inline constexpr size_t kCountColumn = 8;

// Text cut or blank-padded to exactly `width` characters.
std::string Column(std::string_view text, size_t width);

// A clock value as "hh:mm:ss" (empty below 1), as the log shows times.
std::string FormatT4(int32_t value);

}  // namespace vrk::converter
