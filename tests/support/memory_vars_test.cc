/*
 * Tests the per-thread store of named memory variables and the error-text helpers beside it.
 * MemoryVar(value, name) stores a non-blank value and returns it; with a blank value it returns
 * the variable and removes it. T_ reads without removing, and a second argument either sets the
 * variable or, as the word clear, removes it. Names are upper-cased and trimmed, and the store is
 * kept in name order. Dump renders the whole store, so each step is checked against every variable
 * at once rather than only the returned value.
 */
#include <gtest/gtest.h>

#include <thread>

#include "storage/error.h"
#include "support/library_message.h"
#include "support/memory_vars.h"
#include "support/run_time_texts.h"
#include "tests/support/cp1251.h"

namespace vrk::support {
namespace {

using vrk::testing::U;
using vrk::testing::W;

// The store as "NAME=value;...", in its order.
std::string Dump() {
  // Entries are turned back into UTF-8 so the expected stores can be written as plain literals.
  std::string out;
  for (const MemoryVarEntry& e : MemoryVarEntries()) out += U(e.name) + "=" + U(e.value) + ";";
  return out;
}

// The store and the message belong to the thread and outlive a test, so each test first empties
// the store ("FREE"), clears the error and blanks the message.
class MemoryVarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryVar("", "FREE");
    ClearError();
    SetLibraryMessage("");
  }
};

TEST_F(MemoryVarTest, ReadingAnUnsetNameChangesNothing) {
  MemoryVar("1", "A");
  EXPECT_EQ(MemoryVar("", "B"), "");
  // A value of only spaces counts as no value, so this reads as well instead of storing blanks.
  EXPECT_EQ(MemoryVar("   ", "B"), "");
  EXPECT_EQ(Dump(), "A=1;");
}

TEST_F(MemoryVarTest, ReadingWithoutAValueTakesTheVariableAway) {
  EXPECT_EQ(U(MemoryVar(W("C:\\DATA\\LPU_MT.OLD"), W("Откуда"))), "C:\\DATA\\LPU_MT.OLD");
  EXPECT_EQ(Dump(), "ОТКУДА=C:\\DATA\\LPU_MT.OLD;");
  // The name matches in any letter case and with trailing spaces, and reading with no value takes
  // the variable out of the store.
  EXPECT_EQ(U(MemoryVar("", W("оТкУдА  "))), "C:\\DATA\\LPU_MT.OLD");
  EXPECT_EQ(Dump(), "");
  // "REC" is never stored: it returns how many variables the store holds, "0" here.
  EXPECT_EQ(MemoryVar("", "REC"), "0");
}

// Each step gives the value, the name, the expected return and the store afterwards. "Ж" sorts
// before "Я", so order follows the name and not the time of setting. "FREE" empties the store
// whatever value it is given, and "REC" reports 4 without being added.
TEST_F(MemoryVarTest, SettingAgainReplacesAndNamesStayInOrder) {
  struct Step {
    const char* value;
    const char* name;
    const char* result;
    const char* store;
  } steps[] = {
      {"2", "b", "2", "B=2;"},
      {"1", "A", "1", "A=1;B=2;"},
      {"3", "c", "3", "A=1;B=2;C=3;"},
      {"22", "B ", "22", "A=1;B=22;C=3;"},
      {"x", "Я", "x", "A=1;B=22;C=3;Я=x;"},
      {"y", "ж", "y", "A=1;B=22;C=3;Ж=y;Я=x;"},
      {"", "a", "1", "B=22;C=3;Ж=y;Я=x;"},
      {"4", "rec", "4", "B=22;C=3;Ж=y;Я=x;"},
      {"", "Rec", "4", "B=22;C=3;Ж=y;Я=x;"},
      {"anything", "Free", "", ""},
      {"", "REC", "0", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.value) + " -> " + s.name);
    EXPECT_EQ(U(MemoryVar(W(s.value), W(s.name))), s.result);
    EXPECT_EQ(Dump(), s.store);
  }
}

// Names are cut to 255 bytes, so two longer names that share those bytes reach the same variable.
// Values are cut to 63999 bytes, both on return and in the store.
TEST_F(MemoryVarTest, NamesAndValuesAreCutToTheirWidths) {
  std::string long_name(255, 'N');
  MemoryVar("v", long_name + "tail");
  EXPECT_EQ(MemoryVarEntries().at(0).name, long_name);
  EXPECT_EQ(MemoryVar("", long_name + "other"), "v");

  std::string value(70000, 'v');
  EXPECT_EQ(MemoryVar(value, "BIG").size(), 63999u);
  EXPECT_EQ(T_("BIG").size(), 63999u);
}

// "clear", in any letter case and with trailing spaces, returns the old value and removes the
// variable. A second clear of the same name returns "" because nothing is left.
TEST_F(MemoryVarTest, TReadsWithoutTakingAway) {
  struct Step {
    const char* name;
    const char* value;
    const char* result;
    const char* store;
  } steps[] = {
      {"ERR_REM", "line", "line", "ERR_REM=line;"},
      {"err_rem", "", "line", "ERR_REM=line;"},
      {"Err_Rem", "", "line", "ERR_REM=line;"},
      {"ERR_REM", "more", "more", "ERR_REM=more;"},
      {"ERR_REM", "clear  ", "more", ""},
      {"ERR_REM", "", "", ""},
      {"КУДА", "LPU_MT.TPS", "LPU_MT.TPS", "КУДА=LPU_MT.TPS;"},
      {"куда", "CLEAR", "LPU_MT.TPS", ""},
      {"куда", "CLEAR", "", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.name) + " <- " + s.value);
    EXPECT_EQ(U(T_(W(s.name), W(s.value))), s.result);
    EXPECT_EQ(Dump(), s.store);
  }
}

// Reading a missing name with T_ resets the error code and the message, while a name that is found
// keeps an earlier error.
TEST_F(MemoryVarTest, TOfAnUnsetNameLeavesNoErrorBehind) {
  SetError(kRecordNotFound);
  SetLibraryMessage("35 Record Not Found");
  EXPECT_EQ(T_(W("ОТКУДА")), "");
  EXPECT_EQ(ErrorCode(), 0);
  EXPECT_EQ(LibraryMessage(), "");

  // A variable that is found leaves the error state alone.
  MemoryVar("x", "SET");
  SetError(kRecordNotFound);
  EXPECT_EQ(T_("set"), "x");
  EXPECT_EQ(ErrorCode(), kRecordNotFound);
}

// A new thread sees none of the main thread's variables, and what it sets never reaches the main
// thread.
TEST_F(MemoryVarTest, EachThreadHasItsOwnStore) {
  MemoryVar("main", "WHO");
  std::string seen, own;
  std::thread([&] {
    seen = T_("WHO");
    MemoryVar("other", "WHO");
    own = T_("WHO");
  }).join();
  EXPECT_EQ(seen, "");
  EXPECT_EQ(own, "other");
  EXPECT_EQ(T_("WHO"), "main");
}

// Each case gives the code, the flag, the expected text and whether the earlier message survives.
// The text is "code description", or "" for code 0. The error is always cleared, and only the flag
// "1" also blanks the message; a blank flag acts like none.
TEST(TakeErrorText, Forms) {
  InstallRussianTexts();
  struct Case {
    int code;
    const char* flag;
    const char* expected;
    bool message_kept;
  } cases[] = {
      {0, "", "", true},
      {0, "1", "", false},
      {46, "", "46 Необходимо перестроить ключ", true},
      {2, "1", "2 Файл не найден", false},
      {1011, "  ", "1011 Не найдена переменная", true},
      {90, "1", "90 Ошибка драйвера баз данных", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetLibraryMessage("earlier");
    // A case with the file-system error code is raised through SetFileError with its own detail
    // and number, but the expected text still shows only the code and its description.
    if (c.code == kFileSystemError) {
      SetFileError("disk full", 28);
    } else {
      SetError(c.code);
    }
    EXPECT_EQ(U(TakeErrorText(c.flag)), c.expected);
    EXPECT_EQ(ErrorCode(), 0);
    EXPECT_EQ(LibraryMessage(), c.message_kept ? "earlier" : "");
  }
}

// ResetErrorTexts puts back the English texts, which stay in force until InstallRussianTexts
// replaces them.
TEST(TakeErrorText, EnglishUntilTheRussianTextsAreInstalled) {
  ResetErrorTexts();
  SetError(kFileNotFound);
  EXPECT_EQ(TakeErrorText(""), "2 File Not Found");
  InstallRussianTexts();
  SetError(kFileNotFound);
  EXPECT_EQ(U(TakeErrorText("")), "2 Файл не найден");
}

// The message keeps only the first 1000 characters, and a fresh thread starts with an empty
// message.
TEST(LibraryMessage, HoldsAtMostAThousandCharacters) {
  SetLibraryMessage(std::string(1500, 'x'));
  EXPECT_EQ(LibraryMessage(), std::string(1000, 'x'));
  std::string other;
  std::thread([&] { other = LibraryMessage(); }).join();
  EXPECT_EQ(other, "");
}

}  // namespace
}  // namespace vrk::support
