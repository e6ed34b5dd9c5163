/*
 * Builds a Table for each declaration of a program, in declaration order, and finds them by label
 * with case ignored, the first match winning. A second pass rebuilds each alias, so even a partner
 * declared later already exists to lend its NAME variable.
 */
#include "layouts/program_tables.h"

#include <stdexcept>
#include <string>

#include "storage/text1251.h"

namespace vrk::layouts {

ProgramTables::ProgramTables(Program program) {
  std::span<const Declaration> declarations = Declarations(program);
  tables_.reserve(declarations.size());
  for (const Declaration& d : declarations) tables_.push_back(std::make_unique<Table>(d));
  // An alias takes its partner's NAME variable, whichever comes first.
  for (auto& t : tables_) {
    const Declaration& d = t->declaration();
    if (d.alias_of.empty()) continue;
    Table* partner = Find(d.alias_of);
    if (!partner) throw std::logic_error("alias without partner: " + std::string(d.label));
    t = std::make_unique<Table>(d, partner->shared_name());
  }
}

Table* ProgramTables::Find(std::string_view label) {
  for (auto& t : tables_)
    if (EqualsIgnoreCase1251(t->declaration().label, label)) return t.get();
  return nullptr;
}

Table& ProgramTables::operator[](std::string_view label) {
  Table* t = Find(label);
  if (!t) throw std::out_of_range("no declaration " + std::string(label));
  return *t;
}

ProgramTables& Vrkcvt191Tables() {
  // Constructed on the calling thread's first call and kept until that thread ends; if the
  // constructor throws, the next call tries again.
  thread_local ProgramTables tables(Program::Vrkcvt191);
  return tables;
}

}  // namespace vrk::layouts
