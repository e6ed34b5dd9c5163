/*
 * Collects a report per converted table and turns it into the log's summary lines and a JSON
 * report file. Summary adds the counts over all tables, then explains each table that does not
 * reconcile. Write lists every table and the record counts of each new file, reusing counts that
 * CountAhead started earlier, so CountAhead is only of use before Write.
 */
#include "shell/run_report.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "storage/file_check.h"
#include "storage/text1251.h"
#include "shell/program_options.h"

namespace vrk::shell {

namespace {

std::string Line(const std::string& utf8) { return FromUtf8(utf8) + "\r\n"; }

}  // namespace

bool RunReport::Reconciles() const {
  for (const TableReport& t : tables_)
    if (!t.reconciles()) return false;
  return true;
}

std::string RunReport::Summary() const {
  TableReport sum;
  for (const TableReport& t : tables_) {
    sum.read += t.read;
    sum.written += t.written;
    sum.dropped += t.dropped;
    sum.refused += t.refused;
    sum.earlier += t.earlier;
    sum.kept += t.kept;
  }
  // Kept and earlier appear only when non-zero, so a plain run's summary line stays short.
  std::string text = Line("Итог: таблиц " + std::to_string(tables_.size()) + ", прочитано " + std::to_string(sum.read) +
                          ", записано " + std::to_string(sum.written) + ", отброшено по правилам " +
                          std::to_string(sum.dropped) + ", не принято " + std::to_string(sum.refused) +
                          (sum.kept ? ", отложено " + std::to_string(sum.kept) : "") +
                          (sum.earlier ? ", перенесено прежде " + std::to_string(sum.earlier) : ""));
  for (const TableReport& t : tables_) {
    if (t.reconciles()) continue;
    // With the old table's count known and reading short of it, only the reading gap is named:
    // stored 100 and read 98 give "прочитано 98 из 100".
    if (t.stored >= 0 && t.read != t.stored) {
      text += Line("Не сходится: " + t.file + " " + t.table + ": прочитано " + std::to_string(t.read) + " из " +
                   std::to_string(t.stored) + " записей старой таблицы");
      continue;
    }
    text += Line("Не сходится: " + t.file + " " + t.table + ": прочитано " + std::to_string(t.read) + ", записано " +
                 std::to_string(t.written) + ", отброшено " + std::to_string(t.dropped) + ", не принято " +
                 std::to_string(t.refused) + (t.kept ? ", отложено " + std::to_string(t.kept) : ""));
  }
  return text;
}

void RunReport::CountAhead(const std::string& file) {
  // Starts counting a new file now; Write then takes this future instead of starting another
  // count.
  ahead_.emplace_back(file, CountTablesAside(file));
}

bool RunReport::Write(const std::string& path, const std::string& program,
                      const std::vector<std::pair<std::string, std::string>>& about,
                      const std::string& outcome) const {
  using nlohmann::json;
  json tables = json::array();
  std::vector<std::string> files;
  for (const TableReport& t : tables_) {
    tables.push_back({{"file", t.file},
                      {"table", t.table},
                      {"source", t.source},
                      {"how", t.how},
                      {"case", t.conversion},
                      {"read", t.read},
                      {"written", t.written},
                      {"dropped", t.dropped},
                      {"dropped_by", t.dropped_by},
                      {"refused", t.refused},
                      {"reconciled", t.reconciles()}});
    if (t.earlier) tables.back()["earlier"] = t.earlier;
    if (!t.kept_in.empty()) tables.back()["kept_in"] = t.kept_in;
    // Stored is written only when non-negative; kept and kept_by go in together.
    if (t.stored >= 0) tables.back()["stored"] = t.stored;
    if (t.kept) {
      tables.back()["kept"] = t.kept;
      tables.back()["kept_by"] = t.kept_by;
    }
    // Each new file appears once, in the order its first table comes.
    if (std::find(files.begin(), files.end(), t.file) == files.end()) files.push_back(t.file);
  }
  // Each file counted on a thread of its own, unless it was counted ahead.
  std::vector<std::shared_future<std::vector<TableCount>>> counted;
  for (const std::string& f : files) {
    auto ahead = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a.first == f; });
    // All futures are made before any is waited on, so the files are counted side by side.
    counted.push_back(ahead != ahead_.end() ? ahead->second : CountTablesAside(f));
  }
  json new_files = json::array();
  for (size_t i = 0; i < files.size(); ++i) {
    json counts = json::array();
    // get blocks until that file's count is done.
    for (const TableCount& c : counted[i].get()) counts.push_back({{"table", c.table}, {"records", c.records}});
    new_files.push_back({{"file", files[i]}, {"tables", counts}});
  }
  json report = {{"program", program},
                 {"kit_version", KitVersion()},
                 {"outcome", outcome},
                 {"reconciled", Reconciles()},
                 {"tables", tables},
                 {"new_files", new_files}};
  // The about pairs go at the top level and replace any key of the same name, such as outcome.
  for (const auto& [name, text] : about) report[name] = text;
  std::ofstream out(path);
  out << report.dump(2) << "\n";
  // Success is judged by the stream after a flush; the file closes when out leaves scope.
  return bool(out.flush());
}

}  // namespace vrk::shell
