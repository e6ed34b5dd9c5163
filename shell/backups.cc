#include "shell/backups.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "storage/crash_point.h"
#include "storage/file_check.h"
#include "shell/run_record.h"

namespace vrk::shell {

namespace {


std::string ScratchOf(const std::string& backup) { return backup + ".part"; }

// Writes what is left of `in` into `out` by read and write, where the kernel
// copies no range between the two.
int CopyByReadWrite(int in, int out) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buffer.data() + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += w;
    }
  }
}

// `from` copied whole to `to`, a new file, and synced. 0, or an errno value.
int CopyDurably(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st;
  int out = fstat(in, &st) == 0 ? open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777) : -1;
  if (out < 0) {
    int error = errno;
    close(in);
    return error;
  }
  int error = 0;
  for (bool first = true;; first = false) {
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
    if (n > 0) continue;
    if (n == 0) break;
    if (errno == EINTR) continue;
    error = errno;
    if (first && (error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL))
      error = CopyByReadWrite(in, out);
    break;
  }
  if (error == 0 && fsync(out) != 0) error = errno;
  if (close(out) != 0 && error == 0) error = errno;
  close(in);
  return error;
}

}  // namespace

std::string Backups::Names() const {
  std::string names;
  for (const std::string& b : bases) names += (names.empty() ? "" : ", ") + Name(b);
  return names;
}

std::vector<std::string> BaseNames(const std::vector<std::string>& files) {
  std::vector<std::string> bases;
  for (const std::string& f : files) bases.push_back(f.substr(0, f.rfind('.')));
  return bases;
}

std::string FreeExtension(const std::vector<std::string>& bases) {
  for (int n = 0; n < 100; ++n) {
    char extension[8];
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
    int error = CopyDurably(backups.FileOf(b), scratch);
    CrashPoint("backup");
    if (error == 0 && renameat2(AT_FDCWD, scratch.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) != 0)
      error = errno;
    if (error != 0) {
      unlink(scratch.c_str());
      RemoveBackups(backups);
      return "Не удалось сделать копию " + backups.FileOf(b) + " под именем " + backup + ": " + std::strerror(error) +
             ". Файлы набора не изменены, неполная копия удалена.";
    }
  }
  if (int error = SyncWorkingFolder(); error != 0) {
    RemoveBackups(backups);
    return "Не удалось записать на диск копии " + backups.Names() + ": " + std::strerror(error) +
           ". Файлы набора не изменены, копии удалены.";
  }
  return {};
}

bool RemoveBackups(const Backups& backups) {
  bool removed = true;
  for (const std::string& b : backups.bases)
    for (const std::string& name : {backups.Name(b), ScratchOf(backups.Name(b))})
      if (unlink(name.c_str()) != 0 && errno != ENOENT) removed = false;
  SyncWorkingFolder();
  return removed;
}

}  // namespace vrk::shell
