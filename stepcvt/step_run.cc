/*
 * Implements StepRun's window updates, progress arithmetic and log lines. Every log write goes
 * through Append, which feeds the failure watch, counts line ends, extends LogText, copies the
 * text to the log file when there is one, and redraws.
 */
#include "stepcvt/step_run.h"

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/clock.h"
#include "support/file_error_texts.h"
#include "support/misfit_count.h"
#include "shell/run_log_file.h"
#include "support/stop_request.h"
#include "ui/window.h"

namespace vrk::stepcvt {

namespace {

const std::string kCrLf = "\r\n";

// The failure lines by error code: after the table's name in the style of
// stepcvt16 and stepcvt172, before StepName in that of stepcvt15. A code
// without a line of its own shows the code in decimal. For stepcvt15 a table
// that is not in its old layout (47) is one it converted before.
struct FailureLine {
  int code;
  const char* after_name;
  const char* before_step;
};
// Only the codes listed here get a worded line; LogFailure writes any other code in decimal.
constexpr FailureLine kFailureLines[] = {
    {kFileNotFound, " Не вижу файл !", "Не вижу файл !  "},
    {kInvalidRecordDeclaration, " Не та версия !", "Уже сконвертирован !  "},
};

}  // namespace

void StepRun::SetStep(int64_t count) {
  records = count;
  // With 400 records, Step is 0.25, so the 200th ShowProgress gives a Percent of 50. A count of
  // zero or less leaves Step at 0, so Percent stays 0.
  Step = count > 0 ? 100.0 / double(count) : 0;
}

void StepRun::Show() {
  if (!window) return;
  window->SetText(style.log_control, ToUtf8(LogText));
  window->SetValue(style.time_control, Elapsed);
  window->SetValue("?PR1", Percent);
  if (style.step_control) window->SetText(style.step_control, ToUtf8(StepName));
}

void StepRun::ShowNow() {
  Show();
  if (window) window->Paint(true);
}

void StepRun::ShowProgress() {
  // The stop check comes before the count, so a record that stops the run is not counted.
  support::StopIfRequested();
  ++RecCount;
  Percent = int32_t(Step * RecCount);
  // In the name-first style each table is timed from TableStart; in stepcvt15's style the whole
  // run is timed from RunStart.
  Elapsed = support::Elapsed(style.outcome_after_name ? TableStart : RunStart, support::ClockNow());
  if (!window) return;
  window->SetValue("?PR1", Percent);
  window->SetValue(style.time_control, Elapsed);
  // ResetProgress clears this cache, so the next table computes its name once more.
  if (noted_name_.empty()) noted_name_ = ToUtf8(TrimRight(StepName));
  window->SetProgressNote(noted_name_, RecCount, long(records));
  window->Redraw();
}

void StepRun::ResetProgress() {
  RecCount = 0;
  Percent = 0;
  noted_name_.clear();
  Show();
  if (window) window->Redraw();
}

void StepRun::Append(std::string_view cp1251) {
  // The watch sees the failure and line counts from before this text is added. failing_table
  // applies to this one append only and is then cleared.
  failure_watch.Appended(failures, cp1251, log_lines, failing_table);
  failing_table.clear();
  log_lines += shell::LineCount(cp1251);
  LogText += cp1251;
  if (log_file) log_file->Append(cp1251);
  Show();
  if (window) window->Redraw();
}

void StepRun::LogMisfits(std::string_view name, const support::MisfitCount& misfits) {
  for (const Table::Misfit& m : misfits.fields()) {
    ++failures;
    failing_table = name;
    Append("    " + std::string(name) + " " + support::MisfitLine(m) + kCrLf);
  }
  // kept_aside is set only when some record actually held a value that did not fit.
  if (misfits.records() > 0) kept_aside = true;
}

void StepRun::AppendLine(const std::string& utf8) { Append(FromUtf8(utf8) + kCrLf); }

void StepRun::StartLine(std::string_view name) {
  if (style.outcome_after_name) Append(name);
}

void StepRun::AppendOutcome(const std::string& utf8) {
  Append((style.outcome_after_name ? std::string() : StepName) + FromUtf8(utf8) + kCrLf);
}

void StepRun::LogDone() {
  TotalTime += Elapsed;
  if (style.outcome_after_name)
    Append(FromUtf8("    Ok !    Время=") + ui::FormatTimeT4(Elapsed) + kCrLf);
  else
    Append("Ok ! " + StepName + kCrLf);
}

void StepRun::LogFailure(int code, std::string_view name) {
  // In stepcvt15's style this code means the table was converted earlier, so it is no failure. In
  // the other style it counts as both a version error and a failure.
  const bool converted_before = !style.outcome_after_name && code == kInvalidRecordDeclaration;
  if (code == kInvalidRecordDeclaration && style.outcome_after_name) ++VersionErrors;
  if (!converted_before) ++failures;
  // This is set before Append, which hands it to the failure watch and then clears it.
  failing_table = style.outcome_after_name ? name : std::string_view(StepName);
  for (const FailureLine& line : kFailureLines) {
    if (line.code != code) continue;
    Append(style.outcome_after_name ? FromUtf8(line.after_name) + kCrLf
                                    : FromUtf8(line.before_step) + StepName + kCrLf);
    return;
  }
  // A failure of the file itself says its reason (a full disk, say).
  const std::string reason = code == kFileSystemError ? ": " + support::OperatorErrorText() : std::string();
  // For example, a code c without a worded line and the table AA15 give "c AA15" followed by CR
  // LF.
  Append(std::to_string(code) + " " + std::string(style.outcome_after_name ? name : std::string_view(StepName)) +
         reason + kCrLf);
}

}  // namespace vrk::stepcvt
