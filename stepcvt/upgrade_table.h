// The in-place upgrade of one table: the table named N is renamed to the
// scratch name "TMP" of its file, made anew under N in the new layout, and
// its records move over one by one, each deleted from the scratch table in
// the same transaction that adds it to the new one. A table ends converted,
// left as it was (a failure line), or reported as converted before.
//
// Nothing is lost, whatever stops the program:
// - a scratch table that an interrupted run left in this table's old layout
//   is taken up again when the program next starts: its records go on to the
//   new table (made first if the run stopped before that), and the log says so;
// - a record that the new table refuses (a duplicate in a key the new layout
//   makes unique) stays in the scratch table, which is then kept under the name
//   "TMP_" & the table's name and named in the log; the next run tries its
//   records again;
// - the rename to the scratch name and the making of the new table commit
//   together, so a scratch table of an earlier run always stands beside its
//   table in the new layout;
// - a new table is never made over a table that holds records of the old
//   layout, and a scratch table that belongs to something else is left alone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/row_copy.h"
#include "storage/table.h"
#include "support/copy_by_name.h"
#include "stepcvt/step_run.h"

namespace vrk::stepcvt {

// Builds the new record in `to`'s buffer from the old one in `from`'s. The
// buffer is not cleared between records.
using RecordRule = std::function<void(Table& to, Table& from)>;

struct Upgrade {
  std::string name;  // N, Windows-1251: "LPU_MT.TPS\!AA15"
  Table& old_table;  // the old layout's declaration
  Table& new_table;
  RecordRule rule;
  int lock_wait = 1;         // seconds, for each transaction
  int commit_every = 2000;   // records per transaction; 0: one for the whole table
  // The tables of the run whose old layout is this one's, in the order the
  // run takes them, N among them; empty when no other table has it. They
  // tell whose records a scratch table in that layout holds.
  std::vector<std::string> old_layout_shared_by = {};
  // A second new table that the move fills beside the first (AA10 beside
  // AA1), in the same file: opened before the move and made only when there
  // is none. Each record it gets is built by companion_rule from the new
  // record just added and added in the same transaction; one it holds
  // already (the same unique key) is not added twice.
  Table* companion = nullptr;
  std::string companion_name = {};
  RecordRule companion_rule = {};
  // The rule as the moves in batches inside the database need it: the copy
  // by field name it starts with, the new fields it then sets (whenever it
  // may), the new fields it reads and the old fields it reads beyond the
  // copy. Without `by_name` (a rule that does more than fill the new
  // record), or with a companion, every record moves on its own.
  const support::FieldMatching* by_name = nullptr;
  std::vector<std::string> rule_sets = {};
  std::vector<std::string> rule_reads = {};
  std::vector<std::string> rule_reads_old = {};
};

enum class Upgraded {
  kConverted,  // the table is in the new layout now (records may have been kept aside)
  kAlready,    // it was in the new layout before
  kFailed,     // left as it was, or its move stopped; a failure line says why
};

// The table's physical names.
struct TableNames {
  std::string file;     // "LPU_MT.TPS"
  std::string table;    // "AA15"
  std::string scratch;  // "LPU_MT.TPS\!TMP"
  std::string kept;     // "LPU_MT.TPS\!TMP_AA15": where refused records wait
};
TableNames NamesOf(const std::string& name);

// The new layout first (stepcvt16, stepcvt172): a table that opens in it is
// converted already; the log line is N followed by the outcome.
Upgraded UpgradeTable(StepRun& run, const Upgrade& upgrade);

// The rule of `u` as a move in batches, or none; `from` and `to` open.
std::optional<RowCopy::Plan> MovePlan(const Upgrade& u);

// The old layout first (stepcvt15): a table that does not open in it is
// logged with its error code, and one in another layout (47) as converted
// before; the lines name the table after the outcome (StepName).
Upgraded UpgradeTableOldFirst(StepRun& run, const Upgrade& upgrade);

// Before the first table of a run. A scratch table that an interrupted move
// of a table of `plan` left would keep the tables before it in the plan, of
// the same file, from their scratch name while one of them still stands in
// its old layout (a run that failed on the disk filling up leaves such
// states): it is renamed to its table's waiting name ("TMP_" & the table's
// name), where that table's own turn takes its records up, and the log says
// so. Nothing is done when that name is taken.
void FreeScratchNames(StepRun& run, const std::vector<Upgrade>& plan);

// The scratch table of an earlier run that holds records of the table: "TMP"
// in its old layout while the table itself stands in the new one (or, when no
// other table shares the old layout, is missing) and no table after it in
// old_layout_shared_by does; or the table of records the new table refused
// before. Empty when there is none. `mode` is the open mode of the probes.
std::string EarlierScratch(const Upgrade& upgrade, int mode = kReadWriteShared);

}  // namespace vrk::stepcvt
