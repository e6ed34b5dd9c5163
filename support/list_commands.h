// The table commands on the memory tables (support/memory_tables.h), for
// TableFunction (support/table_function.h).
//
// On a list, the command word (upper case) with p3, p4 already normalised:
//   "FOPEN"          p3: drops every entry for which the filter p3 does not
//                    hold (FilterHolds); p4: sorts the entries by the order p4
//                    (support/list_order.h); the buffer stays as it was
//   "DELETE"         deletes the current entry
//   "EMPTY"          deletes every entry and clears the buffer
//   "CLEAR"          clears the buffer
//   "CHANGE", "PUT"  writes the buffer into the current entry; into entry p3
//                    when p3 is a number (1 = first); into the first entry
//                    equal to the buffer in the order p3 otherwise
//   "ADD", "APPEND"  inserts the buffer: as entry p3 when p3 is a number (at
//                    the end when p3 is beyond it); in its place in the order
//                    p3 otherwise; at the end without p3
//   "RECORDS"        the number of entries, empty text for none; the number
//                    also goes into B_1 of the group "B_"
//   "GET"            reads entry p3 (a number), or the first entry equal to
//                    the buffer in the order p3, into the buffer; when there
//                    is none the buffer is cleared and the result is "1"
//   "SUM", "SUMCH"   finds the entry equal to the buffer in the order p3 and
//                    adds to its fields named in p4 (comma-separated) the
//                    buffer's values; with no such entry "SUM" inserts the
//                    buffer in its place in the order, "SUMCH" does nothing
// The entry read, written or inserted becomes the current one. Results are
// empty text unless said; a failure gives TakeErrorText's "code text", also
// left in LibraryMessage(): 30 no such entry (or no current one), 76 an order
// that names a field the list lacks, 1011 a field of p4 it lacks.
//
// On the group "B_": "RECORDS" puts "1" into B_1 and returns "1"; "EMPTY" and
// "CLEAR" clear it. Any other command, on any memory table, and every command
// on the kinds 4 and 5: "N\A " command " для " table.
#pragma once

#include <string>
#include <string_view>

#include "support/table_registry.h"

namespace vrk::support {

std::string MemoryTableCommand(const std::string& word, std::string_view table, const CurrentTableRecord& selected,
                               std::string_view p3, std::string_view p4);

}  // namespace vrk::support
