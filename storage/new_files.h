// The database files a program makes anew, written without a sync at every
// commit and made durable once at the end.
//
// A program whose new files are worthless until its run is complete (the
// originals stay untouched beside them, and a run cut short removes them and
// starts over from those) need not pay for a sync of every commit, nor for a
// journal file: the journal is kept in memory, so a transaction or a
// savepoint can still be rolled back while the program runs, and the files
// reach the disk before anything takes them for the result. A crash may
// leave such a file torn; nothing reads it then.
#pragma once

namespace vrk {

// From now on, the files this process creates are written with SQLite's
// synchronous=OFF and journal_mode=MEMORY, and synced when their connection
// closes.
void DeferSyncOfNewFiles();

// Syncs every file made since DeferSyncOfNewFiles. Returns 0, or the errno of
// the first failed sync of any of them, now or at a close before: such a file
// cannot be trusted to be on the disk.
int SyncNewFiles();

}  // namespace vrk
