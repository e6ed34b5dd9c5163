// Reading and writing the fields of a record buffer.
//
// A record buffer holds the fields of its layout back to back, each in the
// byte form of its type (see declaration.h). These routines convert between
// that form and plain values; values convert between types the way
// assignment does: text to a number reads the text as a number (0 when it is
// not one), a number to text gives its decimal form, DATE and TIME take and
// give their numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/declaration.h"

namespace vrk {

// Fills a buffer as a cleared record: STRING fields blank, the rest zero.
void ClearRecord(const ResolvedLayout& layout, uint8_t* record);

int64_t GetInteger(const Field& f, const uint8_t* at);
double GetReal(const Field& f, const uint8_t* at);
// How many characters a text field holds: a STRING(n) n, padded with blanks;
// a CSTRING(n) n - 1, its last byte kept for the zero byte that ends them.
inline uint32_t TextCapacity(const Field& f) { return f.type == FieldType::CString ? f.width - 1 : f.width; }
// Whether a text (Windows-1251) fits its text field: past the characters the
// field holds come only blanks, which carry nothing.
bool TextFits(const Field& f, std::string_view text);
// The bytes of a CSTRING's text: up to its zero byte, or the whole field when
// it is filled to its last byte (a value that does not fit, see misfit.h).
size_t CStringLength(const Field& f, const uint8_t* at);

// Text of the value (Windows-1251): STRING with its padding, CSTRING up to its
// terminator, numbers in decimal, DATE and TIME as their numbers.
std::string GetText(const Field& f, const uint8_t* at);

void SetInteger(const Field& f, uint8_t* at, int64_t value);
void SetReal(const Field& f, uint8_t* at, double value);
// STRING is cut or padded with blanks; CSTRING is cut to what it holds and
// zero-filled after it.
void SetText(const Field& f, uint8_t* at, std::string_view cp1251);

// Packed decimal: the high nibble of the first byte is the sign (0 plus,
// anything else minus), then the digits, most significant first.
// The value as decimal text ("-12.340"); nothing for bytes that are not a
// packed decimal.
bool DecimalToText(const Field& f, const uint8_t* at, std::string* text);
// Packs decimal text (rounded to the field's places); false when the value
// does not fit or is not a number.
bool DecimalFromText(const Field& f, uint8_t* at, std::string_view text);

// Numeric value of a text, as assignment reads it: blanks around the number
// are allowed; a text that is not a number gives 0.
double NumberOfText(std::string_view text);
// Shortest decimal text of a number as assignment writes it ("12", "1.5").
std::string TextOfNumber(double value);

}  // namespace vrk
