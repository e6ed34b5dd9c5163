// Tables by name for the table commands: the selection of memory tables and
// registered tables, and the session that keeps the tables the commands
// opened (the open-table list) until its outermost level ends.
//
// Names are Windows-1251 text; surrounding blanks and letter case do not
// count. Each routine leaves its selection in CurrentTable()
// (support/table_registry.h). Per thread, like the rest of the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/table_registry.h"

namespace vrk::support {

// SelectMemoryTable(table): selects the memory table `table` names
// (support/memory_tables.h; also the kinds 4 and 5, names beginning with
// "_SQL" or "_EXC") and returns its label ("_MEMORY_" for "M_"); empty text,
// with CurrentTable() cleared, when the name is none of them.
std::string SelectMemoryTable(std::string_view table);

// FindTable(table, kind): the label of what `kind` selects, or empty text:
//   "Q"     a memory table, when it is a list;
//   "F"     a registered table (TableCommand "HAND");
//   other   a memory table, else a registered table.
std::string FindTable(std::string_view table, std::string_view kind);

// TableSession(command, table), the command in any letter case:
//   "INIT"   enters a level of the session; the outermost one binds every
//            registered application table for expressions;
//   "OPEN"   enters a level, and opens the registered table `table` for the
//            commands: a table the session holds already is only selected;
//            one that is open elsewhere is taken as it is and its reading
//            state kept; otherwise it is opened through the registry (with
//            its record bound). The table is put at its first record in
//            stored order and held in the session's list. The result is its
//            label; empty text when it is not registered (LibraryMessage():
//            "<TABLE> - такой таблицы нет в приложении!") or has no name
//            ("Нет пути к: <TABLE>");
//   "CLOSE"  leaves a level; leaving the outermost is "KILL";
//   "KILL"   ends the session: every table it holds gets its kept reading
//            state back, or is put at its start and released, and its view
//            is closed; the list is emptied.
// The result of the others is empty text. A "CLOSE" without a level to leave
// does nothing.
std::string TableSession(std::string_view command, std::string_view table);

// The levels entered and not yet left.
int SessionLevels();

// Selects the table the session holds under `handle`; false when it holds
// none (CurrentTable() is then cleared).
bool SelectSessionTable(int32_t handle);

}  // namespace vrk::support
