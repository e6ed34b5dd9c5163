#include "support/run_total.h"

#include <map>

#include "storage/file_check.h"
#include "storage/text1251.h"

namespace vrk::support {

namespace {

constexpr std::string_view kSeparator = "\\!";

long Sum(const std::vector<TableCount>& counts, const std::vector<std::string>* only) {
  long sum = 0;
  for (const TableCount& c : counts) {
    if (c.records <= 0) continue;
    if (only != nullptr) {
      bool wanted = false;
      for (const std::string& name : *only) wanted = wanted || EqualsIgnoreCase1251(name, c.table);
      if (!wanted) continue;
    }
    sum += long(c.records);
  }
  return sum;
}

}  // namespace

long RecordsInFiles(const std::vector<std::string>& files) {
  long sum = 0;
  for (const std::string& f : files) sum += Sum(CountTables(f), nullptr);
  return sum;
}

long RecordsInTables(const std::vector<std::string>& tables) {
  std::map<std::string, std::vector<std::string>> by_file;
  for (const std::string& t : tables) {
    const std::size_t at = t.rfind(kSeparator);
    if (at == std::string::npos) continue;
    by_file[t.substr(0, at)].push_back(t.substr(at + kSeparator.size()));
  }
  long sum = 0;
  for (const auto& [file, names] : by_file) sum += Sum(CountTables(file), &names);
  return sum;
}

}  // namespace vrk::support
