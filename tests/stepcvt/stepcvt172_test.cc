// stepcvt172 on sample 1.72 sets, run as an operator runs it: the log line
// by line, what the rules and the merges make of the tables, the version
// records, a second run, the start checks and the tables it cannot take.
#include <algorithm>
#include <set>

#include "tests/stepcvt/step_fixture.h"

namespace vrk::testing {
namespace {

using nlohmann::json;

const std::vector<std::string> kFirstRunLog = {
    "LPU_MT.TPS\\!AA15    Ok !    Время=T",
    " Конвертор AA157 !",
    "    Ok !    Время=T",
    "    отброшено 5 зап.: в AA15 нет позиции с теми же OKPO, FOKPO и INVN",  // the merge's drops, under its line
    "LPU_MT.TPS\\!AA12    Ok !    Время=T",
    "LPU_MT.TPS\\!AA16    Ok !    Время=T",
    "LPU_MT.TPS\\!AA155    Ok !    Время=T",
    "LPU_MT.TPS\\!AA156    Ok !    Время=T",
    "LPU_MT.TPS\\!AA11    Ok !    Время=T",
    "LPU_MT.TPS\\!AA1    Ok !    Время=T",
    "LPU_MT.TPS\\!AA1ok удалена: в версии 1.81 такой таблицы нет; её записей: 2.",
    "REG_MT.TPS\\!AA_RO1    Ok !    Время=T",
    "Итог: таблиц 11, прочитано 257, записано 250, отброшено по правилам 7, не принято 0",
};

// The log without its last line, which names the log file and the report.
std::vector<std::string> Body(std::vector<std::string> log) {
  EXPECT_FALSE(log.empty());
  if (!log.empty()) {
    EXPECT_TRUE(log.back().starts_with("Журнал: stepcvt172-")) << log.back();
    log.pop_back();
  }
  return log;
}

class Stepcvt172Test : public StepSet {};

TEST_F(Stepcvt172Test, SampleConvertsEveryTableAndASecondRunFindsItDone) {
  Sample("1.72");
  std::vector<json> aa154 = Dump("LPU_MT.TPS", "AA154");
  std::vector<json> aa157 = Dump("LPU_MT.TPS", "AA157");
  std::vector<json> aa15_before = Dump("LPU_MT.TPS", "AA15");

  EXPECT_EQ(Body(Run("stepcvt172")), kFirstRunLog);
  EXPECT_EQ(status, 0);
  json report = Report("stepcvt172");
  EXPECT_EQ(report["outcome"], "done");
  EXPECT_TRUE(report["reconciled"]);

  // Every AA157 item that AA15 has became an additional AA15 record under a
  // "CVT" number of its place in AA157, keeping the item's number in INVNC.
  std::vector<json> aa15 = Dump("LPU_MT.TPS", "AA15");
  ASSERT_EQ(aa15.size(), aa15_before.size() + 5);
  for (size_t i = 0; i < aa157.size(); ++i) {
    auto item = std::find_if(aa15_before.begin(), aa15_before.end(), [&](const json& r) {
      return r["OKPO"] == aa157[i]["OKPO"] && r["FOKPO"] == aa157[i]["FOKPO"] && r["INVN"] == aa157[i]["INVN"];
    });
    auto added = std::find_if(aa15.begin(), aa15.end(),
                              [&](const json& r) { return r["INVN"] == "CVT" + std::to_string(i + 1); });
    ASSERT_EQ(item != aa15_before.end(), added != aa15.end()) << "AA157 record " << i;
    if (added == aa15.end()) continue;
    const json& r = *added;
    EXPECT_EQ(r["INVNC"], (*item)["INVN"]);
    EXPECT_EQ(r["NAMEMT"], aa157[i]["NAMEMT"]);
    EXPECT_EQ(r["MODEL"], aa157[i]["MODEL"]);
    EXPECT_EQ(r["GOSREESTR"], aa157[i]["REGNUM"]);
    EXPECT_EQ(r["CODO"], (*item)["CODO"]) << "kept from the item";
    EXPECT_EQ(r["DSBAL"], (*item)["DSBAL"]) << "kept from the item";
    EXPECT_TRUE(r["DBAL"].is_null());
    EXPECT_EQ(r["OBNAME"], "");
    EXPECT_EQ(r["PT"], 0.0);
  }

  // AA154's records are periods of AA156 now, and AA154 is gone.
  std::vector<json> aa156 = Dump("LPU_MT.TPS", "AA156");
  std::set<std::string> periods;
  for (const json& r : aa156) periods.insert(r.dump());
  for (const json& s : aa154) {
    json p = {{"OKPO", s["OKPO"]}, {"FOKPO", s["FOKPO"]}, {"INVN", s["INVN"]}, {"DT", s["DN"]}, {"NSM", 1},
              {"KOL", 0}, {"MINCLI", ""}, {"SUMCLI", ""}, {"TEK", ""}, {"PRED", ""}, {"COMM", ""},
              {"IDV", ""}, {"FIO", ""}, {"IM", ""}, {"OTECH", ""}, {"RNR", ""}, {"INI", 0},
              {"PRICHINA", s["COMM"] == "" ? "Неизвестна" : s["COMM"]}};
    if (s["RNR"] == "1") p["RNR"] = "1", p["INI"] = 5, p["PRICHINA"] = "Неисправно";
    if (s["INI"] == "1") p["RNR"] = "1", p["INI"] = 0;
    EXPECT_TRUE(periods.count(p.dump())) << p.dump();
  }
  std::map<std::string, int64_t> lpu = Counts("LPU_MT.TPS");
  EXPECT_EQ(lpu.count("AA154"), 0u);
  EXPECT_EQ(lpu.count("AA1ok"), 0u);
  EXPECT_EQ(lpu.count("TMP"), 0u);

  // The rules of the rebuilds.
  for (const json& r : Dump("LPU_MT.TPS", "AA155")) {
    const double kol = r["KOL"], cena = r["CENA"], cena1 = r["CENA1"];
    EXPECT_DOUBLE_EQ(cena1, kol != 0 ? cena / kol : 0) << r.dump();
  }
  for (const json& r : Dump("LPU_MT.TPS", "AA11")) EXPECT_EQ(r["PP"], r["CODO"]);
  EXPECT_EQ(Dump("LPU_MT.TPS", "AA1or"), (std::vector<json>{{{"OKPO", "02040608"}, {"OOKPO", "00700001"}}}));
  for (const char* file : {"LPU_MT.TPS", "REG_MT.TPS"})
    EXPECT_EQ(Dump(file, "VERSIA"), (std::vector<json>{{{"NAME", "1.81"}}})) << file;

  // A second run: every table converted before, and the merge adds nothing.
  EXPECT_EQ(Body(Run("stepcvt172")), (std::vector<std::string>{
                                         "LPU_MT.TPS\\!AA15 Уже сконвертирован !",
                                         " Конвертор AA157 !",
                                         "    Ok !    Время=T",
                                         "    отброшено 5 зап.: в AA15 нет позиции с теми же OKPO, FOKPO и INVN",
                                         "LPU_MT.TPS\\!AA12 Уже сконвертирован !",
                                         "LPU_MT.TPS\\!AA16 Уже сконвертирован !",
                                         "LPU_MT.TPS\\!AA155 Уже сконвертирован !",
                                         "LPU_MT.TPS\\!AA156 Уже сконвертирован !",
                                         "LPU_MT.TPS\\!AA11 Уже сконвертирован !",
                                         "LPU_MT.TPS\\!AA1 Уже сконвертирован !",
                                         "REG_MT.TPS\\!AA_RO1 Уже сконвертирован !",
                                         "Итог: таблиц 1, прочитано 10, записано 0, отброшено по правилам 5, не "
                                         "принято 0, перенесено прежде 5",
                                     }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Dump("LPU_MT.TPS", "AA15").size(), aa15.size());
}

// Every record of a 1.72 set, through stepcvt172 and vrkcvt191, is in the
// 1.91 files or dropped there by a rule the reports name.
TEST_F(Stepcvt172Test, ChainTo191AccountsForEveryRecord) {
  Sample("1.72");
  const std::map<std::string, int64_t> lpu172 = Counts("LPU_MT.TPS"), reg172 = Counts("REG_MT.TPS");
  Run("stepcvt172");
  ASSERT_EQ(status, 0);
  json step = Report("stepcvt172");
  const int64_t relations = Counts("LPU_MT.TPS").at("AA1or");
  std::vector<std::string> log = Run("vrkcvt191");
  ASSERT_EQ(status, 0) << ::testing::PrintToString(log);
  json last = Report("vrkcvt191");
  EXPECT_TRUE(last["reconciled"]);

  // What stepcvt172 did with the tables it does not hand on unchanged.
  std::map<std::string, json> by_how;
  for (const json& t : step["tables"]) by_how[t["how"].get<std::string>() + " " + t["table"].get<std::string>()] = t;
  EXPECT_EQ(by_how["merge AA157 AA15"]["read"], lpu172.at("AA157"));
  EXPECT_EQ(by_how["merge AA154 AA156"]["written"], lpu172.at("AA154"));
  EXPECT_EQ(by_how["remove AA1ok"]["dropped"], lpu172.at("AA1ok"));
  const int64_t merged = by_how["merge AA157 AA15"]["written"];

  // vrkcvt191 read every other table whole: as many records as the 1.72
  // set held, and the merged ones.
  std::map<std::string, int64_t> read;
  for (const json& t : last["tables"]) read[t["file"].get<std::string>() + " " + t["table"].get<std::string>()] += t["read"].get<int64_t>();
  for (const auto& [table, count] : lpu172) {
    if (table == "AA157" || table == "AA154" || table == "AA1ok") continue;
    int64_t expected = count + (table == "AA15" ? merged : 0) + (table == "AA156" ? lpu172.at("AA154") : 0);
    EXPECT_EQ(read["LPU_MT.TPS " + table], expected) << table;
  }
  for (const auto& [table, count] : reg172) EXPECT_EQ(read["REG_MT.TPS " + table], count) << table;
  EXPECT_EQ(read["LPU_MT.TPS AA1or"], relations);
}

TEST_F(Stepcvt172Test, StartChecksRefuseBeforeAnythingChanges) {
  struct Case {
    const char* what;
    std::function<void(StepSet&)> prepare;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"no files", [](StepSet&) {}, {"Не вижу файл LPU_MT.TPS", "Не вижу файл REG_MT.TPS"}},
      {"no register",
       [](StepSet& s) {
         s.Sample("1.72");
         std::filesystem::remove(s.dir / "REG_MT.TPS");
       },
       {"", "Не вижу файл REG_MT.TPS"}},
      {"a version table without a record",
       [](StepSet& s) {
         s.Sample("1.72");
         EXPECT_EQ(s.Vrkdb("create REG_MT.TPS VERSIA --layout VER --program stepcvt172"), 0);
       },
       {"", "Версия REG_MT.TPS не 1.81"}},
      {"a version of another release",
       [](StepSet& s) {
         s.Sample("1.72");
         s.Vrkdb("create LPU_MT.TPS VERSIA --layout VER --program stepcvt172");
         s.Sql("LPU_MT.TPS", "INSERT INTO VERSIA VALUES('1.72')");
       },
       {"", "Версия LPU_MT.TPS не 1.81"}},
      {"a folder in the place of a file",
       [](StepSet& s) {
         s.Sample("1.72");
         std::filesystem::remove(s.dir / "LPU_MT.TPS");
         std::filesystem::create_directory(s.dir / "LPU_MT.TPS");
       },
       {"Файл LPU_MT.TPS - папка, а не файл базы данных. Уберите её и положите на её место файл набора."}},
      {"a link to nothing",
       [](StepSet& s) {
         s.Sample("1.72");
         std::filesystem::remove(s.dir / "REG_MT.TPS");
         std::filesystem::create_symlink("gone/REG_MT.TPS", s.dir / "REG_MT.TPS");
       },
       {"Файл REG_MT.TPS - ссылка на gone/REG_MT.TPS, а такого файла нет. Верните файл на место или поправьте "
        "ссылку."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    c.prepare(*this);
    const auto before = Snapshot(dir.path());
    EXPECT_EQ(Run("stepcvt172"), c.log);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
}

// A file on a file system mounted read-only: its open for writing fails
// (strace says so to the first open of LPU_MT.TPS). The reason is said, not
// taken for another program at work.
TEST_F(Stepcvt172Test, AFileThatCannotBeOpenedForWritingIsRefusedWithTheReason) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  Sample("1.72");
  const auto before = Snapshot(dir.path());
  std::vector<std::string> log =
      Run("stepcvt172", kStrace + "-o /dev/null -P LPU_MT.TPS -e trace=openat -e inject=openat:error=EROFS:when=1");
  std::erase_if(log, [](const std::string& line) { return line.starts_with("strace: "); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Файл LPU_MT.TPS лежит в файловой системе, смонтированной только для чтения, а конвертор "
                     "меняет его таблицы на месте: перенесите набор туда, где можно писать, или смонтируйте её для "
                     "записи."}));
  EXPECT_EQ(Snapshot(dir.path()), before);
}

// A missing table and a relation table of another layout are logged; the
// run goes on, and neither blocks the version. (A table of the plan in
// another layout refuses the run at its start: Stepcvt16Test.)
TEST_F(Stepcvt172Test, MissingTableIsLoggedAndDoesNotBlockTheVersion) {
  Sample("1.72");
  // AA12 not there at all; a table AA1or of another layout, which must not
  // be made anew over.
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1or --layout AA1OK --program stepcvt172"), 0);
  ASSERT_EQ(Load("LPU_MT.TPS", "AA1or", R"({"OKPO":"1","OKONH":"2"})"), 0);
  Sql("LPU_MT.TPS", "DROP TABLE AA12; DELETE FROM vrk_catalog WHERE name = 'AA12'");
  std::vector<std::string> out = Run("stepcvt172", "", "--check");
  EXPECT_EQ(status, 1) << "a run would log a failure";
  EXPECT_NE(std::find(out.begin(), out.end(), "  LPU_MT.TPS\\!AA12: нет таблицы"), out.end()) << ::testing::PrintToString(out);
  std::vector<std::string> log = Run("stepcvt172");
  EXPECT_EQ(status, 2);
  ASSERT_GE(log.size(), 6u);
  EXPECT_TRUE(log[3].starts_with("    отброшено 5 зап.: ")) << log[3];
  EXPECT_EQ(log[4], "LPU_MT.TPS\\!AA12 Не вижу файл !");
  EXPECT_EQ(log[5], "LPU_MT.TPS\\!AA16    Ok !    Время=T") << "the next table is still handled";
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "LPU_MT.TPS\\!AA1or не открывается: 47 Неверная структура файла; связи учреждений из AA1 в неё "
                      "не записаны."),
            log.end())
      << ::testing::PrintToString(log);
  EXPECT_EQ(Counts("LPU_MT.TPS").at("AA1or"), 1);
  ProgramRun again = RunIn(dir.path(), "stepcvt172");
  EXPECT_TRUE(LastLine(again.terminal).starts_with(
      "Конвертация НЕ завершена: есть ошибки (таблица LPU_MT.TPS\\!AA12: Не вижу файл !). Исходные файлы "
      "сохранены в копиях LPU_MT.OLD, REG_MT.OLD; stepcvt172 --restore вернёт их на место"))
      << again.terminal;

  // Only the missing table: the version is written.
  Sample("1.72");
  Sql("LPU_MT.TPS", "DROP TABLE AA12; DELETE FROM vrk_catalog WHERE name = 'AA12'");
  Run("stepcvt172");
  EXPECT_EQ(status, 2) << "a failure line";
  EXPECT_EQ(Dump("REG_MT.TPS", "VERSIA"), (std::vector<json>{{{"NAME", "1.81"}}}));
}

// The merge of AA157 writes its two lines whatever became of AA15; when
// AA15 is not in the new layout nothing is added, and a third line says so
// where there is an AA157 to merge.
TEST_F(Stepcvt172Test, Aa157MergeKeepsItsLinesWhenAa15IsNotConverted) {
  const std::string skipped = "    LPU_MT.TPS\\!AA157 не перенесена в AA15: таблица AA15 не сконвертирована.";
  const std::string next = "LPU_MT.TPS\\!AA12    Ok !    Время=T";
  struct Case {
    const char* what;
    const char* sql;         // on LPU_MT.TPS, or none
    const char* older_table; // a table made anew in stepcvt15's AA15 layout, or none
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"no AA15", "DROP TABLE AA15; DELETE FROM vrk_catalog WHERE name = 'AA15'", nullptr,
       {"LPU_MT.TPS\\!AA15 Не вижу файл !", " Конвертор AA157 !", "    Ok !    Время=T", skipped, next}},
      {"neither AA15 nor AA157",
       "DROP TABLE AA15; DROP TABLE AA157; DELETE FROM vrk_catalog WHERE name IN ('AA15', 'AA157')", nullptr,
       {"LPU_MT.TPS\\!AA15 Не вижу файл !", " Конвертор AA157 !", "    Ok !    Время=T", next}},
      {"AA157 in another layout", nullptr, "AA157",
       {"LPU_MT.TPS\\!AA15    Ok !    Время=T", " Конвертор AA157 !", "    Ok !    Время=T",
        "    LPU_MT.TPS\\!AA157 не открывается: 47 Неверная структура файла; её записи в AA15 не добавлены.", next}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample("1.72");
    if (c.older_table) {
      ASSERT_EQ(Vrkdb(std::string("create LPU_MT.TPS ") + c.older_table + " --layout AA15O --program stepcvt15 --replace"),
                0);
    }
    if (c.sql) Sql("LPU_MT.TPS", c.sql);
    const std::map<std::string, int64_t> before = Counts("LPU_MT.TPS");
    std::vector<std::string> log = Run("stepcvt172");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + std::min(log.size(), c.log.size())), c.log);
    const std::map<std::string, int64_t> after = Counts("LPU_MT.TPS");
    for (const char* table : {"AA15", "AA157"}) EXPECT_EQ(after.count(table) ? after.at(table) : -1,
                                                         before.count(table) ? before.at(table) : -1) << table;
  }
}

// AA154 is read whole, records whose key fields are all empty included, and
// removed only when every record arrived in AA156.
TEST_F(Stepcvt172Test, Aa154RecordsOutsideItsKeyMoveAndARefusedOneKeepsIt) {
  Sample("1.72");
  const std::string blank = R"({"OKPO":"","FOKPO":"","INVN":"","DN":null,"DK":null,"RNR":"0","INI":"0","COMM":""})";
  ASSERT_EQ(Load("LPU_MT.TPS", "AA154", blank), 0);
  const int64_t held = Counts("LPU_MT.TPS").at("AA154"), periods = Counts("LPU_MT.TPS").at("AA156");
  Run("stepcvt172");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Counts("LPU_MT.TPS").count("AA154"), 0u);
  EXPECT_EQ(Counts("LPU_MT.TPS").at("AA156"), periods + held);

  // Two such records make the same AA156 key: the second stays in AA154.
  Sample("1.72");
  ASSERT_EQ(Load("LPU_MT.TPS", "AA154", blank + "\n" + blank), 0);
  std::vector<std::string> log = Run("stepcvt172");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(Counts("LPU_MT.TPS").at("AA154"), 1);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "LPU_MT.TPS\\!AA154 оставлена: 1 зап. не перенесены в AA156 (совпадение ключа)."),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Версия 1.81 не записана: не все записи перенесены (см. выше). Исправьте их и запустите "
                      "конвертор снова."),
            log.end());
  EXPECT_EQ(Counts("LPU_MT.TPS").count("VERSIA"), 0u) << "vrkcvt191 must not take the set yet";
}

TEST_F(Stepcvt172Test, CheckTellsWhatARunWouldDoAndChangesNothing) {
  Sample("1.72");
  const auto before = Snapshot(dir.path());
  std::vector<std::string> out = Run("stepcvt172", "", "--check");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Snapshot(dir.path()), before);
  EXPECT_NE(std::find(out.begin(), out.end(), "  LPU_MT.TPS\\!AA15: будет сконвертирована (40 зап.)"), out.end());
  Run("stepcvt172");
  out = Run("stepcvt172", "", "--check");
  EXPECT_NE(std::find(out.begin(), out.end(), "  LPU_MT.TPS\\!AA15: уже сконвертирована (45 зап.)"), out.end());

  Run("stepcvt172", "", "--keep-backups");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "LPU_MT.OLD")) << "the copies made before the run stay on request";
}

}  // namespace
}  // namespace vrk::testing
