// convert: the table F121 of REG_MT.TPS in the working folder moved from its
// older layout to its newer one (convert/register_state.h says how, and
// convert/f121_record.h what happens to a record).
//
// The run, with its progress window PROGRESS ("Converting File", the record
// counter ?COUNT):
//   1. the register is looked at first; a state it cannot convert is
//      refused with a message box and nothing is touched;
//   2. F121 is renamed to TMP (a run cut short takes up its TMP instead), and
//      F121 is made in the newer layout; when either fails, the message box
//      says "Error: " and the storage error's text, and F121 is put back
//      under its name;
//   3. the records move over: each record added to F121 is deleted from TMP
//      in the same transaction, 1000 records a transaction, so that a run
//      killed at any moment loses no record and doubles none, and the next
//      run goes on from TMP;
//   4. a record that cannot be converted unchanged, or that F121 refuses (a
//      key it holds already), stays in TMP and is named in the log; a read
//      that fails ends the copy; in both cases TMP is kept and a message box
//      says so. An empty TMP is removed.
// Every run past the first step logs its lines (convert/run_log.h). SIGTERM
// or Ctrl+C during the copy stop it cleanly: the batch in hand is rolled back.
#pragma once

#include "shell/in_place_session.h"

namespace vrk::ui {
class Backend;
}

namespace vrk::convert {

enum ExitStatus : int {
  kDone = 0,
  kRefused = 1,   // the register was not touched
  kFailures = 2,  // not every record moved, or the run was stopped: the rest waits in TMP
};

// Before its first change the run copies REG_MT.TPS to its backup name
// (shell/in_place_session.h).
ExitStatus Convert(ui::Backend& backend, shell::BackupChoice backups = {});

// --check: what a run would do, on standard output; changes nothing.
ExitStatus CheckOnly();

}  // namespace vrk::convert
