// The support library of vrkcvt191: text routines, named memory variables,
// the library's message text, paths, file-system commands and the Russian
// run-time texts.
//
// Every routine takes and returns Windows-1251 text (storage/text1251.h):
// numbers travel as decimal text, truth as "1" or empty text, and texts
// compare without regard to letter case and trailing blanks. Failures come
// back as result text ("code text" or an "Er..." text) and in
// LibraryMessage(), never as exceptions.
//
// State (memory variables, the list "M_", the message text, the table
// registry's handler) is per thread and lasts until the thread ends; the
// installed run-time texts are per process.
//
//   text_routines.h     Token, Replace, StripLineBreaks, NormalizeParam
//   unique_id.h         NewUniqueId
//   library_message.h   LibraryMessage, TakeErrorText
//   memory_vars.h       MemoryVar, T_
//   memory_tables.h     the list "M_"
//   path_part.h         PathPart
//   system_command.h    SystemCommand and the hook for the table registry
//   file_ops.h          plain-file rename, copy, delete with storage codes
//   directory_listing.h file masks
//   system_info.h       program path, user, temporary folder, drive type
//   run_time_texts.h    RunTimeTexts, InstallRussianTexts
#pragma once

#include "support/library_message.h"
#include "support/memory_tables.h"
#include "support/memory_vars.h"
#include "support/path_part.h"
#include "support/run_time_texts.h"
#include "support/system_command.h"
#include "support/text_routines.h"
#include "support/unique_id.h"
