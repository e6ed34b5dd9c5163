// Files in a folder named as operators name theirs, in Cyrillic with a
// blank: found, checked and listed by their full paths (on Windows the
// paths reach the system in UTF-16, not byte by byte).
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/path_text.h"
#include "storage/file_check.h"
#include "support/directory_listing.h"
#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

TEST(CyrillicFolder, ItsFilesAreFoundCheckedAndListed) {
  TempDir base;
  const std::string dir = platform::TextOf(base.path() / platform::PathOf("Реестр ЛПУ"));
  ASSERT_EQ(platform::MakeFolder(dir), 0);
  const std::string file = platform::TextOf(platform::PathOf(dir) / "LPU_MT.TPS");
  Table people{kPeopleDecl};
  people.name_variable() = FromUtf8(file) + "\\!PEOPLE";  // the programs name files in Windows-1251
  ASSERT_EQ(people.CREATE(), 0) << ErrorText();
  people.CLOSE();

  EXPECT_TRUE(std::filesystem::exists(base.path() / platform::PathOf("Реестр ЛПУ") / "LPU_MT.TPS"));
  EXPECT_TRUE(NameTaken(file));
  EXPECT_EQ(CheckDatabaseFile(file).problem, FileProblem::kNone);
  const auto found = support::FindMatches(FromUtf8(dir + "/*.TPS"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "LPU_MT.TPS");
}

}  // namespace
}  // namespace vrk::testing
