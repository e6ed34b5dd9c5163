/*
 * Creates and removes the backup copies of a run's table files. FreeExtension picks the first
 * extension for which no base already has a backup or scratch file. MakeBackups copies each file
 * to its scratch name, renames it into place without replacing anything, and then syncs the
 * folder. On any failure it undoes every copy of the call through RemoveBackups, which deletes
 * both names and treats a file already gone as removed.
 */
#include "shell/backups.h"

#include <cerrno>
#include <cstdio>

#include "platform/files.h"
#include "storage/crash_point.h"
#include "storage/file_check.h"
#include "shell/run_record.h"

namespace vrk::shell {

namespace {

// FreeExtension checks scratch names too, so a leftover ".part" file blocks that extension.
std::string ScratchOf(const std::string& backup) { return backup + ".part"; }

}  // namespace

std::string Backups::Names() const {
  std::string names;
  for (const std::string& b : bases) names += (names.empty() ? "" : ", ") + Name(b);
  return names;
}

std::vector<std::string> BaseNames(const std::vector<std::string>& files) {
  std::vector<std::string> bases;
  // Cuts from the last dot, so "LPU_MT.TPS" gives "LPU_MT"; a name with no dot stays whole,
  // because substr up to npos takes everything.
  for (const std::string& f : files) bases.push_back(f.substr(0, f.rfind('.')));
  return bases;
}

std::string FreeExtension(const std::vector<std::string>& bases) {
  for (int n = 0; n < 100; ++n) {
    char extension[8];
    // n 0 gives "OLD", 1 gives "o01", up to "o99"; eight bytes hold "o99" and its terminator.
    std::snprintf(extension, sizeof extension, n == 0 ? "OLD" : "o%02d", n);
    Backups candidate{extension, bases};
    bool free = true;
    for (const std::string& b : bases)
      free = free && !NameTaken(candidate.Name(b)) && !NameTaken(ScratchOf(candidate.Name(b)));
    if (free) return extension;
  }
  return {};
}

std::string MakeBackups(const Backups& backups) {
  for (const std::string& b : backups.bases) {
    const std::string backup = backups.Name(b), scratch = ScratchOf(backup);
    int error = platform::CopyFileDurably(backups.FileOf(b), scratch);
    CrashPoint("backup");
    // The rename runs only after a successful copy; otherwise the copy's error is kept.
    if (error == 0) error = platform::RenameNoReplace(scratch, backup);
    if (error != 0) {
      platform::RemoveFile(scratch);
      RemoveBackups(backups);
      return "Не удалось сделать копию " + backups.FileOf(b) + " под именем " + backup + ": " + platform::ErrorText(error) +
             ". Файлы набора не изменены, неполная копия удалена.";
    }
  }
  if (int error = SyncWorkingFolder(); error != 0) {
    RemoveBackups(backups);
    return "Не удалось записать на диск копии " + backups.Names() + ": " + platform::ErrorText(error) +
           ". Файлы набора не изменены, копии удалены.";
  }
  return {};
}

bool RemoveBackups(const Backups& backups) {
  bool removed = true;
  for (const std::string& b : backups.bases)
    for (const std::string& name : {backups.Name(b), ScratchOf(backups.Name(b))})
      if (int error = platform::RemoveFile(name); error != 0 && error != ENOENT) removed = false;
  // The sync result is ignored, so the return value reports only files that could not be removed.
  SyncWorkingFolder();
  return removed;
}

}  // namespace vrk::shell
