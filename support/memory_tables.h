// The library's memory tables: lists of entries and a group, kept per thread,
// each with one record buffer that the table commands (support/
// table_function.h) read entries into and write them from.
//
//   "_MEMORY_" ("M_")   list, fields M_1 .. M_20; SystemCommand's directory
//                       listings, one entry per file with the full path in M_1
//   "_MEM1_" ("M1_")    list, fields M1_1 .. M1_20
//   "_MEM2_" ("M2_")    list, fields M2_1 .. M2_20
//   "N_"                list, fields G_CN, G_CON, G_OBJ, G_PROVIDER
//   "T_"                the memory variables (support/memory_vars.h) in name
//                       order: T_1 the name, T_2 the value
//   "TT_"               list, one field TT_1
//   "R_" ("RSAV")       the transfer list of a table rebuild
//                       (support/rebuild_table.h): R_1 a record image
//   "_BEGIN_" ("B_")    group: one record, fields B_1 .. B_20, no entries
//
// Every field holds text of any length (T_'s are cut as the memory variables
// are). The fields of every buffer are known to the expression evaluator
// (support/expression.h) by their names ("M_1"), so filters and orders over a
// list read its buffer. Entries stay until the caller empties the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrk::support {

class MemoryTable {
 public:
  // The kinds as CurrentTable's VID1 numbers them.
  enum Kind { kList = 2, kGroup = 3 };
  using Entry = std::vector<std::string>;  // one text per field

  MemoryTable(std::string_view label, std::string_view prefix, Kind kind, std::vector<std::string> fields);
  virtual ~MemoryTable() = default;
  MemoryTable(const MemoryTable&) = delete;
  MemoryTable& operator=(const MemoryTable&) = delete;

  std::string_view label() const { return label_; }
  std::string_view prefix() const { return prefix_; }
  Kind kind() const { return kind_; }
  const std::vector<std::string>& field_names() const { return fields_; }
  // The field of that name, letter case ignored; -1 when there is none.
  int FieldIndex(std::string_view name) const;

  // The record buffer. Its fields stay where they are for the life of the
  // table (the evaluator reads them there): it is changed field by field.
  const Entry& buffer() const { return buffer_; }
  std::string& field(size_t i) { return buffer_.at(i); }
  // Copies `values` into the fields, empty ones for those it lacks.
  void SetBuffer(const Entry& values);
  void ClearBuffer() { SetBuffer({}); }

  // The entries, counted from 0; a group has none.
  virtual size_t Count() const = 0;
  virtual void Load(size_t i) = 0;    // entry i into the buffer
  virtual void Store(size_t i) = 0;   // the buffer into entry i
  virtual void Insert(size_t i) = 0;  // the buffer as a new entry i, i <= Count()
  virtual void Erase(size_t i) = 0;
  virtual void EraseAll() = 0;

  // The entry last read or written, counted from 1; 0 when there is none.
  size_t current = 0;

 private:
  std::string label_, prefix_;
  Kind kind_;
  std::vector<std::string> fields_;
  Entry buffer_;
};

// A list that keeps its own entries.
class MemoryList : public MemoryTable {
 public:
  using MemoryTable::MemoryTable;

  // Appends `entry`, padded with empty fields to the list's.
  void Append(Entry entry);
  const Entry& At(size_t i) const { return entries_.at(i); }
  void Empty() { EraseAll(); }

  size_t Count() const override { return entries_.size(); }
  void Load(size_t i) override { SetBuffer(entries_.at(i)); }
  void Store(size_t i) override { entries_.at(i) = buffer(); }
  void Insert(size_t i) override;
  void Erase(size_t i) override;
  void EraseAll() override;

 private:
  std::vector<Entry> entries_;
};

// The calling thread's list "M_".
MemoryList& MemoryListM();
// The calling thread's group "B_".
MemoryTable& MemoryGroupB();

// The transfer list "R_" of a table rebuild: one entry per record in transit,
// each the whole record image, however long, with the values of the record's
// memo fields, so that nothing of a record is cut on its way through. (As a
// memory table an entry shows its image alone; one written there has no memos.)
struct RecordImage {
  std::string record;
  std::vector<std::string> memos;
};
std::vector<RecordImage>& MemoryListR();

// The memory table that `name` (leading blanks removed, letter case and
// trailing blanks ignored) selects, with the kinds 4 and 5 that have no table:
// a name beginning with "_SQL" or "_EXC". The names "Q_" and "G_", kept for a
// list and a group that an application registers as its current ones, select
// nothing: none is registered.
struct MemorySelection {
  MemoryTable* table = nullptr;  // kinds 2 and 3
  int kind = 0;                  // 0: nothing selected
  std::string label;
  std::string prefix;
  int32_t handle = 0;  // non-zero for a table
};
MemorySelection FindMemoryTable(std::string_view name);

}  // namespace vrk::support
