// An interrupted earlier run, found by its run record at start: the originals
// go back to their names (the half-written new files and their journals are
// removed first), or, when the run had finished converting and was removing
// its backups, that removal is completed.
#pragma once

#include <string>

#include "shell/restore.h"

namespace vrk::converter {

struct Recovery {
  bool found = false;     // there was a record of an interrupted run
  bool finished = false;  // the interrupted run had converted everything
  std::string log;        // lines for the log (Windows-1251, CR LF)
  std::string refusal;    // non-empty: the state on disk is not what the record says; nothing more was touched
};

Recovery RecoverInterruptedRun(const std::string& record_file);

// --restore: the originals of the last run back (the new files and their
// journals removed), also when that run had finished converting but not yet
// removed its backups, as long as they are all there; nothing is converted.
shell::RestoreOutcome RestoreLastRun(const std::string& record_file);

}  // namespace vrk::converter
