#include "shell/run_record.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/files.h"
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

}  // namespace

std::string RunRecordFile(const std::string& program) { return program + ".run"; }

bool ReadRunRecord(const std::string& file, RunRecord* record, std::string* problem) {
  problem->clear();
  std::ifstream in(file);
  if (!in) {
    if (platform::PathInfo info; platform::Inspect(file, &info) == 0) *problem = "cannot be read";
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
  platform::FileHandle fd;
  if (int error = platform::OpenFile(scratch, platform::OpenFor::kWriteTruncate, &fd); error != 0) return error;
  const std::string text = Format(record);
  int error = platform::WriteAll(fd, text.data(), text.size());
  if (error == 0) error = platform::SyncFile(fd);
  if (int closed = platform::CloseFile(fd); error == 0) error = closed;
  CrashPoint("rename");
  if (error == 0) error = platform::RenameReplacing(scratch, file);
  if (error != 0) {
    platform::RemoveFile(scratch);
    return error;
  }
  return SyncWorkingFolder();
}

int RemoveRunRecord(const std::string& file) {
  CrashPoint("unlink");
  if (int error = platform::RemoveFile(file); error != 0 && error != ENOENT) return error;
  // Best effort: a record that comes back after a power cut only makes the
  // next start redo what was already done.
  SyncWorkingFolder();
  return 0;
}

int SyncWorkingFolder() { return platform::SyncFolder("."); }

bool LockWorkingFolder(bool hold) {
  static bool held = false;
  if (held) return true;
  // An unreadable folder fails the start checks instead.
  int error = platform::LockFolder(".", hold);
  held = error == 0 && hold;
  return error != EWOULDBLOCK;
}

}  // namespace vrk::shell
