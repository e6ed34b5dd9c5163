// Reading every record of a table in the order of a key, those the key has
// no place for included.
#pragma once

#include <functional>

#include "storage/table.h"

namespace vrk::stepcvt {

// Every record of the open table `t`, each once: in the order of `key`
// first, then in stored order the records that the key leaves out (an OPT
// key has no place for a record whose key fields are all empty). `visit`
// sees each record in the table's buffer and returns false to stop the
// reading; it may delete the record.
void ReadByKeyThenRest(Table& t, KeyNo key, const std::function<bool()>& visit);

}  // namespace vrk::stepcvt
