// convert: moves the table F121 of REG_MT.TPS in the working folder to its
// newer layout. It is started without arguments; see --help.
#include <cstdio>

#include "convert/convert.h"
#include "support/program_options.h"
#include "support/stop_request.h"
#include "ui/window.h"

namespace {
constexpr const char* kWhat = "Переводит таблицу F121 файла REG_MT.TPS из старого формата в новый.";
}

int main(int argc, char** argv) {
  vrk::support::ProgramOptions options = vrk::support::ParseProgramOptions(argc, argv, vrk::support::ChangesSet::kInPlace);
  if (auto status = vrk::support::AnswerWithoutRun(options, "convert", kWhat, vrk::support::ChangesSet::kInPlace))
    return *status;
  vrk::support::InstallStopHandlers();
  if (options.restore) return vrk::convert::RestoreOnly();
  if (options.check) return vrk::convert::CheckOnly();
  std::unique_ptr<vrk::ui::Backend> backend = vrk::ui::MakeBackend();
  return vrk::convert::Convert(*backend, {!options.no_backup, options.keep_backups});
}
