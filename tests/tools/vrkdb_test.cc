// The vrkdb binary run as an operator runs it, in a scratch folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "storage/collation.h"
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
  // SQL on a file of the folder, as another SQLite client with the key
  // collations loaded would run it.
  void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / file).c_str(), &db), SQLITE_OK);
    RegisterCollations(db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  TempDir dir;
};

TEST_F(VrkdbTest, WrongArgumentsGiveUsageAndStatus2) {
  for (const char* args : {"", "bogus", "tables", "dump A.TPS", "dump A.TPS T --format xml",
                           "layouts --program nope", "tables A.TPS --what", "create A.TPS T",
                           "load A.TPS T --lenient", "tables A.TPS --replace"}) {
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
      // Values that do not fit are refused, not changed.
      {"{\"ID\":\"a\"}\n{\"DATLIC\":99999999999}\n",
       "vrkdb: line 2: field DATLIC: a number outside the field's range (LONG); nothing was loaded\n"},
      {"{\"DATLIC\":18446744073709551615}\n",
       "vrkdb: line 1: field DATLIC: a number outside the field's range (LONG); nothing was loaded\n"},
      {"{\"ID\":\"12345678901234567890123456789012345678901\"}\n",
       "vrkdb: line 1: field ID: longer than the field (STRING(40)); nothing was loaded\n"},
      {"{\"ID\":\"日本\"}\n", "vrkdb: line 1: field ID: characters outside Windows-1251 (STRING(40)); nothing was loaded\n"},
      {"{\"MES\":\"€ ✓\"}\n", "vrkdb: line 1: field MES: characters outside Windows-1251 (STRING(6000)); nothing was loaded\n"},
  };
  for (const Case& c : cases) {
    Result r = Vrkdb("load LPU_MT.TPS AA1L", c.input);
    EXPECT_EQ(r.status, 1) << c.input;
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(Vrkdb("dump LPU_MT.TPS AA1L").out, "") << c.input;
  }
}

TEST_F(VrkdbTest, DumpReportsValuesThatDoNotFitAndFailsUnlessLenient) {
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA15S --layout AA15S").status, 0);
  Sql("LPU_MT.TPS",
      "INSERT INTO AA15S(IDMT, KOLGOD) VALUES('a', 1);"
      "INSERT INTO AA15S(IDMT, KOLGOD, DT, CENA) VALUES('b', 99999999999, 'not a date', 1.5);"
      "DELETE FROM AA15S WHERE IDMT = 'a';"
      "INSERT INTO AA15S(IDMT, KOLGOD) VALUES('c' || printf('%.*c', 40, 'x'), 2)");
  const std::string warnings =
      "vrkdb: LPU_MT.TPS: AA15S: record 1 (rowid 2), field DT: text that is not a date YYYY-MM-DD\n"
      "vrkdb: LPU_MT.TPS: AA15S: record 1 (rowid 2), field KOLGOD: a number outside the field's range\n"
      "vrkdb: LPU_MT.TPS: AA15S: record 2 (rowid 3), field IDMT: longer than the field\n";
  Result strict = Vrkdb("dump LPU_MT.TPS AA15S --format csv");
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, warnings +
                            "vrkdb: LPU_MT.TPS: AA15S: 3 values do not fit their fields and are shown as the "
                            "programs read them (--lenient accepts that)\n");
  EXPECT_EQ(strict.out,
            "IDMT,DT,NDOC,KOLGOD,CENA,OSTCENA,COMM\r\n"
            "b,,,-6145,1.5,0.0,\r\n"
            "c" + std::string(39, 'x') + ",,,2,0.0,0.0,\r\n");
  Result lenient = Vrkdb("dump LPU_MT.TPS AA15S --format csv --lenient");
  EXPECT_EQ(lenient.status, 0);
  EXPECT_EQ(lenient.err, warnings);
  EXPECT_EQ(lenient.out, strict.out);
}

TEST_F(VrkdbTest, CreateKeepsAnExistingTableUnlessToldToReplaceIt) {
  struct Case {
    const char* args;
    int status;
    const char* message;
    const char* tables;  // afterwards
  } cases[] = {
      {"create LPU_MT.TPS AA1L --layout AA1L", 1,
       "vrkdb: LPU_MT.TPS: table AA1L exists already; --replace makes it anew, empty\n", "TABLE  RECORDS\nAA1L   1\n"},
      {"create LPU_MT.TPS aa1l --layout AA15S", 1,
       "vrkdb: LPU_MT.TPS: table aa1l exists already; --replace makes it anew, empty\n", "TABLE  RECORDS\nAA1L   1\n"},
      {"create LPU_MT.TPS AA1L --layout AA1L --replace", 0, "", "TABLE  RECORDS\nAA1L   0\n"},
      {"create LPU_MT.TPS AA1L --layout AA15S --replace", 0, "", "TABLE  RECORDS\nAA1L   0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L --replace").status, 0);
    ASSERT_EQ(Vrkdb("load LPU_MT.TPS AA1L", "{\"ID\":\"keep me\"}\n").status, 0);
    Result r = Vrkdb(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(Vrkdb("tables LPU_MT.TPS").out, c.tables);
  }
}

TEST_F(VrkdbTest, SampleKeepsASetAlreadyInTheFolderUnlessToldToReplaceIt) {
  for (const char* file : {"LPU_MT.TPS", "REG_MT.TPS", "INV_MT.TPS", "BASE_MT.TPS"}) {
    SCOPED_TRACE(file);
    std::filesystem::create_directory(dir / "SET");
    std::ofstream(dir / ("SET/" + std::string(file))) << "";
    Result r = Vrkdb("sample SET --version 1.81");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vrkdb: SET/" + std::string(file) + " exists already; --replace writes the sample over the set in SET\n");
    EXPECT_EQ(std::filesystem::file_size(dir / ("SET/" + std::string(file))), 0u) << "left as it was";
    std::filesystem::remove_all(dir / "SET");
  }
  ASSERT_EQ(Vrkdb("sample SET --version 1.82").status, 0);
  ASSERT_EQ(Vrkdb("load SET/LPU_MT.TPS AA15", "{\"INVN\":\"mine\"}\n").status, 0);
  EXPECT_EQ(Vrkdb("sample SET --version 1.82").status, 1);
  EXPECT_NE(Vrkdb("dump SET/LPU_MT.TPS AA15").out.find("mine"), std::string::npos);
  EXPECT_EQ(Vrkdb("sample SET --version 1.82 --replace").status, 0);
  EXPECT_EQ(Vrkdb("dump SET/LPU_MT.TPS AA15").out.find("mine"), std::string::npos);
}

TEST_F(VrkdbTest, DamagedCatalogEntriesAreReportedNotCrashedOn) {
  struct Case {
    const char* layout;
    const char* why;  // after "damaged catalog entry: "
  } cases[] = {
      {"FIELD IDMT STRING(40)\nKEY KIDMT NOPE\n", "catalog line 2: key KIDMT names no field NOPE"},
      {"FIELD IDMT STRING(40)\nKEY KIDMT -\n", "catalog line 2: key KIDMT names no field -"},
      {"KEY KIDMT IDMT\nFIELD IDMT STRING(40)\n", "catalog line 1: key KIDMT names no field IDMT"},
      {"not a layout at all", "catalog line 1: unknown item not"},
      {"FIELD IDMT", "catalog line 1: too few words"},
      {"FIELD IDMT WIBBLE\n", "catalog line 1: bad field type"},
      {"FIELD IDMT STRING(0)\n", "catalog line 1: bad field type"},
      {"FIELD IDMT STRING(4000000000)\n", "catalog line 1: bad field type"},
      {"FIELD IDMT STRING(99999999999)\n", "catalog line 1: bad field type"},
      {"FIELD IDMT DECIMAL(40,2)\n", "catalog line 1: bad field type"},
      {"FIELD A STRING(65520)\nFIELD B STRING(65520)\n", "catalog line 2: record too large"},
      {"FIELD IDMT STRING(40)\nMEMO M MEMO(0)\n", "catalog line 2: bad memo size"},
  };
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA15S --layout AA15S").status, 0);
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS VERSIA --layout VERSIA").status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Sql("LPU_MT.TPS", "UPDATE vrk_catalog SET layout = '" + std::string(c.layout) + "' WHERE name = 'AA15S'");
    const std::string message =
        "vrkdb: LPU_MT.TPS: table AA15S: damaged catalog entry: " + std::string(c.why) + "\n";
    for (const char* command : {"dump LPU_MT.TPS AA15S", "schema LPU_MT.TPS AA15S", "tables LPU_MT.TPS"}) {
      Result r = Vrkdb(command);
      EXPECT_EQ(r.status, 1) << command;
      EXPECT_EQ(r.err, message) << command;
    }
    EXPECT_EQ(Vrkdb("tables LPU_MT.TPS").out, "TABLE   RECORDS\nVERSIA  0\n") << "the other tables are listed";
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
