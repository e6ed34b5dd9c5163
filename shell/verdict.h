// The one line that ends a run's log and stands under the window's log: it
// says whether the conversion is done, what failed first, where the
// originals are and what to do next.
//
//   Конвертация завершена: копии исходных файлов удалены.
//   Конвертация НЕ завершена: есть ошибки (таблица AA12: Не вижу файл !).
//     Исходные файлы сохранены: LPU_MT.OLD. Устраните причину и запустите ...
#pragma once

#include <string>
#include <string_view>

namespace vrk::shell {

enum class RunEnd {
  kDone,        // everything converted, nothing waits aside
  kFailures,    // failure lines, records kept aside
  kStopped,     // a signal ended the run
  kHalted,      // a halting warning ended the run
  kIncomplete,  // no failure, but a step was left undone
};

// The first line of the log that made the run fail: the table it names
// (may be empty), what it says and where it stands in the window's log.
struct FirstFailure {
  std::string table;  // UTF-8
  std::string text;   // UTF-8, without the table's name
  int line = -1;      // 0-based line of the window's log; -1: none
  bool seen() const { return line >= 0; }
};

// Keeps the first failure of a run, found by watching its failure count
// across each append to the log.
class FailureWatch {
 public:
  // `failures` after the append of `appended` (Windows-1251) to a log that
  // held `lines_before` lines; `table` (Windows-1251) is the table the line
  // names, when the caller knows it.
  void Appended(int failures, std::string_view appended, int lines_before, std::string_view table = {});
  const FirstFailure& first() const { return first_; }

 private:
  int failures_ = 0;
  FirstFailure first_;
};

struct VerdictFacts {
  RunEnd end = RunEnd::kDone;
  FirstFailure failure;
  std::string cause;      // for kStopped and kHalted: the signal or the warning's text
  std::string originals;  // where the originals are now, a sentence without its full stop
  std::string next;       // what to do next, for a run that is not done; empty: the standard advice
};

// The verdict line (UTF-8, without a line end).
std::string VerdictLine(const VerdictFacts& facts);

// The report's outcome word of a run's end: "done", "failures", ...
const char* OutcomeWord(RunEnd end);

// Number of line ends in text.
int LineCount(std::string_view text);

}  // namespace vrk::shell
