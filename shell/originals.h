// The words about the originals that the header and the verdict of a
// program that changes its files in place use: one place, so that they
// change together when such a program keeps copies of its own.
#pragma once

#include <string>
#include <vector>

namespace vrk::shell {

struct OriginalsWords {
  std::string plan;      // the header: what the run will do with them
  std::string done;      // the verdict of a run that is done
  std::string not_done;  // the verdict of one that is not
};

// For `files` ("LPU_MT.TPS", ...) changed in place, table by table.
OriginalsWords InPlaceOriginals(const std::vector<std::string>& files);

}  // namespace vrk::shell
