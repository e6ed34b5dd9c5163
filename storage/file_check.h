// The checks a database file must pass before a program may take it as the
// source of a run: it can be read, is one of our database files, is whole,
// and has no unfinished write beside it. The file is opened read-only and
// never changed; in particular a rollback journal beside it is never played
// into it (it may belong to another file of the same name).
#pragma once

#include <functional>
#include <future>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrk {

// These values name the problems; the programs map them to their texts.
enum class FileProblem {
  kNone,
  kMissing,
  kFolder,          // a folder bears the file's name
  kDanglingLink,    // a symbolic link to a file that is not there
  kNotRegularFile,  // a device, a pipe, a socket
  kUnreadable,      // no permission to read, or the open failed
  kEmpty,           // size 0
  kNotDatabase,     // not an SQLite database file
  kUnfinishedWrite, // a hot rollback journal lies beside it
  kDamaged,         // the integrity check failed, or the file is cut short
  kNoCatalog,       // an SQLite file without the kit's catalog
  kReadOnly,        // no write permission (the file is whole)
  kReadOnlyFileSystem,  // on a file system mounted read-only (the file is whole)
};

// A whole file that cannot be written: it serves for reading.
inline bool WriteProtected(FileProblem p) { return p == FileProblem::kReadOnly || p == FileProblem::kReadOnlyFileSystem; }

struct FileCheck {
  FileProblem problem = FileProblem::kNone;
  std::string detail;  // SQLite's first complaint for kDamaged, in English; a link's target
  int error = 0;       // the file system's reason (errno) of kUnreadable, when there is one
};

// Checks the file at `path` (a file system path). With `full` the whole file
// is read (PRAGMA quick_check); otherwise only its header and catalog.
FileCheck CheckDatabaseFile(const std::string& path, bool full = true);

// The tables of a whole file with their record counts, in catalog order,
// read without touching the file or a journal beside it. Empty on failure.
struct TableCount {
  std::string table;
  int64_t records;
};
// With `wanted`, only the tables it accepts are counted and listed.
std::vector<TableCount> CountTables(const std::string& path,
                                    const std::function<bool(const std::string&)>& wanted = {});
// CountTables(path) of every table, on a thread of its own: files counted
// side by side, or while the caller goes on.
std::shared_future<std::vector<TableCount>> CountTablesAside(const std::string& path);

// The records of one table, named as a table's NAME is ("FILE\!TABLE",
// Windows-1251), read the same way; -1 when the file or the table is not
// there or cannot be counted.
int64_t StoredRecords(std::string_view name);

// Whether the name `path` is taken, even by a link that leads nowhere.
bool NameTaken(const std::string& path);

// True when `path` + "-journal" holds a rollback journal that SQLite would
// play back into the file on the next open.
bool HasHotJournal(const std::string& path);

// Plays the hot journal beside `path` back into the file, as SQLite does on
// the next open: for a program that changes its files in place and never
// renames them, such a journal is its own unfinished write. 0, or the SQLite
// result code of the failure (the file is then left as it was).
int RollBackUnfinishedWrite(const std::string& path);

}  // namespace vrk
