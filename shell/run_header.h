// The header that opens a run's log file and the terminal: who runs, where,
// over which set, since when, and what becomes of the originals. It is not
// part of the window's log, whose lines stay as the programs always wrote
// them.
#pragma once

#include <string>

namespace vrk::shell {

class RunLogFile;

struct RunHeader {
  std::string program;    // "vrkcvt191"
  std::string set;        // the set as found: "версия 1.82"
  std::string originals;  // what the run does with the originals
};

// The header's lines (UTF-8, each ending with LF): the program and the kit's
// version, the working folder, the set, the start time (now) and the
// originals.
std::string HeaderText(const RunHeader& header);

// The header on standard output and, when there is one, in the log file.
void WriteHeader(const RunHeader& header, RunLogFile* log_file);

}  // namespace vrk::shell
