#include "stepcvt/step_shell.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/path_text.h"
#include "shell/in_place_session.h"
#include "shell/restore.h"
#include "shell/originals.h"
#include "shell/program.h"
#include "shell/run_header.h"
#include "shell/verdict.h"
#include "support/run_total.h"
#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/file_guard.h"
#include "storage/text1251.h"
#include "support/clock.h"
#include "support/file_error_texts.h"
#include "shell/in_place_run.h"
#include "shell/run_log_file.h"
#include "shell/run_record.h"
#include "shell/set_file_checks.h"
#include "support/stop_request.h"
#include "support/table_probe.h"
#include "stepcvt/missing_files.h"
#include "stepcvt/upgrade_table.h"

namespace vrk::stepcvt {

namespace {

const std::string kCrLf = "\r\n";


// The checks before anything changes: one converter per folder, nobody else
// writing the files, files that are whole and writable. A journal beside a
// file is played back only when it is the unfinished write of this
// program's own run, cut short on that very file (support/in_place_run.h):
// a run plays it and says so in `recovered`, a dry check only says it would;
// any other journal is refused. Empty, or the message (Windows-1251). `hold`
// keeps the folder for this process.
std::string ShellChecks(const StepProgram& p, bool hold, std::string* recovered) {
  if (!shell::LockWorkingFolder(hold))
    return FromUtf8("В этой папке уже работает программа конвертора. Дождитесь её окончания.");
  std::vector<std::string> present;
  for (const std::string& f : p.files) {
    if (!NameTaken(f)) continue;  // named after these checks
    FileGuard guard;
    if (std::string m = shell::GuardSetFile(f, shell::ChangesSet::kInPlace, guard); !m.empty()) return m;
    present.push_back(f);
  }
  std::vector<std::string> settled;
  if (std::string m = shell::SettleJournals(p.name, present, hold, &settled); !m.empty()) return FromUtf8(m);
  for (const std::string& line : settled) *recovered += FromUtf8(line) + kCrLf;
  std::vector<std::string> checked;
  for (const std::string& f : present)
    if (hold || !HasHotJournal(f))  // a dry check knows such a file once its journal is played
      checked.push_back(f);
  shell::SetFileChecks whole(checked);  // the files read side by side
  for (const std::string& f : checked)
    if (std::string m = whole.Message(f, shell::ChangesSet::kInPlace); !m.empty()) return m;
  if (!shell::FolderWritable())
    return FromUtf8("Папка защищена от записи: конвертору нужно записывать журнал рядом с файлами набора. Дайте "
                    "право записи в папку и запустите конвертор снова.");
  return MissingFiles(p.files);
}

void Say(const std::string& utf8) { std::printf("%s\n", utf8.c_str()); }

// A table of the plan that stands in neither its old nor its new layout, or
// whose key index is wanting, would fail only once other tables had been
// converted, and leave the set half converted (stepcvt172 would not write its
// version, stepcvt15 would take the table for converted): such tables refuse
// the run before anything changes. A missing table does not; the run logs it.
std::string UnfitPlanTables(const StepProgram& p, layouts::ProgramTables& tables) {
  std::string log;
  for (const PlannedTable& t : p.plan) {
    const support::TableProbe now = support::ProbeTable(tables[t.new_label], FromUtf8(t.name));
    if (now.code == 0) continue;
    const support::TableProbe before = support::ProbeTable(tables[t.old_label], FromUtf8(t.name));
    if (before.code == 0 || (now.code == kFileNotFound && before.code == kFileNotFound)) continue;
    const support::TableProbe& shown = now.code == kKeyFileMustBeRebuilt ? now : before;
    log += kCrLf + FromUtf8(support::UnfitTableText(shown, p.layouts_taken));
  }
  if (!log.empty()) log += kCrLf + FromUtf8("Конвертация не начата, файлы набора не тронуты.");
  return log;
}

// The shell's checks of the plan's tables, then the program's own.
std::string TableChecks(const StepProgram& p, layouts::ProgramTables& tables) {
  std::string refusal = UnfitPlanTables(p, tables);
  if (refusal.empty() && p.start_checks) refusal = p.start_checks(tables);
  return refusal;
}

// A table of the plan as an upgrade without a rule, for what only looks at
// the tables.
Upgrade ProbeOf(layouts::ProgramTables& tables, const PlannedTable& t) {
  return {t.name, tables[t.old_label], tables[t.new_label], {}, 1, 0, t.old_layout_shared_by};
}

std::vector<Upgrade> PlanProbes(const StepProgram& p, layouts::ProgramTables& tables) {
  std::vector<Upgrade> probes;
  for (const PlannedTable& t : p.plan) probes.push_back(ProbeOf(tables, t));
  return probes;
}

const std::string kNoTable = "нет таблицы";

// What each table of the plan would come to, as the run would find it.
std::string PlannedState(layouts::ProgramTables& tables, const PlannedTable& t) {
  Table& old_table = tables[t.old_label];
  Table& new_table = tables[t.new_label];
  const TableNames names = NamesOf(t.name);
  auto opens = [](Table& table, const std::string& name, int64_t* records) {
    table.name_variable() = name;
    int code = table.OPEN(kReadOnlyShared);
    if (code == 0 && records) *records = table.RECORDS();
    table.CLOSE();
    return code;
  };
  int64_t n = 0;
  if (EarlierScratch(ProbeOf(tables, t), kReadOnlyShared) == names.scratch && opens(old_table, names.scratch, &n) == 0)
    return "перенос был прерван: будет продолжен (в " + names.scratch + " " + std::to_string(n) + " зап.)";
  std::string waiting;
  if (opens(old_table, names.kept, &n) == 0)
    waiting = "; в " + names.kept + " ждут " + std::to_string(n) + " зап., не принятых прежде";
  if (opens(new_table, t.name, &n) == 0) return "уже сконвертирована (" + std::to_string(n) + " зап.)" + waiting;
  int code = opens(old_table, t.name, &n);
  if (code == 0) return "будет сконвертирована (" + std::to_string(n) + " зап.)";
  if (code == kFileNotFound) return kNoTable;
  if (code == kInvalidRecordDeclaration) return "не та версия: таблица останется как есть";
  return "не открывается: " + std::to_string(code) + " " + ToUtf8(support::OperatorErrorText());
}

int CheckOnly(const StepProgram& p) {
  Say("Проверка набора в папке " + platform::TextOf(std::filesystem::current_path()) + " (ничего не меняется)");
  layouts::ProgramTables tables(p.tables);
  std::string pending;
  std::string refusal = ShellChecks(p, false, &pending);
  // The program's own checks open tables, which would play a pending journal.
  if (refusal.empty() && pending.empty()) refusal = TableChecks(p, tables);
  if (!refusal.empty()) {
    std::string text = ToUtf8(refusal);
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.erase(0, 1);
    std::erase(text, '\r');
    Say("Запуск не состоится: " + text);
    return 1;
  }
  if (!pending.empty()) {
    Say(ToUtf8(pending.substr(0, pending.size() - 2)));
    Say("Состояние таблиц будет известно после этого.");
    return 0;
  }
  bool missing = false;
  for (const PlannedTable& t : p.plan) {
    const std::string state = PlannedState(tables, t);
    missing = missing || state == kNoTable;
    Say("  " + ToUtf8(t.name) + ": " + state);
  }
  Say("Запуск переведёт таблицы на месте, каждую в одной транзакции на пакет записей.");
  if (!missing) return 0;
  Say("Каждую таблицу, которой нет, запуск отметит строкой «Не вижу файл !» и закончится с ошибками.");
  return 1;
}

// A signal ended the run: the open batch went back, the tables are closed;
// the table in hand is taken up again by the next run.
void Stopped(StepRun& run, layouts::ProgramTables& tables, int signal) {
  ROLLBACK();
  for (size_t i = 0; i < tables.size(); ++i) tables.at(i).CLOSE();
  ++run.failures;
  run.Append(kCrLf);
  run.AppendLine("Конвертация прервана (сигнал " + std::to_string(signal) +
                 "). Ничего не потеряно: следующий запуск продолжит с прерванной таблицы.");
}

// The end of the log: the figures of the run, what became of the copies of
// the files (`backups`, UTF-8), where the log and the report are kept, and
// the verdict, in the log file and under the window's log.
void Close(StepRun& run, const StepProgram& p, ui::Window& window, const std::vector<std::string>& backups,
           const shell::OriginalsWords& originals, shell::VerdictFacts verdict) {
  run.Append(run.report.Summary());
  for (const std::string& line : backups) run.AppendLine(line);
  if (run.log_file) {
    const std::string name = run.log_file->name();
    const std::string report = name.substr(0, name.size() - 4) + ".json";
    const bool written = run.report.Write(report, p.name, {}, shell::OutcomeWord(verdict.end));
    run.AppendLine("Журнал: " + name + (written ? ", отчёт: " + report : ""));
  }
  verdict.originals = verdict.end == shell::RunEnd::kDone ? originals.done : originals.not_done;
  const std::string line = shell::VerdictLine(verdict);
  if (run.log_file) run.log_file->Append(FromUtf8(line) + kCrLf);
  window.SetVerdict({line, verdict.end != shell::RunEnd::kDone, verdict.failure.line});
}

int Run(const StepProgram& p, ui::Backend& backend, shell::BackupChoice backups) {
  std::unique_ptr<ui::Window> window = backend.Open(p.window());
  StepRun run(*p.style);
  run.RunStart = support::ClockNow();
  run.window = window.get();
  layouts::ProgramTables tables(p.tables);
  std::string recovered;
  std::string refusal = ShellChecks(p, true, &recovered);
  if (refusal.empty()) refusal = TableChecks(p, tables);
  shell::InPlaceSession session;
  if (refusal.empty()) refusal = FromUtf8(session.Begin(p.name, p.files, backups));
  for (const std::string& line : session.lines()) recovered += FromUtf8(line) + kCrLf;
  const bool refused = !refusal.empty();
  shell::RunLogFile log_file;
  if (!refused && log_file.Open(p.name)) run.log_file = &log_file;
  const shell::OriginalsWords originals = session.Originals(p.files);
  if (!refused) shell::WriteHeader({p.name, std::string("перевод ") + p.versions, originals.plan}, run.log_file);
  bool stopped = false;
  shell::VerdictFacts verdict;

  window->RunLoop([&](const ui::Event& e) {
    switch (e.kind) {
      case ui::EventKind::kOpened:
        window->Redraw();
        if (refused) {
          run.LogText = recovered + refusal;
          run.Show();
        } else {
          run.Append(recovered);
          support::SetRunning(true);
          try {
            FreeScratchNames(run, PlanProbes(p, tables));
            std::vector<std::string> planned;
            for (const PlannedTable& t : p.plan) planned.push_back(t.name);
            backend.SetRunTotal(support::RecordsInTables(planned));
            p.steps(run, tables);
            backend.FinishRun();
            support::SetRunning(false);
          } catch (const support::RunStopped& s) {
            stopped = true;
            verdict.failure = run.failure_watch.first();
            verdict.cause = "сигнал " + std::to_string(s.signal);
            Stopped(run, tables, s.signal);
          }
          verdict.end = stopped        ? shell::RunEnd::kStopped
                        : run.failures ? shell::RunEnd::kFailures
                        : run.incomplete ? shell::RunEnd::kIncomplete
                                         : shell::RunEnd::kDone;
          if (!stopped) verdict.failure = run.failure_watch.first();
          Close(run, p, *window, session.End(verdict.end == shell::RunEnd::kDone), originals, verdict);
          if (stopped) return false;
        }
        window->SetVisible("?BOK");
        window->Redraw();
        return true;
      case ui::EventKind::kAccepted:
        return !e.Accepted("?BOK");
      case ui::EventKind::kCloseRequested:
        return false;
      case ui::EventKind::kTimer:
        return true;
    }
    return true;
  });
  window->Close();
  if (refused) return 1;
  return run.failures == 0 && !run.incomplete ? 0 : 2;
}

}  // namespace

void MarkSharedOldLayouts(std::vector<PlannedTable>& plan, layouts::Program program) {
  auto layout_of = [program](const PlannedTable& t) {
    return CanonicalLayoutText(*layouts::FindDeclaration(program, t.old_label)->layout);
  };
  for (PlannedTable& t : plan) {
    t.old_layout_shared_by.clear();
    for (const PlannedTable& other : plan)
      if (layout_of(other) == layout_of(t)) t.old_layout_shared_by.push_back(other.name);
    if (t.old_layout_shared_by.size() < 2) t.old_layout_shared_by.clear();
  }
}

int RunStepProgram(const StepProgram& p, int argc, char** argv) {
  return shell::RunProgram(
      {
          .name = p.name,
          .what = p.what,
          .how = shell::ChangesSet::kInPlace,
          .files = p.files,
          .restore = [&p] { return shell::RestoreInPlace(p.name); },
          .check = [&p](const shell::ProgramOptions&) { return CheckOnly(p); },
          .run = [&p](ui::Backend& backend,
                      const shell::ProgramOptions& options) { return Run(p, backend, shell::BackupChoiceOf(options)); },
      },
      argc, argv);
}

}  // namespace vrk::stepcvt
