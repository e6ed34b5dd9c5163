// Which text values a batch copy may carry over as they are stored: exactly
// those that the record path would store the same way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "storage/declaration.h"
#include "storage/stored_form.h"

namespace vrk::testing {
namespace {

// Values as a batch copy meets them: each the result of SELECT of an SQL
// expression, alive until the next one.
class Values {
 public:
  Values() { sqlite3_open(":memory:", &db_); }
  ~Values() {
    sqlite3_finalize(s_);
    sqlite3_close(db_);
  }
  sqlite3_value* Of(const std::string& sql) {
    sqlite3_finalize(s_);
    s_ = nullptr;
    if (sqlite3_prepare_v2(db_, ("SELECT " + sql).c_str(), -1, &s_, nullptr) != SQLITE_OK ||
        sqlite3_step(s_) != SQLITE_ROW)
      return nullptr;
    return sqlite3_column_value(s_, 0);
  }
  // Text of any bytes, a zero among them.
  sqlite3_value* OfText(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : text) hex += {kHex[c >> 4], kHex[c & 15]};
    return Of("CAST(X'" + hex + "' AS TEXT)");
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* s_ = nullptr;
};

TEST(StoredFormTest, TextIsInItsStoredFormOnlyAsTheRecordPathWouldStoreIt) {
  const Field string5{"S", FieldType::String, 5}, cstring5{"C", FieldType::CString, 5};
  struct Case {
    const char* what;
    std::string text;
    bool string5, cstring5;
  } cases[] = {
      {"empty", "", true, true},
      {"ASCII", "ab1", true, true},
      {"Cyrillic", "Жёлт", true, true},
      {"five Cyrillic letters", "Жёлты", true, false},  // a CSTRING(5) holds four
      {"six Cyrillic letters", "Жёлтый", false, false},
      {"eight ASCII characters", "ABCDEFGH", false, false},
      {"ASCII then Cyrillic, five in all", "ab\xD0\x96\xD0\x96\xD0\x96", true, false},
      {"a trailing blank", "ab ", false, true},
      {"a zero byte", std::string("a\0b", 3), false, false},
      {"a zero byte among eight", std::string("abc\0efgh", 8), false, false},
      {"a letter the code page lacks", "\xD0\x80", false, false},            // U+0400
      {"a character the code page lacks", "\xE4\xB8\xAD", false, false},     // U+4E2D
      {"a character of the code page in three bytes", "\xE2\x84\x96", true, true},  // №
      {"an overlong form", "\xC1\x81", false, false},
      {"a lead byte at the end", "ab\xD0", false, false},
      {"a lone continuation byte", "a\x96", false, false},
  };
  Values values;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sqlite3_value* value = values.OfText(c.text);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(InStoredForm(string5, value), c.string5);
    EXPECT_EQ(InStoredForm(cstring5, value), c.cstring5);
  }
}

// Texts longer than the sixteen bytes the check takes at once: whatever falls
// anywhere in them, and characters counted across them.
TEST(StoredFormTest, LongTextsAreJudgedAsTheirCharactersAre) {
  const std::string letters = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё";  // 66 letters
  auto at = [&](size_t byte, const std::string& piece) {
    std::string t = letters;
    return t.insert(byte, piece);
  };
  struct Case {
    const char* what;
    std::string text;
    uint32_t width;  // of a STRING
    bool in_form;
  } cases[] = {
      {"the alphabet", letters, 66, true},
      {"the alphabet, a letter too long", letters, 65, false},
      {"ASCII and letters", "Договор 12/2019 ООО Медтехника, Москва", 38, true},
      {"ASCII and letters, a letter too long", "Договор 12/2019 ООО Медтехника, Москва", 37, false},
      {"a letter across two sixteens", "ABCDEFGHIJKLMNOЖ1234567890123456", 32, true},
      {"a lead byte at the very end", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xD0", 255, false},
      {"№ and guillemets", at(20, "№ «х»"), 255, true},
      {"a letter of another alphabet of the code page", at(30, "ЎЇЄ"), 255, true},
      {"a zero byte", at(17, std::string(1, '\0')), 255, false},
      {"a letter the code page lacks (U+0400)", at(18, "\xD0\x80"), 255, false},
      {"a letter the code page lacks (U+0460)", at(18, "\xD1\xA0"), 255, false},
      {"a lone continuation byte", at(19, "\xB0"), 255, false},
      {"a lead byte before ASCII", at(20, "\xD0" "A"), 255, false},
      {"an overlong form", at(22, "\xC1\x81"), 255, false},
      {"a trailing blank", letters + " ", 255, false},
  };
  Values values;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sqlite3_value* value = values.OfText(c.text);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(InStoredForm(Field{"S", FieldType::String, c.width}, value), c.in_form);
  }
}

// A date or a time moves as it is stored only in the one text its field gives
// back: fixed-width digits of a real date or time.
TEST(StoredFormTest, DateAndTimeAreInTheirStoredFormOnlyAsTheTextTheFieldGivesBack) {
  const Field date{"D", FieldType::Date, 4}, time{"T", FieldType::Time, 4};
  struct Case {
    const char* what;
    const char* sql;
    bool date, time;
  } cases[] = {
      {"no value", "NULL", true, true},
      {"a date", "'2006-03-01'", true, false},
      {"the first year", "'0001-01-01'", true, false},
      {"the last day", "'9999-12-31'", true, false},
      {"a leap day", "'2004-02-29'", true, false},
      {"a day the month lacks", "'2005-02-29'", false, false},
      {"month 13", "'2006-13-01'", false, false},
      {"year 0", "'0000-01-01'", false, false},
      {"a digit short", "'2006-3-01'", false, false},
      {"a sign in place of a digit", "'+006-03-01'", false, false},
      {"a trailing blank", "'2006-03-01 '", false, false},
      {"a date as a number", "20060301", false, false},
      {"a time", "'12:30:05.07'", false, true},
      {"the last hundredth of a day", "'23:59:59.99'", false, true},
      {"hour 24", "'24:00:00.00'", false, false},
      {"a minute too many", "'12:60:00.00'", false, false},
      {"one digit of hundredths", "'12:30:05.7'", false, false},
  };
  Values values;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sqlite3_value* value = values.Of(c.sql);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(InStoredForm(date, value), c.date);
    EXPECT_EQ(InStoredForm(time, value), c.time);
  }
}

}  // namespace
}  // namespace vrk::testing
