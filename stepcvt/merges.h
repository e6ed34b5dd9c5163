// The two merges of stepcvt172: items of AA157 added to AA15, and the
// records of AA154 moved into AA156.
#pragma once

#include "layouts/program_tables.h"
#include "stepcvt/step_run.h"

namespace vrk::stepcvt {

// Each AA157 record whose OKPO, FOKPO and INVN match an AA15 item becomes an
// additional AA15 record (ConvertAA157) that keeps that item's inventory
// number in INVNC. The new record's INVN is "CVT" and the AA157 record's
// place in stored order ("CVT7"; "CVT7-1" ... when that number is taken by
// another item), so a second run finds the records it added before and adds
// none twice. `aa15_converted` false (AA15 is not in the new layout): no
// record is added, the merge's two lines are written as always, and a third
// says that AA157 was not merged (none when there is no AA157). AA157 is
// left as it is.
void MergeAA157(StepRun& run, layouts::ProgramTables& tables, bool aa15_converted);

// Moves every AA154 record into AA156 as a record of the period of its
// fault, the add and the delete in one transaction. Records whose key
// fields are all empty are read too. AA154 is removed once it is empty; a
// record that AA156 refuses keeps it, and the log says how many stayed.
void MergeAA154(StepRun& run, layouts::ProgramTables& tables);

}  // namespace vrk::stepcvt
