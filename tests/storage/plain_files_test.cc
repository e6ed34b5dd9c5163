// The plain-file drivers: text lines (ASCII) and fixed-size records (DOS).
#include <gtest/gtest.h>

#include <fstream>

#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

inline constexpr Field kLineFields[] = {F("S", "STRING(40)")};
inline constexpr Layout kLine{kLineFields};
inline constexpr Declaration kLinesDecl{"LINES", "LN", &kLine, kCreate | kThread, Driver::Ascii};
inline constexpr Declaration kBlocksDecl{"BLOCKS", "BL", &kLine, kCreate | kThread, Driver::Dos};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The three lines go in as UTF-8 text through SetField, and the file is later expected to hold
// them as FromUtf8 gives them.
TEST(PlainFiles, TextLinesAreWrittenWithoutPaddingAndReadBackPadded) {
  TempDir dir;
  Table t{kLinesDecl};
  t.name_variable() = dir / "LIST.TXT";
  ASSERT_EQ(t.CREATE(), 0);
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  for (const char* line : {"первая строка", "", "third"}) {
    t.Clear();
    SetField(t, "S", line);
    ASSERT_EQ(t.ADD(), 0);
  }
  t.CLOSE();
  // Each line is stored with its trailing blanks dropped and ended by CR LF, so the empty second
  // line leaves a bare CR LF and nothing pads the record's 40 bytes.
  EXPECT_EQ(Slurp(dir / "LIST.TXT"), FromUtf8("первая строка\r\n\r\nthird\r\n"));

  // Lines ended by LF alone read as well; a line longer than the record is cut.
  std::ofstream(dir / "LIST.TXT", std::ios::app) << "unix line\n" << std::string(50, 'x');
  // Five records now: the three written, the LF-ended "unix line", and the 50 x's that have no
  // line end at all.
  ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
  EXPECT_EQ(t.RECORDS(), 5);
  t.SET();
  EXPECT_EQ(ReadAll(t, "S"), "первая строка,,third,unix line," + std::string(40, 'x'));
  // The buffer holds the last line cut to 40 x's, and RECORDS above stayed 5, so the 10 x's past
  // the record width are dropped rather than read as a record of their own.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.record()), 40), std::string(40, 'x'));
  EXPECT_EQ(t.ADD(), kAccessDenied) << "opened for reading";
}

TEST(PlainFiles, FixedRecordsComeBackByteForByte) {
  TempDir dir;
  Table t{kBlocksDecl};
  t.name_variable() = dir / "BLOCKS.DAT";
  ASSERT_EQ(t.CREATE(), 0);
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  for (int r = 0; r < 3; ++r) {
    // Byte b of record r holds r*40+b, so the three records together hold 0 to 119, each value
    // once, and any shifted or reordered byte shows.
    for (int b = 0; b < 40; ++b) t.record()[b] = uint8_t(r * 40 + b);
    ASSERT_EQ(t.ADD(), 0);
  }
  EXPECT_EQ(t.RECORDS(), 3);
  t.SET();
  for (int r = 0; r < 3; ++r) {
    ASSERT_EQ(t.NEXT(), 0);
    for (int b = 0; b < 40; ++b) ASSERT_EQ(t.record()[b], uint8_t(r * 40 + b));
  }
  // This driver has no keys, no reads by record number and no partial reads; each of these is
  // refused with its own code.
  EXPECT_EQ(t.NEXT(), kRecordNotAvailable);
  EXPECT_EQ(t.GET(KeyNo{0}), kInvalidRecordDeclaration) << "no keys";
  EXPECT_EQ(t.GetByNumber(1), kUnsupportedFunction);
  EXPECT_EQ(t.ReadFields({0}), kUnsupportedFunction);
  t.CLOSE();
  // 120 bytes is 3 records of 40, so the file holds the records and nothing else.
  EXPECT_EQ(std::filesystem::file_size(dir / "BLOCKS.DAT"), 120u);
}

TEST(PlainFiles, MissingFileAndFolder) {
  TempDir dir;
  Table t{kLinesDecl};
  t.name_variable() = dir / "NONE.TXT";
  // A missing file and a missing folder give different codes, and CREATE does not make the folder.
  EXPECT_EQ(t.OPEN(), kFileNotFound);
  t.name_variable() = dir / "no/NONE.TXT";
  EXPECT_EQ(t.OPEN(), kPathNotFound);
  EXPECT_EQ(t.CREATE(), kPathNotFound);
}

}  // namespace
}  // namespace vrk::testing
