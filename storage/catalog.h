// What a database file holds, read from its catalog: the tables and their
// stored layouts. For inspection tools; programs open tables through their
// own declarations.
#pragma once

#include <string>
#include <vector>

namespace vrk {

struct StoredTable {
  std::string name;    // the table's name in the file (UTF-8)
  std::string layout;  // its canonical layout text (see CanonicalLayoutText)
};

// The tables of a database file in the order they were created. Returns 0 or
// an error code (2, 3, 5, 90), with the error state set.
int ListStoredTables(const std::string& file, std::vector<StoredTable>* tables);

}  // namespace vrk
