// The shell every step converter runs in: the command line, the checks made
// before anything changes, the window with its log, the log file and the
// report, and the exit status. A program is a description (StepProgram) and
// a thin main over RunStepProgram.
//
// Exit status: 0 when every table is converted and nothing waits aside;
// 1 when a start check refused the set (nothing was touched); 2 when the run
// logged failures, kept records aside, left a step undone or was stopped by a
// signal, and for an unknown argument.
#pragma once

#include <string>
#include <vector>

#include "layouts/layouts.h"
#include "layouts/program_tables.h"
#include "stepcvt/step_run.h"
#include "ui/window.h"

namespace vrk::stepcvt {

// A table that a program upgrades, for --check: its name N and the labels
// of its old and new declarations.
struct PlannedTable {
  const char* name;
  const char* old_label;
  const char* new_label;
  // The tables of the plan whose old layout is this one's, N among them
  // (Upgrade::old_layout_shared_by); empty when no other has it.
  std::vector<std::string> old_layout_shared_by = {};
};

// Fills each table's old_layout_shared_by from the program's declarations:
// the tables of the plan whose old layouts are the same, when there are two
// or more.
void MarkSharedOldLayouts(std::vector<PlannedTable>& plan, layouts::Program program);

struct StepProgram {
  const char* name;  // "stepcvt172"
  const char* what;  // what it does, for --help (UTF-8)
  ui::WindowSpec (*window)();
  const StepStyle* style;
  layouts::Program tables;
  // The files of the set it changes: a run refuses when one is missing, and
  // those present are checked before the run.
  std::vector<std::string> files;
  std::vector<PlannedTable> plan;
  // The program's own start checks, after the shell's: the log text that
  // stops the run (Windows-1251), or empty. May be null.
  std::string (*start_checks)(layouts::ProgramTables& tables) = nullptr;
  // The steps, in order.
  void (*steps)(StepRun& run, layouts::ProgramTables& tables) = nullptr;
  // The layouts a table of the plan may stand in, for the message about one
  // that stands in neither: "версии 1.72 или 1.81".
  const char* layouts_taken = "";
  // The versions it converts between, for the log's header: "1.72 -> 1.81".
  const char* versions = "";
};

int RunStepProgram(const StepProgram& program, int argc, char** argv);

}  // namespace vrk::stepcvt
