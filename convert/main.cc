// convert: moves the table F121 of REG_MT.TPS in the working folder to its
// newer layout. It is started without arguments; see --help.
#include "convert/convert.h"
#include "shell/in_place_session.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  using namespace vrk;
  return shell::RunProgram(
      {
          .name = "convert",
          .what = "Переводит таблицу F121 файла REG_MT.TPS из старого формата в новый.",
          .how = shell::ChangesSet::kInPlace,
          .files = {"REG_MT.TPS"},
          .restore = [] { return shell::RestoreInPlace("convert"); },
          .check = [](const shell::ProgramOptions&) { return int(convert::CheckOnly()); },
          .run =
              [](ui::Backend& backend, const shell::ProgramOptions& options) {
                return int(convert::Convert(backend, shell::BackupChoiceOf(options)));
              },
      },
      argc, argv);
}
