/*
 * Answers questions about the running program and the machine through Win32 calls, turning every
 * wide-character string into UTF-8 with Narrow. Failures come back as an empty string, a bare
 * "Windows" or DRIVE_NO_ROOT_DIR rather than as errors. ProgramPath grows its buffer until the
 * module path fits, OsVersion asks ntdll directly, and DriveType resolves a path to its volume
 * root before asking its type.
 */
#include "platform/system.h"

#include <windows.h>
#include <rpc.h>
#include <shellapi.h>

#include "platform/win32/win32_text.h"

namespace vrk::platform {

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // When the path does not fit, GetModuleFileNameW truncates it and returns the full buffer
    // size, so n equal to the size means the buffer must grow.
    DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return {};
    if (n < path.size()) return Narrow(path.substr(0, n));
    // Sizes run 260, 520, 1040 and so on until n is below the size.
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  // Starting at 1 skips the program's own name; a null args, when parsing fails, gives an empty
  // list.
  for (int i = 1; args && i < count; ++i) out.push_back(Narrow(args[i]));
  LocalFree(args);
  return out;
}

// GetVersionEx tells a program without a manifest that it runs on Windows 8;
// the kernel's own call tells the truth.
std::string OsVersion() {
  using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto get = reinterpret_cast<GetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  // RtlGetVersion returns 0 on success; any failure yields the bare name.
  if (get == nullptr || get(&info) != 0) return "Windows";
  return "Windows " + std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
         std::to_string(info.dwBuildNumber);
}

std::string TempFolder() {
  wchar_t path[MAX_PATH + 2];
  // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
  // is short, so n above MAX_PATH + 1 means the path did not fit.
  DWORD n = GetTempPathW(MAX_PATH + 2, path);
  return n == 0 || n > MAX_PATH + 1 ? std::string() : Narrow(std::wstring(path, n));
}

std::string UserName() {
  wchar_t name[257];
  // On success GetUserNameW sets size to the characters written including the terminator, hence
  // size - 1.
  DWORD size = 257;
  return GetUserNameW(name, &size) ? Narrow(std::wstring(name, size - 1)) : std::string();
}

int DriveType(const std::string& path) {
  std::wstring wide = Wide(path);
  // A missing path gets the same answer as one whose volume cannot be found.
  if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return DRIVE_NO_ROOT_DIR;
  wchar_t full[MAX_PATH], root[MAX_PATH];
  if (GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr) == 0 || !GetVolumePathNameW(full, root, MAX_PATH))
    return DRIVE_NO_ROOT_DIR;
  UINT type = GetDriveTypeW(root);
  // An unknown drive type is reported as fixed.
  return type == DRIVE_UNKNOWN ? DRIVE_FIXED : int(type);
}

// UuidCreate keeps the first three fields in the machine's (little-endian)
// order; the text form has them most significant byte first.
void NewUuid(uint8_t bytes[16]) {
  UUID id;
  UuidCreate(&id);
  // Data1 0x12345678 gives bytes 12 34 56 78.
  for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(id.Data1 >> (24 - 8 * i));
  for (int i = 0; i < 2; ++i) bytes[4 + i] = uint8_t(id.Data2 >> (8 - 8 * i));
  for (int i = 0; i < 2; ++i) bytes[6 + i] = uint8_t(id.Data3 >> (8 - 8 * i));
  for (int i = 0; i < 8; ++i) bytes[8 + i] = id.Data4[i];
}

}  // namespace vrk::platform
