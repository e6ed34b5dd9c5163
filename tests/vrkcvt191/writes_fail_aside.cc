// Preloaded into a program under test: every write to the file named by
// VRK_FAIL_WRITES_OF (the end of its path) fails with ENOSPC when a thread
// other than the process's first makes it, as a disk that fills up while a
// file is being finished on a thread of its own would.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Fails(int fd) {
  const char* name = std::getenv("VRK_FAIL_WRITES_OF");
  if (!name || syscall(SYS_gettid) == getpid()) return false;
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  size_t length = std::strlen(name);
  return n > 0 && size_t(n) >= length && std::memcmp(path + n - length, name, length) == 0;
}

}  // namespace

extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off_t at) {
  using Write = ssize_t (*)(int, const void*, size_t, off_t);
  static const Write next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pwrite64"));
  if (Fails(fd)) {
    errno = ENOSPC;
    return -1;
  }
  return next(fd, data, size, at);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t at) { return pwrite64(fd, data, size, at); }
