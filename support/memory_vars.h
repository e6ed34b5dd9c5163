// Named memory variables: text values kept by name for the run.
//
// One store per thread, kept in ascending order of name. Names are stored in
// upper case (at most 255 characters), values hold at most 63999 characters;
// names compare without regard to letter case and trailing blanks. A value
// that is empty or blank counts as "no value". The names "FREE" and "REC"
// are reserved and are never stored.
//
// Roles in the converter: "ОТКУДА" and "КУДА" name the source and
// destination database files of a table rebuild; "ERR_REM" collects the
// rebuilds' error lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vrk::support {

// MemoryVar(value, name):
//   name "FREE": removes every variable; returns empty text.
//   name "REC":  returns the number of variables.
//   otherwise, with a value: stores it under name and returns it;
//   without a value: removes the variable and returns the value it had
//   (empty text when it was not set), so MemoryVar("", name) reads and
//   deletes.
std::string MemoryVar(std::string_view value, std::string_view name);

// T_(name): the value of the variable, which stays stored; empty text when
// it is not set (the storage error state and LibraryMessage() are then
// cleared, as after any failed look-up of the library).
// T_(name, "CLEAR"): removes the variable, returning the value it had.
// T_(name, value): MemoryVar(value, name).
std::string T_(std::string_view name, std::string_view value = {});

inline constexpr size_t kMemoryVarNameWidth = 255;
inline constexpr size_t kMemoryVarValueWidth = 63999;

// The store as the memory table "T_" shows it: in name order.
struct MemoryVarEntry {
  std::string name;
  std::string value;
};
const std::vector<MemoryVarEntry>& MemoryVarEntries();
// The same, for the table commands on "T_" (support/memory_tables.h), which
// may also change it; names there must be in upper case.
std::vector<MemoryVarEntry>& MemoryVarStore();

}  // namespace vrk::support
