// For the table commands that close a table to work on it: the table is
// closed when the object is made and, when it was open, opened again in its
// former mode (GuardedOpen, support/guarded_open.h) by Now().
#pragma once

#include "storage/table.h"
#include "support/guarded_open.h"

namespace vrk::support {

class Reopen {
 public:
  explicit Reopen(Table& t) : table_(t), was_open_(t.is_open()), mode_(t.open_mode()) {
    if (was_open_) table_.CLOSE();
  }
  void Now() {
    if (was_open_) GuardedOpen(table_, true, false, mode_, false);
  }

 private:
  Table& table_;
  bool was_open_;
  int mode_;
};

}  // namespace vrk::support
