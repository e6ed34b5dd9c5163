// The table registry: every table that vrkcvt191 declares, reachable by name
// at run time, opened once however many callers use it, and its fields made
// known to the expression evaluator (support/expression.h).
//
// The entries, fixed at build time in the program's declaration order
// (layouts::Declarations(Program::Vrkcvt191)):
//   ordinals 1 to 212   the application's tables;
//   ordinals -1 to -9   the library's work tables PROPS, ZOBJ, SYSTAB, ZDOS,
//                       ZASCI, ZSQG, ZSQGP, ZFF, ZSQL, searched after them.
// An entry is found by its label ("VERSIA"), its prefix with the colon
// ("VER:") or its ordinal ("5"), letter case and surrounding blanks ignored.
// Each entry works on the thread's Table of its declaration
// (layouts::Vrkcvt191Tables()): the record buffer and the name variable are
// the program's own.
//
// Per thread, like the rest of the library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/table.h"

namespace vrk::support {

class MemoryTable;
class TableView;

inline constexpr int kApplicationTables = 212;
inline constexpr int kWorkTables = 9;

struct RegistryEntry {
  int ordinal;         // 1..212, -1..-9
  Table* table;        // the declared table with its record buffer and name variable
  std::string prefix;  // with its colon: "VER:"
  int use_counter = 0; // open requests not yet released
  std::shared_ptr<TableView> view;  // the view over the table (support/table_view.h)
  std::string_view label() const { return table->declaration().label; }
};

// A table's reading state, kept to be put back: where its reading stands and
// what its record buffer holds.
struct ReadingState {
  ReadPosition position;
  std::string record;
};

// What the last look-up selected: a registered table, or a memory table of
// the table commands (support/table_session.h). The fields carry the
// library's own names.
struct CurrentTableRecord {
  std::string LABEL1;          // registered label; empty when nothing is selected
  std::string PRE1;            // prefix (with colon for a registered table)
  int* USEF1 = nullptr;        // the entry's use counter
  int VID1 = 0;                // kind: 1 a declared table, 2 a memory list, 3 the
                               // memory group, 4 and 5 the two command lists
  Table* FILE1 = nullptr;      // the declared table
  TableView* VIEW1 = nullptr;  // its view
  MemoryTable* QUEUE1 = nullptr;  // the memory table, kinds 2 and 3
  std::span<uint8_t> REC1;     // the declared table's record buffer
  int32_t HAND1 = 0;           // non-zero handle: a registered table's ordinal, or
                               // a memory table's own number (0 for kinds 4, 5)
  std::string* NAME1 = nullptr;  // its name variable
  std::optional<ReadingState> SAV1;  // kept by TableSession "OPEN"
  std::string DRIVER1;         // "TPS", "ASCII" or "DOS"
  char SQL1 = ' ';             // the one-character SQL property of the driver: blank for ours
};

// The entry `name` selects (label, prefix with colon, or ordinal), or nullptr.
// Selects nothing.
RegistryEntry* FindRegistered(std::string_view name);
// Every entry, application tables first.
std::span<const RegistryEntry> RegistryEntries();

// The calling thread's current table.
const CurrentTableRecord& CurrentTable();
// Makes `record` the current table (the table commands select memory tables
// and the entries of their open-table list so).
void SetCurrentTable(CurrentTableRecord record);

// TableCommand(command, table, open, bind): selects the entry `table` names
// and makes it the current table; the result is its label, or empty text
// when the registry does not know the name (the current table is then
// cleared). The command, in any letter case:
//   "HAND"  only selects;
//   "BIND"  binds the record for expressions: every field under its name with
//           prefix ("ALD:OKPO"), the whole record under prefix & "record"
//           ("VER:record"), and every text memo under its name with prefix
//           ("ZSQ:FIELDS"); the table is not opened, its counter not touched;
//   ""      opens (open true) or releases (open false) through the use
//           counter: the first open request opens the table with
//           GuardedOpen (support/guarded_open.h) in mode 42h, creating the
//           table, and its file, when missing; with bind true it also binds
//           the record. A release counts down; the last one closes the
//           table; a release without an open does nothing. When the table's
//           name is blank nothing happens and the result is empty text.
//   others: only select.
// A guarded open that ends the program throws ProgramHalt.
std::string TableCommand(std::string_view command, std::string_view table, bool open = false,
                         bool bind = false);

// For callers in C++: TableCommand("", table, true, bind). The table's name
// variable must be set before. The table, open unless its guarded open
// showed warning 1 (then 47 is pending); nullptr when the registry does not
// know `table` or its name is blank.
Table* UseTable(std::string_view table, bool bind = false);
// TableCommand("", table, false): the release that matches UseTable.
void ReleaseTable(std::string_view table);

// Hands the registry's table commands to SystemCommand for the calling
// thread ("LABEL" and the commands on registered tables, see
// support/registry_commands.h). Any use of the registry does it too.
void InstallTableRegistry();

}  // namespace vrk::support
