/*
 * Runs the backup side of an in-place run around InPlaceRun. Begin reads the run record first. A
 * record in phase "copying" means the earlier run stopped before changing anything, so its copies
 * and record are dropped. Any other record marks an unfinished run whose copies are the originals,
 * and those are reused. With no record and backups wanted, a "copying" record is written, the
 * copies are made, and only then does marks_ mark the files. End tells marks_ whether to keep the
 * record, then keeps or removes the copies. PlannedOriginals predicts the same choice without
 * touching anything.
 */
#include "shell/in_place_session.h"

#include <cstring>
#include <filesystem>

#include "shell/run_record.h"

namespace vrk::shell {

namespace {

bool Exists(const std::string& name) {
  std::error_code ec;
  // The error_code overload reports a path it cannot check as absent instead of throwing.
  return std::filesystem::exists(name, ec);
}

// The copies to make of those of `files` that are there.
Backups NewBackups(const std::vector<std::string>& files) {
  std::vector<std::string> present;
  for (const std::string& f : files)
    if (Exists(f)) present.push_back(f);
  Backups backups;
  backups.bases = BaseNames(present);
  // The extension is empty when all hundred names are taken. With no files present, bases is empty
  // and FreeExtension returns "OLD", since nothing blocks it.
  backups.extension = FreeExtension(backups.bases);
  return backups;
}

}  // namespace

const char kNoFreeName[] =
    "Нет свободного имени для копий исходных файлов: .OLD и .o01 - .o99 заняты. Перенесите старые копии в другую "
    "папку или запустите с --no-backup.";

std::string PlannedOriginals(const std::string& program, const std::vector<std::string>& files, BackupChoice choice,
                             std::string* refusal) {
  RunRecord earlier;
  std::string problem;
  Backups copies;
  // A "copying" record does not count as unfinished, matching Begin, which discards such a record.
  const bool unfinished = ReadRunRecord(RunRecordFile(program), &earlier, &problem) && earlier.phase != "copying";
  if (unfinished)
    copies = {earlier.extension, earlier.copied};
  else if (choice.make)
    copies = NewBackups(files);
  // Copies are needed but have no extension: refuse, and return empty.
  if (!copies.bases.empty() && copies.extension.empty()) {
    *refusal = kNoFreeName;
    return {};
  }
  if (copies.bases.empty()) return "Запуск не сделает копий исходных файлов (--no-backup): таблицы переводятся на месте.";
  if (unfinished)
    return "Исходные файлы сохранены прошлым запуском в копиях " + copies.Names() + "; запуск оставит их как есть" +
           (choice.keep ? "." : " и удалит после удачного окончания.");
  return "Запуск сохранит исходные файлы в копиях " + copies.Names() +
         (choice.keep ? " и оставит их и после удачного окончания (--keep-backups)."
                      : " и удалит их после удачного окончания; при неудаче они останутся.");
}

std::string InPlaceSession::Begin(const std::string& program, const std::vector<std::string>& files,
                                  BackupChoice choice) {
  program_ = program;
  choice_ = choice;
  const std::string record_file = RunRecordFile(program);
  RunRecord earlier;
  std::string problem;
  bool unfinished = ReadRunRecord(record_file, &earlier, &problem);
  // Any problem text from reading the record stops the run before anything changes.
  if (!problem.empty())
    return "Файл " + record_file + " (запись о прошлом запуске) не читается (" + problem +
           "). Ничего не изменено; проверьте файлы набора и удалите этот файл.";
  if (unfinished && earlier.phase == "copying") {
    // Cut short before its first change: the files are as they were.
    RemoveBackups({earlier.extension, earlier.copied});
    RemoveRunRecord(record_file);
    lines_.push_back("Прошлый запуск был прерван, когда копировал файлы (файлы не менялись): его копии удалены.");
    unfinished = false;
  }

  RunRecord record;
  if (unfinished) {
    backups_ = {earlier.extension, earlier.copied};
    record = earlier;  // its copies are the originals: said at the end, when they stay
  } else if (choice.make) {
    backups_ = NewBackups(files);
    if (backups_.extension.empty())
      return kNoFreeName;
    // The record goes to disk in phase "copying", with the extension and the bases, before the
    // first copy, so a crash mid-copy lets the next Begin delete the partial copies.
    record = {"copying", backups_.extension, {}, {}, {}, backups_.bases};
    if (int error = WriteRunRecord(record_file, record); error != 0)
      return "Не удалось записать " + record_file + " (запись о запуске): " + std::strerror(error) +
             ". Ничего не изменено.";
    if (std::string why = MakeBackups(backups_); !why.empty()) {
      // MakeBackups has already removed its copies; only the record is left to undo.
      RemoveRunRecord(record_file);
      return why;
    }
  }

  // marks_.Begin rewrites the record in phase "changing", keeping the backup fields passed in.
  if (std::string why = marks_.Begin(program, files, record); !why.empty()) {
    if (unfinished) {
      // The failed marks_.Begin ends by removing the record, so the earlier one is written back;
      // its copies stay.
      WriteRunRecord(record_file, earlier);
    } else {
      RemoveBackups(backups_);
    }
    return why;
  }
  begun_ = true;
  return {};
}

std::vector<std::string> InPlaceSession::End(bool clean) {
  if (!begun_) return {};
  begun_ = false;
  const bool copies = !backups_.bases.empty();
  // The record is kept on an unclean end only when there are copies, so the next run and --restore
  // can find them.
  const bool all_back = marks_.End(!clean && copies);
  if (!copies) return {};
  if (clean && all_back && choice_.keep) return {"Копии исходных файлов сохранены по просьбе (--keep-backups): " + backups_.Names() + "."};
  if (clean && all_back) {
    if (RemoveBackups(backups_)) return {};
    return {"Не все копии исходных файлов удалось удалить: " + backups_.Names() + "."};
  }
  // An unclean end, or a header not put back: the copies stay for the next run.
  return {"Исходные файлы сохранены в копиях: " + backups_.Names() + ". Следующий запуск оставит их как есть; " +
          program_ + " --restore вернёт их на место."};
}

}  // namespace vrk::shell
