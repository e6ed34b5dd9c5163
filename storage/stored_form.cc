#include "storage/stored_form.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// The bits set in a 16-bit mask, without the instruction that not every
// x86-64 has (std::popcount would call a library routine).
uint32_t SetBits16(uint32_t x) {
  x -= (x >> 1) & 0x5555;
  x = (x & 0x3333) + ((x >> 2) & 0x3333);
  x = (x + (x >> 4)) & 0x0F0F;
  return (x + (x >> 8)) & 0x1F;
}

// The sixteen bytes at p, starting a character, taken as far as they hold
// only ASCII other than zero and letters of the Russian alphabet (А to я, Ё
// and ё: two bytes each): all sixteen, or the first fifteen when a letter
// begins at the last; 0 when they hold anything else, which the
// character-by-character path then decides on. With kCount, adds the
// characters taken.
template <bool kCount>
int RussianBlock(const unsigned char* p, uint32_t* characters) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  auto bits = [](__m128i m) { return unsigned(_mm_movemask_epi8(m)); };
  auto is = [&](unsigned char b) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(char(b))); };
  const unsigned ascii = bits(_mm_cmpgt_epi8(v, _mm_setzero_si128()));  // 0x01..0x7F
  if (ascii == 0xFFFF) {
    if (kCount) *characters += 16;
    return 16;
  }
  // As signed bytes 0x80..0x8F are -128..-113 and 0x90..0xBF are -112..-65.
  const __m128i below_90 = _mm_cmpgt_epi8(_mm_set1_epi8(-112), v);
  const __m128i from_90 = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-113)), _mm_cmpgt_epi8(_mm_set1_epi8(-64), v));
  unsigned d0 = bits(is(0xD0)), d1 = bits(is(0xD1));
  // A letter that begins at the last byte is left to the next sixteen.
  const int bytes = (d0 | d1) & 0x8000 ? 15 : 16;
  const unsigned all = (1u << bytes) - 1;
  d0 &= all;
  d1 &= all;
  // D0 81 (Ё), D0 90..BF (А..п); D1 80..8F (р..я), D1 91 (ё).
  const unsigned after_d0 = bits(_mm_or_si128(from_90, is(0x81)));
  const unsigned after_d1 = bits(_mm_or_si128(below_90, is(0x91)));
  const unsigned second = ((d0 << 1) & after_d0) | ((d1 << 1) & after_d1);
  if (((d0 | d1) << 1) != second || ((ascii | d0 | d1 | second) & all) != all) return 0;
  if (kCount) *characters += uint32_t(bytes) - SetBits16(second);
  return bytes;
}
#endif

// The characters of UTF-8 text from p to end, each of the code page in its
// one proper form, with no zero byte; with kCount, no more than `capacity`
// of them.
template <bool kCount>
bool CodePageText(const unsigned char* p, const unsigned char* end, uint32_t capacity) {
  unsigned loss = 0;
  uint32_t characters = 0;
  while (p < end) {
#if defined(__SSE2__)
    if (end - p >= 16) {
      if (const int n = RussianBlock<kCount>(p, &characters)) {
        p += n;
        if (kCount && characters > capacity) return false;
        continue;
      }
    }
    // Character by character at least to the end of those sixteen bytes.
    const unsigned char* const stop = end - p > 16 ? p + 16 : end;
#else
    const unsigned char* const stop = end;
#endif
    while (p < stop) {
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
