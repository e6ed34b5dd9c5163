/*
 * Converts between UTF-8 and UTF-16 for Win32 calls, and maps Win32 error codes to errno values.
 * Each conversion makes two passes: the first only measures the output, and the second fills a
 * string of exactly that size. Empty input returns at once, because a zero length passed to the
 * conversion calls counts as failure.
 */
#include "platform/win32/win32_text.h"

#include <cerrno>

namespace vrk::platform {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The explicit length, rather than -1, means no terminator is counted, so n is exactly the
  // number of output units; on failure n is 0 and the result is empty.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// A linear search of a small table in which several Win32 codes share one errno; for example,
// ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION both give EBUSY.
int ErrnoOf(DWORD error) {
  constexpr struct {
    DWORD error;
    int errno_value;
  } kErrors[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT},      {ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_INVALID_DRIVE, ENOENT},       {ERROR_BAD_NETPATH, ENOENT},
      {ERROR_ACCESS_DENIED, EACCES},       {ERROR_WRITE_PROTECT, EROFS},
      {ERROR_SHARING_VIOLATION, EBUSY},    {ERROR_LOCK_VIOLATION, EBUSY},
      {ERROR_USER_MAPPED_FILE, EBUSY},     {ERROR_FILE_EXISTS, EEXIST},
      {ERROR_ALREADY_EXISTS, EEXIST},      {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
      {ERROR_NOT_SAME_DEVICE, EXDEV},      {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
      {ERROR_OUTOFMEMORY, ENOMEM},         {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
      {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_INVALID_NAME, EINVAL},
      {ERROR_BAD_PATHNAME, EINVAL},        {ERROR_DIRECTORY, ENOTDIR},
      {ERROR_LOCK_FAILED, EWOULDBLOCK},    {ERROR_NOT_SUPPORTED, ENOSYS},
  };
  for (const auto& e : kErrors)
    if (e.error == error) return e.errno_value;
  // Any code not listed, 0 included, gives EIO.
  return EIO;
}

}  // namespace vrk::platform
