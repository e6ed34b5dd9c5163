#include "shell/run_log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "storage/text1251.h"

namespace vrk::shell {

RunLogFile::~RunLogFile() {
  if (file_) std::fclose(file_);
}

bool RunLogFile::Open(const std::string& program) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 1; n < 100; ++n) {
    std::string name = program + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".log";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    file_ = fdopen(fd, "w");
    if (!file_) {
      close(fd);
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
