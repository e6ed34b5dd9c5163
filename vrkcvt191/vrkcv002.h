// The converter's window procedure: the start checks, the run and its log.
#pragma once

namespace vrk::ui {
class Backend;
}

namespace vrk::converter {

// What the run came to, for the exit status.
enum class Outcome {
  kDone = 0,      // converted; the backups were removed
  kRefused = 1,   // a start check refused the set; nothing was touched
  kFailures = 2,  // it ran, but a table failed or records were not taken; backups kept
  kHalted = 3,    // a table could not be opened or repaired: the program ended after its warning
};

struct RunOptions {
  bool keep_backups = false;  // keep the backups even after a clean run
  bool log_file = false;      // write the log into a file of the working folder too
};

// Runs the window VRKCV002 on the working folder until the operator closes it.
Outcome Vrkcv002(ui::Backend& backend, const RunOptions& options = {});

}  // namespace vrk::converter
