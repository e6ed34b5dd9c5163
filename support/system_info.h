// What the operating system tells about the program and its machine.
//
// Results are Windows-1251 text; empty text when the system does not answer.
#pragma once

#include <string>
#include <string_view>

namespace vrk::support {

// The running program's own file, with its directory.
std::string ProgramPath();
// The parameters the program was started with (not its own name), separated
// by one blank; a parameter holding a blank is enclosed in double quotes.
std::string CommandLineParameters();
// The system's name and release, e.g. "Linux 6.1.0-18-amd64".
std::string OsVersion();
// The folder for temporary files, ending in its separator: $TMPDIR, else
// /tmp (Windows: GetTempPathW).
std::string TempDirectory();
// The login name of the effective user.
std::string UserName();

// Drive types, numbered as Windows numbers them. These numbers
// are part of the library's answers and must not change.
enum DriveType : int {
  kNoSuchPath = 1,
  kRemovableDrive = 2,
  kFixedDrive = 3,
  kNetworkDrive = 4,
  kOpticalDrive = 5,
  kRamDisk = 6,
};
// The type of the file system holding `path` (the current directory when
// `path` is blank): network file systems 4, CD/DVD file systems 5, memory
// file systems 6, a disk the kernel marks removable 2, any other 3; 1 when
// the path does not exist.
int DriveTypeOf(std::string_view path);

}  // namespace vrk::support
