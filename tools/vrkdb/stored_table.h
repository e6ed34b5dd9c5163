// A table of a file opened through the layout its file stores.
#pragma once

#include <memory>
#include <string>

#include "storage/declaration.h"
#include "storage/table.h"

namespace vrk::tool {

class StoredTableHandle {
 public:
  // Opens FILE's table (letter case of the name ignored) in the given mode.
  // On failure prints the reason on standard error and returns nullptr.
  static std::unique_ptr<StoredTableHandle> Open(const std::string& file, const std::string& table,
                                                 int mode);
  Table& table() { return *table_; }
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<DeclarationHolder> declaration_;
  std::unique_ptr<Table> table_;
  std::string name_;
};

// The current error as "text (code)", with the file system's text for 90; UTF-8.
std::string ErrorDescription();
// "vrkdb: WHAT: the error text (code)" on standard error; returns 1.
int ReportError(const std::string& what);

}  // namespace vrk::tool
