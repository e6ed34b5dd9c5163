/*
 * Creates a log file named by the local time and appends log text converted to UTF-8, flushing
 * after each append. Append drops carriage returns and holds back runs of blanks until something
 * other than a line end follows, so trailing padding never reaches the file.
 */
#include "shell/run_log_file.h"

#include <cerrno>
#include <ctime>

#include "platform/files.h"
#include "platform/local_time.h"

#include "storage/text1251.h"

namespace vrk::shell {

RunLogFile::~RunLogFile() {
  if (file_) std::fclose(file_);
}

bool RunLogFile::Open(const std::string& program) {
  std::time_t now = std::time(nullptr);
  const std::tm local = platform::LocalTime(now);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 1; n < 100; ++n) {
    std::string name = program + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".log";
    if (int error = platform::CreateNewStream(name, &file_); error != 0) {
      // A taken name moves on to the next suffix, up to 99 names; any other error gives up at
      // once.
      if (error == EEXIST) continue;
      return false;
    }
    name_ = name;
    return true;
  }
  return false;
}

void RunLogFile::Append(std::string_view cp1251) {
  if (!file_) return;
  std::string text = ToUtf8(cp1251);
  std::string lines;
  lines.reserve(text.size());
  for (char c : text) {
    if (c == '\r') continue;
    if (c == ' ') {
      blanks_ += c;
      continue;
    }
    if (c != '\n') lines += blanks_;
    blanks_.clear();
    lines += c;
  }
  std::fwrite(lines.data(), 1, lines.size(), file_);
  std::fflush(file_);
}

}  // namespace vrk::shell
