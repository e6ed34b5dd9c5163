// The conversion proper: the passes over LPU_MT, REG_MT and INV_MT.
#pragma once

#include <string>

#include "vrkcvt191/run_state.h"

namespace vrk::converter {

// Converts the set whose old files bear the backup extension; `version` is
// the LPU_MT version of the set (30 characters). Returns true when the passes
// ran; every table's outcome is on the log and in run.failures.
bool ConvertAll(RunState& run, const std::string& extension, const std::string& version);

}  // namespace vrk::converter
