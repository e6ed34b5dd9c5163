// vrkcvt191 --check: every start check of a run over the set in the working
// folder, and what the run would do or why it would refuse, without changing
// anything. Prints to standard output in UTF-8.
#pragma once

namespace vrk::converter {

// 0 when a run would go ahead, 1 when it would refuse the set. With
// `keep_backups` the run keeps the copies of the originals after a clean end.
int CheckSetOnly(bool keep_backups);

}  // namespace vrk::converter
