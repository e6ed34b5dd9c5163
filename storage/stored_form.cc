#include "storage/stored_form.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "storage/text1251.h"

namespace vrk {

namespace {

bool InRange(const Field& f, int64_t v) {
  switch (f.type) {
    case FieldType::Byte: return v >= 0 && v <= 255;
    case FieldType::Short: return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    default: return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  }
}

// UTF-8 of at most `width` characters of the code page, each in its one
// proper form (so that encoding the decoded bytes gives the same text), with
// no zero byte. A STRING's text has no trailing blank: its padding is never
// stored.
bool TextInStoredForm(const Field& f, sqlite3_value* value) {
  auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(value));
  const int bytes = sqlite3_value_bytes(value);
  if (bytes == 0) return true;
  const unsigned char* end = p + bytes;
  if (f.type == FieldType::String && end[-1] == ' ') return false;
  unsigned loss = 0;
  uint32_t characters = 0;
  while (p < end) {
    if (*p == 0 || ++characters > f.width) return false;
    NextCp1251Fast(p, end, &loss);
  }
  return loss == 0;
}

}  // namespace

bool InStoredForm(const Field& f, sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long:
      return type == SQLITE_INTEGER && InRange(f, sqlite3_value_int64(value));
    case FieldType::Real: {
      if (type != SQLITE_FLOAT) return false;
      const double v = sqlite3_value_double(value);
      return !std::isnan(v) && !(v == 0 && std::signbit(v));
    }
    case FieldType::String:
    case FieldType::CString:
      return type == SQLITE_TEXT && TextInStoredForm(f, value);
    default:
      return false;
  }
}

}  // namespace vrk
