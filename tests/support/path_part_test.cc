/*
 * Tests PathPart, which splits a path by a part word into directory, file name, name before the
 * first dot and the rest after that dot, and MaskMatches, which tests a name against a wildcard
 * mask. Both "/" and "\" end a directory, except a "\" that starts "\!" and names a table inside a
 * database file, so such a path keeps "file.ext\!table" as its file part. Texts pass through
 * Windows-1251 so that Cyrillic names are checked in the form the library gets them.
 */
#include <gtest/gtest.h>

#include "support/directory_listing.h"
#include "support/path_part.h"
#include "tests/support/cp1251.h"

namespace vrk::support {
namespace {

using vrk::testing::U;
using vrk::testing::W;

TEST(PathPart, Cases) {
  struct Case {
    const char* path;
    const char* dir;
    const char* file;
    const char* file1;
    const char* ext;
  } cases[] = {
      // The "\" of "\!" is not a directory separator.
      {"C:\\DATA\\LPU_MT.TPS\\!AA1", "C:\\DATA\\", "LPU_MT.TPS\\!AA1", "LPU_MT", "TPS\\!AA1"},
      {"/data/LPU_MT.TPS\\!AA1", "/data/", "LPU_MT.TPS\\!AA1", "LPU_MT", "TPS\\!AA1"},
      {"LPU_MT.TPS\\!AA1", "", "LPU_MT.TPS\\!AA1", "LPU_MT", "TPS\\!AA1"},
      {"LPU_MT.TPS", "", "LPU_MT.TPS", "LPU_MT", "TPS"},
      {"LPU_MT.TPS   ", "", "LPU_MT.TPS", "LPU_MT", "TPS"},
      {"README", "", "README", "README", ""},
      // Only the last part's dots count, and the first of them.
      {"/data/v1.9/LPU_MT", "/data/v1.9/", "LPU_MT", "LPU_MT", ""},
      {"/data/a.b.c", "/data/", "a.b.c", "a", "b.c"},
      {"C:\\DATA\\.profile", "C:\\DATA\\", ".profile", "", "profile"},
      {"/data/", "/data/", "", "", ""},
      {"/", "/", "", "", ""},
      {"", "", "", "", ""},
      // A "!" elsewhere in a name does not hide the separator before it.
      {"C:\\DATA\\A!B.TPS", "C:\\DATA\\", "A!B.TPS", "A!B", "TPS"},
      {"/данные/Отчёт.txt", "/данные/", "Отчёт.txt", "Отчёт", "txt"},
  };
  // Every path is split with all four part words, so one case pins the whole split.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string path = W(c.path);
    EXPECT_EQ(U(PathPart(path, "DIR")), c.dir);
    EXPECT_EQ(U(PathPart(path, "FILE")), c.file);
    EXPECT_EQ(U(PathPart(path, "FILE1")), c.file1);
    EXPECT_EQ(U(PathPart(path, "EXT")), c.ext);
  }
}

// Part words match in any letter case and with trailing spaces; an unknown or empty word gives "".
TEST(PathPart, PartWordsAndWidths) {
  EXPECT_EQ(PathPart("/data/x.tps", "dir"), "/data/");
  EXPECT_EQ(PathPart("/data/x.tps", "File1 "), "x");
  EXPECT_EQ(PathPart("/data/x.tps", "PATH"), "");
  EXPECT_EQ(PathPart("/data/x.tps", ""), "");

  // With a 302-character name, FILE is cut to 260 characters and EXT to 60.
  std::string name = "n." + std::string(300, 'e');
  EXPECT_EQ(PathPart("/d/" + name, "FILE"), name.substr(0, 260));
  EXPECT_EQ(PathPart("/d/" + name, "EXT"), std::string(60, 'e'));
}

// Matching ignores letter case, Cyrillic included. A trailing ".*" also matches a name without a
// dot, "?" stands for exactly one character, and a "\" before "*" is a literal character rather
// than an escape.
TEST(MaskMatches, Cases) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "LPU_MT.TPS", true},
      {"*.*", "README", true},
      {"*.*", ".hidden", true},
      {"*", "anything.at.all", true},
      {"*.TPS", "lpu_mt.tps", true},
      {"*.TPS", "lpu_mt.tpsx", false},
      {"*.TPS", "tps", false},
      {"LPU?MT.*", "LPU_MT.OLD", true},
      {"LPU?MT.*", "LPU_MT", true},
      {"LPU?MT.*", "LPUMT.OLD", false},
      {"LPU_MT.o??", "LPU_MT.O01", true},
      {"LPU_MT.o??", "LPU_MT.O1", false},
      {"*a*b", "xaybzb", true},
      {"*a*b", "xaybzc", false},
      {"a*", "b", false},
      // Only "*" and "?" are wild.
      {"a[1].txt", "a[1].txt", true},
      {"a[1].txt", "a1.txt", false},
      {"a\\*", "a\\x", true},
      {"отчёт*", "ОТЧЁТ 2024.txt", true},
      {"отчёт*", "счёт.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " ~ " + c.name);
    EXPECT_EQ(MaskMatches(W(c.mask), W(c.name)), c.matches);
  }
}

}  // namespace
}  // namespace vrk::support
