// Reading in stored and key order while the table changes under the reader.
#include <gtest/gtest.h>

#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

// Fixture over the people table; AddNumbered stores records 1..n named N1..Nn, so their stored
// order is ID order.
class ScanningTest : public PeopleTableTest {
 protected:
  void AddNumbered(int n) {
    // ASSERT_EQ inside a void helper only returns from the helper, so a failed add ends the loop
    // but not the calling test.
    for (int i = 1; i <= n; ++i) ASSERT_EQ(AddPerson(people, i, "N" + std::to_string(i)), 0);
  }
};

TEST_F(ScanningTest, DeleteWhileScanningYieldsTheFollowingRecord) {
  AddNumbered(6);
  // -1 scans in stored order and 0 scans by key number 0. Both passes use the same table, so the
  // second pass starts after the first has deleted 2, 4 and 6.
  for (int order : {-1, 0}) {
    SCOPED_TRACE(order);
    order < 0 ? people.SET() : people.SET(KeyNo{size_t(order)});
    std::string seen;
    // Each ID is added to seen before its record is deleted, so the first pass lists all six. NEXT
    // after a deletion still reaches the following record.
    while (people.NEXT() == 0) {
      seen += Text(people, "ID");
      int id = std::stoi(Text(people, "ID"));
      if (id % 2 == 0) {
        ASSERT_EQ(people.DELETE(), 0);
      }
    }
    // In the second pass only 1, 3 and 5 remain, and none of them is even.
    EXPECT_EQ(seen, order < 0 ? "123456" : "135");
  }
  people.SET();
  EXPECT_EQ(ReadAll(people, "ID"), "1,3,5");
}

TEST_F(ScanningTest, AddWhileScanningIsMetInItsPlace) {
  AddNumbered(3);
  people.SET();
  std::string seen;
  while (people.NEXT() == 0) {
    int id = std::stoi(Text(people, "ID"));
    seen += std::to_string(id) + " ";
    if (id < 3) {
      ASSERT_EQ(AddPerson(people, id + 10, "added"), 0);
    }
  }
  EXPECT_EQ(seen, "1 2 3 11 12 ") << "stored order: appended records come at the end";

  // In key order a record added behind the reader is not met, one ahead is.
  people.SET(people.Key("KID"));
  seen.clear();
  while (people.NEXT() == 0) {
    int id = std::stoi(Text(people, "ID"));
    seen += std::to_string(id) + " ";
    if (id == 2) {
      AddPerson(people, 0, "behind");
      AddPerson(people, 5, "ahead");
    }
  }
  EXPECT_EQ(seen, "1 2 3 5 11 12 ");
}

TEST_F(ScanningTest, PutDuringScanContinuesFromWhereTheRecordWas) {
  AddNumbered(4);
  people.SET(people.Key("KID"));
  std::string seen;
  while (people.NEXT() == 0) {
    int id = std::stoi(Text(people, "ID"));
    seen += std::to_string(id) + " ";
    // Changing the record being read from ID 1 to 100 moves it past 4 in KID order. The scan goes
    // on with 2 and meets the same record again as 100.
    if (id == 1) {
      SetNumber(people, "ID", 100);  // moves to the end of the key order
      ASSERT_EQ(people.PUT(), 0);
    }
  }
  EXPECT_EQ(seen, "1 2 3 4 100 ");
}

TEST_F(ScanningTest, NocaseKeyOrdersCyrillicByUpperCaseAndOptLeavesOutEmpty) {
  const char* names[] = {"борисов", "Абрамов", "", "ёлкин", "Ярцев", "АБРАМОВА", "ВАСИН"};
  int id = 0;
  for (const char* n : names) ASSERT_EQ(AddPerson(people, ++id, n), 0);
  people.SET(people.Key("KNAME"));
  // Windows-1251 puts Ё (A8) before А (C0); the record with an empty name is
  // not in the OPT key at all.
  EXPECT_EQ(ReadAll(people, "NAME"), "ёлкин,Абрамов,АБРАМОВА,борисов,ВАСИН,Ярцев");
  // Without OPT the empty name is in the key, first.
  people.SET(people.Key("KEXACT"));
  // Record 3 has the empty name, which sorts lowest in KEXACT.
  ASSERT_EQ(people.NEXT(), 0);
  EXPECT_EQ(Text(people, "ID"), "3");
}

TEST_F(ScanningTest, ExactKeyOrdersByWindows1251Bytes) {
  const char* names[] = {"б", "Б", "a", "A", "ё", "Ё", "я"};
  int id = 0;
  for (const char* n : names) ASSERT_EQ(AddPerson(people, ++id, n), 0);
  people.SET(people.Key("KEXACT"));
  // Latin letters come before Cyrillic ones, each capital comes before its small letter, and Ё/ё
  // come before Б, following the byte values.
  EXPECT_EQ(ReadAll(people, "NAME"), "A,a,Ё,ё,Б,б,я");
}

TEST_F(ScanningTest, DescendingComponentAndKeyFromValue) {
  struct Row {
    int id;
    const char* city;
    int born;
  } rows[] = {{1, "Тверь", 100}, {2, "Москва", 300}, {3, "Тверь", 300}, {4, "Москва", 200},
              {5, "Тверь", 0},   {6, "Омск", 50}};
  for (const Row& r : rows) ASSERT_EQ(AddPerson(people, r.id, "x", r.city, r.born), 0);
  people.SET(people.Key("KCITY"));
  // KCITY sorts by city ascending, then by BORN descending within a city: Москва 300, 200; Омск
  // 50; Тверь 300, 100, 0.
  EXPECT_EQ(ReadAll(people, "ID"), "2,4,6,3,1,5");
  people.SET(people.Key("KCITY"));
  // With false, ReadAll returns the exact reverse of the order above.
  EXPECT_EQ(ReadAll(people, "ID", false), "5,1,3,6,4,2");

  // From a value: the first record not below ("Тверь", 200) in key order.
  people.Clear();
  SetField(people, "CITY", "ТВЕРЬ");
  SetNumber(people, "BORN", 200);
  people.SET(people.Key("KCITY"), people.Key("KCITY"));
  // The upper-case city still matches Тверь, so the city part of the key ignores case. With BORN
  // descending, the records at or after 200 are 1 (100) and 5 (0).
  EXPECT_EQ(ReadAll(people, "ID"), "1,5");
  SetField(people, "CITY", "Тверь");
  SetNumber(people, "BORN", 200);
  people.SET(people.Key("KCITY"), people.Key("KCITY"));
  // Reading backward from the same start returns the records before it, nearest first: Тверь 300,
  // Омск, then Москва 300 and 200.
  EXPECT_EQ(ReadAll(people, "ID", false), "3,6,4,2");
}

TEST_F(ScanningTest, ReadingPositionSurvivesCloseAndReopen) {
  AddNumbered(5);
  for (int order : {-1, 0, 1}) {
    SCOPED_TRACE(order);
    order < 0 ? people.SET() : people.SET(KeyNo{size_t(order)});
    // After two NEXTs, record 2 is current. Once the table is reopened, RESET makes the next read
    // return 2 again, in each of the three orders.
    people.NEXT();
    people.NEXT();
    ReadPosition at = people.POSITION();
    people.CLOSE();
    ASSERT_EQ(people.OPEN(kReadWriteShared), 0);
    ASSERT_EQ(people.RESET(at), 0) << ErrorText();
    EXPECT_EQ(ReadAll(people, "ID"), "2,3,4,5");
  }
}

TEST_F(ScanningTest, PreviousAfterNextGoesBack) {
  AddNumbered(4);
  people.SET(people.Key("KID"));
  people.NEXT();
  people.NEXT();
  people.NEXT();
  // Three NEXTs read 1, 2 and 3; PREVIOUS steps back one record, to 2.
  ASSERT_EQ(people.PREVIOUS(), 0);
  EXPECT_EQ(Text(people, "ID"), "2");
}

}  // namespace
}  // namespace vrk::testing
