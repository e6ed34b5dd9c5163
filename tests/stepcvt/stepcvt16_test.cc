// stepcvt16 on a sample 1.6 set, run as an operator runs it, and the
// command line that every step converter shares.
#include <algorithm>

#include "tests/stepcvt/step_fixture.h"

namespace vrk::testing {
namespace {

using nlohmann::json;

class Stepcvt16Test : public StepSet {};

// The fields the two layouts share keep their values; the new ones are empty.
void ExpectUpgraded(const std::vector<json>& before, const std::vector<json>& after,
                    const std::vector<std::string>& added) {
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    for (const auto& [field, value] : before[i].items()) {
      if (after[i].contains(field)) {
        EXPECT_EQ(after[i][field], value) << i << " " << field;
      }
    }
    for (const std::string& field : added) {
      const json& v = after[i][field];
      EXPECT_TRUE(v == "" || v == 0) << i << " " << field << " " << v;
    }
  }
}

TEST_F(Stepcvt16Test, SampleConvertsBothTablesAndASecondRunFindsThemDone) {
  Sample("1.6");
  const std::vector<json> aa15 = Dump("LPU_MT.TPS", "AA15"), aa157 = Dump("LPU_MT.TPS", "AA157");
  std::vector<std::string> log = Run("stepcvt16");
  EXPECT_EQ(status, 0);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "LPU_MT.TPS\\!AA15    Ok !    Время=T");
  EXPECT_EQ(log[1], "LPU_MT.TPS\\!AA157    Ok !    Время=T");
  EXPECT_EQ(log[2], "Итог: таблиц 2, прочитано 50, записано 50, отброшено по правилам 0, не принято 0");
  EXPECT_TRUE(log[3].starts_with("Журнал: stepcvt16-"));
  ExpectUpgraded(aa15, Dump("LPU_MT.TPS", "AA15"), {"OKOF", "NAKTP", "NAKTV", "CONTRACT"});
  ExpectUpgraded(aa157, Dump("LPU_MT.TPS", "AA157"), {"SIMN"});
  EXPECT_EQ(Counts("LPU_MT.TPS").count("VERSIA"), 0u) << "this step writes no version";

  log = Run("stepcvt16");
  EXPECT_EQ(status, 0);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "LPU_MT.TPS\\!AA15 Уже сконвертирован !");
  EXPECT_EQ(log[1], "LPU_MT.TPS\\!AA157 Уже сконвертирован !");
}

// A table of the plan in neither the layout before the step nor the one
// after it, or with a key index gone, would fail only after other tables
// were converted: every step converter refuses it at its start checks, and
// --check says the same. A key index gone is mended by vrkdb repair.
TEST_F(Stepcvt16Test, TableInNeitherLayoutIsRefusedAtTheStart) {
  const std::string kept = "Конвертация не начата, файлы набора не тронуты.";
  struct Case {
    const char* program;
    const char* version;
    std::string prepare;  // vrkdb arguments, or SQL on LPU_MT.TPS after "sql:"
    std::string message;
  };
  const std::vector<Case> cases = {
      {"stepcvt16", "1.6", "create LPU_MT.TPS AA15 --layout AA15O --program stepcvt15 --replace",
       "В файле LPU_MT.TPS таблица AA15 хранится не в той структуре: конвертор берёт её в структуре версии 1.6 "
       "или 1.7. Её структуру покажет vrkdb schema LPU_MT.TPS AA15"},
      {"stepcvt15", "1.5", "create LPU_MT.TPS AA3 --layout AA1OK --program stepcvt172 --replace",
       "В файле LPU_MT.TPS таблица AA3 хранится не в той структуре: конвертор берёт её в структуре версии 1.5 "
       "или 1.6."},
      {"stepcvt172", "1.72", "create LPU_MT.TPS AA16 --layout AA16O --program stepcvt15 --replace",
       "В файле LPU_MT.TPS таблица AA16 хранится не в той структуре: конвертор берёт её в структуре версии 1.72 "
       "или 1.81."},
      {"stepcvt172", "1.72", "index", "В файле LPU_MT.TPS у таблицы AA16 нет ключа "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.prepare);
    Sample(c.version);
    if (c.prepare == "index") {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((dir / "LPU_MT.TPS").c_str(), &db), SQLITE_OK);
      std::string index;
      sqlite3_exec(
          db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'AA16' LIMIT 1",
          [](void* out, int, char** v, char**) { return *static_cast<std::string*>(out) = v[0], 0; }, &index, nullptr);
      sqlite3_close(db);
      ASSERT_FALSE(index.empty());
      Sql("LPU_MT.TPS", "DROP INDEX \"" + index + "\"");
    } else {
      ASSERT_EQ(Vrkdb(c.prepare), 0);
    }
    const auto before = Snapshot(dir.path());
    std::vector<std::string> out = Run(c.program, "", "--check");
    EXPECT_EQ(status, 1);
    ASSERT_GE(out.size(), 2u);
    EXPECT_TRUE(out[1].starts_with("Запуск не состоится: " + c.message)) << out[1];
    std::vector<std::string> log = Run(c.program);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_TRUE(log[1].starts_with(c.message)) << log[1];
    EXPECT_EQ(log[2], kept);
    EXPECT_EQ(Snapshot(dir.path()), before) << "nothing changed";
    if (c.prepare != "index") continue;
    EXPECT_NE(log[1].find("Перестройте ключи командой vrkdb repair LPU_MT.TPS"), std::string::npos) << log[1];
    EXPECT_EQ(Vrkdb("repair LPU_MT.TPS"), 0);
    Run(c.program);
    EXPECT_EQ(status, 0);
  }
}

// A step converter without a file that it converts refuses at its start
// checks and names the file, a run and --check alike; nothing is made, not
// even a log file. A name in lower case is not the file, and the log says so.
TEST_F(Stepcvt16Test, MissingFileOfTheSetIsRefusedAtTheStart) {
  const std::string upper_case =
      ": имена файлов набора пишутся заглавными буквами. Переименуйте его в ";
  struct Case {
    const char* program;
    const char* version;  // the sample, or none
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"stepcvt16", nullptr, {}, {"Не вижу файл LPU_MT.TPS"}},
      {"stepcvt15", nullptr, {}, {"Не вижу файл LPU_MT.TPS", "Не вижу файл REG_MT.TPS"}},
      {"stepcvt16", "1.6", {{"LPU_MT.TPS", "lpu_mt.tps"}},
       {"Не вижу файл LPU_MT.TPS", "В папке есть lpu_mt.tps" + upper_case + "LPU_MT.TPS и запустите конвертор снова."}},
      {"stepcvt15", "1.5", {{"REG_MT.TPS", "Reg_Mt.tps"}},
       {"", "Не вижу файл REG_MT.TPS", "В папке есть Reg_Mt.tps" + upper_case + "REG_MT.TPS и запустите конвертор снова."}},
      {"stepcvt172", "1.72", {{"LPU_MT.TPS", "lpu_mt.TPS"}},
       {"Не вижу файл LPU_MT.TPS", "В папке есть lpu_mt.TPS" + upper_case + "LPU_MT.TPS и запустите конвертор снова."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + ::testing::PrintToString(c.log));
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    if (c.version) Sample(c.version);
    for (const auto& [from, to] : c.renames) std::filesystem::rename(dir / from, dir / to);
    const auto before = Snapshot(dir.path());
    EXPECT_EQ(Run(c.program), c.log);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Snapshot(dir.path()), before);

    std::vector<std::string> check = Run(c.program, "", "--check");
    EXPECT_EQ(status, 1);
    std::vector<std::string> said = c.log;
    if (said.front().empty()) said.erase(said.begin());
    said.front() = "Запуск не состоится: " + said.front();
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(std::vector<std::string>(check.begin() + 1, check.end()), said);
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
}

TEST_F(Stepcvt16Test, CommandLineOfTheStepConverters) {
  Sample("1.6");
  const auto before = Snapshot(dir.path());
  std::vector<std::string> out = Run("stepcvt16", "", "--help");
  EXPECT_EQ(status, 0);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "Использование: stepcvt16 [ПАРАМЕТР]");
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.find("--keep-backups") != l.npos; }), 1);
  out = Run("stepcvt16", "", "--version");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(out.at(0).starts_with("stepcvt16 ")) << out.at(0);
  out = Run("stepcvt16", "", "--bogus");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out.at(0), "stepcvt16: неизвестный параметр: --bogus");
  EXPECT_EQ(Snapshot(dir.path()), before);

  // A damaged file is refused before anything changes.
  std::filesystem::resize_file(dir / "LPU_MT.TPS", std::filesystem::file_size(dir / "LPU_MT.TPS") / 2);
  const auto damaged = Snapshot(dir.path());
  out = Run("stepcvt16");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(out.at(0).starts_with("Файл LPU_MT.TPS повреждён")) << out.at(0);
  EXPECT_EQ(Snapshot(dir.path()), damaged);
}

}  // namespace
}  // namespace vrk::testing
