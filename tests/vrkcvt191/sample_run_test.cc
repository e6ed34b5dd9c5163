// Whole conversions of sample 1.81 and 1.82 sets by the real program: the
// log line by line and what the rules make of the tables.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"
#include "tests/test_paths.h"
#include "tools/vrkdb/sample_set.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void MakeSample(const fs::path& dir, const std::string& version) {
  tool::SampleOptions options;
  options.version = version;
  tool::SampleReport report;
  std::string error;
  ASSERT_TRUE(tool::MakeSampleSet(dir.string(), options, &report, &error)) << error;
}

class SampleRunTest : public ::testing::Test {
 protected:
  // `change`, when given, alters the sample set before the run.
  void Convert(const std::string& version, const std::function<void()>& change = {}) {
    MakeSample(dir.path(), version);
    if (change) change();
    std::string cmd = "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                      BinDir() + "/vrkcvt191' < /dev/null > log.txt 2>&1";
    status = WEXITSTATUS(std::system(cmd.c_str()));
    std::istringstream f(WindowLog(ReadBytes(dir / "log.txt")));
    std::string line;
    // The rules' lines go apart, each after the table line it stands under.
    while (std::getline(f, line)) {
      if (line.starts_with("    отброшено ") || line.starts_with("    отложено "))
        rules.push_back((log.empty() ? "" : log.back().substr(0, log.back().find(' '))) + ":" + line);
      else
        log.push_back(line);
    }
  }
  // The records of a table of a new file, as vrkdb dumps them.
  std::vector<json> Dump(const std::string& file, const std::string& table) {
    std::string out = dir / "dump.txt";
    std::string cmd = "'" + BinDir() + "/vrkdb' dump '" + (dir / file) + "' " + table + " > '" + out + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << table;
    std::ifstream f(out);
    std::vector<json> records;
    std::string line;
    while (std::getline(f, line)) records.push_back(json::parse(line));
    return records;
  }
  // The first 30 characters of each log line, blanks cut: the table names.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const std::string& l : log) {
      std::string name = l.substr(0, l.find("  Зп:"));
      name = name.substr(0, name.find(" Скопирован"));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      names.push_back(name);
    }
    return names;
  }
  TempDir dir;
  int status = -1;
  std::vector<std::string> log;
  std::vector<std::string> rules;  // "TABLE:    отброшено ..."
};

TEST_F(SampleRunTest, Set182ConvertsEveryTableInOrderAndRemovesTheBackups) {
  Convert("1.82");
  ASSERT_EQ(status, 0) << ::testing::PrintToString(log);
  std::vector<std::string> expected = {
      "              LPU_MT.TPS из версии 1.82 ==> 1.91",
      "AA1", "AA1or", "AA10", "AA11", "AA1okv", "AA12", "AA13", "AA131", "AA132", "AA15", "AA150", "AA151",
      "AA152", "AA153", "AA155", "AA155", "AA156", "Период для AA156", "суммарная наработка для AA15", "AA15S",
      "AA15V", "AA16", "AA17", "AA17VD", "AA18", "AA3",
      "              REG_MT.TPS из версии 1.82 ==> 1.91",
      "AA_R1", "AA_RO1", "AA_RO2", "AA_RO1LIZ", "AA_RO1LIZD", "AA_RO1LIZVID", "AA_RO1OK", "AA_RO1OKV",
      "AA_RO1VD", "F11", "F12", "F13", "F121", "F130", "F131",
      "              INV_MT.TPS из версии 1.82 ==> 1.91",
      "AN0", "AN1", "AN22", "AO8A", "AOC1", "AOC11", "AOC1B", "AOC11B", "AOC2", "AOC21", "AOC3", "AOC31",
      "AN21", "AN22", "AOD", "AKT", "AKT1", "AKT2", "AKTS"};
  std::vector<std::string> names = Names();
  ASSERT_GE(names.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + long(expected.size())), expected);
  EXPECT_TRUE(log[expected.size()].starts_with("  Время=")) << log[expected.size()];
  EXPECT_EQ(log[expected.size() + 1], "") << "the repair-message line, without the blank that begins it in the window";
  EXPECT_TRUE(log[expected.size() + 2].starts_with("Итог: таблиц 58")) << log[expected.size() + 2];
  EXPECT_TRUE(log.back().starts_with("Журнал: vrkcvt191-")) << log.back();
  EXPECT_EQ(log.size(), expected.size() + 4);
  // What the rules dropped, under the tables' lines, in Russian.
  EXPECT_NE(std::find(rules.begin(), rules.end(), "AA1:    отброшено 1 зап.: пустое поле OKPO или NAME"), rules.end())
      << ::testing::PrintToString(rules);
  for (const char* gone : {"LPU_MT.OLD", "REG_MT.OLD", "INV_MT.OLD"}) EXPECT_FALSE(fs::exists(dir / gone)) << gone;

  // The sample's institution and its licence.
  std::vector<json> aa1 = Dump("LPU_MT.TPS", "AA1");
  ASSERT_EQ(aa1.size(), 1u) << "the institution without a name is dropped";
  EXPECT_EQ(aa1[0]["ID"], "02040608");
  std::vector<json> licences = Dump("LPU_MT.TPS", "AA1L");
  ASSERT_EQ(licences.size(), 1u);
  EXPECT_EQ(licences[0]["VID"], "1");
  EXPECT_EQ(licences[0]["IDL"].get<std::string>().size(), 32u);

  // Devices: identifiers from the old compound keys; those without a name dropped.
  std::vector<json> devices = Dump("LPU_MT.TPS", "AA15");
  EXPECT_EQ(devices.size(), 38u);
  EXPECT_EQ(devices[0]["IDLPU"], "02040608");
  EXPECT_EQ(devices[0]["IDO"], "02040608  1") << "the institution itself: an empty branch code";
  EXPECT_EQ(devices[0]["IDMT"], "02040608  ИНВ-000001");
  EXPECT_EQ(devices[1]["IDO"], "02040608 12340001 2");

  // Running hours: the repeated period renumbered; the summary in AA15.
  std::vector<json> hours = Dump("LPU_MT.TPS", "AA156");
  EXPECT_EQ(hours.size(), 84u) << "the repeated periods are renumbered, not lost";
  std::multiset<int> first_device_march;  // device 1 has its 1 March period twice, with RNR blank
  for (const json& h : hours)
    if (h["IDMT"] == devices[0]["IDMT"] && h["DT"] == "2006-03-01") first_device_march.insert(h["NSM"].get<int>());
  EXPECT_EQ(first_device_march, (std::multiset<int>{10, 11}));
  EXPECT_NE(devices[0]["SUMALL"], "");

  // The development plan: one record for the institution.
  std::vector<json> plan = Dump("INV_MT.TPS", "AN2");
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0]["ID"], "02040608");
  EXPECT_EQ(plan[0]["GOD"], 2006);

  // Inventory acts: the date and number out of the old "dd.mm.yy_n".
  std::vector<json> acts = Dump("INV_MT.TPS", "AN0");
  ASSERT_EQ(acts.size(), 6u);
  EXPECT_EQ(acts[0]["DT"], "2007-01-01");
  EXPECT_EQ(acts[0]["NS"], 1);
  EXPECT_EQ(Dump("LPU_MT.TPS", "VERSIA")[0]["NAME"], "1.91");
}

TEST_F(SampleRunTest, Set181CopiesItsOwnCasesAndNotesTheMissingInventoryBase) {
  Convert("1.81");
  ASSERT_EQ(status, 0) << ::testing::PrintToString(log);
  std::vector<std::string> names = Names();
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_EQ(std::count(names.begin(), names.end(), "AA155"), 1) << "case 14 only";
  EXPECT_LT(at("F13"), at("AA_RO1LIZ")) << "F11 to F13 are copied before the rebuilt tables";
  EXPECT_EQ(names[size_t(at("              INV_MT.TPS из версии 1.81 ==> 1.91")) + 1], "AN0");
  EXPECT_NE(log[log.size() - 3].find("2 Файл не найден AN0"), std::string::npos) << log[log.size() - 3];

  std::vector<json> note = Dump("INV_MT.TPS", "AN0");
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0]["ID"], "OLD");
  EXPECT_EQ(note[0]["NAME"], "Из версии 1.81");

  // Case 14 numbers the parts of a device one after the other.
  std::vector<json> parts = Dump("LPU_MT.TPS", "AA155");
  ASSERT_EQ(parts.size(), 40u);
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i]["PS"], int(i + 1));
    EXPECT_EQ(parts[i]["IDN"], "OLD");
  }
}

// The inventory base beside a 1.81 set: only AN0 goes over into the new
// file, so its backup stays whatever else the run did.
TEST_F(SampleRunTest, InventoryBaseBesideA181SetKeepsItsBackup) {
  Convert("1.81", [&] {
    // One whose AN0 the new layout reads: a converted one.
    TempDir other;
    MakeSample(other.path(), "1.82");
    std::string cmd = "cd '" + other.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                      BinDir() + "/vrkcvt191' < /dev/null > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    fs::copy_file(other / "INV_MT.TPS", dir / "INV_MT.TPS");
  });
  ASSERT_EQ(status, 0) << ::testing::PrintToString(log);
  EXPECT_TRUE(fs::exists(dir / "INV_MT.OLD"));
  EXPECT_FALSE(fs::exists(dir / "LPU_MT.OLD"));
  EXPECT_FALSE(fs::exists(dir / "vrkcvt191.run"));
  bool said = false;
  for (const std::string& l : log) said = said || l.find("INV_MT.OLD сохранён") != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(log);
}

// A rebuilt table of a 1.81 set that is missing is a loss like any other:
// only the inventory base that such a set never had may be passed over.
TEST_F(SampleRunTest, MissingRebuiltTableOfA181SetKeepsTheBackups) {
  Convert("1.81", [&] {
    std::string cmd = "sqlite3 '" + (dir / "REG_MT.TPS") +
                      "' \"DROP TABLE F131; DELETE FROM vrk_catalog WHERE name = 'F131'\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  });
  EXPECT_EQ(status, 2) << ::testing::PrintToString(log);
  EXPECT_TRUE(fs::exists(dir / "LPU_MT.OLD"));
  EXPECT_TRUE(fs::exists(dir / "REG_MT.OLD"));
}

}  // namespace
}  // namespace vrk::testing
