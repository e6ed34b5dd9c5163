// A source held as vrkcvt191 holds its moved-aside files for a run: any
// program may read it, none may write, rename or delete it (Windows share
// modes; POSIX keeps only the kit's own writers out, by the guard's lock).
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files.h"
#include "storage/file_guard.h"
#include "tests/sqlite_shell.h"
#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

class HeldSource : public PeopleTableTest {
 protected:
  void SetUp() override {
    PeopleTableTest::SetUp();
    ASSERT_EQ(AddPerson(people, 1, "Иванов"), 0);
    ASSERT_EQ(AddPerson(people, 2, "Петров"), 0);
    people.CLOSE();
    ASSERT_EQ(guard.Acquire(file), 0);
    ASSERT_EQ(guard.DenyWriters(file), 0);
  }
  FileGuard guard;
};

TEST_F(HeldSource, ReadersReadItAsBefore) {
  Table reader{kPeopleDecl};
  reader.name_variable() = file + "\\!PEOPLE";
  ASSERT_EQ(reader.OPEN(kReadOnlyShared), 0) << ErrorText();
  reader.SET();
  EXPECT_EQ(ReadAll(reader, "NAME"), "Иванов,Петров");
  reader.CLOSE();
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM PEOPLE"), "2");
  platform::FileHandle h;
  ASSERT_EQ(platform::OpenFile(file, platform::OpenFor::kRead, &h), 0);
  platform::CloseFile(h);
}

TEST_F(HeldSource, NoTableOfItOpensForWriting) {
  Table writer{kPeopleDecl};
  writer.name_variable() = file + "\\!PEOPLE";
  EXPECT_NE(writer.OPEN(kReadWriteShared), 0);
  guard.Release();
  ASSERT_EQ(writer.OPEN(kReadWriteShared), 0) << ErrorText();
  EXPECT_EQ(AddPerson(writer, 3, "Сидоров"), 0);
}

#ifdef _WIN32
// Any program's writes, not only the kit's: every open that asks to write
// meets a sharing violation, as do a rename and a delete; the statements of
// another SQLite client change nothing.
TEST_F(HeldSource, NoProgramWritesRenamesOrDeletesIt) {
  for (auto how : {platform::OpenFor::kReadWrite, platform::OpenFor::kReadWriteCreate,
                   platform::OpenFor::kWriteTruncate}) {
    platform::FileHandle h;
    EXPECT_EQ(platform::OpenFile(file, how, &h), EBUSY) << int(how);
    if (h != platform::kNoFile) platform::CloseFile(h);
  }
  EXPECT_EQ(platform::RenameNoReplace(file, dir / "LPU_MT.NEW"), EBUSY);
  EXPECT_EQ(platform::RemoveFile(file), EBUSY);
  EXPECT_NE(Sqlite(file, "DELETE FROM PEOPLE"), "");
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM PEOPLE"), "2");

  guard.Release();
  platform::FileHandle h;
  ASSERT_EQ(platform::OpenFile(file, platform::OpenFor::kReadWrite, &h), 0);
  platform::CloseFile(h);
}
#endif

}  // namespace
}  // namespace vrk::testing
