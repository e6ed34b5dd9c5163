// stepcvt15's last step: the register tables E11, E12 and E13 of REG_MT.TPS
// rebuilt into F11, F12 with F121, and F13 with F131, with the names of the
// reference base BASE_MT.TPS that the operator points to.
//
// The whole step is one transaction of REG_MT.TPS: the new tables are made,
// filled, and each record moved is deleted from its E table, all committed
// at once. A run cut short leaves the file as it was, and the next run does
// the step again; so an F11 that opens is the mark of a step that finished.
// A record the step cannot move (no reference entry, no section in F12, a
// refusal of the new table) stays in its E table, which is removed only once
// empty; the log says how many stayed and where, then and on every later run.
#pragma once

#include "layouts/program_tables.h"
#include "stepcvt/step_run.h"

namespace vrk::stepcvt {

void ConvertRegister(StepRun& run, layouts::ProgramTables& tables);

}  // namespace vrk::stepcvt
