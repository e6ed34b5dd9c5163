#include "shell/in_place_session.h"

#include <cstring>
#include <filesystem>

#include "support/run_record.h"

namespace vrk::shell {

namespace {

bool Exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

}  // namespace

std::string InPlaceSession::Begin(const std::string& program, const std::vector<std::string>& files,
                                  BackupChoice choice) {
  program_ = program;
  choice_ = choice;
  const std::string record_file = support::RunRecordFile(program);
  support::RunRecord earlier;
  std::string problem;
  bool unfinished = support::ReadRunRecord(record_file, &earlier, &problem);
  if (!problem.empty())
    return "Файл " + record_file + " (запись о прошлом запуске) не читается (" + problem +
           "). Ничего не изменено; проверьте файлы набора и удалите этот файл.";
  if (unfinished && earlier.phase == "copying") {
    // Cut short before its first change: the files are as they were.
    RemoveBackups({earlier.extension, earlier.copied});
    support::RemoveRunRecord(record_file);
    lines_.push_back("Прошлый запуск был прерван, когда копировал файлы (файлы не менялись): его копии удалены.");
    unfinished = false;
  }

  support::RunRecord record;
  if (unfinished) {
    backups_ = {earlier.extension, earlier.copied};
    record = earlier;  // its copies are the originals: said at the end, when they stay
  } else if (choice.make) {
    std::vector<std::string> present;
    for (const std::string& f : files)
      if (Exists(f)) present.push_back(f);
    backups_.bases = BaseNames(present);
    backups_.extension = FreeExtension(backups_.bases);
    if (backups_.extension.empty())
      return "Нет свободного имени для копий исходных файлов: .OLD и .o01 - .o99 заняты. Перенесите старые копии "
             "в другую папку или запустите с --no-backup.";
    record = {"copying", backups_.extension, {}, {}, {}, backups_.bases};
    if (int error = support::WriteRunRecord(record_file, record); error != 0)
      return "Не удалось записать " + record_file + " (запись о запуске): " + std::strerror(error) +
             ". Ничего не изменено.";
    if (std::string why = MakeBackups(backups_); !why.empty()) {
      support::RemoveRunRecord(record_file);
      return why;
    }
  }

  if (std::string why = marks_.Begin(program, files, record); !why.empty()) {
    if (unfinished) {
      support::WriteRunRecord(record_file, earlier);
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
  const bool all_back = marks_.End(!clean && copies);
  if (!copies) return {};
  if (clean && all_back && choice_.keep) return {"Копии исходных файлов сохранены по просьбе (--keep-backups): " + backups_.Names() + "."};
  if (clean && all_back) {
    if (RemoveBackups(backups_)) return {};
    return {"Не все копии исходных файлов удалось удалить: " + backups_.Names() + "."};
  }
  return {"Исходные файлы сохранены в копиях: " + backups_.Names() + ". Следующий запуск оставит их как есть; " +
          program_ + " --restore вернёт их на место."};
}

}  // namespace vrk::shell
