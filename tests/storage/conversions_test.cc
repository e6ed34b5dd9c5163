// Windows-1251 text, DATE and TIME numbers, and field values, as tables of cases.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>

#include "storage/collation.h"
#include "storage/date_time.h"
#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

// Bytes 1 to 255 go through iconv one at a time and must convert alone, both ways, exactly as
// iconv converts them; byte zero and the skipped byte are covered only by the 256-byte round trip
// after the loop.
TEST(Text1251, EveryByteMapsAsTheSystemConverterSaysAndBack) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(cd, iconv_t(-1));
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // no character; checked below
    char in = char(b), out[8];
    char* pin = &in;
    char* pout = out;
    size_t nin = 1, nout = sizeof out;
    ASSERT_NE(iconv(cd, &pin, &nin, &pout, &nout), size_t(-1)) << b;
    // iconv moves pout past what it wrote, so out up to pout is the expected UTF-8 of the one
    // byte.
    std::string expected(out, pout);
    EXPECT_EQ(ToUtf8(std::string(1, char(b))), expected) << "byte " << b;
    EXPECT_EQ(FromUtf8(expected), std::string(1, char(b))) << "byte " << b;
  }
  iconv_close(cd);
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  // All 256 bytes, zero included, must survive a trip to UTF-8 and back unchanged, even the one
  // iconv is not asked about.
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
  // Each character outside the code page becomes a single '?' whatever its UTF-8 length, so the
  // two three-byte characters give two marks and the ASCII after them is unharmed.
  EXPECT_EQ(FromUtf8("日本 ok"), "?? ok");
}

TEST(Text1251, UpperCaseAndComparisons) {
  struct Case {
    const char* text;
    const char* upper;
  } cases[] = {{"abc", "ABC"},           {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
               {"ђѓљњќћџўјґєіїѕ", "ЂЃЉЊЌЋЏЎЈҐЄІЇЅ"}, {"µ№1", "µ№1"}};
  // Upper1251 works on code-page bytes, so each case goes in through FromUtf8 and is compared
  // after ToUtf8; the last case holds characters with no case, which must stay as they are.
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(Upper1251(FromUtf8(c.text))), c.upper) << c.text;

  // exact and nocase are the signs expected from the two comparisons. Trailing blanks count for
  // nothing, so "abc" equals "abc   " and "" equals three blanks; "ab" is above "ab\x01" because
  // the shorter text compares as if padded with blanks and byte 1 is below the blank. Exactly, "Я"
  // is below "а", but above it when case is ignored.
  struct Cmp {
    const char *a, *b;
    int exact, nocase;
  } cmps[] = {{"abc", "abc   ", 0, 0},  {"Ёж", "ёж", -1, 0},   {"ёж", "Аист", -1, -1},
              {"ab", "ab\x01", 1, 1},  {"Я", "а", -1, 1},     {"", "   ", 0, 0}};
  for (const Cmp& c : cmps) {
    // Only the sign of a comparison is specified, so results are folded to -1, 0 or 1 before
    // checking.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(Compare1251(FromUtf8(c.a), FromUtf8(c.b))), c.exact) << c.a << " vs " << c.b;
    EXPECT_EQ(sign(CompareIgnoreCase1251(FromUtf8(c.a), FromUtf8(c.b))), c.nocase) << c.a << " vs " << c.b;
  }
}

TEST(Text1251, KeyCollationsOrderLikeTheTextComparisons) {
  const char* texts[] = {"",   "a",   "A",   "ab",   "ab ",  "ab\x01", "Ёж",         "ёж",         "Аист",
                         "абв", "АБВ", "абг", "Ж",   "Я",    "я",       "ИНВ-000001", "ИНВ-000002", "инв-000001",
                         // Long equal beginnings, a character split by the eighth byte, trailing blanks.
                         "0204060Ж", "0204060И", "0204060и", "0204060Ж  ", "02040608  ИНВ-000001",
                         "02040608  ИНВ-000001 ", "02040608  ИНВ-000001Ё", "02040608  инв-000001ё"};
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const char* x : texts) {
    for (const char* y : texts) {
      // The collations take the UTF-8 bytes as stored while the reference comparisons take the
      // code-page form, so each ordered pair, a text against itself included, checks that ordering
      // without converting gives the same sign.
      std::string a = x, b = y;
      EXPECT_EQ(sign(CollateW1251(int(a.size()), a.data(), int(b.size()), b.data())),
                sign(Compare1251(FromUtf8(a), FromUtf8(b))))
          << a << " vs " << b;
      EXPECT_EQ(sign(CollateW1251Nocase(int(a.size()), a.data(), int(b.size()), b.data())),
                sign(CompareIgnoreCase1251(FromUtf8(a), FromUtf8(b))))
          << a << " vs " << b;
    }
  }
}

// Each byte string at each distance from the start, under each width: the
// decoding of whole texts, sixteen bytes at a time where it can, gives what
// the exact decoder gives character by character.
TEST(Text1251, WholeTextDecodingAgreesWithTheExactDecoder) {
  const std::string pieces[] = {
      "Привет, мир",                                   // А-я with ASCII between
      "ЁЖИКёжикЁ",                                     // Ё and ё: two-byte, outside А-я
      "№ 5 — «ёлка» €",                                // three-byte and other two-byte characters
      "日本",                                          // outside the code page
      "\xF0\x9F\x98\x80",                              // four bytes
      "a\x80" "b",                                     // a continuation byte alone
      "\xD0" "A",                                      // a lead byte without its continuation
      "\xD0",                                          // ... at the very end
      "\xC0\xAF",                                      // an overlong '/'
      "\xED\xA0\x80",                                  // a surrogate
      "\xD0\x80\xD0\x8D\xD1\x90\xD1\x9D\xD1\xA0",      // Cyrillic the code page lacks
      std::string("a\0b", 3),                          // a zero byte
      "абвгдежзийклмнопрстуфхцчшщъыьэюяАБВГДЕЖЗИЙ",    // only А-я
      "0123456789abcdefghijklmnopqrstuvwxyz",          // only ASCII
  };
  for (const std::string& piece : pieces) {
    for (const char* before : {"x", "ж"}) {
      // n copies of the one-byte "x", n from 0 to 17, put the piece at every offset within a
      // sixteen-byte block; the two-byte "ж" puts non-ASCII text before it instead.
      for (int n = 0; n <= 17; ++n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += before;
        text += piece;
        // The tail is empty, one Cyrillic character or a longer text, so each piece is met both at
        // the very end and with more to decode after it.
        for (std::string after : {"", "ж", " конец строки"}) {
          std::string whole = text + after;
          // Exactly as many bytes as the text, so that a read past its end shows.
          std::unique_ptr<char[]> utf8(new char[whole.size()]);
          std::memcpy(utf8.get(), whole.data(), whole.size());
          std::string_view in(utf8.get(), whole.size());
          // Widths run from zero, where nothing may be written, to one past the byte length, so
          // the output is cut at every character and at least once has room to spare.
          for (size_t cap = 0; cap <= whole.size() + 1; ++cap) {
            SCOPED_TRACE(std::to_string(n) + " x '" + before + "', then '" + piece + after + "', width " +
                         std::to_string(cap));
            std::unique_ptr<char[]> out(new char[cap + 1]);
            Decoded got = DecodeUtf8To1251(in, out.get(), cap);
            std::string expected(cap, '\0');
            Decoded want;
            // The reference decodes one character per NextCp1251 call, which moves p over the
            // bytes it used and records loss through want.loss; it stops as soon as cap characters
            // are written or the input runs out.
            auto* p = reinterpret_cast<const unsigned char*>(in.data());
            auto* end = p + in.size();
            while (want.written < cap && p < end) expected[want.written++] = char(NextCp1251(p, end, &want.loss));
            // consumed counts input bytes, not characters: a width that stops before a two-byte
            // character leaves both its bytes unconsumed.
            want.consumed = size_t(p - reinterpret_cast<const unsigned char*>(in.data()));
            ASSERT_EQ(got.written, want.written);
            ASSERT_EQ(got.consumed, want.consumed);
            ASSERT_EQ(got.loss, want.loss);
            ASSERT_EQ(std::string(out.get(), got.written), expected.substr(0, want.written));
          }
        }
      }
    }
  }
}

// Texts of every length with runs of each kind of byte at each distance from
// the start: encoded whole, they give the UTF-8 of each byte alone.
TEST(Text1251, WholeTextEncodingAgreesWithEachByteAlone) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += char(b);
  const std::string pieces[] = {
      FromUtf8("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"),
      FromUtf8("Ёлка и ёж, № 5"),  // bytes 80-BF among the letters
      "plain ASCII text, long enough for two blocks",
      every,
  };
  for (const std::string& piece : pieces) {
    // Starting points seven bytes apart and lengths up to 40 put each kind of byte at many
    // distances from the start; every slice is checked against the byte-by-byte encoding.
    for (size_t from = 0; from < piece.size(); from += 7) {
      for (size_t n = 0; from + n <= piece.size() && n <= 40; ++n) {
        std::string text = piece.substr(from, n);
        std::string expected;
        for (char c : text) expected += ToUtf8(std::string(1, c));
        // Exactly the room the encoder may use.
        std::unique_ptr<char[]> out(new char[3 * n + 1]);
        // EncodeUtf8 returns how many bytes it wrote, and only that many are compared, so the
        // spare byte is never read.
        size_t written = EncodeUtf8(text.data(), n, out.get());
        ASSERT_EQ(std::string(out.get(), written), expected) << "bytes " << from << " to " << from + n;
      }
    }
  }
}

TEST(Text1251, TrimRightDropsTheTrailingBlanksOnly) {
  struct Case {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {std::string(40, ' '), ""},
      {"a", "a"},
      {"a ", "a"},
      {" a", " a"},
      {"a b" + std::string(16, ' '), "a b"},
      {std::string(8, 'x') + std::string(8, ' '), std::string(8, 'x')},
      {std::string(7, 'x') + std::string(9, ' '), std::string(7, 'x')},
      {std::string(9, 'x') + std::string(7, ' '), std::string(9, 'x')},
      {"x" + std::string(30, ' ') + "y", "x" + std::string(30, ' ') + "y"},
      {FromUtf8("Жж") + "\t" + std::string(20, ' '), FromUtf8("Жж") + "\t"},
      {std::string("a\0", 2) + std::string(10, ' '), std::string("a\0", 2)},
  };
  // Only blanks are dropped: a tab or a zero byte before them stays, as do blanks inside the text;
  // the 7-, 8- and 9-byte runs put the last kept byte just before, at and just after the eighth
  // byte.
  for (const Case& c : cases) {
    std::string_view trimmed = TrimRight(c.text);
    EXPECT_EQ(trimmed, c.trimmed) << "'" << c.text << "'";
    // The result must be a view into the caller's string, starting where it starts, not a copy.
    EXPECT_EQ(trimmed.data(), c.text.data());
  }
}

TEST(DateTime, DayNumbersAndTheirLimits) {
  struct Case {
    int y, m, d;
    int32_t day;
  } cases[] = {
      {1801, 1, 1, 4},         {9999, 12, 31, 2994626}, {1800, 12, 31, 0},  {10000, 1, 1, 0},
      {1800, 12, 28, 0},       {2000, 2, 29, 72746},    {2024, 1, 1, 81453}, {2023, 14, 1, 81484},
      {2024, 3, 0, 81512},
  };
  // DayNumber counts 1801-01-01 as 4 and 9999-12-31 as 2994626 and gives 0 outside that span.
  // Months and days out of range roll over: month 14 of 2023 is 2024-02-01, 81453 for 2024-01-01
  // plus 31 = 81484, and day 0 of March 2024 is 2024-02-29, 81484 plus 28 = 81512.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(DayNumber(c.y, c.m, c.d), c.day);
    // A date field is four bytes: day, month, then the year with its low byte first.
    uint8_t f[4] = {uint8_t(c.d), uint8_t(c.m), uint8_t(c.y & 0xFF), uint8_t(c.y >> 8)};
    EXPECT_EQ(DateFieldToDay(f), c.day);
  }
  uint8_t f[4];
  for (int32_t day : {4, 72746, 2994626}) {
    DayToDateField(day, f);
    EXPECT_EQ(DateFieldToDay(f), day);
  }
  // Day numbers outside 4 to 2994626 write all-zero bytes, which read back as 0, no date.
  for (int32_t day : {-1, 0, 3, 2994627}) {
    DayToDateField(day, f);
    EXPECT_EQ(f[0] | f[1] | f[2] | f[3], 0) << day;
  }
  uint8_t none[4] = {0, 0, 0, 0};
  EXPECT_EQ(DateFieldToDay(none), 0);
}

// The same day numbers over every date a field holds, years 1 to 9999.
TEST(DateTime, FieldDaysReachEveryDateOfTheField) {
  struct Case {
    int y, m, d;
    std::optional<int32_t> day;
  } cases[] = {
      {1, 1, 1, -657432},    {1800, 12, 28, 0},     {1800, 12, 31, 3},         {1801, 1, 1, 4},
      {9999, 12, 31, 2994626}, {1800, 13, 1, 4},    {0, 12, 31, std::nullopt}, {10000, 1, 1, std::nullopt},
      {0, 0, 0, std::nullopt},
  };
  // FieldDay, unlike DayNumber, keeps days below 4, down to -657432 for 0001-01-01, and gives
  // 1800-12-31 as 3 and 1800-12-28 as a real day 0; only a year outside 1 to 9999 gives no value.
  // Month 13 of 1800 rolls to 1801-01-01, day 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    uint8_t f[4] = {uint8_t(c.d), uint8_t(c.m), uint8_t(c.y & 0xFF), uint8_t(c.y >> 8)};
    EXPECT_EQ(FieldDay(f), c.day);
    if (!c.day) continue;
    uint8_t back[4];
    FieldDayToDateField(c.day, back);
    EXPECT_EQ(FieldDay(back), c.day);
  }
  uint8_t f[4] = {1, 1, 1, 1};
  // No value, and a day one past either end, each leave the field all zero.
  for (std::optional<int32_t> day : {std::optional<int32_t>(), std::optional(-657433), std::optional(2994627)}) {
    FieldDayToDateField(day, f);
    EXPECT_EQ(f[0] | f[1] | f[2] | f[3], 0);
  }
  // Day 3 stores a real date here, where DayToDateField would blank it.
  FieldDayToDateField(3, f);
  EXPECT_EQ(DateFieldIso(f), "1800-12-31");
}

TEST(DateTime, TimeNumbers) {
  struct Case {
    int h, m, s, cc;
    int32_t number;
  } cases[] = {{0, 0, 0, 1, 2}, {23, 59, 59, 99, 8640000}, {12, 0, 0, 0, 4320001}, {24, 0, 0, 0, 0}};
  // A time number is hundredths of a second since midnight plus one: 12:00:00.00 gives 12·3600·100
  // + 1 = 4320001 and 23:59:59.99 gives 8640000; hour 24 is out of range and gives 0. The bytes
  // run hundredths, seconds, minutes, hours.
  for (const Case& c : cases) {
    uint8_t f[4] = {uint8_t(c.cc), uint8_t(c.s), uint8_t(c.m), uint8_t(c.h)};
    EXPECT_EQ(TimeFieldToNumber(f), c.number) << c.h << ":" << c.m;
  }
  uint8_t f[4];
  // Zero, negatives and anything above 8640000 leave the field zeroed.
  for (int32_t n : {0, -5, 8640001}) {
    NumberToTimeField(n, f);
    EXPECT_EQ(f[0] | f[1] | f[2] | f[3], 0) << n;
  }
  NumberToTimeField(1, f);  // midnight: the same bytes as no time
  EXPECT_EQ(f[0] | f[1] | f[2] | f[3], 0);
  NumberToTimeField(8640000, f);
  EXPECT_EQ(TimeFieldToNumber(f), 8640000);
}

TEST(FieldValues, AssignmentBetweenTypes) {
  Table t{kPeopleDecl};
  struct Case {
    const char* field;
    const char* assigned;
    const char* read;
  } cases[] = {
      {"NAME", "Иванов Иван Иванович Длинный", "Иванов Иван Иванович"},  // cut to 20
      {"NOTE", "0123456789012345678901234567890123", "01234567890123456789012345678"},
      {"ID", " 42 ", "42"},
      {"ID", "12abc", "0"},
      {"NUM", "70000", "4464"},
      {"FLAG", "300", "44"},
      {"SUM", "-12.3456", "-12.346"},
      {"SUM", "0.5", "0.500"},
      {"RATE", "2.5", "2.5"},
      {"BORN", "72746", "72746"},
      {"BORN", "3", "0"},
      {"AT", "8640001", "0"},
  };
  // Each case starts from a cleared record. Too-long text is cut to the field's width, NOTE
  // keeping 29 of 34 characters; a number with trailing letters reads 0; 70000 reads 4464, 70000
  // less 65536, and 300 reads 44, 300 less 256, so integers wrap rather than clamp; SUM rounds to
  // three places; BORN 3 and AT 8640001 are out of range and read 0.
  for (const Case& c : cases) {
    t.Clear();
    SetField(t, c.field, c.assigned);
    EXPECT_EQ(Text(t, c.field), c.read) << c.field << " = " << c.assigned;
  }
  t.Clear();
  // Clear leaves field 1 as twenty blanks, not zeros, while field 9 starts with a zero byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.FieldAt(1)), 20), std::string(20, ' '));
  EXPECT_EQ(t.FieldAt(9)[0], 0);
}

}  // namespace
}  // namespace vrk::testing
