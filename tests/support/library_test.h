// The frame of the support library's tests on real files: a scratch folder,
// the Russian texts, the scripted window backend in force, and a clean
// library state (memory variables, error state, message text, the registry's
// open tables, the table session) before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "layouts/layouts.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "support/guarded_open.h"
#include "support/library_message.h"
#include "support/memory_vars.h"
#include "support/run_time_texts.h"
#include "support/table_registry.h"
#include "support/table_session.h"
#include "support/window_backend.h"
#include "tests/sqlite_shell.h"
#include "tests/support/cp1251.h"
#include "tests/temp_dir.h"
#include "ui/scripted_backend.h"

namespace vrk::testing {

class LibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { support::InstallRussianTexts(); }
  void SetUp() override {
    previous_ = support::SetBackend(&ui_);
    support::MemoryVar("", "FREE");
    ClearError();
    support::SetLibraryMessage("");
  }
  void TearDown() override {
    support::TableSession("KILL", "");
    for (const support::RegistryEntry& e : support::RegistryEntries()) {
      while (e.use_counter > 0) support::ReleaseTable(e.label());
      e.table->CLOSE();
    }
    support::SetBackend(previous_);
  }

  // The Windows-1251 name of a file in the scratch folder.
  std::string File(const std::string& name) const { return W(dir_ / name); }
  // The physical name of a table in a database file of the scratch folder.
  std::string TableName(const std::string& file, std::string_view table) const {
    return File(file) + "\\!" + std::string(table);
  }

  ui::ScriptedBackend ui_;
  TempDir dir_;

 private:
  ui::Backend* previous_ = nullptr;
};

inline const Declaration& Decl(std::string_view label) {
  return *layouts::FindDeclaration(layouts::Program::Vrkcvt191, label);
}

// Sets a field of the table's record from UTF-8 text or a number.
inline void Put(Table& t, std::string_view field, std::string_view utf8) {
  int i = t.FieldIndex(field);
  ASSERT_GE(i, 0) << field;
  SetText(t.layout().layout().fields[size_t(i)], t.FieldAt(size_t(i)), W(utf8));
}
// A field's value as UTF-8 text without its padding.
inline std::string Get(const Table& t, std::string_view field) {
  int i = t.FieldIndex(field);
  if (i < 0) return "<no field " + std::string(field) + ">";
  return U(TrimRight(GetText(t.layout().layout().fields[size_t(i)], t.FieldAt(size_t(i)))));
}

// What a call that ends the program threw; nothing when it returned.
template <typename F>
std::optional<support::ProgramHalt> HaltOf(F&& call) {
  try {
    call();
  } catch (const support::ProgramHalt& halt) {
    return halt;
  }
  return std::nullopt;
}

}  // namespace vrk::testing
