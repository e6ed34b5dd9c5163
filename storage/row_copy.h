// Rows of a table copied into a table of another database file by SQLite
// itself, a batch at a time: one INSERT ... SELECT over the source file
// attached to the destination's connection, instead of a read, a record
// buffer and an add for every record.
//
// The copy is exact, not a faster approximation: a destination field either
// takes a source value that is already in its stored form (storage/
// stored_form.h) between two fields of the same type and size, or takes what
// the destination's record buffer holds once the caller's rule has run over
// the row, the rule's fields read into the source's buffer as a read would
// put them. A batch in which any value does not fit its field, any row is
// refused (a duplicate key) or anything else fails is rolled back whole and
// reported as not copied: the caller then takes those rows one by one.
// Copying from another file, the stored form of the source's values is
// checked ahead on a thread of its own (storage/checks_ahead.h), and the
// batches it has passed are copied without checking them again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/table.h"

struct sqlite3_context;
struct sqlite3_value;

namespace vrk {

class ChecksAhead;
class Database;
class RowCodec;

class RowCopy {
 public:
  // A destination field's value, where no source field gives it unchanged:
  // what the destination's record buffer holds once the row's rule has run,
  // or what it holds as the copy is set up, which no row changes (taken once).
  static constexpr int kFromRule = -1, kFixed = -2;

  struct Plan {
    // For each destination field, in order: the source field whose stored
    // value it takes unchanged, kFromRule or kFixed.
    std::vector<int> same_as;
    // Source fields read into the source's record buffer before `row` runs.
    std::vector<size_t> loaded;
    // The rule of one row, given its record number in the source; false
    // leaves the row out.
    std::function<bool(int64_t record)> row;
    // The destination was made for this copy: while it is still empty, its
    // keys that allow duplicates are left out and made once, when the file
    // is let go (storage/file_hold.h) or a statement is about to walk one,
    // instead of kept up row by row. Unique keys stay, so that a refused
    // record is still refused.
    bool keys_at_end = false;
    // A move within one file: both tables in the same database, every row of
    // a batch deleted from the source in the batch's own savepoint, every
    // source field checked (a value that does not fit keeps its row where
    // it is), and a row the rule leaves out fails the batch.
    bool move = false;
    // A move whose rule refuses rows: a row `row` leaves out, or one with a
    // value that does not fit, stays in the source, named in Batch::kept,
    // and the batch goes on without it. The rule sees the record's
    // misfits of its own read as empty.
    bool keep_refused = false;
  };

  // Both tables open: the source for reading, the destination for writing, in
  // another file; no transaction open yet on the destination's file (the
  // source file is attached to it here). A move: both in the same file,
  // open for writing. When the copy cannot be set up
  // (memo fields, plain files, a failed attach), ready() is false and nothing
  // was changed. The error state is left as it was.
  RowCopy(Table& source, Table& destination, Plan plan);
  // Detaches the source file: call it after the last transaction ended.
  ~RowCopy();
  RowCopy(const RowCopy&) = delete;
  RowCopy& operator=(const RowCopy&) = delete;

  bool ready() const { return ready_; }

  struct Batch {
    int64_t read = 0;     // source rows the batch covers; 0 at the end
    int64_t written = 0;  // rows added
    int64_t last = 0;     // the rowid (record number) of its last source row
    // false: nothing of it was written, and `read` is at most the rows asked
    // for (those rows when they could not even be counted).
    bool copied = false;
    // With keep_refused: the record numbers of the rows left in the source,
    // in stored order.
    std::vector<int64_t> kept;
  };
  // The next `rows` source rows in stored order after record number `after`
  // (0: from the first), copied within the destination file's transaction
  // (and, for a move, deleted from the source unless `keep_source`: a move
  // that ends by dropping the whole source in the same transaction).
  Batch Copy(int64_t after, int rows, bool keep_source = false);

  // A move's source rows after record number `after` up to `last`, deleted
  // within the open transaction: those that batches copied and kept, less
  // the record numbers in `kept` (in stored order), which stay. False on a
  // failure.
  bool Erase(int64_t after, int64_t last, const std::vector<int64_t>& kept = {});

  // A move's source left holding only the rows numbered in `kept` (in
  // stored order), within the open transaction, once every row of it was
  // read: where the rows to go outnumber those that stay, the source is
  // cleared at once and the kept rows put back under their numbers, which
  // costs far less than deleting row by row. False on a failure.
  bool KeepOnly(const std::vector<int64_t>& kept);

  // Waits until the stored form of the source's values has been checked as
  // far ahead of the copy as it will be (for tests: without waiting, which
  // batches skip the checks depends on the threads' pace).
  void AwaitChecksAhead();

 private:
  struct Argument {
    int load = -1;   // the source field to read into its buffer, or -1
    int check = -1;  // the source field the value must be in the stored form of, or -1
  };
  static void RowFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
  static void LoadedRowFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
  void Row(sqlite3_context* context, int argc, sqlite3_value** argv, const std::vector<Argument>& arguments);
  static void FieldFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
  bool Prepare();
  // Moves `after` to just before the first record number after it:
  // SQLITE_ROW; SQLITE_DONE when there is none; otherwise the failure, which
  // must not pass for the end of the table.
  int NextAfter(int64_t* after);
  // The rows a batch that did not copy covers, and its last one.
  void CountFailed(int64_t after, int rows, Batch& batch);
  // The source rows after `after` up to `last`, every one.
  bool EraseRange(int64_t after, int64_t last);
  bool LeaveOutKeys(const std::string& table);

  Table& source_;
  Table& destination_;
  Plan plan_;
  std::shared_ptr<Database> db_;
  std::unique_ptr<RowCodec> codec_;
  bool ready_ = false;
  bool attached_ = false;
  std::vector<Argument> arguments_;         // of vrk_row
  std::vector<Argument> loaded_arguments_;  // of vrk_row_loaded: the loads alone
  std::unique_ptr<ChecksAhead> checks_ahead_;
  std::vector<int64_t> kept_;  // the current batch's Batch::kept
  struct Seen {
    int64_t rows = 0;  // of the current batch, so far
    int64_t last = 0;  // the last one's record number, or the batch's `after`
  } seen_;
  struct Statements;
  std::unique_ptr<Statements> statements_;
};

}  // namespace vrk
