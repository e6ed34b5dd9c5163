#include "storage/file_check.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <future>

#include "platform/path_text.h"
#include "platform/files.h"
#include "storage/collation.h"
#include "storage/file_hold.h"
#include "storage/sqlite_database.h"
#include "storage/table_driver.h"

namespace vrk {

namespace {

// Whether the file begins with `magic`; -1 with errno set when it cannot be
// opened or read.
int StartsWith(const std::string& path, const char* magic, size_t size) {
  platform::FileHandle fd;
  int error = platform::OpenFile(path, platform::OpenFor::kRead, &fd);
  std::string head(size, '\0');
  size_t got = 0;
  if (error == 0) {
    error = platform::ReadSome(fd, head.data(), size, &got);
    platform::CloseFile(fd);
  }
  if (error != 0) {
    errno = error;
    return -1;
  }
  return got == size && std::memcmp(head.data(), magic, size) == 0;
}

// A read-only connection that never touches a journal: with immutable=1
// SQLite neither locks nor reads one, so a stray journal stays unplayed.
struct ReadOnlyFile {
  explicit ReadOnlyFile(const std::string& path) {
    // Read as it stands once this process has let it go.
    AwaitLetGo(CanonicalFileName(path));
    // Each is used by the one thread that opened it.
    rc = OpenConnection(FileUri(path, "mode=ro&immutable=1"), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
    if (rc == SQLITE_OK) RegisterCollations(db);
    // Its reads go front to back, page by page: a small cache does, and
    // files read side by side on threads of their own add little memory.
    if (rc == SQLITE_OK) sqlite3_exec(db, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr);
  }
  ~ReadOnlyFile() { sqlite3_close_v2(db); }
  // The first text of a one-column query, or SQLite's error.
  bool First(const char* sql, std::string* text) {
    sqlite3_stmt* s = nullptr;
    int r = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (r == SQLITE_OK) r = sqlite3_step(s);
    bool ok = r == SQLITE_ROW || r == SQLITE_DONE;
    if (r == SQLITE_ROW && sqlite3_column_text(s, 0))
      *text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else if (!ok)
      *text = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return ok;
  }
  sqlite3* db = nullptr;
  int rc;
};

// quick_check may answer with many lines, under a heading "*** in database
// main ***"; the first line after the headings is its first complaint.
std::string FirstComplaint(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, 3, "***") != 0) return text.substr(start, end - start);
    start = end + 1;
  }
  return text;
}

}  // namespace

bool NameTaken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(platform::PathOf(path), ec));
}

bool HasHotJournal(const std::string& path) {
  // SQLite's own rule: a journal that is not empty and whose first byte is
  // not zero is played back. One whose header is still zero was never
  // synced, so the database file was not changed under it.
  std::ifstream in(path + "-journal", std::ios::binary);
  char first = 0;
  return in.get(first) && first != 0;
}

int RollBackUnfinishedWrite(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = OpenConnection(path, &db, SQLITE_OPEN_READWRITE);
  // The first read takes the shared lock, and SQLite rolls the journal back.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

std::vector<TableCount> CountTables(const std::string& path, const std::function<bool(const std::string&)>& wanted) {
  std::vector<TableCount> counts;
  ReadOnlyFile file(path);
  if (file.rc != SQLITE_OK) return counts;
  std::string sql = std::string("SELECT name FROM ") + kCatalogTable + " ORDER BY id";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(file.db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (!wanted || wanted(name)) counts.push_back({std::move(name), -1});
    }
  }
  sqlite3_finalize(s);
  for (TableCount& c : counts) {
    std::string text;
    std::string count = "SELECT count(*) FROM " + QuoteIdentifier(c.table);
    if (file.First(count.c_str(), &text)) c.records = std::atoll(text.c_str());
  }
  return counts;
}

std::shared_future<std::vector<TableCount>> CountTablesAside(const std::string& path) {
  return std::async(std::launch::async, [path] { return CountTables(path); }).share();
}

int64_t StoredRecords(std::string_view name) {
  const PhysicalName at = SplitPhysicalName(name);
  platform::PathInfo info;
  if (at.table.empty() || platform::Inspect(at.file, &info) != 0) return -1;
  ReadOnlyFile file(at.file);
  std::string text;
  if (file.rc != SQLITE_OK || !file.First(("SELECT count(*) FROM " + QuoteIdentifier(at.table)).c_str(), &text))
    return -1;
  return std::atoll(text.c_str());
}

FileCheck CheckDatabaseFile(const std::string& path, bool full) {
  FileCheck check;
  auto fail = [&](FileProblem p, std::string detail = {}) {
    check.problem = p;
    check.detail = std::move(detail);
    return check;
  };
  auto unreadable = [&](int error, std::string detail = {}) {
    fail(FileProblem::kUnreadable, std::move(detail));
    check.error = error;
    return check;
  };
  platform::PathInfo info;
  if (int error = platform::Inspect(path, &info); error != 0) {
    std::error_code ec;
    if (error == ENOENT && std::filesystem::is_symlink(platform::PathOf(path), ec))
      return fail(FileProblem::kDanglingLink, platform::TextOf(std::filesystem::read_symlink(platform::PathOf(path), ec)));
    return error == ENOENT ? fail(FileProblem::kMissing) : unreadable(error);
  }
  if (info.folder) return fail(FileProblem::kFolder);
  if (!info.regular) return fail(FileProblem::kNotRegularFile);
  if (int error = platform::CanRead(path); error != 0) return unreadable(error);
  if (info.size == 0) return fail(FileProblem::kEmpty);
  static const char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  const int header = StartsWith(path, kHeader, sizeof kHeader);
  if (header < 0) return unreadable(errno);
  if (header == 0) return fail(FileProblem::kNotDatabase);
  if (HasHotJournal(path)) return fail(FileProblem::kUnfinishedWrite);

  ReadOnlyFile file(path);
  if (file.rc != SQLITE_OK) return unreadable(file.db ? platform::SystemErrno(sqlite3_system_errno(file.db)) : 0, sqlite3_errstr(file.rc));
  std::string text;
  if (full) {
    if (!file.First("PRAGMA quick_check", &text) || text != "ok") return fail(FileProblem::kDamaged, FirstComplaint(text));
  } else if (!file.First("SELECT count(*) FROM sqlite_master", &text)) {
    return fail(FileProblem::kDamaged, text);
  }
  text.clear();
  std::string sql = std::string("SELECT name FROM sqlite_master WHERE type='table' AND name='") + kCatalogTable + "'";
  if (!file.First(sql.c_str(), &text)) return fail(FileProblem::kDamaged, text);
  if (text != kCatalogTable) return fail(FileProblem::kNoCatalog);
  if (!platform::HasWritePermission(path)) return fail(FileProblem::kReadOnly);
  if (int error = platform::CanWrite(path); error != 0)
    return fail(error == EROFS ? FileProblem::kReadOnlyFileSystem : FileProblem::kReadOnly);
  return check;
}

}  // namespace vrk
