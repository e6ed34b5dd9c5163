// A folder with a sample set for the step converters, the real programs run
// in it with the console, and what the tests read back: the log with its
// times masked, the records of a table, the record counts of a file and the
// run's JSON report.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "storage/file_check.h"
#include "tests/temp_dir.h"
#include "tests/test_paths.h"
#include "tests/vrkcvt191/set_files.h"

namespace vrk::testing {

// Put before a program to run it under strace. LeakSanitizer cannot work in a
// process that strace traces, so a sanitized build's leak check is off there.
inline const std::string kStrace = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq ";

class StepSet : public ::testing::Test {
 public:
  TempDir dir{FastTempBase()};

  // A sample set of the version in the folder, emptied first.
  void Sample(const std::string& version) {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    MakeSet(dir.path(), version);
  }

  // Runs a program of the kit in the folder; the log's lines, with the times
  // of the completion lines masked as "Время=T" (they vary from run to run).
  std::vector<std::string> Run(const std::string& program, const std::string& env = "",
                               const std::string& args = "") {
    ProgramRun r = RunIn(dir.path(), program, env, args);
    status = r.status;
    static const std::regex kTime("Время=[0-9:]*");
    std::vector<std::string> lines;
    std::istringstream in(r.log);
    for (std::string line; std::getline(in, line);) lines.push_back(std::regex_replace(line, kTime, "Время=T"));
    return lines;
  }

  // vrkdb in the folder, its output into `out`; its exit status.
  int Vrkdb(const std::string& args, const std::string& out = "/dev/null") {
    std::string cmd = "cd '" + dir.path().string() + "' && '" + BinDir() + "/vrkdb' " + args + " > '" + out + "' 2>&1";
    return WEXITSTATUS(std::system(cmd.c_str()));
  }

  // Appends JSON lines to a table with vrkdb load; its exit status.
  int Load(const std::string& file, const std::string& table, const std::string& jsonl) {
    const std::string in = dir / "load.jsonl";
    std::ofstream(in) << jsonl << "\n";
    int code = Vrkdb("load " + file + " " + table + " < '" + in + "'");
    std::filesystem::remove(in);
    return code;
  }

  // The records of a table in stored order, as vrkdb dumps them.
  std::vector<nlohmann::json> Dump(const std::string& file, const std::string& table) {
    const std::string out = dir / "dump.jsonl";
    EXPECT_EQ(Vrkdb("dump " + file + " " + table, out), 0) << table;
    std::vector<nlohmann::json> records;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    std::filesystem::remove(out);
    return records;
  }

  // Table name -> records, for a file of the set.
  std::map<std::string, int64_t> Counts(const std::string& file) {
    std::map<std::string, int64_t> counts;
    for (const TableCount& c : CountTables(dir / file)) counts[c.table] = c.records;
    return counts;
  }

  // Runs SQL on a file of the set directly, as another SQLite client would.
  void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / file).c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // The JSON report of the program's last run in the folder.
  nlohmann::json Report(const std::string& program) {
    std::filesystem::path last;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (!name.starts_with(program + "-") || !name.ends_with(".json")) continue;
      if (last.empty() || e.last_write_time() >= std::filesystem::last_write_time(last)) last = e.path();
    }
    std::ifstream in(last);
    return last.empty() ? nlohmann::json() : nlohmann::json::parse(in);
  }

  int status = -1;
};

}  // namespace vrk::testing
