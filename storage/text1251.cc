#include "storage/text1251.h"

#include <array>
#include <cstdint>

namespace vrk {

namespace {

// Unicode code points of the bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F and
// 0x00-0x7F are ASCII.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr char32_t CodePoint(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHigh[b - 0x80];
}

struct Utf8Table {
  // Per byte: the UTF-8 sequence and its length.
  std::array<std::array<char, 3>, 256> bytes{};
  std::array<uint8_t, 256> length{};
};

constexpr Utf8Table MakeUtf8Table() {
  Utf8Table t;
  for (int b = 0; b < 256; ++b) {
    char32_t cp = CodePoint(uint8_t(b));
    if (cp < 0x80) {
      t.bytes[b] = {char(cp), 0, 0};
      t.length[b] = 1;
    } else if (cp < 0x800) {
      t.bytes[b] = {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F)), 0};
      t.length[b] = 2;
    } else {
      t.bytes[b] = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)),
                    char(0x80 | (cp & 0x3F))};
      t.length[b] = 3;
    }
  }
  return t;
}
constexpr Utf8Table kUtf8 = MakeUtf8Table();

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
constexpr std::array<unsigned char, 128> MakeCyrillicBlock() {
  std::array<unsigned char, 128> t{};
  for (int b = 0x80; b < 0x100; ++b) {
    char32_t cp = CodePoint(uint8_t(b));
    if (cp >= 0x0400 && cp < 0x0480) t[cp - 0x0400] = uint8_t(b);
  }
  return t;
}
}  // namespace
// Constant-initialized: usable from any static initializer.
constinit const std::array<unsigned char, 128> kCyrillicBlock = MakeCyrillicBlock();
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

Decoded DecodeUtf8To1251(std::string_view utf8, char* out, size_t cap) {
  auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
  auto* p = begin;
  auto* end = p + utf8.size();
  Decoded d;
  size_t n = 0;
  // The hot loop of reading records: ASCII and the two-byte Cyrillic letters
  // inline, everything else through the general decoder.
  while (n < cap && end - p >= 2) {
    unsigned b = p[0], c = p[1];
    if (b < 0x80) {
      out[n++] = char(b);
      ++p;
      continue;
    }
    if ((b & 0xFE) == 0xD0 && (c & 0xC0) == 0x80) {
      unsigned char byte = detail::kCyrillicBlock[((b & 1) << 6) | (c & 0x3F)];
      if (byte) {
        out[n++] = char(byte);
        p += 2;
        continue;
      }
    }
    out[n++] = char(NextCp1251(p, end, &d.loss));
  }
  while (n < cap && p < end) out[n++] = char(NextCp1251(p, end, &d.loss));
  d.written = n;
  d.consumed = size_t(p - begin);
  return d;
}

size_t EncodeUtf8(const char* cp1251, size_t n, char* out) {
  char* o = out;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = uint8_t(cp1251[i]);
    if (b < 0x80) {
      *o++ = char(b);
    } else {
      const auto& seq = kUtf8.bytes[b];
      uint8_t len = kUtf8.length[b];
      o[0] = seq[0];
      o[1] = seq[1];
      if (len == 3) o[2] = seq[2];
      o += len;
    }
  }
  return size_t(o - out);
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
  size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

bool IsBlank(std::string_view text) { return TrimRight(text).empty(); }

namespace {
// Texts compare as if the shorter one were padded with blanks to the length of
// the longer, which is how fixed-width fields compare.
template <typename Map>
int ComparePadded(std::string_view a, std::string_view b, Map map) {
  size_t n = a.size() > b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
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
