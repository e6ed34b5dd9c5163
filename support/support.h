// The support library of the converters: text routines, named memory variables,
// the library's message text, paths, file-system commands, the Russian
// run-time texts, guarded table opening, the table registry with its
// expression evaluator, the table rebuild by copy, and the commands on tables
// and memory lists named at run time, the stop request a long routine
// honours. The operator shell over it (options, log file, run record,
// report, exit statuses) is shell/.
//
// Every routine takes and returns Windows-1251 text (storage/text1251.h):
// numbers travel as decimal text, truth as "1" or empty text, and texts
// compare without regard to letter case and trailing blanks. Failures come
// back as result text ("code text" or an "Er..." text) and in
// LibraryMessage(), never as exceptions.
//
// State (memory variables, the memory tables, the message text, the table
// registry with its use counters and current table, the table session, the
// bound names, the window backend) is per thread and lasts until the thread ends; the
// installed run-time texts are per process. A guarded open that cannot mend
// a table ends the program by throwing ProgramHalt (support/guarded_open.h),
// which the program's main catches.
//
//   text_routines.h     Token, Replace, StripLineBreaks, NormalizeParam
//   unique_id.h         NewUniqueId
//   library_message.h   LibraryMessage, TakeErrorText
//   memory_vars.h       MemoryVar, T_
//   memory_tables.h     the memory tables: the lists "M_", "T_", "R_"..., the group "B_"
//   path_part.h         PathPart
//   system_command.h    SystemCommand and the hook for the table registry
//   file_ops.h          plain-file rename, copy, delete with storage codes
//   directory_listing.h file masks
//   system_info.h       program path, user, temporary folder, drive type
//   run_time_texts.h    RunTimeTexts, InstallRussianTexts
//   stop_request.h      RequestStop, StopIfRequested, RunStopped
//   file_error_texts.h  the database engine's messages in Russian
//   window_backend.h    SetBackend: the backend of the library's windows
//   guarded_open.h      GuardedOpen, STDF001, ProgramHalt, EndProgram
//   expression.h        Evaluate and the name bindings it serves
//   table_registry.h    TableCommand, CurrentTable, UseTable, ReleaseTable
//   registry_commands.h the registry's part in SystemCommand
//   rebuild_table.h     RebuildTable, FilterHolds
//   table_session.h     TableSession, FindTable, SelectMemoryTable
//   table_function.h    TableFunction: commands on tables named at run time
//   table_view.h        the view over a registered table
//   list_commands.h     TableFunction's commands on the memory tables
//   list_order.h        orders over the entries of a memory table
#pragma once

#include "support/expression.h"
#include "support/file_error_texts.h"
#include "support/guarded_open.h"
#include "support/library_message.h"
#include "support/memory_tables.h"
#include "support/memory_vars.h"
#include "support/path_part.h"
#include "support/rebuild_table.h"
#include "support/run_time_texts.h"
#include "support/system_command.h"
#include "support/table_function.h"
#include "support/table_registry.h"
#include "support/table_session.h"
#include "support/text_routines.h"
#include "support/unique_id.h"
#include "support/window_backend.h"
