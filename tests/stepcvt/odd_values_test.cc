// Values that another SQLite client wrote and that their fields cannot hold
// (a text longer than the field, a number out of range, text outside
// Windows-1251, a date that is not one, text in a REAL field), in every
// place a step converter moves or merges records. Such a record is not cut
// to fit: it stays where it was, byte for byte, the log names the table,
// the field and the count, the report counts it as refused, and the run
// ends with exit status 2 (stepcvt172 writes no version).
#include <algorithm>

#include "tests/stepcvt/step_fixture.h"

namespace vrk::testing {
namespace {

class OddValuesTest : public StepSet {
 protected:
  // Every column of a row: its storage class and its bytes.
  std::string Row(const std::string& file, const std::string& table, int64_t rowid) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((dir / file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    std::string sql = "SELECT * FROM \"" + table + "\" WHERE rowid = " + std::to_string(rowid);
    std::string out = "(no row)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      out.clear();
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const char* bytes = static_cast<const char*>(sqlite3_column_blob(s, c));
        out += std::to_string(sqlite3_column_type(s, c)) + ":" +
               std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(s, c))) + "|";
      }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
  }
};

const char* const kLong = "printf('%.3000000c', 'x')";  // 3,000,000 characters
const char* const kOutOfRange = "99999";                 // beyond a SHORT
const char* const kNotCodePage = "'漢字'";
const char* const kNotDate = "'не дата'";
const char* const kNotNumber = "'abc'";

TEST_F(OddValuesTest, RecordWithAValueThatDoesNotFitStaysAsItWasAndIsCounted) {
  struct Case {
    const char* program;
    const char* version;
    const char* file;
    const char* table;  // where the value is written
    const char* field;
    const char* value;  // SQL
    const char* kept;   // where the record waits afterwards
    const char* companion = nullptr;  // a table filled beside the new one: nothing of the record reaches it
  };
  const Case cases[] = {
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA15", "DOP", kLong, "TMP_AA15"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA15", "KOL", kOutOfRange, "TMP_AA15"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA15", "OTS", kNotCodePage, "TMP_AA15"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA15", "DBAL", kNotDate, "TMP_AA15"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA15", "AMOSROK", kNotNumber, "TMP_AA15"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA16", "KOLU", "99999999999", "TMP_AA16"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA157", "DOP", kLong, "AA157"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA157", "KOL", kOutOfRange, "AA157"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA154", "COMM", kNotCodePage, "AA154"},
      {"stepcvt172", "1.72", "LPU_MT.TPS", "AA154", "RNR", kLong, "AA154"},
      {"stepcvt16", "1.6", "LPU_MT.TPS", "AA15", "KOL", kOutOfRange, "TMP_AA15"},
      {"stepcvt16", "1.6", "LPU_MT.TPS", "AA157", "DK", kNotDate, "TMP_AA157"},
      {"stepcvt16", "1.6", "LPU_MT.TPS", "AA157", "AMOSROK", kNotNumber, "TMP_AA157"},
      {"stepcvt15", "1.5", "LPU_MT.TPS", "AA15", "DOP", kLong, "TMP_AA15"},
      {"stepcvt15", "1.5", "LPU_MT.TPS", "AA1", "DOP", kNotCodePage, "TMP_AA1", "AA10"},
      {"stepcvt15", "1.5", "REG_MT.TPS", "E11", "T", kOutOfRange, "E11"},
      {"stepcvt15", "1.5", "REG_MT.TPS", "E13", "NAME", kLong, "E13"},
  };
  for (const Case& c : cases) {
    const std::string table = std::string(c.file) + "\\!" + c.table;
    SCOPED_TRACE(std::string(c.program) + " " + table + " " + c.field);
    Sample(c.version);
    Sql(c.file, std::string("UPDATE \"") + c.table + "\" SET \"" + c.field + "\" = " + c.value +
                    " WHERE rowid = (SELECT min(rowid) FROM \"" + c.table + "\")");
    int64_t rowid = 0;
    {
      sqlite3* db = nullptr;
      sqlite3_open((dir / c.file).c_str(), &db);
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, (std::string("SELECT min(rowid) FROM \"") + c.table + "\"").c_str(), -1, &s, nullptr);
      if (sqlite3_step(s) == SQLITE_ROW) rowid = sqlite3_column_int64(s, 0);
      sqlite3_finalize(s);
      sqlite3_close(db);
    }
    const std::string before = Row(c.file, c.table, rowid);

    std::vector<std::string> log = Run(c.program);
    EXPECT_EQ(status, 2);
    const std::string line = "    " + table + " Не помещается в поле " + c.field + ": 1 знач.";
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << ::testing::PrintToString(log);
    EXPECT_EQ(Row(c.file, c.kept, rowid), before) << "the record waits in " << c.kept << " as it was";
    nlohmann::json report = Report(c.program);
    const std::string kept_in = std::string(c.file) + "\\!" + c.kept;
    bool counted = false;
    for (const nlohmann::json& t : report["tables"])
      if (t.value("kept_in", "") == kept_in && t["refused"].get<int64_t>() >= 1) counted = true;
    EXPECT_TRUE(counted) << report.dump();
    if (c.companion) {
      std::map<std::string, int64_t> counts = Counts(c.file);
      EXPECT_EQ(counts.at(c.companion), counts.at(c.table));
    }
    if (std::string(c.program) == "stepcvt172") {
      EXPECT_EQ(Counts("LPU_MT.TPS").count("VERSIA"), 0u) << "no version while a record waits";
    }
  }
}

}  // namespace
}  // namespace vrk::testing
