/*
 * Tracks a pass's progress and groups its writes into transactions. StartProgress prefers the
 * record count gathered at the start checks, looked up by the upper-cased table name, over the
 * table's own count. WriteBatch keeps one transaction open over its table, commits at each
 * multiple of kBatchRecords and at the end, and rolls back when unwinding.
 */
#include "vrkcvt191/write_batch.h"

#include <exception>

#include "storage/text1251.h"

namespace vrk::converter {

namespace {
constexpr int kLockWaitSeconds = 1;
}  // namespace

int64_t StartProgress(RunState& run, Table& counted) {
  const auto known = run.source_records.find(Upper1251(counted.name_variable()));
  const int64_t n = known != run.source_records.end() ? known->second : counted.RECORDS();
  // With 200 records the step is 0.5. An empty table gets step 0 instead of a division by zero.
  run.step = n > 0 ? 100.0 / double(n) : 0;
  run.records = n > 0 ? n : 0;
  return n;
}

void EndProgress(RunState& run, int64_t count) {
  run.StepProgress();
  run.LogCount(count);
  run.NREC = 0;
  run.PR1 = 0;
  run.PumpWindow();
}

WriteBatch::WriteBatch(RunState& run, Table& table) : run_(run), table_(table) {
  active_ = LOGOUT(kLockWaitSeconds, {&table_}) == 0;
}

WriteBatch::Outcome WriteBatch::Commit() {
  if (!active_) return kCommitted;
  active_ = false;
  if (COMMIT() == 0) return kCommitted;
  // The storage layer rolled the batch back: say so on the table's line.
  run_.LogError();
  return kLost;
}

WriteBatch::Outcome WriteBatch::AfterStep() {
  if (run_.NREC % kBatchRecords != 0) return kGoingOn;
  Outcome outcome = Commit();
  active_ = LOGOUT(kLockWaitSeconds, {&table_}) == 0;
  run_.PumpWindow();
  return outcome;
}

WriteBatch::Outcome WriteBatch::Finish() { return Commit(); }

WriteBatch::~WriteBatch() {
  // A nonzero count means the destructor runs while an exception unwinds the pass, as on a stop.
  // The open batch is then rolled back instead of committed.
  if (std::uncaught_exceptions() == 0) {
    Finish();
  } else if (active_) {
    active_ = false;
    ROLLBACK();
  }
}

}  // namespace vrk::converter
