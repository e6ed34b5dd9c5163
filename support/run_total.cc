/*
 * Sums the records of the tables named "FILE\!TABLE". The names are grouped by file, and each file
 * is asked once through CountTables. A predicate passes only that file's named tables, comparing
 * names without regard to cp1251 letter case. Names without the separator are skipped.
 */
#include "support/run_total.h"

#include <algorithm>
#include <map>

#include "storage/file_check.h"
#include "storage/text1251.h"

namespace vrk::support {

namespace {

constexpr std::string_view kSeparator = "\\!";

long Sum(const std::vector<TableCount>& counts) {
  long sum = 0;
  for (const TableCount& c : counts)
    if (c.records > 0) sum += long(c.records);
  return sum;
}

}  // namespace

long RecordsInTables(const std::vector<std::string>& tables) {
  std::map<std::string, std::vector<std::string>> by_file;
  for (const std::string& t : tables) {
    // rfind splits at the last separator, so the file part may itself contain "\!".
    const std::size_t at = t.rfind(kSeparator);
    if (at == std::string::npos) continue;
    by_file[t.substr(0, at)].push_back(t.substr(at + kSeparator.size()));
  }
  long sum = 0;
  // Only the named tables are counted: a whole file's count would read all of it.
  for (const auto& [file, names] : by_file) {
    auto named = [&](const std::string& table) {
      return std::any_of(names.begin(), names.end(),
                         [&](const std::string& n) { return EqualsIgnoreCase1251(n, table); });
    };
    sum += Sum(CountTables(file, named));
  }
  return sum;
}

}  // namespace vrk::support
