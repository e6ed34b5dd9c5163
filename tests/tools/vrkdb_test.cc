// The vrkdb binary run as an operator runs it, in a scratch folder.
#include <nlohmann/json.hpp>

#include "tests/storage/test_tables.h"
#include "tests/tools/vrkdb_fixture.h"

namespace vrk::testing {
namespace {

// A usage error exits with 2, writes nothing to stdout, and writes two lines to stderr: the
// reason, then the help command to read.
TEST_F(VrkdbTest, WrongArgumentsSayWhatIsWrongAndPointToTheHelp) {
  struct Case {
    const char* args;
    const char* message;
    const char* help;  // the hint's command
  } cases[] = {
      {"", "no command given", "vrkdb --help"},
      {"bogus", "unknown command bogus", "vrkdb --help"},
      {"tables", "tables takes 1 argument (FILE [--json]), not 0", "vrkdb tables --help"},
      {"dump A.TPS", "dump takes 2 arguments (FILE TABLE [--format csv|jsonl] [--key KEY] [--lenient]), not 1",
       "vrkdb dump --help"},
      {"dump A.TPS T --format xml", "--format is csv or jsonl", "vrkdb dump --help"},
      {"dump A.TPS T --key", "--key needs a value", "vrkdb dump --help"},
      {"layouts --program nope", "no program nope", "vrkdb layouts --help"},
      {"tables A.TPS --what", "unknown option --what for tables", "vrkdb tables --help"},
      {"create A.TPS T", "create needs --layout LABEL", "vrkdb create --help"},
      {"load A.TPS T --lenient", "unknown option --lenient for load", "vrkdb load --help"},
      {"repair A.TPS T U", "repair takes 1 to 2 arguments (FILE [TABLE]), not 3", "vrkdb repair --help"},
      {"sample S --version 1.82 --scale 0", "--scale is at least 1", "vrkdb sample --help"},
      {"sample S --version 1.9", "sample needs --version 1.5, 1.6, 1.72, 1.81, 1.82 or f121-old", "vrkdb sample --help"},
  };
  for (const Case& c : cases) {
    Result r = Vrkdb(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    // For example, "bogus" must give "vrkdb: unknown command bogus\nsee vrkdb --help\n".
    EXPECT_EQ(r.err, "vrkdb: " + std::string(c.message) + "\nsee " + c.help + "\n") << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

// The help of vrkdb and of its sample command name every version a sample
// can be made of.
TEST_F(VrkdbTest, HelpListsEverySampleVersion) {
  // Both the top-level help and the sample command's help must carry the same version list.
  for (const char* args : {"--help", "sample --help"}) {
    Result r = Vrkdb(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_NE(r.out.find("--version 1.5|1.6|1.72|1.81|1.82|f121-old"), std::string::npos) << args << "\n" << r.out;
  }
}

// Each of the nine commands is asked for help in three ways. The second way puts -h after a file
// argument, so help wins over the other arguments and the file need not exist.
TEST_F(VrkdbTest, EveryCommandHasItsHelpAndTheKitItsVersion) {
  for (const char* command : {"tables", "schema", "dump", "load", "layouts", "create", "sample", "check", "repair"}) {
    for (const std::string& args : {std::string(command) + " --help", std::string(command) + " A.TPS -h",
                                    "help " + std::string(command)}) {
      Result r = Vrkdb(args);
      EXPECT_EQ(r.status, 0) << args;
      // The help text must start with "usage: vrkdb <command> " and state exit status 0.
      EXPECT_TRUE(r.out.starts_with("usage: vrkdb " + std::string(command) + " ")) << args << "\n" << r.out;
      EXPECT_NE(r.out.find("Exit status: 0"), std::string::npos) << args;
    }
    // The top-level help names each command on a line indented by two spaces.
    EXPECT_NE(Vrkdb("--help").out.find("  vrkdb " + std::string(command) + " "), std::string::npos) << command;
  }
  EXPECT_NE(Vrkdb("dump --help").out.find("OPT key leaves out"), std::string::npos);
  Result version = Vrkdb("--version");
  EXPECT_EQ(version.status, 0);
  // VRK_KIT_VERSION is joined to the literals at compile time, so it must be a string literal.
  EXPECT_EQ(version.out, "vrkdb " VRK_KIT_VERSION "\n");
}

// A table is created, loaded from JSON lines, and read back as JSON lines and as CSV. The input
// holds a blank line, Cyrillic text, and a value with escaped quotes and a comma.
TEST_F(VrkdbTest, CreateLoadDumpRoundTrip) {
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L").status, 0);
  std::string lines =
      "{\"ID\":\"ЛПУ-1\",\"LIZENS\":\"№ 5\",\"DATLIC\":72000}\n"
      "\n"
      "{\"ID\":\"лпу-0\",\"MES\":\"с \\\"кавычками\\\", и запятой\"}\n";
  Result load = Vrkdb("load LPU_MT.TPS AA1L", lines);
  ASSERT_EQ(load.status, 0) << load.err;
  // The blank line is not counted. Only the two objects are added, and the message goes to stderr.
  EXPECT_EQ(load.err, "vrkdb: 2 records added to AA1L\n");
  // Empty input is a success that adds 0 records.
  EXPECT_EQ(Vrkdb("load LPU_MT.TPS AA1L", "").err, "vrkdb: 0 records added to AA1L\n");

  // The table name is matched regardless of case: aa1l finds AA1L.
  Result dump = Vrkdb("dump LPU_MT.TPS aa1l");
  ASSERT_EQ(dump.status, 0) << dump.err;
  // Every field of the layout is written in layout order. Fields absent from the input come back
  // as "" or 0, and records come in stored order, so the first one loaded comes first.
  EXPECT_EQ(dump.out,
            "{\"ID\":\"ЛПУ-1\",\"LIZENS\":\"№ 5\",\"RNB\":\"\",\"DATLIC\":72000,\"DATENDLIC\":0,"
            "\"MES\":\"\",\"DATAN\":0,\"OCN\":\"\",\"ORG\":\"\",\"REES\":\"\",\"VID\":\"\",\"IDL\":\"\"}\n"
            "{\"ID\":\"лпу-0\",\"LIZENS\":\"\",\"RNB\":\"\",\"DATLIC\":0,\"DATENDLIC\":0,"
            "\"MES\":\"с \\\"кавычками\\\", и запятой\",\"DATAN\":0,\"OCN\":\"\",\"ORG\":\"\",\"REES\":\"\","
            "\"VID\":\"\",\"IDL\":\"\"}\n");

  // In KID order the record loaded second comes first. CSV rows end in CRLF, and the value with
  // quotes and a comma is quoted, with its inner quotes doubled.
  Result csv = Vrkdb("dump LPU_MT.TPS AA1L --format csv --key KID");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "ID,LIZENS,RNB,DATLIC,DATENDLIC,MES,DATAN,OCN,ORG,REES,VID,IDL\r\n"
            "лпу-0,,,0,0,\"с \"\"кавычками\"\", и запятой\",0,,,,,\r\n"
            "ЛПУ-1,№ 5,,72000,0,,0,,,,,\r\n");

  // The table column is padded to its header width plus two spaces.
  Result tables = Vrkdb("tables LPU_MT.TPS");
  EXPECT_EQ(tables.out, "TABLE  RECORDS\nAA1L   2\n");
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS VERSIA --layout VERSIA").status, 0);
  // The table name is again matched regardless of case, and one record is reported in the
  // singular.
  Result one = Vrkdb("load LPU_MT.TPS versia", "{\"NAME\":\"1.82\"}\n");
  EXPECT_EQ(one.err, "vrkdb: 1 record added to VERSIA\n");
  tables = Vrkdb("tables LPU_MT.TPS --json");
  EXPECT_EQ(tables.status, 0);
  EXPECT_EQ(tables.out, "{\"table\":\"AA1L\",\"records\":2}\n{\"table\":\"VERSIA\",\"records\":1}\n");
}

// A dump in the order of an OPT key leaves out records whose key fields are all empty. It reports
// how many on stderr and still exits with 0.
TEST_F(VrkdbTest, DumpInTheOrderOfAnOptKeySaysHowManyRecordsItLeavesOut) {
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L").status, 0);
  // KID is an OPT key on ID, DATLIC and LIZENS.
  ASSERT_EQ(Vrkdb("load LPU_MT.TPS AA1L", "{\"ID\":\"b\"}\n{\"MES\":\"no key\"}\n{\"DATLIC\":5}\n{}\n").status, 0);
  Result r = Vrkdb("dump LPU_MT.TPS AA1L --key KID --format csv");
  EXPECT_EQ(r.status, 0);
  // The DATLIC-only record stays, because one key field is set, and its empty ID sorts before "b".
  EXPECT_EQ(r.out,
            "ID,LIZENS,RNB,DATLIC,DATENDLIC,MES,DATAN,OCN,ORG,REES,VID,IDL\r\n"
            ",,,5,0,,0,,,,,\r\n"
            "b,,,0,0,,0,,,,,\r\n");
  EXPECT_EQ(r.err, "vrkdb: LPU_MT.TPS: AA1L: key KID leaves out 2 records whose key fields are all empty"
                   " (the stored order has them)\n");
  // Without --key the stored order is used, nothing is left out, and no notice is written.
  Result stored = Vrkdb("dump LPU_MT.TPS AA1L");
  EXPECT_EQ(stored.err, "");
  // All four loaded records are present in the stored order.
  EXPECT_EQ(std::count(stored.out.begin(), stored.out.end(), '\n'), 4) << "the stored order has them all";
}

// Each bad input fails the whole load with status 1, and the message names the input line. The
// table stays empty even when earlier lines were valid. The cases cover a unique key refusing "x"
// and "X" as one value, 18446744073709551615 as the largest unsigned 64-bit value, 41 characters
// in a STRING(40), and characters that Windows-1251 lacks.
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
    // Each case starts and ends with an empty table, so a load that kept its first line would show
    // here.
    EXPECT_EQ(Vrkdb("dump LPU_MT.TPS AA1L").out, "") << c.input;
  }
}

// Rows written through SQLite bypass load's checks. After record 'a' is deleted, the records are
// numbered by position (1, 2) while their rowids stay 2 and 3.
TEST_F(VrkdbTest, DumpReportsValuesThatDoNotFitAndFailsUnlessLenient) {
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA15S --layout AA15S").status, 0);
  Sql("LPU_MT.TPS",
      "INSERT INTO AA15S(IDMT, KOLGOD) VALUES('a', 1);"
      "INSERT INTO AA15S(IDMT, KOLGOD, DT, CENA) VALUES('b', 99999999999, 'not a date', 1.5);"
      "DELETE FROM AA15S WHERE IDMT = 'a';"
      "INSERT INTO AA15S(IDMT, KOLGOD) VALUES('c' || printf('%.*c', 40, 'x'), 2)");
  // Warnings come in record order and, within a record, in layout field order: DT before KOLGOD.
  const std::string warnings =
      "vrkdb: LPU_MT.TPS: AA15S: record 1 (rowid 2), field DT: text that is not a date YYYY-MM-DD\n"
      "vrkdb: LPU_MT.TPS: AA15S: record 1 (rowid 2), field KOLGOD: a number outside the field's range\n"
      "vrkdb: LPU_MT.TPS: AA15S: record 2 (rowid 3), field IDMT: longer than the field\n";
  // Without --lenient the output is the same, but the exit status is 1 and a summary line with the
  // number of values that do not fit is added.
  Result strict = Vrkdb("dump LPU_MT.TPS AA15S --format csv");
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, warnings +
                            "vrkdb: LPU_MT.TPS: AA15S: 3 values do not fit their fields and are shown as the "
                            "programs read them (--lenient accepts that)\n");
  // The values are shown as the programs read them. KOLGOD 99999999999 is 0x174876E7FF, whose low
  // 16 bits 0xE7FF read as signed give -6145. The date that is not a date comes out empty, and
  // IDMT is cut to its 40 characters: c and 39 x.
  EXPECT_EQ(strict.out,
            "IDMT,DT,NDOC,KOLGOD,CENA,OSTCENA,COMM\r\n"
            "b,,,-6145,1.5,0.0,\r\n"
            "c" + std::string(39, 'x') + ",,,2,0.0,0.0,\r\n");
  // --lenient keeps the warnings but drops the summary line and exits with 0.
  Result lenient = Vrkdb("dump LPU_MT.TPS AA15S --format csv --lenient");
  EXPECT_EQ(lenient.status, 0);
  EXPECT_EQ(lenient.err, warnings);
  EXPECT_EQ(lenient.out, strict.out);
}

// MAX of the older F121 is a CSTRING(21): 20 characters and the zero byte
// that ends them. load and dump agree on 20, 21 and 22 characters, whether
// the text comes through load or from another SQLite client.
TEST_F(VrkdbTest, LoadAndDumpAgreeThatACStringHoldsOneCharacterLessThanItsWidth) {
  // The sample is written into the scratch folder itself.
  ASSERT_EQ(Vrkdb("sample . --version f121-old").status, 0);
  // The sample's records are cleared, so only the records loaded below are in the table.
  Sql("REG_MT.TPS", "DELETE FROM F121");
  // twenty fills MAX exactly. longer and longest exceed it by one and two characters.
  const std::string twenty = "Нагрузка до 1500 кг.", longer = twenty + "x", longest = twenty + "xy";
  auto line = [](const std::string& id, const std::string& max) {
    return "{\"ID\":\"" + id + "\",\"MAX\":\"" + max + "\",\"IDM\":\"\"}\n";
  };
  // Both longer values are refused by load, and the message gives the field's declared type,
  // CSTRING(21).
  for (const std::string& max : {longer, longest}) {
    Result r = Vrkdb("load REG_MT.TPS F121", line("b", max));
    EXPECT_EQ(r.status, 1) << max;
    EXPECT_EQ(r.err, "vrkdb: line 1: field MAX: longer than the field (CSTRING(21)); nothing was loaded\n");
  }
  // Blanks past the 20 carry nothing.
  Result load = Vrkdb("load REG_MT.TPS F121", line("a", twenty) + line("c", twenty + "   "));
  ASSERT_EQ(load.status, 0) << load.err;
  Result dump = Vrkdb("dump REG_MT.TPS F121");
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The trailing blanks of record c are not written back, so both records dump the same MAX.
  EXPECT_EQ(dump.out, line("a", twenty) + line("c", twenty));
  // What dump writes, load takes as it is.
  Sql("REG_MT.TPS", "DELETE FROM F121");
  // The table is emptied before dump's output is loaded again, so the duplicate IDs of a second
  // copy cannot arise.
  ASSERT_EQ(Vrkdb("load REG_MT.TPS F121", dump.out).status, 0);
  EXPECT_EQ(Vrkdb("dump REG_MT.TPS F121").out, dump.out);

  // These values are inserted through SQLite, skipping load's length check, to see what dump does
  // with them.
  Sql("REG_MT.TPS", "DELETE FROM F121; INSERT INTO F121(ID, MAX) VALUES('a', '" + twenty + "'), ('b', '" + longer +
                        "'), ('c', '" + longest + "')");
  const std::string warnings = "vrkdb: REG_MT.TPS: F121: record 2 (rowid 2), field MAX: longer than the field\n"
                               "vrkdb: REG_MT.TPS: F121: record 3 (rowid 3), field MAX: longer than the field\n";
  // The two overlong values give a warning each, and status 1 without --lenient.
  Result strict = Vrkdb("dump REG_MT.TPS F121");
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, warnings + "vrkdb: REG_MT.TPS: F121: 2 values do not fit their fields and are shown as the "
                                   "programs read them (--lenient accepts that)\n");
  // As far as the field's 21 bytes take them.
  EXPECT_EQ(strict.out, line("a", twenty) + line("b", longer) + line("c", longer));
}

// Each case starts from a fresh AA1L holding one record. It then checks the exit status and
// message, and the table listing left behind.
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
    // --replace is used here so that the previous case's table never carries over.
    ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L --replace").status, 0);
    ASSERT_EQ(Vrkdb("load LPU_MT.TPS AA1L", "{\"ID\":\"keep me\"}\n").status, 0);
    // The second case names the table in lower case: the clash is still found, and the message
    // echoes the name as given. The fourth replaces the table with another layout while the name
    // AA1L stays.
    Result r = Vrkdb(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(Vrkdb("tables LPU_MT.TPS").out, c.tables);
  }
}

TEST_F(VrkdbTest, SampleKeepsASetAlreadyInTheFolderUnlessToldToReplaceIt) {
  // Any one of the four set files existing on its own, even empty, stops the sample. That file is
  // left at 0 bytes.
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
  // A set that was edited after sampling is kept unless --replace is given. With --replace its
  // loaded record is gone.
  ASSERT_EQ(Vrkdb("sample SET --version 1.82").status, 0);
  ASSERT_EQ(Vrkdb("load SET/LPU_MT.TPS AA15", "{\"INVN\":\"mine\"}\n").status, 0);
  EXPECT_EQ(Vrkdb("sample SET --version 1.82").status, 1);
  EXPECT_NE(Vrkdb("dump SET/LPU_MT.TPS AA15").out.find("mine"), std::string::npos);
  EXPECT_EQ(Vrkdb("sample SET --version 1.82 --replace").status, 0);
  EXPECT_EQ(Vrkdb("dump SET/LPU_MT.TPS AA15").out.find("mine"), std::string::npos);
}

// Broken layout text is written into the catalog row of AA15S. dump, schema and tables all exit
// with 1 and give the same message, which names the file, the table and the catalog line at fault.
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
  // VERSIA is a second table that stays intact, so the listing has something left to show.
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS VERSIA --layout VERSIA").status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // The layout text goes into an SQL string literal, and none of the cases contains a single
    // quote.
    Sql("LPU_MT.TPS", "UPDATE vrk_catalog SET layout = '" + std::string(c.layout) + "' WHERE name = 'AA15S'");
    const std::string message =
        "vrkdb: LPU_MT.TPS: table AA15S: damaged catalog entry: " + std::string(c.why) + "\n";
    for (const char* command : {"dump LPU_MT.TPS AA15S", "schema LPU_MT.TPS AA15S", "tables LPU_MT.TPS"}) {
      Result r = Vrkdb(command);
      EXPECT_EQ(r.status, 1) << command;
      EXPECT_EQ(r.err, message) << command;
    }
    // The TABLE column widens to the longest name plus two spaces: VERSIA (6) gives 8, where AA1L
    // alone gave 7.
    EXPECT_EQ(Vrkdb("tables LPU_MT.TPS").out, "TABLE   RECORDS\nVERSIA  0\n") << "the other tables are listed";
  }
}

// Each failure exits with 1 and names the file, and the table where there is one. Problems of the
// file itself get a second line indented two spaces, in the converters' words.
TEST_F(VrkdbTest, ErrorsNameTheFileOrTableAndTheReason) {
  std::ofstream(dir / "TEXT.TPS") << "plain text, not a database\n";
  std::ofstream(dir / "EMPTY.TPS") << "";
  Sql("OTHER.TPS", "CREATE TABLE t(a)");
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L").status, 0);
  ASSERT_EQ(Vrkdb("create RO.TPS AA1L --layout AA1L").status, 0);
  // Only read permission is left on RO.TPS, so load cannot write to it.
  std::filesystem::permissions(dir / "RO.TPS", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  // Table X is registered with a layout of field ID, but its SQL table has only column a, which
  // gives the mismatch reported for dump.
  Sql("LPU_MT.TPS", "CREATE TABLE X(a); INSERT INTO vrk_catalog(name, layout) VALUES('X', 'FIELD ID STRING(40)\n')");
  struct Case {
    const char* args;
    const char* message;  // after "vrkdb: "
  } cases[] = {
      // A problem of the file itself, then the converters' words for it.
      {"tables TEXT.TPS",
       "TEXT.TPS: not a database file\n  Файл TEXT.TPS - не файл базы данных. Верните файл из резервной копии."},
      {"dump NONE.TPS AA1", "NONE.TPS: the file does not exist\n  Не вижу файл NONE.TPS"},
      {"tables EMPTY.TPS", "EMPTY.TPS: the file is empty (0 bytes), not a database file\n  Файл EMPTY.TPS пуст (0 "
                           "байт): это не база данных. Верните файл из резервной копии."},
      {"schema OTHER.TPS T", "OTHER.TPS: an SQLite file without the kit's catalog: it holds no tables of the kit\n  "
                             "В файле OTHER.TPS нет каталога таблиц: это не файл базы данных АИС. Верните файл из "
                             "резервной копии."},
      {"schema LPU_MT.TPS AA15", "LPU_MT.TPS: no table AA15 in the file"},
      {"dump LPU_MT.TPS AA1L --key NOPE", "LPU_MT.TPS: AA1L: no key NOPE in the table"},
      {"dump LPU_MT.TPS X", "LPU_MT.TPS: X: the SQL table does not have the columns of its stored layout (47)"},
      {"load RO.TPS AA1L", "RO.TPS: AA1L: cannot be written: the file or its folder is write-protected (5)"},
      {"sample /proc/x --version 1.82", "/proc/x: the folder cannot be written: No such file or directory"},
  };
  for (const Case& c : cases) {
    Result r = Vrkdb(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, "vrkdb: " + std::string(c.message) + "\n") << c.args;
  }
}

// layouts --json writes one declaration per line. These counts add up to 290 declarations across
// five programs.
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
      // The AA1L declaration of vrkcvt191 is checked in detail: its record size, its first field
      // at offset 0, and the attributes of its first key.
      EXPECT_EQ(j["record_size"], 6470);
      EXPECT_EQ(j["fields"][0], nlohmann::json({{"name", "ID"}, {"type", "STRING(40)"}, {"width", 40}, {"offset", 0}}));
      EXPECT_EQ(j["keys"][0]["attributes"], nlohmann::json({"DUP", "OPT", "NOCASE"}));
    }
  }
  EXPECT_EQ(per_program, (std::map<std::string, int>{
                             {"vrkcvt191", 221}, {"stepcvt15", 42}, {"stepcvt172", 21}, {"stepcvt16", 4}, {"convert", 2}}));
  // An unknown layout label is a runtime failure (1), not a usage error (2).
  EXPECT_EQ(Vrkdb("create A.TPS X --layout NOPE").status, 1);
}

// Two 1.82 samples with seed 5 must dump the same records. The VERSIA table must hold the version
// 1.82, and INV_MT.TPS must list AN0.
TEST_F(VrkdbTest, SampleSetsAreDeterministicAndOfTheirVersion) {
  ASSERT_EQ(Vrkdb("sample A --version 1.82 --seed 5").status, 0);
  ASSERT_EQ(Vrkdb("sample B --version 1.82 --seed 5").status, 0);
  for (const char* table : {"AA15", "AA156", "AA1"})
    EXPECT_EQ(Vrkdb(std::string("dump A/LPU_MT.TPS ") + table).out, Vrkdb(std::string("dump B/LPU_MT.TPS ") + table).out)
        << table;
  EXPECT_EQ(Vrkdb("dump A/LPU_MT.TPS VERSIA").out, "{\"NAME\":\"1.82\"}\n");
  EXPECT_NE(Vrkdb("tables A/INV_MT.TPS").out.find("AN0 "), std::string::npos);
  // The AA15 record size tells the layouts apart: 3597 bytes for 1.82, 3518 for 1.81.
  EXPECT_NE(Vrkdb("schema A/LPU_MT.TPS AA15").out.find("record 3597 bytes"), std::string::npos)
      << "the 1.82 layout of AA15";

  ASSERT_EQ(Vrkdb("sample C --version 1.81 --scale 2").status, 0);
  EXPECT_NE(Vrkdb("schema C/LPU_MT.TPS AA15").out.find("record 3518 bytes"), std::string::npos);
  // A 1.81 set makes no INV_MT.TPS, so tables fails on the missing file.
  EXPECT_EQ(Vrkdb("tables C/INV_MT.TPS").status, 1) << "a 1.81 set has no INV_MT.TPS";
  std::string tables = Vrkdb("tables C/LPU_MT.TPS").out;
  // Scale 2 gives 80 AA15 records, shown after the padding of the name column.
  EXPECT_NE(tables.find("AA15    80"), std::string::npos) << tables;
  // An unsupported version is a usage error, with status 2.
  EXPECT_EQ(Vrkdb("sample D --version 1.9").status, 2);
}

}  // namespace
}  // namespace vrk::testing
