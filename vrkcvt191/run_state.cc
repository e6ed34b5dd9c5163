/*
 * Implements RunState's reporting. Progress steps move the counters and the window's controls.
 * Each log helper formats a fixed-column line and passes it through Append. Append feeds the
 * failure watch, counts line ends, extends SS, writes the log file and repaints. The window and
 * the log file may each be null, and then that output is skipped.
 */
#include "vrkcvt191/run_state.h"


#include "storage/error.h"
#include "storage/text1251.h"
#include "support/library_message.h"
#include "support/misfit_count.h"
#include "shell/run_log_file.h"
#include "support/stop_request.h"
#include "ui/window.h"
#include "support/clock.h"

namespace vrk::converter {

namespace {

const std::string kCrLf = "\r\n";

// The error lines with a text of their own; any other code shows the error text.
struct ErrorLine {
  int code;
  const char* utf8;
};
// Both "not found" codes share one text; codes not listed here fall back to the library's error
// text.
constexpr ErrorLine kErrorLines[] = {
    {kFileNotFound, " Не вижу файл !"},
    {kPathNotFound, " Не вижу файл !"},
    {kInvalidRecordDeclaration, " Не та версия !"},
};

}  // namespace

std::string Column(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  // Column("AB", 4) gives "AB  ", and Column("ABCDEF", 4) gives "ABCD".
  out.resize(width, ' ');
  return out;
}

std::string FormatT4(int32_t value) { return ui::FormatTimeT4(value); }

void RunState::Show() {
  if (!window) return;
  window->SetText("?SS", ToUtf8(SS));
  window->SetValue("?T4", T4);
  window->SetValue("?T8", T8);
  window->SetValue("?PR1", PR1);
}

void RunState::StepProgress(int64_t records) {
  support::StopIfRequested();
  NREC += int32_t(records);
  // step is 100 divided by the table's records: with 200 records step is 0.5, so after 50 records
  // PR1 is 25.
  PR1 = int32_t(step * NREC);
  T4 = support::Elapsed(TSTART, support::ClockNow());
  if (!window) return;
  window->SetValue("?PR1", PR1);
  window->SetValue("?T4", T4);
  // TNAME is converted to UTF-8 only when it changes, not once per record.
  if (TNAME != noted_name) {
    noted_name = TNAME;
    noted_name_utf8 = ToUtf8(TrimRight(TNAME));
  }
  window->SetProgressNote(noted_name_utf8, NREC, long(records));
  window->Redraw();
}

void RunState::PumpWindow() {
  support::StopIfRequested();
  if (!window) return;
  window->SetValue("?PR1", PR1);
  window->SetValue("?T4", T4);
  window->PumpOneTick();
}

void RunState::Append(std::string_view cp1251) {
  // The watch gets the line count from before this text, with the table name set only for an error
  // line. The name is then cleared so that it does not stick to later lines.
  failure_watch.Appended(failures, cp1251, log_lines, failing_table);
  failing_table.clear();
  log_lines += shell::LineCount(cp1251);
  SS += cp1251;
  if (log_file) log_file->Append(cp1251);
  Show();
  if (window) window->Redraw();
}

void RunState::LogCount(int64_t count) {
  // The count is cut to its eight-character column.
  TCNT = std::to_string(count).substr(0, kCountColumn);
  T8 += T4;
  Append(Column(TNAME, kNameColumn) + FromUtf8("  Зп: ") + Column(TCNT, kCountColumn) +
         FromUtf8("    Время=") + FormatT4(T4) + kCrLf);
}

void RunState::LogError() {
  ++failures;
  int code = ErrorCode();
  // A refused duplicate still counts as a failure but writes no line.
  if (code == kDuplicateKey) return;
  TERR.clear();
  for (const ErrorLine& e : kErrorLines)
    if (e.code == code) TERR = FromUtf8(e.utf8);
  // When no entry matched, the library's own error text is used instead.
  if (TERR.empty()) TERR = " " + support::TakeErrorText("1");
  AppendErrorLine();
}

void RunState::LogMisfits(const std::vector<Table::Misfit>& misfits) {
  for (const Table::Misfit& m : misfits) {
    ++failures;
    TERR = " " + support::MisfitLine(m);
    AppendErrorLine();
  }
}

void RunState::AppendErrorLine() {
  failing_table = TNAME;
  Append(Column(TNAME, kNameColumn) + Column(TERR, kErrorColumn) + kCrLf);
}

void RunState::LogCopied() { Append(Column(TNAME, kNameColumn) + FromUtf8(" Скопирован ") + kCrLf); }

}  // namespace vrk::converter
