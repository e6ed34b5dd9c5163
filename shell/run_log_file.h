// The log of a run, kept in a file of the working folder as well as shown:
// "<program>-YYYYMMDD-HHMMSS.log", UTF-8, one line per log line. Each line is
// on disk (in the page cache) as soon as it is logged, so a log survives the
// window and the program, however they end.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vrk::shell {

class RunLogFile {
 public:
  RunLogFile() = default;
  ~RunLogFile();
  RunLogFile(const RunLogFile&) = delete;
  RunLogFile& operator=(const RunLogFile&) = delete;

  // Makes a new log file for the program in the working folder, named by the
  // local time (with "-2", "-3" ... when that name is taken). False when it
  // cannot be made (a read-only folder): the run goes on without one.
  bool Open(const std::string& program);
  // Appends log text (Windows-1251, lines ending with CR LF). The blanks
  // that pad the window's columns do not end a line of the file.
  void Append(std::string_view cp1251);
  const std::string& name() const { return name_; }
  bool is_open() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  std::string blanks_;  // the end of the text so far, written once more text follows on its line
};

}  // namespace vrk::shell
