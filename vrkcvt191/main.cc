// vrkcvt191: converts the database set of the working folder from version
// 1.81 or 1.82 to 1.91. It is started without arguments; see --help.
#include <cstdio>

#include "support/guarded_open.h"
#include "vrkcvt191/recovery.h"
#include "vrkcvt191/source_checks.h"
#include "support/program_options.h"
#include "support/run_time_texts.h"
#include "support/stop_request.h"
#include "support/window_backend.h"
#include "ui/window.h"
#include "vrkcvt191/set_check.h"
#include "vrkcvt191/vrkcv002.h"

namespace {
constexpr const char* kWhat = "Переводит набор АИС ВРК (LPU_MT.TPS, REG_MT.TPS, INV_MT.TPS) версии 1.81 или 1.82 в 1.91.";
}

int main(int argc, char** argv) {
  vrk::support::ProgramOptions options = vrk::support::ParseProgramOptions(argc, argv);
  if (auto status = vrk::support::AnswerWithoutRun(options, "vrkcvt191", kWhat)) return *status;
  vrk::support::InstallStopHandlers();
  vrk::support::InstallRussianTexts();
  if (options.restore) return vrk::shell::ReportRestore(vrk::converter::RestoreLastRun(vrk::converter::kRunRecord));
  if (options.check) return vrk::converter::CheckSetOnly();

  std::unique_ptr<vrk::ui::Backend> backend = vrk::ui::MakeBackend();
  vrk::support::SetBackend(backend.get());
  vrk::converter::RunOptions run;
  run.keep_backups = options.keep_backups;
  run.log_file = true;
  try {
    return int(vrk::converter::Vrkcv002(*backend, run));
  } catch (const vrk::support::ProgramHalt& halt) {
    // A halt outside the run (none is known): its text ends the program.
    return vrk::support::EndProgram(*backend, halt);
  }
}
