// The report of a run: for every table the run filled from an old one, the
// table it read, the records read, written, dropped by a rule, refused and
// kept aside, which must reconcile (read = written + dropped + refused +
// kept); and for every new file its tables
// with their record counts. It is written as JSON beside the run's log
// (docs/run-report.md gives the schema) and summed up at the end of the log.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "storage/file_check.h"

namespace vrk::shell {

struct TableReport {
  std::string file;        // the new file: "LPU_MT.TPS"
  std::string table;       // the table's name in it
  std::string how;         // "copy" (a conversion case) or "rebuild" (copied as it is)
  int conversion = 0;      // the case of a copy
  int64_t read = 0;        // records read from the old table
  int64_t written = 0;     // records that arrived in the new table
  int64_t dropped = 0;     // records a rule left out on purpose
  std::string dropped_by;  // that rule: the empty key fields, or the rebuild's filter
  int64_t refused = 0;     // records the new table refused, or whose batch was lost
  int64_t earlier = 0;     // records an earlier, interrupted run had already taken
  std::string kept_in;     // where the refused or kept records wait, when they were kept
  int64_t stored = -1;     // records the old table held, counted in its file; -1 when not known
  std::string source;      // the table it read: "LPU_MT.OLD\\!AA15D"
  int64_t kept = 0;        // records a rule left in their old table for the operator (never dropped)
  std::string kept_by;     // that rule
  // Every record read is accounted for, and every record the old table held
  // was read.
  bool reconciles() const {
    return read == written + dropped + refused + kept + earlier && (stored < 0 || read == stored);
  }
  // A table's report with all figures still 0.
  // `source`: the table read, when it is not `table` of `file`.
  static TableReport Of(std::string file, std::string table, std::string how, std::string source = {}) {
    TableReport t;
    t.source = source.empty() ? file + "\\!" + table : std::move(source);
    t.file = std::move(file);
    t.table = std::move(table);
    t.how = std::move(how);
    return t;
  }
};

class RunReport {
 public:
  void Add(TableReport table) { tables_.push_back(std::move(table)); }
  const std::vector<TableReport>& tables() const { return tables_; }
  bool Reconciles() const;

  // A few lines for the end of the log (Windows-1251, CR LF): the totals, and
  // a line for every table whose figures do not reconcile.
  std::string Summary() const;

  // Starts counting the tables of the new file `file`, which the run does not
  // change any more, on a thread of its own, while the run goes on; Write
  // takes that count.
  void CountAhead(const std::string& file);

  // Writes the report as JSON; the new files' tables are counted now, those
  // of a file counted ahead taken from that count.
  // `about` adds the run's own facts (name, text) beside the program's name;
  // `outcome`: "done", "failures", "stopped" or "halted". False when the file
  // cannot be written.
  bool Write(const std::string& path, const std::string& program,
             const std::vector<std::pair<std::string, std::string>>& about, const std::string& outcome) const;

 private:
  std::vector<TableReport> tables_;
  std::vector<std::pair<std::string, std::shared_future<std::vector<TableCount>>>> ahead_;
};

}  // namespace vrk::shell
