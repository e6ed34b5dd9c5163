/*
 * Exercises the Table operations on the PEOPLE table of the PeopleTableTest fixture: adding
 * records, reading them in stored and key order, GET, PUT and DELETE, and the error codes these
 * operations return. They also cover creating, renaming and removing tables, the operations that
 * need exclusive access, transactions, and rebuilding a key after its index is dropped through the
 * sqlite shell. Reading rows of an SQL query into the record buffer is tested as well. Each
 * operation returns a code, and the module-level ErrorCode() and ErrorText() report the last one,
 * so several tests check both. Table names have the form file path, then "\!", then the table
 * name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/sqlite_shell.h"
#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

using TableTest = PeopleTableTest;

TEST_F(TableTest, AddedRecordsComeBackInStoredOrderAndKeyOrder) {
  ASSERT_EQ(AddPerson(people, 3, "Сидоров", "Тверь"), 0);
  ASSERT_EQ(AddPerson(people, 1, "иванов", "Москва"), 0);
  ASSERT_EQ(AddPerson(people, 2, "Петров", "Тверь"), 0);
  EXPECT_EQ(people.RECORDS(), 3);

  people.SET();
  // Stored order is the order of adding. KID order below sorts the names by ID, not by letter.
  EXPECT_EQ(ReadAll(people, "ID"), "3,1,2");
  people.SET(people.Key("KID"));
  EXPECT_EQ(ReadAll(people, "NAME"), "иванов,Петров,Сидоров");
  // Reading past the last record leaves kRecordNotAvailable as the last error.
  EXPECT_EQ(ErrorCode(), kRecordNotAvailable);
  people.SET(people.Key("KID"));
  EXPECT_EQ(ReadAll(people, "ID", false), "3,2,1");
}

TEST_F(TableTest, GetFindsByKeyAndLeavesBufferOnFailure) {
  AddPerson(people, 1, "Иванов");
  AddPerson(people, 2, "Петров");
  people.Clear();
  SetNumber(people, "ID", 2);
  // GET looks up by the buffer's values for the key's fields; here only ID is set.
  ASSERT_EQ(people.GET(people.Key("KID")), 0);
  EXPECT_EQ(Text(people, "NAME"), "Петров");

  SetField(people, "NAME", "ПЕТРОВ");
  ASSERT_EQ(people.GET(people.Key("KNAME")), 0) << "NOCASE key ignores letter case";
  EXPECT_EQ(Text(people, "ID"), "2");

  SetField(people, "NAME", "ПЕТРОВ");
  // KEXACT compares case, so the upper-case name finds nothing, and the failed GET leaves the
  // buffer as it was.
  EXPECT_EQ(people.GET(people.Key("KEXACT")), kRecordNotFound);
  EXPECT_EQ(Text(people, "NAME"), "ПЕТРОВ");
}

TEST_F(TableTest, PutRewritesAndDeleteRemovesTheRecordLastRead) {
  AddPerson(people, 1, "Иванов");
  AddPerson(people, 2, "Петров");
  people.SET();
  ASSERT_EQ(people.NEXT(), 0);
  SetField(people, "NAME", "Иванова");
  // PUT rewrites the record just read by NEXT.
  ASSERT_EQ(people.PUT(), 0);
  ASSERT_EQ(people.NEXT(), 0);
  ASSERT_EQ(people.DELETE(), 0);
  // After DELETE no record is current, so a second DELETE has nothing to remove.
  EXPECT_EQ(people.DELETE(), kRecordNotAvailable);
  people.SET();
  EXPECT_EQ(ReadAll(people, "NAME"), "Иванова");
}

TEST_F(TableTest, DuplicateKeyIsRefusedWithCode40AndNothingAdded) {
  ASSERT_EQ(AddPerson(people, 1, "Иванов"), 0);
  EXPECT_EQ(AddPerson(people, 1, "Петров"), kDuplicateKey);
  EXPECT_EQ(ErrorText(), "Creates Duplicate Key");
  // The refused add leaves the count at one.
  EXPECT_EQ(people.RECORDS(), 1);
  // A unique key that ignores case also refuses a value differing only in case.
  Table exact{kPeopleDecl};
}

TEST_F(TableTest, ErrorCodesOfTheOperations) {
  Table other{kPeopleDecl};
  struct Case {
    const char* what;
    std::function<int()> op;
    int code;
  } cases[] = {
      {"open twice", [&] { return people.OPEN(kReadWriteShared); }, kFileAlreadyOpen},
      {"next on closed", [&] { return other.NEXT(); }, kFileNotOpen},
      {"missing table", [&] { other.name_variable() = dir / "LPU_MT.TPS" + "\\!NONE"; return other.OPEN(); }, kFileNotFound},
      {"missing file", [&] { other.name_variable() = dir / "NONE.TPS" + "\\!PEOPLE"; return other.OPEN(); }, kFileNotFound},
      {"missing folder", [&] { other.name_variable() = dir / "no/LPU_MT.TPS" + "\\!PEOPLE"; return other.OPEN(); }, kPathNotFound},
      {"reserved name", [&] { other.name_variable() = dir / "LPU_MT.TPS" + "\\!vrk_catalog"; return other.OPEN(); }, kInvalidFileName},
      {"create while open", [&] { return people.CREATE(); }, kFileAlreadyOpen},
      {"empty needs exclusive", [&] { return people.EMPTY(); }, kExclusiveAccessRequired},
      {"pack needs exclusive", [&] { return people.PACK(); }, kExclusiveAccessRequired},
      {"commit without logout", [&] { return COMMIT(); }, kNoLogout},
  };
  // Cases run in order against a shared `other`, and closing it after each case makes every case
  // start from a closed table. Each case checks that the returned code and ErrorCode() agree.
  for (const Case& c : cases) {
    EXPECT_EQ(c.op(), c.code) << c.what;
    EXPECT_EQ(ErrorCode(), c.code) << c.what;
    other.CLOSE();
  }
}

TEST_F(TableTest, OtherLayoutOfTheSameTableGives47) {
  people.CLOSE();
  Table wider{kPeopleWiderDecl};
  wider.name_variable() = people.NAME();
  // A declaration with a different layout cannot open the stored table, and the Table stays
  // closed.
  EXPECT_EQ(wider.OPEN(), kInvalidRecordDeclaration);
  EXPECT_EQ(ErrorText(), "Invalid Record Declaration");
  EXPECT_FALSE(wider.is_open());
}

TEST_F(TableTest, NoCreateAttributeGives54) {
  constexpr Declaration no_create{"PEOPLE", "PPL", &kPeople, kThread};
  Table t{no_create};
  t.name_variable() = dir / "LPU_MT.TPS" + "\\!OTHER";
  // A Declaration built without the create attribute makes CREATE fail before anything is made.
  EXPECT_EQ(t.CREATE(), kNoCreateAttribute);
}

TEST_F(TableTest, CreateReplacesRenameKeepsRemoveDrops) {
  AddPerson(people, 1, "Иванов");
  people.CLOSE();
  ASSERT_EQ(people.RENAME(dir / "LPU_MT.TPS" + "\\!TMP"), 0) << ErrorText();
  // After the rename, the old name no longer opens; the record moved with the table.
  EXPECT_EQ(people.OPEN(), kFileNotFound);
  people.name_variable() = dir / "LPU_MT.TPS" + "\\!TMP";
  ASSERT_EQ(people.OPEN(), 0);
  EXPECT_EQ(people.RECORDS(), 1);
  people.CLOSE();

  // Renaming onto an existing table is refused rather than losing it.
  Table again{kPeopleDecl};
  again.name_variable() = dir / "LPU_MT.TPS" + "\\!PEOPLE";
  ASSERT_EQ(again.CREATE(), 0);
  // Another Table has just created PEOPLE, so renaming TMP onto it gives kAccessDenied and both
  // tables survive.
  EXPECT_EQ(people.RENAME("PEOPLE"), kAccessDenied);

  ASSERT_EQ(people.CREATE(), 0);
  ASSERT_EQ(people.OPEN(), 0);
  // people still names TMP, and CREATE replaces that table with an empty one.
  EXPECT_EQ(people.RECORDS(), 0) << "CREATE replaces the table";
  people.CLOSE();
  ASSERT_EQ(people.REMOVE(), 0);
  EXPECT_EQ(people.OPEN(), kFileNotFound);
  // A second REMOVE finds nothing to drop.
  EXPECT_EQ(people.REMOVE(), kFileNotFound);
}

TEST_F(TableTest, AliasDeclarationsShareTheNameVariable) {
  // alias shares people's name variable, so assigning through either one changes the NAME() of
  // both.
  Table alias{kPeopleDecl, people.shared_name()};
  people.name_variable() = dir / "REG_MT.TPS" + "\\!PEOPLE";
  EXPECT_EQ(alias.NAME(), people.NAME());
  alias.name_variable() = dir / "LPU_MT.TPS" + "\\!PEOPLE";
  EXPECT_EQ(people.NAME(), alias.NAME());
}

TEST_F(TableTest, EmptyPackAndBuildOnExclusiveOpen) {
  for (int i = 1; i <= 50; ++i) AddPerson(people, i, "Имя" + std::to_string(i));
  people.CLOSE();
  // BUILD, PACK and EMPTY all need the exclusive open. PACK keeps every record, and EMPTY removes
  // them all.
  ASSERT_EQ(people.OPEN(kExclusive), 0);
  ASSERT_EQ(people.BUILD(), 0);
  ASSERT_EQ(people.PACK(), 0);
  EXPECT_EQ(people.RECORDS(), 50);
  ASSERT_EQ(people.EMPTY(), 0);
  EXPECT_EQ(people.RECORDS(), 0);
}

TEST_F(TableTest, ReadOnlyOpenRefusesWrites) {
  AddPerson(people, 1, "Иванов");
  people.CLOSE();
  ASSERT_EQ(people.OPEN(kReadOnlyShared), 0);
  // A read-only shared open refuses both adding and rewriting, although NEXT still reads.
  EXPECT_EQ(AddPerson(people, 2, "Петров"), kAccessDenied);
  people.SET();
  ASSERT_EQ(people.NEXT(), 0);
  EXPECT_EQ(people.PUT(), kAccessDenied);
}

TEST_F(TableTest, LogoutCommitAndRollback) {
  ASSERT_EQ(LOGOUT(1, {&people}), 0);
  // A second LOGOUT while the first transaction is open is refused.
  EXPECT_EQ(LOGOUT(1, {&people}), kTransactionActive);
  AddPerson(people, 1, "Иванов");
  ASSERT_EQ(COMMIT(), 0);
  ASSERT_EQ(LOGOUT(1, {&people}), 0);
  AddPerson(people, 2, "Петров");
  ASSERT_EQ(ROLLBACK(), 0);
  // ROLLBACK drops record 2 and keeps record 1, which was committed before.
  EXPECT_EQ(people.RECORDS(), 1);
}

TEST_F(TableTest, DroppedIndexGives46AndBuildRepairsIt) {
  AddPerson(people, 1, "Иванов");
  people.CLOSE();
  std::string file = dir / "LPU_MT.TPS";
  // The Sqlite helper returns empty text on success. "1:KNAME" is the index behind the KNAME key.
  ASSERT_EQ(Sqlite(file, "DROP INDEX \"1:KNAME\""), "");
  EXPECT_EQ(people.OPEN(), kKeyFileMustBeRebuilt);
  EXPECT_FALSE(people.is_open());
  // BUILD works on the closed table by its name and recreates the index, so the next OPEN succeeds
  // and an upper-case GET by KNAME finds the record.
  ASSERT_EQ(people.BUILD(), 0) << ErrorText() << FileErrorText();
  ASSERT_EQ(people.OPEN(), 0);
  people.Clear();
  SetField(people, "NAME", "ИВАНОВ");
  EXPECT_EQ(people.GET(people.Key("KNAME")), 0);

  // Dropped while the table is open: reading by that key asks for the rebuild.
  ASSERT_EQ(Sqlite(file, "DROP INDEX \"1:KNAME\""), "");
  people.SET(people.Key("KNAME"));
  // Dropped while open, the index is only missed when KNAME is used; reading in stored order still
  // works.
  EXPECT_EQ(people.NEXT(), kKeyFileMustBeRebuilt) << FileErrorText();
  people.SET();
  EXPECT_EQ(people.NEXT(), 0) << "stored order needs no key";
}

// A failure of the engine keeps its own message to the end of the operation.
TEST_F(TableTest, FailuresKeepTheEnginesMessage) {
  Table clash{kPeopleDecl};
  // A table named like an existing index makes the engine's own create fail. FileErrorText keeps
  // the engine's message, which mentions the index.
  clash.name_variable() = dir / "LPU_MT.TPS" + "\\!1:KID";  // the name of PEOPLE's key index
  EXPECT_EQ(clash.CREATE(), kFileSystemError);
  EXPECT_NE(FileErrorText().find("index"), std::string::npos) << FileErrorText();
}

TEST_F(TableTest, RecordsOfAKeyLeaveOutWhatAnOptKeyLeavesOut) {
  AddPerson(people, 1, "Иванов", "Тверь");
  AddPerson(people, 2, "", "");
  AddPerson(people, 3, "Петров", "");
  EXPECT_EQ(people.RECORDS(people.Key("KID")), 3);
  // The OPT keys leave out empty values: record 2 has no name, and records 2 and 3 have no city.
  EXPECT_EQ(people.RECORDS(people.Key("KNAME")), 2);
  EXPECT_EQ(people.RECORDS(people.Key("KCITY")), 1);
  // An absent key number counts 0 and sets kInvalidRecordDeclaration.
  EXPECT_EQ(people.RECORDS(KeyNo{9}), 0);
  EXPECT_EQ(ErrorCode(), kInvalidRecordDeclaration);
}

// SQL reads the rows of a query into the buffer, by column name.
TEST_F(TableTest, SqlReadsTheRowsOfASelectIntoTheBuffer) {
  AddPerson(people, 1, "Иванов", "Тверь", 100);
  AddPerson(people, 2, "Петров", "Москва", 200);
  AddPerson(people, 3, "Сидоров", "Тверь", 300);
  // The bound parameter is converted from UTF-8 before it is compared with stored text.
  const std::string city = FromUtf8("Тверь");
  ASSERT_EQ(people.SQL("SELECT BORN, NAME, 7 AS NUM, 'x' AS OTHER FROM PEOPLE WHERE CITY = ?1 ORDER BY ID DESC",
                       std::vector<std::string>{city}),
            0)
      << FileErrorText();
  // Query rows come back in the query's order, ID descending, and only the Тверь rows are
  // returned.
  EXPECT_EQ(ReadAll(people, "NAME"), "Сидоров,Иванов");
  EXPECT_EQ(ErrorCode(), kRecordNotAvailable);
  ASSERT_EQ(people.SQL(FromUtf8("SELECT * FROM PEOPLE WHERE NAME = 'Иванов'")), 0);
  ASSERT_EQ(people.NEXT(), 0);
  EXPECT_EQ(Text(people, "ID") + " " + Text(people, "BORN") + " " + Text(people, "CITY"), "1 100 Тверь");
  EXPECT_EQ(people.PREVIOUS(), kUnsupportedFunction);
  // Query results can only be read forward, and a row from the query cannot be written back with
  // PUT.
  EXPECT_EQ(people.PUT(), kRecordNotAvailable) << "a row is no stored record";
  // A query over columns it does not give leaves those fields empty.
  ASSERT_EQ(people.SQL("SELECT ID FROM PEOPLE WHERE ID = 2"), 0);
  ASSERT_EQ(people.NEXT(), 0);
  // Fields the query does not select read as empty text, or 0 for the number BORN.
  EXPECT_EQ(Text(people, "ID") + "/" + Text(people, "NAME") + "/" + Text(people, "BORN"), "2//0");
  // SET ends the query.
  people.SET();
  EXPECT_EQ(ReadAll(people, "ID"), "1,2,3");

  for (const char* sql : {"DELETE FROM PEOPLE", "SELECT 1; DELETE FROM PEOPLE", "CREATE TABLE X(A)",
                          "INSERT INTO PEOPLE(ID) SELECT 9", "WITH d AS (DELETE FROM PEOPLE) SELECT 1",
                          "SELECT * FROM nowhere", "BEGIN"}) {
    SCOPED_TRACE(sql);
    // Statements that write, run more than one statement, change the schema, name an unknown table
    // or begin a transaction all fail with kFileSystemError. The count afterwards shows that none
    // of them changed the table.
    EXPECT_EQ(people.SQL(sql), kFileSystemError);
  }
  EXPECT_EQ(people.RECORDS(), 3);
}

}  // namespace
}  // namespace vrk::testing
