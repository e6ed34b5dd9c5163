#include "storage/collation.h"

#include <cstdint>

#include "storage/byte_words.h"
#include "storage/text1251.h"

namespace vrk {

namespace {

template <bool kNocase>
int Collate(int len_a, const void* a, int len_b, const void* b) {
  auto* pa = static_cast<const unsigned char*>(a);
  auto* pb = static_cast<const unsigned char*>(b);
  const unsigned char* ea = pa + len_a;
  const unsigned char* eb = pb + len_b;
  // Keys of one table share long beginnings ("02040608  ИНВ-..."): equal bytes
  // are equal characters, so only the rest needs decoding. Back up to the
  // start of the character the first difference falls in.
  size_t same = words::SamePrefix(pa, pb, size_t(len_a < len_b ? len_a : len_b));
  while (same > 0 && (pa[same] & 0xC0) == 0x80) --same;
  pa += same;
  pb += same;
  while (pa < ea || pb < eb) {
    unsigned char x = pa < ea ? NextCp1251Fast(pa, ea) : ' ';
    unsigned char y = pb < eb ? NextCp1251Fast(pb, eb) : ' ';
    if (kNocase && x != y) {
      x = Upper1251(x);
      y = Upper1251(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

int CollateW1251(int la, const void* a, int lb, const void* b) { return Collate<false>(la, a, lb, b); }
int CollateW1251Nocase(int la, const void* a, int lb, const void* b) { return Collate<true>(la, a, lb, b); }

}  // namespace vrk
