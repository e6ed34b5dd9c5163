// The support tests' second process (support_table_holder), holding a table
// until the test lets it go.
#pragma once

#include <stdio.h>

#include <string>

#include "tests/child_process.h"
#include "tests/test_paths.h"

namespace vrk::testing {

class HolderProcess {
 public:
  // Opens table `label` (a vrkcvt191 declaration) under `name` in `mode` in
  // another process and waits until it has it.
  HolderProcess(const std::string& label, const std::string& name, int mode)
      : child_(BinDir() + "/support_table_holder", {label, name, Hex(mode)}) {
    code_ = child_.Line();
    ready_ = child_.Line() == "ready";
  }

  // "0" when the other process opened the table, else its error code.
  const std::string& code() const { return code_; }
  bool ready() const { return ready_; }

  // Lets the table go: the process closes it and ends; returns when it has.
  void Release() { child_.Finish(); }

 private:
  static std::string Hex(int mode) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", mode);
    return hex;
  }

  ChildProcess child_;
  std::string code_;
  bool ready_ = false;
};

}  // namespace vrk::testing
