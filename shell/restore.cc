/*
 * Puts the originals of an interrupted in-place run back from the backups its run record names.
 * RestoreInPlace takes the working folder, reads the record, checks every backup with Obstacle,
 * and only then renames any file, so that a refusal touches nothing. ReportRestore prints the
 * outcome's text and turns its status into the exit status.
 */
#include "shell/restore.h"

#include <cerrno>

#include "platform/files.h"
#include "shell/backups.h"
#include "storage/file_check.h"
#include "storage/file_guard.h"
#include "storage/run_token.h"
#include "shell/run_record.h"

namespace vrk::shell {

namespace {


// Used only for refusals before the first rename; a failure during the renames builds its own
// text, since some files may already be back.
RestoreOutcome Cannot(const std::string& why) { return {RestoreOutcome::kCannot, why + " Ничего не тронуто."}; }

// Why a backup cannot be put back over its file; empty when it can.
std::string Obstacle(const Backups& backups, const std::string& base) {
  const std::string backup = backups.Name(base), file = backups.FileOf(base);
  // Checks in order: the backup exists, passes FileMarks, has no hot journal, and the file it
  // replaces is not held for writing elsewhere.
  if (!NameTaken(backup)) return "Нет копии " + backup + ", из которой вернуть " + file + ".";
  if (!FileMarks(backup)) return "Копия " + backup + " не файл базы данных.";
  if (HasHotJournal(backup)) return "Рядом с копией " + backup + " лежит журнал " + backup + "-journal.";
  FileGuard guard;
  if (NameTaken(file) && guard.Acquire(file) != 0)
    return "Файл " + file + " открыт для записи другой программой. Закройте её.";
  return {};
}

}  // namespace

int ReportRestore(const RestoreOutcome& outcome) {
  std::printf("%s\n", outcome.text.c_str());
  return outcome.status == RestoreOutcome::kCannot ? 1 : 0;
}

RestoreOutcome RestoreInPlace(const std::string& program) {
  // The lock is held until the process ends, so no other program of the kit can work in the folder
  // while the files are swapped.
  if (!LockWorkingFolder())
    return Cannot("В этой папке уже работает программа конвертора. Дождитесь её окончания.");
  const std::string record_file = RunRecordFile(program);
  RunRecord record;
  std::string problem;
  // False comes both for no record and for a damaged one; only a non-empty problem tells them
  // apart, so a damaged record is refused, not taken as nothing to do.
  if (!ReadRunRecord(record_file, &record, &problem)) {
    if (!problem.empty()) return Cannot("Файл " + record_file + " (запись о прошлом запуске) не читается (" + problem + ").");
    return {RestoreOutcome::kNothing,
            "Восстанавливать нечего: незавершённого запуска " + program + " в этой папке нет (нет " + record_file + ")."};
  }
  const Backups backups{record.extension, record.copied};
  // A run stopped while copying had changed nothing, so its partial copies and record are simply
  // removed.
  if (record.phase == "copying") {
    RemoveBackups(backups);
    RemoveRunRecord(record_file);
    return {RestoreOutcome::kNothing, "Восстанавливать нечего: прошлый запуск " + program +
                                          " был прерван, когда копировал файлы, и ничего не изменил; его копии удалены."};
  }
  if (backups.bases.empty())
    return Cannot("Прошлый запуск " + program + " не делал копий исходных файлов (--no-backup): вернуть их не из чего. "
                  "Верните файлы из своих копий.");
  // Every backup is checked before any rename, so one bad backup leaves all files as they were.
  for (const std::string& base : backups.bases)
    if (std::string why = Obstacle(backups, base); !why.empty()) return Cannot(why);

  // The journal beside a file is that of the half-converted file: it goes
  // first, so that it never lies beside the original.
  std::string done;
  for (const std::string& base : backups.bases) {
    const std::string file = backups.FileOf(base), backup = backups.Name(base);
    const std::string journal = file + "-journal";
    int error = platform::RemoveFile(journal);
    // ENOENT means there was no journal; any other removal error stops before the rename.
    if (error == 0 || error == ENOENT) error = platform::RenameReplacing(backup, file);
    if (error != 0)
      return {RestoreOutcome::kCannot, "Не удалось вернуть " + backup + " в " + file + ": " + platform::ErrorText(error) +
                                           ". Возвращено: " + (done.empty() ? "ничего" : done) +
                                           "; запустите " + program + " --restore снова."};
    done += (done.empty() ? "" : ", ") + file;
  }
  // The renames are made durable before the record is removed, so a power cut cannot leave the
  // record gone with originals not yet back.
  SyncWorkingFolder();
  RemoveRunRecord(record_file);
  return {RestoreOutcome::kRestored, "Исходные файлы возвращены из копий прошлого запуска " + program + ": " + done +
                                         " (" + backups.Names() + "). Ничего не переведено."};
}

}  // namespace vrk::shell
