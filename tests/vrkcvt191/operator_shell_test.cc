// What an operator gets beside the conversion: the options, the check that
// changes nothing, the log file, the backups kept on request.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "storage/file_check.h"
#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;



TEST(OperatorShellTest, UnknownArgumentsTouchNothing) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  auto before = Snapshot(dir.path());
  for (const char* args : {"--bogus", "--help --bogus", "LPU_MT.TPS"}) {
    ProgramRun r = RunIn(dir.path(), "vrkcvt191", "", args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.log.find("неизвестный параметр"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Использование: vrkcvt191"), std::string::npos) << r.log;
  }
  for (const char* args : {"--help", "--version"}) EXPECT_EQ(RunIn(dir.path(), "vrkcvt191", "", args).status, 0);
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// Every program of the kit refuses an argument it does not know before it
// touches a file, an empty one among them, wherever it stands, each in a
// folder with the set that it would convert.
TEST(OperatorShellTest, EveryProgramRefusesAnEmptyArgument) {
  const std::pair<const char*, const char*> programs[] = {{"vrkcvt191", "1.82"}, {"stepcvt15", "1.5"},
                                                          {"stepcvt16", "1.6"},  {"stepcvt172", "1.72"},
                                                          {"convert", "f121-old"}};
  for (const auto& [program, version] : programs) {
    TempDir dir(FastTempBase());
    MakeSet(dir.path(), version);
    auto before = Snapshot(dir.path());
    for (const char* args : {"''", "'' --check", "--check ''", "--help ''", "'' --version"}) {
      SCOPED_TRACE(std::string(program) + " " + args);
      ProgramRun r = RunIn(dir.path(), program, "", args);
      EXPECT_EQ(r.status, 2) << r.log;
      EXPECT_TRUE(r.log.starts_with(std::string(program) + ": неизвестный параметр: \"\" (пустой)\n")) << r.log;
      EXPECT_NE(r.log.find(std::string("Использование: ") + program), std::string::npos) << r.log;
    }
    EXPECT_TRUE(Snapshot(dir.path()) == before) << program;
  }
}

// --check says whether a run would go ahead, and changes nothing either way.
TEST(OperatorShellTest, CheckChangesNothingAndAnswersByItsStatus) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& dir);
    int status;
    const char* says;
  } cases[] = {
      {"good set", [](const fs::path&) {}, 0, "Запуск переименует LPU_MT.TPS -> LPU_MT.OLD"},
      {"converted set",
       [](const fs::path& dir) { ASSERT_EQ(RunIn(dir, "vrkcvt191").status, 0); }, 0, "Набор уже в версии 1.91"},
      {"read-only file", [](const fs::path& dir) { chmod((dir / "INV_MT.TPS").c_str(), 0444); }, 1,
       "INV_MT.TPS защищён от записи"},
      {"damaged file", [](const fs::path& dir) { fs::resize_file(dir / "REG_MT.TPS", 10000); }, 1,
       "REG_MT.TPS повреждён"},
      {"missing table",
       [](const fs::path& dir) {
         std::string sql = "sqlite3 '" + (dir / "LPU_MT.TPS").string() +
                           "' \"DROP TABLE AA12; DELETE FROM vrk_catalog WHERE name = 'AA12'\"";
         ASSERT_EQ(std::system(sql.c_str()), 0);
       },
       1, "Нет таблицы LPU_MT.TPS AA12: запуск отметит её строкой «Не вижу файл !»."},
      {"interrupted run",
       [](const fs::path& dir) { RunIn(dir, "vrkcvt191", "VRK_CRASH_AT=table:20"); }, 0,
       "Найдена запись прерванного запуска"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir(FastTempBase());
    MakeSet(dir.path());
    c.prepare(dir.path());
    auto before = Snapshot(dir.path());
    ProgramRun r = RunIn(dir.path(), "vrkcvt191", "", "--check");
    EXPECT_EQ(r.status, c.status) << r.log;
    EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
    EXPECT_TRUE(Snapshot(dir.path()) == before) << "the check changed the folder";
  }
}

TEST(OperatorShellTest, RunLeavesItsLogInAFileNamedOnTheLastLine) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  ProgramRun r = RunIn(dir.path(), "vrkcvt191");
  ASSERT_EQ(r.status, 0) << r.log;
  std::string log_name;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().extension() == ".log") log_name = e.path().filename().string();
  ASSERT_TRUE(log_name.starts_with("vrkcvt191-")) << log_name;
  const std::string report = log_name.substr(0, log_name.size() - 4) + ".json";
  EXPECT_TRUE(r.log.ends_with("Журнал: " + log_name + ", отчёт: " + report + "\n")) << r.log;
  EXPECT_EQ(ReadBytes(dir / log_name), r.terminal) << "the file holds the log as shown, header and verdict too";
}

// The columns of the log are the window's: on the terminal and in the log
// file no line ends in the blanks that pad them (error lines are padded to
// their full width, " Скопирован " ends in one).
TEST(OperatorShellTest, NoLineOfTheTerminalOrTheLogFileEndsInBlanks) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "LPU_MT.TPS").c_str(), &db), SQLITE_OK);
  // Gone with its catalog entry: the run logs it (one left in the catalog
  // would be refused at the start as a table of another layout).
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE AA12; DELETE FROM vrk_catalog WHERE name = 'AA12'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ProgramRun r = RunIn(dir.path(), "vrkcvt191");
  ASSERT_EQ(r.status, 2) << r.log;
  ASSERT_NE(r.log.find("\nAA12 "), std::string::npos) << "an error line, padded in the window: " << r.log;
  std::string log_name;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().extension() == ".log") log_name = e.path().filename().string();
  for (const std::string& text : {r.log, ReadBytes(dir / log_name)}) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) EXPECT_FALSE(line.ends_with(" ")) << "[" << line << "]";
  }
}

TEST(OperatorShellTest, KeepBackupsKeepsThemAfterACleanRun) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  auto before = Snapshot(dir.path());
  ProgramRun r = RunIn(dir.path(), "vrkcvt191", "", "--keep-backups");
  ASSERT_EQ(r.status, 0) << r.log;
  for (const char* f : {"LPU_MT", "REG_MT", "INV_MT"})
    EXPECT_TRUE(ReadBytes(dir / (std::string(f) + ".OLD")) == before[std::string(f) + ".TPS"]) << f;
  EXPECT_FALSE(fs::exists(dir / "vrkcvt191.run"));
}

// The new files reach the disk once, at the end of their pass and of the
// run: a sync that fails there (the first one, as the pass over LPU_MT ends)
// is remembered, and the backups stay for the next start.
TEST(OperatorShellTest, NewFilesThatCannotBeSyncedKeepTheBackups) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  auto before = Snapshot(dir.path());
  ProgramRun r = RunIn(dir.path(), "vrkcvt191",
                       "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e trace=fdatasync "
                       "-e inject=fdatasync:error=EIO:when=1");
  EXPECT_EQ(r.status, 2) << r.log;
  EXPECT_NE(r.log.find("Новые файлы не удалось записать на диск: Input/output error"), std::string::npos) << r.log;
  for (const char* f : {"LPU_MT", "REG_MT", "INV_MT"})
    EXPECT_TRUE(ReadBytes(dir / (std::string(f) + ".OLD")) == before[std::string(f) + ".TPS"]) << f;
  ProgramRun next = RunIn(dir.path(), "vrkcvt191");
  EXPECT_EQ(next.status, 0) << next.log;
}

// The report's figures against the source files themselves: every record
// read is accounted for, and the new files hold what was written.
TEST(OperatorShellTest, ReportReconcilesWithTheSourceFiles) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  ProgramRun r = RunIn(dir.path(), "vrkcvt191", "", "--keep-backups");
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("Итог: таблиц 58, прочитано "), std::string::npos) << r.log;
  std::string report_name;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().extension() == ".json") report_name = e.path().filename().string();
  ASSERT_FALSE(report_name.empty());
  EXPECT_NE(r.log.find("отчёт: " + report_name), std::string::npos);
  nlohmann::json report = nlohmann::json::parse(ReadBytes(dir / report_name));
  EXPECT_EQ(report["outcome"], "done");
  EXPECT_EQ(report["reconciled"], true);

  std::map<std::string, int64_t> source, written_to;
  for (const char* f : {"LPU_MT", "REG_MT", "INV_MT"})
    for (const TableCount& c : CountTables(dir / (std::string(f) + ".OLD"))) source[f + ("/" + c.table)] = c.records;
  // Two cases read an old table of another name; AN22 is filled twice.
  const std::map<int, std::string> other_source = {{151, "AA15D"}, {501, "AN2"}};
  int64_t dropped = 0;
  for (const auto& t : report["tables"]) {
    std::string file = t["file"].get<std::string>().substr(0, 6), table = t["table"];
    SCOPED_TRACE(table);
    int conversion = t["case"];
    std::string old = other_source.count(conversion) ? other_source.at(conversion) : table;
    EXPECT_EQ(t["read"].get<int64_t>(), source[file + "/" + old]);
    EXPECT_EQ(t["read"].get<int64_t>(),
              t["written"].get<int64_t>() + t["dropped"].get<int64_t>() + t["refused"].get<int64_t>());
    dropped += t["dropped"].get<int64_t>();
    written_to[t["file"].get<std::string>() + "/" + table] += t["written"].get<int64_t>();
    if (table == "AN22") written_to[t["file"].get<std::string>() + "/" + table] = t["written"];  // made anew
  }
  EXPECT_GT(dropped, 0) << "the sample holds records the rules drop";
  for (const auto& f : report["new_files"])
    for (const auto& t : f["tables"]) {
      std::string key = f["file"].get<std::string>() + "/" + t["table"].get<std::string>();
      if (written_to.count(key)) {
        EXPECT_EQ(t["records"].get<int64_t>(), written_to[key]) << key;
      }
    }
}

}  // namespace
}  // namespace vrk::testing
