// The library's in-memory lists.
//
// A list holds entries of 20 text fields; the list "M_" (also called
// "_MEMORY_") receives the directory listings of SystemCommand, one entry per
// file with the full path in its first field, M_1. Entries stay until the
// caller empties the list. "R_" carries record images. Per thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace vrk::support {

class MemoryList {
 public:
  static constexpr size_t kFields = 20;
  using Entry = std::array<std::string, kFields>;

  void Append(Entry entry) { entries_.push_back(std::move(entry)); }
  size_t Count() const { return entries_.size(); }
  // Entry i, counted from 0 in the order of appending.
  const Entry& At(size_t i) const { return entries_.at(i); }
  void Empty() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

// The calling thread's list "M_".
MemoryList& MemoryListM();

// The transfer list "R_" of a table rebuild (support/rebuild_table.h): one
// entry per record in transit, each the whole record image, however long,
// with the values of the record's memo fields, so that nothing of a record
// is cut on its way through.
struct RecordImage {
  std::string record;
  std::vector<std::string> memos;
};
std::vector<RecordImage>& MemoryListR();

}  // namespace vrk::support
