#include "convert/run_log.h"

#include <cstdio>

#include "storage/text1251.h"

namespace vrk::convert {

void RunLog::Line(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  file_.Append(FromUtf8(utf8) + "\r\n");
}

}  // namespace vrk::convert
