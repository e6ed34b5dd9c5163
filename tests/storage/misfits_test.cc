// Values that another SQLite client wrote into a real file and that do not
// fit their fields: read as before, and counted by field.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

inline constexpr Field kAllFields[] = {
    F("B", "BYTE"),          F("S", "SHORT"),         F("L", "LONG"),      F("R", "REAL"),
    F("D", "DECIMAL(5,2)"),  F("DW", "DECIMAL(20,2)"), F("DT", "DATE"),     F("TM", "TIME"),
    F("STR", "STRING(5)"),   F("CS", "CSTRING(5)"),     F("W", "STRING(40)"), F("WC", "CSTRING(41)"),
};
inline constexpr Memo kAllMemos[] = {{"M", MemoKind::Memo, 100}};
inline constexpr Layout kAll{kAllFields, {}, kAllMemos};
inline constexpr Declaration kAllDecl{"ALL", "A", &kAll};

// A connection of its own, as the sqlite3 shell or any other client.
void Exec(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

class MisfitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = dir / "F.TPS";
    t.name_variable() = file + "\\!ALL";
    ASSERT_EQ(t.CREATE(), 0);
  }
  // The table holding just one row, written with this SQL value in `column`
  // (the other columns NULL), read through the engine.
  void ReadOne(const std::string& column, const std::string& value) {
    Exec(file, "DELETE FROM \"ALL\"; INSERT INTO \"ALL\"(\"" + column + "\") VALUES(" + value + ")");
    ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
    t.SET();
    ASSERT_EQ(t.NEXT(), 0);
  }
  // The records of the table in stored order are these record images, and
  // none of their values is a misfit.
  void ExpectReadBackWithoutMisfits(const std::vector<std::vector<uint8_t>>& written) {
    ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
    t.SET();
    for (const auto& w : written) {
      ASSERT_EQ(t.NEXT(), 0);
      EXPECT_EQ(std::vector<uint8_t>(t.record(), t.record() + t.record_size()), w);
    }
    EXPECT_TRUE(t.misfits().empty()) << t.misfits()[0].field;
  }
  TempDir dir;
  std::string file;
  Table t{kAllDecl};
};

TEST_F(MisfitTest, EachKindIsCountedForItsFieldAndTheValueReadAsBefore) {
  using K = MisfitKind;
  struct Case {
    const char* column;
    std::string value;               // SQL
    std::optional<MisfitKind> kind;  // nothing: it fits
    std::optional<std::string> read;  // the field as the record buffer then holds it; nothing: not checked
  } cases[] = {
      {"S", "99999999999", K::kOutOfRange, "-6145"},
      {"S", "-32769", K::kOutOfRange, "32767"},
      {"S", "-32768", {}, "-32768"},
      {"B", "256", K::kOutOfRange, "0"},
      {"B", "-1", K::kOutOfRange, "255"},
      {"B", "255", {}, "255"},
      {"L", "1e300", K::kOutOfRange, "-1"},
      {"L", "9e999", K::kNotFinite, {}},
      {"L", "5.5", K::kFraction, "5"},
      {"L", "5.0", {}, "5"},
      {"L", "'abc'", K::kNotNumber, "0"},
      {"L", "X'01020304'", {}, "67305985"},  // raw bytes of the field's width
      {"L", "X'01'", K::kWrongSize, "1"},
      {"R", "'abc'", K::kNotNumber, "0"},
      {"R", "1.5", {}, "1.5"},
      {"R", "X'0000'", K::kWrongSize, {}},
      {"D", "1.25", {}, "1.25"},
      {"D", "1.255", K::kTooPrecise, "1.25"},
      {"D", "0.30000000000000004", K::kTooPrecise, "0.30"},
      {"D", "12345", K::kOutOfRange, "0.00"},
      {"D", "'x'", K::kNotNumber, "0.00"},
      {"DW", "'123.45'", {}, "123.45"},
      {"DW", "'1.500'", {}, "1.50"},
      {"DW", "'1.005'", K::kTooPrecise, "1.01"},
      {"DW", "'1" + std::string(30, '0') + "'", K::kOutOfRange, "0.00"},
      {"DW", "'abc'", K::kNotNumber, "0.00"},
      {"DT", "'2024-01-01'", {}, "81453"},
      {"DT", "''", {}, "0"},
      {"DT", "'not a date'", K::kNotDate, "0"},
      {"DT", "'2024-02-30'", K::kNotDate, "0"},
      {"DT", "-1", K::kOutOfRange, {}},
      {"DT", "1.5", K::kWrongClass, "0"},
      {"DT", "X'00'", K::kWrongClass, "0"},
      {"TM", "'12:30:00.00'", {}, "4500001"},
      {"TM", "'25:00:00.00'", K::kNotTime, "0"},
      {"STR", "'abcdef'", K::kTooLong, "abcde"},
      {"STR", "'abc        '", {}, "abc"},  // blanks beyond the width are padding
      {"STR", "printf('%.*c', 3000000, 'x')", K::kTooLong, "xxxxx"},
      {"STR", "'Жжжжжж'", K::kTooLong, "Жжжжж"},
      {"STR", "'ab?'", {}, "ab?"},
      {"STR", "CAST(X'61C3' AS TEXT)", K::kNotUtf8, "a?"},
      {"STR", "CAST(X'D0D0' AS TEXT)", K::kNotUtf8, {}},
      {"STR", "CAST(X'C0AF' AS TEXT)", K::kNotUtf8, {}},  // an overlong '/'
      {"STR", "CAST(X'EDA080' AS TEXT)", K::kNotUtf8, {}},  // a surrogate
      {"STR", "'日本'", K::kNotCodePage, "??"},
      {"STR", "X'616263'", {}, "abc"},
      {"STR", "X'616263646566'", K::kTooLong, "abcde"},
      // A CSTRING(5) holds 4 characters and the zero byte that ends them; what
      // is longer stays in the field as far as its bytes take it.
      {"CS", "'abcd'", {}, "abcd"},
      {"CS", "'abcde'", K::kTooLong, "abcde"},
      {"CS", "'abcdef'", K::kTooLong, "abcde"},
      {"CS", "'abcd   '", {}, "abcd"},  // blanks beyond what it holds are padding
      {"CS", "'ab   '", {}, "ab"},
      {"CS", "CAST(X'6162006364' AS TEXT)", K::kZeroByte, "ab"},
      // Texts wide enough to be read sixteen bytes at a time.
      {"W", "'" + Repeat("Ж", 40) + "'", {}, Repeat("Ж", 40)},
      {"W", "'" + Repeat("Ж", 41) + "'", K::kTooLong, Repeat("Ж", 40)},
      {"W", "'" + Repeat("Ж", 40) + "     '", {}, Repeat("Ж", 40)},
      {"W", "'" + Repeat("x", 39) + "Ж'", {}, Repeat("x", 39) + "Ж"},
      {"W", "'" + Repeat("x", 40) + "Ж'", K::kTooLong, Repeat("x", 40)},
      {"W", "'" + Repeat("x", 15) + Repeat("Ж", 25) + "'", {}, Repeat("x", 15) + Repeat("Ж", 25)},
      {"W", "'" + Repeat("Ж", 10) + "ёЁ" + Repeat("x", 20) + "'", {}, Repeat("Ж", 10) + "ёЁ" + Repeat("x", 20)},
      {"W", "CAST(X'" + Repeat("61", 16) + "FF" + Repeat("D096", 8) + "' AS TEXT)", K::kNotUtf8,
       Repeat("a", 16) + "?" + Repeat("Ж", 8)},
      {"W", "CAST(X'" + Repeat("D096", 15) + "D0' AS TEXT)", K::kNotUtf8, Repeat("Ж", 15) + "?"},
      {"W", "'" + Repeat("Ж", 16) + "Ѐ" + Repeat("Ж", 4) + "'", K::kNotCodePage, Repeat("Ж", 16) + "?" + Repeat("Ж", 4)},
      {"WC", "'" + Repeat("Ж", 40) + "'", {}, Repeat("Ж", 40)},
      {"WC", "'" + Repeat("Ж", 40) + "  '", {}, Repeat("Ж", 40)},
      {"WC", "'" + Repeat("Ж", 41) + "'", K::kTooLong, Repeat("Ж", 41)},
      {"WC", "CAST(X'" + Repeat("D096", 17) + "00" + Repeat("61", 3) + "' AS TEXT)", K::kZeroByte, Repeat("Ж", 17)},
      {"M", "'Ж'", {}, {}},
      {"M", "CAST(X'FF' AS TEXT)", K::kNotUtf8, {}},
      {"M", "'€ and ✓'", K::kNotCodePage, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.value.substr(0, 40));
    ReadOne(c.column, c.value);
    std::vector<Table::Misfit> counted = t.misfits();
    if (!c.kind) {
      EXPECT_TRUE(counted.empty()) << counted[0].field << " counted";
      EXPECT_TRUE(t.record_misfits().empty());
    } else {
      ASSERT_EQ(counted.size(), 1u);
      EXPECT_EQ(counted[0].field, c.column);
      EXPECT_EQ(counted[0].count, 1);
      ASSERT_EQ(t.record_misfits().size(), 1u);
      EXPECT_EQ(t.record_misfits()[0].field, c.column);
      EXPECT_EQ(MisfitText(t.record_misfits()[0].kind), MisfitText(*c.kind));
    }
    if (c.read) {
      EXPECT_EQ(Text(t, c.column), *c.read);
    }
    t.CLOSE();
  }
}

TEST_F(MisfitTest, ColumnsAnInsertLeftOutAreEmptyValuesThatFit) {
  ReadOne("STR", "'x'");
  EXPECT_TRUE(t.misfits().empty());
  EXPECT_EQ(Text(t, "DT"), "0");
  EXPECT_EQ(Text(t, "CS"), "");
}

TEST_F(MisfitTest, ExoticValuesTheEngineWritesReadBackWithoutMisfits) {
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  auto put = [&](const char* field, const void* bytes, size_t n) {
    int i = t.FieldIndex(field);
    std::memcpy(t.FieldAt(size_t(i)), bytes, n);
  };
  const double nan = std::nan(""), minus_zero = -0.0;
  const uint8_t not_packed[3] = {0x1A, 0xBC, 0xDE}, not_a_date[4] = {40, 13, 0xFF, 0xFF},
                not_a_time[4] = {100, 61, 61, 25}, with_zero[5] = {'a', 0, 'b', ' ', ' '},
                code_page_gap[5] = {0x98, 0xC0, 'x', ' ', ' '};
  std::vector<std::vector<uint8_t>> written;
  for (int i = 0; i < 4; ++i) {
    t.Clear();
    if (i == 0) put("R", &nan, 8), put("D", not_packed, 3), put("DT", not_a_date, 4), put("STR", with_zero, 5);
    if (i == 1) put("R", &minus_zero, 8), put("TM", not_a_time, 4);
    if (i == 2) put("STR", code_page_gap, 5), SetField(t, "DW", "-123456789012345.5");
    if (i == 3) t.memo(0) = FromUtf8("ёлка\x01\u0098");
    ASSERT_EQ(t.ADD(), 0);
    written.emplace_back(t.record(), t.record() + t.record_size());
  }
  t.CLOSE();
  ExpectReadBackWithoutMisfits(written);
}

// A CSTRING(5) of 4, 5 and 6 characters as the engine writes them and reads
// them back: SetText keeps the 4 it holds; a field filled to its last byte,
// with no room for its zero byte, is written whole and read back whole, as a
// value that does not fit; blanks past the 4 are padding, dropped on reading.
TEST_F(MisfitTest, ACStringHoldsOneCharacterLessThanItsWidth) {
  const size_t cs = size_t(t.FieldIndex("CS"));
  const Field& field = t.layout().layout().fields[cs];
  auto bytes = [&] { return std::string(reinterpret_cast<const char*>(t.FieldAt(cs)), 5); };
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  for (const char* text : {"abcd", "abcde", "abcdef"}) {
    t.Clear();
    SetText(field, t.FieldAt(cs), text);
    ASSERT_EQ(t.ADD(), 0);
  }
  t.Clear();
  std::memcpy(t.FieldAt(cs), "abcde", 5);
  ASSERT_EQ(t.ADD(), 0);
  t.CLOSE();
  Exec(file, "INSERT INTO \"ALL\"(CS) VALUES('abcd '), ('abc  ')");

  struct Read {
    std::string bytes;
    bool fits;
  } expected[] = {
      {std::string("abcd\0", 5), true}, {std::string("abcd\0", 5), true}, {std::string("abcd\0", 5), true},
      {"abcde", false},                  {std::string("abcd\0", 5), true}, {std::string("abc \0", 5), true},
  };
  ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
  t.SET();
  for (const Read& e : expected) {
    SCOPED_TRACE(e.bytes);
    ASSERT_EQ(t.NEXT(), 0);
    EXPECT_EQ(bytes(), e.bytes);
    EXPECT_EQ(t.record_misfits().empty(), e.fits);
    if (!e.fits) {
      EXPECT_EQ(MisfitText(t.record_misfits()[0].kind), MisfitText(MisfitKind::kTooLong));
    }
  }
  t.CLOSE();
}

// Texts wide enough to be written and read sixteen bytes at a time: stored
// as the UTF-8 of each byte alone, and read back into the same bytes.
TEST_F(MisfitTest, WideTextsAreStoredAsTheUtf8OfEachByteAndReadBackAsTheyWere) {
  std::string every;  // each byte but zero, which a STRING stores raw
  for (int b = 1; b < 256; ++b) every += char(b);
  auto padded = [](std::string text) { return text + std::string(40 - text.size(), ' '); };
  const std::string texts[] = {
      FromUtf8(Repeat("Ж", 40)),
      FromUtf8(Repeat("x", 15) + Repeat("я", 25)),
      padded(FromUtf8("Ёлка и " + Repeat("ж", 20))),
      every.substr(0x7F - 20, 40),
      every.substr(0x98 - 20, 40),
      every.substr(0xC0 - 17, 40),
      Repeat("c", 40),
      padded(""),
      padded("a"),
      padded(Repeat(" ", 8) + "b"),
      padded(FromUtf8(Repeat("Ж", 9))),
  };
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  std::vector<std::vector<uint8_t>> written;
  for (const std::string& text : texts) {
    t.Clear();
    std::memcpy(t.FieldAt(size_t(t.FieldIndex("W"))), text.data(), 40);
    std::memcpy(t.FieldAt(size_t(t.FieldIndex("WC"))), text.data(), 40);
    ASSERT_EQ(t.ADD(), 0);
    written.emplace_back(t.record(), t.record() + t.record_size());
  }
  t.CLOSE();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT \"W\", \"WC\" FROM \"ALL\" ORDER BY rowid", -1, &s, nullptr), SQLITE_OK);
  for (const std::string& text : texts) {
    SCOPED_TRACE(ToUtf8(text));
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    auto utf8 = [](std::string_view bytes) {
      std::string out;
      for (char c : bytes) out += ToUtf8(std::string(1, c));
      return out;
    };
    auto column = [&](int i) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), size_t(sqlite3_column_bytes(s, i)));
    };
    EXPECT_EQ(column(0), utf8(TrimRight(text)));
    EXPECT_EQ(column(1), utf8(text));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);

  ExpectReadBackWithoutMisfits(written);
}

TEST_F(MisfitTest, CountsGrowWithEachReadAndStartAgainAtOpen) {
  Exec(file, "INSERT INTO \"ALL\"(S, STR) VALUES(70000, 'abcdefgh'), (1, 'a'), (70001, 'b')");
  ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
  t.SET();
  ASSERT_EQ(t.NEXT(), 0);
  EXPECT_EQ(t.record_misfits().size(), 2u);
  ASSERT_EQ(t.NEXT(), 0);
  EXPECT_TRUE(t.record_misfits().empty()) << "the record last read only";
  while (t.NEXT() == 0) {
  }
  t.CLOSE();
  std::vector<Table::Misfit> counted = t.misfits();
  ASSERT_EQ(counted.size(), 2u) << "kept after CLOSE";
  EXPECT_EQ(counted[0].field, "S");
  EXPECT_EQ(counted[0].count, 2);
  EXPECT_EQ(counted[1].field, "STR");
  EXPECT_EQ(counted[1].count, 1);

  ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
  EXPECT_TRUE(t.misfits().empty());
  t.SET();
  ASSERT_EQ(t.NEXT(), 0);
  ASSERT_EQ(t.NEXT(), 0);
  EXPECT_EQ(t.misfits().size(), 2u);
  t.ResetMisfits();
  EXPECT_TRUE(t.misfits().empty());
  t.CLOSE();
}

}  // namespace
}  // namespace vrk::testing
