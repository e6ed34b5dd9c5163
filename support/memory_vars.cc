/*
 * Keeps named text variables for each thread in one vector sorted by name. Find can then
 * binary-search it and return either the match or the place a new name belongs. MemoryVar does all
 * the writing (clear, count, remove, store), and T_ passes everything except a plain read to it.
 * The store is also handed out whole by reference, and anyone changing it must keep names
 * upper-case and in order, or lookups miss.
 */
#include "support/memory_vars.h"

#include <algorithm>

#include "storage/text1251.h"
#include "support/library_message.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

// Sorted ascending by CompareIgnoreCase1251 on name; each thread starts with its own empty store.
thread_local std::vector<MemoryVarEntry> store;

// Cut before upper-casing, so names that differ only after 255 characters share one entry.
std::string StoredName(std::string_view name) { return Upper1251(name.substr(0, kMemoryVarNameWidth)); }

// The entry of that name, or where it would go.
std::vector<MemoryVarEntry>::iterator Find(std::string_view name, bool* found) {
  auto it = std::lower_bound(store.begin(), store.end(), name, [](const MemoryVarEntry& e, std::string_view n) {
    return CompareIgnoreCase1251(e.name, n) < 0;
  });
  *found = it != store.end() && EqualsIgnoreCase1251(it->name, name);
  return it;
}

}  // namespace

std::string MemoryVar(std::string_view value, std::string_view name) {
  const std::string key = StoredName(name);
  if (EqualsIgnoreCase1251(key, "FREE")) {
    store.clear();
    return {};
  }
  if (EqualsIgnoreCase1251(key, "REC")) return std::to_string(store.size());
  bool found;
  auto it = Find(key, &found);
  if (IsBlank(value)) {
    if (!found) return {};
    // Moved out before erase, which invalidates the iterator.
    std::string old = std::move(it->value);
    store.erase(it);
    return old;
  }
  std::string stored = Cut(value, kMemoryVarValueWidth);
  if (found) {
    it->value = stored;
  } else {
    // Inserting at lower_bound's position keeps the order Find relies on.
    store.insert(it, MemoryVarEntry{key, stored});
  }
  return stored;
}

std::string T_(std::string_view name, std::string_view value) {
  // CLEAR is tested before blankness, so T_ can never store the value CLEAR.
  if (EqualsIgnoreCase1251(value, "CLEAR")) return MemoryVar("", name);
  if (!IsBlank(value)) return MemoryVar(value, name);
  bool found;
  auto it = Find(StoredName(name), &found);
  if (found) return it->value;
  // A miss takes the error text and drops it.
  TakeErrorText("1");
  return {};
}

const std::vector<MemoryVarEntry>& MemoryVarEntries() { return store; }
std::vector<MemoryVarEntry>& MemoryVarStore() { return store; }

}  // namespace vrk::support
