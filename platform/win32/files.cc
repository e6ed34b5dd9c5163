#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win32/win32_text.h"

namespace vrk::platform {

namespace {

HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
int Result(BOOL ok) { return ok ? 0 : LastErrno(); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

constexpr struct {
  DWORD access;
  DWORD disposition;
} kOpens[] = {
    {GENERIC_READ, OPEN_EXISTING},
    {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING},
    {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS},
    {GENERIC_WRITE, CREATE_NEW},
    {GENERIC_WRITE, CREATE_ALWAYS},
    {GENERIC_READ, OPEN_EXISTING},
};

// LockFileEx neither converts a lock nor knows its level: the level each
// handle holds on each byte is kept here.
struct ByteLocks {
  std::mutex mutex;
  std::map<FileHandle, std::map<int64_t, int>> levels;
};
ByteLocks& Locks() {
  static ByteLocks locks;
  return locks;
}

OVERLAPPED At(int64_t offset) {
  OVERLAPPED o{};
  o.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
  o.OffsetHigh = DWORD(uint64_t(offset) >> 32);
  return o;
}

bool Lock(HANDLE h, int64_t at, int level) {
  OVERLAPPED o = At(at);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (level == 2 ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  return LockFileEx(h, flags, 0, 1, 0, &o) != 0;
}

bool Unlock(HANDLE h, int64_t at) {
  OVERLAPPED o = At(at);
  return UnlockFileEx(h, 0, 1, 0, &o) != 0;
}

// A handle on the file or folder for reading its attributes and identity.
HANDLE OpenAny(const std::string& path, DWORD access) {
  return CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

int OpenFile(const std::string& path, OpenFor how, FileHandle* file) {
  const auto& o = kOpens[int(how)];
  HANDLE h = CreateFileW(Wide(path).c_str(), o.access, kShareAll, nullptr, o.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  *file = h == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(h);
  return Result(h != INVALID_HANDLE_VALUE);
}

int OpenDenyingWriters(const std::string& path, FileHandle* file) {
  HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  *file = h == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(h);
  return Result(h != INVALID_HANDLE_VALUE);
}

int CloseFile(FileHandle file) {
  {
    std::lock_guard<std::mutex> guard(Locks().mutex);
    Locks().levels.erase(file);
  }
  return Result(CloseHandle(AsHandle(file)));
}

int CreateNewStream(const std::string& path, std::FILE** stream) {
  FileHandle h;
  *stream = nullptr;
  if (int error = OpenFile(path, OpenFor::kWriteNew, &h); error != 0) return error;
  int fd = _open_osfhandle(h, _O_WRONLY | _O_BINARY);
  if (fd >= 0) *stream = _fdopen(fd, "wb");
  if (*stream != nullptr) return 0;
  int error = errno;
  if (fd >= 0) _close(fd);
  else CloseHandle(AsHandle(h));
  return error;
}

int ReadSome(FileHandle file, void* buffer, size_t size, size_t* got) {
  DWORD n = 0;
  BOOL ok = ReadFile(AsHandle(file), buffer, DWORD(size > 0x40000000 ? 0x40000000 : size), &n, nullptr);
  *got = ok ? n : 0;
  return Result(ok);
}

int WriteAll(FileHandle file, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  for (size_t done = 0; done < size;) {
    DWORD n = 0;
    DWORD chunk = DWORD(size - done > 0x40000000 ? 0x40000000 : size - done);
    if (!WriteFile(AsHandle(file), at + done, chunk, &n, nullptr)) return LastErrno();
    done += n;
  }
  return 0;
}

int SyncFile(FileHandle file) { return Result(FlushFileBuffers(AsHandle(file))); }
int SyncData(FileHandle file) { return SyncFile(file); }

// NTFS journals its names: a rename made with MOVEFILE_WRITE_THROUGH is on
// the disk when it returns, and a folder cannot be flushed.
int SyncFolder(const std::string&) { return 0; }

bool SetByteLock(FileHandle file, int64_t at, int level) {
  std::lock_guard<std::mutex> guard(Locks().mutex);
  int& held = Locks().levels[file][at];
  if (held == level) return true;
  HANDLE h = AsHandle(file);
  if (held != 0) Unlock(h, at);
  if (level == 0 || Lock(h, at, level)) {
    held = level;
    return true;
  }
  // Back to the level held before; a shared lock that another exclusive
  // one slipped in front of is lost, which the next request tries again.
  if (held != 0 && !Lock(h, at, held)) held = 0;
  return false;
}

// A folder cannot carry a byte lock on Windows: the lock is a named mutex
// of the folder's identity (volume and file index, the same under every
// name of the folder), which Windows releases when the process ends.
int LockFolder(const std::string& folder, bool hold) {
  HANDLE dir = OpenAny(folder, 0);
  if (dir == INVALID_HANDLE_VALUE) return LastErrno();
  BY_HANDLE_FILE_INFORMATION info;
  BOOL known = GetFileInformationByHandle(dir, &info);
  CloseHandle(dir);
  if (!known) return LastErrno();
  wchar_t name[96];
  swprintf(name, 96, L"Global\\vrk-folder-%08lx-%08lx%08lx", info.dwVolumeSerialNumber, info.nFileIndexHigh,
           info.nFileIndexLow);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
  if (mutex == nullptr) return LastErrno();
  DWORD got = WaitForSingleObject(mutex, 0);
  if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return EWOULDBLOCK;
  }
  if (!hold) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  return 0;  // held by this thread until the process ends
}

int CopyFileDurably(const std::string& from, const std::string& to) {
  FileHandle in, out;
  if (int error = OpenFile(from, OpenFor::kRead, &in); error != 0) return error;
  if (int error = OpenFile(to, OpenFor::kWriteNew, &out); error != 0) {
    CloseFile(in);
    return error;
  }
  std::vector<char> buffer(1 << 20);
  int error = 0;
  for (size_t got = 1; error == 0 && got > 0;) {
    error = ReadSome(in, buffer.data(), buffer.size(), &got);
    if (error == 0 && got > 0) error = WriteAll(out, buffer.data(), got);
  }
  if (error == 0) error = SyncFile(out);
  if (int closed = CloseFile(out); error == 0) error = closed;
  CloseFile(in);
  // The read-only attribute goes with the copy, as the permissions do on POSIX.
  DWORD attributes = GetFileAttributesW(Wide(from).c_str());
  if (error == 0 && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(Wide(to).c_str(), FILE_ATTRIBUTE_READONLY);
  return error;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  return Result(MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH));
}

int RenameReplacing(const std::string& from, const std::string& to) {
  return Result(
      MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH | MOVEFILE_REPLACE_EXISTING));
}

int RemoveFile(const std::string& path) { return Result(DeleteFileW(Wide(path).c_str())); }
int MakeFolder(const std::string& path) { return Result(CreateDirectoryW(Wide(path).c_str(), nullptr)); }
int RemoveFolder(const std::string& path) { return Result(RemoveDirectoryW(Wide(path).c_str())); }

int SystemErrno(int sqlite_system_error) { return ErrnoOf(DWORD(sqlite_system_error)); }

int Inspect(const std::string& path, PathInfo* info) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return LastErrno();
  bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  bool device = (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
  *info = {folder, !folder && !device, (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
  return 0;
}

int CanRead(const std::string& path) {
  HANDLE h = OpenAny(path, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return LastErrno();
  CloseHandle(h);
  return 0;
}

// A folder takes new files whatever its read-only attribute says; a file is
// tried by opening it for writing, which changes nothing in it.
int CanWrite(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrno();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
  if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
  HANDLE h = OpenAny(path, GENERIC_WRITE);
  if (h == INVALID_HANDLE_VALUE) return LastErrno();
  CloseHandle(h);
  return 0;
}

bool HasWritePermission(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         ((attributes & FILE_ATTRIBUTE_DIRECTORY) || !(attributes & FILE_ATTRIBUTE_READONLY));
}


}  // namespace vrk::platform
