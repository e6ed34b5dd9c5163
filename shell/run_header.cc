/*
 * Builds the run header in UTF-8 and writes it to standard output and, when there is one, to the
 * log file, which takes Windows-1251 and so gets it converted.
 */
#include "shell/run_header.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/path_text.h"
#include "platform/local_time.h"
#include "storage/text1251.h"
#include "shell/program_options.h"
#include "shell/run_log_file.h"

namespace vrk::shell {

namespace {

std::string Now() {
  std::time_t now = std::time(nullptr);
  const std::tm local = platform::LocalTime(now);
  char stamp[32];
  // The format gives 19 characters, well inside the 32-byte buffer.
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  return stamp;
}

}  // namespace

std::string HeaderText(const RunHeader& h) {
  std::error_code ec;
  // The error_code form does not throw; on failure it yields an empty path, and the header is
  // still written.
  const std::string folder = platform::TextOf(std::filesystem::current_path(ec));
  return "Программа: " + h.program + ", комплект " + KitVersion() + "\n" +  //
         "Папка: " + folder + "\n" +                                                  //
         "Набор: " + h.set + "\n" +                                                   //
         "Начало: " + Now() + "\n" +                                                  //
         "Исходные файлы: " + h.originals + "\n";
}

void WriteHeader(const RunHeader& header, RunLogFile* log_file) {
  const std::string text = HeaderText(header);
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  if (log_file) log_file->Append(FromUtf8(text));
}

}  // namespace vrk::shell
