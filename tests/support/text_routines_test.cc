#include <gtest/gtest.h>

#include <set>

#include "support/text_routines.h"
#include "support/unique_id.h"
#include "tests/support/cp1251.h"

namespace vrk::support {
namespace {

using vrk::testing::U;
using vrk::testing::W;

TEST(Token, Cases) {
  struct Case {
    const char* delimiters;
    const char* text;
    const char* which;
    const char* expected;
  } cases[] = {
      {"_", "ABC_DEF_123", "1", "ABC"},
      {"_", "ABC_DEF_123", "2", "DEF"},
      {"_", "ABC_DEF_123", "3", "123"},
      {"_", "ABC_DEF_123", "4", ""},
      {"_", "ABC_DEF_123", "+2", "ABC_DEF"},
      {"_", "ABC_DEF_123", "+4", "ABC_DEF_123"},
      {"_", "ABC_DEF_123", "-1", "DEF_123"},
      {"_", "ABC_DEF_123", "-2", "123"},
      {"_", "ABC_DEF_123", "-3", ""},
      {"_", "ABC_DEF_123", " 2", "DEF"},
      // Adjacent delimiters enclose an empty token.
      {"_", "A__B", "2", ""},
      {"_", "A__B", "3", "B"},
      // A delimiter in the last position still ends the text for "+".
      {"_", "A_", "+1", "A_"},
      {"_", "A_", "1", "A"},
      {"_", "A_", "2", ""},
      {".", "LPU_MT.TPS", "1", "LPU_MT"},
      {".", "LPU_MT.TPS", "2", "TPS"},
      // Blank or no delimiters: runs of blanks count once, leading ones are skipped.
      {" ", "   ONE    TWO   ", "1", "ONE"},
      {" ", "   ONE    TWO   ", "2", "TWO"},
      {"", "   ONE    TWO   ", "2", "TWO"},
      {"", "   ONE    TWO   ", "3", ""},
      {"", "   ONE    TWO   ", "-1", "TWO"},
      {"", "   ONE    TWO   ", "+2", "   ONE    TWO"},
      // Trailing blanks of the text do not count; "-" drops leading blanks.
      {"_", "A_B   ", "2", "B"},
      {"_", "A_   B C  ", "-1", "B C"},
      // Letters of the delimiters match in either case; "%" never splits.
      {"x", "aXbxc", "2", "b"},
      {"жX", "аЖбxв", "3", "в"},
      {"%", "a%b", "1", "a%b"},
      // A count that selects nothing.
      {"_", "A_B", "0", ""},
      {"_", "A_B", "+0", "A_B"},
      {"_", "A_B", "two", ""},
      {"_", "", "1", ""},
      {"_", "", "+1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.delimiters) + " | " + c.text + " | " + c.which);
    EXPECT_EQ(U(Token(W(c.delimiters), W(c.text), c.which)), c.expected);
  }
}

TEST(Replace, Cases) {
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    bool all;
    const char* expected;
  } cases[] = {
      {"a-b-c", "-", " ", false, "a b-c"},
      {"a-b-c", "-", " ", true, "a b c"},
      {"Hello WORLD world", "world", "there", false, "Hello there world"},
      {"Привет МИР и мир", "мир", "свет", true, "Привет свет и свет"},
      // Trailing blanks of the text are dropped, those of find count.
      {"a-b   ", "-", "+", false, "a+b"},
      {"a b c", "b ", "X", false, "a Xc"},
      {"abc", "x", "y", true, "abc"},
      {"a--b", "-", "", true, "ab"},
      // What was put in is not searched again.
      {"aa", "a", "aa", true, "aaaa"},
      // An empty find replaces nothing (and does not loop).
      {"a b  ", "", "x", true, "a b"},
      {"", "a", "b", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " | " + c.find + " | " + c.with);
    EXPECT_EQ(U(Replace(W(c.text), W(c.find), W(c.with), c.all)), c.expected);
  }
}

TEST(StripLineBreaksAndNormalizeParam, Cases) {
  struct Case {
    const char* text;
    const char* stripped;
    const char* normalized;
  } cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"\r\n", "", ""},
      {"  abc  ", "  abc", "abc  "},
      // Only the first line break becomes a blank; the parameter keeps its own.
      {"a\r\nb\r\nc", "a b\r\nc", "a\r\nb\r\nc"},
      {"abc  \r\n  ", "abc", "abc  \r\n  "},
      // A placeholder in angle brackets counts as not given, markup does not.
      {"  <имя файла>", "  <имя файла>", ""},
      {"<b>x</b>", "<b>x</b>", "<b>x</b>"},
      {"x<y", "x<y", "x<y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(U(StripLineBreaks(W(c.text))), c.stripped);
    EXPECT_EQ(U(NormalizeParam(W(c.text))), c.normalized);
  }
}

TEST(NewUniqueId, IsTheTextFormOfANewIdentifier) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = NewUniqueId();
    ASSERT_EQ(id.size(), 32u) << id;
    ASSERT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
    // The version digit opens the third field and the variant the fourth:
    // they stand there only when the fields come in their text-form order.
    EXPECT_EQ(id[12], '4') << id;
    EXPECT_NE(std::string("89AB").find(id[16]), std::string::npos) << id;
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
}

}  // namespace
}  // namespace vrk::support
