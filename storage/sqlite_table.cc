// The database-table driver: a table of a database file as a SQLite table.
//
// Reading is a cursor over one prepared statement that walks the table in
// stored order (rowid) or in a key's index order. It remembers the last record
// it read; when the table changed since the statement started, or the
// direction changes, it starts a new statement just past that record. So a
// record deleted under the cursor is simply passed over, and one added ahead
// of it is met in its place.
#include <cctype>
#include <cstring>
#include <map>

#include "storage/error.h"
#include "storage/row_codec.h"
#include "storage/sqlite_database.h"
#include "storage/table_driver.h"
#include "storage/text1251.h"

namespace vrk {

namespace {

// Upper-casing first makes the test case-blind, so "Sqlite_x" is refused like "SQLITE_X". An empty
// name is refused too, and so is the catalog table's own name. This keeps open, create and rename
// off SQLite's internal tables and off the catalog.
bool IsReservedName(const std::string& table) {
  std::string upper = Upper1251(table);
  return table.empty() || upper.starts_with("SQLITE_") || upper == Upper1251(kCatalogTable);
}

// A mode writes when any of its low four bits is set. It is exclusive only when its high four bits
// are exactly 0x10. For example, 0x12 both writes and is exclusive, while 0x22 writes but is not
// exclusive.
bool Writes(int mode) { return (mode & 0x0F) != 0; }
bool Exclusive(int mode) { return (mode & 0xF0) == 0x10; }

// The part of an index's SQL after its table name, which SQLite rewrites
// (quoting included) when the table is renamed.
std::string AfterTableName(const std::string& sql) {
  // With no " ON " the whole text is returned, so two such texts are compared in full. Otherwise
  // the table name after " ON " is skipped, whether quoted or bare, and the rest is returned. For
  // example, `... ON "t""x"(a)` gives "(a)".
  size_t on = sql.find(" ON ");
  if (on == std::string::npos) return sql;
  size_t i = on + 4;
  if (i < sql.size() && (sql[i] == '"' || sql[i] == '`' || sql[i] == '[' || sql[i] == '\'')) {
    char close = sql[i] == '[' ? ']' : sql[i];
    ++i;
    while (i < sql.size()) {
      if (sql[i] == close) {
        // Inside a quoted name, a doubled closing quote stands for the quote character itself. The
        // scan steps over both characters and stays inside the name.
        if (i + 1 < sql.size() && sql[i + 1] == close) {
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      ++i;
    }
  } else {
    while (i < sql.size() && sql[i] != '(' && sql[i] != ' ') ++i;
  }
  return sql.substr(i);
}

// Opens a named savepoint on construction. If Release was not called before destruction, it rolls
// back everything done since and releases the savepoint. When the SAVEPOINT itself failed, ok_ is
// false and the destructor does nothing.
class Savepoint {
 public:
  explicit Savepoint(Database& db) : db_(db) { ok_ = db_.Exec("SAVEPOINT vrk_change") == 0; }
  ~Savepoint() {
    if (ok_ && !done_) {
      // All three parts of the error are taken because a file-system error carries its engine text
      // and code as well as the error code.
      int code = ErrorCode();
      std::string text = FileErrorText();
      int file_code = FileErrorCode();
      db_.Exec("ROLLBACK TO vrk_change; RELEASE vrk_change");
      // Keep the failure that caused the rollback.
      if (code == kFileSystemError)
        SetFileError(text, file_code);
      else
        SetError(code);
    }
  }
  bool ok() const { return ok_; }
  // done_ is set before RELEASE runs, so the destructor never rolls back once release was tried,
  // even if RELEASE fails. Exec's result becomes the result of the caller's lambda.
  int Release() {
    done_ = true;
    return db_.Exec("RELEASE vrk_change");
  }

 private:
  Database& db_;
  bool ok_ = false;
  bool done_ = false;
};

// The end of a change to a table's definition: readers of the table re-seek,
// the exclusive claim goes, and `code` stays the outcome, an engine message
// with it.
int Released(Database& db, const std::string& table, int code) {
  // The outcome is captured before the generation bump and the Release, so whatever those calls
  // set is undone. Bumping the generation makes every cursor on the table see a mismatch at its
  // next Next and restart its statement.
  const SavedError outcome;
  db.Share(table).generation++;
  db.Release(table, kExclusive);
  outcome.Restore();
  return code;
}

// Holds at most one open table of one database file. The database comes from Database::Get, and
// the exclusive or shared claim on the table name is held in it from OpenTable until Close. Reads
// go through statements cached per purpose.
class SqliteTable : public TableDriver {
 public:
  // codec_ converts between the record buffer and SQL columns, following the table's declared
  // layout.
  explicit SqliteTable(Table& table) : TableDriver(table), codec_(table.layout()) {}
  // Destruction closes the table, which resets the cursor and gives back the claim on the table
  // name.
  ~SqliteTable() override { Close(); }

  // Open verifies the key indexes. Build opens without that check, so a table with a wanting index
  // can still be opened to rebuild it.
  int Open(int mode) override { return OpenTable(mode, true); }
  int Create() override;
  int Close() override;
  int Rename(std::string_view new_name) override;
  int Remove() override;
  int SetOrder(int key, bool from_value) override;
  int Next(bool forward) override;
  int Get(int key) override;
  int Add() override;
  int Put() override;
  int Delete() override;
  int64_t Records() override;
  int64_t Records(int key) override;
  int Query(std::string_view select, std::span<const std::string> parameters) override;
  int GetByNumber(int64_t record) override;
  int RecordNumbers(int key, std::vector<int64_t>* numbers) override;
  int ReadFields(std::vector<size_t> fields) override;
  int Empty() override;
  int Pack() override;
  int Build() override;
  std::string Send(std::string_view option) override;
  ReadPosition Position() const override;
  int Reset(const ReadPosition& position) override;
  bool is_open() const override { return db_ != nullptr; }
  std::shared_ptr<Database> database() const override { return db_; }
  std::string sql_name() const override { return db_ ? table_name_ : std::string(); }
  std::string key_to_rebuild() const override { return key_to_rebuild_; }

 private:
  // kStart begins at the first record of the order. kAfter continues strictly past the last record
  // read, by its key values and then its rowid. kFromValue begins at or after the values SetOrder
  // saved, with no rowid.
  enum CursorKind { kStart, kAfter, kFromValue };

  int OpenTable(int mode, bool check_keys);
  // Resolves NAME into the database file and the table inside it.
  int Resolve(std::string* file, std::string* table);
  int CheckKeys();
  int CreateKeys(Database& db, const std::string& table, int64_t id);
  // The statement of that code, prepared from make() the first time only, so
  // that the per-record operations build no SQL text.
  template <typename MakeSql>
  sqlite3_stmt* Cached(int code, MakeSql make);
  sqlite3_stmt* CursorStatement(bool forward, CursorKind kind);
  std::string CursorSql(bool forward, CursorKind kind) const;
  std::string Seek(size_t i, bool forward, bool strict) const;
  void BindKey(sqlite3_stmt* stmt, size_t key, const uint8_t* image);
  // " FROM table INDEXED BY key's index", and " ORDER BY" the key's walking order.
  std::string FromIndex(size_t key) const;
  std::string KeyOrder(size_t key, bool forward) const;
  // Steps a statement that gives at most one record (rowid, then the read
  // columns) and reads it as GET does.
  int ReadOne(sqlite3_stmt* s);
  // The columns a read takes, and the loading of them into the buffer.
  const std::string& ReadColumns() const { return read_fields_.empty() ? codec_.column_list() : read_columns_; }
  void LoadRead(sqlite3_stmt* s) {
    if (read_fields_.empty())
      codec_.Load(s, 1, record(), &memos(), &misfits());
    else
      codec_.LoadFields(s, 1, read_fields_, record(), &misfits());
  }
  void StopCursor();
  int64_t Count(sqlite3_stmt* s);
  // A statement over a key's index failed: when the index is gone (dropped
  // while the table was open), the key must be rebuilt.
  int KeyStatementFailed() {
    if (ErrorCode() == kFileSystemError && FileErrorText().starts_with("no such index"))
      return SetError(kKeyFileMustBeRebuilt);
    return ErrorCode();
  }
  // Each table object on the same SQL table reads this counter through its share, so any add, put
  // or delete restarts every cursor, this one included.
  void Changed() override { ++share_->generation; }
  const Layout& layout() const { return table_.layout().layout(); }

  RowCodec codec_;
  std::shared_ptr<Database> db_;
  std::string table_name_;
  // Points into the Database's share for this table. It is valid while db_ is held and is cleared
  // by Close.
  TableShare* share_ = nullptr;
  // The table's row id in the catalog. It is part of every index name that IndexName makes, so
  // renaming the table leaves the index names valid.
  int64_t table_id_ = 0;
  int mode_ = 0;
  std::string key_to_rebuild_;  // Windows-1251; set when the last open found a key's index wanting
  // The wait passed to Claim in OpenTable. Send sets it from a RECOVER=seconds option.
  int recover_ms_ = 0;
  // Keys are the statement codes. Cursor codes are non-negative, made by CursorStatement. Get uses
  // -1000-key, Records(key) uses -2000-key and RecordNumbers uses -3000-key. Add, Delete, Records
  // and GetByNumber use -1, -3, -4 and -5.
  std::map<int, Statement> statements_;
  // ReadFields: the fields reads fill (empty: all) and their columns.
  std::vector<size_t> read_fields_;
  std::string read_columns_;

  // The cursor.
  int order_ = -1;  // -1: stored order, else a key
  // Whether last_rowid_ (and last_image_ in key order) hold a place to continue from. It is
  // cleared by open and SetOrder.
  bool have_last_ = false;
  int64_t last_rowid_ = 0;
  // A copy of the whole record buffer at the last record read in key order. Its key values are
  // bound as ?1..?k when the cursor restarts after that record.
  std::vector<uint8_t> last_image_;
  bool from_value_ = false;
  // A snapshot of the record buffer taken by SetOrder. Later edits to the buffer do not move the
  // starting point.
  std::vector<uint8_t> value_image_;
  // The statement is borrowed from statements_, not owned. StopCursor must clear it before
  // statements_ is cleared, as Close, ReadFields and Build do.
  sqlite3_stmt* active_ = nullptr;
  bool active_forward_ = true;
  // The share's generation when active_ was started. Any difference means the table changed since
  // then.
  uint64_t active_generation_ = 0;
  // The rows of SQL(), read instead of the records while it is set.
  Statement query_;

  // The record last read or added, for PUT and DELETE, and its image as
  // stored, so that PUT writes only the fields that changed.
  bool have_current_ = false;
  int64_t current_ = 0;
  std::vector<uint8_t> current_image_;
  // The empty field list is the key for the statement that writes every column, which tables with
  // memos use.
  std::map<std::vector<size_t>, Statement> updates_;  // by the fields they set
  // The fields the current PUT writes. It is then used as the key into updates_.
  std::vector<size_t> changed_;
  // The stored image is kept only in writing modes, because only PUT compares against it.
  void TakeCurrent(int64_t rowid) {
    current_ = rowid;
    have_current_ = true;
    if (Writes(mode_)) current_image_.assign(record(), record() + table_.record_size());
  }
};

// The name is split at "\!" into file and table. A missing table part falls back to the
// declaration's table_name, or else its label. *file is already set when a reserved table name is
// then refused.
int SqliteTable::Resolve(std::string* file, std::string* table) {
  PhysicalName n = SplitPhysicalName(name());
  if (n.file.empty()) return SetError(kInvalidFileName);
  *file = n.file;
  if (n.table.empty()) {
    const Declaration& d = table_.declaration();
    n.table = ToUtf8(d.table_name.empty() ? d.label : d.table_name);
  }
  if (IsReservedName(n.table)) return SetError(kInvalidFileName);
  *table = n.table;
  return 0;
}

// The claim is taken before the catalog is read, so the release lambda undoes it on every later
// failure. The table must have a catalog entry with the same canonical layout text. Its SQL
// columns must also match by name and type, in order. Members are set only after all checks pass,
// so a failed open leaves is_open false.
int SqliteTable::OpenTable(int mode, bool check_keys) {
  std::string file, table;
  if (Resolve(&file, &table)) return ErrorCode();
  std::shared_ptr<Database> db = Database::Get(file, false);
  if (!db) return ErrorCode();
  if (Writes(mode) && db->read_only()) return SetError(kAccessDenied);
  if (db->Claim(table, mode, recover_ms_)) return ErrorCode();
  // The lambda passes its code straight through, so a failure can both release the claim and
  // return the error in one `return release(...)`.
  auto release = [&](int code) {
    db->Release(table, mode);
    return code;
  };

  Database::CatalogEntry entry;
  if (!db->FindCatalog(table, &entry)) {
    Statement s = db->Prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1");
    if (!s) return release(ErrorCode());
    sqlite3_bind_text(s.get(), 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
    // A table of that name that the catalog does not describe has no layout we know.
    return release(SetError(sqlite3_step(s.get()) == SQLITE_ROW ? kInvalidRecordDeclaration
                                                               : kFileNotFound));
  }
  // Layouts are compared as canonical text. Any difference in the declaration, even one that would
  // read the same data, makes the open fail.
  if (entry.layout != CanonicalLayoutText(layout())) return release(SetError(kInvalidRecordDeclaration));
  // The SQL table itself must still have the columns the catalog promises.
  Statement info = db->Prepare("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
  if (!info) return release(ErrorCode());
  sqlite3_bind_text(info.get(), 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
  std::vector<std::string> names = codec_.ColumnNames();
  size_t column = 0;
  while (sqlite3_step(info.get()) == SQLITE_ROW) {
    auto* n = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    if (column >= names.size() || !n || !t || names[column] != n ||
        !EqualsIgnoreCase1251(codec_.column_types()[column], t))
      return release(SetError(kInvalidRecordDeclaration));
    ++column;
  }
  if (column != names.size()) return release(SetError(kInvalidRecordDeclaration));

  // From here on Close undoes the open, so a failed key check can go through it.
  db_ = db;
  table_name_ = table;
  table_id_ = entry.id;
  share_ = &db->Share(table);
  mode_ = mode;
  if (check_keys && CheckKeys() != 0) {
    // Close ends with SetError(0), so the key check's error is saved across it and returned.
    // key_to_rebuild_ survives, because Close does not clear it.
    const SavedError failure;
    Close();
    failure.Restore();
    return failure.code();
  }
  // A fresh open reads in stored order from the first record.
  order_ = -1;
  have_last_ = from_value_ = have_current_ = false;
  return SetError(0);
}

// Every key's index must be in the file as the declaration makes it; one
// that is missing or different is reported as a key file to rebuild.
int SqliteTable::CheckKeys() {
  // One prepared lookup is reset and re-bound for each key instead of being prepared again.
  Statement s = db_->Prepare("SELECT sql FROM sqlite_master WHERE type='index' AND name=?1");
  if (!s) return ErrorCode();
  key_to_rebuild_.clear();
  // The loop stops at the first wanting key, so key_to_rebuild_ names only that one even when
  // several are wanting.
  for (size_t k = 0; k < layout().keys.size(); ++k) {
    std::string index = codec_.IndexName(table_id_, k);
    if (db_->IsLaterKey(index)) continue;  // this process makes it before the file closes
    sqlite3_reset(s.get());
    sqlite3_bind_text(s.get(), 1, index.data(), int(index.size()), SQLITE_TRANSIENT);
    auto* sql = sqlite3_step(s.get()) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))
                                                    : nullptr;
    std::string expected = codec_.CreateIndexSql(table_name_, table_id_, k);
    // The first 13 characters and the text after the table name must match. The part between them,
    // which holds the index name the lookup already matched, is not compared.
    if (!sql || AfterTableName(sql) != AfterTableName(expected) ||
        std::string(sql).substr(0, 13) != expected.substr(0, 13)) {
      key_to_rebuild_ = layout().keys[k].name;
      return SetError(kKeyFileMustBeRebuilt);
    }
  }
  return 0;
}

// Stops at the first index that fails. Callers run it inside a savepoint, so indexes already made
// are rolled back with the rest.
int SqliteTable::CreateKeys(Database& db, const std::string& table, int64_t id) {
  for (size_t k = 0; k < layout().keys.size(); ++k)
    if (db.Exec(codec_.CreateIndexSql(table, id, k)) != 0) return ErrorCode();
  return 0;
}

// The name must not be held by any claim. Create then takes it exclusively, without waiting, for
// the whole change. Inside one savepoint, any table of that name and its catalog row are replaced
// with a new table, a new catalog row and the key indexes. A failure before sp.Release rolls all
// of it back. The table is not left open.
int SqliteTable::Create() {
  if (!(table_.declaration().attrs & kCreate)) return SetError(kNoCreateAttribute);
  std::string file, table;
  if (Resolve(&file, &table)) return ErrorCode();
  std::shared_ptr<Database> db = Database::Get(file, true);
  if (!db) return ErrorCode();
  if (db->read_only()) return SetError(kAccessDenied);
  if (!db->Unclaimed(table)) return SetError(kFileAlreadyOpen);
  if (db->Claim(table, kExclusive, 0)) return ErrorCode();
  int code = [&] {
    Savepoint sp(*db);
    if (!sp.ok() || db->EnsureCatalog()) return ErrorCode();
    std::string quoted = QuoteIdentifier(table);
    Statement del = db->Prepare(std::string("DELETE FROM ") + kCatalogTable + " WHERE name=?1");
    Statement add = db->Prepare(std::string("INSERT INTO ") + kCatalogTable + "(name, layout) VALUES(?1, ?2)");
    if (!del || !add) return ErrorCode();
    std::string text = CanonicalLayoutText(layout());
    sqlite3_bind_text(del.get(), 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(add.get(), 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(add.get(), 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
    if (db->Exec("DROP TABLE IF EXISTS " + quoted) || sqlite3_step(del.get()) != SQLITE_DONE)
      return ErrorCode() ? ErrorCode() : db->Fail(sqlite3_errcode(db->handle()));
    int rc = sqlite3_step(add.get());
    if (rc != SQLITE_DONE) return db->Fail(rc);
    // The new catalog row's rowid is the table id used in every index name. It is read right after
    // the insert, before any other statement runs.
    int64_t id = sqlite3_last_insert_rowid(db->handle());
    if (db->Exec(codec_.CreateTableSql(table)) || CreateKeys(*db, table, id)) return ErrorCode();
    return sp.Release();
  }();
  return Released(*db, table, code);
}

// Also works on a closed table: with db_ null there is no claim to release. The cursor is stopped
// before statements_ is cleared, because active_ points into it.
int SqliteTable::Close() {
  StopCursor();
  query_ = Statement();
  statements_.clear();
  updates_.clear();
  read_fields_.clear();
  if (db_) db_->Release(table_name_, mode_);
  db_.reset();
  share_ = nullptr;
  return SetError(0);
}

// The new name is either a bare table name or "file\!table", and the file must resolve to the same
// Database. A name equal apart from case returns success without any change. Both names are
// claimed exclusively, so no one opens either during the change. The catalog row is renamed by id
// after ALTER TABLE.
int SqliteTable::Rename(std::string_view new_name) {
  std::string file, table;
  if (Resolve(&file, &table)) return ErrorCode();
  PhysicalName target = SplitPhysicalName(new_name);
  // Without "\!" the whole new name lands in target.file, already converted to UTF-8 with
  // backslashes turned to slashes. That whole text is used as the table name.
  std::string new_table = target.table.empty() ? target.file : target.table;
  if (IsReservedName(new_table)) return SetError(kInvalidFileName);
  std::shared_ptr<Database> db = Database::Get(file, false);
  if (!db) return ErrorCode();
  if (!target.table.empty()) {
    std::shared_ptr<Database> other = Database::Get(target.file, false);
    // A null result keeps Get's own error, while a different database is an invalid name.
    if (other != db) return SetError(other ? kInvalidFileName : ErrorCode());
  }
  if (db->read_only()) return SetError(kAccessDenied);
  Database::CatalogEntry entry;
  if (!db->FindCatalog(table, &entry)) return SetError(kFileNotFound);
  if (Upper1251(table) == Upper1251(new_table)) return SetError(0);
  Database::CatalogEntry existing;
  // sqlite_master holds every kind of named object, so this also refuses a name taken by an index
  // or a table that is not in the catalog.
  Statement s = db->Prepare("SELECT 1 FROM sqlite_master WHERE name=?1");
  if (!s) return ErrorCode();
  sqlite3_bind_text(s.get(), 1, new_table.data(), int(new_table.size()), SQLITE_TRANSIENT);
  // Renaming onto an existing table would lose it; the caller must remove it first.
  if (db->FindCatalog(new_table, &existing) || sqlite3_step(s.get()) == SQLITE_ROW)
    return SetError(kAccessDenied);
  // The old name is claimed first. If the new name cannot be claimed, the old claim is given back
  // before returning.
  if (db->Claim(table, kExclusive, 0)) return ErrorCode();
  if (db->Claim(new_table, kExclusive, 0)) {
    db->Release(table, kExclusive);
    return ErrorCode();
  }
  int code = [&] {
    Savepoint sp(*db);
    if (!sp.ok()) return ErrorCode();
    Statement upd = db->Prepare(std::string("UPDATE ") + kCatalogTable + " SET name=?1 WHERE id=?2");
    if (!upd) return ErrorCode();
    sqlite3_bind_text(upd.get(), 1, new_table.data(), int(new_table.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upd.get(), 2, entry.id);
    if (db->Exec("ALTER TABLE " + QuoteIdentifier(table) + " RENAME TO " + QuoteIdentifier(new_table)))
      return ErrorCode();
    int rc = sqlite3_step(upd.get());
    if (rc != SQLITE_DONE) return db->Fail(rc);
    return sp.Release();
  }();
  // Only the new name's claim is dropped here. Released handles the old name and bumps its
  // generation.
  db->Release(new_table, kExclusive);
  return Released(*db, table, code);
}

// The SQL table, whose indexes SQLite drops along with it, and the catalog row go in one
// savepoint. Either both are removed or neither is.
int SqliteTable::Remove() {
  std::string file, table;
  if (Resolve(&file, &table)) return ErrorCode();
  std::shared_ptr<Database> db = Database::Get(file, false);
  if (!db) return ErrorCode();
  if (db->read_only()) return SetError(kAccessDenied);
  Database::CatalogEntry entry;
  if (!db->FindCatalog(table, &entry)) return SetError(kFileNotFound);
  if (db->Claim(table, kExclusive, 0)) return ErrorCode();
  int code = [&] {
    Savepoint sp(*db);
    if (!sp.ok()) return ErrorCode();
    Statement del = db->Prepare(std::string("DELETE FROM ") + kCatalogTable + " WHERE id=?1");
    if (!del) return ErrorCode();
    sqlite3_bind_int64(del.get(), 1, entry.id);
    if (db->Exec("DROP TABLE IF EXISTS " + QuoteIdentifier(table))) return ErrorCode();
    int rc = sqlite3_step(del.get());
    if (rc != SQLITE_DONE) return db->Fail(rc);
    return sp.Release();
  }();
  return Released(*db, table, code);
}

template <typename MakeSql>
sqlite3_stmt* SqliteTable::Cached(int code, MakeSql make) {
  auto it = statements_.find(code);
  if (it == statements_.end()) {
    Statement s = db_->Prepare(make());
    if (!s) return nullptr;
    it = statements_.emplace(code, std::move(s)).first;
  }
  sqlite3_reset(it->second.get());
  return it->second.get();
}

// Resetting ends the statement's read of the table. Clearing active_ makes the next Next build a
// new statement from the saved position.
void SqliteTable::StopCursor() {
  if (active_) sqlite3_reset(active_);
  active_ = nullptr;
}

// key -1 selects stored order. Any SQL query in progress is dropped and the saved position is
// forgotten. With from_value, the buffer is copied now, so reads start from the values it holds at
// this call.
int SqliteTable::SetOrder(int key, bool from_value) {
  StopCursor();
  query_ = Statement();
  order_ = key;
  have_last_ = false;
  from_value_ = from_value;
  if (from_value) value_image_.assign(record(), record() + table_.record_size());
  return SetError(0);
}

// The condition "past the values ?1..?k (and rowid ?k+1 when strict)" in the
// walking order, component by component.
std::string SqliteTable::Seek(size_t i, bool forward, bool strict) const {
  const auto& comps = table_.layout().components(size_t(order_));
  if (i == comps.size()) {
    if (!strict) return "1";
    std::string r = "?" + std::to_string(comps.size() + 1);
    return forward ? "rowid > " + r : "rowid < " + r;
  }
  std::string e = codec_.ComponentExpr(size_t(order_), comps[i]);
  std::string v = "?" + std::to_string(i + 1);
  // "Greater" is the next direction when the component is ascending and reading goes forward, or
  // when it is descending and reading goes backward.
  bool up = comps[i].descending != forward;
  return "(" + e + (up ? " > " : " < ") + v + " OR (" + e + " = " + v + " AND " +
         Seek(i + 1, forward, strict) + "))";
}

// In stored order only rowid is used, and kFromValue starts from the beginning. In key order the
// statement walks the key's index, adds the key's optional condition, and for kAfter and
// kFromValue adds a seek past the saved values.
std::string SqliteTable::CursorSql(bool forward, CursorKind kind) const {
  std::string sql = "SELECT rowid, " + ReadColumns();
  if (order_ < 0) {
    sql += " FROM " + QuoteIdentifier(table_name_);
    if (kind == kAfter) sql += forward ? " WHERE rowid > ?1" : " WHERE rowid < ?1";
    return sql + (forward ? " ORDER BY rowid" : " ORDER BY rowid DESC");
  }
  size_t key = size_t(order_);
  const auto& comps = table_.layout().components(key);
  sql += FromIndex(key);
  std::vector<std::string> conditions;
  std::string opt = codec_.OptCondition(key);
  if (!opt.empty()) conditions.push_back(opt);
  if (kind != kStart) {
    bool strict = kind == kAfter;
    bool same_direction = true;
    // True only when every component has the same descending flag as the first.
    for (const KeyComponent& c : comps) same_direction &= c.descending == comps[0].descending;
    // KeyOrder always sorts rowid ascending when going forward. A strict tuple that includes rowid
    // therefore only fits when the components ascend. Descending or mixed cases fall back to Seek.
    if (same_direction && (!strict || !comps[0].descending)) {
      // A row-value comparison lets SQLite seek straight to the place.
      std::string lhs, rhs;
      for (size_t i = 0; i < comps.size(); ++i) {
        lhs += (i ? ", " : "") + codec_.ComponentExpr(key, comps[i]);
        rhs += (i ? ", ?" : "?") + std::to_string(i + 1);
      }
      if (strict) {
        lhs += ", rowid";
        rhs += ", ?" + std::to_string(comps.size() + 1);
      }
      bool up = comps[0].descending != forward;
      std::string op = up ? (strict ? " > " : " >= ") : (strict ? " < " : " <= ");
      conditions.push_back("(" + lhs + ")" + op + "(" + rhs + ")");
    } else {
      bool up = comps[0].descending != forward;
      // A plain bound on the first component alone is implied by the Seek condition. It is added
      // for SQLite to start the index scan from.
      conditions.push_back(codec_.ComponentExpr(key, comps[0]) + (up ? " >= ?1" : " <= ?1"));
      conditions.push_back(Seek(0, forward, strict));
    }
  }
  for (size_t i = 0; i < conditions.size(); ++i) sql += (i ? " AND " : " WHERE ") + conditions[i];
  return sql + KeyOrder(key, forward);
}

std::string SqliteTable::FromIndex(size_t key) const {
  // A key left for later is made before the first statement that walks it;
  // one that fails leaves the statement without its index, which fails it.
  db_->MakeLaterKey(codec_.IndexName(table_id_, key));
  // INDEXED BY makes the statement fail to prepare when the index is absent. KeyStatementFailed
  // turns that failure into kKeyFileMustBeRebuilt.
  return " FROM " + QuoteIdentifier(table_name_) + " INDEXED BY " + QuoteIdentifier(codec_.IndexName(table_id_, key));
}

// A component sorts DESC when its descending flag equals forward. For example, an ascending
// component read backward sorts DESC. rowid comes last, so the order is total and agrees with the
// rowid term in Seek.
std::string SqliteTable::KeyOrder(size_t key, bool forward) const {
  std::string sql = " ORDER BY ";
  for (const KeyComponent& c : table_.layout().components(key))
    sql += codec_.ComponentExpr(key, c) + (c.descending == forward ? " DESC, " : ", ");
  return sql + (forward ? "rowid" : "rowid DESC");
}

sqlite3_stmt* SqliteTable::CursorStatement(bool forward, CursorKind kind) {
  // Each order, direction and kind gets its own code. For example, key 2, forward, kAfter gives
  // ((3*2)+1)*3+1 = 22, and stored order backward kStart gives 0.
  int code = ((order_ + 1) * 2 + (forward ? 1 : 0)) * 3 + kind;
  return Cached(code, [&] { return CursorSql(forward, kind); });
}

// Values go to ?1..?k in component order, which is the numbering Seek, CursorSql and Get use.
void SqliteTable::BindKey(sqlite3_stmt* stmt, size_t key, const uint8_t* image) {
  const auto& comps = table_.layout().components(key);
  for (size_t i = 0; i < comps.size(); ++i) codec_.BindKeyValue(stmt, int(i + 1), comps[i], image);
}

// While a query is set, only forward reads work. Its rows load from column 0 because the wrapped
// select has no rowid, and PUT and DELETE are refused. Otherwise a new statement starts when none
// is active, the direction changed, or the table changed. It begins after the last record, or else
// at the saved value, or else at the start.
int SqliteTable::Next(bool forward) {
  if (query_) {
    if (!forward) return SetError(kUnsupportedFunction);
    int rc = sqlite3_step(query_.get());
    if (rc == SQLITE_DONE) return SetError(kRecordNotAvailable);
    if (rc != SQLITE_ROW) return db_->Fail(rc);
    codec_.Load(query_.get(), 0, record(), &memos(), &misfits());
    have_current_ = false;
    return SetError(0);
  }
  if (!active_ || active_forward_ != forward || active_generation_ != share_->generation) {
    StopCursor();
    CursorKind kind = have_last_ ? kAfter : from_value_ ? kFromValue : kStart;
    sqlite3_stmt* s = CursorStatement(forward, kind);
    if (!s) return KeyStatementFailed();
    if (kind == kAfter) {
      if (order_ >= 0) BindKey(s, size_t(order_), last_image_.data());
      // The rowid is ?1 in stored order and ?k+1 after the k key values.
      sqlite3_bind_int64(s, order_ < 0 ? 1 : int(table_.layout().components(size_t(order_)).size() + 1),
                         last_rowid_);
    } else if (kind == kFromValue && order_ >= 0) {
      BindKey(s, size_t(order_), value_image_.data());
    }
    active_ = s;
    active_forward_ = forward;
    active_generation_ = share_->generation;
  }
  int rc = sqlite3_step(active_);
  if (rc == SQLITE_ROW) {
    last_rowid_ = sqlite3_column_int64(active_, 0);
    LoadRead(active_);
    // The whole buffer is copied because BindKey reads key values from their offsets in a record
    // image.
    if (order_ >= 0) last_image_.assign(record(), record() + table_.record_size());
    have_last_ = true;
    TakeCurrent(last_rowid_);
    return SetError(0);
  }
  // have_last_ is kept at the end of the table. A later Next therefore starts again past the last
  // record and finds any record added since.
  StopCursor();
  if (rc == SQLITE_DONE) return SetError(kRecordNotAvailable);
  db_->Fail(rc);
  return KeyStatementFailed();
}

// Looks for a record whose key components all equal the buffer's values through the key's index,
// and returns at most one. The cursor's position is left unchanged. Not-found stays
// kRecordNotFound, because only a missing index is turned into a rebuild error.
int SqliteTable::Get(int key) {
  sqlite3_stmt* s = Cached(-1000 - key, [&] {
    std::string sql = "SELECT rowid, " + ReadColumns() + FromIndex(size_t(key)) + " WHERE ";
    std::string opt = codec_.OptCondition(size_t(key));
    if (!opt.empty()) sql += opt + " AND ";
    const auto& comps = table_.layout().components(size_t(key));
    for (size_t i = 0; i < comps.size(); ++i)
      sql += (i ? " AND " : "") + codec_.ComponentExpr(size_t(key), comps[i]) + " = ?" + std::to_string(i + 1);
    return sql + " LIMIT 1";
  });
  if (!s) return KeyStatementFailed();
  BindKey(s, size_t(key), record());
  return ReadOne(s) == 0 ? 0 : KeyStatementFailed();
}

// Reads by rowid without any index, so an index problem cannot fail it.
int SqliteTable::GetByNumber(int64_t record) {
  sqlite3_stmt* s = Cached(-5, [&] {
    return "SELECT rowid, " + ReadColumns() + " FROM " + QuoteIdentifier(table_name_) + " WHERE rowid = ?1";
  });
  if (!s) return ErrorCode();
  sqlite3_bind_int64(s, 1, record);
  return ReadOne(s);
}

// The statement is reset after reading, so it does not keep a read open on the table.
int SqliteTable::ReadOne(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    int64_t rowid = sqlite3_column_int64(s, 0);
    LoadRead(s);
    TakeCurrent(rowid);
    sqlite3_reset(s);
    return SetError(0);
  }
  sqlite3_reset(s);
  if (rc == SQLITE_DONE) return SetError(kRecordNotFound);
  return db_->Fail(rc);
}

// Appends, without clearing *numbers, every rowid the key's optional condition admits, in forward
// key order.
int SqliteTable::RecordNumbers(int key, std::vector<int64_t>* numbers) {
  sqlite3_stmt* s = Cached(-3000 - key, [&] {
    std::string opt = codec_.OptCondition(size_t(key));
    return "SELECT rowid" + FromIndex(size_t(key)) + (opt.empty() ? "" : " WHERE " + opt) +
           KeyOrder(size_t(key), true);
  });
  if (!s) return KeyStatementFailed();
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) numbers->push_back(sqlite3_column_int64(s, 0));
  sqlite3_reset(s);
  if (rc == SQLITE_DONE) return SetError(0);
  db_->Fail(rc);
  return KeyStatementFailed();
}

// An empty list goes back to reading all columns. have_last_ is kept, so the next Next resumes
// past the last record with the new column set.
int SqliteTable::ReadFields(std::vector<size_t> fields) {
  // The cached reads select the columns they fill: they are made anew.
  StopCursor();
  statements_.clear();
  read_columns_ = codec_.ColumnList(fields);
  read_fields_ = std::move(fields);
  return SetError(0);
}

// The whole buffer and its memos are inserted. The new rowid becomes the current record. The
// generation bump restarts cursors, so one whose position lies before the new record will meet it.
int SqliteTable::Add() {
  if (!Writes(mode_)) return SetError(kAccessDenied);
  sqlite3_stmt* s = Cached(-1, [&] {
    std::string params;
    for (size_t i = 0; i < codec_.column_count(); ++i) params += (i ? ",?" : "?") + std::to_string(i + 1);
    return "INSERT INTO " + QuoteIdentifier(table_name_) + "(" + codec_.column_list() + ") VALUES(" + params + ")";
  });
  if (!s) return ErrorCode();
  codec_.Bind(s, 1, record(), memos());
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) return db_->Fail(rc);
  TakeCurrent(sqlite3_last_insert_rowid(db_->handle()));
  Changed();
  return SetError(0);
}

// Fields are compared by offset and width against the stored image. For example, if only field 2
// differs, the statement is "UPDATE t SET c2 = ?1 WHERE rowid = ?2", cached under {2}. With no
// difference nothing is written. Zero changed rows means the record is gone.
int SqliteTable::Put() {
  if (!Writes(mode_)) return SetError(kAccessDenied);
  if (!have_current_) return SetError(kRecordNotAvailable);
  // Only the fields that differ from the record as stored are written, so
  // that a key whose fields stayed is not rewritten; a table with memo fields
  // writes them all.
  const auto& fields = table_.layout().layout().fields;
  changed_.clear();
  for (size_t f = 0; f < fields.size(); ++f) {
    uint32_t at = table_.layout().offset(f);
    if (!memos().empty() || std::memcmp(record() + at, current_image_.data() + at, fields[f].width) != 0)
      changed_.push_back(f);
  }
  if (changed_.empty()) return SetError(0);
  if (!memos().empty()) changed_.clear();  // all columns, memos included
  auto it = updates_.find(changed_);
  if (it == updates_.end()) {
    std::vector<std::string> names = codec_.ColumnNames();
    std::string sql = "UPDATE " + QuoteIdentifier(table_name_) + " SET ";
    size_t n = changed_.empty() ? names.size() : changed_.size();
    for (size_t i = 0; i < n; ++i)
      sql += (i ? ", " : "") + QuoteIdentifier(names[changed_.empty() ? i : changed_[i]]) + " = ?" + std::to_string(i + 1);
    Statement s = db_->Prepare(sql + " WHERE rowid = ?" + std::to_string(n + 1));
    if (!s) return ErrorCode();
    it = updates_.emplace(changed_, std::move(s)).first;
  }
  sqlite3_stmt* s = it->second.get();
  sqlite3_reset(s);
  int last;
  if (changed_.empty()) {
    codec_.Bind(s, 1, record(), memos());
    last = int(codec_.column_count()) + 1;
  } else {
    codec_.BindFields(s, 1, changed_, record());
    last = int(changed_.size()) + 1;
  }
  sqlite3_bind_int64(s, last, current_);
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) return db_->Fail(rc);
  if (sqlite3_changes(db_->handle()) == 0) return SetError(kRecordNotAvailable);
  // The image now matches what was written, so the next PUT writes only later edits.
  current_image_.assign(record(), record() + table_.record_size());
  Changed();
  return SetError(0);
}

// have_current_ is cleared even when no row was deleted, so a second DELETE returns
// kRecordNotAvailable without reaching the database.
int SqliteTable::Delete() {
  if (!Writes(mode_)) return SetError(kAccessDenied);
  if (!have_current_) return SetError(kRecordNotAvailable);
  sqlite3_stmt* s = Cached(-3, [&] { return "DELETE FROM " + QuoteIdentifier(table_name_) + " WHERE rowid = ?1"; });
  if (!s) return ErrorCode();
  sqlite3_bind_int64(s, 1, current_);
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) return db_->Fail(rc);
  have_current_ = false;
  if (sqlite3_changes(db_->handle()) == 0) return SetError(kRecordNotAvailable);
  Changed();
  return SetError(0);
}

int64_t SqliteTable::Count(sqlite3_stmt* s) {
  // A null statement means the prepare failed. The count is 0, and Prepare's error stays.
  if (!s) return 0;
  int rc = sqlite3_step(s);
  int64_t n = rc == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
  sqlite3_reset(s);
  if (rc != SQLITE_ROW) db_->Fail(rc);  // a damaged file: not an empty table
  else SetError(0);
  return n;
}

int64_t SqliteTable::Records() {
  return Count(Cached(-4, [&] { return "SELECT count(*) FROM " + QuoteIdentifier(table_name_); }));
}

// Counts the records the key's optional condition admits, through the key's index. A missing index
// is reported as a key to rebuild.
int64_t SqliteTable::Records(int key) {
  int64_t n = Count(Cached(-2000 - key, [&] {
    std::string opt = codec_.OptCondition(size_t(key));
    return "SELECT count(*)" + FromIndex(size_t(key)) + (opt.empty() ? "" : " WHERE " + opt);
  }));
  if (ErrorCode() != 0) KeyStatementFailed();
  return n;
}

// Only reading is authorized while a query is prepared.
int ReadOnly(void*, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// The given text is prepared once only to check it: one read-only statement that returns columns,
// followed by nothing but blanks and semicolons. The wrapped select is what Next steps. The
// authorizer covers both prepares and is removed on every path, because the lambda always returns.
int SqliteTable::Query(std::string_view select, std::span<const std::string> parameters) {
  StopCursor();
  query_ = Statement();
  have_current_ = false;
  sqlite3* h = db_->handle();
  sqlite3_set_authorizer(h, ReadOnly, nullptr);
  int code = [&] {
    const std::string sql = ToUtf8(select);
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(h, sql.c_str(), int(sql.size()), &raw, &tail);
    Statement given(raw);
    if (rc != SQLITE_OK) return db_->Fail(rc);
    // The text after the first statement; anything there besides blanks and semicolons means more
    // than one statement.
    std::string_view rest(tail, sql.c_str() + sql.size() - tail);
    if (!given || rest.find_first_not_of(" \t\r\n;") != std::string_view::npos ||
        !sqlite3_stmt_readonly(given.get()) || sqlite3_column_count(given.get()) == 0)
      return SetFileError("only one SELECT that reads may run", SQLITE_AUTH);
    // The query's columns go to the fields of their names, through a select
    // over it that gives the table's columns in their order.
    std::string statement(sql.c_str(), tail);
    // Trailing semicolons would break the statement once it is placed inside parentheses.
    while (!statement.empty() && (statement.back() == ';' || std::isspace(uint8_t(statement.back()))))
      statement.pop_back();
    std::map<std::string, std::string> given_columns;  // by upper-case name
    for (int c = 0; c < sqlite3_column_count(given.get()); ++c) {
      const char* name = sqlite3_column_name(given.get(), c);
      // emplace keeps the first column of each upper-case name, so a later duplicate is ignored.
      if (name) given_columns.emplace(Upper1251(name), name);
    }
    std::string columns;
    for (const std::string& name : codec_.ColumnNames()) {
      auto it = given_columns.find(Upper1251(name));
      // Each table column takes the query column of the same name, compared ignoring case, or
      // NULL. For example, with columns A, B and C and a query giving b and x, the select is NULL,
      // q.b, NULL, and x is dropped.
      columns += (columns.empty() ? "" : ", ") + (it == given_columns.end() ? "NULL" : "q." + QuoteIdentifier(it->second));
    }
    Statement wrapped = db_->Prepare("SELECT " + columns + " FROM (" + statement + ") AS q");
    if (!wrapped) return ErrorCode();
    for (size_t i = 0; i < parameters.size(); ++i) {
      // Parameters are bound to the wrapped statement as UTF-8 text, in order, as ?1, ?2 and so
      // on.
      std::string value = ToUtf8(parameters[i]);
      sqlite3_bind_text(wrapped.get(), int(i + 1), value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
    query_ = std::move(wrapped);
    return SetError(0);
  }();
  sqlite3_set_authorizer(h, nullptr, nullptr);
  return code;
}

// Needs an exclusive open. Every row is deleted, while the table, its catalog row and its indexes
// stay.
int SqliteTable::Empty() {
  if (!Exclusive(mode_)) return SetError(kExclusiveAccessRequired);
  StopCursor();
  if (db_->Exec("DELETE FROM " + QuoteIdentifier(table_name_))) return ErrorCode();
  have_current_ = false;
  Changed();
  return SetError(0);
}

// Needs an exclusive open. VACUUM rebuilds the main database file as a whole, not only this table.
int SqliteTable::Pack() {
  if (!Exclusive(mode_)) return SetError(kExclusiveAccessRequired);
  StopCursor();
  return db_->Exec("VACUUM");
}

// Opens exclusively without the key check when not already open. Every index on the table that has
// SQL is dropped and the keys are made anew, all in one savepoint. Cached statements are dropped
// because they may name the old indexes. The table is closed again only if this call opened it,
// and the build's outcome is kept.
int SqliteTable::Build() {
  bool opened_here = !is_open();
  if (opened_here && OpenTable(kExclusive, false)) return ErrorCode();
  if (!Exclusive(mode_)) return SetError(kExclusiveAccessRequired);
  StopCursor();
  statements_.clear();
  updates_.clear();
  int code = [&] {
    Savepoint sp(*db_);
    if (!sp.ok()) return ErrorCode();
    std::vector<std::string> old;
    {
      // "sql IS NOT NULL" leaves out SQLite's automatic indexes, which cannot be dropped by name.
      Statement s = db_->Prepare("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 AND sql IS NOT NULL");
      if (!s) return ErrorCode();
      sqlite3_bind_text(s.get(), 1, table_name_.data(), int(table_name_.size()), SQLITE_TRANSIENT);
      while (sqlite3_step(s.get()) == SQLITE_ROW)
        old.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    }
    for (const std::string& index : old)
      if (db_->Exec("DROP INDEX " + QuoteIdentifier(index))) return ErrorCode();
    if (CreateKeys(*db_, table_name_, table_id_)) return ErrorCode();
    return sp.Release();
  }();
  const SavedError outcome;
  if (opened_here) Close();
  outcome.Restore();
  return code;
}

std::string SqliteTable::Send(std::string_view option) {
  std::string upper = Upper1251(option);
  if (upper.starts_with("RECOVER=")) {
    // The value is taken as seconds. atoi gives 0 for text that is not a number. The wait applies
    // to the next OpenTable.
    recover_ms_ = std::atoi(upper.c_str() + 8) * 1000;
  }
  // Any other option is ignored, and the result is always empty and error-free.
  SetError(0);
  return {};
}

// Holds the order plus, once a record has been read, its rowid and, in key order, its image. Reset
// can continue from exactly there.
ReadPosition SqliteTable::Position() const {
  ReadPosition p;
  p.key = order_;
  if (have_last_) {
    p.record = last_rowid_;
    if (order_ >= 0) p.key_image.assign(last_image_.begin(), last_image_.end());
  }
  return p;
}

// For example, record 42 sets last_rowid_ to 41, so kAfter asks for rowid > 41 among equal key
// values. A record of 0 or less starts from the beginning. The image is padded to the record size,
// because BindKey reads key values at their offsets.
int SqliteTable::Reset(const ReadPosition& p) {
  StopCursor();
  query_ = Statement();
  order_ = p.key;
  from_value_ = false;
  // "At or after (values, rowid)" is "after (values, rowid - 1)".
  have_last_ = p.record > 0;
  last_rowid_ = p.record - 1;
  if (order_ >= 0) {
    last_image_.assign(p.key_image.begin(), p.key_image.end());
    last_image_.resize(table_.record_size());
  }
  return SetError(0);
}

}  // namespace

// The only way the rest of the program gets this driver.
std::unique_ptr<TableDriver> MakeSqliteDriver(Table& table) { return std::make_unique<SqliteTable>(table); }

// Trailing blanks are trimmed and the name is split at the last "\!". For example,
// "data\base.db\!Orders" gives file "data/base.db" and table "Orders". Without "\!" the table is
// empty. Only the file part has its backslashes turned to slashes.
PhysicalName SplitPhysicalName(std::string_view name) {
  std::string_view trimmed = TrimRight(name);
  PhysicalName n;
  size_t bang = trimmed.rfind("\\!");
  if (bang == std::string_view::npos) {
    n.file = trimmed;
  } else {
    n.file = trimmed.substr(0, bang);
    n.table = trimmed.substr(bang + 2);
  }
  for (char& c : n.file)
    if (c == '\\') c = '/';
  // Names are program text, in Windows-1251; the file system and the
  // database file take UTF-8.
  n.file = ToUtf8(n.file);
  n.table = ToUtf8(n.table);
  return n;
}

}  // namespace vrk
