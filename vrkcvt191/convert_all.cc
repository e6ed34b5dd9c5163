#include "vrkcvt191/convert_all.h"

namespace vrk::converter {

bool ConvertAll(RunState&, const std::string&, const std::string&) {
  // The passes are not built yet: nothing is converted, and the backups of
  // the old files must stay.
  return false;
}

}  // namespace vrk::converter
