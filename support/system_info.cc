/*
 * Converts the platform layer's UTF-8 answers to Windows-1251 text.
 */
#include "support/system_info.h"

#include "platform/system.h"
#include "storage/text1251.h"

namespace vrk::support {

std::string ProgramPath() { return FromUtf8(platform::ProgramPath()); }

std::string CommandLineParameters() {
  std::string out;
  for (const std::string& arg : platform::CommandLineArguments()) {
    if (!out.empty()) out += ' ';
    // Arguments a and "b c" become: a "b c". Only a blank triggers the quotes; quotes already
    // inside an argument are left as they are.
    out += arg.find(' ') == std::string::npos ? arg : '"' + arg + '"';
  }
  return FromUtf8(out);
}

std::string OsVersion() { return FromUtf8(platform::OsVersion()); }

std::string TempDirectory() { return FromUtf8(platform::TempFolder()); }

std::string UserName() { return FromUtf8(platform::UserName()); }

int DriveTypeOf(std::string_view path) {
  // A blank path means "."; otherwise trailing blanks are trimmed and the path is converted to
  // UTF-8 for the platform call.
  return platform::DriveType(IsBlank(path) ? std::string(".") : ToUtf8(TrimRight(path)));
}

}  // namespace vrk::support
