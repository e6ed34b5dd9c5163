// Declarations and helpers shared by the storage tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "storage/declaration.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "tests/temp_dir.h"

namespace vrk::testing {

// A layout with a field of every type and keys of every kind.
inline constexpr Field kPeopleFields[] = {
    F("ID", "LONG"),         F("NAME", "STRING(20)"),   F("CITY", "STRING(20)"),
    F("BORN", "DATE"),       F("AT", "TIME"),           F("SUM", "DECIMAL(13,3)"),
    F("RATE", "REAL"),       F("FLAG", "BYTE"),         F("NUM", "SHORT"),
    F("NOTE", "CSTRING(30)"),
};
inline constexpr Key kPeopleKeys[] = {
    K("KID", "ID", kNocase | kPrimary, "Kid"),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KCITY", "CITY -BORN", kDup | kOpt | kNocase),
    K("KEXACT", "NAME", kDup),
};
inline constexpr Layout kPeople{kPeopleFields, kPeopleKeys};
inline constexpr Declaration kPeopleDecl{"PEOPLE", "PPL", &kPeople};

// The same table as another program would declare it: one field wider.
inline constexpr Field kPeopleWiderFields[] = {
    F("ID", "LONG"),         F("NAME", "STRING(21)"),   F("CITY", "STRING(20)"),
    F("BORN", "DATE"),       F("AT", "TIME"),           F("SUM", "DECIMAL(13,3)"),
    F("RATE", "REAL"),       F("FLAG", "BYTE"),         F("NUM", "SHORT"),
    F("NOTE", "CSTRING(30)"),
};
inline constexpr Layout kPeopleWider{kPeopleWiderFields, kPeopleKeys};
inline constexpr Declaration kPeopleWiderDecl{"PEOPLEO", "PPLO", &kPeopleWider};

inline void SetField(Table& t, const char* field, std::string_view utf8) {
  int i = t.FieldIndex(field);
  ASSERT_GE(i, 0) << field;
  SetText(t.layout().layout().fields[size_t(i)], t.FieldAt(size_t(i)), FromUtf8(utf8));
}

inline void SetNumber(Table& t, const char* field, int64_t v) {
  int i = t.FieldIndex(field);
  SetInteger(t.layout().layout().fields[size_t(i)], t.FieldAt(size_t(i)), v);
}

// The field's value as UTF-8 text without padding blanks.
inline std::string Text(const Table& t, const char* field) {
  int i = t.FieldIndex(field);
  return ToUtf8(TrimRight(GetText(t.layout().layout().fields[size_t(i)], t.FieldAt(size_t(i)))));
}

inline int AddPerson(Table& t, int id, std::string_view name, std::string_view city = "", int born = 0) {
  t.Clear();
  SetNumber(t, "ID", id);
  SetField(t, "NAME", name);
  SetField(t, "CITY", city);
  SetNumber(t, "BORN", born);
  return t.ADD();
}

// A new PEOPLE table in LPU_MT.TPS of a scratch folder, open for reading and
// writing.
class PeopleTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = dir / "LPU_MT.TPS";
    people.name_variable() = file + "\\!PEOPLE";
    ASSERT_EQ(people.CREATE(), 0) << ErrorText() << FileErrorText();
    ASSERT_EQ(people.OPEN(kReadWriteShared), 0) << ErrorText();
  }
  TempDir dir;
  std::string file;
  Table people{kPeopleDecl};
};

// Reads on with NEXT (or PREVIOUS) and lists a field of every record met.
inline std::string ReadAll(Table& t, const char* field, bool forward = true) {
  std::string out;
  for (int n = 0; (forward ? t.NEXT() : t.PREVIOUS()) == 0; ++n) out += (n ? "," : "") + Text(t, field);
  return out;
}

}  // namespace vrk::testing
