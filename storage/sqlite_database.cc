#include "storage/sqlite_database.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "platform/files.h"
#include "platform/path_text.h"
#include "storage/collation.h"
#include "storage/crash_point.h"
#include "storage/error.h"
#include "storage/file_hold.h"
#include "storage/new_files.h"
#include "storage/run_token.h"
#include "storage/text1251.h"

namespace vrk {

namespace {

namespace fs = std::filesystem;

// Guards the registry and the new files: a file let go aside (storage/
// file_hold.h) closes on a thread of its own. Recursive, since a Database
// that fails to open is closed while its Get holds the lock.
std::recursive_mutex& FilesLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::map<std::string, std::weak_ptr<Database>>& Registry() {
  static std::map<std::string, std::weak_ptr<Database>> registry;
  return registry;
}

// The files made since DeferSyncOfNewFiles, and the first sync of one that failed.
struct NewFiles {
  bool deferring = false;
  std::set<std::string> paths;
  int failed = 0;
};
NewFiles& New() {
  static NewFiles files;
  return files;
}

int SyncFile(platform::FileHandle fd) {
  int error = platform::SyncData(fd);
  // A failed sync may have dropped the pages it could not write: the file
  // stays unsafe even when a later sync succeeds.
  const std::lock_guard held(FilesLock());
  if (error != 0 && New().failed == 0) New().failed = error;
  return error;
}

// A file counts as writable only when it has a write permission bit and the
// process may write it, so a read-only file stays read-only for root too. The
// folder must be writable as well: the rollback journal is made beside the file.
bool Writable(const std::string& path) {
  return platform::HasWritePermission(path) && platform::CanWrite(path) == 0;
}

// Lock levels of a table open: none, shared, exclusive.
struct LockNeeds {
  int open;   // held by every open; exclusive when others may not open at all
  int write;  // held by writers; exclusive when others may not write
};

LockNeeds NeedsOf(int mode) {
  int access = mode & 0x0F, deny = mode & 0xF0;
  bool writes = access != 0;
  LockNeeds n{1, writes ? 1 : 0};
  if (deny == 0x10 || deny == 0x30) n.open = 2;
  if (deny == 0x10 || deny == 0x20) n.write = 2;
  return n;
}

bool Conflict(int a, int b) { return (a == 2 && b > 0) || (b == 2 && a > 0); }

// Table locks live far beyond any byte SQLite locks, two bytes a table.
constexpr int64_t kLockBase = int64_t(1) << 40;
constexpr uint64_t kLockSlots = uint64_t(1) << 28;

int64_t SlotOffset(const std::string& upper_name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : upper_name) h = (h ^ c) * 1099511628211ull;
  return kLockBase + int64_t(h % kLockSlots) * 2;
}

using platform::SetByteLock;

std::string Key(const std::string& table) { return Upper1251(table); }

int CallBinary(void*, int la, const void* a, int lb, const void* b) { return CollateW1251(la, a, lb, b); }
int CallNocase(void*, int la, const void* a, int lb, const void* b) { return CollateW1251Nocase(la, a, lb, b); }

}  // namespace

int RegisterCollations(sqlite3* db) {
  int rc = sqlite3_create_collation_v2(db, kCollationBinary, SQLITE_UTF8, nullptr, CallBinary, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_collation_v2(db, kCollationNocase, SQLITE_UTF8, nullptr, CallNocase, nullptr);
}

std::string QuoteIdentifier(std::string_view name) {
  std::string q = "\"";
  for (char c : name) {
    q += c;
    if (c == '"') q += '"';
  }
  q += '"';
  return q;
}

int OpenConnection(const std::string& name, sqlite3** db, int flags) {
  // Memory statistics would take a global lock around every allocation of
  // SQLite's; nothing here reads them. A sort's least run is set in pages:
  // at SQLite's 250 a run of 16 KB pages would be 4 MB.
  static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK &&
                                 sqlite3_config(SQLITE_CONFIG_PMASZ, unsigned(kSortRunBytes / kPageSize)) == SQLITE_OK;
  (void)configured;
  return sqlite3_open_v2(name.c_str(), db, flags, nullptr);
}

std::string FileUri(const std::string& path, std::string_view parameters) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += char(c);
    }
  }
  return uri + "?" + std::string(parameters);
}

std::string CanonicalFileName(const std::string& path) {
  std::error_code ec;
  const fs::path file = platform::PathOf(path.empty() ? std::string(" ") : path);
  return platform::TextOf(fs::weakly_canonical(fs::absolute(file, ec), ec));
}

std::shared_ptr<Database> Database::Get(const std::string& path, bool create) {
  const std::string key = CanonicalFileName(path);
  AwaitLetGo(key);
  const std::lock_guard held(FilesLock());
  fs::path file = platform::PathOf(path.empty() ? std::string(" ") : path);
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    SetError(kPathNotFound);
    return nullptr;
  }
  bool exists = fs::exists(file, ec);
  if (!exists && !create) {
    SetError(kFileNotFound);
    return nullptr;
  }
  if (exists && fs::is_directory(file, ec)) {
    SetFileError("is a folder, not a database file", EISDIR);
    return nullptr;
  }
  if (exists && platform::CanRead(path) != 0) {
    SetError(kAccessDenied);
    return nullptr;
  }
  bool dir_writable = Writable(platform::TextOf(dir));
  if (!exists && !dir_writable) {
    SetError(kAccessDenied);
    return nullptr;
  }
  auto& registry = Registry();
  if (auto it = registry.find(key); it != registry.end()) {
    if (auto db = it->second.lock()) return db;
  }

  std::shared_ptr<Database> db(new Database());
  db->path_ = key;
  db->read_only_ = exists && !(Writable(key) && dir_writable);
  // The descriptor that carries the table locks; it also creates a new file,
  // which SQLite would otherwise leave unmade until the first write. Write
  // locks need a descriptor open for writing.
  int error = platform::OpenFile(key, db->read_only_ ? platform::OpenFor::kRead : platform::OpenFor::kReadWriteCreate,
                                 &db->lock_fd_);
  // A file some program holds against writers (FileGuard::DenyWriters) is
  // read as a read-only one is.
  if (error == EBUSY && exists) {
    db->read_only_ = true;
    error = platform::OpenFile(key, platform::OpenFor::kRead, &db->lock_fd_);
  }
  if (error != 0) {
    SetError(error == EACCES || error == EROFS ? kAccessDenied : kFileNotFound);
    return nullptr;
  }
  // URIs only for what is attached (storage/row_copy.cc): the file itself is
  // opened by its absolute path, which never reads as one.
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_URI |
              (db->read_only_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = OpenConnection(key, &db->db_, flags);
  if (rc != SQLITE_OK) {
    if (db->db_) {
      SetFileError(sqlite3_errmsg(db->db_), rc, key);
    } else {
      SetFileError(sqlite3_errstr(rc), rc, key);
    }
    return nullptr;
  }
  RegisterCollations(db->db_);
  sqlite3_busy_timeout(db->db_, 1000);
  sqlite3_extended_result_codes(db->db_, 1);
  // A file that is not a database, or is damaged, shows here.
  if (db->Exec("PRAGMA cache_size=-" + std::to_string(kPageCacheKiB) + "; PRAGMA synchronous=FULL;") != 0 ||
      db->Exec("SELECT count(*) FROM sqlite_master") != 0) {
    return nullptr;
  }
  if (!db->read_only_) {
    Statement journal = db->Prepare("PRAGMA journal_mode=DELETE");
    if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW) return nullptr;
  }
  if (!exists && New().deferring) New().paths.insert(key);
  db->sync_deferred_ = New().paths.count(key) != 0 && !db->read_only_;
  if (db->sync_deferred_ && db->Exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY") != 0) return nullptr;
  if (!exists) {
    // Before the first write, which fixes it.
    if (db->Exec("PRAGMA page_size=" + std::to_string(kPageSize) + "; PRAGMA application_id=" +
                 std::to_string(kApplicationId) + "; PRAGMA user_version=" + std::to_string(kFormatVersion)) != 0)
      return nullptr;
  }
  registry[key] = db;
  return db;
}

Database::~Database() {
  if (!later_keys_.empty()) {
    const SavedError before;
    std::string table;
    MakeLaterKeys(&table);
    before.Restore();
  }
  sqlite3_close_v2(db_);
  if (sync_deferred_ && lock_fd_ != platform::kNoFile) SyncFile(lock_fd_);
  // Only after SQLite let go of the file: closing any descriptor of a file
  // drops the process's POSIX locks on it, SQLite's included.
  if (lock_fd_ != platform::kNoFile) platform::CloseFile(lock_fd_);
  const std::lock_guard held(FilesLock());
  auto& registry = Registry();
  if (auto it = registry.find(path_); it != registry.end() && it->second.expired())
    registry.erase(it);
}

Statement Database::Prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                              nullptr);
  if (rc != SQLITE_OK) {
    Fail(rc);
    return Statement();
  }
  return Statement(stmt);
}

int Database::Exec(const std::string& sql) {
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? SetError(0) : Fail(rc);
}

int Database::Fail(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        return SetError(kDuplicateKey);
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SetError(kFileLocked);
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return SetError(kAccessDenied);
    default:
      break;
  }
  // A write the disk had no room for may reach SQLite as an I/O error (a
  // sync, say): the operator is told the cause.
  const int system_error = platform::SystemErrno(sqlite3_system_errno(db_));
  if ((rc & 0xFF) == SQLITE_IOERR && (system_error == ENOSPC || system_error == EDQUOT))
    return SetFileError(sqlite3_errstr(SQLITE_FULL), rc, path_);
  return SetFileError(sqlite3_errmsg(db_), rc, path_);
}

void Database::AddLaterKeys(std::vector<LaterKey> keys) {
  for (LaterKey& k : keys) later_keys_.push_back(std::move(k));
}

std::vector<Database::LaterKey>::const_iterator Database::FindLaterKey(std::string_view index) const {
  return std::find_if(later_keys_.begin(), later_keys_.end(), [&](const LaterKey& k) { return k.index == index; });
}

bool Database::IsLaterKey(std::string_view index) const { return FindLaterKey(index) != later_keys_.end(); }

// A key made inside a transaction that is open may still be rolled back
// with it: it stays listed, and is made again if need be (the statements
// hold IF NOT EXISTS).
int Database::MakeLaterKey(std::string_view index) {
  const auto it = FindLaterKey(index);
  if (it == later_keys_.end()) return 0;
  if (int code = Exec(it->sql); code != 0) return code;
  if (!in_transaction_ && sqlite3_get_autocommit(db_)) later_keys_.erase(it);
  return 0;
}

int Database::MakeLaterKeys(std::string* table) {
  if (later_keys_.empty()) return SetError(0);
  CrashPoint("keys");
  // The sort that makes a key keeps as much in memory as the page cache may
  // hold, and then more for merging; a smaller share keeps the run's memory
  // flat at a small cost in temporary files. The keys are made beside the
  // conversion of the next file (storage/file_hold.h): the sort takes no
  // second thread of its own, nor the memory of a second share.
  const bool own = !in_transaction_ && sqlite3_get_autocommit(db_);
  Exec("PRAGMA main.cache_size=-" + std::to_string(kPageCacheKiB / 8));
  int code = own ? Exec("BEGIN") : 0;
  for (const LaterKey& k : later_keys_) {
    if ((code = Exec(k.sql)) != 0) {
      *table = k.table;
      break;
    }
  }
  // A commit that fails is told as the failure of the first table's keys.
  if (code == 0 && own && (code = Exec("COMMIT")) != 0) *table = later_keys_.front().table;
  const SavedError outcome;
  if (code != 0 && own) Exec("ROLLBACK");
  Exec("PRAGMA main.cache_size=-" + std::to_string(kPageCacheKiB));
  outcome.Restore();
  // Keys that failed are given up: the file then answers that its keys must
  // be rebuilt, as after a crash on the way.
  if (own) later_keys_.clear();
  return code;
}

int Database::JournalPageOneFirst() {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &s, nullptr);
  const uint32_t user_version = rc == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW ? uint32_t(sqlite3_column_int(s, 0)) : 0;
  sqlite3_finalize(s);
  if (!IsRunToken(user_version)) return SetError(0);
  // Rewriting the value it has marks page 1 as changed.
  return Exec("PRAGMA user_version=" + std::to_string(int32_t(user_version)));
}

TableShare& Database::Share(const std::string& table) { return shares_[Key(table)]; }

bool Database::Unclaimed(const std::string& table) {
  auto it = shares_.find(Key(table));
  return it == shares_.end() || it->second.modes.empty();
}

int Database::SetLock(const std::string& table, int wait_ms) {
  const std::string key = Key(table);
  LockNeeds need{0, 0};
  for (int m : shares_[key].modes) {
    LockNeeds n = NeedsOf(m);
    need.open = std::max(need.open, n.open);
    need.write = std::max(need.write, n.write);
  }
  off_t at = SlotOffset(key);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    if (SetByteLock(lock_fd_, at, need.open) && SetByteLock(lock_fd_, at + 1, need.write) &&
        SetWritersLock())
      return 0;
    if (std::chrono::steady_clock::now() >= deadline) return kFileLocked;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Shared while any open of this process writes the file, so that a FileGuard
// elsewhere keeps it out, and is kept out by one.
bool Database::SetWritersLock() {
  bool writes = false;
  for (const auto& [name, share] : shares_)
    for (int m : share.modes) writes = writes || (m & 0x0F) != 0;
  return SetByteLock(lock_fd_, kWritersLockByte, writes ? 1 : 0);
}

int Database::Claim(const std::string& table, int mode, int wait_ms) {
  TableShare& share = Share(table);
  LockNeeds n = NeedsOf(mode);
  for (int other : share.modes) {
    LockNeeds o = NeedsOf(other);
    if (Conflict(n.open, o.open) || Conflict(n.write, o.write)) return SetError(kFileLocked);
  }
  share.modes.push_back(mode);
  if (SetLock(table, wait_ms) != 0) {
    share.modes.pop_back();
    SetLock(table, 0);  // back to what the other opens hold
    return SetError(kFileLocked);
  }
  return 0;
}

void Database::Release(const std::string& table, int mode) {
  TableShare& share = Share(table);
  for (auto it = share.modes.begin(); it != share.modes.end(); ++it) {
    if (*it == mode) {
      share.modes.erase(it);
      break;
    }
  }
  SetLock(table, 0);  // a downgrade or unlock never waits
}

int Database::EnsureCatalog() {
  return Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kCatalogTable +
              "(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
              " layout TEXT NOT NULL)");
}

bool Database::FindCatalog(const std::string& table, CatalogEntry* entry) {
  Statement s = Prepare(std::string("SELECT id, layout FROM ") + kCatalogTable + " WHERE name = ?1");
  if (!s) {
    ClearError();  // no catalog: the file holds no table of ours
    return false;
  }
  sqlite3_bind_text(s.get(), 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
  entry->id = sqlite3_column_int64(s.get(), 0);
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
  entry->layout = text ? text : "";
  return true;
}

void DeferSyncOfNewFiles() {
  const std::lock_guard held(FilesLock());
  New().deferring = true;
}

int SyncNewFiles() {
  AwaitAllLetGo();
  const std::lock_guard held(FilesLock());
  for (const std::string& path : New().paths) {
    platform::FileHandle fd;
    if (int error = platform::OpenFile(path, platform::OpenFor::kReadWrite, &fd); error != 0) {
      if (error != ENOENT && New().failed == 0) New().failed = error;  // a file removed since needs nothing
      continue;
    }
    SyncFile(fd);
    platform::CloseFile(fd);
  }
  return New().failed;
}

}  // namespace vrk
