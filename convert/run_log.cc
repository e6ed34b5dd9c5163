/*
 * Sends each line to the backend, then appends it to the file, converted by FromUtf8 and ended
 * with CRLF.
 */
#include "convert/run_log.h"

#include <cstdio>

#include "storage/text1251.h"

namespace vrk::convert {

void RunLog::Line(std::string_view utf8) {
  backend_.Say(utf8);
  file_.Append(FromUtf8(utf8) + "\r\n");
}

}  // namespace vrk::convert
