// The operator shell every program runs in: its command line, the answers
// given before a file is touched (--help, --version, a wrong argument),
// the stop requests, the Russian texts, --restore with its log file, --check
// with what the run would do with the originals, and the run itself in the
// window the program's backend gives. A program is a description and a
// main of one line:
//
//   int main(int argc, char** argv) { return shell::RunProgram(kConvert, argc, argv); }
//
// Exit status: 0 when the run converted everything and nothing waits aside
// (or when there was nothing to do); 1 when a start check refused the set,
// with nothing touched; 2 when the run logged failures, kept records aside,
// left a step undone or was stopped, and for a wrong argument.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/program_options.h"
#include "shell/restore.h"
#include "ui/window.h"

namespace vrk::shell {

struct Program {
  const char* name;  // "stepcvt172"
  const char* what;  // what it does, for --help (UTF-8)
  ChangesSet how;
  // The files of the set it changes in place (kInPlace): the words of
  // --check about their copies.
  std::vector<std::string> files;
  std::function<RestoreOutcome()> restore;
  // Says what a run would find and do; the exit status a run would have
  // before it changes anything (0 or 1).
  std::function<int(const ProgramOptions&)> check;
  std::function<int(ui::Backend&, const ProgramOptions&)> run;
};

int RunProgram(const Program& program, int argc, char** argv);

}  // namespace vrk::shell
