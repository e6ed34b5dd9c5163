// --restore: the originals of the last run back in place of what it left,
// from the backups its run record names; nothing is converted. The answer
// goes to standard output; the exit status is 0 when the originals are back
// or there was nothing to restore, 1 when they cannot be put back (then
// nothing was touched).
#pragma once

#include <string>

namespace vrk::shell {

struct RestoreOutcome {
  enum Status { kRestored, kNothing, kCannot } status;
  std::string text;  // UTF-8, what was done or why not
};

// Says the outcome; the exit status.
int ReportRestore(const RestoreOutcome& outcome);

// For a program that changes its files in place.
RestoreOutcome RestoreInPlace(const std::string& program);

}  // namespace vrk::shell
