/*
 * Carries out the table commands on a memory table. MemoryTableCommand picks a command table by
 * the list's kind and calls the matching action with a ListCall that holds the list, p3 and p4.
 * The actions work through the list's one record buffer and its current entry number, both kept on
 * the table, so a command sees what the previous one left there. Orders and searches come from
 * list_order, and failures go through Fail.
 */
#include "support/list_commands.h"

#include <optional>

#include "storage/error.h"
#include "storage/record.h"
#include "storage/text1251.h"
#include "support/expression.h"
#include "support/library_message.h"
#include "support/list_order.h"
#include "support/memory_tables.h"
#include "support/rebuild_table.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

// Views the caller's list and texts for the length of one command; nothing is owned.
struct ListCall {
  MemoryTable& list;
  std::string_view p3, p4;
};

// The way a command on a list fails: the error's text, also in LibraryMessage().
std::string Fail(int code) {
  // TakeErrorText with a non-blank flag empties LibraryMessage() and clears the error state, and
  // FailWith then stores the text there, so the message holds this failure alone.
  SetError(code);
  return FailWith(TakeErrorText("1"));
}

// Entry n of p3 counted from 1, when p3 is a number.
std::optional<long long> Position(std::string_view p3) { return p3.empty() ? std::nullopt : WholeNumber(p3); }

bool ValidEntry(const MemoryTable& list, long long n) { return n >= 1 && size_t(n) <= list.Count(); }

std::string Filter(ListCall& c) {
  const MemoryTable::Entry kept = c.list.buffer();
  if (!c.p3.empty()) {
    // Walks down from the last entry so that erasing entry i leaves the indices still to visit
    // unchanged. Load overwrites the buffer, which is why it was kept above.
    for (size_t i = c.list.Count(); i-- > 0;) {
      c.list.Load(i);
      if (!FilterHolds(c.p3)) c.list.Erase(i);
    }
    c.list.current = 0;
  }
  c.list.SetBuffer(kept);
  if (c.p4.empty()) return {};
  std::optional<Order> order = ParseOrder(c.list, c.p4);
  if (!order) return Fail(kInvalidIndexString);
  SortEntries(c.list, *order);
  c.list.current = 0;
  return {};
}

std::string DeleteCurrent(ListCall& c) {
  // current counts from 1: with current 3 the entry at index 2 is erased, and 0 (none) fails with
  // kEntryNotFound.
  if (!ValidEntry(c.list, (long long)c.list.current)) return Fail(kEntryNotFound);
  c.list.Erase(c.list.current - 1);
  c.list.current = 0;
  return {};
}

std::string EmptyList(ListCall& c) {
  c.list.EraseAll();
  c.list.ClearBuffer();
  c.list.current = 0;
  return {};
}

std::string ClearBuffer(ListCall& c) {
  c.list.ClearBuffer();
  return {};
}

// The entry p3 selects: its number, or the first equal to the buffer in the
// order p3; without p3 the current entry. Fails with the code to report.
std::optional<size_t> Selected(ListCall& c, int* code) {
  *code = kEntryNotFound;
  if (c.p3.empty()) {
    if (ValidEntry(c.list, (long long)c.list.current)) return c.list.current - 1;
    return std::nullopt;
  }
  // A numeric p3 is always a position and is never read as an order: with three entries, p3 "4"
  // fails with kEntryNotFound.
  if (std::optional<long long> n = Position(c.p3)) {
    if (ValidEntry(c.list, *n)) return size_t(*n - 1);
    return std::nullopt;
  }
  std::optional<Order> order = ParseOrder(c.list, c.p3);
  if (!order) {
    *code = kInvalidIndexString;
    return std::nullopt;
  }
  return FindEntry(c.list, *order);
}

std::string Change(ListCall& c) {
  int code;
  std::optional<size_t> i = Selected(c, &code);
  if (!i) return Fail(code);
  c.list.Store(*i);
  c.list.current = *i + 1;
  return {};
}

std::string Add(ListCall& c) {
  size_t at = c.list.Count();
  if (std::optional<long long> n = Position(c.p3)) {
    // Positions are clamped, not refused: with three entries, p3 "7" gives at = min(6, 3) = 3, an
    // append, and p3 "0" or a negative number inserts at the front.
    at = *n < 1 ? 0 : std::min(size_t(*n - 1), c.list.Count());
  } else if (!c.p3.empty()) {
    std::optional<Order> order = ParseOrder(c.list, c.p3);
    if (!order) return Fail(kInvalidIndexString);
    at = InsertionPoint(c.list, *order);
  }
  c.list.Insert(at);
  c.list.current = at + 1;
  return {};
}

std::string Records(ListCall& c) {
  const std::string n = std::to_string(c.list.Count());
  MemoryGroupB().field(0) = n;
  return c.list.Count() == 0 ? std::string() : n;
}

std::string Get(ListCall& c) {
  int code;
  // Unlike CHANGE, GET without p3 does not fall back on the current entry; it fails. The error is
  // only set, not taken, so LibraryMessage() is left unchanged and the caller sees the result "1".
  std::optional<size_t> i = c.p3.empty() ? std::nullopt : Selected(c, &code);
  if (!i) {
    c.list.ClearBuffer();
    SetError(c.p3.empty() ? kEntryNotFound : code);
    return "1";
  }
  c.list.Load(*i);
  c.list.current = *i + 1;
  return {};
}

std::string Sum(ListCall& c, bool add_missing) {
  std::optional<Order> order = ParseOrder(c.list, c.p3);
  if (!order) return Fail(kInvalidIndexString);
  std::vector<size_t> summed;
  // The condition start <= size lets the part after the last comma be read too; each part must
  // name a field of the list.
  for (size_t start = 0; !c.p4.empty() && start <= c.p4.size();) {
    size_t comma = std::min(c.p4.find(',', start), c.p4.size());
    int f = c.list.FieldIndex(Trim(c.p4.substr(start, comma - start)));
    if (f < 0) return Fail(kNameNotFound);
    summed.push_back(size_t(f));
    start = comma + 1;
  }
  std::optional<size_t> i = FindEntry(c.list, *order);
  if (!i) {
    if (!add_missing) return {};
    size_t at = InsertionPoint(c.list, *order);
    c.list.Insert(at);
    c.list.current = at + 1;
    return {};
  }
  // The buffer holds the amounts to add. It is kept because Load overwrites it, and it is put back
  // afterwards: entry value 10 and buffer value 5 in a field of p4 give the number 15, written
  // back as text.
  const MemoryTable::Entry added = c.list.buffer();
  c.list.Load(*i);
  for (size_t f : summed)
    c.list.field(f) = TextOfNumber(NumberOfText(c.list.buffer()[f]) + NumberOfText(added[f]));
  c.list.Store(*i);
  c.list.SetBuffer(added);
  c.list.current = *i + 1;
  return {};
}

std::string SumAdding(ListCall& c) { return Sum(c, true); }
std::string SumExisting(ListCall& c) { return Sum(c, false); }

constexpr struct {
  std::string_view word;
  std::string (*action)(ListCall&);
} kListCommands[] = {
    {"FOPEN", Filter},   {"DELETE", DeleteCurrent}, {"EMPTY", EmptyList}, {"CLEAR", ClearBuffer},
    {"CHANGE", Change},  {"PUT", Change},           {"ADD", Add},         {"APPEND", Add},
    {"RECORDS", Records}, {"GET", Get},             {"SUM", SumAdding},   {"SUMCH", SumExisting},
};

std::string GroupRecords(ListCall& c) {
  // Writes "1" into the group's first field, B_1; the group's Count is always 0.
  c.list.field(0) = "1";
  return "1";
}

constexpr struct {
  std::string_view word;
  std::string (*action)(ListCall&);
} kGroupCommands[] = {
    {"RECORDS", GroupRecords},
    {"EMPTY", ClearBuffer},
    {"CLEAR", ClearBuffer},
};

}  // namespace

std::string MemoryTableCommand(const std::string& word, std::string_view table, const CurrentTableRecord& selected,
                               std::string_view p3, std::string_view p4) {
  // QUEUE1 is null for the kinds 4 and 5, which fall through to the "N\A" text. word is matched
  // exactly, so it must already be upper case.
  if (MemoryTable* list = selected.QUEUE1) {
    ListCall call{*list, p3, p4};
    if (list->kind() == MemoryTable::kList) {
      for (const auto& c : kListCommands)
        if (word == c.word) return c.action(call);
    } else {
      for (const auto& c : kGroupCommands)
        if (word == c.word) return c.action(call);
    }
  }
  static const std::string kFor = FromUtf8(" для ");
  return "N\\A " + word + kFor + std::string(table);
}

}  // namespace vrk::support
