// The words about the originals that the header and the verdict of a
// program that changes its files in place use: one place, so that the
// header, the verdict and the copies the run keeps say the same.
#pragma once

#include <string>
#include <vector>

#include "shell/backups.h"

namespace vrk::shell {

struct OriginalsWords {
  std::string plan;      // the header: what the run will do with them
  std::string done;      // the verdict of a run that is done
  std::string not_done;  // the verdict of one that is not
};

// For `files` ("LPU_MT.TPS", ...) changed in place, table by table, by
// `program`, with `copies` of them kept until a clean end (none with
// --no-backup), or kept after it too with `keep`.
OriginalsWords InPlaceOriginals(const std::vector<std::string>& files, const Backups& copies, bool keep,
                                const std::string& program);

}  // namespace vrk::shell
