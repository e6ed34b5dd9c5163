// Sample sets of the versions before 1.81, and the register that convert
// reads, made by the vrkdb binary in a scratch folder and read back through
// the declarations of the programs that read them.
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "layouts/layouts.h"
#include "storage/error.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "tests/tools/vrkdb_fixture.h"

namespace vrk::testing {
namespace {

using layouts::Program;

// Helpers that read back the sample sets vrkdb makes in two ways: through a program's declaration
// and the Table class, or through vrkdb's own dump and tables output, parsed as JSON.
class VrkdbSampleTest : public VrkdbTest {
 protected:
  // The code with which the table opens through the declaration.
  int OpenThrough(const std::string& where, Program program, const char* label) {
    // A program with no declaration of that label yields -1 instead of a null dereference, so the
    // caller's EXPECT_EQ against 0 fails and names the case.
    const Declaration* declaration = layouts::FindDeclaration(program, label);
    if (!declaration) return -1;
    Table t{*declaration};
    // The path is the file, a backslash, an exclamation mark and the table name, e.g.
    // "S15/LPU_MT.TPS\\!AA1", joined under the scratch folder.
    t.name_variable() = dir / where;
    int code = t.OPEN(kReadOnlyShared);
    // CLOSE runs only after a successful OPEN; any other code is returned as it came.
    if (code == 0) t.CLOSE();
    return code;
  }
  // dump writes JSON lines by default, one record per line in stored order. Empty output gives an
  // empty vector, and a line that is not JSON makes parse throw, which fails the test.
  std::vector<nlohmann::json> Records(const std::string& file, const std::string& table) {
    std::vector<nlohmann::json> records;
    std::istringstream lines(Vrkdb("dump " + file + " " + table).out);
    for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
    return records;
  }
  // Each line of tables --json is an object such as {"table":"AA1L","records":2}, mapped here from
  // table to records. The exit status is not checked, so a command that writes nothing gives an
  // empty map.
  std::map<std::string, int64_t> Counts(const std::string& file) {
    std::map<std::string, int64_t> counts;
    std::istringstream lines(Vrkdb("tables " + file + " --json").out);
    for (std::string line; std::getline(lines, line);) {
      nlohmann::json j = nlohmann::json::parse(line);
      counts[j["table"]] = j["records"];
    }
    return counts;
  }
  // Raw bytes, so that two sets can be compared byte for byte. A file that cannot be opened reads
  // as an empty string.
  std::string Bytes(const std::string& file) {
    std::ifstream f(dir / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

// Each older version's sample is made in its own subfolder. Every table in it must open through
// the declaration of the converter step that reads it.
TEST_F(VrkdbSampleTest, OlderSetsHoldTheTablesTheirStepConverterReadsInItsLayouts) {
  ASSERT_EQ(Vrkdb("sample S15 --version 1.5").status, 0);
  ASSERT_EQ(Vrkdb("sample S16 --version 1.6").status, 0);
  ASSERT_EQ(Vrkdb("sample S172 --version 1.72").status, 0);
  struct Case {
    const char* where;
    Program program;
    const char* label;
  } cases[] = {
      // what stepcvt15 upgrades, in the 1.5 layout, and the reference base it reads
      {"S15/LPU_MT.TPS\\!AA1", Program::Stepcvt15, "AA1O"},
      {"S15/LPU_MT.TPS\\!AA15", Program::Stepcvt15, "AA15O"},
      {"S15/LPU_MT.TPS\\!AA153", Program::Stepcvt15, "AA153O"},
      {"S15/REG_MT.TPS\\!AA_RO1", Program::Stepcvt15, "RO"},
      {"S15/REG_MT.TPS\\!E13", Program::Stepcvt15, "E3"},
      {"S15/BASE_MT.TPS\\!B2", Program::Stepcvt15, "B2"},
      {"S15/BASE_MT.TPS\\!BB5", Program::Stepcvt15, "B5"},
      {"S15/BASE_MT.TPS\\!BB4", Program::Stepcvt15, "BB4"},
      // and what it leaves to stepcvt16
      {"S15/LPU_MT.TPS\\!AA157", Program::Stepcvt16, "AA157O"},
      {"S16/LPU_MT.TPS\\!AA15", Program::Stepcvt16, "AA15O"},
      {"S16/LPU_MT.TPS\\!AA157", Program::Stepcvt16, "AA157O"},
      // what stepcvt172 upgrades, in the old layout
      {"S172/LPU_MT.TPS\\!AA1", Program::Stepcvt172, "AA1OL"},
      {"S172/LPU_MT.TPS\\!AA11", Program::Stepcvt172, "AA11O"},
      {"S172/LPU_MT.TPS\\!AA12", Program::Stepcvt172, "AA12O"},
      {"S172/LPU_MT.TPS\\!AA15", Program::Stepcvt172, "AA15O"},
      {"S172/LPU_MT.TPS\\!AA155", Program::Stepcvt172, "AA155O"},
      {"S172/LPU_MT.TPS\\!AA156", Program::Stepcvt172, "AA156O"},
      {"S172/LPU_MT.TPS\\!AA16", Program::Stepcvt172, "AA16O"},
      {"S172/REG_MT.TPS\\!AA_RO1", Program::Stepcvt172, "RO1O"},
      // what it only reads or removes
      {"S172/LPU_MT.TPS\\!AA157", Program::Stepcvt172, "AA157"},
      {"S172/LPU_MT.TPS\\!AA154", Program::Stepcvt172, "AA154"},
      {"S172/LPU_MT.TPS\\!AA1ok", Program::Stepcvt172, "AA1OK"},
      // the rest as 1.81 has it
      {"S172/LPU_MT.TPS\\!AA150", Program::Vrkcvt191, "AA150O"},
      {"S172/LPU_MT.TPS\\!AA18", Program::Vrkcvt191, "AA18O"},
      {"S172/REG_MT.TPS\\!F131", Program::Vrkcvt191, "F131"},
  };
  // A failing open reports its path and label, so several mismatches show up in one run.
  for (const Case& c : cases) EXPECT_EQ(OpenThrough(c.where, c.program, c.label), 0) << c.where << " " << c.label;
  // The check tells layouts apart: the 1.81 layout does not fit.
  EXPECT_EQ(OpenThrough("S172/LPU_MT.TPS\\!AA15", Program::Vrkcvt191, "AA15O"), kInvalidRecordDeclaration);

  // The tables listed for the 1.72 set, used to show that tables the later steps create are not
  // there yet.
  std::map<std::string, int64_t> lpu = Counts("S172/LPU_MT.TPS");
  EXPECT_FALSE(lpu.contains("VERSIA"));
  EXPECT_FALSE(lpu.contains("AA1or")) << "stepcvt172 makes it from AA1";
  EXPECT_FALSE(Counts("S172/REG_MT.TPS").contains("VERSIA"));
  // At the default scale the 1.6 set holds exactly these two tables with these counts. The scale
  // test relies on counts like these growing threefold.
  EXPECT_EQ(Counts("S16/LPU_MT.TPS"), (std::map<std::string, int64_t>{{"AA15", 40}, {"AA157", 10}}));
  // A 1.6 set consists of LPU_MT.TPS only, as in the file lists of the determinism test.
  EXPECT_FALSE(std::filesystem::exists(dir / "S16/REG_MT.TPS"));
}

TEST_F(VrkdbSampleTest, OlderSetsHoldRecordsOfEveryKindTheRulesTreatApart) {
  ASSERT_EQ(Vrkdb("sample S172 --version 1.72").status, 0);
  ASSERT_EQ(Vrkdb("sample S16 --version 1.6").status, 0);
  // The same record kinds are required of both the 1.72 and the 1.6 set.
  for (const char* set : {"S172", "S16"}) {
    std::string file = std::string(set) + "/LPU_MT.TPS";
    std::set<std::string> items;
    // An item is identified by OKPO, FOKPO and INVN joined with slashes, so an AA157 record can be
    // looked up among the AA15 items.
    for (const auto& r : Records(file, "AA15")) items.insert(r["OKPO"].get<std::string>() + "/" +
                                                             r["FOKPO"].get<std::string>() + "/" +
                                                             r["INVN"].get<std::string>());
    // Each AA157 record adds whether its item is among the AA15 items. {false, true} needs at
    // least one record of each kind.
    std::set<bool> matched;
    for (const auto& r : Records(file, "AA157"))
      matched.insert(items.contains(r["OKPO"].get<std::string>() + "/" + r["FOKPO"].get<std::string>() + "/" +
                                    r["INVN"].get<std::string>()));
    EXPECT_EQ(matched, (std::set<bool>{false, true})) << set << ": AA157 items with and without their AA15 item";
  }

  // Every pair of the RNR and INI flags, as the text "0" or "1", must occur at least once, along
  // with AA154 records both with and without a comment.
  std::set<std::pair<std::string, std::string>> flags;
  std::set<bool> commented;
  for (const auto& r : Records("S172/LPU_MT.TPS", "AA154")) {
    flags.insert({r["RNR"].get<std::string>(), r["INI"].get<std::string>()});
    commented.insert(!r["COMM"].get<std::string>().empty());
  }
  EXPECT_EQ(flags, (std::set<std::pair<std::string, std::string>>{{"0", "0"}, {"0", "1"}, {"1", "0"}, {"1", "1"}}));
  EXPECT_EQ(commented, (std::set<bool>{false, true}));

  std::set<bool> zero;
  // The JSON value of KOL is compared with the number 0, so the set holds true only for records
  // whose count is zero.
  for (const auto& r : Records("S172/LPU_MT.TPS", "AA155")) zero.insert(r["KOL"] == 0);
  EXPECT_EQ(zero, (std::set<bool>{false, true})) << "AA155 counts of 0 and others";
  std::set<bool> parent;
  // OKPOS is read as a string; both an empty and a filled one must occur.
  for (const auto& r : Records("S172/LPU_MT.TPS", "AA1")) parent.insert(!r["OKPOS"].get<std::string>().empty());
  EXPECT_EQ(parent, (std::set<bool>{false, true})) << "AA1 with and without OKPOS";
}

// For each older version, A and B share seed 7, C has seed 8, and D has seed 7 at three times the
// scale.
TEST_F(VrkdbSampleTest, OlderSetsAreDeterministicForASeedAndGrowWithTheScale) {
  struct Case {
    const char* version;
    std::vector<std::string> files;
  } cases[] = {{"1.5", {"LPU_MT.TPS"}}, {"1.6", {"LPU_MT.TPS"}}, {"1.72", {"LPU_MT.TPS", "REG_MT.TPS"}}};
  for (const Case& c : cases) {
    std::string v = c.version;
    ASSERT_EQ(Vrkdb("sample A" + v + " --version " + v + " --seed 7").status, 0) << v;
    ASSERT_EQ(Vrkdb("sample B" + v + " --version " + v + " --seed 7").status, 0) << v;
    ASSERT_EQ(Vrkdb("sample C" + v + " --version " + v + " --seed 8").status, 0) << v;
    ASSERT_EQ(Vrkdb("sample D" + v + " --version " + v + " --seed 7 --scale 3").status, 0) << v;
    for (const std::string& file : c.files) {
      // The same seed must give byte-identical files, not just equal records.
      EXPECT_EQ(Bytes("A" + v + "/" + file), Bytes("B" + v + "/" + file)) << v << " " << file;
      // The dumps of AA15 and AA_RO2 are joined so that one comparison covers both tables. Seed 8
      // must change the text.
      EXPECT_NE(Vrkdb("dump C" + v + "/" + file + " AA15").out + Vrkdb("dump C" + v + "/" + file + " AA_RO2").out,
                Vrkdb("dump A" + v + "/" + file + " AA15").out + Vrkdb("dump A" + v + "/" + file + " AA_RO2").out)
          << v << " " << file << ": another seed, other records";
    }
    std::map<std::string, int64_t> one = Counts("A" + v + "/LPU_MT.TPS"), three = Counts("D" + v + "/LPU_MT.TPS");
    // Scale multiplies these counts exactly. For example, 40 AA15 records in A require 120 in D.
    for (const char* table : {"AA15", "AA157"}) EXPECT_EQ(three[table], 3 * one[table]) << v << " " << table;
  }
}

// The register that convert reads: F121 alone, in the older layout, with the
// lengths of MAX that matter and, under one ID, a pair whose MAX differ only
// in a 21st character.
TEST_F(VrkdbSampleTest, TheF121SampleHoldsTheOlderLayoutAndItsCases) {
  // Scale 2 of this sample makes one table of 86 records, as the next check requires.
  ASSERT_EQ(Vrkdb("sample F --version f121-old --scale 2").status, 0);
  EXPECT_EQ(Counts("F/REG_MT.TPS"), (std::map<std::string, int64_t>{{"F121", 86}}));
  // The register must open through the IN declaration of convert.
  EXPECT_EQ(OpenThrough("F/REG_MT.TPS\\!F121", Program::Convert, "IN"), 0);
  std::map<size_t, int> lengths;  // of MAX in characters: how many records
  std::map<std::string, std::set<std::string>> cut;  // by ID: MAX cut to 20 characters
  std::map<std::string, int> records;                // by ID
  for (const auto& r : Records("F/REG_MT.TPS", "F121")) {
    // MAX is turned from the dump's UTF-8 back with FromUtf8, so that size() counts characters as
    // the comment on lengths has it, not UTF-8 bytes.
    std::string max = FromUtf8(r["MAX"].get<std::string>());
    ++lengths[max.size()];
    // substr is safe on shorter values, which are kept whole. Two values of one ID that agree in
    // their first 20 characters leave a single entry.
    cut[r["ID"]].insert(max.substr(0, 20));
    ++records[r["ID"]];
  }
  // Each of the boundary lengths 0, 1, 19, 20 and 21 must occur at least once.
  for (size_t n : {0, 1, 19, 20, 21}) EXPECT_GT(lengths[n], 0) << n;
  // rbegin gives the greatest length, so no MAX may exceed 21 characters.
  EXPECT_EQ(lengths.rbegin()->first, 21u);
  int colliding = 0;
  // An ID counts only if it has exactly two records whose MAX agree in the first 20 characters.
  for (const auto& [id, n] : records) colliding += n == 2 && cut[id].size() == 1;
  EXPECT_EQ(colliding, 1) << "one pair is one record once cut to 20";
}

}  // namespace
}  // namespace vrk::testing
