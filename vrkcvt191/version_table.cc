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
    // Read only: the start checks hold the set's files against writers. A
    // table without a record has no version, whatever the buffer last held.
    bool found = t.OPEN(kReadOnlyShared) == 0 && t.SET() == 0 && t.NEXT() == 0;
    t.CLOSE();
    return found ? GetText(name, t.FieldAt(0)) : std::string();
  }
  if (upper == "SET") {
    // Through the registry, which makes the table and its file when missing.
    // The first failure stays in the error state for the caller.
    SetError(0);
    SavedError failed;  // none yet
    auto check = [&](int code) {
      if (code != 0 && failed.code() == 0) failed = SavedError();
    };
    Table* registered = support::UseTable("VERSIA");
    if (registered && registered->is_open()) {
      registered->SET();
      int read = registered->NEXT();
      if (read == 0) check(registered->DELETE());
      else if (read != kRecordNotAvailable) check(read);
      SetText(name, registered->FieldAt(0), value);
      check(registered->ADD());
    } else {
      if (ErrorCode() == 0) SetError(kFileNotOpen);
      check(ErrorCode());
    }
    support::ReleaseTable("VERSIA");
    failed.Restore();
  }
  return {};
}

}  // namespace vrk::converter
