#include "storage/stored_form.h"

#include <cmath>
#include <string>
#include <string_view>
#include <cstdint>
#include <limits>

#include "storage/byte_words.h"
#include "storage/date_time.h"
#include "storage/record.h"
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

// Eight bytes at p, none of them zero and all below 0x80.
bool PlainAscii8(const unsigned char* p) {
  const uint64_t w = words::Load(p);
  return ((w | ((w - words::Repeat(1)) & ~w)) & words::kHighBits) == 0;
}

// A two-byte UTF-8 character of the code page at p.
bool TwoByteCharacter(const unsigned char* p, const unsigned char* end) {
  return end - p >= 2 && (p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80 &&
         detail::kTwoByte[detail::TwoByteIndex(p[0], p[1])] != 0;
}

// The characters of UTF-8 text from p to end, each of the code page in its
// one proper form, with no zero byte; with kCount, no more than `capacity`
// of them.
template <bool kCount>
bool CodePageText(const unsigned char* p, const unsigned char* end, uint32_t capacity) {
  unsigned loss = 0;
  uint32_t characters = 0;
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      // Eight ASCII characters at once where they run on; the test is
      // wasted on a Cyrillic letter, so it is made only after an ASCII one.
      if (end - p >= 8 && PlainAscii8(p)) {
        p += 8;
        characters += kCount ? 8 : 0;
      } else {
        if (b == 0) return false;
        ++p;
        characters += kCount ? 1 : 0;
      }
    } else if (TwoByteCharacter(p, end)) {
      // A run of Cyrillic letters, most often.
      do {
        p += 2;
        characters += kCount ? 1 : 0;
      } while (TwoByteCharacter(p, end));
    } else {
      const unsigned char* next = p;  // p itself stays in a register
      NextCp1251(next, end, &loss);
      p = next;
      characters += kCount ? 1 : 0;
    }
    if (kCount && characters > capacity) return false;
  }
  return loss == 0;
}

// UTF-8 of no more characters of the code page than the field holds, each in
// its one proper form (so that encoding the decoded bytes gives the same
// text), with no zero byte. A STRING's text has no trailing blank: its padding
// is never stored.
bool TextInStoredForm(const Field& f, sqlite3_value* value) {
  auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(value));
  const int bytes = sqlite3_value_bytes(value);
  if (bytes == 0) return true;
  const unsigned char* end = p + bytes;
  if (f.type == FieldType::String && end[-1] == ' ') return false;
  // A text of no more bytes than the field has characters cannot be too
  // long: its characters need not be counted.
  const uint32_t capacity = TextCapacity(f);
  return uint32_t(bytes) > capacity ? CodePageText<true>(p, end, capacity) : CodePageText<false>(p, end, capacity);
}

// NULL (no date or time), or the ISO text that the field's value gives back.
// The text is read only in its one fixed-width form of digits, and every
// field it reads into gives back those very digits: a text that reads is in
// its stored form.
bool DateTimeInStoredForm(const Field& f, sqlite3_value* value, int type) {
  if (type == SQLITE_NULL) return true;
  if (type != SQLITE_TEXT) return false;
  const std::string_view iso(reinterpret_cast<const char*>(sqlite3_value_text(value)), size_t(sqlite3_value_bytes(value)));
  uint8_t field[4] = {};
  return f.type == FieldType::Date ? DateFieldFromIso(iso, field) : TimeFieldFromIso(iso, field);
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
    case FieldType::Date:
    case FieldType::Time:
      return DateTimeInStoredForm(f, value, type);
    default:
      return false;
  }
}

}  // namespace vrk
