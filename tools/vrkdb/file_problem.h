// Why a database file cannot be taken as one, in words for the operator.
#pragma once

#include <string>

#include "storage/file_check.h"

namespace vrk::tool {

// "FILE: reason", and on a line of its own the words the converters use
// for it, so that an operator reads the same about a file from both.
std::string FileProblemLines(const std::string& file, const FileCheck& check);

// FileProblemLines of a file that cannot be read as a database file of the
// kit, from its header and catalog only; empty when those are sound (a write-protected file
// or one with an unfinished write beside it reads, so they are not reasons).
std::string UnreadableFileReason(const std::string& file);

}  // namespace vrk::tool
