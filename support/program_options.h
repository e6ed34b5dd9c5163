// What the programs take on their command line. They are meant to be started
// with none: they work on the files of the folder they are started in. The
// few options are for operators at a terminal and for scripts; anything else
// is refused with a short usage before a file is touched.
#pragma once

#include <string>

namespace vrk::support {

struct ProgramOptions {
  bool help = false;
  bool version = false;
  bool check = false;         // only check the set and say what a run would do
  bool keep_backups = false;  // keep the backups even after a clean run
  std::string error;          // the first argument not understood (UTF-8)
};

// `backups`: the program keeps backups, and takes --keep-backups.
ProgramOptions ParseProgramOptions(int argc, char** argv, bool backups = true);

// The usage text: the program's name, what it does (UTF-8), the options and
// the exit statuses.
std::string ProgramUsage(const char* program, const char* what, bool backups = true);

// The kit's version, for --version.
const char* KitVersion();

}  // namespace vrk::support
