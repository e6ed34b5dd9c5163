#include "shell/in_place_run.h"

#include <cstring>
#include <filesystem>
#include <random>

#include <sqlite3.h>

#include "storage/file_check.h"
#include "storage/run_token.h"
#include "shell/run_record.h"

namespace vrk::shell {

namespace {

enum class Owner {
  kRun,           // the journal of the program's run cut short on this very file
  kNoRecord,      // no run record of the program names the file
  kOtherFile,     // the file is not as the run left it (restored from a copy, replaced)
  kOtherJournal,  // the journal was not made on this file by the run
};

// What the operator is told; "{file}" and "{program}" take their names.
struct Refusal {
  Owner owner;
  const char* utf8;
};
constexpr Refusal kRefusals[] = {
    {Owner::kNoRecord,
     "Рядом с файлом {file} лежит журнал незавершённой записи {file}-journal, но записи о прерванном запуске "
     "{program} ({program}.run) о нём нет: чей это журнал, не известно. Ни файл, ни журнал не тронуты. Если "
     "журнал остался от этого файла (прервана другая программа, которая его писала), откройте файл ею "
     "(например vrkdb tables {file}), и запись будет отменена; если нет, удалите журнал. Затем запустите "
     "{program} снова."},
    {Owner::kOtherFile,
     "Журнал {file}-journal остался от прерванного запуска {program}, но файл {file} не тот, каким этот запуск "
     "его оставил (возвращён из сохранённой копии?): журнал к нему не относится. Ни файл, ни журнал не тронуты. "
     "Файл, возвращённый из копии, цел: удалите журнал {file}-journal и запустите {program} снова."},
    {Owner::kOtherJournal,
     "Журнал {file}-journal рядом с файлом {file} записан не на этом файле прерванным запуском {program} "
     "(он от другой базы данных?). Ни файл, ни журнал не тронуты. Удалите журнал {file}-journal и запустите "
     "{program} снова."},
};

std::string Named(std::string text, const std::string& file, const std::string& program) {
  for (auto [place, value] : {std::pair{"{file}", &file}, std::pair{"{program}", &program}})
    for (size_t at; (at = text.find(place)) != std::string::npos;) text.replace(at, std::string(place).size(), *value);
  return text;
}

Owner OwnerOf(const std::string& file, const RunRecord* record) {
  const MarkedFile* mark = nullptr;
  if (record)
    for (const MarkedFile& m : record->marked)
      if (m.name == file) mark = &m;
  if (!mark) return Owner::kNoRecord;
  const std::optional<PageOneMarks> in_file = FileMarks(file);
  if (!in_file || in_file->user_version != mark->token) return Owner::kOtherFile;
  const std::optional<PageOneMarks> in_journal = JournalMarks(file);
  if (!in_journal || in_journal->user_version != mark->token) return Owner::kOtherJournal;
  // The transaction cut short had the journal's counter; the file has it
  // still, or one more once that transaction had begun to write page 1.
  if (in_file->change_counter - in_journal->change_counter > 1) return Owner::kOtherFile;
  return Owner::kRun;
}

uint32_t NewToken() {
  static std::mt19937 random{std::random_device{}()};
  uint32_t token;
  do token = uint32_t(random()); while (!IsRunToken(token));
  return token;
}

}  // namespace

std::string SettleJournals(const std::string& program, const std::vector<std::string>& files, bool play,
                           std::vector<std::string>* done) {
  RunRecord record;
  std::string problem;
  const bool recorded = ReadRunRecord(RunRecordFile(program), &record, &problem);
  std::vector<std::string> hot;
  for (const std::string& f : files) {
    if (!HasHotJournal(f)) continue;
    const Owner owner = OwnerOf(f, recorded ? &record : nullptr);
    for (const Refusal& r : kRefusals)
      if (r.owner == owner) return Named(r.utf8, f, program);
    hot.push_back(f);
  }
  for (const std::string& f : hot) {
    if (!play) {
      done->push_back("Рядом с " + f + " лежит журнал прерванного запуска " + program +
                      ": запуск сначала отменит по нему незавершённую запись.");
      continue;
    }
    if (int rc = RollBackUnfinishedWrite(f); rc != 0)
      return "Не удалось отменить незавершённую запись в " + f + " по журналу " + f + "-journal: " +
             sqlite3_errstr(rc) + ". Файл не тронут.";
    done->push_back("Незавершённая запись в " + f + " (прерванный запуск) отменена по журналу.");
  }
  return {};
}

std::string InPlaceRun::Begin(const std::string& program, const std::vector<std::string>& files, RunRecord record) {
  record.phase = "changing";
  record.marked.clear();
  for (const std::string& f : files) {
    std::error_code ec;
    if (std::filesystem::exists(f, ec)) record.marked.push_back({f, NewToken()});
  }
  if (record.marked.empty()) return {};
  record_file_ = RunRecordFile(program);
  if (int error = WriteRunRecord(record_file_, record); error != 0) {
    record_file_.clear();
    return "Не удалось записать " + RunRecordFile(program) + " (запись о запуске): " + std::strerror(error) +
           ". Ничего не изменено.";
  }
  for (const MarkedFile& m : record.marked) {
    const std::optional<PageOneMarks> found = FileMarks(m.name);
    files_.push_back({m.name, UserVersionAfterRun(found ? found->user_version : 0)});
    if (int rc = found ? WriteUserVersion(m.name, m.token) : SQLITE_NOTADB; rc != 0) {
      End();
      return "Не удалось пометить файл " + m.name + " для этого запуска: " + sqlite3_errstr(rc) +
             ". Ничего не изменено.";
    }
  }
  return {};
}

bool InPlaceRun::End(bool keep_record) {
  if (record_file_.empty()) return true;
  // A file whose last write could not be finished or undone (a full disk)
  // keeps its journal, its token and the record that names both, so that the
  // next run plays that journal back as its own.
  bool all_back = true;
  for (const Marked& m : files_)
    if (HasHotJournal(m.file) || WriteUserVersion(m.file, m.user_version_after) != 0) all_back = false;
  if (all_back && !keep_record) RemoveRunRecord(record_file_);
  record_file_.clear();
  files_.clear();
  return all_back;
}

}  // namespace vrk::shell
