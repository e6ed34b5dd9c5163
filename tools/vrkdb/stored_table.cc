/*
 * Turns the storage kit's current error into readable messages and builds table handles from the
 * layout each file's catalog stores. Find lists the file's catalog through ListTables, matches the
 * table name ignoring letter case and hands the entry to FromEntry, which rebuilds the declaration
 * and the Table. Open adds OPEN on top of Find. Failures travel back as "FILE: reason" strings,
 * and Fail prints them with the "vrkdb:" prefix.
 */
#include "tools/vrkdb/stored_table.h"

#include <cstdio>

#include "storage/error.h"
#include "storage/text1251.h"
#include "tools/vrkdb/file_problem.h"

namespace vrk::tool {

namespace {

// What the errors a file or a table meets when it is opened mean here.
struct ErrorWords {
  int code;
  const char* text;
};
constexpr ErrorWords kErrorWords[] = {
    {kFileNotFound, "the file does not exist"},
    {kPathNotFound, "its folder does not exist"},
    {kAccessDenied, "cannot be written: the file or its folder is write-protected"},
    {kFileLocked, "in use by another program"},
    {kKeyFileMustBeRebuilt, "a key's index is missing or differs from the stored layout; vrkdb repair rebuilds it"},
    {kInvalidRecordDeclaration, "the SQL table does not have the columns of its stored layout"},
};

}  // namespace

// Known codes get plain words in place of the kit's text. Any other code uses the kit's text
// converted to UTF-8, and a file-system error also gets the system's own text and code.
std::string ErrorDescription() {
  for (const ErrorWords& w : kErrorWords)
    if (w.code == ErrorCode()) return std::string(w.text) + " (" + std::to_string(w.code) + ")";
  std::string text = ToUtf8(ErrorText()) + " (" + std::to_string(ErrorCode()) + ")";
  if (ErrorCode() == kFileSystemError)
    text += ": " + FileErrorText() + " (" + std::to_string(FileErrorCode()) + ")";
  return text;
}

std::string ErrorLine(const std::string& what) { return what + ": " + ErrorDescription(); }

int ReportError(const std::string& what) { return Fail(ErrorLine(what)); }

std::string NoTableLine(const std::string& file, const std::string& table) {
  return file + ": no table " + table + " in the file";
}

int Fail(const std::string& line) {
  std::fprintf(stderr, "vrkdb: %s\n", line.c_str());
  return 1;
}

bool ListTables(const std::string& file, std::vector<StoredTable>* tables, std::string* why) {
  // The file is checked first, so a missing or foreign file gets its own reason before its catalog
  // is read.
  std::string reason = UnreadableFileReason(file);
  if (!reason.empty()) {
    *why = reason;
    return false;
  }
  // ListStoredTables returns 0 on success; otherwise the current error is described against the
  // file.
  if (ListStoredTables(file, tables) == 0) return true;
  *why = ErrorLine(file);
  return false;
}

std::unique_ptr<StoredTableHandle> StoredTableHandle::FromEntry(const std::string& file, const StoredTable& entry,
                                                                std::string* why) {
  auto handle = std::unique_ptr<StoredTableHandle>(new StoredTableHandle());
  std::string error;
  // declaration_ is declared before table_, so it is destroyed after the Table built from its
  // declaration.
  handle->declaration_ = DeclarationHolder::FromCanonicalText(FromUtf8(entry.name), entry.layout, &error);
  if (!handle->declaration_) {
    *why = file + ": table " + entry.name + ": damaged catalog entry: " + error;
    return nullptr;
  }
  handle->name_ = entry.name;
  handle->table_ = std::make_unique<Table>(handle->declaration_->declaration());
  // The table's name is the file path, then "\!", then the table, e.g. "a.tps\!T".
  handle->table_->name_variable() = FromUtf8(file) + "\\!" + FromUtf8(entry.name);
  return handle;
}

std::unique_ptr<StoredTableHandle> StoredTableHandle::Find(const std::string& file, const std::string& table,
                                                           std::string* why) {
  std::vector<StoredTable> tables;
  if (!ListTables(file, &tables, why)) return nullptr;
  // When two entries differ only in case, the first listed wins.
  for (const StoredTable& t : tables)
    if (EqualsIgnoreCase1251(t.name, table)) return FromEntry(file, t, why);
  *why = NoTableLine(file, table);
  return nullptr;
}

std::unique_ptr<StoredTableHandle> StoredTableHandle::Open(const std::string& file, const std::string& table,
                                                           int mode, std::string* why) {
  auto handle = Find(file, table, why);
  // A nonzero OPEN result is a failure, and the handle is then dropped. If Find failed, *why is
  // already set.
  if (handle && handle->table().OPEN(mode)) {
    *why = ErrorLine(file + ": " + handle->name());
    return nullptr;
  }
  return handle;
}

std::unique_ptr<StoredTableHandle> StoredTableHandle::Open(const std::string& file, const std::string& table,
                                                           int mode) {
  std::string why;
  auto handle = Open(file, table, mode, &why);
  // Fail's return value of 1 is not used; callers test for nullptr.
  if (!handle) Fail(why);
  return handle;
}

}  // namespace vrk::tool
