// Old and new tables of a conversion in a scratch folder, named as the passes
// name them: the old tables in "LPU_MT.OLD", the new ones in "LPU_MT.TPS",
// read and written through the program's own tables.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layouts/layouts.h"
#include "layouts/program_tables.h"
#include "storage/date_time.h"
#include "tests/storage/test_tables.h"
#include "vrkcvt191/copy_table.h"
#include "vrkcvt191/run_state.h"

namespace vrk::testing {

// Field values of a record: field name, value as UTF-8 text (numeric and
// DATE fields read it as a number, a DATE as its day number or as
// "YYYY-MM-DD", which also takes dates the day numbers do not reach).
using Values = std::vector<std::pair<std::string, std::string>>;

// A day number as a value text.
inline std::string Day(int year, int month, int day) { return std::to_string(DayNumber(year, month, day)); }

class ConversionTest : public ::testing::Test {
 public:
  ConversionTest() {
    // As at the start of the program: every record buffer blank and zero.
    layouts::ProgramTables& tables = layouts::Vrkcvt191Tables();
    for (size_t i = 0; i < tables.size(); ++i) tables.at(i).Clear();
    prefixes = {dir / "LPU_MT.OLD" + "\\!", dir / "LPU_MT.TPS" + "\\!"};
  }

  // A fresh pair of old and new files, for a loop over cases.
  void NewSet(const std::string& tag) {
    prefixes = {dir / (tag + ".OLD") + "\\!", dir / (tag + ".TPS") + "\\!"};
    ui::Window* window = run.window;
    run = converter::RunState{};
    run.window = window;
  }

  static Table& Program(std::string_view label) { return layouts::Vrkcvt191Tables()[label]; }

  // The old table `name` written through the declaration `label`, opened for
  // adding; CloseOld before the copy.
  Table& OpenOld(std::string_view label, std::string_view name) {
    Table& t = Program(label);
    t.name_variable() = prefixes.source + std::string(name);
    EXPECT_EQ(t.CREATE(), 0) << label;
    EXPECT_EQ(t.OPEN(kReadWriteShared), 0) << label;
    EXPECT_EQ(LOGOUT(10, {&t}), 0);
    return t;
  }
  static void AddOld(Table& t, const Values& values) {
    t.Clear();
    for (const auto& [field, value] : values) {
      const int i = t.FieldIndex(field);
      if (i >= 0 && t.layout().layout().fields[size_t(i)].type == FieldType::Date &&
          DateFieldFromIso(value, t.FieldAt(size_t(i))))
        continue;
      SetField(t, field.c_str(), value);
    }
    ASSERT_EQ(t.ADD(), 0) << "old record refused: " << ErrorText();
  }
  static void CloseOld(Table& t) {
    EXPECT_EQ(COMMIT(), 0);
    t.CLOSE();
    t.Clear();
  }
  void MakeOld(std::string_view label, std::string_view name, const std::vector<Values>& records) {
    Table& t = OpenOld(label, name);
    for (const Values& r : records) AddOld(t, r);
    CloseOld(t);
  }

  enum class Dates { kDayNumbers, kIso };
  // The records of the new table `name` in stored order, read through a
  // declaration of its own: each record as the texts of `fields` joined by
  // "|" (text without trailing blanks, numbers as numbers, dates as day
  // numbers or as "YYYY-MM-DD", no date as 0 or empty).
  std::vector<std::string> Read(std::string_view label, std::string_view name,
                                const std::vector<std::string>& fields, Dates dates = Dates::kDayNumbers) {
    Table t{*layouts::FindDeclaration(layouts::Program::Vrkcvt191, label)};
    t.name_variable() = prefixes.destination + std::string(name);
    std::vector<std::string> rows;
    if (t.OPEN(kReadOnlyShared) != 0) {
      ADD_FAILURE() << "cannot open the new " << name << ": " << ErrorCode();
      return rows;
    }
    for (const std::string& field : fields) {
      if (t.FieldIndex(field) >= 0) continue;
      ADD_FAILURE() << name << " has no field " << field;
      t.CLOSE();
      return rows;
    }
    t.SET();
    while (t.NEXT() == 0) {
      std::string row;
      for (size_t i = 0; i < fields.size(); ++i) {
        const int f = t.FieldIndex(fields[i]);
        const bool iso = dates == Dates::kIso && f >= 0 && t.layout().layout().fields[size_t(f)].type == FieldType::Date;
        row += (i ? "|" : "") + (iso ? DateFieldIso(t.FieldAt(size_t(f))).value_or("") : Text(t, fields[i].c_str()));
      }
      rows.push_back(row);
    }
    t.CLOSE();
    return rows;
  }

  // The storage code of opening the new table `name` (0: it exists).
  int OpenNew(std::string_view label, std::string_view name) {
    Table t{*layouts::FindDeclaration(layouts::Program::Vrkcvt191, label)};
    t.name_variable() = prefixes.destination + std::string(name);
    int code = t.OPEN(kReadOnlyShared);
    t.CLOSE();
    return code;
  }

  void Copy(std::string_view name, int case_number) {
    converter::CopyTable(run, prefixes, name, case_number);
  }

  // The log in UTF-8, one entry per line.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::string log = ToUtf8(run.SS);
    for (size_t at = 0; at < log.size();) {
      size_t end = log.find("\r\n", at);
      if (end == std::string::npos) end = log.size();
      lines.push_back(log.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  TempDir dir;
  converter::RunState run;
  converter::TablePrefixes prefixes;
};

// A count line as the log shows it, with the time the run state holds.
inline std::string CountLine(std::string_view name, int64_t count, int32_t t4) {
  return ToUtf8(converter::Column(FromUtf8(name), converter::kNameColumn)) + "  Зп: " +
         converter::Column(std::to_string(count), converter::kCountColumn) + "    Время=" +
         converter::FormatT4(t4);
}

// An error line with one of the texts of its own.
inline std::string ErrorLine(std::string_view name, std::string_view utf8_error) {
  return ToUtf8(converter::Column(FromUtf8(name), converter::kNameColumn) +
                converter::Column(FromUtf8(utf8_error), converter::kErrorColumn));
}

}  // namespace vrk::testing
