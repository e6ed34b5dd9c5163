// A table of a file opened through the layout its file stores.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage/catalog.h"
#include "storage/declaration.h"
#include "storage/table.h"

namespace vrk::tool {

class StoredTableHandle {
 public:
  // Makes FILE's table (letter case of the name ignored) from the layout the
  // file stores, not yet opened. On failure sets *why ("FILE: ...: reason")
  // and returns nullptr.
  static std::unique_ptr<StoredTableHandle> Find(const std::string& file, const std::string& table,
                                                 std::string* why);
  // Find, then OPEN in the given mode.
  static std::unique_ptr<StoredTableHandle> Open(const std::string& file, const std::string& table, int mode,
                                                 std::string* why);
  // The same, printing why on standard error.
  static std::unique_ptr<StoredTableHandle> Open(const std::string& file, const std::string& table,
                                                 int mode);
  // Makes the table of a catalog entry, not yet opened; nullptr with *why
  // set when the entry is damaged.
  static std::unique_ptr<StoredTableHandle> FromEntry(const std::string& file, const StoredTable& entry,
                                                      std::string* why);
  Table& table() { return *table_; }
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<DeclarationHolder> declaration_;
  std::unique_ptr<Table> table_;
  std::string name_;
};

// The tables FILE's catalog lists. On failure (the file missing, not a
// database file of the kit ...) sets *why ("FILE: reason") and returns false.
bool ListTables(const std::string& file, std::vector<StoredTable>* tables, std::string* why);

// The current error as "text (code)", with the file system's text for 90;
// UTF-8. Errors that a file or table commonly meets are told in plain words.
std::string ErrorDescription();
// WHAT: the current error.
std::string ErrorLine(const std::string& what);
// "vrkdb: WHAT: the error text (code)" on standard error; returns 1.
int ReportError(const std::string& what);
// "FILE: no table TABLE in the file".
std::string NoTableLine(const std::string& file, const std::string& table);
// "vrkdb: LINE" on standard error; returns 1.
int Fail(const std::string& line);

}  // namespace vrk::tool
