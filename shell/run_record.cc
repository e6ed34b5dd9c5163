#include "shell/run_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "storage/crash_point.h"

namespace vrk::shell {

namespace {

// "key value" lines; a list is one line per element.
std::string Format(const RunRecord& r) {
  std::string text = "phase " + r.phase + "\nextension " + r.extension + "\n";
  for (const std::string& m : r.moved) text += "moved " + m + "\n";
  for (const std::string& c : r.created) text += "created " + c + "\n";
  for (const MarkedFile& m : r.marked) text += "marked " + m.name + " " + std::to_string(m.token) + "\n";
  for (const std::string& c : r.copied) text += "copied " + c + "\n";
  return text + "end\n";
}

int WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += size_t(n);
  }
  return 0;
}

}  // namespace

std::string RunRecordFile(const std::string& program) { return program + ".run"; }

bool ReadRunRecord(const std::string& file, RunRecord* record, std::string* problem) {
  problem->clear();
  std::ifstream in(file);
  if (!in) {
    if (access(file.c_str(), F_OK) == 0) *problem = "cannot be read";
    return false;
  }
  *record = RunRecord{};
  std::string line;
  bool ended = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, value;
    words >> key >> value;
    if (key == "end") ended = true;
    else if (key == "phase") record->phase = value;
    else if (key == "extension") record->extension = value;
    else if (key == "moved") record->moved.push_back(value);
    else if (key == "created") record->created.push_back(value);
    else if (key == "copied") record->copied.push_back(value);
    else if (key == "marked" && words >> record->marked.emplace_back().token) record->marked.back().name = value;
    else if (!key.empty()) *problem = "unknown line: " + line;
  }
  // The record is written whole or not at all; a record without its end
  // line, or without a backup extension or a marked file, was not written by us.
  if (!ended || (record->extension.empty() && record->marked.empty()) || record->phase.empty())
    *problem = "incomplete";
  return problem->empty();
}

int WriteRunRecord(const std::string& file, const RunRecord& record) {
  const std::string scratch = file + ".new";
  int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = WriteAll(fd, Format(record));
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  CrashPoint("rename");
  if (error == 0 && std::rename(scratch.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(scratch.c_str());
    return error;
  }
  return SyncWorkingFolder();
}

int RemoveRunRecord(const std::string& file) {
  CrashPoint("unlink");
  if (unlink(file.c_str()) != 0 && errno != ENOENT) return errno;
  // Best effort: a record that comes back after a power cut only makes the
  // next start redo what was already done.
  SyncWorkingFolder();
  return 0;
}

int SyncWorkingFolder() {
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error;
}

bool LockWorkingFolder(bool hold) {
  static int fd = -1;
  if (fd >= 0) return true;
  int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return true;  // an unreadable folder fails the start checks instead
  if (flock(dir, LOCK_EX | LOCK_NB) != 0) {
    bool busy = errno == EWOULDBLOCK;
    close(dir);
    return !busy;
  }
  if (hold) {
    fd = dir;
  } else {
    close(dir);
  }
  return true;
}

}  // namespace vrk::shell
