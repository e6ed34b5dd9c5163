#include <gtest/gtest.h>

#include <thread>

#include "storage/error.h"
#include "support/run_time_texts.h"
#include "tests/support/cp1251.h"

namespace vrk::support {
namespace {

using vrk::testing::U;

TEST(InstallRussianTexts, ErrorTexts) {
  ResetErrorTexts();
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
    SetError(c.code);
    EXPECT_EQ(U(ErrorText()), c.text);
  }
  ClearError();
  EXPECT_EQ(ErrorText(), "");
  // Codes without a Russian text keep their own.
  EXPECT_EQ(ErrorTextOf(6), unlisted);

  // The texts hold for the whole process.
  std::string seen;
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

}  // namespace
}  // namespace vrk::support
