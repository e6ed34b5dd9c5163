// TableFunction: commands on a table named at run time, for callers that
// hold only text (expressions, settings). SystemCommand (support/
// system_command.h) hands it every table command it does not answer itself.
//
// TableFunction(command, table, p3, p4, p5): the command word is compared in
// full, in upper case, after its first line break and leading blanks are
// removed; p3 to p5 count as not given when NormalizeParam makes them empty.
// The table is
//   - a number: the handle of a table that TableSession holds (the result of
//     "FOPEN" and "VOPEN"); 0, or one the session does not hold, gives
//     "Не открыт файл! Функция " command " " table;
//   - a memory table (support/memory_tables.h), whose commands are in
//     support/list_commands.h;
//   - else a registered table, which TableSession("OPEN") opens for the
//     command (and holds until the session ends); when it cannot, the result
//     is LibraryMessage().
//
// Commands on a registered table (results empty text unless said):
//   "FOPEN"    p3: puts the table at the start of the key p3, or at the key
//              value in the buffer when p4 equals p3 (letter case aside);
//              without p3 at its start in stored order. The handle as text
//   "NEXT", "PREV"     reads the next / previous record
//   "GET"      reads the record whose key p3 equals the buffer's; the buffer is
//              cleared when there is none
//   "CHANGE", "PUT"    rewrites the current record
//   "ADD", "APPEND"    adds the buffer (keys are always kept up to date)
//   "DELETE"   deletes the current record
//   "CLEAR"    clears the buffer
//   "RECORDS"  the number of records, in the key p3 when given (an OPT key
//              leaves some out); empty text for none
//   "SEND"     the driver's answer to the option p3 ("Er SEND Нет значения!"
//              without one)
//   "NAME"     the table's name variable
//   "LOGOUT"   starts a transaction over the table's file, waiting up to 2
//              seconds for other writers; the caller ends it with COMMIT or
//              ROLLBACK (storage/table.h). p3, a number, has no meaning here:
//              a transaction always takes in the whole file
//   "STATUS"   the open mode as a decimal number, "0" when closed
//   "REMOVE"   closes the table, forgets its open requests, deletes it
//   "COPY"     copies the table's records into the same table of the database
//              file p3 (a full name "FILE\!TABLE" names the table too), made
//              anew there; the table is closed for it and opened again in its
//              mode. A copy onto itself is refused (52)
//   "VOPEN"    opens the table's view (support/table_view.h) in the order of
//              key p3 (stored order without p3) with the filter p4 (an
//              expression, see FilterHolds); the handle as text
//   "VNEXT", "VPREV"   the view's next / previous record that passes, which
//              becomes the table's current record as well
//   "VCLOSE"   closes the view and leaves one level of the session
//   "SQL"      opens the view over the rows of the SELECT p3 over the table's
//              file, with p4 and p5 bound to ?1 and ?2 (Table::SQL): only a
//              statement that reads runs
//   "CLOSE"    nothing
// anything else: "Нет функции! " command. A key p3 is its number (1 = first)
// or its name, with or without the prefix ("KID", "F121:KID"); a key the
// table lacks gives "Er=" command " " table " Кеу=" p3. A storage error gives
// TakeErrorText's "code text", also left in LibraryMessage().
#pragma once

#include <string>
#include <string_view>

namespace vrk::support {

std::string TableFunction(std::string_view command, std::string_view table, std::string_view p3 = {},
                          std::string_view p4 = {}, std::string_view p5 = {});

}  // namespace vrk::support
