/*
 * Message text for an errno value, with EBUSY given its own Russian wording.
 */
#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace vrk::platform {

std::string ErrorText(int error) {
  if (error == EBUSY) return "файл открыт другой программой, закройте его там";
  return std::strerror(error);
}

}  // namespace vrk::platform
