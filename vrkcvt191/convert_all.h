// The conversion proper: the passes over LPU_MT, REG_MT and INV_MT.
#pragma once

#include <string>
#include <vector>

#include "vrkcvt191/run_state.h"

namespace vrk::converter {

// Converts the set whose old files bear the backup extension; `version` is
// the LPU_MT version of the set (30 characters). Returns true when the passes
// ran; every table's outcome is on the log and in run.failures.
bool ConvertAll(RunState& run, const std::string& extension, const std::string& version);

// A table the passes read from an old file, with the declaration they read
// it through; each once, in the order of the passes.
struct SourceTable {
  std::string file;   // base name: "LPU_MT"
  std::string table;  // Windows-1251: "AA15D"
  Table* layout;
};
std::vector<SourceTable> SourceTables(const std::string& version);

}  // namespace vrk::converter
