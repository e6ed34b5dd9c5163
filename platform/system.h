// What the operating system tells about the program and its machine, where
// POSIX and Windows differ. Text is UTF-8; empty when the system does not say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vrk::platform {

// The running program's own file, with its folder.
std::string ProgramPath();
// The parameters the program was started with, without its own name.
std::vector<std::string> CommandLineArguments();
// The system's name and release, e.g. "Linux 6.1.0-18-amd64", "Windows 10.0".
std::string OsVersion();
// The folder for temporary files, ending in its separator.
std::string TempFolder();
// The login name of the effective user.
std::string UserName();
// The kind of drive holding `path`, numbered as GetDriveTypeW numbers them:
// 1 no such path, 2 removable, 3 fixed, 4 network, 5 optical, 6 RAM disk.
int DriveType(const std::string& path);
// 16 random bytes of a version 4 UUID, in the order of its text form.
void NewUuid(uint8_t bytes[16]);

}  // namespace vrk::platform
