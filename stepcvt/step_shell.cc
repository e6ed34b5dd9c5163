#include "stepcvt/step_shell.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/file_guard.h"
#include "storage/text1251.h"
#include "support/clock.h"
#include "support/file_error_texts.h"
#include "support/in_place_run.h"
#include "support/program_options.h"
#include "support/run_log_file.h"
#include "support/run_record.h"
#include "support/run_time_texts.h"
#include "support/set_file_checks.h"
#include "support/stop_request.h"
#include "support/window_backend.h"
#include "stepcvt/missing_files.h"
#include "stepcvt/upgrade_table.h"

namespace vrk::stepcvt {

namespace {

const std::string kCrLf = "\r\n";

bool Exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
}

// The checks before anything changes: one converter per folder, nobody else
// writing the files, files that are whole and writable. A journal beside a
// file is played back only when it is the unfinished write of this
// program's own run, cut short on that very file (support/in_place_run.h):
// a run plays it and says so in `recovered`, a dry check only says it would;
// any other journal is refused. Empty, or the message (Windows-1251). `hold`
// keeps the folder for this process.
std::string ShellChecks(const StepProgram& p, bool hold, std::string* recovered) {
  if (!support::LockWorkingFolder(hold))
    return FromUtf8("В этой папке уже работает программа конвертора. Дождитесь её окончания.");
  std::vector<std::string> present;
  for (const std::string& f : p.files) {
    if (!Exists(f)) continue;  // named after these checks
    FileGuard guard;
    if (std::string m = support::GuardSetFile(f, support::ChangesSet::kInPlace, guard); !m.empty()) return m;
    present.push_back(f);
  }
  std::vector<std::string> settled;
  if (std::string m = support::SettleJournals(p.name, present, hold, &settled); !m.empty()) return FromUtf8(m);
  for (const std::string& line : settled) *recovered += FromUtf8(line) + kCrLf;
  for (const std::string& f : present)
    if (hold || !HasHotJournal(f))  // a dry check knows such a file once its journal is played
      if (std::string m = support::SetFileMessage(f, support::ChangesSet::kInPlace); !m.empty()) return m;
  if (!support::FolderWritable())
    return FromUtf8("Папка защищена от записи: конвертору нужно записывать журнал рядом с файлами набора. Дайте "
                    "право записи в папку и запустите конвертор снова.");
  return MissingFiles(p.files);
}

void Say(const std::string& utf8) { std::printf("%s\n", utf8.c_str()); }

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
  if (code == kFileNotFound) return "нет таблицы";
  if (code == kInvalidRecordDeclaration) return "не та версия: таблица останется как есть";
  return "не открывается: " + std::to_string(code) + " " + ToUtf8(support::OperatorErrorText());
}

int CheckOnly(const StepProgram& p) {
  Say("Проверка набора в папке " + std::filesystem::current_path().string() + " (ничего не меняется)");
  layouts::ProgramTables tables(p.tables);
  std::string pending;
  std::string refusal = ShellChecks(p, false, &pending);
  // The program's own checks open tables, which would play a pending journal.
  if (refusal.empty() && pending.empty() && p.start_checks) refusal = p.start_checks(tables);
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
  for (const PlannedTable& t : p.plan) Say("  " + ToUtf8(t.name) + ": " + PlannedState(tables, t));
  Say("Запуск переведёт таблицы на месте, каждую в одной транзакции на пакет записей.");
  return 0;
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

// The end of the log: the figures of the run, and where the log and the
// report are kept.
void Close(StepRun& run, const StepProgram& p, const char* outcome) {
  run.Append(run.report.Summary());
  if (!run.log_file) return;
  const std::string name = run.log_file->name();
  const std::string report = name.substr(0, name.size() - 4) + ".json";
  const bool written = run.report.Write(report, p.name, {}, outcome);
  run.AppendLine("Журнал: " + name + (written ? ", отчёт: " + report : ""));
}

int Run(const StepProgram& p, ui::Backend& backend) {
  std::unique_ptr<ui::Window> window = backend.Open(p.window());
  StepRun run(*p.style);
  run.RunStart = support::ClockNow();
  run.window = window.get();
  layouts::ProgramTables tables(p.tables);
  std::string recovered;
  std::string refusal = ShellChecks(p, true, &recovered);
  if (refusal.empty() && p.start_checks) refusal = p.start_checks(tables);
  support::InPlaceRun marks;
  if (refusal.empty()) refusal = FromUtf8(marks.Begin(p.name, p.files));
  const bool refused = !refusal.empty();
  support::RunLogFile log_file;
  if (!refused && log_file.Open(p.name)) run.log_file = &log_file;
  bool stopped = false;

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
            p.steps(run, tables);
            support::SetRunning(false);
          } catch (const support::RunStopped& s) {
            stopped = true;
            Stopped(run, tables, s.signal);
          }
          marks.End();
          Close(run, p, stopped ? "stopped" : run.failures ? "failures" : run.incomplete ? "incomplete" : "done");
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
  using support::ChangesSet;
  support::ProgramOptions options = support::ParseProgramOptions(argc, argv, ChangesSet::kInPlace);
  if (auto status = support::AnswerWithoutRun(options, p.name, p.what, ChangesSet::kInPlace)) return *status;
  support::InstallStopHandlers();
  support::InstallRussianTexts();
  if (options.check) return CheckOnly(p);
  std::unique_ptr<ui::Backend> backend = ui::MakeBackend();
  support::SetBackend(backend.get());
  return Run(p, *backend);
}

}  // namespace vrk::stepcvt
