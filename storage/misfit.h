// Values of a file that do not fit their fields.
//
// The database files are SQLite databases that any SQLite client may write,
// so a column may hold a value its field cannot carry exactly: a number out
// of the field's range, text wider than the field or with characters outside
// Windows-1251, a date that is not one. Reading still fills the record buffer
// (the value as near as the field allows, see docs/storage-format.md), and
// the table counts the value as a misfit of its field.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "storage/declaration.h"

namespace vrk {

enum class MisfitKind : uint8_t {
  kOutOfRange,   // a number beyond what the field holds
  kNotFinite,    // infinity or NaN where only finite numbers go
  kFraction,     // a fraction in a whole-number field
  kTooPrecise,   // more digits than the field keeps exactly (places, a double's precision)
  kNotNumber,    // text in a number field that is not a number
  kTooLong,      // text or bytes longer than the field
  kNotUtf8,      // text that is not UTF-8
  kNotCodePage,  // characters outside Windows-1251
  kZeroByte,     // a zero byte inside a CSTRING's text
  kNotDate,      // text in a DATE column that is not YYYY-MM-DD
  kNotTime,      // text in a TIME column that is not HH:MM:SS.cc
  kWrongSize,    // raw bytes of another size than the field's
  kWrongClass,   // a number or bytes where the field takes neither
};

// What was wrong, in English, for the tools: "text longer than the field".
std::string_view MisfitText(MisfitKind kind);

// One value of the record last read that did not fit.
struct MisfitValue {
  std::string_view field;  // field or memo name, Windows-1251, without prefix
  MisfitKind kind;
};

// Counts of misfits by column (fields, then memo fields) and the misfits of
// the record last read. Sized once for its layout: counting allocates nothing.
class MisfitTally {
 public:
  explicit MisfitTally(const Layout& layout);

  void StartRecord() { last_.clear(); }
  void Count(size_t column, MisfitKind kind) {
    ++counts_[column];
    last_.push_back({names_[column], kind});
  }
  void Reset();

  size_t columns() const { return names_.size(); }
  std::string_view name(size_t column) const { return names_[column]; }
  int64_t count(size_t column) const { return counts_[column]; }
  std::span<const MisfitValue> last() const { return last_; }

 private:
  std::vector<std::string_view> names_;
  std::vector<int64_t> counts_;
  std::vector<MisfitValue> last_;  // capacity for every column, reserved once
};

}  // namespace vrk
