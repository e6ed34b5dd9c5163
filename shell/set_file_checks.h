// The checks a converter makes on the files of its set before it changes
// anything, with the message the operator is shown when one fails.
#pragma once

#include <string>

#include "storage/file_guard.h"
#include "shell/program_options.h"

namespace vrk::shell {

// Empty when the file may be converted; otherwise the operator's message
// (Windows-1251) naming the file and the reason: not there as a file (a
// folder, a link to nothing), unreadable, empty, not a database file, an
// unfinished write beside it, damaged, without the kit's catalog,
// write-protected. `how` words the last one.
std::string SetFileMessage(const std::string& file, ChangesSet how);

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
