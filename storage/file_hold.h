// Keeps a database file open between the uses of its tables. The process
// shares one connection per file while any of its tables is open, and lets
// it go with the last one; a run that goes through many tables of a file
// holds the file instead, so that the connection (with its schema and page
// cache) is made once.
//
// Holding takes no lock: other processes see nothing of it.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "storage/error.h"

namespace vrk {

class Database;

// How a file let go aside ended: the keys its copies left for later made
// (storage/row_copy.h), or the first that failed.
struct LetGoOutcome {
  std::string table;                // the table of the key that failed; empty when all were made
  std::optional<SavedError> error;  // set when one failed
};

class FileHold {
 public:
  FileHold() = default;
  // Holds the database file at `path` (a file-system path, UTF-8) when it
  // exists and opens; otherwise holds nothing, and the tables open the file
  // as they always do. The error state is left as it was.
  explicit FileHold(const std::string& path);
  ~FileHold();
  FileHold(FileHold&&) noexcept;
  FileHold& operator=(FileHold&&) noexcept;

  bool held() const { return db_ != nullptr; }

  // Lets the file go once every table of it is closed: the keys left for
  // later are made and the connection closes (a new file is synced then) on
  // a thread of its own, while the caller goes on with other files. Until
  // that thread ends, anything of this process that opens the file waits
  // for it. Where a table is still open, or nothing is left to make, the
  // file is let go here and now.
  std::shared_future<LetGoOutcome> LetGoAside();

 private:
  std::shared_ptr<Database> db_;
};

// Waits until a file let go aside, if it is one, has closed (`path` as
// CanonicalFileName gives it).
void AwaitLetGo(const std::string& path);
// Waits for every file let go aside.
void AwaitAllLetGo();

}  // namespace vrk
