// The tables a run will open, tried before anything changes: a table whose
// stored layout differs from the declaration the run reads it through, or
// one of whose key indexes is missing, would fail only once the run is under
// way. The probe opens read-only and leaves the table closed.
#pragma once

#include <string>
#include <string_view>

#include "storage/table.h"

namespace vrk::support {

struct TableProbe {
  int code = 0;         // of the open: 0, 2 (not there), 46, 47, ...
  std::string file;     // UTF-8: "REG_MT.TPS"
  std::string table;    // UTF-8: "AA_RO1LIZ"
  std::string key;      // UTF-8, for 46: the key whose index is wanting
  // True when the run cannot take the table: anything but open or missing.
  bool unfit() const { return code != 0 && code != 2; }
};

// Opens `t` as the table `name` ("FILE\!TABLE", Windows-1251), read-only.
TableProbe ProbeTable(Table& t, std::string_view name);

// The operator's message about an unfit table (UTF-8): the file, the table,
// for 46 the key and `vrkdb repair FILE`, for 47 what layout the run takes
// (`expected`: "версии 1.81") and how to see the stored one.
std::string UnfitTableText(const TableProbe& probe, std::string_view expected);

}  // namespace vrk::support
