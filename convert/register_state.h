// What REG_MT.TPS of the working folder holds for convert, found without
// changing anything, and what a run does with it.
//
// The table F121 moves to its newer layout through the scratch table TMP of
// the same file: F121 in the older layout is renamed to TMP, F121 is made in
// the newer layout, and the records move over until TMP is empty and goes.
// So a register is in one of these states:
//   F121 older, no TMP               the conversion can start;
//   TMP older, F121 newer or absent  a run was cut short: it goes on;
//   F121 newer, no TMP               converted already: nothing to do;
//   anything else                    refused, untouched.
#pragma once

#include <cstdint>
#include <string>

#include "layouts/program_tables.h"
#include "storage/file_check.h"

namespace vrk::convert {

// The table names of the run, in Windows-1251 program text.
inline constexpr const char* kRegisterFile = "REG_MT.TPS";
inline constexpr const char* kF121Name = "REG_MT.TPS\\!F121";
inline constexpr const char* kScratchName = "REG_MT.TPS\\!TMP";

// A table of the register as found: missing, in one of the two layouts, or
// not to be opened (another layout, locked, damaged: the code says why).
struct FoundTable {
  enum Layout { kAbsent, kOlder, kNewer, kUnusable } layout = kAbsent;
  int code = 0;             // why it cannot be opened in either layout
  std::string error_text;   // that code's text (Windows-1251)
  int64_t records = 0;
};

struct RegisterState {
  bool file = false;  // REG_MT.TPS is there
  FileCheck check;    // readable, a database file of ours, whole, writable
  FoundTable f121, scratch;
};

// Looks at F121 and TMP through the declarations IN and F121 of `tables`,
// opening them read-only and closing them again, and checks the whole file.
// Opening the file rolls back an unfinished write of its own (a run killed in
// a transaction) first, as any open for writing does; a caller that must
// change nothing looks for one before (HasHotJournal, storage/file_check.h).
RegisterState InspectRegister(layouts::ProgramTables& tables);

enum class Plan { kConvert, kResume, kRefuse };

struct Decision {
  Plan plan = Plan::kRefuse;
  std::string message;  // UTF-8: what a run would do, or why it refuses
};

Decision Decide(const RegisterState& state);

}  // namespace vrk::convert
