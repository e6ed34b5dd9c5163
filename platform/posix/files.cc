/*
 * POSIX side of the file layer; each call answers 0 or the errno of the system call that failed.
 * Descriptors are widened to FileHandle and opened close-on-exec. Byte locks are open file
 * description locks, and the folder lock is flock on a descriptor of the folder. Durable copies
 * use copy_file_range, with a read and write loop when the kernel cannot copy between the two
 * files.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vrk::platform {

namespace {

// Reads errno at once, so it must run before any other call that could change it.
int Result(bool ok) { return ok ? 0 : errno; }

// One entry per OpenFor value, in enum order, indexed by int(how); a new OpenFor value needs its
// entry here.
constexpr int kFlags[] = {
    O_RDONLY, O_RDWR, O_RDWR | O_CREAT, O_WRONLY | O_CREAT | O_EXCL, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR,
};

// Writes what is left of `in` into `out` by read and write, where the kernel
// copies no range between the two.
int CopyByReadWrite(int in, int out) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    size_t got = 0;
    if (int error = ReadSome(in, buffer.data(), buffer.size(), &got); error != 0) return error;
    // A got of 0 means end of file, so a short read simply loops again.
    if (got == 0) return 0;
    if (int error = WriteAll(out, buffer.data(), got); error != 0) return error;
  }
}

}  // namespace

int OpenFile(const std::string& path, OpenFor how, FileHandle* file) {
  int fd = open(path.c_str(), kFlags[int(how)] | O_CLOEXEC, 0666);
  *file = fd;
  return Result(fd >= 0);
}

int OpenDenyingWriters(const std::string&, FileHandle* file) {
  *file = kNoFile;
  return 0;
}

int CloseFile(FileHandle file) { return Result(close(int(file)) == 0); }

int CreateNewStream(const std::string& path, std::FILE** stream) {
  FileHandle fd;
  *stream = nullptr;
  if (int error = OpenFile(path, OpenFor::kWriteNew, &fd); error != 0) return error;
  *stream = fdopen(int(fd), "w");
  if (*stream != nullptr) return 0;
  // errno is saved before close, so the fdopen failure is returned; no stream owns the descriptor,
  // so it is closed here.
  int error = errno;
  close(int(fd));
  return error;
}

int ReadSome(FileHandle file, void* buffer, size_t size, size_t* got) {
  for (;;) {
    ssize_t n = read(int(file), buffer, size);
    // Only a read interrupted by a signal is retried; any other failure reports got as 0.
    if (n < 0 && errno == EINTR) continue;
    *got = n < 0 ? 0 : size_t(n);
    return Result(n >= 0);
  }
}

int WriteAll(FileHandle file, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  // write may take fewer bytes than asked; with 10 bytes and 4 written, the loop resumes at offset
  // 4 with 6 left.
  for (size_t done = 0; done < size;) {
    ssize_t n = write(int(file), at + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += size_t(n);
  }
  return 0;
}

int SyncFile(FileHandle file) { return Result(fsync(int(file)) == 0); }
int SyncData(FileHandle file) { return Result(fdatasync(int(file)) == 0); }

int SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = Result(fsync(fd) == 0);
  close(fd);
  return error;
}

bool SetByteLock(FileHandle file, int64_t at, int level) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  // Level 0 unlocks, 1 takes a read lock, and any other value a write lock.
  fl.l_type = level == 0 ? F_UNLCK : level == 1 ? F_RDLCK : F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = off_t(at);
  // A length of 1 covers just the byte at `at`; 0 would reach to the end of the file.
  fl.l_len = 1;
  return fcntl(int(file), F_OFD_SETLK, &fl) == 0;
}

int LockFolder(const std::string& folder, bool hold) {
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  if (flock(dir, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    close(dir);
    return error;
  }
  if (!hold) close(dir);  // a held one stays open until the process ends
  return 0;
}

int CopyFileDurably(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st;
  // The copy gets the source's permission bits masked to 0777, which drops set-id and sticky bits;
  // a failed fstat leaves errno for the check below.
  int out = fstat(in, &st) == 0 ? open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777) : -1;
  if (out < 0) {
    int error = errno;
    close(in);
    return error;
  }
  int error = 0;
  for (bool first = true;; first = false) {
    // Each call copies up to 1 GiB in the kernel and advances both file offsets; 0 means the
    // source is exhausted.
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
    if (n > 0) continue;
    if (n == 0) break;
    if (errno == EINTR) continue;
    error = errno;
    // Only a first call that fails as unsupported falls back, when both offsets are still 0 and
    // nothing has been copied.
    if (first && (error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL))
      error = CopyByReadWrite(in, out);
    break;
  }
  // fsync comes before close so the data is on disk when 0 is returned; the first error wins.
  if (error == 0 && fsync(out) != 0) error = errno;
  if (close(out) != 0 && error == 0) error = errno;
  close(in);
  return error;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int error = errno;
  // Any other error, EEXIST included, is returned as it is.
  if (error != EINVAL && error != ENOSYS) return error;
  // A file system without the no-replace rename.
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return errno;
  // lstat counts a dangling link at `to` as a taken name.
  if (lstat(to.c_str(), &st) == 0) return EEXIST;
  return Result(rename(from.c_str(), to.c_str()) == 0);
}

int RenameReplacing(const std::string& from, const std::string& to) {
  return Result(rename(from.c_str(), to.c_str()) == 0);
}

int RemoveFile(const std::string& path) { return Result(unlink(path.c_str()) == 0); }
int MakeFolder(const std::string& path) { return Result(mkdir(path.c_str(), 0777) == 0); }
int RemoveFolder(const std::string& path) { return Result(rmdir(path.c_str()) == 0); }

// SQLite's system error codes are errno values on POSIX.
int SystemErrno(int sqlite_system_error) { return sqlite_system_error; }

int Inspect(const std::string& path, PathInfo* info) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno;
  *info = {S_ISDIR(st.st_mode), S_ISREG(st.st_mode), uint64_t(st.st_size)};
  return 0;
}

int CanRead(const std::string& path) { return Result(access(path.c_str(), R_OK) == 0); }
int CanWrite(const std::string& path) { return Result(access(path.c_str(), W_OK) == 0); }

bool HasWritePermission(const std::string& path) {
  struct stat st;
  // 0222 is the owner, group and other write bits together.
  return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
}

}  // namespace vrk::platform
