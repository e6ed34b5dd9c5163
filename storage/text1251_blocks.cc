// DecodeUtf8To1251 and EncodeUtf8: the conversions of every text column read
// and written. Runs of ASCII and of the letters А-я go sixteen bytes at a
// time with the vector instructions of the machine; anything else, and every
// machine without them, takes the table of each character.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "storage/byte_words.h"
#include "storage/text1251.h"
#include "storage/text1251_tables.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vrk {

namespace {

// The exact decoder from p on, at most until stop or cap.
void DecodeCharacters(const unsigned char*& p, const unsigned char* stop, const unsigned char* end, char* out,
                      size_t cap, size_t& n, unsigned& loss) {
  while (n < cap && p < stop) out[n++] = char(NextCp1251Fast(p, end, &loss));
}

// The UTF-8 of the n bytes at in, written at out, which has room for 3 * n.
size_t EncodeCharacters(const uint8_t* in, size_t n, char* out) {
  char* o = out;
  // Whole sequences stored, of which the next byte's overwrites the padding:
  // every byte but the last leaves room for four bytes.
  for (size_t i = 0; i + 1 < n; ++i) {
    std::memcpy(o, detail::kUtf8.bytes[in[i]].data(), 4);
    o += detail::kUtf8.length[in[i]];
  }
  if (n > 0) {
    std::memcpy(o, detail::kUtf8.bytes[in[n - 1]].data(), 3);
    o += detail::kUtf8.length[in[n - 1]];
  }
  return size_t(o - out);
}

#if defined(__x86_64__)

// The code from here on may use SSSE3; it runs only where HaveBlocks().
#pragma GCC push_options
#pragma GCC target("ssse3")

// For each mask of the bytes to keep out of eight, the shuffle that moves them
// to the front, and how many they are.
struct Packing {
  std::array<std::array<uint8_t, 8>, 256> order{};
  std::array<uint8_t, 256> count{};
};

constexpr Packing MakePacking() {
  Packing t;
  for (int m = 0; m < 256; ++m) {
    int n = 0;
    for (int i = 0; i < 8; ++i)
      if (m & (1 << i)) t.order[m][n++] = uint8_t(i);
    t.count[m] = uint8_t(n);
  }
  return t;
}
constexpr Packing kPacking = MakePacking();

// For four bytes as pairs of a lead and a second byte, the mask of the pair
// bytes to keep: the second bytes, and the leads of the bytes beyond ASCII
// (bits of `high`).
constexpr std::array<uint8_t, 16> MakeLeadsKept() {
  std::array<uint8_t, 16> t{};
  for (int high = 0; high < 16; ++high) {
    int m = 0xAA;
    for (int i = 0; i < 4; ++i)
      if (high & (1 << i)) m |= 1 << (2 * i);
    t[high] = uint8_t(m);
  }
  return t;
}
constexpr std::array<uint8_t, 16> kLeadsKept = MakeLeadsKept();

// The last left < 17 bytes at p, padded with zero bytes to 16.
__m128i LoadShort(const unsigned char* p, size_t left) {
  if (left <= 8) return _mm_cvtsi64_si128(int64_t(words::LoadShort(p, left)));
  return _mm_set_epi64x(int64_t(words::LoadShort(p + 8, left - 8)), int64_t(words::Load(p)));
}

// Decodes the 16 bytes in v, with the byte after them in next, when they hold
// nothing but ASCII and the letters А-я. Writes up to 16 bytes at out, their
// number in *written, and returns how many bytes it took (16, or 17 with a
// lead byte last); 0, having written nothing, for any other bytes.
__attribute__((always_inline)) inline size_t DecodeBlock(__m128i v, unsigned next, char* out, size_t* written) {
  unsigned high = unsigned(_mm_movemask_epi8(v));
  if (high == 0) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    *written = 16;
    return 16;
  }
  auto bytes = [](int b) { return _mm_set1_epi8(char(b)); };
  __m128i lead = _mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xFE)), bytes(0xD0));  // D0 or D1
  unsigned leads = unsigned(_mm_movemask_epi8(lead));
  unsigned conts = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xC0)), bytes(0x80))));
  // Every byte beyond ASCII a lead byte or the continuation right after one.
  if (high != (leads | conts) || conts != ((leads << 1) & 0xFFFF)) return 0;
  size_t took = 16;
  if (leads & 0x8000) {
    if ((next & 0xC0) != 0x80) return 0;
    took = 17;
  }
  // After D0 the continuations 90-BF are А-п (C0-EF), after D1 80-8F р-я
  // (F0-FF): the low six bits of the continuation plus B0, or plus F0.
  __m128i following = _mm_or_si128(_mm_srli_si128(v, 1), _mm_slli_si128(_mm_cvtsi32_si128(int(next)), 15));
  __m128i low = _mm_and_si128(following, bytes(0x3F));
  __m128i d1 = _mm_cmpeq_epi8(v, bytes(0xD1));
  __m128i upper_half = _mm_cmpgt_epi8(low, bytes(0x0F));
  if (unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(upper_half, d1))) & leads) return 0;
  __m128i letter = _mm_add_epi8(low, _mm_add_epi8(bytes(0xB0), _mm_and_si128(d1, bytes(0x40))));
  __m128i decoded = _mm_or_si128(_mm_and_si128(lead, letter), _mm_andnot_si128(lead, v));
  // Keep the ASCII and the letters, drop the continuations.
  unsigned keep = ~conts & 0xFFFF, first = keep & 0xFF, second = keep >> 8;
  auto order = [](unsigned m, int plus) {
    __m128i o = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[m].data()));
    return _mm_add_epi8(o, _mm_set1_epi8(char(plus)));
  };
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(decoded, order(first, 0)));
  size_t n = kPacking.count[first];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n), _mm_shuffle_epi8(decoded, order(second, 8)));
  *written = n + kPacking.count[second];
  return took;
}

// The UTF-8 of the 16 bytes at in, written at out, which has room for 48,
// when they hold nothing but ASCII and the letters А-я; returns its length, 0
// for any other bytes.
__attribute__((always_inline)) inline size_t EncodeBlock(const uint8_t* in, char* out) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  unsigned high = unsigned(_mm_movemask_epi8(v));
  if (high == 0) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    return 16;
  }
  auto bytes = [](int b) { return _mm_set1_epi8(char(b)); };
  // Signed, the bytes 80-BF are those below C0.
  if (_mm_movemask_epi8(_mm_cmpgt_epi8(bytes(0xC0), v))) return 0;
  // А-п (C0-EF) are D0 and the byte less 30, р-я (F0-FF) D1 and the byte
  // less 70; ASCII stays itself, in the place of the second byte.
  __m128i letter = _mm_cmplt_epi8(v, _mm_setzero_si128());
  __m128i second_half = _mm_and_si128(letter, _mm_cmpgt_epi8(v, bytes(0xEF)));
  __m128i lead = _mm_or_si128(bytes(0xD0), _mm_and_si128(second_half, bytes(1)));
  __m128i cont = _mm_sub_epi8(v, _mm_or_si128(bytes(0x30), _mm_and_si128(second_half, bytes(0x40))));
  cont = _mm_or_si128(_mm_and_si128(letter, cont), _mm_andnot_si128(letter, v));
  // Each half as pairs of lead byte and second byte, less the lead bytes of
  // ASCII: four bytes of input, eight of pairs, at a time.
  char* o = out;
  auto put = [&](__m128i pairs, unsigned high4, int from) {
    unsigned m = kLeadsKept[high4 & 0xF];
    __m128i order = _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[m].data())),
                                 _mm_set1_epi8(char(from)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(pairs, order));
    o += kPacking.count[m];
  };
  __m128i first = _mm_unpacklo_epi8(lead, cont), second = _mm_unpackhi_epi8(lead, cont);
  put(first, high, 0);
  put(first, high >> 4, 8);
  put(second, high >> 8, 0);
  put(second, high >> 12, 8);
  return size_t(o - out);
}

size_t EncodeByBlocks(const uint8_t* in, size_t n, char* out) {
  char* o = out;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    size_t written = EncodeBlock(in + i, o);
    o += written ? written : EncodeCharacters(in + i, 16, o);
  }
  return size_t(o - out) + EncodeCharacters(in + i, n - i, o);
}

Decoded DecodeByBlocks(std::string_view utf8, char* out, size_t cap) {
  auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
  auto* p = begin;
  auto* end = p + utf8.size();
  Decoded d;
  size_t n = 0;
  char spare[16];
  while (n < cap && p < end) {
    size_t left = size_t(end - p), room = cap - n, written, took;
    char* to = room >= 16 ? out + n : spare;
    if (left > 16) {
      took = DecodeBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), p[16], to, &written);
    } else {
      // The padding decodes to as many zeros after the characters; a lead
      // byte just before it is no character.
      took = DecodeBlock(LoadShort(p, left), 0, to, &written);
      if (took) {
        took = left;
        written -= 16 - left;
      }
    }
    if (took && written <= room) {
      if (to == spare) std::memcpy(out + n, spare, written);
      p += took;
      n += written;
    } else {
      DecodeCharacters(p, p + std::min<size_t>(left, 16), end, out, cap, n, d.loss);
    }
  }
  d.written = n;
  d.consumed = size_t(p - begin);
  return d;
}

#pragma GCC pop_options

bool HaveBlocks() {
  static const bool have = __builtin_cpu_supports("ssse3");
  return have;
}

#else

Decoded DecodeByBlocks(std::string_view, char*, size_t) { return {}; }
size_t EncodeByBlocks(const uint8_t*, size_t, char*) { return 0; }
bool HaveBlocks() { return false; }

#endif

}  // namespace

Decoded DecodeUtf8To1251(std::string_view utf8, char* out, size_t cap) {
  if (HaveBlocks()) return DecodeByBlocks(utf8, out, cap);
  auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
  auto* p = begin;
  auto* end = p + utf8.size();
  Decoded d;
  DecodeCharacters(p, end, end, out, cap, d.written, d.loss);
  d.consumed = size_t(p - begin);
  return d;
}

size_t EncodeUtf8(const char* cp1251, size_t n, char* out) {
  auto* in = reinterpret_cast<const uint8_t*>(cp1251);
  return HaveBlocks() ? EncodeByBlocks(in, n, out) : EncodeCharacters(in, n, out);
}

}  // namespace vrk
