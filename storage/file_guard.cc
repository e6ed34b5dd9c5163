#include "storage/file_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "storage/error.h"
#include "storage/sqlite_database.h"

namespace vrk {

int FileGuard::Acquire(const std::string& path) {
  Release();
  system_error_ = 0;
  auto failed = [this] {
    system_error_ = errno;
    return SetError(errno == ENOENT ? kFileNotFound : kAccessDenied);
  };
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return failed();
  if ((st.st_mode & 0222) == 0) return SetError(0);  // the storage layer opens it read-only
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return failed();
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kWritersLockByte;
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    close(fd);
    return SetError(kFileLocked);
  }
  fd_ = fd;
  return SetError(0);
}

void FileGuard::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace vrk
