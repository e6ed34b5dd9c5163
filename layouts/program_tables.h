// The tables of one program at run time: a Table (record buffer and NAME
// variable) for each of its declarations, the alias declarations sharing their
// partner's NAME variable. A program keeps one set per thread for its whole
// run, so a record buffer keeps its values from one use to the next.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "layouts/layouts.h"
#include "storage/table.h"

namespace vrk::layouts {

class ProgramTables {
 public:
  explicit ProgramTables(Program program);
  ProgramTables(const ProgramTables&) = delete;
  ProgramTables& operator=(const ProgramTables&) = delete;

  // By label, letter case ignored; nullptr when the program has no such declaration.
  Table* Find(std::string_view label);
  // By label; an unknown label is a programming error (std::out_of_range).
  Table& operator[](std::string_view label);
  // In the program's declaration order.
  size_t size() const { return tables_.size(); }
  Table& at(size_t index) { return *tables_[index]; }

 private:
  std::vector<std::unique_ptr<Table>> tables_;
};

// The calling thread's tables of vrkcvt191.
ProgramTables& Vrkcvt191Tables();

}  // namespace vrk::layouts
