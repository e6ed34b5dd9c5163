#include "vrkcvt191/source_checks.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "storage/crash_point.h"
#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/text1251.h"
#include "shell/run_record.h"
#include "shell/set_file_checks.h"
#include "support/table_probe.h"
#include "vrkcvt191/convert_all.h"
#include "vrkcvt191/recovery.h"
#include "vrkcvt191/run_state.h"
#include "vrkcvt191/version_table.h"

namespace vrk::converter {

namespace {

namespace fs = std::filesystem;


// The renames never replace a file: a backup name that is taken is a failure.
bool MoveAside(const std::string& from, const std::string& to, std::string* why) {
  CrashPoint("rename");
  int error = platform::RenameNoReplace(from, to);
  if (error != 0) *why = platform::ErrorText(error);
  return error == 0;
}

std::string BackupCandidate() {
  std::string candidate = "LPU_MT.OLD";
  for (int n = 1; n < 100 && NameTaken(candidate); ++n) {
    char next[16];
    std::snprintf(next, sizeof next, ".o%02d", n);
    candidate = candidate.substr(0, candidate.find('.')) + next;
  }
  return candidate;
}

bool Is(const std::string& version, const char* text) { return Compare1251(version, text) == 0; }

SourceCheck Refuse(SourceCheck check, const std::string& utf8) {
  check.message = FromUtf8(utf8);
  check.guards.clear();
  return check;
}

}  // namespace

SourceCheck InspectSources(bool dry) {
  SourceCheck check;
  if (!shell::LockWorkingFolder(!dry))
    return Refuse(std::move(check), "В этой папке уже работает программа конвертора. Дождитесь её окончания.");

  if (dry) {
    if (platform::PathInfo info; platform::Inspect(kRunRecord, &info) == 0) {
      shell::RunRecord record;
      std::string problem;
      check.interrupted = true;
      check.failed = shell::ReadRunRecord(kRunRecord, &record, &problem) && record.phase == "failed";
      return check;
    }
  } else {
    Recovery recovery = RecoverInterruptedRun(kRunRecord);
    check.recovery = recovery.log;
    if (!recovery.refusal.empty()) {
      check.message = recovery.refusal;
      return check;
    }
    if (recovery.finished) {
      check.message = recovery.log;
      check.recovery.clear();
      check.finished = true;
      return check;
    }
  }

  if (!NameTaken("LPU_MT.TPS")) {
    check.message = FromUtf8("Не вижу файл LPU_MT.TPS");
    return check;
  }
  if (!shell::FolderWritable())
    return Refuse(std::move(check), "Папка защищена от записи: конвертору нужно переименовать файлы набора и "
                                    "записать новые. Дайте право записи в папку и запустите конвертор снова.");
  // Whole and ours, before a version is read: a file that is not a database
  // must not pass for one of another version. The files are read side by side.
  std::vector<std::string> present;
  for (const char* f : {"LPU_MT.TPS", "REG_MT.TPS", "INV_MT.TPS"})
    if (NameTaken(f)) present.push_back(f);
  shell::SetFileChecks whole(present);
  // The run's progress wants every table's records: they are counted while
  // the files are checked, each file on a thread of its own. A count of a
  // file that another program changes before the guards below are taken
  // only ever makes the report say that the table does not reconcile.
  if (!dry)
    for (const std::string& f : present) check.counts.emplace_back(f.substr(0, f.find('.')), CountTablesAside(f));
  for (const char* f : {"LPU_MT.TPS", "REG_MT.TPS"}) {
    if (!NameTaken(f)) continue;  // a missing REG_MT.TPS shows as an empty version
    if (std::string m = whole.Message(f, shell::ChangesSet::kWithBackups); !m.empty()) {
      check.message = m;
      return check;
    }
  }
  check.lpu_version = Column(VersionTable("", "LPU_MT.TPS", "GET"), kNameColumn);
  check.reg_version = Column(VersionTable("", "REG_MT.TPS", "GET"), kNameColumn);
  // The goal reached already (by an earlier run, one killed at its very end
  // among them): nothing to do, and nothing is wrong.
  if (Is(check.lpu_version, "1.91") && Is(check.reg_version, "1.91")) {
    check.message = FromUtf8("Набор уже в версии 1.91 (LPU_MT.TPS и REG_MT.TPS): конвертировать нечего, файлы не тронуты.");
    check.finished = true;
    return check;
  }
  if (Compare1251(check.lpu_version, check.reg_version) != 0 ||
      !(Is(check.lpu_version, "1.81") || Is(check.lpu_version, "1.82"))) {
    check.message = FromUtf8("Не та версия! ") + check.lpu_version + " " + check.reg_version;
    return check;
  }

  // INV_MT.TPS belongs to a 1.82 set. Beside a 1.81 set it moves too when it
  // is there, so that the pass that writes a new one loses nothing of it.
  const bool inventory = NameTaken("INV_MT.TPS");
  if (Is(check.lpu_version, "1.82") && !inventory) {
    check.message = FromUtf8("Не вижу файл INV_MT.TPS");
    return check;
  }
  check.moved = {"LPU_MT", "REG_MT"};
  if (inventory) {
    if (std::string m = whole.Message("INV_MT.TPS", shell::ChangesSet::kWithBackups); !m.empty()) {
      check.message = m;
      return check;
    }
    check.moved.push_back("INV_MT");
  }

  // Every table the passes read opens as they open it: one that would fail
  // for want of a key or in another layout stops the run before anything moves.
  std::string unfit;
  for (const SourceTable& t : SourceTables(check.lpu_version)) {
    const std::string file = t.file + ".TPS";
    if (!NameTaken(file)) continue;  // the inventory base a 1.81 set never had
    const support::TableProbe probe = support::ProbeTable(*t.layout, file + "\\!" + t.table);
    if (probe.unfit())
      unfit += (unfit.empty() ? "" : "\r\n") +
               support::UnfitTableText(probe, "версии " + std::string(TrimRight(check.lpu_version)));
    else if (probe.code == kFileNotFound)
      check.missing_tables.push_back(probe.file + " " + probe.table);
  }
  if (!unfit.empty()) return Refuse(std::move(check), unfit + "\r\nФайлы набора не тронуты.");

  // Nobody may write the sources from here to the end of the run (a dry
  // check lets go at once).
  for (const std::string& f : check.moved) {
    FileGuard guard;
    if (std::string m = shell::GuardSetFile(f + ".TPS", shell::ChangesSet::kWithBackups, guard); !m.empty()) {
      check.message = m;
      check.guards.clear();
      return check;
    }
    if (!dry) check.guards.push_back(std::move(guard));
  }

  std::string candidate = BackupCandidate();
  if (NameTaken(candidate))
    return Refuse(std::move(check),
                  "Нет свободного имени для копии LPU_MT.TPS: LPU_MT.OLD и LPU_MT.o01 - LPU_MT.o99 заняты. "
                  "Перенесите старые копии в другую папку.");
  check.extension = candidate.substr(candidate.find('.') + 1);
  for (const std::string& f : check.moved) {
    if (NameTaken(f + "." + check.extension))
      return Refuse(std::move(check), "Имя копии " + f + "." + check.extension +
                                          " уже занято. Перенесите старые копии в другую папку.");
  }

  return check;
}

SourceCheck CheckSources() {
  SourceCheck check = InspectSources(false);
  if (!check.message.empty()) return check;
  shell::RunRecord record{"converting", check.extension, check.moved, {"LPU_MT", "REG_MT", "INV_MT"}};
  if (int error = shell::WriteRunRecord(kRunRecord, record); error != 0)
    return Refuse(std::move(check), std::string("Не удалось записать ") + kRunRecord + ": " +
                                        platform::ErrorText(error) + ". Файлы набора не тронуты.");
  // A file still open cannot be renamed everywhere: the counts are done first.
  for (const auto& [file, tables] : check.counts) tables.wait();
  std::vector<std::pair<std::string, std::string>> done;
  std::string failure;
  for (const std::string& f : check.moved) {
    std::string from = f + ".TPS", to = f + "." + check.extension, why;
    if (!MoveAside(from, to, &why)) {
      failure = "Не удалось переименовать " + from + " в " + to + ": " + why;
      break;
    }
    done.emplace_back(from, to);
  }
  // Under their backup names no program may write them, the kit's or not.
  for (size_t i = 0; failure.empty() && i < done.size(); ++i)
    if (int error = check.guards[i].DenyWriters(done[i].second); error != 0)
      failure = "Файл " + done[i].second + " не удалось закрыть от записи: " + platform::ErrorText(error);
  if (!failure.empty()) {
    // Back as they were; the record stays if that fails too, so that the
    // next start puts them back.
    check.guards.clear();
    bool undone = true;
    std::string ignored;
    for (auto it = done.rbegin(); it != done.rend(); ++it) undone = MoveAside(it->second, it->first, &ignored) && undone;
    if (undone) shell::RemoveRunRecord(kRunRecord);
    return Refuse(std::move(check), failure + ". Файлы набора оставлены как были.");
  }
  shell::SyncWorkingFolder();
  return check;
}

}  // namespace vrk::converter
