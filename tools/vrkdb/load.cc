// load: JSON lines from standard input into an existing table, all or nothing.
#include <cstdio>
#include <iostream>

#include "storage/error.h"
#include "tools/vrkdb/commands.h"
#include "tools/vrkdb/count_words.h"
#include "tools/vrkdb/record_json.h"
#include "tools/vrkdb/stored_table.h"

namespace vrk::tool {

int Load(const Arguments& args) {
  const std::string& file = args.positional[0];
  auto handle = StoredTableHandle::Open(file, args.positional[1], kReadWriteDenyWrite);
  if (!handle) return 1;
  Table& t = handle->table();
  // One transaction for the whole load, so that a bad line leaves the table
  // as it was; LOGOUT waits up to 10 seconds for other writers.
  if (LOGOUT(10, {&t})) return ReportError(file + ": " + handle->name());
  std::string line;
  long number = 0, added = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string error;
    nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded()) error = "not valid JSON";
    if (error.empty() && JsonToRecord(object, t, &error) && t.ADD() != 0)
      error = ErrorDescription();
    if (!error.empty()) {
      ROLLBACK();
      std::fprintf(stderr, "vrkdb: line %ld: %s; nothing was loaded\n", number, error.c_str());
      return 1;
    }
    ++added;
  }
  if (COMMIT()) return ReportError(file + ": " + handle->name());
  std::fprintf(stderr, "vrkdb: %s added to %s\n", CountOf(added, "record", "records").c_str(), handle->name().c_str());
  return 0;
}

}  // namespace vrk::tool
