// Which text values a batch copy may carry over as they are stored: exactly
// those that the record path would store the same way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "storage/declaration.h"
#include "storage/stored_form.h"

namespace vrk::testing {
namespace {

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
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ?1", -1, &s, nullptr), SQLITE_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sqlite3_bind_text(s, 1, c.text.data(), int(c.text.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    sqlite3_value* value = sqlite3_column_value(s, 0);
    EXPECT_EQ(InStoredForm(string5, value), c.string5);
    EXPECT_EQ(InStoredForm(cstring5, value), c.cstring5);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

}  // namespace
}  // namespace vrk::testing
