// vrkdb check and repair on real files whose keys, columns or pages were
// spoiled behind the programs' back.
#include <filesystem>
#include <fstream>

#include "tests/tools/vrkdb_fixture.h"

namespace vrk::testing {
namespace {

using VrkdbCheckTest = VrkdbTest;

// Two records with distinct ID and IDL, and a third with only MES, which leaves both key fields
// empty.
constexpr const char kRecords[] =
    "{\"ID\":\"ЛПУ-1\",\"IDL\":\"a\"}\n{\"ID\":\"ЛПУ-2\",\"IDL\":\"b\"}\n{\"MES\":\"без ключа\"}\n";

// Each test starts from one file holding VERSIA and AA1L, with AA1L loaded. records_ keeps the
// dump as loaded, to show later that a repair lost no record.
class VrkdbSpoiledFile : public VrkdbCheckTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Vrkdb("create LPU_MT.TPS VERSIA --layout VERSIA").status, 0);
    ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA1L --layout AA1L").status, 0);
    ASSERT_EQ(Vrkdb("load LPU_MT.TPS AA1L", kRecords).status, 0);
    records_ = Vrkdb("dump LPU_MT.TPS AA1L").out;
    ASSERT_NE(records_, "");
  }
  std::string records_;  // as loaded
};

// Each case spoils the AA1L key index through SQL. check reports problem 46 and exits with 1. A
// repair limited to VERSIA (the lower-case "versia" is accepted) finds nothing to do and leaves
// AA1L broken. A full repair rebuilds the index and keeps every record.
TEST_F(VrkdbSpoiledFile, CheckReportsAMissingOrDifferentKeyIndexAndRepairRebuildsIt) {
  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"a dropped index", "DROP INDEX \"2:KIDL\""},
      {"an index over other columns", "DROP INDEX \"2:KID\"; CREATE INDEX \"2:KID\" ON AA1L(ID)"},
      {"a plain index in place of a unique one",
       "DROP INDEX \"2:KIDL\"; CREATE INDEX \"2:KIDL\" ON AA1L(IDL COLLATE W1251_NOCASE) WHERE (IDL<>'')"},
  };
  EXPECT_EQ(Vrkdb("check LPU_MT.TPS").out, "LPU_MT.TPS: whole (2 tables)\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each loop ends with a full repair, so every case starts from a whole file.
    Sql("LPU_MT.TPS", c.sql);
    Result check = Vrkdb("check LPU_MT.TPS");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out,
              "LPU_MT.TPS: AA1L: a key's index is missing or differs from the stored layout; vrkdb repair rebuilds "
              "it (46)\n"
              "LPU_MT.TPS: not whole: 1 problem in 2 tables\n");

    Result other = Vrkdb("repair LPU_MT.TPS versia");
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.out, "LPU_MT.TPS: nothing to rebuild, the table VERSIA is whole\n");
    EXPECT_EQ(Vrkdb("check LPU_MT.TPS").status, 1) << "the other table is left as it was";

    Result repair = Vrkdb("repair LPU_MT.TPS");
    EXPECT_EQ(repair.status, 0) << repair.err;
    EXPECT_EQ(repair.out, "LPU_MT.TPS: AA1L: keys rebuilt\nLPU_MT.TPS: the file is whole\n");
    EXPECT_EQ(Vrkdb("check LPU_MT.TPS").status, 0);
    EXPECT_EQ(Vrkdb("dump LPU_MT.TPS AA1L").out, records_);
    // The stored IDL is "a". Loading "A" is refused, so the rebuilt key is unique and compares
    // case-insensitively.
    EXPECT_EQ(Vrkdb("load LPU_MT.TPS AA1L", "{\"IDL\":\"A\"}\n").status, 1) << "the unique key holds again";
    EXPECT_EQ(Vrkdb("repair LPU_MT.TPS").out, "LPU_MT.TPS: nothing to rebuild, the file is whole\n");
  }
}

// With the unique KIDL index dropped, IDL 'A' is inserted. It clashes with the stored 'a' without
// regard to case, so the rebuild fails with 40 and the table is left as it was. Once the extra row
// is deleted, the repair succeeds and the dump matches records_ exactly.
TEST_F(VrkdbSpoiledFile, RepairKeepsEveryRecordWhenAKeyCannotBeRebuilt) {
  // While its unique index was gone, another client wrote a duplicate.
  Sql("LPU_MT.TPS", "DROP INDEX \"2:KIDL\"; INSERT INTO AA1L(ID, IDL) VALUES('ЛПУ-3', 'A')");
  std::string records = Vrkdb("dump LPU_MT.TPS AA1L").out;
  // An empty dump means the table does not open while its key index is missing.
  ASSERT_EQ(records, "") << "the table does not open without its key";
  Result repair = Vrkdb("repair LPU_MT.TPS AA1L");
  EXPECT_EQ(repair.status, 1);
  EXPECT_EQ(repair.err,
            "vrkdb: LPU_MT.TPS: AA1L: keys not rebuilt: Creates Duplicate Key (40)\n"
            "vrkdb: LPU_MT.TPS: the table AA1L is not whole: 1 table left as it was\n");
  Sql("LPU_MT.TPS", "DELETE FROM AA1L WHERE ID = 'ЛПУ-3'");
  ASSERT_EQ(Vrkdb("repair LPU_MT.TPS AA1L").status, 0);
  EXPECT_EQ(Vrkdb("dump LPU_MT.TPS AA1L").out, records_) << "the records the failed repair found are all there";
}

// An added column is something rebuilding keys cannot mend. check reports 47, and repair exits
// with 1 and changes nothing. A repair naming a table that is not in the file is refused with a
// message of its own.
TEST_F(VrkdbSpoiledFile, RepairLeavesAloneWhatRebuildingKeysCannotMend) {
  // A column the layout does not have: the table is not as its catalog says.
  Sql("LPU_MT.TPS", "ALTER TABLE AA1L ADD COLUMN EXTRA");
  Result check = Vrkdb("check LPU_MT.TPS");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out,
            "LPU_MT.TPS: AA1L: the SQL table does not have the columns of its stored layout (47)\n"
            "LPU_MT.TPS: not whole: 1 problem in 2 tables\n");
  Result repair = Vrkdb("repair LPU_MT.TPS");
  EXPECT_EQ(repair.status, 1);
  EXPECT_EQ(repair.err,
            "vrkdb: LPU_MT.TPS: AA1L: the SQL table does not have the columns of its stored layout (47)\n"
            "vrkdb: LPU_MT.TPS: the file is not whole: 1 table left as it was\n");
  EXPECT_EQ(Vrkdb("repair LPU_MT.TPS AA15").err, "vrkdb: LPU_MT.TPS: no table AA15 in the file\n");
}

// The first bytes of the table's first page spoiled: SQLite's quick_check
// finds the page, though the header and the catalog still read.
void SpoilPage(const std::string& path, long page, long page_size) {
  // Opening with in|out writes over the existing bytes without truncating the file, which out
  // alone would do.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // SQLite numbers pages from 1, so page 3 of 4096 bytes starts at byte (3-1)*4096 = 8192.
  f.seekp((page - 1) * page_size);
  f << std::string(16, '\xff');
}

TEST_F(VrkdbSpoiledFile, ADamagedFileIsReportedAndNotRepaired) {
  // The AA1L table's root page and the file's page size are read from SQLite before the file is
  // damaged.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "LPU_MT.TPS").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = 'AA1L'",
                     -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  const long page = sqlite3_column_int(s, 0), page_size = sqlite3_column_int(s, 1);
  sqlite3_finalize(s);
  sqlite3_close(db);
  SpoilPage(dir / "LPU_MT.TPS", page, page_size);
  std::ifstream in(dir / "LPU_MT.TPS", std::ios::binary);
  // The whole file is kept to show afterwards that repair changed no byte.
  std::string before(std::istreambuf_iterator<char>(in), {});

  Result check = Vrkdb("check LPU_MT.TPS");
  EXPECT_EQ(check.status, 1);
  EXPECT_TRUE(check.out.starts_with("LPU_MT.TPS: the file is damaged (")) << check.out;
  // Under the problem, the words the converters use for it.
  EXPECT_NE(check.out.find(")\n  Файл LPU_MT.TPS повреждён ("), std::string::npos) << check.out;
  EXPECT_TRUE(check.out.ends_with("). Верните файл из резервной копии.\nLPU_MT.TPS: not whole\n")) << check.out;
  // Exactly three lines: the problem, the converters' words for it, and the verdict.
  EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 3) << "the problem, its words, the verdict";

  Result repair = Vrkdb("repair LPU_MT.TPS");
  EXPECT_EQ(repair.status, 1);
  EXPECT_NE(repair.err.find("; repair only rebuilds key indexes, which does not mend that: the file is left "
                            "alone\n  Файл LPU_MT.TPS повреждён ("),
            std::string::npos)
      << repair.err;
  std::ifstream after_in(dir / "LPU_MT.TPS", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after_in), {}), before) << "not a byte changed";
  // No rollback journal is left beside the file.
  EXPECT_FALSE(std::filesystem::exists(dir / "LPU_MT.TPS-journal"));
}

// A missing file and a text file are each reported in three lines: the problem, the converters'
// words indented by two blanks, and the verdict. Repair refuses both with status 1.
TEST_F(VrkdbCheckTest, FilesThatAreNotDatabaseFilesAreNotWhole) {
  std::ofstream(dir / "TEXT.TPS") << "plain text, not a database\n";
  struct Case {
    const char* file;
    const char* problem;
    const char* operators_words;  // as the converters say it
  } cases[] = {
      {"NONE.TPS", "NONE.TPS: the file does not exist", "Не вижу файл NONE.TPS"},
      {"TEXT.TPS", "TEXT.TPS: not a database file",
       "Файл TEXT.TPS - не файл базы данных. Верните файл из резервной копии."},
  };
  for (const Case& c : cases) {
    Result check = Vrkdb(std::string("check ") + c.file);
    EXPECT_EQ(check.status, 1) << c.file;
    EXPECT_EQ(check.out,
              std::string(c.problem) + "\n  " + c.operators_words + "\n" + c.file + ": not whole\n");
    EXPECT_EQ(Vrkdb(std::string("repair ") + c.file).status, 1) << c.file;
  }
}

}  // namespace
}  // namespace vrk::testing
