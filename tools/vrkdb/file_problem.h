// Why a database file cannot be taken as one, in words for the operator.
#pragma once

#include <string>

#include "storage/file_check.h"

namespace vrk::tool {

// "the file does not exist", "not a database file" ...; with SQLite's
// complaint for a damaged file. Empty for kNone.
std::string FileProblemText(const FileCheck& check);

// The reason a file cannot be read as a database file of the kit, from its
// header and catalog only; empty when those are sound (a write-protected file
// or one with an unfinished write beside it reads, so they are not reasons).
std::string UnreadableFileReason(const std::string& file);

}  // namespace vrk::tool
