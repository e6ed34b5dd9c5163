// What the programs take on their command line. They are meant to be started
// with none: they work on the files of the folder they are started in. The
// few options are for operators at a terminal and for scripts; anything else
// is refused with a short usage before a file is touched.
#pragma once

#include <optional>
#include <string>

namespace vrk::shell {

struct ProgramOptions {
  bool help = false;
  bool version = false;
  bool check = false;         // only check the set and say what a run would do
  bool keep_backups = false;  // keep the backups even after a clean run
  bool no_backup = false;     // in place: make no backups (the operator has copies)
  bool restore = false;       // put the originals of the last run back, convert nothing
  bool console = false;       // work in the console even where a window could open
  // The first argument not understood (UTF-8); an empty argument is one too.
  std::optional<std::string> unknown;
};

// How a program changes the set: by writing new files beside backups of the
// old ones (the backup options apply), or in place, table by table.
enum class ChangesSet { kWithBackups, kInPlace };

ProgramOptions ParseProgramOptions(int argc, char** argv, ChangesSet how = ChangesSet::kWithBackups);

// The usage text: the program's name, what it does (UTF-8) and the options.
std::string ProgramUsage(const char* program, const char* what, ChangesSet how = ChangesSet::kWithBackups);

// What every program answers before it looks at a file: an argument not
// understood (the usage on standard error, status 2), --help (the usage,
// status 0) or --version (status 0). The exit status, or nothing when the
// program goes on.
std::optional<int> AnswerWithoutRun(const ProgramOptions& options, const char* program, const char* what,
                                    ChangesSet how = ChangesSet::kWithBackups);

// The kit's version, for --version.
const char* KitVersion();

}  // namespace vrk::shell
