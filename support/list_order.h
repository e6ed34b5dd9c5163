// Orders over the entries of a memory table: a comma-separated list of its
// field names, each optionally after "+" (ascending, the default) or "-"
// (descending): "+M_2,-M_1". Two values that are both numbers compare as
// numbers, others as texts without regard to letter case and trailing blanks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_tables.h"

namespace vrk::support {

struct OrderField {
  size_t field;
  bool descending = false;
};
using Order = std::vector<OrderField>;

// The order `text` gives over the fields of `table`; nothing when it names a
// field the table lacks or names none.
std::optional<Order> ParseOrder(const MemoryTable& table, std::string_view text);

// <0, 0, >0 as entry a comes before, with, after entry b in the order.
int CompareEntries(const MemoryTable::Entry& a, const MemoryTable::Entry& b, const Order& order);

// The first entry (from 0) equal to the table's buffer in the order's fields.
std::optional<size_t> FindEntry(MemoryTable& table, const Order& order);
// Where the buffer goes to keep the entries in the order: after every entry
// that does not come after it.
size_t InsertionPoint(MemoryTable& table, const Order& order);

// Sorts the entries in the order, equal ones keeping theirs; the buffer is
// left as it was.
void SortEntries(MemoryTable& table, const Order& order);

}  // namespace vrk::support
