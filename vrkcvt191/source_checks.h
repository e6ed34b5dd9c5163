// The start checks of a conversion: is the set in this folder convertible, and
// the move of its files to backup names.
#pragma once

#include <string>

namespace vrk::converter {

struct SourceCheck {
  // Empty when the set passed and its files now bear the backup names;
  // otherwise the message for the operator (Windows-1251), and no file was
  // left moved.
  std::string message;
  std::string extension;    // of the backup names: "OLD", "o01" ... "o99"
  std::string lpu_version;  // 30 characters each
  std::string reg_version;
};

// Checks the set in the working folder and moves LPU_MT.TPS, REG_MT.TPS (and
// for a 1.82 set INV_MT.TPS) to their backup names.
SourceCheck CheckSources();

}  // namespace vrk::converter
