// Whose is a rollback journal? A program that changes its files in place
// writes a run token into each file's header (SQLite's user_version) before
// its first change, and names it in its run record. Every journal that run
// leaves then carries the token in its saved image of page 1, and so does the
// file: a copy restored from before the run, or a journal of another
// database, does not. Both are read here as raw bytes, since opening the
// database would play the journal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vrk {

// The header fields of page 1 that tie a journal to its file.
struct PageOneMarks {
  uint32_t change_counter = 0;  // bumped by every committed transaction
  uint32_t user_version = 0;    // the run token while a run changes the file
};

// A user_version that is a run token: neither 0 (files of other tools) nor
// the format version that files carry outside runs.
bool IsRunToken(uint32_t user_version);
// What a file whose header held `found` before a run gets back after it: the
// same, or the format version in place of a token left by a run cut short.
uint32_t UserVersionAfterRun(uint32_t found);

// The marks of the file's header; none when it is no database file.
std::optional<PageOneMarks> FileMarks(const std::string& path);

// The marks of the image of page 1 that `path`-journal saved, as SQLite
// would play it back (valid headers and checksums only); none when the
// journal holds no such image.
std::optional<PageOneMarks> JournalMarks(const std::string& path);

// Writes `user_version` into the file's header without a journal (the one
// page is written whole or not at all) and syncs it. 0, or the SQLite result
// code. The file must have no hot journal.
int WriteUserVersion(const std::string& path, uint32_t user_version);

}  // namespace vrk
