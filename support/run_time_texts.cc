/*
 * Builds two fixed sets of run-time texts, English and Russian, by splitting comma-separated UTF-8
 * lists and converting each piece to Windows-1251. A process-wide atomic pointer marks the set in
 * force: CurrentRunTimeTexts returns the English set while it is null. InstallRussianTexts
 * converts the Russian error table, hands it to the storage layer's InstallErrorTexts, and then
 * stores the Russian set. Each set is a function-local static, built on its first use and kept
 * until the process ends, so the stored pointer never dangles.
 */
#include "support/run_time_texts.h"

#include <atomic>
#include <string_view>
#include <vector>

#include "storage/error.h"
#include "storage/text1251.h"

namespace vrk::support {

namespace {

// The error texts, UTF-8 here, Windows-1251 once installed.
constexpr struct {
  // The storage error code whose text this entry replaces.
  int code;
  std::string_view text;
} kRussianErrorTexts[] = {
    {2, "Файл не найден"},
    {3, "Путь не найден"},
    {4, "Слишком много открытых файлов"},
    {5, "Нет доступа"},
    {7, "Память повреждена"},
    {8, "Недостаточно памяти"},
    {15, "Неправильный Drive"},
    {30, "Запись в очереди не найдена"},
    {32, "Файл уже заблокирован"},
    {33, "Запись не доступна"},
    {35, "Запись не найдена"},
    {36, "Поврежденный файл данных"},
    {37, "Файл не был открыт"},
    {38, "Поврежденный ключевой файл"},
    {40, "Уже есть! Повторение ключа"},
    {43, "Запись уже захвачена"},
    {45, "Некорректное имя файла"},
    {46, "Необходимо перестроить ключ"},
    {47, "Неверная структура файла"},
    {48, "Невозможно открыть файл транзакций"},
    {52, "Файл уже открыт"},
    {53, "Поврежденный заголовок dBase файла"},
    {54, "Файл не имеет атрибута CREATE"},
    {55, "Файл Должен быть общим"},
    {56, "Транзакция уже активна"},
    {57, "Поврежденный MEMO-файл"},
    {63, "Необходим монопольный доступ к файлу"},
    {64, "Нарушение совместного доступа"},
    {65, "Ошибка отката транзакции"},
    {73, "Отсутствует MEMO-файл"},
    {75, "Неверное описание типа поля"},
    {76, "Неверный параметр сортировки"},
    {77, "Индекс недоступен"},
    {78, "Вызов функции с неверным количеством параметров"},
    {79, "Тип данных не поддерживается драйвером баз данных"},
    {80, "Функция не поддерживается драйвером баз данных"},
    {81, "Неизвестная ошибка драйвера баз данных"},
    {88, "Длина ключа(индекса) превышает 245"},
    {89, "Запись была изменена другим пользователем"},
    {90, "Ошибка драйвера баз данных"},
    {91, "Нет Logout"},
    {92, "BUILD in Progress"},
    {93, "BUILD Cancelled"},
    {97, "Stream Error"},
    {100, "Trigger Error"},
    {1010, "Неверное выражение"},
    {1011, "Не найдена переменная"},
    {1012, "Нет в BIND"},
};

// The pieces of a comma-separated UTF-8 list, in Windows-1251.
template <size_t N>
std::array<std::string, N> List(std::string_view utf8) {
  std::array<std::string, N> out;
  // Takes exactly N pieces. Missing pieces come out as empty strings, and text after the Nth comma
  // is dropped. For example, List<2>("AM,PM") gives "AM" then "PM": the second pass finds no
  // comma, so substr takes the rest. List<2>("AM") gives "AM" and "".
  for (size_t i = 0; i < N; ++i) {
    size_t comma = utf8.find(',');
    out[i] = FromUtf8(utf8.substr(0, comma));
    // Once no comma is left, the input becomes empty, so every later piece is empty.
    utf8 = comma == std::string_view::npos ? std::string_view{} : utf8.substr(comma + 1);
  }
  return out;
}

RunTimeTexts MakeTexts(std::string_view rule, int char_set, std::string_view months,
                       std::string_view short_months, std::string_view buttons, std::string_view noon) {
  RunTimeTexts t;
  // Both rules get the same text: "WINDOWS" for Russian, empty for English, where the character
  // set is 0.
  t.char_set_rule = t.case_rule = std::string(rule);
  t.system_char_set = char_set;
  t.month_names = List<12>(months);
  t.short_month_names = List<12>(short_months);
  // kButtons is the last enumerator, so it equals the number of captions: eight.
  t.button_captions = List<RunTimeTexts::kButtons>(buttons);
  auto markers = List<2>(noon);
  t.before_noon = markers[0];
  t.after_noon = markers[1];
  return t;
}

const RunTimeTexts& English() {
  static const RunTimeTexts texts = MakeTexts(
      "", 0, "January,February,March,April,May,June,July,August,September,October,November,December",
      "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec", "&OK,&Yes,&No,&Abort,&Retry,&Ignore,&Cancel,&Help",
      "AM,PM");
  return texts;
}

const RunTimeTexts& Russian() {
  static const RunTimeTexts texts = MakeTexts(
      "WINDOWS", 204, "Январь,Февраль,Март,Апрель,Май,Июнь,Июль,Август,Сентябрь,Октябрь,Ноябрь,Декабрь",
      "Янв,Фев,Мар,Апр,Май,Июн,Июл,Авг,Сен,Окт,Ноя,Дек",
      "&OK,&Да,&Нет,Пре&рвать,&Повторить,&Игнорировать,&Отменить,&Справка", "ут,вч");
  return texts;
}

// Null means the English texts. Being atomic, a reader on any thread sees either null or a pointer
// to a fully built static set.
std::atomic<const RunTimeTexts*> current{nullptr};

}  // namespace

const RunTimeTexts& CurrentRunTimeTexts() {
  const RunTimeTexts* texts = current.load();
  return texts ? *texts : English();
}

void InstallRussianTexts() {
  std::vector<std::string> texts;
  std::vector<ErrorTextEntry> entries;
  // Reserving the whole table's size means no push_back reallocates texts, so earlier elements
  // keep their addresses while entries is filled from texts.back().
  texts.reserve(std::size(kRussianErrorTexts));
  for (const auto& e : kRussianErrorTexts) {
    texts.push_back(FromUtf8(e.text));
    entries.push_back({e.code, texts.back()});
  }
  InstallErrorTexts(entries.data(), entries.size());
  // The text set is switched only after the error texts have been installed.
  current.store(&Russian());
}

}  // namespace vrk::support
