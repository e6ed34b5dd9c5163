// What the operator is told about a file of the set that cannot be taken as
// a database file: the same words from the programs and from vrkdb, which
// gives the short English reason first.
#pragma once

#include <string>

#include "storage/file_check.h"

namespace vrk::support {

// The message (UTF-8) naming `file` and what is wrong with it, by the
// problem `check` found; empty for a problem this table does not word
// (none, write protection, a file that did not open).
std::string FileProblemMessage(const std::string& file, const FileCheck& check);

// The short reason in English, for vrkdb's own output: "not a database
// file", with the detail in brackets; empty for none.
std::string FileProblemReason(const FileCheck& check);

}  // namespace vrk::support
