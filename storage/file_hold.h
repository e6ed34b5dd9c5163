// Keeps a database file open between the uses of its tables. The process
// shares one connection per file while any of its tables is open, and lets
// it go with the last one; a run that goes through many tables of a file
// holds the file instead, so that the connection (with its schema and page
// cache) is made once.
//
// Holding takes no lock: other processes see nothing of it.
#pragma once

#include <memory>
#include <string>

namespace vrk {

class Database;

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

 private:
  std::shared_ptr<Database> db_;
};

}  // namespace vrk
