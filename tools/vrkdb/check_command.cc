// check and repair: whether a database file is whole, and rebuilding the key
// indexes of its tables when they are not.
#include <algorithm>
#include <cstdio>

#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/text1251.h"
#include "tools/vrkdb/commands.h"
#include "tools/vrkdb/count_words.h"
#include "tools/vrkdb/file_problem.h"
#include "tools/vrkdb/stored_table.h"

namespace vrk::tool {

namespace {

// How a table of the file stands against its stored layout.
enum class TableState { kWhole, kKeysToRebuild, kBroken };

struct TableCheck {
  TableState state;
  std::string why;  // "FILE: TABLE: reason" unless whole
  std::unique_ptr<StoredTableHandle> handle;  // closed; null when the entry is damaged
};

// Opening a table read-only checks its columns against the layout, then every
// key's index against what the layout makes of it (error 46).
TableCheck CheckTable(const std::string& file, const StoredTable& entry) {
  TableCheck check{TableState::kBroken, {}, StoredTableHandle::FromEntry(file, entry, &check.why)};
  if (!check.handle) return check;
  Table& t = check.handle->table();
  if (t.OPEN(kReadOnlyShared) == 0) {
    t.CLOSE();
    check.state = TableState::kWhole;
    return check;
  }
  if (ErrorCode() == kKeyFileMustBeRebuilt) check.state = TableState::kKeysToRebuild;
  check.why = ErrorLine(file + ": " + entry.name);
  return check;
}

// The whole-file check: integrity, no unfinished write, a catalog. Returns
// the problem's line, empty when the file is sound; a write-protected file
// is sound unless it is to be written.
std::string CheckFile(const std::string& file, bool to_write) {
  FileCheck check = CheckDatabaseFile(file, true);
  if (check.problem == FileProblem::kNone || (WriteProtected(check.problem) && !to_write)) return {};
  return FileProblemLines(file, check);
}

}  // namespace

int Check(const Arguments& args) {
  const std::string& file = args.positional[0];
  std::string problem = CheckFile(file, false);
  std::vector<StoredTable> tables;
  if (problem.empty()) ListTables(file, &tables, &problem);
  if (!problem.empty()) {
    std::printf("%s\n%s: not whole\n", problem.c_str(), file.c_str());
    return 1;
  }
  int problems = 0;
  for (const StoredTable& entry : tables) {
    TableCheck check = CheckTable(file, entry);
    if (check.state == TableState::kWhole) continue;
    ++problems;
    std::printf("%s\n", check.why.c_str());
  }
  std::string tables_text = CountOf(int64_t(tables.size()), "table", "tables");
  if (problems == 0) {
    std::printf("%s: whole (%s)\n", file.c_str(), tables_text.c_str());
    return 0;
  }
  std::printf("%s: not whole: %s in %s\n", file.c_str(), CountOf(problems, "problem", "problems").c_str(),
              tables_text.c_str());
  return 1;
}

int Repair(const Arguments& args) {
  const std::string& file = args.positional[0];
  std::string problem = CheckFile(file, true);
  if (!problem.empty()) {
    problem.insert(std::min(problem.find('\n'), problem.size()),
                   "; repair only rebuilds key indexes, which does not mend that: the file is left alone");
    return Fail(problem);
  }
  std::vector<StoredTable> all, tables;
  std::string why;
  if (!ListTables(file, &all, &why)) return Fail(why);
  bool one = args.positional.size() > 1;
  for (const StoredTable& entry : all)
    if (!one || EqualsIgnoreCase1251(entry.name, args.positional[1])) tables.push_back(entry);
  if (tables.empty() && one) return Fail(NoTableLine(file, args.positional[1]));
  int rebuilt = 0, left = 0;
  for (const StoredTable& entry : tables) {
    TableCheck check = CheckTable(file, entry);
    if (check.state == TableState::kWhole) continue;
    if (check.state == TableState::kKeysToRebuild && check.handle->table().BUILD() == 0 &&
        CheckTable(file, entry).state == TableState::kWhole) {
      ++rebuilt;
      std::printf("%s: %s: keys rebuilt\n", file.c_str(), entry.name.c_str());
      continue;
    }
    ++left;
    if (check.state == TableState::kKeysToRebuild) check.why = ErrorLine(file + ": " + entry.name + ": keys not rebuilt");
    Fail(check.why);
  }
  std::string what = one ? "table " + tables[0].name : "file";
  if (left > 0) {
    std::fprintf(stderr, "vrkdb: %s: the %s is not whole: %s left as %s\n", file.c_str(), what.c_str(),
                 CountOf(left, "table", "tables").c_str(), left == 1 ? "it was" : "they were");
    return 1;
  }
  if (rebuilt == 0)
    std::printf("%s: nothing to rebuild, the %s is whole\n", file.c_str(), what.c_str());
  else
    std::printf("%s: the %s is whole\n", file.c_str(), what.c_str());
  return 0;
}

}  // namespace vrk::tool
