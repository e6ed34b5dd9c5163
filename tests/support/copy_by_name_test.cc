// The copy by field name: which fields pair up, and how each pair of types
// carries a value over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "layouts/program_tables.h"
#include "storage/date_time.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "tests/storage/test_tables.h"
#include "support/copy_by_name.h"

namespace vrk::testing {
namespace {

using support::FieldCopy;
using Values = std::vector<std::pair<std::string, std::string>>;

// An old and a new layout of one table with every pair of types the
// conversion meets, and a field on each side without a partner.
constexpr Field kOldFields[] = {
    F("LONGER", "STRING(4)"),  F("SHORTER", "STRING(8)"), F("TEXT", "STRING(6)"), F("WIDE", "SHORT"),
    F("COUNT", "LONG"),        F("WHEN", "STRING(12)"),   F("SAME", "DECIMAL(7,2)"), F("RATE", "REAL"),
    F("ONLYOLD", "STRING(3)"), F("NUM", "STRING(10)"),
};
constexpr Field kNewFields[] = {
    F("ONLYNEW", "STRING(5)"), F("longer", "STRING(8)"), F("SHORTER", "STRING(3)"), F("TEXT", "CSTRING(4)"),
    F("WIDE", "LONG"),         F("COUNT", "STRING(5)"),  F("WHEN", "DATE"),         F("SAME", "DECIMAL(7,2)"),
    F("RATE", "LONG"),         F("NUM", "REAL"),
};
constexpr Layout kOld{kOldFields};
constexpr Layout kNew{kNewFields};
constexpr Declaration kOldDecl{"THINGO", "THO", &kOld};
constexpr Declaration kNewDecl{"THING", "TH", &kNew};

// The field's bytes, padding and terminator included.
std::string Bytes(const Table& t, const char* field) {
  int i = t.FieldIndex(field);
  return std::string(reinterpret_cast<const char*>(t.FieldAt(size_t(i))),
                     t.layout().layout().fields[size_t(i)].width);
}

TEST(CopyByNameTest, FieldsPairByNameInNewOrderWithTheConversionTheirTypesNeed) {
  Table from{kOldDecl}, to{kNewDecl};
  const support::FieldMatching& map = support::MatchingOf(to, from);
  // With whether the value as stored is the new one: a STRING into a wider
  // STRING is, as the same DECIMAL is not (its stored forms vary).
  std::vector<std::tuple<std::string, support::FieldCopy, bool>> pairs;
  for (const support::FieldPair& p : map.pairs()) pairs.emplace_back(p.to->name, p.how, support::MovesUnchanged(p));
  EXPECT_EQ(pairs, (std::vector<std::tuple<std::string, support::FieldCopy, bool>>{
                       {"longer", support::FieldCopy::kText, true},
                       {"SHORTER", support::FieldCopy::kText, false},
                       {"TEXT", support::FieldCopy::kCString, false},
                       {"WIDE", support::FieldCopy::kShortToLong, false},
                       {"COUNT", support::FieldCopy::kLongToText, false},
                       {"WHEN", support::FieldCopy::kTextToDate, false},
                       {"SAME", support::FieldCopy::kBytes, false},
                       {"RATE", support::FieldCopy::kAssign, false},
                       {"NUM", support::FieldCopy::kAssign, false},
                   }));
  // Derived once per pair of layouts, whichever tables carry them.
  Table other_from{kOldDecl}, other_to{kNewDecl};
  EXPECT_EQ(&support::MatchingOf(other_to, other_from), &map);
  EXPECT_NE(&support::MatchingOf(from, to), &map);
}

TEST(CopyByNameTest, EachPairOfTypesCarriesTheValue) {
  struct Case {
    const char* what;
    Values old;
    const char* field;
    std::string bytes;  // the new field afterwards
  };
  auto date = [](int32_t day) {
    uint8_t f[4];
    DayToDateField(day, f);
    return std::string(reinterpret_cast<char*>(f), 4);
  };
  auto number = [](auto v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
  const Case cases[] = {
      {"longer text is padded", {{"LONGER", "ab"}}, "longer", "ab      "},
      {"shorter text is cut", {{"SHORTER", "abcdefgh"}}, "SHORTER", "abc"},
      {"text into a zero-terminated one", {{"TEXT", "abcdef"}}, "TEXT", std::string("abc\0", 4)},
      {"short text keeps its blanks", {{"TEXT", "a"}}, "TEXT", std::string("a  \0", 4)},
      {"short number widens", {{"WIDE", "-5"}}, "WIDE", number(int32_t(-5))},
      {"number as text", {{"COUNT", "-7"}}, "COUNT", "-7   "},
      {"number as text, cut", {{"COUNT", "123456"}}, "COUNT", "12345"},
      {"text as day number", {{"WHEN", "  80000 дней"}}, "WHEN", date(80000)},
      {"text without a number: no date", {{"WHEN", "нет"}}, "WHEN", date(0)},
      {"same type and size", {{"SAME", "-12.34"}}, "SAME", std::string("\xF0\x00\x12\x34", 4)},
      {"real into long", {{"RATE", "2.9"}}, "RATE", number(int32_t(2))},
      {"text into real", {{"NUM", " 1.5 "}}, "NUM", number(1.5)},
  };
  Table from{kOldDecl}, to{kNewDecl};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    from.Clear();
    for (const auto& [field, value] : c.old) SetField(from, field.c_str(), value);
    to.Clear();
    SetField(to, "ONLYNEW", "keep");
    support::CopyByName(to, from);
    EXPECT_EQ(Bytes(to, c.field), c.bytes);
    EXPECT_EQ(Text(to, "ONLYNEW"), "keep");
  }
}

TEST(CopyByNameTest, LeadingNumberOfAText) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"   ", 0},       {"12", 12},     {"  -12.5x", -12.5}, {"+3,25", 3.25},
      {"1.2.3", 1.2}, {".5", 0.5},      {"5.", 5},      {"-", 0},            {"abc12", 0},
      {"1,5,7", 1.5}, {"- 5", 0},       {"007", 7},     {"12 34", 12},       {"0.1234567890123456789", 0.1234567890123456789},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(support::LeadingNumber(c.text), c.value) << c.text;
}

// The old and new layouts the conversion reads and writes: the by-name copy
// of one real pair, AA15O into AA15.
TEST(CopyByNameTest, OldDeviceRegisterCarriesOverByName) {
  Table& from = layouts::Vrkcvt191Tables()["AA15O"];
  Table& to = layouts::Vrkcvt191Tables()["AA15"];
  from.Clear();
  to.Clear();
  SetField(from, "OKPO", "1234567");
  SetField(from, "NAMEMT", "Аппарат рентгеновский");
  SetField(from, "GODVYP", "1999");
  SetField(from, "OBNAME", "42");
  SetField(from, "PERIODP", "12");
  support::CopyByName(to, from);
  EXPECT_EQ(Text(to, "NAMEMT"), "Аппарат рентгеновский");
  EXPECT_EQ(Bytes(to, "GODVYP"), "1999      ");
  EXPECT_EQ(Text(to, "OBNAME"), "42");
  EXPECT_EQ(Text(to, "PERIODP"), "12");
  EXPECT_EQ(Text(to, "IDMT"), "");
  from.Clear();
  to.Clear();
}

}  // namespace
}  // namespace vrk::testing
