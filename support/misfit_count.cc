/*
 * Tallies the misfits of each record passed in by field name, using a linear search that keeps
 * first-seen order. MisfitLine formats one tally.
 */
#include "support/misfit_count.h"

#include <algorithm>

#include "storage/text1251.h"

namespace vrk::support {

void MisfitCount::AddRecord(const Table& t) {
  ++records_;
  for (const MisfitValue& v : t.record_misfits()) {
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Table::Misfit& m) { return m.field == v.field; });
    // A field seen for the first time is appended with count 0, then counted below.
    if (it == fields_.end()) it = fields_.insert(fields_.end(), {std::string(v.field), 0});
    ++it->count;
  }
}

std::string MisfitLine(const Table::Misfit& m) {
  return FromUtf8("Не помещается в поле ") + m.field + ": " + std::to_string(m.count) + FromUtf8(" знач.");
}

}  // namespace vrk::support
