// stepcvt16: upgrades AA15 and AA157 of LPU_MT.TPS in the working folder
// from version 1.6 to 1.7. It is started without arguments; see --help.
#include "support/copy_by_name.h"
#include "stepcvt/step_shell.h"
#include "stepcvt/upgrade_table.h"
#include "ui/standard_windows.h"

namespace {

using vrk::Table;
using vrk::stepcvt::StepRun;

// The tables in order, with the case number of their record rule. Each rule
// is the copy by field name: the fields the 1.7 layouts add stay empty.
struct Step {
  const char* name;
  const char* old_label;
  const char* new_label;
  int conversion;
};
constexpr Step kSteps[] = {
    {"LPU_MT.TPS\\!AA15", "AA15O", "AA15", 1},
    {"LPU_MT.TPS\\!AA157", "AA157O", "AA157", 2},
};

void Steps(StepRun& run, vrk::layouts::ProgramTables& tables) {
  for (const Step& s : kSteps) {
    Table& to = tables[s.new_label];
    Table& from = tables[s.old_label];
    auto copy = [&matching = vrk::support::MatchingOf(to, from)](Table& t, Table& f) {
      vrk::support::CopyByName(matching, t, f);
    };
    vrk::stepcvt::Upgrade upgrade{s.name, from, to, copy};
    upgrade.by_name = &vrk::support::MatchingOf(to, from);
    vrk::stepcvt::UpgradeTable(run, upgrade);
  }
}

const vrk::stepcvt::StepProgram kProgram{
    "stepcvt16",
    "Переводит таблицы AA15 и AA157 базы ЛПУ (LPU_MT.TPS) из версии 1.6 в 1.7, на месте.",
    vrk::ui::Stepcvt16Window,
    &vrk::stepcvt::kNameFirst,
    vrk::layouts::Program::Stepcvt16,
    {"LPU_MT.TPS"},
    {{kSteps[0].name, kSteps[0].old_label, kSteps[0].new_label},
     {kSteps[1].name, kSteps[1].old_label, kSteps[1].new_label}},
    nullptr,
    Steps,
    "версии 1.6 или 1.7",
    "1.6 -> 1.7",
};

}  // namespace

int main(int argc, char** argv) { return vrk::stepcvt::RunStepProgram(kProgram, argc, argv); }
