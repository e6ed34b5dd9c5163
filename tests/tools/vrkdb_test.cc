// The vrkdb binary run as an operator runs it, in a scratch folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/storage/test_tables.h"
#include "tests/test_paths.h"

namespace vrk::testing {
namespace {

struct Result {
  int status;
  std::string out, err;
};

class VrkdbTest : public ::testing::Test {
 protected:
  Result Vrkdb(const std::string& args, const std::string& input = "") {
    std::string in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
    std::ofstream(in) << input;
    std::string cmd = "cd '" + dir.path().string() + "' && '" + BinDir() +
                      "/vrkdb' " + args + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
    int rc = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
      std::ifstream f(path);
      return std::string(std::istreambuf_iterator<char>(f), {});
    };
    return {WEXITSTATUS(rc), slurp(out), slurp(err)};
  }
  TempDir dir;
};

TEST_F(VrkdbTest, WrongArgumentsGiveUsageAndStatus2) {
  for (const char* args : {"", "bogus", "tables", "dump A.TPS", "dump A.TPS T --format xml",
                           "layouts --program nope", "tables A.TPS --what", "create A.TPS T"}) {
    Result r = Vrkdb(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage: vrkdb"), std::string::npos) << args;
  }
}

TEST_F(VrkdbTest, CreateLoadDumpRoundTrip) {
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L").status, 0);
  std::string lines =
      "{\"ID\":\"ЛПУ-1\",\"LIZENS\":\"№ 5\",\"DATLIC\":72000}\n"
      "\n"
      "{\"ID\":\"лпу-0\",\"MES\":\"с \\\"кавычками\\\", и запятой\"}\n";
  Result load = Vrkdb("load LPU_MT.TPS AA1L", lines);
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.err, "vrkdb: 2 records added to AA1L\n");

  Result dump = Vrkdb("dump LPU_MT.TPS aa1l");
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out,
            "{\"ID\":\"ЛПУ-1\",\"LIZENS\":\"№ 5\",\"RNB\":\"\",\"DATLIC\":72000,\"DATENDLIC\":0,"
            "\"MES\":\"\",\"DATAN\":0,\"OCN\":\"\",\"ORG\":\"\",\"REES\":\"\",\"VID\":\"\",\"IDL\":\"\"}\n"
            "{\"ID\":\"лпу-0\",\"LIZENS\":\"\",\"RNB\":\"\",\"DATLIC\":0,\"DATENDLIC\":0,"
            "\"MES\":\"с \\\"кавычками\\\", и запятой\",\"DATAN\":0,\"OCN\":\"\",\"ORG\":\"\",\"REES\":\"\","
            "\"VID\":\"\",\"IDL\":\"\"}\n");

  Result csv = Vrkdb("dump LPU_MT.TPS AA1L --format csv --key KID");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "ID,LIZENS,RNB,DATLIC,DATENDLIC,MES,DATAN,OCN,ORG,REES,VID,IDL\r\n"
            "лпу-0,,,0,0,\"с \"\"кавычками\"\", и запятой\",0,,,,,\r\n"
            "ЛПУ-1,№ 5,,72000,0,,0,,,,,\r\n");

  Result tables = Vrkdb("tables LPU_MT.TPS");
  EXPECT_EQ(tables.out, "TABLE  RECORDS\nAA1L   2\n");
}

TEST_F(VrkdbTest, BadLineIsReportedAndNothingOfTheLoadIsKept) {
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L").status, 0);
  struct Case {
    const char* input;
    const char* message;
  } cases[] = {
      {"{\"ID\":\"a\"}\n{\"ID\":\"b\",\"NOPE\":1}\n", "vrkdb: line 2: no field NOPE in the table; nothing was loaded\n"},
      {"{\"ID\":\"a\"}\n{\"ID\":\"b\"\n", "vrkdb: line 2: not valid JSON; nothing was loaded\n"},
      {"{\"ID\":\"a\",\"DATLIC\":\"soon\"}\n", "vrkdb: line 1: field DATLIC: a whole number expected; nothing was loaded\n"},
      {"{\"IDL\":\"x\"}\n{\"IDL\":\"X\"}\n", "vrkdb: line 2: Creates Duplicate Key (40); nothing was loaded\n"},
  };
  for (const Case& c : cases) {
    Result r = Vrkdb("load LPU_MT.TPS AA1L", c.input);
    EXPECT_EQ(r.status, 1) << c.input;
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(Vrkdb("dump LPU_MT.TPS AA1L").out, "") << c.input;
  }
}

TEST_F(VrkdbTest, FilesThatCannotBeReadGiveAClearMessage) {
  std::ofstream(dir / "TEXT.TPS") << "plain text, not a database\n";
  Result r = Vrkdb("tables TEXT.TPS");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vrkdb: TEXT.TPS: File System Error (90): file is not a database (26)\n");
  r = Vrkdb("dump NONE.TPS AA1");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vrkdb: NONE.TPS: File Not Found (2)\n");
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L").status, 0);
  r = Vrkdb("schema LPU_MT.TPS AA15");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vrkdb: LPU_MT.TPS: no table AA15 in the file\n");
}

TEST_F(VrkdbTest, LayoutsListsEveryDeclarationAsJson) {
  Result r = Vrkdb("layouts --json");
  ASSERT_EQ(r.status, 0);
  std::map<std::string, int> per_program;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line);
    ++per_program[j["program"]];
    if (j["program"] == "vrkcvt191" && j["label"] == "AA1L") {
      EXPECT_EQ(j["record_size"], 6470);
      EXPECT_EQ(j["fields"][0], nlohmann::json({{"name", "ID"}, {"type", "STRING(40)"}, {"width", 40}, {"offset", 0}}));
      EXPECT_EQ(j["keys"][0]["attributes"], nlohmann::json({"DUP", "OPT", "NOCASE"}));
    }
  }
  EXPECT_EQ(per_program, (std::map<std::string, int>{
                             {"vrkcvt191", 221}, {"stepcvt15", 42}, {"stepcvt172", 21}, {"stepcvt16", 4}, {"convert", 2}}));
  EXPECT_EQ(Vrkdb("create A.TPS X --layout NOPE").status, 1);
}

TEST_F(VrkdbTest, SampleSetsAreDeterministicAndOfTheirVersion) {
  ASSERT_EQ(Vrkdb("sample A --version 1.82 --seed 5").status, 0);
  ASSERT_EQ(Vrkdb("sample B --version 1.82 --seed 5").status, 0);
  for (const char* table : {"AA15", "AA156", "AA1"})
    EXPECT_EQ(Vrkdb(std::string("dump A/LPU_MT.TPS ") + table).out, Vrkdb(std::string("dump B/LPU_MT.TPS ") + table).out)
        << table;
  EXPECT_EQ(Vrkdb("dump A/LPU_MT.TPS VERSIA").out, "{\"NAME\":\"1.82\"}\n");
  EXPECT_NE(Vrkdb("tables A/INV_MT.TPS").out.find("AN0 "), std::string::npos);
  EXPECT_NE(Vrkdb("schema A/LPU_MT.TPS AA15").out.find("record 3597 bytes"), std::string::npos)
      << "the 1.82 layout of AA15";

  ASSERT_EQ(Vrkdb("sample C --version 1.81 --scale 2").status, 0);
  EXPECT_NE(Vrkdb("schema C/LPU_MT.TPS AA15").out.find("record 3518 bytes"), std::string::npos);
  EXPECT_EQ(Vrkdb("tables C/INV_MT.TPS").status, 1) << "a 1.81 set has no INV_MT.TPS";
  std::string tables = Vrkdb("tables C/LPU_MT.TPS").out;
  EXPECT_NE(tables.find("AA15    80"), std::string::npos) << tables;
  EXPECT_EQ(Vrkdb("sample D --version 1.9").status, 2);
}

}  // namespace
}  // namespace vrk::testing
