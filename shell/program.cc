#include "shell/program.h"

#include "platform/process.h"

#include <cstdio>
#include <memory>

#include "shell/in_place_session.h"
#include "shell/run_header.h"
#include "shell/run_log_file.h"
#include "shell/stop_signals.h"
#include "storage/text1251.h"
#include "support/guarded_open.h"
#include "support/run_time_texts.h"
#include "support/window_backend.h"

namespace vrk::shell {

namespace {

// --restore, and a log file of it where it put originals back: the
// operator's record of what became of them. One that could not, or found
// nothing to do, leaves the folder as it was.
int Restore(const Program& p) {
  const RestoreOutcome outcome = p.restore();
  const int status = ReportRestore(outcome);
  if (outcome.status != RestoreOutcome::kRestored) return status;
  RunLogFile log;
  if (!log.Open(p.name)) return status;
  log.Append(FromUtf8(HeaderText({p.name, "не переводится", "возвращаются из копий прошлого запуска (--restore)"})));
  log.Append(FromUtf8(outcome.text) + "\r\n");
  std::printf("Журнал: %s\n", log.name().c_str());
  return status;
}

int Check(const Program& p, const ProgramOptions& options) {
  const int status = p.check(options);
  if (status != 0 || p.how != ChangesSet::kInPlace) return status;
  std::string refusal;
  const std::string originals = PlannedOriginals(p.name, p.files, BackupChoiceOf(options), &refusal);
  if (!refusal.empty()) {
    std::printf("Запуск не состоится: %s\n", refusal.c_str());
    return 1;
  }
  std::printf("%s\n", originals.c_str());
  return 0;
}

}  // namespace

int RunProgram(const Program& p, int argc, char** argv) {
  platform::ShareOneHeap();
  const ProgramOptions options = ParseProgramOptions(argc, argv, p.how);
  if (auto status = AnswerWithoutRun(options, p.name, p.what, p.how)) return *status;
  InstallStopHandlers();
  support::InstallRussianTexts();
  if (options.restore) return Restore(p);
  if (options.check) return Check(p, options);
  std::unique_ptr<ui::Backend> backend = ui::MakeBackend(options.console);
  support::SetBackend(backend.get());
  try {
    return p.run(*backend, options);
  } catch (const support::ProgramHalt& halt) {
    // A halt outside a run's own handling: its text ends the program.
    return support::EndProgram(*backend, halt);
  }
}

}  // namespace vrk::shell
