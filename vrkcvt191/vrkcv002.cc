#include "vrkcvt191/vrkcv002.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <optional>

#include "layouts/program_tables.h"
#include "storage/error.h"
#include "storage/new_files.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "shell/run_header.h"
#include "shell/verdict.h"
#include "support/file_ops.h"
#include "support/guarded_open.h"
#include "support/memory_vars.h"
#include "shell/run_log_file.h"
#include "shell/run_record.h"
#include "storage/file_check.h"
#include "support/stop_request.h"
#include "support/system_command.h"
#include "ui/standard_windows.h"
#include "ui/window.h"
#include "vrkcvt191/convert_all.h"
#include "vrkcvt191/run_state.h"
#include "vrkcvt191/source_checks.h"

namespace vrk::converter {

namespace {

const char* const kBackups[] = {"LPU_MT.OLD", "REG_MT.OLD", "INV_MT.OLD"};
const std::string kNextStart = "; при следующем запуске конвертор вернёт их на место и начнёт заново.";

std::string Line(const std::string& utf8) { return FromUtf8(utf8) + "\r\n"; }

// The backups of this run, as they stand now.
std::string KeptBackups(const SourceCheck& check) {
  std::string kept;
  for (const std::string& f : check.moved) {
    std::string name = f + "." + check.extension;
    if (support::PathExists(name)) kept += (kept.empty() ? "" : ", ") + name;
  }
  return kept;
}

// The backups a clean run removes. An INV_MT.TPS beside a 1.81 set is kept:
// of its tables only AN0 went over into the new file.
std::vector<std::string> BackupsToRemove(const SourceCheck& check, RunState& run) {
  const bool inventory_of_181 = Compare1251(check.lpu_version, "1.81") == 0 &&
                                std::find(check.moved.begin(), check.moved.end(), "INV_MT") != check.moved.end();
  std::vector<std::string> remove;
  for (const char* name : kBackups) {
    if (inventory_of_181 && name == "INV_MT." + check.extension) {
      run.Append(Line("INV_MT." + check.extension + " сохранён: в наборе 1.81 из него перенесена только таблица AN0."));
      continue;
    }
    remove.push_back(name);
  }
  return remove;
}

// A clean run's end: the record says "finishing" (from here on the new files
// are the result: a run cut short now has its backups removed by the next
// start, not put back), the backups go, and last the record. False when the
// record could not be written: then nothing was removed.
bool RemoveBackups(RunState& run, const SourceCheck& check) {
  std::vector<std::string> remove = BackupsToRemove(check, run);
  shell::RunRecord record{"finishing", check.extension, check.moved, {}};
  if (int error = shell::WriteRunRecord(kRunRecord, record); error != 0) {
    ++run.failures;
    run.Append(Line(std::string("Не удалось записать ") + kRunRecord + ": " + std::strerror(error)));
    return false;
  }
  bool removed = true;
  for (const std::string& name : remove) {
    if (!support::PathExists(name)) continue;
    std::string result = support::SystemCommand("REMOVE", name, "", "", "");
    if (result.empty()) continue;
    removed = false;
    ++run.failures;
    run.Append(FromUtf8("Не удалось удалить копию " + name + ": ") + std::string(TrimRight(result)) + "\r\n");
  }
  if (!removed) {
    run.Append(Line("Конвертация завершена; оставшиеся копии будут удалены при следующем запуске."));
  } else if (int error = shell::RemoveRunRecord(kRunRecord); error != 0) {
    ++run.failures;
    run.Append(Line(std::string("Конвертация завершена, но не удалось удалить ") + kRunRecord + ": " +
                    std::strerror(error) + "; при следующем запуске конвертор удалит его."));
  }
  return true;
}

// The run record of a run that ended by itself with failures (a halt
// included): the next start says so rather than that it was interrupted.
void MarkFailed(const SourceCheck& check) {
  shell::WriteRunRecord(kRunRecord, {"failed", check.extension, check.moved, {"LPU_MT", "REG_MT", "INV_MT"}});
}

// The end of a run: the total time, the collected repair messages, and the
// backups, removed only when nothing went wrong, for otherwise they hold
// what did not arrive in the new files.
void Finish(RunState& run, SourceCheck& check, bool keep_backups) {
  std::string repairs = support::MemoryVar("", FromUtf8("ERR_REM"));
  if (!IsBlank(repairs) && repairs != run.expected_repairs) ++run.failures;
  run.Append(FromUtf8("  Время=") + FormatT4(run.T8) + "\r\n" + " " + repairs);
  // The figures of every table must add up, or the backups stay.
  run.Append((run.SS.ends_with("\r\n") ? "" : "\r\n") + run.report.Summary());
  if (!run.report.Reconciles()) ++run.failures;
  // Every table is closed by now: the sources may be let go.
  check.guards.clear();
  // The new files were written without a sync at each commit (a run cut
  // short starts over from the originals); they must be on the disk before
  // the run counts as done and the backups go.
  if (int error = SyncNewFiles(); error != 0) {
    ++run.failures;
    run.Append(Line(std::string("Новые файлы не удалось записать на диск: ") + std::strerror(error)));
  }

  if (run.failures == 0 && keep_backups) {
    shell::RemoveRunRecord(kRunRecord);
    if (std::string kept = KeptBackups(check); !kept.empty())
      run.Append(Line("\r\nИсходные файлы сохранены по просьбе (--keep-backups): " + kept));
    return;
  }
  if (run.failures == 0 && RemoveBackups(run, check)) return;
  // The run record stays: the next start puts the originals back and
  // converts again, once the operator has seen to what failed. It says that
  // this run ended with failures, not that it was cut short.
  MarkFailed(check);
  if (std::string kept = KeptBackups(check); !kept.empty())
    run.Append(Line("\r\nИсходные файлы сохранены: " + kept + kNextStart));
}

// What a run cut short leaves: its open batch rolled back, its tables closed.
void Abandon() {
  ROLLBACK();
  layouts::ProgramTables& tables = layouts::Vrkcvt191Tables();
  for (size_t i = 0; i < tables.size(); ++i) tables.at(i).CLOSE();
}

// A signal stopped the run: the originals keep their backup names and the
// run record stays, so that the next start puts them back.
void Stopped(RunState& run, const SourceCheck& check, int signal) {
  Abandon();
  ++run.failures;
  run.Append(Line("\r\nКонвертация прервана (сигнал " + std::to_string(signal) + "). Исходные файлы сохранены: " +
                  KeptBackups(check) + kNextStart));
}

// A table could not be opened or repaired, and the warning said the program
// ends: the originals keep their backup names for the next start.
void Halted(RunState& run, const SourceCheck& check, const support::ProgramHalt& halt) {
  Abandon();
  MarkFailed(check);
  ++run.failures;
  run.Append("\r\n" + halt.text() + "\r\n" + FromUtf8("Исходные файлы сохранены: " + KeptBackups(check) + kNextStart) +
             "\r\n");
}

// What the run does with the originals, for the header.
std::string OriginalsPlan(const SourceCheck& check, bool keep_backups) {
  std::string names;
  for (const std::string& f : check.moved) names += (names.empty() ? "" : ", ") + f + "." + check.extension;
  if (names.empty()) return "нет";
  return "сохранены как " + names +
         (keep_backups ? "; останутся и после конвертации (--keep-backups)"
                       : "; копии будут удалены после успешной конвертации, при неудаче останутся");
}

// Where the originals are at the end of the run, for the verdict.
std::string OriginalsAfter(const SourceCheck& check, bool done, bool keep_backups) {
  const std::string kept = KeptBackups(check);
  if (!done) return kept.empty() ? "Исходные файлы на месте" : "Исходные файлы сохранены: " + kept + kNextStart;
  if (kept.empty()) return "копии исходных файлов удалены";
  if (keep_backups) return "исходные файлы сохранены по просьбе (--keep-backups): " + kept;
  return "копии исходных файлов удалены, кроме " + kept;
}

// The verdict at the end of the log file and under the window's log.
void ShowVerdict(RunState& run, ui::Window& window, shell::VerdictFacts facts) {
  const std::string line = shell::VerdictLine(facts);
  if (run.log_file) run.log_file->Append(FromUtf8(line) + "\r\n");
  window.SetVerdict({line, facts.end != shell::RunEnd::kDone, facts.failure.line});
  window.Redraw();
}

// The records the passes will read, for the whole run's progress: every
// table of the old files, counted while they were checked, and those that
// the follow-up steps of the LPU_MT pass read once more.
// Each table's count is kept for its copy.
long RecordsToRead(RunState& run, const SourceCheck& check) {
  const std::string lpu = "LPU_MT." + check.extension;
  long total = 0;
  for (const auto& [base, tables] : check.counts) {
    for (const TableCount& c : tables.get()) {
      if (c.records < 0) continue;
      run.source_records[Upper1251(base + "." + check.extension + "\\!" + c.table)] = c.records;
      total += long(c.records);
    }
  }
  for (const char* again : {"\\!AA156", "\\!AA15"})
    if (auto it = run.source_records.find(Upper1251(lpu + again)); it != run.source_records.end()) total += long(it->second);
  return total;
}

}  // namespace

Outcome Vrkcv002(ui::Backend& backend, const RunOptions& options) {
  std::unique_ptr<ui::Window> window = backend.Open(ui::Vrkcv002Window());
  RunState run;
  run.window = window.get();
  SourceCheck check = CheckSources();
  const bool refused = !check.message.empty();
  shell::RunLogFile log_file;
  if (!refused && options.log_file && log_file.Open("vrkcvt191")) run.log_file = &log_file;
  if (!refused && options.log_file)
    shell::WriteHeader({"vrkcvt191", "версия " + ToUtf8(TrimRight(check.lpu_version)) + " -> 1.91",
                        OriginalsPlan(check, options.keep_backups)},
                       run.log_file);
  // The log of a refused start is the one message (no line end); a run's log
  // begins with what was done about an interrupted earlier run.
  if (refused) {
    // A start check may refuse the set after an interrupted run was undone:
    // the operator sees both.
    run.SS = check.recovery + check.message;
    run.Show();
  } else {
    run.Append(check.recovery);
  }
  bool ran = false, stopped = false;
  std::optional<support::ProgramHalt> halted;
  shell::VerdictFacts verdict;

  window->RunLoop([&](const ui::Event& e) {
    switch (e.kind) {
      case ui::EventKind::kOpened:
        window->Redraw();
        if (!refused) window->Post(ui::EventKind::kAccepted, "?BOK");
        return true;
      case ui::EventKind::kAccepted:
        if (!e.Accepted("?BOK")) return true;
        // After a message or a finished run, "Ok" closes the window.
        if (refused || ran) return false;
        ran = true;
        window->Disable("?BOK");
        window->Redraw();
        support::SetRunning(true);
        DeferSyncOfNewFiles();
        try {
          backend.SetRunTotal(RecordsToRead(run, check));
          ConvertAll(run, check.extension, check.lpu_version);
          backend.FinishRun();
          support::SetRunning(false);
          Finish(run, check, options.keep_backups);
        } catch (const support::RunStopped& s) {
          stopped = true;
          verdict.failure = run.failure_watch.first();
          verdict.cause = "сигнал " + std::to_string(s.signal);
          Stopped(run, check, s.signal);
        } catch (const support::ProgramHalt& halt) {
          // The halt is shown over the window, which still shows the tables
          // that were done.
          support::SetRunning(false);
          halted = halt;
          verdict.failure = run.failure_watch.first();
          verdict.cause = std::string(TrimRight(ToUtf8(halt.text())));
          Halted(run, check, halt);
        }
        verdict.end = halted    ? shell::RunEnd::kHalted
                      : stopped ? shell::RunEnd::kStopped
                      : run.failures ? shell::RunEnd::kFailures
                                     : shell::RunEnd::kDone;
        if (verdict.end == shell::RunEnd::kFailures) verdict.failure = run.failure_watch.first();
        verdict.originals = OriginalsAfter(check, verdict.end == shell::RunEnd::kDone, options.keep_backups);
        // The last line: where the log and the report are kept.
        if (run.log_file) {
          const std::string name = run.log_file->name();
          const std::string report = name.substr(0, name.size() - 4) + ".json";
          const char* outcome = shell::OutcomeWord(verdict.end);
          bool written = run.report.Write(
              report, "vrkcvt191",
              {{"source_version", std::string(TrimRight(check.lpu_version))}, {"backup_extension", check.extension}},
              outcome);
          run.Append((run.SS.ends_with("\r\n") ? "" : "\r\n") +
                     Line("Журнал: " + name + (written ? ", отчёт: " + report : "")));
        }
        ShowVerdict(run, *window, verdict);
        if (halted) {
          support::EndProgram(backend, *halted);
          return false;
        }
        window->Enable("?BOK");
        window->Redraw();
        return !stopped;
      case ui::EventKind::kCloseRequested:
        return false;
      case ui::EventKind::kTimer:
        return true;
    }
    return true;
  });
  window->Close();
  if (refused) return check.finished ? Outcome::kDone : Outcome::kRefused;
  if (halted) return Outcome::kHalted;
  return run.failures == 0 ? Outcome::kDone : Outcome::kFailures;
}

}  // namespace vrk::converter
