// Reading by record number: the numbers of a key's order taken at once, and
// the record of a number read later, while the table changes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

using ReadsByNumberTest = PeopleTableTest;

TEST_F(ReadsByNumberTest, NumbersComeInTheOrderNextMeetsTheRecords) {
  AddPerson(people, 3, "Сидоров", "Тверь", 20);
  AddPerson(people, 1, "иванов", "Москва", 10);
  AddPerson(people, 2, "", "", 0);  // left out of the OPT keys
  AddPerson(people, 4, "Петров", "Тверь", 30);
  AddPerson(people, 5, "ПЕТРОВ", "Тверь", 30);  // the same in a NOCASE key: by number
  for (size_t key = 0; key < kPeople.keys.size(); ++key) {
    SCOPED_TRACE(key);
    people.SET(KeyNo{key});
    std::vector<int64_t> met;
    while (people.NEXT() == 0) met.push_back(people.POSITION().record);
    EXPECT_EQ(people.RecordNumbers(KeyNo{key}), met);
    EXPECT_EQ(ErrorCode(), 0);
  }
  // CITY, then BORN descending.
  EXPECT_EQ(people.RecordNumbers(people.Key("KCITY")), (std::vector<int64_t>{2, 4, 5, 1}));

  EXPECT_TRUE(people.RecordNumbers(KeyNo{9}).empty());
  EXPECT_EQ(ErrorCode(), kInvalidRecordDeclaration);
  people.CLOSE();
  EXPECT_TRUE(people.RecordNumbers(KeyNo{0}).empty());
  EXPECT_EQ(ErrorCode(), kFileNotOpen);
}

TEST_F(ReadsByNumberTest, RecordOfANumberIsReadForPutAndDeleteWithoutMovingTheReading) {
  AddPerson(people, 1, "Иванов");
  AddPerson(people, 2, "Петров");
  AddPerson(people, 3, "Сидоров");
  people.SET();
  ASSERT_EQ(people.NEXT(), 0);  // the reading stands at record 1

  ASSERT_EQ(people.GetByNumber(3), 0);
  EXPECT_EQ(Text(people, "ID") + " " + Text(people, "NAME"), "3 Сидоров");
  SetField(people, "NAME", "Сидорова");
  ASSERT_EQ(people.PUT(), 0);
  ASSERT_EQ(people.GetByNumber(2), 0);
  ASSERT_EQ(people.DELETE(), 0);
  EXPECT_EQ(ReadAll(people, "NAME"), "Сидорова");

  SetField(people, "NAME", "прежнее");
  EXPECT_EQ(people.GetByNumber(2), kRecordNotFound) << "deleted";
  EXPECT_EQ(people.GetByNumber(0), kRecordNotFound);
  EXPECT_EQ(Text(people, "NAME"), "прежнее") << "a failed read leaves the buffer";
  people.CLOSE();
  EXPECT_EQ(people.GetByNumber(1), kFileNotOpen);
}

}  // namespace
}  // namespace vrk::testing
