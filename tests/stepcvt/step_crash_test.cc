// The in-place upgrade killed at any point: before a table is renamed to
// the scratch name, before its new table is made, before a record moves,
// before a commit. The next run takes the interrupted table up again and
// ends with the very tables an uninterrupted run makes: no record lost or
// doubled. And records a new table refuses wait aside until a later run.
#include <algorithm>
#include <regex>

#include "tests/stepcvt/step_fixture.h"

#ifndef VRK_SWEEP_STRIDE
#define VRK_SWEEP_STRIDE 1
#endif

namespace vrk::testing {
namespace {

class StepCrashTest : public StepSet {
 protected:
  std::string SetContents() { return Contents(dir / "LPU_MT.TPS") + Contents(dir / "REG_MT.TPS"); }
};

TEST_F(StepCrashTest, KilledAnywhereTheNextRunEndsAsIfNeverInterrupted) {
  Sample("1.72");
  Run("stepcvt172");
  ASSERT_EQ(status, 0);
  const std::string expected = SetContents();

  // Points of each kind, from the first to past the last of a run.
  struct Sweep {
    const char* kind;
    int last;
    int step;
  };
  const Sweep sweeps[] = {{"rename", 9, 1}, {"create", 9, 1}, {"commit", 12, 1}, {"record", 280, 23}};
  for (const Sweep& sweep : sweeps) {
    for (int n = 1; n <= sweep.last; n += sweep.step * VRK_SWEEP_STRIDE) {
      const std::string at = std::string(sweep.kind) + ":" + std::to_string(n);
      SCOPED_TRACE(at);
      Sample("1.72");
      Run("stepcvt172", "VRK_CRASH_AT=" + at);
      if (status != 128 + SIGKILL) {
        ASSERT_EQ(status, 0) << "a point past the run's last lets it finish";
      }
      std::vector<std::string> log = Run("stepcvt172");
      ASSERT_EQ(status, 0) << ::testing::PrintToString(log);
      EXPECT_EQ(SetContents(), expected);
    }
  }
}

// Killed as any file of the run is unlinked (each commit's journal, the last
// ones those of the version write): the next run ends with the tables of an
// uninterrupted one and the version 1.81 in both files.
TEST_F(StepCrashTest, KilledAtAnyJournalUnlinkTheNextRunFinishesWithTheVersion) {
  Sample("1.72");
  const std::string trace = dir / "unlinks.trace";
  Run("stepcvt172", kStrace + "-o '" + trace + "' -e trace=unlink");
  ASSERT_EQ(status, 0);
  const std::string expected = SetContents();
  const std::string traced = ReadBytes(trace);
  std::filesystem::remove(trace);
  const int unlinks = int(std::count(traced.begin(), traced.end(), '\n'));
  ASSERT_GT(unlinks, 2);
  for (int n = 1; n <= unlinks; n += VRK_SWEEP_STRIDE) {
    SCOPED_TRACE("unlink " + std::to_string(n));
    Sample("1.72");
    Run("stepcvt172", kStrace + "-o /dev/null -e trace=unlink -e inject=unlink:signal=KILL:when=" + std::to_string(n));
    std::vector<std::string> log = Run("stepcvt172");
    ASSERT_EQ(status, 0) << ::testing::PrintToString(log);
    EXPECT_EQ(SetContents(), expected);
  }
}

// A version table left empty by an earlier version of the program, cut short
// between making it and adding its record: the run finishes the write.
TEST_F(StepCrashTest, EmptyVersionTableOfAConvertedFileIsFilledByTheNextRun) {
  Sample("1.72");
  Run("stepcvt172");
  ASSERT_EQ(status, 0);
  const std::string expected = SetContents();
  Sql("LPU_MT.TPS", "DELETE FROM VERSIA");
  std::vector<std::string> log = Run("stepcvt172");
  EXPECT_EQ(status, 0) << ::testing::PrintToString(log);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Версия 1.81 записана в LPU_MT.TPS\\!VERSIA: прежний запуск был прерван, когда записывал её."),
            log.end())
      << ::testing::PrintToString(log);
  EXPECT_EQ(SetContents(), expected);

  // In a file whose tables are not all converted, an empty version table
  // is nobody's cut-short write: the start checks refuse it.
  Sample("1.72");
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS VERSIA --layout VER --program stepcvt172"), 0);
  log = Run("stepcvt172");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"", "Версия LPU_MT.TPS не 1.81"}));
}

TEST_F(StepCrashTest, InterruptedTableIsTakenUpAgainAndSaysSo) {
  Sample("1.72");
  // Killed at the fifth record of AA15, after its new table was made: the
  // batch went back, so every record waits in the scratch table.
  Run("stepcvt172", "VRK_CRASH_AT=record:5");
  ASSERT_EQ(status, 128 + SIGKILL);
  EXPECT_EQ(Counts("LPU_MT.TPS").at("TMP"), 40);
  std::vector<std::string> out = Run("stepcvt172", "", "--check");
  EXPECT_NE(std::find(out.begin(), out.end(),
                      "  LPU_MT.TPS\\!AA15: перенос был прерван: будет продолжен (в LPU_MT.TPS\\!TMP 40 зап.)"),
            out.end());

  std::vector<std::string> log = Run("stepcvt172");
  EXPECT_EQ(status, 0);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "Конвертация LPU_MT.TPS\\!AA15 была прервана: в LPU_MT.TPS\\!TMP осталось 40 зап., перенос "
                    "продолжен.");
  EXPECT_EQ(log[1], "LPU_MT.TPS\\!AA15    Ok !    Время=T");
  EXPECT_EQ(Counts("LPU_MT.TPS").at("AA15"), 45);
  EXPECT_EQ(Counts("LPU_MT.TPS").count("TMP"), 0u);
}

TEST_F(StepCrashTest, RecordTheNewTableRefusesWaitsAsideAndBlocksTheVersion) {
  Sample("1.72");
  std::vector<nlohmann::json> old_items = Dump("LPU_MT.TPS", "AA15");
  Run("stepcvt172", "VRK_CRASH_AT=record:1");
  ASSERT_EQ(status, 128 + SIGKILL);
  // Meanwhile an item with the inventory number of a waiting one reached
  // the new table: the waiting record is refused by its unique key.
  nlohmann::json clash = {{"OKPO", old_items[0]["OKPO"]}, {"FOKPO", old_items[0]["FOKPO"]}, {"INVN", old_items[0]["INVN"]}};
  ASSERT_EQ(Load("LPU_MT.TPS", "AA15", clash.dump()), 0);

  std::vector<std::string> log = Run("stepcvt172");
  EXPECT_EQ(status, 2);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[1], "LPU_MT.TPS\\!AA15    Ok !    Время=T");
  EXPECT_EQ(log[2], "    1 зап. не приняты новой таблицей (совпадение ключа) и оставлены в LPU_MT.TPS\\!TMP_AA15");
  std::map<std::string, int64_t> lpu = Counts("LPU_MT.TPS");
  EXPECT_EQ(lpu.at("TMP_AA15"), 1);
  EXPECT_EQ(lpu.count("TMP"), 0u) << "the scratch name is free for the tables that follow";
  EXPECT_EQ(lpu.at("AA12"), 6) << "the next tables of the file are converted";
  EXPECT_EQ(lpu.count("VERSIA"), 0u);
  nlohmann::json report = Report("stepcvt172");
  EXPECT_EQ(report["outcome"], "failures");
  EXPECT_EQ(report["tables"][0]["refused"], 1);
  EXPECT_EQ(report["tables"][0]["kept_in"], "LPU_MT.TPS\\!TMP_AA15");

  // A later run tries the waiting record again; it is still refused.
  log = Run("stepcvt172");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(log[0], "В LPU_MT.TPS\\!TMP_AA15 ждут 1 зап. таблицы LPU_MT.TPS\\!AA15, не принятых прежде: пробую "
                    "перенести снова.");
  EXPECT_EQ(Counts("LPU_MT.TPS").at("TMP_AA15"), 1);
}

TEST_F(StepCrashTest, TerminationStopsAtARecordAndTheNextRunFinishes) {
  Sample("1.72");
  Run("stepcvt172");
  const std::string expected = SetContents();
  Sample("1.72");
  std::vector<std::string> log = Run("stepcvt172", "VRK_CRASH_AT=record:60:15");
  EXPECT_EQ(status, 2);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Конвертация прервана (сигнал 15). Ничего не потеряно: следующий запуск продолжит с прерванной "
                      "таблицы."),
            log.end());
  Run("stepcvt172");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(SetContents(), expected);
}

TEST_F(StepCrashTest, TableTakenByAnotherScratchTableIsLeftAlone) {
  Sample("1.72");
  // A table named TMP that belongs to nobody the program knows.
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS TMP --layout AA1OK --program stepcvt172"), 0);
  std::vector<std::string> log = Run("stepcvt172");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(log[0], "LPU_MT.TPS\\!AA15 Таблица LPU_MT.TPS\\!TMP уже есть в файле: конвертация не начата, таблица не "
                    "тронута");
  EXPECT_EQ(Counts("LPU_MT.TPS").at("AA15"), 40);
}

// A disk that fills up during a run (strace refuses a sync, then every
// write from a point on): AA15 cannot be made in the new layout and stays
// as it was, a later table is made and its move then fails, so its scratch
// table stands while AA15 still needs the scratch name. The first rerun
// finishes everything, with the tables an uninterrupted run makes.
TEST_F(StepCrashTest, ARunOnAFullDiskIsFinishedByTheFirstRerun) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  struct Trial {
    const char* program;
    const char* version;
    int last_write;  // the writes tried as the first that fails, every 20th up to this
    int first_sync;  // the run's first sync after it has marked its files (a sync each)
  };
  for (const Trial& t : {Trial{"stepcvt172", "1.72", 240, 3}, Trial{"stepcvt16", "1.6", 140, 2}}) {
    SCOPED_TRACE(t.program);
    Sample(t.version);
    Run(t.program);
    ASSERT_EQ(status, 0);
    const std::string expected = SetContents();
    bool met = false;  // the state that blocked the rerun came about
    for (int write = 20; write <= t.last_write; write += 20) {
      SCOPED_TRACE(write);
      Sample(t.version);
      std::vector<std::string> failed =
          Run(t.program, kStrace + "-o /dev/null -e trace=fdatasync,pwrite64 -e inject=fdatasync:error=ENOSPC:when=" +
                             std::to_string(t.first_sync) + " -e inject=pwrite64:error=ENOSPC:when=" +
                             std::to_string(write) + "+");
      ASSERT_EQ(status, 2) << ::testing::PrintToString(failed);
      if (!failed.empty() && failed[0].starts_with("LPU_MT.TPS\\!AA15 Не удалось создать") &&
          Counts("LPU_MT.TPS").count("TMP"))
        met = true;
      // A move cut short says how many records wait, as the scratch table
      // holds them once the journal of a commit the full disk cut short
      // (its rollback could not write either) is played back.
      static const std::regex kLeft(R"(Перенос прерван: .*; (\d+) зап\. остались в LPU_MT\.TPS\\!TMP,)");
      for (const std::string& line : failed)
        if (std::smatch m; std::regex_search(line, m, kLeft)) {
          ASSERT_EQ(RollBackUnfinishedWrite(dir / "LPU_MT.TPS"), SQLITE_OK);
          EXPECT_EQ(std::stoll(m[1]), Counts("LPU_MT.TPS").at("TMP"));
        }
      std::vector<std::string> log = Run(t.program);
      EXPECT_EQ(status, 0) << ::testing::PrintToString(log);
      EXPECT_EQ(SetContents(), expected);
    }
    EXPECT_TRUE(met);
  }
}

// A full disk is named as such on the log, with the file that could not be
// written, not as a failure of the database driver.
TEST_F(StepCrashTest, AFullDiskIsSaidWithTheFile) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  Sample("1.6");
  std::vector<std::string> log = Run(
      "stepcvt16", "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -o /dev/null "
                   "-e trace=pwrite64 -e inject=pwrite64:error=ENOSPC:when=40+");
  EXPECT_EQ(status, 2);
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log[0].starts_with("LPU_MT.TPS\\!AA15 Перенос прерван: 90 на диске нет места для LPU_MT.TPS (13); "))
      << ::testing::PrintToString(log);
  for (const std::string& line : log) EXPECT_EQ(line.find("Ошибка драйвера"), std::string::npos) << line;
}

// stepcvt15: the rebuilds in the old layout first, and the register step,
// which is one transaction. A few points of each kind, the register's
// records among them.
class Stepcvt15CrashTest : public StepCrashTest {
 protected:
  // The tables stepcvt15 rebuilds in LPU_MT.TPS, in its order.
  static constexpr const char* kOrder[] = {"AA1",  "AA11", "AA12", "AA15", "AA150", "AA151", "AA152",
                                           "AA153", "AA154", "AA155", "AA156", "AA16",  "AA18",  "AA3"};
  // The record points a whole run passes before the table `table` (all of
  // LPU_MT.TPS's when it is empty), and in all.
  int64_t RecordsBefore(const std::string& table) {
    std::map<std::string, int64_t> lpu = Counts("LPU_MT.TPS");
    int64_t n = 0;
    for (const char* t : kOrder) {
      if (t == table) return n;
      n += lpu.at(t);
    }
    return n;
  }
  int64_t AllRecordPoints() {
    std::map<std::string, int64_t> reg = Counts("REG_MT.TPS");
    return RecordsBefore("") + reg.at("AA_RO1") + reg.at("E11") + reg.at("E12") + reg.at("E13");
  }
};

TEST_F(Stepcvt15CrashTest, KilledAnywhereTheNextRunEndsAsIfNeverInterrupted) {
  Sample("1.5");
  const int64_t last = AllRecordPoints();
  Run("stepcvt15");
  ASSERT_EQ(status, 2) << "the sample's register keeps records without a reference entry";
  const std::string expected = SetContents();

  const std::pair<const char*, int64_t> points[] = {
      {"rename", 1},       {"rename", 8},       {"rename", 15},      {"create", 2},       {"create", 14},
      {"commit", 1},       {"commit", 8},       {"commit", 20},      {"commit", 30},      {"commit", 31},
      {"record", 1},       {"record", 60},      {"record", 150},     {"record", 250},     {"record", 350},
      {"record", last - 30}, {"record", last - 14}, {"record", last - 8}, {"record", last - 1},
  };
  for (size_t i = 0; i < std::size(points); i += VRK_SWEEP_STRIDE) {
    const std::string at = std::string(points[i].first) + ":" + std::to_string(points[i].second);
    SCOPED_TRACE(at);
    Sample("1.5");
    Run("stepcvt15", "VRK_CRASH_AT=" + at);
    ASSERT_EQ(status, 128 + SIGKILL) << "every point is within the run";
    std::vector<std::string> log = Run("stepcvt15");
    ASSERT_EQ(status, 2) << ::testing::PrintToString(log);
    EXPECT_EQ(SetContents(), expected);
  }
}

TEST_F(Stepcvt15CrashTest, TerminationInTheRegisterStepTakesItBackWhole) {
  Sample("1.5");
  Run("stepcvt15");
  const std::string expected = SetContents();
  Sample("1.5");
  const int64_t last = AllRecordPoints();
  std::vector<std::string> log = Run("stepcvt15", "VRK_CRASH_AT=record:" + std::to_string(last - 3) + ":15");
  EXPECT_EQ(status, 2);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Конвертация прервана (сигнал 15). Ничего не потеряно: следующий запуск продолжит с прерванной "
                      "таблицы."),
            log.end());
  std::map<std::string, int64_t> reg = Counts("REG_MT.TPS");
  for (const char* table : {"F11", "F12", "F121", "F13", "F131"})
    EXPECT_EQ(reg.count(table), 0u) << table << ": the register's new tables went back with the step";
  EXPECT_EQ(reg.at("E13"), 7);
  Run("stepcvt15");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(SetContents(), expected);
}

// AA152 and AA153 share their 1.5 layout: a scratch table in it belongs to
// the one whose move was cut short, whichever it was.
TEST_F(Stepcvt15CrashTest, TablesOfOneOldLayoutTakeUpOnlyTheirOwnScratchTable) {
  Sample("1.5");
  Run("stepcvt15");
  const std::string expected = SetContents();
  for (const char* table : {"AA152", "AA153"}) {
    SCOPED_TRACE(table);
    Sample("1.5");
    const int64_t held = Counts("LPU_MT.TPS").at(table);
    Run("stepcvt15", "VRK_CRASH_AT=record:" + std::to_string(RecordsBefore(table) + 3));
    ASSERT_EQ(status, 128 + SIGKILL);
    ASSERT_EQ(Counts("LPU_MT.TPS").at("TMP"), held);
    const std::string name = std::string("LPU_MT.TPS\\!") + table;
    std::vector<std::string> out = Run("stepcvt15", "", "--check");
    EXPECT_NE(std::find(out.begin(), out.end(),
                        "  " + name + ": перенос был прерван: будет продолжен (в LPU_MT.TPS\\!TMP " +
                            std::to_string(held) + " зап.)"),
              out.end())
        << ::testing::PrintToString(out);

    std::vector<std::string> log = Run("stepcvt15");
    EXPECT_EQ(status, 2);
    const std::string resumed = "Конвертация " + name + " была прервана: в LPU_MT.TPS\\!TMP осталось " +
                                std::to_string(held) + " зап., перенос продолжен.";
    EXPECT_EQ(std::count(log.begin(), log.end(), resumed), 1) << ::testing::PrintToString(log);
    EXPECT_EQ(SetContents(), expected);
  }
}

}  // namespace
}  // namespace vrk::testing
