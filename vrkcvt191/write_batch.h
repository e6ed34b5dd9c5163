// What every pass over a table shares: its progress from the first record to
// the count line, and its writes in batches of 1000 records (one transaction
// at a time over the table's database file, committed every 1000 records
// with a pump of the window, and once more at the end).
#pragma once

#include "storage/table.h"
#include "vrkcvt191/run_state.h"

namespace vrk::converter {

// Records between two commits.
inline constexpr int kBatchRecords = 1000;

// The progress of a pass over the records of `counted`: step = 100 / its
// records. Returns the records.
int64_t StartProgress(RunState& run, Table& counted);

// The end of a pass: the final step (which takes the time), the count line,
// the progress back to zero and a pump of the window.
void EndProgress(RunState& run, int64_t count);

class WriteBatch {
 public:
  enum Outcome { kGoingOn, kCommitted, kLost };

  // Starts the first transaction over the open table (lock wait 1 second).
  // When it cannot start, the writes go on without one, each durable by itself.
  WriteBatch(RunState& run, Table& table);
  // Commits the open batch, or rolls it back when the run is being unwound
  // (a stop request): a stopped run keeps only what it had committed.
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // To be called right after StepProgress. Every 1000 records (NREC) it
  // commits, starts the next transaction and pumps the window. kLost: the
  // commit failed, the batch's writes are gone and the table's error line is
  // on the log.
  Outcome AfterStep();

  // Commits the last batch; kLost as above.
  Outcome Finish();

 private:
  Outcome Commit();

  RunState& run_;
  Table& table_;
  bool active_ = false;
};

}  // namespace vrk::converter
