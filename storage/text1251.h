// Windows-1251 text: the encoding of every text in a record buffer.
//
// Record buffers and in-program texts hold Windows-1251 bytes; text becomes
// UTF-8 only where a person or a standard tool sees it. The byte 0x98 has no
// character in the code page; it maps to U+0098 so that every byte value
// survives a trip through UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vrk {

// Appends the UTF-8 form of Windows-1251 bytes to *out.
void AppendUtf8(std::string_view cp1251, std::string* out);
std::string ToUtf8(std::string_view cp1251);

// What a decoding from UTF-8 met besides characters of the code page: bits
// added to its *loss.
enum Utf8Loss : unsigned {
  kNotUtf8 = 1,           // bytes that are not UTF-8 (overlong forms and surrogates included)
  kOutsideCodePage = 2,   // a character Windows-1251 lacks
};

// Windows-1251 form of UTF-8 text. A character the code page lacks, or a byte
// sequence that is not UTF-8, becomes '?'. Returns false when that happened.
bool AppendCp1251(std::string_view utf8, std::string* out, unsigned* loss = nullptr);
std::string FromUtf8(std::string_view utf8);

// Decodes one character of UTF-8 at p (p < end) into its Windows-1251 byte,
// or '?' when the code page lacks it, and advances p past it. An overlong
// form of a character still decodes to it, but counts as not UTF-8.
unsigned char NextCp1251(const unsigned char*& p, const unsigned char* end, unsigned* loss = nullptr);

namespace detail {
// Windows-1251 byte of each two-byte UTF-8 sequence, indexed by
// TwoByteIndex(lead, continuation); 0 where the code page has no such
// character or the sequence is an overlong form (leads 0xC0 and 0xC1).
extern const std::array<unsigned char, 2048> kTwoByte;
constexpr unsigned TwoByteIndex(unsigned lead, unsigned continuation) {
  return ((lead & 0x1F) << 6) | (continuation & 0x3F);
}
}  // namespace detail

// The same, with the common cases (ASCII and the two-byte characters) inline.
inline unsigned char NextCp1251Fast(const unsigned char*& p, const unsigned char* end,
                                    unsigned* loss = nullptr) {
  unsigned char b = *p;
  if (b < 0x80) {
    ++p;
    return b;
  }
  if ((b & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
    unsigned char byte = detail::kTwoByte[detail::TwoByteIndex(b, p[1])];
    if (byte) {
      p += 2;
      return byte;
    }
  }
  return NextCp1251(p, end, loss);
}

// Writes the UTF-8 form of n Windows-1251 bytes at out, which has room for
// 3 * n bytes; returns how many bytes that form has. The rest of the room
// may have been overwritten too.
size_t EncodeUtf8(const char* cp1251, size_t n, char* out);
// Decodes UTF-8 into at most cap Windows-1251 bytes at out. The bytes at
// out past the written ones may have been overwritten too.
struct Decoded {
  size_t written = 0;   // bytes at out
  size_t consumed = 0;  // bytes of the UTF-8 taken; fewer than all when cap was reached
  unsigned loss = 0;    // Utf8Loss bits of what was taken
};
Decoded DecodeUtf8To1251(std::string_view utf8, char* out, size_t cap);

// Upper case by the Windows-1251 rule, Cyrillic letters included.
unsigned char Upper1251(unsigned char c);
std::string Upper1251(std::string_view text);

// Text without its trailing blanks.
std::string_view TrimRight(std::string_view text);
bool IsBlank(std::string_view text);

// Comparisons of fixed-width text: the shorter text counts as padded with
// blanks, so trailing blanks never matter; bytes compare as unsigned.
int Compare1251(std::string_view a, std::string_view b);
int CompareIgnoreCase1251(std::string_view a, std::string_view b);
bool EqualsIgnoreCase1251(std::string_view a, std::string_view b);

}  // namespace vrk
