#include "vrkcvt191/version_table.h"

#include "layouts/program_tables.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "support/table_registry.h"

namespace vrk::converter {

namespace {

// The program's VERSIA: its record buffer lives as long as the program, so a
// read of an empty table returns what it last held.
Table& Versia() { return layouts::Vrkcvt191Tables()["VERSIA"]; }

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
    // Through the registry, which makes the table and its file when missing.
    Table* registered = support::UseTable("VERSIA");
    if (registered && registered->is_open()) {
      registered->SET();
      if (registered->NEXT() == 0) registered->DELETE();
      SetText(name, registered->FieldAt(0), value);
      registered->ADD();
    }
    support::ReleaseTable("VERSIA");
  }
  return {};
}

}  // namespace vrk::converter
