// The database files a program makes anew, written without a sync at every
// commit and made durable once at the end.
//
// A program whose new files are worthless until its run is complete (the
// originals stay untouched beside them, and a run cut short starts over from
// those) need not pay for a sync of every commit: the journal still makes
// each transaction whole against a crash of the program, and the files reach
// the disk before anything takes them for the result.
#pragma once

namespace vrk {

// From now on, the files this process creates are written with SQLite's
// synchronous=OFF, and synced when their connection closes.
void DeferSyncOfNewFiles();

// Syncs every file made since DeferSyncOfNewFiles. Returns 0, or the errno of
// the first failed sync of any of them, now or at a close before: such a file
// cannot be trusted to be on the disk.
int SyncNewFiles();

}  // namespace vrk
