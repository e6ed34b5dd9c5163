// Table rebuild by copy: every record of a registered table, moved unchanged
// from one database file into the same table of another.
//
// The files are the memory variables (support/memory_vars.h) "ОТКУДА", the
// source, and "КУДА", the destination, set by the caller beforehand. A blank
// "КУДА", or one naming the source itself (letter case aside), makes the
// destination the source's name with the extension ".NEW" in its folder
// ("LPU_MT.OLD" -> "LPU_MT.NEW"), and "КУДА" is removed.
//
// The copy reads the source in stored order in batches of 1000 records
// through the transfer list "R_" (support/memory_tables.h), with only one of
// the two tables open at a time, each exclusively (12h), and writes each
// batch in one transaction; the destination table is made anew first. The
// progress window STD4013, captioned "Ремонт " and the table name, shows the
// records read (?IND1) and written (?IND2) and a progress value (?PR1) that
// runs from 1 to 100 and starts again.
//
// Failures never stop the caller; each is collected as one line in the
// memory variable "ERR_REM": CR LF, then the error's "code text" (or another
// text saying what failed), a blank and the table name in 60 characters, the
// line blank-padded to 260 characters. They are: a table that cannot be
// opened (source or destination, at any batch; the copy ends there, and what
// earlier batches wrote stays), a read that fails other than at the end of
// the table, records that could not be added or committed (with their
// number), a filter that cannot be evaluated (once per call; such records
// are left out), a table the registry does not know, a table that is open
// when the rebuild starts (it is left alone), and a failed rename in the
// finishing step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vrk::support {

// RebuildTable(table, filter, mode):
//   table   a registered table name (support/table_registry.h), any letter
//           case; empty text runs only the finishing step, without a window;
//   filter  an expression over the table's bound fields (FilterHolds);
//           empty text copies every record;
//   mode    "", "COPY" or "BEGIN": the copy; "END": the copy, then the
//           finishing step; anything else: nothing but the window.
// The result is empty text, or LibraryMessage() when something prevented the
// rebuild altogether: "ОТКУДА" not set ("Нет пути в T_('ОТКУДА')", and no
// window is shown), or a table the registry does not know. The table's name
// variable is left on the source table.
//
// Finishing step: when "КУДА" is not set (the destination is the ".NEW"
// file), the source file is renamed to its ".OLD" name (or the first of
// ".O01" to ".O99" that is free) and the destination file takes the source's
// name. "ОТКУДА" and "КУДА" are then removed, and the collected "ERR_REM"
// lines move to LibraryMessage().
std::string RebuildTable(std::string_view table, std::string_view filter, std::string_view mode);

// What the last rebuild's copy came to: records read from the source,
// written to the destination, left out by the filter, and refused or lost
// (their adds or their batch's commit failed). Zero when nothing was copied.
struct RebuildCounts {
  int64_t read = 0;
  int64_t written = 0;
  int64_t filtered = 0;
  int64_t refused = 0;
  // The records the source table held when the copy began, counted in the
  // file itself, so that a source that did not open or read to its end shows;
  // -1 when there is no such table.
  int64_t stored = -1;
};
RebuildCounts LastRebuildCounts();

// Whether a record passes `filter`: an empty filter always holds; otherwise
// the filter's value (leading blanks removed, then its first 19 characters) must
// be neither blank nor "0". A filter that cannot be evaluated does not hold,
// and LibraryMessage() then holds the filter, a blank and the error's text.
bool FilterHolds(std::string_view filter);

}  // namespace vrk::support
