// The support tests' second process (support_table_holder), holding a table
// until the test lets it go.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/test_paths.h"

namespace vrk::testing {

class HolderProcess {
 public:
  // Opens table `label` (a vrkcvt191 declaration) under `name` in `mode` in
  // another process and waits until it has it.
  HolderProcess(const std::string& label, const std::string& name, int mode) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", mode);
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      std::string program = BinDir() + "/support_table_holder";
      execl(program.c_str(), program.c_str(), label.c_str(), name.c_str(), hex, nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = fdopen(out[0], "r");
    code_ = Line();
    ready_ = Line() == "ready";
  }
  ~HolderProcess() {
    Release();
    if (from_) fclose(from_);
  }
  HolderProcess(const HolderProcess&) = delete;
  HolderProcess& operator=(const HolderProcess&) = delete;

  // "0" when the other process opened the table, else its error code.
  const std::string& code() const { return code_; }
  bool ready() const { return ready_; }

  // Lets the table go: the process closes it and ends; returns when it has.
  void Release() {
    if (to_ >= 0) close(to_);
    to_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::string Line() {
    char buf[64];
    if (!from_ || !fgets(buf, sizeof buf, from_)) return "";
    std::string s(buf);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }

  pid_t pid_ = -1;
  int to_ = -1;
  FILE* from_ = nullptr;
  std::string code_;
  bool ready_ = false;
};

}  // namespace vrk::testing
