// Windows-1251 text: the encoding of every text in a record buffer.
//
// Record buffers and in-program texts hold Windows-1251 bytes; text becomes
// UTF-8 only where a person or a standard tool sees it. The byte 0x98 has no
// character in the code page; it maps to U+0098 so that every byte value
// survives a trip through UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vrk {

// Appends the UTF-8 form of Windows-1251 bytes to *out.
void AppendUtf8(std::string_view cp1251, std::string* out);
std::string ToUtf8(std::string_view cp1251);

// Windows-1251 form of UTF-8 text. A character the code page lacks, or a byte
// sequence that is not UTF-8, becomes '?'. Returns false when that happened.
bool AppendCp1251(std::string_view utf8, std::string* out);
std::string FromUtf8(std::string_view utf8);

// Decodes one character of UTF-8 at p (p < end) into its Windows-1251 byte,
// or '?' when the code page lacks it, and advances p past it.
unsigned char NextCp1251(const unsigned char*& p, const unsigned char* end);
// Decodes UTF-8 into at most cap Windows-1251 bytes at out; returns how many
// were written.
size_t DecodeUtf8To1251(std::string_view utf8, char* out, size_t cap);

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
