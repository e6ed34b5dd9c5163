// The copy of one table from an old database file into the new one: every
// old record turned into a new one by the copy by field name and the rule of
// its case, with the window's progress kept current, writes committed in
// batches of 1000, and the table's line on the log.
#pragma once

#include <string>
#include <string_view>

#include "storage/table.h"
#include "vrkcvt191/run_state.h"

namespace vrk::converter {

// Where the tables of the pass in progress live: a table is named prefix &
// table name.
struct TablePrefixes {
  std::string source;       // the old file: "LPU_MT.OLD\!"
  std::string destination;  // the new file: "LPU_MT.TPS\!"
};

// The prefixes of the pass over `file` ("LPU_MT") whose old file bears the
// backup extension `extension` ("OLD", "o01").
TablePrefixes PassPrefixes(std::string_view file, std::string_view extension);

// The file of a prefix: "LPU_MT.TPS" of "LPU_MT.TPS\!".
std::string FileOf(std::string_view prefix);

// Copies the old table `name` (Windows-1251, as the pass names it) into the
// new table of that name by the rule of `case_number`, reading through
// `source` (the old declaration) and writing through `destination` (the 1.91
// declaration). Writes the table's line: its count of records and time, or an
// error text. The destination is created anew, except by case 151, which adds
// to the table case 141 filled. Case 15 goes on with the two follow-up
// passes over AA156 (and AA15 in the same new file).
//
// Case 1 adds licence records to the program's AA1L, which the caller has
// named, created and opened; cases 501 and 502 write run.LPUID.
void CopyTable(RunState& run, const TablePrefixes& prefixes, Table& source, Table& destination,
               std::string_view name, int case_number);

// The same through the program's own declarations of the case
// (layouts::Vrkcvt191Tables()).
void CopyTable(RunState& run, const TablePrefixes& prefixes, std::string_view name, int case_number);

}  // namespace vrk::converter
