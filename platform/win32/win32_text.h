// UTF-8 and UTF-16 for the Windows calls, and their errors as errno values.
#pragma once

#include <windows.h>

#include <string>

namespace vrk::platform {

std::wstring Wide(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
// The errno value nearest to a Windows error code.
int ErrnoOf(DWORD error);
// The errno of GetLastError().
inline int LastErrno() { return ErrnoOf(GetLastError()); }

}  // namespace vrk::platform
