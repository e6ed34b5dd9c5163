// A guard that keeps every writer out of a database file for as long as it
// is held: no table of the file can be opened for writing, created, renamed
// or removed by any process of the kit, this one included, until the guard
// lets go. Readers are not affected. The programs hold one over each source
// file of a run, so that nothing is written into a file while it is copied.
//
// The lock follows the file, not its name: a guard taken before the file is
// renamed still holds it under the new name.
//
// Release the guard only when no table of the file is open in this process:
// closing its descriptor drops the process's record locks on the file.
//
// A file the program only reads can be held closer: DenyWriters keeps every
// program out, not only the kit's (Windows share modes make that real).
#pragma once

#include <string>

#include "platform/files.h"

namespace vrk {

class FileGuard {
 public:
  FileGuard() = default;
  ~FileGuard() { Release(); }
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
  FileGuard(FileGuard&& o) noexcept : fd_(o.fd_), deny_(o.deny_) { o.fd_ = o.deny_ = platform::kNoFile; }

  // Takes the guard over the file at `path` (a file system path). Returns 0;
  // 32 when a writer has the file open; 2 when it is missing; 5 when it cannot
  // be opened. A file that nobody may write (no write permission) needs no
  // guard: 0, and nothing is held.
  int Acquire(const std::string& path);
  // Once the file has the name it keeps to the end of the run (Windows
  // renames no file whose writers are denied): no program may open it for
  // writing, rename or delete it until Release. 0, or an errno value (EBUSY
  // when a program has it open for writing). Nothing to do on POSIX.
  int DenyWriters(const std::string& path);
  void Release();
  bool held() const { return fd_ != platform::kNoFile; }
  // Why the last Acquire failed with 2 or 5 (an errno value); 0 otherwise.
  int system_error() const { return system_error_; }

 private:
  platform::FileHandle fd_ = platform::kNoFile;
  platform::FileHandle deny_ = platform::kNoFile;
  int system_error_ = 0;
};

}  // namespace vrk
