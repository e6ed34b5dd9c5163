/*
 * Turns the English reasons of a table report into the log's Russian words and builds the indented
 * lines for records dropped and kept aside. RussianReason tries the fixed table first, then the
 * two generated forms, and otherwise returns the reason unchanged.
 */
#include "shell/rule_lines.h"

#include <string_view>

#include "storage/text1251.h"

namespace vrk::shell {

namespace {

// The reasons the kit's rules give, in the report's words and the log's.
struct ReasonText {
  const char* report;
  const char* log;
};
// Matched by equality with the whole report text; a reason with any other wording falls through to
// the generated forms.
constexpr ReasonText kReasonTexts[] = {
    {"no AA15 item with its OKPO, FOKPO and INVN", "в AA15 нет позиции с теми же OKPO, FOKPO и INVN"},
    {"no such table in 1.81", "в версии 1.81 такой таблицы нет, таблица удалена"},
    {"no entry in BASE_MT.TPS\\!B2", "нет записи в справочнике BASE_MT.TPS\\!B2"},
    {"no entry in BASE_MT.TPS\\!BB5", "нет записи в справочнике BASE_MT.TPS\\!BB5"},
    {"no entry in BASE_MT.TPS\\!BB4, or no section in F12 (an F13 record without F131)",
     "нет записи в справочнике BASE_MT.TPS\\!BB4 или нет раздела в F12 (запись F13 без F131)"},
};

// The generated reasons: "empty A or B" (a copy's key fields) and "TABLE:FIELD"
// (a rebuild's filter: records whose field is blank stay out).
constexpr std::string_view kEmpty = "empty ";
constexpr std::string_view kOr = " or ";

std::string Fields(std::string_view list) {
  std::string out;
  // Splits on every " or ": "OKPO or NAME or INN" becomes "OKPO или NAME или INN"; a list without
  // " or " passes as is.
  for (size_t at; (at = list.find(kOr)) != std::string_view::npos; list.remove_prefix(at + kOr.size()))
    out += std::string(list.substr(0, at)) + " или ";
  return out + std::string(list);
}

std::string Line(const std::string& utf8) { return FromUtf8(utf8) + "\r\n"; }

}  // namespace

std::string RussianReason(const std::string& reason) {
  for (const ReasonText& r : kReasonTexts)
    if (reason == r.report) return r.log;
  std::string_view text = reason;
  if (text.starts_with(kEmpty)) return "пустое поле " + Fields(text.substr(kEmpty.size()));
  // A rebuild filter is one word with a colon, such as "ALD:OKPO", giving "пустое поле OKPO"; the
  // no-space test keeps free text that holds a colon out.
  if (size_t colon = text.find(':'); colon != std::string_view::npos && text.find(' ') == std::string_view::npos)
    return "пустое поле " + std::string(text.substr(colon + 1));
  return reason;
}

std::string RuleLines(const TableReport& t) {
  std::string lines;
  if (t.dropped > 0)
    lines += Line("    отброшено " + std::to_string(t.dropped) + " зап.: " + RussianReason(t.dropped_by));
  if (t.kept > 0)
    lines += Line("    отложено " + std::to_string(t.kept) + " зап." +
                  (t.kept_in.empty() ? "" : " (ждут в " + t.kept_in + ")") + ": " + RussianReason(t.kept_by));
  return lines;
}

}  // namespace vrk::shell
