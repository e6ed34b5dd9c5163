// The tables of the Windows-1251 code page shared by the conversions.
//
// Internal to storage/.
#pragma once

#include <array>
#include <cstdint>

namespace vrk::detail {

// Unicode code points of the bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F and
// 0x00-0x7F are ASCII.
inline constexpr char16_t kHigh[64] = {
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
  // Per byte: the UTF-8 sequence, padded to four bytes for whole-word
  // stores, and its length.
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> length{};
};

constexpr Utf8Table MakeUtf8Table() {
  Utf8Table t;
  for (int b = 0; b < 256; ++b) {
    char32_t cp = CodePoint(uint8_t(b));
    if (cp < 0x80) {
      t.bytes[b] = {char(cp), 0, 0, 0};
      t.length[b] = 1;
    } else if (cp < 0x800) {
      t.bytes[b] = {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F)), 0, 0};
      t.length[b] = 2;
    } else {
      t.bytes[b] = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)),
                    char(0x80 | (cp & 0x3F)), 0};
      t.length[b] = 3;
    }
  }
  return t;
}
inline constexpr Utf8Table kUtf8 = MakeUtf8Table();

}  // namespace vrk::detail
