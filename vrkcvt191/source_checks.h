// The start checks of a conversion: is the set in this folder convertible,
// and the move of its files to backup names. Nothing is moved or changed
// until every check has passed; the run record (support/run_record.h) is
// written before the first rename.
#pragma once

#include <future>
#include <string>
#include <utility>
#include <vector>

#include "storage/file_check.h"
#include "storage/file_guard.h"

namespace vrk::converter {

// The run record's name in the working folder.
inline constexpr const char* kRunRecord = "vrkcvt191.run";

struct SourceCheck {
  // Empty when the set passed and its files now bear the backup names;
  // otherwise the message for the operator (Windows-1251), and no file was
  // left moved.
  std::string message;
  // Lines for the top of the log (Windows-1251, each ending with CR LF):
  // what was done about an interrupted earlier run.
  std::string recovery;
  // True when the message reports a finished job rather than a refusal (an
  // earlier run whose end was interrupted has been completed).
  bool finished = false;
  bool interrupted = false;  // a dry check found the record of an interrupted run
  bool failed = false;       // and that run had ended by itself with failures
  std::string extension;    // of the backup names: "OLD", "o01" ... "o99"
  std::string lpu_version;  // 30 characters each
  std::string reg_version;
  std::vector<std::string> moved;  // base names moved to backup names ("LPU_MT")
  // Tables the passes read that are not in their old file (UTF-8, "FILE
  // TABLE"): the run goes on without them, logs each, and keeps the backups.
  std::vector<std::string> missing_tables;
  // Held for the whole run: nobody writes the sources while they are read.
  std::vector<FileGuard> guards;
  // The tables of each file of the set ("LPU_MT") with their records,
  // counted while the files were checked, for the run's progress.
  std::vector<std::pair<std::string, std::shared_future<std::vector<TableCount>>>> counts;
};

// Every start check, without moving or holding anything when `dry`: a
// message when the set would be refused; otherwise the versions, the files
// that would move and the backup extension. A dry check that finds the record
// of an interrupted run stops there (`interrupted`): a run would put the
// originals back first.
SourceCheck InspectSources(bool dry);

// Checks the set in the working folder and moves LPU_MT.TPS, REG_MT.TPS (and
// INV_MT.TPS when it is there) to their backup names.
SourceCheck CheckSources();


}  // namespace vrk::converter
