#include "tools/vrkdb/stored_table.h"

#include <cstdio>

#include "storage/catalog.h"
#include "storage/error.h"
#include "storage/text1251.h"

namespace vrk::tool {

std::string ErrorDescription() {
  std::string text = ToUtf8(ErrorText()) + " (" + std::to_string(ErrorCode()) + ")";
  if (ErrorCode() == kFileSystemError)
    text += ": " + FileErrorText() + " (" + std::to_string(FileErrorCode()) + ")";
  return text;
}

int ReportError(const std::string& what) {
  std::fprintf(stderr, "vrkdb: %s: %s\n", what.c_str(), ErrorDescription().c_str());
  return 1;
}

std::unique_ptr<StoredTableHandle> StoredTableHandle::Open(const std::string& file,
                                                           const std::string& table, int mode) {
  std::vector<StoredTable> tables;
  if (ListStoredTables(file, &tables)) {
    ReportError(file);
    return nullptr;
  }
  for (const StoredTable& t : tables) {
    if (!EqualsIgnoreCase1251(t.name, table)) continue;
    auto handle = std::unique_ptr<StoredTableHandle>(new StoredTableHandle());
    std::string error;
    handle->declaration_ = DeclarationHolder::FromCanonicalText(FromUtf8(t.name), t.layout, &error);
    if (!handle->declaration_) {
      std::fprintf(stderr, "vrkdb: %s: table %s: damaged catalog entry: %s\n", file.c_str(),
                   t.name.c_str(), error.c_str());
      return nullptr;
    }
    handle->name_ = t.name;
    handle->table_ = std::make_unique<Table>(handle->declaration_->declaration());
    handle->table_->name_variable() = FromUtf8(file) + "\\!" + FromUtf8(t.name);
    if (handle->table_->OPEN(mode)) {
      ReportError(file + ": " + t.name);
      return nullptr;
    }
    return handle;
  }
  std::fprintf(stderr, "vrkdb: %s: no table %s in the file\n", file.c_str(), table.c_str());
  return nullptr;
}

}  // namespace vrk::tool
