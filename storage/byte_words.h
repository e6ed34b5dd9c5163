// Bytes eight at a time, for the hot loops over text.
//
// A word holds eight bytes in their memory order, byte k of the text in bits
// 8k..8k+7, whatever the machine's byte order; loads go through memcpy, so
// any address will do.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vrk::words {

inline constexpr uint64_t kHighBits = 0x8080808080808080;

// A word of eight copies of b.
constexpr uint64_t Repeat(uint8_t b) { return 0x0101010101010101 * b; }

inline uint64_t Load(const void* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// The n <= 8 bytes at p, the rest of the word zero.
inline uint64_t LoadShort(const uint8_t* p, size_t n) {
  auto load32 = [](const uint8_t* at) {
    uint32_t w;
    std::memcpy(&w, at, 4);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
    return uint64_t(w);
  };
  if (n == 8) return Load(p);
  // Two loads that overlap as far as needed; the bytes they share are equal.
  if (n >= 4) return load32(p) | (load32(p + n - 4) << (8 * (n - 4)));
  if (n == 0) return 0;
  return p[0] | (uint64_t(p[n / 2]) << (8 * (n / 2))) | (uint64_t(p[n - 1]) << (8 * (n - 1)));
}

// How many leading bytes of two words are equal; the words differ.
inline size_t SameBytes(uint64_t a, uint64_t b) { return size_t(std::countr_zero(a ^ b)) >> 3; }

// How many of the n leading bytes at a and at b are equal.
inline size_t SamePrefix(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t same = 0;
  for (; same + 8 <= n; same += 8) {
    const uint64_t x = Load(a + same), y = Load(b + same);
    if (x != y) return same + SameBytes(x, y);
  }
  while (same < n && a[same] == b[same]) ++same;
  return same;
}

// Whether none of the n bytes at p has its high bit set.
inline bool AllAscii(const uint8_t* p, size_t n) {
  uint64_t high = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) high |= Load(p + i);
  for (; i < n; ++i) high |= p[i];
  return (high & kHighBits) == 0;
}

// Length of the n bytes at p without the trailing bytes equal to b.
inline size_t LengthWithout(const uint8_t* p, size_t n, uint8_t b) {
  while (n >= 8) {
    uint64_t other = Load(p + n - 8) ^ Repeat(b);
    if (other) return n - (size_t(std::countl_zero(other)) >> 3);
    n -= 8;
  }
  while (n > 0 && p[n - 1] == b) --n;
  return n;
}

}  // namespace vrk::words
