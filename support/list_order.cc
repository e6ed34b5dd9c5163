/*
 * Parses orders over a memory table's fields and compares, finds, places and sorts entries by
 * them. Entries are reached only through the table's buffer (Load, Insert), so each routine copies
 * them out first and puts the buffer back as it was. Values compare as numbers when both parse as
 * numbers, otherwise as text without regard to letter case.
 */
#include "support/list_order.h"

#include <algorithm>
#include <charconv>

#include "storage/text1251.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

std::optional<double> Number(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  // from_chars takes no leading '+', so it is stripped first, and the whole trimmed text must be
  // used: " +12.5 " gives 12.5, "12a" gives nothing.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int CompareValues(std::string_view a, std::string_view b) {
  std::optional<double> x = Number(a), y = Number(b);
  // Both are numbers: "9" comes before "10". "9" against "abc" compares as text.
  if (x && y) return *x < *y ? -1 : *x > *y ? 1 : 0;
  return CompareIgnoreCase1251(a, b);
}

// Every entry, read through the buffer, which is put back afterwards.
std::vector<MemoryTable::Entry> Entries(MemoryTable& table) {
  const MemoryTable::Entry kept = table.buffer();
  std::vector<MemoryTable::Entry> entries;
  for (size_t i = 0; i < table.Count(); ++i) {
    table.Load(i);
    entries.push_back(table.buffer());
  }
  table.SetBuffer(kept);
  return entries;
}

}  // namespace

std::optional<Order> ParseOrder(const MemoryTable& table, std::string_view text) {
  Order order;
  for (size_t start = 0; start <= text.size();) {
    size_t comma = std::min(text.find(',', start), text.size());
    std::string_view part = Trim(text.substr(start, comma - start));
    // descending is read before the sign is removed: "+M_2,-M_1" gives field 1 ascending, then
    // field 0 descending.
    bool descending = part.starts_with('-');
    if (part.starts_with('-') || part.starts_with('+')) part = TrimLeft(part.substr(1));
    int field = table.FieldIndex(part);
    if (field < 0) return std::nullopt;
    order.push_back({size_t(field), descending});
    start = comma + 1;
  }
  return order;
}

int CompareEntries(const MemoryTable::Entry& a, const MemoryTable::Entry& b, const Order& order) {
  for (const OrderField& o : order) {
    int c = CompareValues(a[o.field], b[o.field]);
    if (c != 0) return o.descending ? -c : c;
  }
  return 0;
}

std::optional<size_t> FindEntry(MemoryTable& table, const Order& order) {
  const MemoryTable::Entry wanted = table.buffer();
  std::vector<MemoryTable::Entry> entries = Entries(table);
  for (size_t i = 0; i < entries.size(); ++i)
    if (CompareEntries(entries[i], wanted, order) == 0) return i;
  return std::nullopt;
}

size_t InsertionPoint(MemoryTable& table, const Order& order) {
  const MemoryTable::Entry wanted = table.buffer();
  std::vector<MemoryTable::Entry> entries = Entries(table);
  size_t at = entries.size();
  while (at > 0 && CompareEntries(entries[at - 1], wanted, order) > 0) --at;
  return at;
}

void SortEntries(MemoryTable& table, const Order& order) {
  std::vector<MemoryTable::Entry> entries = Entries(table);
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const auto& a, const auto& b) { return CompareEntries(a, b, order) < 0; });
  const MemoryTable::Entry kept = table.buffer();
  // The list is rebuilt by appending each sorted entry through the buffer, which is then restored.
  table.EraseAll();
  for (const MemoryTable::Entry& e : entries) {
    table.SetBuffer(e);
    table.Insert(table.Count());
  }
  table.SetBuffer(kept);
}

}  // namespace vrk::support
