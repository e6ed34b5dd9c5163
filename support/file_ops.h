// Plain-file operations with the storage layer's error codes.
//
// Names are Windows-1251 text, trailing blanks ignored. Each operation leaves
// its result in the thread's storage error state (storage/error.h) and returns
// it: 0, 2 (no such file), 3 (no such directory), 5 (refused: no permission,
// a folder where a file is expected, or a target that already exists), or 90
// with the system's own message for anything else.
#pragma once

#include <string_view>

namespace vrk::support {

// Renames or moves `from` to `to`. An existing `to` is never replaced.
int RenameFile(std::string_view from, std::string_view to);
// Copies `from` to `to`, replacing an existing file `to` (but never `from`
// itself, under whatever name).
int CopyFile(std::string_view from, std::string_view to);
// Deletes the file; folders are not removed.
int RemoveFile(std::string_view name);

// These answer by their result alone and leave the error state as it was.
// Whether a file or folder of that name exists.
bool PathExists(std::string_view name);
// Creates one folder (its parent must exist); false when that fails or the
// name is taken.
bool MakeDirectory(std::string_view name);
// Removes an empty folder.
bool RemoveDirectory(std::string_view name);
// Deletes a file; folders are not removed.
bool DeleteFile(std::string_view name);

}  // namespace vrk::support
