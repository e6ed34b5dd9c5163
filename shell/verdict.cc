/*
 * Builds the verdict line that closes a run and the report's outcome word, both from a RunEnd. It
 * also finds the first failure line of a run. kEndTexts gives each end its outcome word, its short
 * reason and its default advice, and TextOf looks an end up there. FailureWatch is fed after each
 * append to the log. The first append that raises the failure count fixes the FirstFailure that
 * VerdictLine puts in parentheses.
 */
#include "shell/verdict.h"

#include <algorithm>

#include "storage/text1251.h"

namespace vrk::shell {

namespace {

// What each end is called in the verdict and in the report, and the advice
// for a run that did not finish.
struct EndText {
  RunEnd end;
  const char* outcome;
  const char* what;  // after "Конвертация НЕ завершена: "
  const char* next;
};
constexpr EndText kEndTexts[] = {
    {RunEnd::kDone, "done", "", ""},
    {RunEnd::kFailures, "failures", "есть ошибки",
     "Устраните причину, названную в журнале, и запустите конвертор снова"},
    {RunEnd::kStopped, "stopped", "прервана", "Запустите конвертор снова: он продолжит с того, что не сделано"},
    {RunEnd::kHalted, "halted", "остановлена", "Устраните причину и запустите конвертор снова"},
    {RunEnd::kIncomplete, "incomplete", "не все шаги выполнены",
     "Сделайте то, что сказано в журнале, и запустите конвертор снова"},
};

const EndText& TextOf(RunEnd end) {
  // The result of find_if is dereferenced without a check, so every RunEnd value needs its row in
  // kEndTexts.
  return *std::find_if(std::begin(kEndTexts), std::end(kEndTexts), [end](const EndText& t) { return t.end == end; });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

std::string Sentence(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return {};
  // Adds a full stop unless the text already ends in '.' or '!'. For example, "копии удалены"
  // becomes "копии удалены.", while blank text stays empty and gets no stray dot.
  return std::string(text) + (text.ends_with('.') || text.ends_with('!') ? "" : ".");
}

// Text of several lines on one: their ends become blanks.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : Trim(text))
    if (c != '\r') line += c == '\n' ? ' ' : c;
  return line;
}

}  // namespace

int LineCount(std::string_view text) { return int(std::count(text.begin(), text.end(), '\n')); }

void FailureWatch::Appended(int failures, std::string_view appended, int lines_before, std::string_view table) {
  // The count is stored on every call, so a later rise is measured from the latest figure. Once a
  // first failure is kept, later ones are ignored.
  const bool grew = failures > failures_;
  failures_ = failures;
  if (!grew || first_.seen()) return;
  // The first line with words on it.
  int line = lines_before;
  std::string_view rest = appended;
  for (;;) {
    size_t end = rest.find('\n');
    std::string_view candidate = Trim(rest.substr(0, end));
    if (!candidate.empty() || end == std::string_view::npos) {
      std::string_view name = Trim(table);
      // A leading table name is cut, because FirstFailure keeps the table apart from the text:
      // "AA12 Не вижу файл !" becomes "Не вижу файл !".
      if (!name.empty() && candidate.starts_with(name)) candidate = Trim(candidate.substr(name.size()));
      first_ = {ToUtf8(name), ToUtf8(candidate), line};
      return;
    }
    rest.remove_prefix(end + 1);
    ++line;
  }
}

const char* OutcomeWord(RunEnd end) { return TextOf(end).outcome; }

std::string VerdictLine(const VerdictFacts& f) {
  if (f.end == RunEnd::kDone) return "Конвертация завершена: " + Sentence(f.originals);
  const EndText& t = TextOf(f.end);
  std::string line = std::string("Конвертация НЕ завершена: ") + t.what;
  if (!f.cause.empty()) line += " (" + OneLine(f.cause) + ")";
  // A failure that has a table is worded "таблица T: text"; one without a table shows only its
  // text.
  if (f.failure.seen() && !f.failure.table.empty())
    line += " (таблица " + f.failure.table + ": " + f.failure.text + ")";
  else if (f.failure.seen() && !f.failure.text.empty())
    line += " (" + f.failure.text + ")";
  line += ". " + Sentence(f.originals);
  // The caller's advice wins; an empty `next` falls back on the end's standard advice.
  line += " " + Sentence(f.next.empty() ? t.next : f.next);
  // Trim drops the blanks left behind when the closing sentences come out empty.
  return std::string(Trim(line));
}

}  // namespace vrk::shell
