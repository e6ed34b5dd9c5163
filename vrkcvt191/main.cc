// vrkcvt191: converts the database set of the working folder from version
// 1.81 or 1.82 to 1.91. It is started without arguments; see --help.
#include "shell/program.h"
#include "vrkcvt191/recovery.h"
#include "vrkcvt191/set_check.h"
#include "vrkcvt191/source_checks.h"
#include "vrkcvt191/vrkcv002.h"

int main(int argc, char** argv) {
  using namespace vrk;
  // RunProgram gets the program's description and three callbacks: one for restoring the last run,
  // one for the dry check, and one for the conversion itself.
  return shell::RunProgram(
      {
          .name = "vrkcvt191",
          .what = "Переводит набор АИС ВРК (LPU_MT.TPS, REG_MT.TPS, INV_MT.TPS) версии 1.81 или 1.82 в 1.91.",
          .how = shell::ChangesSet::kWithBackups,
          .files = {},
          .restore = [] { return converter::RestoreLastRun(converter::kRunRecord); },
          .check = [](const shell::ProgramOptions& options) { return converter::CheckSetOnly(options.keep_backups); },
          .run =
              [](ui::Backend& backend, const shell::ProgramOptions& options) {
                // Only keep_backups comes from the command line; the log file is always requested.
                converter::RunOptions run;
                run.keep_backups = options.keep_backups;
                run.log_file = true;
                // The conversion's result is cast to int as the run callback's return value.
                return int(converter::Vrkcv002(backend, run));
              },
      },
      argc, argv);
}
