/*
 * Carries out file operations on Windows-1251 names by converting them to system paths and calling
 * the platform layer or std::filesystem. Fail maps any errno to a storage error code, stores it
 * with SetError or SetFileError and returns it. RenameFile and RemoveFile each pass a named crash
 * point just before changing anything. The boolean helpers at the end call the platform directly
 * and leave the error state as it was.
 */
#include "support/file_ops.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/path_text.h"
#include "storage/crash_point.h"
#include "storage/error.h"
#include "storage/text1251.h"

namespace vrk::support {

namespace fs = std::filesystem;

namespace {

fs::path SystemPath(std::string_view name) { return platform::PathOf(ToUtf8(TrimRight(name))); }

// A missing path: the file, or already its folder.
int MissingCode(const fs::path& path) {
  std::error_code ec;
  // For "a/b.tps" the folder checked is "a"; a bare name is checked against the current folder.
  fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // An existing folder means only the file is missing; otherwise the folder itself is.
  return fs::is_directory(dir, ec) ? kFileNotFound : kPathNotFound;
}

// The storage code of a failed system call on `path`.
int Fail(int error, const fs::path& path) {
  constexpr struct {
    int error;
    int code;
  } kCodes[] = {
      {ENOTDIR, kPathNotFound}, {EACCES, kAccessDenied},  {EPERM, kAccessDenied},
      {EROFS, kAccessDenied},   {EISDIR, kAccessDenied},  {EEXIST, kAccessDenied},
      {EBUSY, kAccessDenied},   {ETXTBSY, kAccessDenied}, {ENOTEMPTY, kAccessDenied},
      {EMFILE, 4},              {ENFILE, 4},              {ENOMEM, 8},
      {ENAMETOOLONG, kInvalidFileName},
  };
  // ENOENT is split by MissingCode into file-missing or folder-missing, depending on the path
  // given.
  if (error == ENOENT) return SetError(MissingCode(path));
  for (const auto& c : kCodes)
    if (c.error == error) return SetError(c.code);
  // An errno not in the table becomes the file-system error, with the system's text and the errno
  // kept as its code.
  return SetFileError(std::strerror(error), error);
}

// Whether the name is taken, even by a link that leads nowhere.
bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link that leads nowhere still counts as taken.
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

int RenameFile(std::string_view from, std::string_view to) {
  fs::path source = SystemPath(from), target = SystemPath(to);
  CrashPoint("rename");
  int error = platform::RenameNoReplace(platform::TextOf(source), platform::TextOf(target));
  if (error == 0) return SetError(0);
  // ENOENT while the source exists means the target's folder is missing, so the target is blamed:
  // renaming "a" to "nodir/b" reports a missing path for "nodir/b".
  return Fail(error, error == ENOENT && Exists(source) ? target : source);
}

int CopyFile(std::string_view from, std::string_view to) {
  fs::path source = SystemPath(from), target = SystemPath(to);
  // Checked first so that a missing source is reported against the source, not the target.
  if (!Exists(source)) return Fail(ENOENT, source);
  std::error_code ec;
  if (fs::is_directory(source, ec)) return Fail(EISDIR, source);
  // Refused here rather than left to the copy, which would empty the file
  // before reading it.
  if (fs::equivalent(source, target, ec)) return Fail(EEXIST, target);
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  // For example, a target folder that does not exist gives ENOENT, which MissingCode then reports
  // for the target.
  if (ec) return Fail(ec.value(), target);
  return SetError(0);
}

int RemoveFile(std::string_view name) {
  fs::path path = SystemPath(name);
  CrashPoint("unlink");
  if (int error = platform::RemoveFile(platform::TextOf(path)); error != 0) return Fail(error, path);
  return SetError(0);
}

bool PathExists(std::string_view name) {
  std::error_code ec;
  // An error while checking counts as not existing.
  return fs::exists(SystemPath(name), ec);
}
bool MakeDirectory(std::string_view name) { return platform::MakeFolder(platform::TextOf(SystemPath(name))) == 0; }
bool RemoveDirectory(std::string_view name) { return platform::RemoveFolder(platform::TextOf(SystemPath(name))) == 0; }
bool DeleteFile(std::string_view name) { return platform::RemoveFile(platform::TextOf(SystemPath(name))) == 0; }

}  // namespace vrk::support
