/*
 * Checks that installing the Russian texts replaces three things: the library's error texts for
 * the listed codes, the run-time texts (character-set rules, month names, button captions, noon
 * markers), and the wording of the database engine's common messages. Each test calls
 * InstallRussianTexts itself, so the tests do not depend on the order they run in. Results come
 * back in Windows-1251, and U turns them into UTF-8 before they are compared with the literals.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "storage/error.h"
#include "support/file_error_texts.h"
#include "support/library_message.h"
#include "support/run_time_texts.h"
#include "tests/support/cp1251.h"

namespace vrk::support {
namespace {

using vrk::testing::U;

TEST(InstallRussianTexts, ErrorTexts) {
  ResetErrorTexts();
  // Read before installing, so the later check can show that code 6, which has no Russian entry,
  // keeps the text it had before.
  const std::string unlisted = ErrorTextOf(6);
  InstallRussianTexts();
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {2, "Файл не найден"},
      {3, "Путь не найден"},
      {5, "Нет доступа"},
      {32, "Файл уже заблокирован"},
      {46, "Необходимо перестроить ключ"},
      {47, "Неверная структура файла"},
      {52, "Файл уже открыт"},
      {88, "Длина ключа(индекса) превышает 245"},
      {90, "Ошибка драйвера баз данных"},
      {93, "BUILD Cancelled"},
      {1012, "Нет в BIND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // SetError makes the code current and ErrorText reads the text of the current code, so each
    // pass checks one entry of the table.
    SetError(c.code);
    EXPECT_EQ(U(ErrorText()), c.text);
  }
  // After ClearError no code is current, and the text is empty rather than that of the last code
  // set.
  ClearError();
  EXPECT_EQ(ErrorText(), "");
  // Codes without a Russian text keep their own.
  EXPECT_EQ(ErrorTextOf(6), unlisted);

  // The texts hold for the whole process.
  std::string seen;
  // Read on a fresh thread: the installed texts are process-wide state, not per-thread, so another
  // thread also sees the Russian text for 47.
  std::thread([&] { seen = ErrorTextOf(47); }).join();
  EXPECT_EQ(U(seen), "Неверная структура файла");
}

TEST(InstallRussianTexts, RunTimeTexts) {
  InstallRussianTexts();
  const RunTimeTexts& t = CurrentRunTimeTexts();
  EXPECT_EQ(t.char_set_rule, "WINDOWS");
  EXPECT_EQ(t.case_rule, "WINDOWS");
  EXPECT_EQ(t.system_char_set, 204);

  std::string months, short_months, buttons;
  // Each list is joined with a trailing comma, so the order and the count of entries are both
  // checked in one comparison.
  for (const std::string& m : t.month_names) months += U(m) + ",";
  for (const std::string& m : t.short_month_names) short_months += U(m) + ",";
  for (const std::string& b : t.button_captions) buttons += U(b) + ",";
  EXPECT_EQ(months, "Январь,Февраль,Март,Апрель,Май,Июнь,Июль,Август,Сентябрь,Октябрь,Ноябрь,Декабрь,");
  EXPECT_EQ(short_months, "Янв,Фев,Мар,Апр,Май,Июн,Июл,Авг,Сен,Окт,Ноя,Дек,");
  EXPECT_EQ(buttons, "&OK,&Да,&Нет,Пре&рвать,&Повторить,&Игнорировать,&Отменить,&Справка,");
  EXPECT_EQ(U(t.button_captions[RunTimeTexts::kRetry]), "&Повторить");
  EXPECT_EQ(U(t.before_noon), "ут");
  EXPECT_EQ(U(t.after_noon), "вч");
}

// The engine's messages, as the engine itself words them for its result
// codes, in Russian; the code stays beside the text.
TEST(FileErrorTexts, TheEnginesCommonMessagesAreToldInRussian) {
  struct Case {
    int result;  // the engine's result code
    const char* russian;
  } cases[] = {
      {SQLITE_NOTADB, "файл не является базой данных"},
      {SQLITE_CORRUPT, "файл базы данных повреждён"},
      {SQLITE_IOERR, "ошибка ввода-вывода диска"},
      {SQLITE_FULL, "база данных или диск переполнены"},
      {SQLITE_CANTOPEN, "не удаётся открыть файл базы данных"},
      {SQLITE_READONLY, "попытка записи в базу данных, открытую только для чтения"},
      {SQLITE_BUSY, "база данных заблокирована"},
      {SQLITE_LOCKED, "таблица базы данных заблокирована"},
      {SQLITE_PERM, "нет доступа к файлу"},
      {SQLITE_NOMEM, "недостаточно памяти"},
  };
  InstallRussianTexts();
  for (const Case& c : cases) {
    // sqlite3_errstr gives the engine's own English text for a result code, so the Russian lookup
    // is keyed on that message text, not on the number.
    const std::string message = sqlite3_errstr(c.result);
    SCOPED_TRACE(message);
    EXPECT_EQ(U(RussianFileErrorText(message)), c.russian);
    SetFileError(message, c.result);
    // The description appends the numeric code in parentheses; for SQLITE_BUSY, which is 5, it
    // ends in " (5)".
    EXPECT_EQ(U(FileErrorDescription()), std::string(c.russian) + " (" + std::to_string(c.result) + ")");
    // Set again, so TakeErrorText starts from the same pending error; its line begins with 90, the
    // code whose own text is the database driver error.
    SetFileError(message, c.result);
    EXPECT_EQ(U(TakeErrorText("1")), "90 " + std::string(c.russian) + " (" + std::to_string(c.result) + ")");
  }
  // A message without a Russian text is shown as the engine gave it, and the
  // log line keeps the code's own text.
  SetFileError("no such table: AA15", SQLITE_ERROR);
  // For a message with no Russian entry the lookup gives empty, the description falls back to the
  // engine text with SQLITE_ERROR's value 1, and the log line uses the generic text of code 90.
  EXPECT_EQ(RussianFileErrorText(FileErrorText()), "");
  EXPECT_EQ(FileErrorDescription(), "no such table: AA15 (1)");
  EXPECT_EQ(U(TakeErrorText("1")), "90 Ошибка драйвера баз данных");
}

}  // namespace
}  // namespace vrk::support
