#include "vrkcvt191/recovery.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/text1251.h"
#include "support/file_ops.h"
#include "shell/run_record.h"

namespace vrk::converter {

namespace {


bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Removes a file that may be missing; false (with the reason) when it is
// there and cannot be removed.
bool RemoveIfThere(const std::string& name, std::string* why) {
  if (!NameTaken(name)) return true;
  if (support::RemoveFile(name) == 0) return true;
  *why = name + ": " + ToUtf8(ErrorText());
  return false;
}

std::string Line(const std::string& utf8) { return FromUtf8(utf8) + "\r\n"; }

// How the line about the previous run begins: a run cut short (a power cut,
// a kill, a signal) or one that ended by itself with failures.
const std::string kInterruptedRun = "Предыдущий запуск конвертора был прерван. Исходные файлы возвращены на место (";
const std::string kFailedRun =
    "Предыдущий запуск конвертора закончился с ошибками (см. его журнал). Исходные файлы возвращены на место (";

// The run had converted everything and was removing its backups.
Recovery CompleteRemoval(const shell::RunRecord& record, const std::string& record_file) {
  Recovery r{true, true, {}, {}};
  std::string left;
  for (const std::string& f : record.moved) {
    std::string why;
    if (!RemoveIfThere(f + "." + record.extension, &why)) left += (left.empty() ? "" : ", ") + why;
  }
  shell::RemoveRunRecord(record_file);
  r.log = Line("Предыдущий запуск конвертора закончил конвертацию, но был прерван при удалении "
               "копий исходных файлов; удаление завершено.");
  if (!left.empty()) r.log += Line("Не удалось удалить: " + left);
  return r;
}

Recovery PutOriginalsBack(const shell::RunRecord& record, const std::string& record_file, const std::string& then);

}  // namespace

Recovery RecoverInterruptedRun(const std::string& record_file) {
  shell::RunRecord record;
  std::string problem;
  if (!shell::ReadRunRecord(record_file, &record, &problem)) {
    if (problem.empty()) return {};
    return {true, false, {},
            FromUtf8("Файл " + record_file + " (запись о прерванном запуске) не читается (" + problem +
                     "). Файлы набора не тронуты; проверьте их и удалите этот файл.")};
  }
  if (record.phase == "finishing") return CompleteRemoval(record, record_file);
  return PutOriginalsBack(record, record_file, "конвертация начата заново.");
}

shell::RestoreOutcome RestoreLastRun(const std::string& record_file) {
  using shell::RestoreOutcome;
  if (!shell::LockWorkingFolder())
    return {RestoreOutcome::kCannot, "В этой папке уже работает программа конвертора. Дождитесь её окончания."};
  shell::RunRecord record;
  std::string problem;
  if (!shell::ReadRunRecord(record_file, &record, &problem)) {
    if (problem.empty())
      return {RestoreOutcome::kNothing,
              "Восстанавливать нечего: незавершённого запуска в этой папке нет (нет " + record_file + ")."};
    return {RestoreOutcome::kCannot,
            "Файл " + record_file + " (запись о прошлом запуске) не читается (" + problem + "). Ничего не тронуто."};
  }
  // A run that had finished may have removed some of its backups already.
  if (record.phase == "finishing")
    for (const std::string& f : record.moved)
      if (!NameTaken(f + "." + record.extension))
        return {RestoreOutcome::kCannot, "Прошлый запуск закончил конвертацию и уже удалил копию " + f + "." +
                                             record.extension + ": вернуть исходные файлы не из чего. Ничего не тронуто."};
  Recovery r = PutOriginalsBack(record, record_file, "ничего не переведено.");
  if (!r.refusal.empty()) return {RestoreOutcome::kCannot, ToUtf8(r.refusal)};
  std::string text = ToUtf8(r.log);
  while (text.ends_with('\n') || text.ends_with('\r')) text.pop_back();
  return {RestoreOutcome::kRestored, text};
}

namespace {

Recovery PutOriginalsBack(const shell::RunRecord& record, const std::string& record_file, const std::string& then) {
  // First make sure every original is there, under one of its two names,
  // before anything is removed.
  std::vector<std::string> files = record.moved;
  for (const std::string& c : record.created)
    if (!Contains(files, c)) files.push_back(c);
  for (const std::string& f : record.moved) {
    const std::string current = f + ".TPS", backup = f + "." + record.extension;
    if (!NameTaken(backup) && !NameTaken(current))
      return {true, false, {},
              FromUtf8("Прерванный запуск: нет ни " + current + ", ни " + backup +
                       ". Файлы набора не тронуты; верните исходный файл и запустите конвертор снова.")};
    // Sources are only read, so a journal of a backup was not made by us.
    if (HasHotJournal(backup))
      return {true, false, {},
              FromUtf8("Прерванный запуск: рядом с " + backup + " лежит журнал незавершённой записи " +
                       backup + "-journal. Файлы набора не тронуты.")};
  }

  // The new files and their journals go first; a journal is never left
  // beside a file it does not belong to.
  std::string restored;
  for (const std::string& f : files) {
    const std::string current = f + ".TPS", backup = f + "." + record.extension;
    const bool moved_back = Contains(record.moved, f) && NameTaken(backup);
    const bool original_here = Contains(record.moved, f) && !moved_back;
    std::string why;
    if (!RemoveIfThere(current + "-journal", &why) || (!original_here && !RemoveIfThere(current, &why)))
      return {true, false, {}, FromUtf8("Прерванный запуск: не удалось удалить " + why)};
    if (moved_back && support::RenameFile(backup, current) != 0)
      return {true, false, {},
              FromUtf8("Прерванный запуск: не удалось вернуть " + backup + " в " + current + ": " +
                       ToUtf8(ErrorText()))};
    if (Contains(record.moved, f)) restored += (restored.empty() ? "" : ", ") + current;
  }
  shell::SyncWorkingFolder();
  if (int error = shell::RemoveRunRecord(record_file); error != 0)
    return {true, false, {},
            FromUtf8("Исходные файлы возвращены, но не удалось удалить " + record_file + ": " +
                     std::strerror(error))};
  Recovery r{true, false, {}, {}};
  r.log = Line((record.phase == "failed" ? kFailedRun : kInterruptedRun) + restored +
               "), недописанные новые файлы удалены; " + then);
  return r;
}

}  // namespace

}  // namespace vrk::converter
