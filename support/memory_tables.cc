/*
 * Builds the memory tables behind the names that FindMemoryTable resolves. Each is a thread_local
 * object made on a thread's first call, so every thread has its own table objects and buffers.
 * MemoryList keeps its entries itself. MemoryVarList and TransferList are views whose entries live
 * in the memory variable store and in MemoryListR(), and MemoryGroup has a buffer but no entries.
 * Every table gives its buffer fields to the expression evaluator by name when it is constructed.
 */
#include "support/memory_tables.h"

#include <limits>

#include "storage/text1251.h"
#include "support/expression.h"
#include "support/memory_vars.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

std::vector<std::string> Numbered(std::string_view prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(std::string(prefix) + std::to_string(i));
  return names;
}

// A group: its record, and no entries.
class MemoryGroup final : public MemoryTable {
 public:
  using MemoryTable::MemoryTable;
  // Count is 0 and each entry operation does nothing, so commands that walk entries find none and
  // only the buffer is used.
  size_t Count() const override { return 0; }
  void Load(size_t) override {}
  void Store(size_t) override {}
  void Insert(size_t) override {}
  void Erase(size_t) override {}
  void EraseAll() override {}
};

// The memory variables seen as a list. Names are stored in upper case and
// values cut as MemoryVar stores them; an entry put out of name order stays
// where it was put.
class MemoryVarList final : public MemoryTable {
 public:
  // Writes go through FromBuffer, which upper-cases the name and cuts both texts to the memory
  // variable widths, so an entry read back can differ from the buffer that was written.
  MemoryVarList() : MemoryTable("T_", "T_", kList, {"T_1", "T_2"}) {}
  size_t Count() const override { return MemoryVarStore().size(); }
  void Load(size_t i) override {
    const MemoryVarEntry& e = MemoryVarStore().at(i);
    SetBuffer({e.name, e.value});
  }
  void Store(size_t i) override { MemoryVarStore().at(i) = FromBuffer(); }
  void Insert(size_t i) override { MemoryVarStore().insert(MemoryVarStore().begin() + long(i), FromBuffer()); }
  void Erase(size_t i) override { MemoryVarStore().erase(MemoryVarStore().begin() + long(i)); }
  void EraseAll() override { MemoryVarStore().clear(); }

 private:
  MemoryVarEntry FromBuffer() {
    return {Upper1251(Cut(buffer()[0], kMemoryVarNameWidth)), Cut(buffer()[1], kMemoryVarValueWidth)};
  }
};

// The transfer list of a rebuild, one record image an entry.
class TransferList final : public MemoryTable {
 public:
  TransferList() : MemoryTable("R_", "R_", kList, {"R_1"}) {}
  size_t Count() const override { return MemoryListR().size(); }
  // Only the image is shown: Load fills R_1 alone, and Store or Insert build an image with no
  // memos, so storing over an entry drops the memo values it carried.
  void Load(size_t i) override { field(0) = MemoryListR().at(i).record; }
  void Store(size_t i) override { MemoryListR().at(i) = RecordImage{buffer()[0], {}}; }
  void Insert(size_t i) override { MemoryListR().insert(MemoryListR().begin() + long(i), RecordImage{buffer()[0], {}}); }
  void Erase(size_t i) override { MemoryListR().erase(MemoryListR().begin() + long(i)); }
  void EraseAll() override { MemoryListR().clear(); }
};

MemoryList& ListM1() {
  // Made on the calling thread's first call; each thread gets its own list and buffer.
  thread_local MemoryList list("_MEM1_", "M1_", MemoryTable::kList, Numbered("M1_", 20));
  return list;
}
MemoryList& ListM2() {
  thread_local MemoryList list("_MEM2_", "M2_", MemoryTable::kList, Numbered("M2_", 20));
  return list;
}
MemoryList& ListN() {
  thread_local MemoryList list("N_", "N_", MemoryTable::kList, {"G_CN", "G_CON", "G_OBJ", "G_PROVIDER"});
  return list;
}
MemoryTable& ListT() {
  thread_local MemoryVarList list;
  return list;
}
MemoryList& ListTT() {
  thread_local MemoryList list("TT_", "TT_", MemoryTable::kList, {"TT_1"});
  return list;
}
MemoryTable& ListR() {
  thread_local TransferList list;
  return list;
}

// The names each table is selected by, tested in this order.
constexpr struct {
  std::string_view names[2];
  // Accessors that return MemoryList& are wrapped in lambdas so that each row has this exact
  // function type; ListT, ListR and MemoryGroupB already match it.
  MemoryTable& (*table)();
} kMemoryTables[] = {
    {{"_MEMORY_", "M_"}, []() -> MemoryTable& { return MemoryListM(); }},
    {{"_MEM1_", "M1_"}, []() -> MemoryTable& { return ListM1(); }},
    {{"_MEM2_", "M2_"}, []() -> MemoryTable& { return ListM2(); }},
    {{"N_", {}}, []() -> MemoryTable& { return ListN(); }},
    {{"T_", {}}, ListT},
    {{"TT_", {}}, []() -> MemoryTable& { return ListTT(); }},
    {{"R_", "RSAV"}, ListR},
    {{"_BEGIN_", "B_"}, MemoryGroupB},
};

// Names that stand for the library's two command lists, which hold nothing.
constexpr struct {
  std::string_view start;
  int kind;
} kCommandLists[] = {{"_SQL", 4}, {"_EXC", 5}};

// Handles of the memory tables, beyond the registry's ordinals.
constexpr int32_t kFirstHandle = 1001;

}  // namespace

MemoryTable::MemoryTable(std::string_view label, std::string_view prefix, Kind kind, std::vector<std::string> fields)
    : label_(label), prefix_(prefix), kind_(kind), fields_(std::move(fields)), buffer_(fields_.size()) {
  // Each field's name is bound to the address of its string in buffer_, so buffer_ is sized here
  // once and never resized or replaced; SetBuffer and field() change the strings in place.
  for (size_t i = 0; i < fields_.size(); ++i)
    BindText(fields_[i], &buffer_[i], std::numeric_limits<size_t>::max());
}

int MemoryTable::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (EqualsIgnoreCase1251(fields_[i], name)) return int(i);
  return -1;
}

void MemoryTable::SetBuffer(const Entry& values) {
  // Assigns field by field rather than replacing buffer_, which would move the strings the
  // evaluator reads. Values beyond the field count are dropped: an Entry of 3 texts into a
  // 20-field buffer sets 3 fields and empties 17.
  for (size_t i = 0; i < buffer_.size(); ++i) buffer_[i] = i < values.size() ? values[i] : std::string();
}

void MemoryList::Append(Entry entry) {
  // resize both pads and cuts, so an entry longer than the field list loses its extra values.
  entry.resize(field_names().size());
  entries_.push_back(std::move(entry));
}

void MemoryList::Insert(size_t i) { entries_.insert(entries_.begin() + long(i), buffer()); }
void MemoryList::Erase(size_t i) { entries_.erase(entries_.begin() + long(i)); }
void MemoryList::EraseAll() { entries_.clear(); }

MemoryList& MemoryListM() {
  thread_local MemoryList list("_MEMORY_", "M_", MemoryTable::kList, Numbered("M_", 20));
  return list;
}

MemoryTable& MemoryGroupB() {
  thread_local MemoryGroup group("_BEGIN_", "B_", MemoryTable::kGroup, Numbered("B_", 20));
  return group;
}

std::vector<RecordImage>& MemoryListR() {
  thread_local std::vector<RecordImage> list;
  return list;
}

MemorySelection FindMemoryTable(std::string_view name) {
  const std::string key = Upper1251(TrimLeft(name));
  for (size_t i = 0; i < std::size(kMemoryTables); ++i) {
    for (std::string_view n : kMemoryTables[i].names) {
      if (n.empty() || !EqualsIgnoreCase1251(key, n)) continue;
      MemoryTable& t = kMemoryTables[i].table();
      // The handle comes from the row's place in kMemoryTables: "_MEM2_" at index 2 gets 1003, and
      // "B_" at index 7 gets 1008. Both names of a row give the same table and handle, and an
      // empty second name is skipped.
      return {&t, t.kind(), std::string(t.label()), std::string(t.prefix()), kFirstHandle + int32_t(i)};
    }
  }
  for (const auto& c : kCommandLists) {
    // Matched by prefix on the upper-cased key: " _sqlx " becomes "_SQLX " and is labelled
    // "_SQLX", with no table and handle 0.
    if (!key.starts_with(c.start)) continue;
    std::string label(TrimRight(key));
    return {nullptr, c.kind, label, label, 0};
  }
  // Any other name selects nothing: kind 0.
  return {};
}

}  // namespace vrk::support
