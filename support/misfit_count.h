// Values that did not fit their fields (storage/misfit.h), counted by field
// over the records a program reads, whatever it does in between with the
// table (open it anew, GET other records): the table's own counts start
// again at each OPEN and count every read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/table.h"

namespace vrk::support {

class MisfitCount {
 public:
  // Counts the misfits of the record `t` read last; false when it had none.
  // A record whose values all fit costs one test.
  bool Add(const Table& t) {
    if (t.record_misfits().empty()) return false;
    AddRecord(t);
    return true;
  }
  int64_t records() const { return records_; }
  // By field, in the order they were first met.
  const std::vector<Table::Misfit>& fields() const { return fields_; }

 private:
  void AddRecord(const Table& t);

  int64_t records_ = 0;
  std::vector<Table::Misfit> fields_;
};

// "Не помещается в поле FIELD: n знач.", Windows-1251.
std::string MisfitLine(const Table::Misfit& m);

}  // namespace vrk::support
