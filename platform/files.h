// What differs between POSIX and Windows in the handling of files: opening,
// locks between processes, renames, deletes and durable writes.
//
// Paths are UTF-8 (Windows: turned into UTF-16 for every call, so Cyrillic
// names work). Functions answer 0 or an errno value; the Windows errors are
// mapped to the nearest errno (a file held open by another program: EBUSY).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// errno values that Windows' C library does not name (nor ever reports).
#ifndef EDQUOT
#define EDQUOT 122
#endif

namespace vrk::platform {

// A file descriptor on POSIX, a HANDLE on Windows.
using FileHandle = intptr_t;
inline constexpr FileHandle kNoFile = -1;

enum class OpenFor {
  kRead,
  kReadWrite,
  kReadWriteCreate,   // made when missing
  kWriteNew,          // made; EEXIST when the name is taken
  kWriteTruncate,     // made or emptied
  // For byte locks alone: for writing on POSIX (an exclusive lock needs it),
  // for reading on Windows (where a lock needs no more, and a handle that
  // denies writers may then be opened beside it).
  kLocks,
};
// Opens `path`. Other processes may go on reading, writing, renaming and
// deleting it (Windows: every share mode), as on POSIX.
int OpenFile(const std::string& path, OpenFor how, FileHandle* file);
int CloseFile(FileHandle file);
// Opens `path` for reading so that, while the handle lives, no program may
// open it for writing, rename or delete it; opens for reading still work.
// Windows: share mode FILE_SHARE_READ alone, a writer meets a sharing
// violation (EBUSY, as it is when a writer has it open already). POSIX has
// no such open: 0 and kNoFile (the kit's own writers are kept out there by
// FileGuard's byte lock).
int OpenDenyingWriters(const std::string& path, FileHandle* file);
// Makes the file `path` (EEXIST when the name is taken) and opens a stream
// on it for writing, bytes as they are (no line ends changed on Windows).
int CreateNewStream(const std::string& path, std::FILE** stream);
// Reads up to `size` bytes; `*got` 0 at the end of the file.
int ReadSome(FileHandle file, void* buffer, size_t size, size_t* got);
int WriteAll(FileHandle file, const void* data, size_t size);
// The file on the disk, with its size and times (fsync; FlushFileBuffers).
int SyncFile(FileHandle file);
// Its data, and the size only where it changed (fdatasync; FlushFileBuffers).
int SyncData(FileHandle file);
// The folder's names on the disk after a rename, create or delete in it.
// Windows commits names with the rename itself (MOVEFILE_WRITE_THROUGH): 0.
int SyncFolder(const std::string& folder);

// Sets this handle's lock on the byte at `at` to `level`: 0 none, 1 shared,
// 2 exclusive, without waiting; false when another handle's lock is in the
// way (the level is then as before). Locks belong to the handle, not the
// process (open file description locks; LockFileEx), and go with it.
bool SetByteLock(FileHandle file, int64_t at, int level);

// Takes the folder's lock, which one process at a time may hold: 0, or
// EWOULDBLOCK when another process holds it. With `hold` it is kept until the
// process ends; without, let go at once (a check that the folder is free).
int LockFolder(const std::string& folder, bool hold);

// `from` copied to `to`, a new file (EEXIST when the name is taken), with
// its permissions, and synced.
int CopyFileDurably(const std::string& from, const std::string& to);

// Renames; an existing `to` is never replaced (EEXIST). A file another
// program holds open is refused whole (Windows: EBUSY), never half-renamed.
int RenameNoReplace(const std::string& from, const std::string& to);
// Renames over an existing `to`.
int RenameReplacing(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);
int MakeFolder(const std::string& path);
int RemoveFolder(const std::string& path);

// What a path names, following links: 0, or why it cannot be told (ENOENT
// when nothing has the name).
struct PathInfo {
  bool folder = false;
  bool regular = false;  // a plain file
  uint64_t size = 0;
};
int Inspect(const std::string& path, PathInfo* info);

// Whether the process may read or write the file or folder: 0, or why not
// (EROFS for a read-only file system).
int CanRead(const std::string& path);
int CanWrite(const std::string& path);
// Whether the file carries any write permission (POSIX: a write bit;
// Windows: no read-only attribute), whatever the user.
bool HasWritePermission(const std::string& path);

// The errno value of a system error that SQLite reports (on Windows a
// GetLastError code).
int SystemErrno(int sqlite_system_error);

// The text of an errno value in a message; a file held open by another
// program (Windows refuses to rename or delete it) is said plainly.
std::string ErrorText(int error);

}  // namespace vrk::platform
