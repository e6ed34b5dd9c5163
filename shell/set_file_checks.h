// The checks a converter makes on the files of its set before it changes
// anything, with the message the operator is shown when one fails.
#pragma once

#include <future>
#include <string>
#include <utility>
#include <vector>

#include "storage/file_check.h"
#include "storage/file_guard.h"
#include "shell/program_options.h"

namespace vrk::shell {

// Empty when the file may be converted; otherwise the operator's message
// (Windows-1251) naming the file and the reason: not there as a file (a
// folder, a link to nothing), unreadable, empty, not a database file, an
// unfinished write beside it, damaged, without the kit's catalog,
// write-protected. `how` words the last one.
std::string SetFileMessage(const std::string& file, ChangesSet how);

// The same message from a check already made.
std::string MessageOf(const std::string& file, const FileCheck& check, ChangesSet how);

// The full checks of several files of a set, which read each file whole,
// made side by side, a thread a file; each file's message is then taken
// once, as SetFileMessage would give it. Waits for them all when it goes.
class SetFileChecks {
 public:
  explicit SetFileChecks(const std::vector<std::string>& files);
  ~SetFileChecks();
  SetFileChecks(const SetFileChecks&) = delete;
  SetFileChecks& operator=(const SetFileChecks&) = delete;
  // SetFileMessage(file, how), from the check made for the file.
  std::string Message(const std::string& file, ChangesSet how);

 private:
  std::vector<std::pair<std::string, std::future<FileCheck>>> checks_;
};

// Takes `guard` over the file, so that nobody else writes it; empty when it
// is held (or nobody can write the file), otherwise the message (Windows-1251):
// another program writing the file, or the reason the file cannot be opened
// for writing.
std::string GuardSetFile(const std::string& file, ChangesSet how, FileGuard& guard);

// Whether files can be made, renamed and removed in the working folder. Like
// the storage layer's rule, a folder without any write permission bit is
// read-only for root too.
bool FolderWritable();

}  // namespace vrk::shell
