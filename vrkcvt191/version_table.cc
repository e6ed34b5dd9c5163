#include "vrkcvt191/version_table.h"

#include "layouts/program_tables.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"

namespace vrk::converter {

namespace {

// The program's VERSIA: its record buffer lives as long as the program, so a
// read of an empty table returns what it last held.
Table& Versia() { return layouts::Vrkcvt191Tables()["VERSIA"]; }

// Opens the version table for writing, making the table (and its file) first
// when it is missing.
int OpenForWriting(Table& t) {
  if (t.OPEN(kReadWriteShared) == kFileNotFound && t.CREATE() == 0) return t.OPEN(kReadWriteShared);
  return ErrorCode();
}

}  // namespace

std::string VersionTable(std::string_view value, std::string_view file, std::string_view mode) {
  Table& t = Versia();
  t.name_variable() = std::string(TrimRight(file)) + "\\!VERSIA";
  std::string upper = Upper1251(mode);
  const Field& name = t.layout().layout().fields[0];
  if (upper == "GET") {
    if (t.OPEN(kReadWriteShared) != 0) {
      t.CLOSE();
      return {};
    }
    t.SET();
    t.NEXT();
    t.CLOSE();
    return GetText(name, t.FieldAt(0));
  }
  if (upper == "SET") {
    if (OpenForWriting(t) != 0) {
      t.CLOSE();
      return {};
    }
    t.SET();
    if (t.NEXT() == 0) t.DELETE();
    SetText(name, t.FieldAt(0), value);
    t.ADD();
    t.CLOSE();
  }
  return {};
}

}  // namespace vrk::converter
