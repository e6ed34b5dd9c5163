// Reads that fill only some fields of the buffer, and PUT after them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

// Every test starts with two records: number 1 is 1 Иванов Тверь 100, number 2 is 2 Петров Москва
// 200.
class ReadFieldsTest : public PeopleTableTest {
 protected:
  void SetUp() override {
    PeopleTableTest::SetUp();
    // Stops here when the base SetUp failed, so no rows are added to a table that was never
    // opened.
    if (HasFatalFailure()) return;
    AddPerson(people, 1, "Иванов", "Тверь", 100);
    AddPerson(people, 2, "Петров", "Москва", 200);
  }
  size_t Index(const char* name) const { return size_t(people.FieldIndex(name)); }
  // ID NAME CITY BORN
  std::string Shown() const {
    return Text(people, "ID") + " " + Text(people, "NAME") + " " + Text(people, "CITY") + " " + Text(people, "BORN");
  }
};

TEST_F(ReadFieldsTest, EveryReadFillsOnlyTheChosenFields) {
  ASSERT_EQ(people.ReadFields({Index("BORN"), Index("NAME")}), 0);
  struct Case {
    const char* what;
    std::function<int()> read;
    const char* shown;  // ID NAME CITY BORN; the buffer held ID 2 and CITY "прежний"
  } cases[] = {
      {"next", [&] { people.SET(); return people.NEXT(); }, "2 Иванов прежний 100"},
      {"previous", [&] { people.SET(); return people.PREVIOUS(); }, "2 Петров прежний 200"},
      {"key", [&] { return people.GET(people.Key("KID")); }, "2 Петров прежний 200"},
      {"number", [&] { return people.GetByNumber(1); }, "2 Иванов прежний 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ID 2 doubles as the value GET looks up by KID, and CITY is a marker; neither is among the
    // fields read, so both must survive each read.
    people.Clear();
    SetNumber(people, "ID", 2);
    SetField(people, "CITY", "прежний");
    ASSERT_EQ(c.read(), 0);
    EXPECT_EQ(Shown(), c.shown);
  }

  // An empty list reads whole records again; so does the next OPEN.
  ASSERT_EQ(people.ReadFields({}), 0);
  ASSERT_EQ(people.GetByNumber(1), 0);
  EXPECT_EQ(Shown(), "1 Иванов Тверь 100");
  // A field list set before CLOSE is gone after the next OPEN, and the record comes back whole.
  ASSERT_EQ(people.ReadFields({Index("NAME")}), 0);
  people.CLOSE();
  ASSERT_EQ(people.OPEN(kReadWriteShared), 0);
  people.Clear();
  ASSERT_EQ(people.GetByNumber(2), 0);
  EXPECT_EQ(Shown(), "2 Петров Москва 200");
}

TEST_F(ReadFieldsTest, PutWritesOnlyTheReadFieldsThatChanged) {
  ASSERT_EQ(people.ReadFields({Index("NAME"), Index("CITY")}), 0);
  // After this read the buffer's BORN (0) differs from the stored 100; the final check still finds
  // 100, because BORN was not read.
  people.Clear();  // BORN 0 in the buffer, 100 stored
  ASSERT_EQ(people.GetByNumber(1), 0);
  SetField(people, "NAME", "Иванова");
  ASSERT_EQ(people.PUT(), 0);
  // Fields not read are not written, whatever the buffer holds.
  ASSERT_EQ(people.GetByNumber(2), 0);
  // Record 2 is read with NAME and CITY unchanged, so this PUT has nothing to write.
  ASSERT_EQ(people.PUT(), 0);

  ASSERT_EQ(people.ReadFields({}), 0);
  people.SET();
  ASSERT_EQ(people.NEXT(), 0);
  EXPECT_EQ(Shown(), "1 Иванова Тверь 100");
  ASSERT_EQ(people.NEXT(), 0);
  EXPECT_EQ(Shown(), "2 Петров Москва 200");
}

TEST_F(ReadFieldsTest, OnlyTheReadFieldsCountTheirMisfits) {
  people.CLOSE();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Every row's NOTE gets a text longer than the 30 its field holds, so any read that loads NOTE
  // meets a misfit.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE PEOPLE SET NOTE = 'a note wider than the thirty of its field'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(people.OPEN(kReadOnlyShared), 0);
  ASSERT_EQ(people.ReadFields({Index("CITY")}), 0);
  ASSERT_EQ(people.GetByNumber(1), 0);
  // Only CITY was read, so the too long NOTE is not looked at and nothing is counted.
  EXPECT_TRUE(people.record_misfits().empty());
  ASSERT_EQ(people.ReadFields({Index("NOTE")}), 0);
  ASSERT_EQ(people.GetByNumber(1), 0);
  ASSERT_EQ(people.misfits().size(), 1u);
  EXPECT_EQ(people.misfits()[0].field, "NOTE");
  // The count is 1, not 2, since the earlier read of the same record did not count NOTE.
  EXPECT_EQ(people.misfits()[0].count, 1);
}

TEST_F(ReadFieldsTest, RefusedForUnknownFieldsMemoTablesAndClosedTables) {
  static constexpr Field kNoteFields[] = {F("ID", "LONG")};
  static constexpr Memo kNoteMemos[] = {{"TEXT", MemoKind::Memo, 100}};
  static constexpr Layout kNotes{kNoteFields, {}, kNoteMemos};
  static constexpr Declaration kNotesDecl{"NOTES", "NT", &kNotes};
  Table notes{kNotesDecl};
  // NOTES sits in the same file as PEOPLE and has a memo, so its records carry data beyond the
  // fields.
  notes.name_variable() = file + "\\!NOTES";
  ASSERT_EQ(notes.CREATE(), 0);
  ASSERT_EQ(notes.OPEN(kReadWriteShared), 0);

  // 99 is past the last field index, which is refused as a bad declaration rather than ignored.
  EXPECT_EQ(people.ReadFields({99}), kInvalidRecordDeclaration);
  EXPECT_EQ(notes.ReadFields({0}), kUnsupportedFunction);
  EXPECT_EQ(notes.ReadFields({}), 0) << "whole records are always read";
  people.CLOSE();
  // Once the table is closed, any field list is refused with kFileNotOpen.
  EXPECT_EQ(people.ReadFields({0}), kFileNotOpen);
}

}  // namespace
}  // namespace vrk::testing
