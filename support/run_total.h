// The records a run will read, for the whole run's progress: counted from the
// files before the run begins, without opening them through the engine.
#pragma once

#include <string>
#include <vector>

namespace vrk::support {

// The records of the named tables, each "FILE\!TABLE"; a table that is not
// there counts none.
long RecordsInTables(const std::vector<std::string>& tables);

}  // namespace vrk::support
