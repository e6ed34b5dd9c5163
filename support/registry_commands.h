// The registry's part in SystemCommand (support/system_command.h): "LABEL",
// and the commands on a name that the registry knows. ("EXIST" is answered
// by SystemCommand itself, for the file of that name.)
//
// Commands on a registered table (results Windows-1251 text; a storage error
// gives TakeErrorText's "code text", also left in LibraryMessage()):
//   "NEWPATH", "RENAME"  the table's name variable becomes p3 (required); an
//                        open table is closed first and opened again under
//                        the new name, in its mode, with GuardedOpen;
//                        empty text
//   "BUILD"              rebuilds the keys: the table is closed if open,
//                        opened exclusively (a TPS table is told
//                        "FULLBUILD=on"), rebuilt, closed, and opened again
//                        in its mode if it was open; empty text. A table
//                        that does not open because of its keys (46) is
//                        rebuilt all the same.
//   "PACK", "EMPTY"      the same, compacting / emptying the table instead
//   "NAME"               the table's name variable
//   "OWNER"              the table's owner: empty text, our drivers have none
//   "DRIVER"             the driver name, as CurrentTable().DRIVER1
// Anything else, and a command of SystemCommand's own that a plain file does
// not have, goes to TableFunction (support/table_function.h).
#pragma once

#include "support/system_command.h"

namespace vrk::support {

// The handler that SystemCommand has until another is plugged in, and that
// InstallTableRegistry (support/table_registry.h) plugs in again.
TableCommandHandler& RegistryCommandHandler();

}  // namespace vrk::support
