// The table: a declaration at run time, with its NAME variable, its record
// buffer and the storage operations the programs use.
//
// Each operation acts on the table named by the NAME variable at the moment
// of the call ("LPU_MT.TPS\!AA15": the database file, "\!", the table inside
// it). The name is Windows-1251 text, like every text of the programs. Every operation leaves its result in the thread's error state
// (storage/error.h) and also returns it; failures never throw. On failure the
// record buffer and the stored table are left as they were, unless an
// operation says otherwise.
//
// Not thread-safe: a Table belongs to one thread, like its record buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/declaration.h"
#include "storage/misfit.h"

namespace vrk {

// Open modes: access in the low nibble, what others may do in the high one.
// These values are the programs' own and must not change.
enum OpenMode : int {
  kReadWriteShared = 0x42,     // others may read and write
  kReadWriteDenyWrite = 0x22,  // others may only read
  kExclusive = 0x12,           // nobody else may open
  kReadOnlyShared = 0x40,      // read only; others may read and write
};

// A key of the table's declaration, by its position (0 = first declared).
struct KeyNo {
  size_t index;
};

// Where a reading stands, to be taken up again later, even after the table
// was closed and opened again.
struct ReadPosition {
  int key = -1;  // -1: stored order
  int64_t record = 0;
  std::string key_image;  // the record image the position was taken from
};

class TableDriver;

class Table {
 public:
  // name: the NAME variable, shared with an alias declaration; a table
  // without a partner gets a NAME variable of its own.
  explicit Table(const Declaration& declaration, std::shared_ptr<std::string> name = nullptr);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const Declaration& declaration() const { return *declaration_; }
  const ResolvedLayout& layout() const { return layout_; }
  std::string& name_variable() { return *name_; }
  const std::shared_ptr<std::string>& shared_name() const { return name_; }

  uint8_t* record() { return record_.data(); }
  const uint8_t* record() const { return record_.data(); }
  uint32_t record_size() const { return layout_.record_size(); }
  // Values of the memo fields (Windows-1251 text or bytes), beside the record.
  std::string& memo(size_t index) { return memos_[index]; }
  // Blank STRING fields, zero elsewhere, empty memos.
  void Clear();

  // Field handles for the record buffer; -1 when the name is unknown.
  int FieldIndex(std::string_view name) const { return layout_.FindField(name); }
  KeyNo Key(std::string_view name) const;
  uint8_t* FieldAt(size_t field) { return record_.data() + layout_.offset(field); }
  const uint8_t* FieldAt(size_t field) const { return record_.data() + layout_.offset(field); }

  // ---- the storage operations ----
  int OPEN(int mode = kReadWriteDenyWrite);
  int CREATE();  // an empty table replacing any of that name; left closed
  int CLOSE();
  int RENAME(std::string_view new_name);  // closed table, same database file
  int REMOVE();                           // closed table
  int SET();                              // stored order, from the start
  int SET(KeyNo key);                     // key order, from the start
  int SET(KeyNo key, KeyNo value);        // key order, from the key fields in the buffer
  int NEXT();
  int PREVIOUS();
  int GET(KeyNo key);  // the record whose key equals the buffer's key fields
  // The record of that number (POSITION().record), to PUT or DELETE as after
  // GET; 35 when there is none. The reading position stays where it was.
  int GetByNumber(int64_t record);
  int ADD();
  int PUT();     // rewrites the record last read or added
  int DELETE();  // deletes the record last read
  int64_t RECORDS();
  // The records in the order of `key`; an OPT key leaves out those whose key
  // fields are all empty.
  int64_t RECORDS(KeyNo key);
  // The numbers of the records in the order of `key`, as NEXT meets them
  // from SET(key) on while nobody writes; a read that fails ends the list
  // there, its error left set.
  std::vector<int64_t> RecordNumbers(KeyNo key);
  // Until CLOSE, reading a stored record (NEXT, PREVIOUS, GET, GetByNumber)
  // fills only these fields of the buffer and counts only their misfits; the
  // others keep what they held. PUT still writes the fields that differ from
  // the buffer as read: a field not read only when the program changed it
  // since. An empty list reads whole records again. Tables without memo
  // fields only (80).
  int ReadFields(std::vector<size_t> fields);
  int EMPTY();  // exclusive open only
  int PACK();   // exclusive open only
  int BUILD();  // rebuilds the keys; opens the table itself when it is closed
  // Driver options: "FULLBUILD=on", "Recover=<seconds>" (the next OPEN waits
  // up to that long for another process to let go of the table).
  std::string SEND(std::string_view option);
  std::string NAME() const;

  // Reading takes the rows of a query instead of the records: one SELECT
  // (Windows-1251 text) over the table's database file, with `parameters`
  // bound to ?1, ?2, ... as text. Each NEXT puts the next row into the record
  // buffer, the columns matched to the fields by name (a field the query does
  // not give comes out empty), until 33 at the end. A row is no stored
  // record: PUT and DELETE do not apply to it, and PREVIOUS is not supported
  // (80). SET, RESET and CLOSE end the query. A statement that would change
  // anything, or more than one statement, is refused with 90 and the
  // engine's message ("not authorized"); so is one that returns no rows'
  // columns. Database tables only (80 for plain files).
  int SQL(std::string_view select, std::span<const std::string> parameters = {});

  ReadPosition POSITION() const;
  int RESET(const ReadPosition& position);  // the next NEXT reads the record at position

  bool is_open() const;
  // The name of the key (Windows-1251, without prefix) whose index the last
  // OPEN found missing or unlike the declaration, when it failed with 46.
  std::string KeyToRebuild() const;
  int open_mode() const { return open_mode_; }

  // ---- values that did not fit ----
  // A value of a database table that its field cannot carry exactly (another
  // SQLite client wrote it; see storage/misfit.h) is still read into the
  // record buffer, as near as the field allows, and counted by field: from
  // the last successful OPEN (or ResetMisfits) on, each read of such a value
  // once. The counts stay after CLOSE. Plain files count nothing.
  struct Misfit {
    std::string field;  // field or memo name, Windows-1251, without prefix
    int64_t count;
  };
  // The fields that had misfits, in declaration order, memo fields last.
  std::vector<Misfit> misfits() const;
  void ResetMisfits() { misfits_.Reset(); }
  // The misfits of the record last read (NEXT, PREVIOUS, GET); empty when all
  // its values fitted.
  std::span<const MisfitValue> record_misfits() const { return misfits_.last(); }

 private:
  friend class TableDriver;
  friend class RowCopy;
  friend int LOGOUT(int seconds, std::initializer_list<Table*> tables);

  const Declaration* declaration_;
  ResolvedLayout layout_;
  std::shared_ptr<std::string> name_;
  std::vector<uint8_t> record_;
  std::vector<std::string> memos_;
  MisfitTally misfits_;
  std::unique_ptr<TableDriver> driver_;
  int open_mode_ = 0;
};

// Transactions: LOGOUT starts one over the database files of the listed open
// tables, waiting up to `seconds` for other writers; COMMIT makes the changes
// since then durable, ROLLBACK drops them. One transaction at a time per
// thread. A process that ends without COMMIT leaves the files as at the last
// COMMIT.
int LOGOUT(int seconds, std::initializer_list<Table*> tables);
// The same over one database file by its path (UTF-8), with no table of it
// open: a table made in it and its first records then commit together.
int LogoutFile(int seconds, const std::string& file);
int COMMIT();
int ROLLBACK();

}  // namespace vrk
