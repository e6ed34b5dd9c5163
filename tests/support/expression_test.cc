// The expression evaluator: bound names read the buffers as they are now,
// literals and numbers give themselves, and what cannot be evaluated sets
// the codes 1010 to 1012 with their Russian texts.
#include <gtest/gtest.h>

#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "support/expression.h"
#include "support/library_message.h"
#include "support/run_time_texts.h"
#include "tests/support/cp1251.h"

namespace vrk::support {
namespace {

using vrk::testing::U;
using vrk::testing::W;

// One field of each kind the evaluator formats differently: blank-padded text, a whole number, and
// a DECIMAL with two places that prints as "-12.50" even when set from "-12.5".
constexpr Field kFields[] = {F("NAME", "STRING(10)"), F("N", "LONG"), F("SUM", "DECIMAL(7,2)")};
constexpr Layout kLayout{kFields};
constexpr Declaration kDecl{"TST", "TST", &kLayout};

// Binds one TST record's fields, its whole buffer and an outside string as evaluator names, then
// fills them with known values before every test.
class ExpressionTest : public ::testing::Test {
 protected:
  // The Russian texts are installed once for the suite, so the error texts compared below come out
  // in Russian.
  static void SetUpTestSuite() { InstallRussianTexts(); }
  void SetUp() override {
    const Layout& l = t.layout().layout();
    // Each field is bound as "TST:" plus its name, pointing into the table's own buffer, so values
    // set later are read by Evaluate without binding again.
    for (size_t i = 0; i < l.fields.size(); ++i)
      BindField("TST:" + std::string(l.fields[i].name), l.fields[i], t.FieldAt(i));
    BindBytes("TST:record", t.record(), t.record_size());
    // Bound with a length of 5, so the longer text stored in memo evaluates to its first five
    // characters only, "длинн".
    BindText("TST:MEMO", &memo, 5);
    Set("NAME", "Иванов");
    Set("N", "42");
    Set("SUM", "-12.5");
    memo = W("длинный текст");
    // Each test starts with the error code at 0.
    ClearError();
  }
  void Set(const char* field, const char* utf8) {
    int i = t.FieldIndex(field);
    SetText(t.layout().layout().fields[size_t(i)], t.FieldAt(size_t(i)), W(utf8));
  }
  Table t{kDecl};
  std::string memo;
};

TEST_F(ExpressionTest, ValuesOfNamesLiteralsAndNumbers) {
  struct Case {
    const char* expression;
    const char* value;
  } cases[] = {
      {"TST:NAME", "Иванов    "},  // a STRING field with its padding
      {"tst:name", "Иванов    "},
      {"  TST:N  ", "42"},
      {"TST:SUM", "-12.50"},
      {"TST:MEMO", "длинн"},  // at most as long as bound
      {"'текст'", "текст"},
      {"'it''s'", "it's"},
      {"''", ""},
      {"' '", " "},
      {"12", "12"},
      {"-3.50", "-3.5"},
      {"+7", "7"},
      {"0.0", "0"},
      {"-0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // An error is set before each case so the next check proves that a successful evaluation
    // resets it.
    SetError(kFileNotFound);
    EXPECT_EQ(U(Evaluate(W(c.expression))), c.value);
    EXPECT_EQ(ErrorCode(), 0) << "a successful evaluation clears the error state";
  }
}

TEST_F(ExpressionTest, BoundNamesFollowTheBuffer) {
  EXPECT_EQ(U(Evaluate("TST:N")), "42");
  Set("N", "7");
  Set("NAME", "Петров");
  EXPECT_EQ(U(Evaluate("TST:N")), "7");
  // NAME is the first field, so the record's first 10 bytes are its padded value.
  EXPECT_EQ(U(Evaluate("TST:record").substr(0, 10)), "Петров    ");
  // The upper-case spelling still finds the "TST:record" binding, and its value spans the whole
  // record.
  EXPECT_EQ(Evaluate("TST:RECORD").size(), t.record_size());
}

TEST_F(ExpressionTest, WhatCannotBeEvaluatedSetsItsCode) {
  struct Case {
    const char* expression;
    int code;
    const char* text;
  } cases[] = {
      {"", kBadExpression, "Неверное выражение"},
      {"   ", kBadExpression, "Неверное выражение"},
      {"'open", kBadExpression, "Неверное выражение"},
      {"'a' 'b'", kBadExpression, "Неверное выражение"},
      {"12abc", kBadExpression, "Неверное выражение"},
      {"1+2", kBadExpression, "Неверное выражение"},
      {"TST:N TST:NAME", kBadExpression, "Неверное выражение"},
      {"-", kBadExpression, "Неверное выражение"},
      {"(TST:N)", kBadExpression, "Неверное выражение"},
      {"NOPE", kNameNotFound, "Не найдена переменная"},
      {"XYZ:NAME", kNameNotFound, "Не найдена переменная"},
      {"TST:NOPE", kNotBound, "Нет в BIND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(Evaluate(W(c.expression)), "");
    EXPECT_EQ(ErrorCode(), c.code);
    EXPECT_EQ(U(ErrorText()), c.text);
    // Cleared after every case so one case's code cannot pass for the next one's.
    ClearError();
  }
}

// TakeErrorText returns "code text" and resets the code. With "" it keeps the library message;
// with "1" and no error pending it returns "" and empties that message.
TEST_F(ExpressionTest, TakingTheErrorTextClearsTheErrorState) {
  Evaluate("NOPE");
  SetLibraryMessage("before");
  EXPECT_EQ(U(TakeErrorText("")), "1011 Не найдена переменная");
  EXPECT_EQ(ErrorCode(), 0);
  EXPECT_EQ(LibraryMessage(), "before");
  EXPECT_EQ(TakeErrorText("1"), "");
  EXPECT_EQ(LibraryMessage(), "");
}

}  // namespace
}  // namespace vrk::support
