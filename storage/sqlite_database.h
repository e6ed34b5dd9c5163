// One database file as seen by this process: a single SQLite connection
// shared by every table open in the file, the file's catalog, and the table
// locks that make open modes hold between processes.
//
// Internal to storage/.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vrk {

// The name of the catalog table that every database file holds.
inline constexpr const char* kCatalogTable = "vrk_catalog";
// Written into every new file's header ("VRK1"), so that tools can tell the
// kit's files from other SQLite files. Frozen.
inline constexpr int kApplicationId = 0x56524B31;
inline constexpr int kFormatVersion = 1;
// The page cache of each connection, in KiB.
inline constexpr int kPageCacheKiB = 8192;
// The page size of every file the kit makes. The widest records (a register
// record of AA15, an act of AKT: about 4 KB as stored) then fit on a page of
// their own instead of running on to an overflow page, and a whole-table
// read (a copy, the making of a key) takes a quarter of the reads.
inline constexpr int kPageSize = 16384;
// The least that a sort which makes a key keeps in memory before it writes a
// sorted run out, whatever the page size (SQLite's is 250 pages).
inline constexpr int kSortRunBytes = 1 << 20;
// The byte of a file's lock range that every writer of the file holds shared
// while it has a table open for writing, and that a FileGuard holds exclusive
// to keep all writers out. Beside the table locks (from 2^40 up). Frozen: other
// processes of the kit rely on it.
inline constexpr int64_t kWritersLockByte = (int64_t(1) << 40) - 1;

// sqlite3_open_v2, with SQLite's process-wide settings made first: they can
// only be made before its first connection of any kind, so every connection
// of the kit opens through here.
int OpenConnection(const std::string& name, sqlite3** db, int flags);

// The URI of a file with SQLite's query `parameters` ("mode=ro"), for a
// connection opened with SQLITE_OPEN_URI: the characters that a URI gives a
// meaning to are escaped, so that any file name stays just a name.
std::string FileUri(const std::string& path, std::string_view parameters);

// A prepared statement, finalized on destruction.
class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* s) : stmt_(s) {}
  Statement(Statement&& o) noexcept : stmt_(o.stmt_) { o.stmt_ = nullptr; }
  Statement& operator=(Statement&& o) noexcept {
    std::swap(stmt_, o.stmt_);
    return *this;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// What this process knows of one table of the file.
struct TableShare {
  uint64_t generation = 0;  // bumped by every write; readers re-seek when it moved
  std::vector<int> modes;   // open modes of this process's open tables
};

class Database {
 public:
  // The connection for a file, shared within the process. With create set, a
  // missing file is created. On failure returns nullptr with the error state
  // set (2, 3, 5 or 90).
  static std::shared_ptr<Database> Get(const std::string& path, bool create);
  ~Database();

  sqlite3* handle() const { return db_; }
  const std::string& path() const { return path_; }
  bool read_only() const { return read_only_; }

  // Prepares SQL; on failure returns an empty statement with the error set.
  Statement Prepare(std::string_view sql);
  // Runs SQL without results; returns 0 or the error set.
  int Exec(const std::string& sql);
  // Maps a SQLite failure on this connection to an error code and sets it.
  int Fail(int sqlite_rc);

  // Claims a table for an open in the given mode, against this process's
  // other opens and other processes; waits up to wait_ms for other processes.
  // Returns 0 or 32.
  int Claim(const std::string& table, int mode, int wait_ms);
  void Release(const std::string& table, int mode);
  // True when no open of this process holds the table.
  bool Unclaimed(const std::string& table);
  TableShare& Share(const std::string& table);

  // The catalog: the stored layout text and id of a table.
  struct CatalogEntry {
    int64_t id = 0;
    std::string layout;
  };
  bool FindCatalog(const std::string& table, CatalogEntry* entry);
  int EnsureCatalog();

  // Transactions of LOGOUT.
  bool in_transaction() const { return in_transaction_; }
  void set_in_transaction(bool on) { in_transaction_ = on; }
  void SetBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }
  // In a file that carries a run token (storage/run_token.h), journals page
  // 1 first in the transaction just begun, so that the journal carries the
  // token before any page of the file can be written. 0 or the error set.
  int JournalPageOneFirst();

  // Keys that a copy into a new table left out (storage/row_copy.h), to be
  // made once the table is filled: all of them by MakeLaterKeys, which a
  // file that closes with some still to make runs first; one of them sooner,
  // by MakeLaterKey, when a statement is about to walk it. Until made, a
  // table of this process opens without them.
  struct LaterKey {
    std::string table, index, sql;
  };
  void AddLaterKeys(std::vector<LaterKey> keys);
  bool HasLaterKeys() const { return !later_keys_.empty(); }
  bool IsLaterKey(std::string_view index) const;
  // 0, or the error set (nothing to make is 0).
  int MakeLaterKey(std::string_view index);
  // Every key still to make, in one transaction of its own, or in the one
  // open. 0, or the error set and `*table` naming the table of the key that
  // failed (of the first key when their commit failed); in a transaction of its own the keys are then given up, and the
  // tables that needed them answer that their keys must be rebuilt.
  int MakeLaterKeys(std::string* table);

 private:
  Database() = default;
  int SetLock(const std::string& table, int wait_ms);
  std::vector<LaterKey>::const_iterator FindLaterKey(std::string_view index) const;
  bool SetWritersLock();

  sqlite3* db_ = nullptr;
  platform::FileHandle lock_fd_ = platform::kNoFile;
  std::string path_;
  bool read_only_ = false;
  bool sync_deferred_ = false;  // a new file: synced once, when it closes
  bool in_transaction_ = false;
  std::map<std::string, TableShare> shares_;  // by upper-case table name
  std::vector<LaterKey> later_keys_;
};

// The name under which the process knows a database file: its absolute
// path with links resolved, as far as they exist.
std::string CanonicalFileName(const std::string& path);

// Double-quoted SQL identifier.
std::string QuoteIdentifier(std::string_view name);

}  // namespace vrk
