/*
 * Keeps other writers off a database file: Acquire first releases whatever it held, then takes a
 * two-byte lock on its own handle, DenyWriters holds a second handle that denies writers, and
 * Release closes both.
 */
#include "storage/file_guard.h"

#include <cerrno>

#include "storage/error.h"
#include "storage/sqlite_database.h"

namespace vrk {

int FileGuard::Acquire(const std::string& path) {
  Release();
  system_error_ = 0;
  auto failed = [this](int error) {
    system_error_ = error;
    return SetError(error == ENOENT ? kFileNotFound : kAccessDenied);
  };
  platform::PathInfo info;
  if (int error = platform::Inspect(path, &info); error != 0) return failed(error);
  // A file the process may not write gets no lock and still reports success.
  if (!platform::HasWritePermission(path)) return SetError(0);  // the storage layer opens it read-only
  platform::FileHandle fd;
  if (int error = platform::OpenFile(path, platform::OpenFor::kLocks, &fd); error != 0) return failed(error);
  // A lock held elsewhere makes Acquire fail with code 32 and leaves no handle open.
  if (!platform::SetByteLock(fd, kWritersLockByte, 2)) {
    platform::CloseFile(fd);
    return SetError(kFileLocked);
  }
  fd_ = fd;
  return SetError(0);
}

int FileGuard::DenyWriters(const std::string& path) {
  if (deny_ != platform::kNoFile) platform::CloseFile(deny_);
  return platform::OpenDenyingWriters(path, &deny_);
}

void FileGuard::Release() {
  for (platform::FileHandle* h : {&deny_, &fd_}) {
    if (*h != platform::kNoFile) platform::CloseFile(*h);
    *h = platform::kNoFile;
  }
}

}  // namespace vrk
