#include "storage/text1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "storage/byte_words.h"
#include "storage/text1251_tables.h"

namespace vrk {

using detail::CodePoint;
using detail::kHigh;

namespace {

// Code point -> byte for the characters outside ASCII and U+0410-U+044F.
int HighByte(char32_t cp) {
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == cp) return 0x80 + i;
  return -1;
}

// Upper-case partners of the lower-case letters of the code page.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = uint8_t(b);
  for (int b = 'a'; b <= 'z'; ++b) t[b] = uint8_t(b - 32);
  for (int b = 0xE0; b <= 0xFF; ++b) t[b] = uint8_t(b - 32);
  constexpr std::pair<uint8_t, uint8_t> pairs[] = {
      {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E},
      {0x9F, 0x8F}, {0xA2, 0xA1}, {0xBC, 0xA3}, {0xB4, 0xA5}, {0xB8, 0xA8}, {0xBA, 0xAA},
      {0xBF, 0xAF}, {0xB3, 0xB2}, {0xBE, 0xBD}};
  for (auto [lower, upper] : pairs) t[lower] = upper;
  return t;
}
constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

}  // namespace

namespace detail {
namespace {
constexpr std::array<unsigned char, 2048> MakeTwoByte() {
  std::array<unsigned char, 2048> t{};
  for (int b = 0x80; b < 0x100; ++b) {
    char32_t cp = CodePoint(uint8_t(b));
    if (cp >= 0x80 && cp < 0x800) t[TwoByteIndex(0xC0 | (cp >> 6), 0x80 | (cp & 0x3F))] = uint8_t(b);
  }
  return t;
}
}  // namespace
// Constant-initialized: usable from any static initializer.
constinit const std::array<unsigned char, 2048> kTwoByte = MakeTwoByte();
}  // namespace detail

void AppendUtf8(std::string_view cp1251, std::string* out) {
  size_t start = out->size();
  out->resize(start + 3 * cp1251.size());
  out->resize(start + EncodeUtf8(cp1251.data(), cp1251.size(), out->data() + start));
}

std::string ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size());
  AppendUtf8(cp1251, &out);
  return out;
}

unsigned char NextCp1251(const unsigned char*& p, const unsigned char* end, unsigned* loss) {
  uint8_t b = *p;
  if (b < 0x80) {
    ++p;
    return b;
  }
  auto lost = [&](unsigned bit) {
    if (loss) *loss |= bit;
  };
  size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
  if (len == 0 || size_t(end - p) < len) {
    ++p;
    lost(kNotUtf8);
    return '?';
  }
  char32_t cp = b & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    uint8_t c = p[k];
    if ((c & 0xC0) != 0x80) {
      ++p;
      lost(kNotUtf8);
      return '?';
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  p += len;
  // The smallest code point each length may carry; anything below is an
  // overlong form.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) lost(kNotUtf8);
  if (cp >= 0x0410 && cp <= 0x044F) return uint8_t(0xC0 + (cp - 0x0410));
  int byte = HighByte(cp);
  if (byte < 0) {
    lost(kOutsideCodePage);
    return '?';
  }
  return uint8_t(byte);
}

bool AppendCp1251(std::string_view utf8, std::string* out, unsigned* loss) {
  unsigned met = 0;
  auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  auto* end = p + utf8.size();
  while (p < end) out->push_back(char(NextCp1251Fast(p, end, &met)));
  if (loss) *loss |= met;
  return met == 0;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendCp1251(utf8, &out);
  return out;
}

unsigned char Upper1251(unsigned char c) { return kUpper[c]; }

std::string Upper1251(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(kUpper[uint8_t(c)]);
  return out;
}

std::string_view TrimRight(std::string_view text) {
  // An all-blank text gives the empty start of itself, not a view of nothing:
  // callers hand the pointer on to fwrite and memcpy.
  return text.substr(0, words::LengthWithout(reinterpret_cast<const uint8_t*>(text.data()), text.size(), ' '));
}

bool IsBlank(std::string_view text) { return TrimRight(text).empty(); }

namespace {
// Texts compare as if the shorter one were padded with blanks to the length of
// the longer, which is how fixed-width fields compare.
template <typename Map>
int ComparePadded(std::string_view a, std::string_view b, Map map) {
  size_t n = a.size() > b.size() ? a.size() : b.size();
  // Equal bytes map alike: their common beginning is passed over at once.
  const size_t same = words::SamePrefix(reinterpret_cast<const uint8_t*>(a.data()),
                                        reinterpret_cast<const uint8_t*>(b.data()), std::min(a.size(), b.size()));
  for (size_t i = same; i < n; ++i) {
    int x = map(i < a.size() ? uint8_t(a[i]) : uint8_t(' '));
    int y = map(i < b.size() ? uint8_t(b[i]) : uint8_t(' '));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
}  // namespace

int Compare1251(std::string_view a, std::string_view b) {
  return ComparePadded(a, b, [](uint8_t c) { return int(c); });
}

int CompareIgnoreCase1251(std::string_view a, std::string_view b) {
  return ComparePadded(a, b, [](uint8_t c) { return int(kUpper[c]); });
}

bool EqualsIgnoreCase1251(std::string_view a, std::string_view b) {
  return CompareIgnoreCase1251(a, b) == 0;
}

}  // namespace vrk
