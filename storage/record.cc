/*
 * Converts fields of a record buffer between their byte forms and plain integers, doubles and
 * text. GetInteger and GetReal hand each other the types they do not read directly, and the
 * setters do the same. Packed decimals go through decimal text, so DecimalToText and
 * DecimalFromText are the single path between their nibbles and numbers. Text that is not a number
 * reads as 0.
 */
#include "storage/record.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "storage/date_time.h"
#include "storage/text1251.h"

namespace vrk {

namespace {

template <typename T>
T Load(const uint8_t* at) {
  T v;
  // memcpy avoids unaligned reads; the buffer's bytes are used in host order.
  std::memcpy(&v, at, sizeof v);  // little-endian host, as the byte form
  return v;
}

template <typename T>
void Store(uint8_t* at, T v) {
  std::memcpy(at, &v, sizeof v);
}

// Even nibble indexes are the high half of a byte: for byte 0x12, nibble 0 is 1 and nibble 1 is 2.
int Nibble(const uint8_t* at, size_t i) { return i % 2 == 0 ? at[i / 2] >> 4 : at[i / 2] & 0x0F; }

void SetNibble(uint8_t* at, size_t i, int v) {
  if (i % 2 == 0)
    at[i / 2] = uint8_t((at[i / 2] & 0x0F) | (v << 4));
  else
    at[i / 2] = uint8_t((at[i / 2] & 0xF0) | v);
}

// A text of blanks only trims to empty.
std::string_view TrimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

}  // namespace

void ClearRecord(const ResolvedLayout& layout, uint8_t* record) {
  const auto& fields = layout.layout().fields;
  for (size_t i = 0; i < fields.size(); ++i)
    std::memset(record + layout.offset(i), fields[i].type == FieldType::String ? ' ' : 0,
                fields[i].width);
}

double NumberOfText(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return 0;
  // from_chars takes no leading '+', so it is dropped here: "  +12.5 " reads 12.5, while "12x"
  // reads 0 because the whole text must parse.
  if (text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return 0;
  return v;
}

std::string TextOfNumber(double value) {
  // Whole numbers below 1e18 print as integers, so 12.0 gives "12"; any other value gets the
  // shortest round-trip form, such as "1.5".
  if (value == std::floor(value) && std::fabs(value) < 1e18)
    return std::to_string(int64_t(value));
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

bool DecimalToText(const Field& f, const uint8_t* at, std::string* text) {
  size_t nibbles = f.width * 2;
  std::string digits;
  // Nibble 0 is the sign and the rest are digits; a nibble above 9 anywhere makes the bytes not a
  // decimal.
  for (size_t i = 1; i < nibbles; ++i) {
    int d = Nibble(at, i);
    if (d > 9) return false;
    digits.push_back(char('0' + d));
  }
  bool negative = Nibble(at, 0) != 0;
  size_t places = f.places;
  // For width 3 and 2 places, nibbles 0,0,1,2,3,4 give digits "01234", whole "012" trimmed to
  // "12", and text "12.34".
  std::string whole = digits.substr(0, digits.size() - places);
  size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  std::string out = negative ? "-" : "";
  out += whole;
  if (places) out += "." + digits.substr(digits.size() - places);
  *text = out;
  return true;
}

bool DecimalFromText(const Field& f, uint8_t* at, std::string_view text) {
  text = TrimBlanks(text);
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  // Rejects "", "-" and ".", but accepts ".5" and "5.".
  if (whole.empty() && frac.empty()) return false;
  for (char c : whole)
    if (c < '0' || c > '9') return false;
  for (char c : frac)
    if (c < '0' || c > '9') return false;
  // Digits scaled to the field's places, rounded half away from zero.
  std::string digits(whole);
  std::string kept(frac.substr(0, std::min<size_t>(frac.size(), f.places)));
  kept.resize(f.places, '0');
  digits += kept;
  // Only the first dropped digit decides rounding: "1.125" at 2 places keeps 112, sees '5', and
  // gives 113.
  bool round_up = frac.size() > f.places && frac[f.places] >= '5';
  if (round_up) {
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i];
  }
  size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "" : digits.substr(first);
  // One nibble holds the sign, so width w carries 2w-1 digits; a value with more is refused and
  // the field is left untouched.
  size_t capacity = f.width * 2 - 1;
  if (digits.size() > capacity) return false;
  std::memset(at, 0, f.width);
  // A value that rounds to zero keeps a plus sign, so no negative zero is written.
  if (negative && !digits.empty()) SetNibble(at, 0, 0xF);
  // Digits are right-aligned: width 3 with "1234" starts at nibble 2.
  size_t start = f.width * 2 - digits.size();
  for (size_t i = 0; i < digits.size(); ++i) SetNibble(at, start + i, digits[i] - '0');
  return true;
}

int64_t GetInteger(const Field& f, const uint8_t* at) {
  switch (f.type) {
    case FieldType::Byte: return at[0];
    case FieldType::Short: return Load<int16_t>(at);
    case FieldType::Long: return Load<int32_t>(at);
    case FieldType::Date: return DateFieldToDay(at);
    case FieldType::Time: return TimeFieldToNumber(at);
    default: {
      double v = GetReal(f, at);
      // Non-integer types go through GetReal and truncate toward zero; a non-finite value gives 0.
      return std::isfinite(v) ? int64_t(v) : 0;
    }
  }
}

double GetReal(const Field& f, const uint8_t* at) {
  switch (f.type) {
    case FieldType::Real: return Load<double>(at);
    case FieldType::Decimal: {
      std::string text;
      return DecimalToText(f, at, &text) ? NumberOfText(text) : 0;
    }
    case FieldType::String:
    case FieldType::CString: return NumberOfText(GetText(f, at));
    // Byte, Short, Long, Date and Time go back through GetInteger, which reads each of them
    // directly, so the two calls end there.
    default: return double(GetInteger(f, at));
  }
}

bool TextFits(const Field& f, std::string_view text) {
  // STRING(3) takes "ab   " because the part past three characters is blank.
  return text.size() <= TextCapacity(f) || IsBlank(text.substr(TextCapacity(f)));
}

size_t CStringLength(const Field& f, const uint8_t* at) {
  const void* nul = std::memchr(at, 0, f.width);
  // A field without a zero byte is taken whole.
  return nul ? size_t(static_cast<const uint8_t*>(nul) - at) : f.width;
}

std::string GetText(const Field& f, const uint8_t* at) {
  switch (f.type) {
    case FieldType::String: return std::string(reinterpret_cast<const char*>(at), f.width);
    case FieldType::CString: return std::string(reinterpret_cast<const char*>(at), CStringLength(f, at));
    case FieldType::Real: return TextOfNumber(Load<double>(at));
    case FieldType::Decimal: {
      std::string text;
      return DecimalToText(f, at, &text) ? text : "0";
    }
    default: return std::to_string(GetInteger(f, at));
  }
}

void SetInteger(const Field& f, uint8_t* at, int64_t v) {
  switch (f.type) {
    // Integer fields keep only the low bytes of the value, so 300 into a BYTE stores 44.
    case FieldType::Byte: at[0] = uint8_t(v); break;
    case FieldType::Short: Store(at, int16_t(v)); break;
    case FieldType::Long: Store(at, int32_t(v)); break;
    case FieldType::Date: DayToDateField(int32_t(v), at); break;
    case FieldType::Time: NumberToTimeField(int32_t(v), at); break;
    case FieldType::Real: Store(at, double(v)); break;
    case FieldType::Decimal:
      // A value with more digits than the field holds leaves the decimal zeroed.
      if (!DecimalFromText(f, at, std::to_string(v))) std::memset(at, 0, f.width);
      break;
    case FieldType::String:
    case FieldType::CString: SetText(f, at, std::to_string(v)); break;
  }
}

void SetReal(const Field& f, uint8_t* at, double v) {
  switch (f.type) {
    case FieldType::Real: Store(at, v); break;
    case FieldType::Decimal: {
      char buf[64];
      // Fixed notation, because DecimalFromText takes no exponent; NaN or infinity fails there,
      // and the field is zeroed.
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
      if (ec != std::errc() || !DecimalFromText(f, at, std::string_view(buf, p - buf)))
        std::memset(at, 0, f.width);
      break;
    }
    case FieldType::String:
    case FieldType::CString: SetText(f, at, TextOfNumber(v)); break;
    // Other types truncate toward zero: 2.9 stores 2 and -2.9 stores -2.
    default: SetInteger(f, at, std::isfinite(v) ? int64_t(std::trunc(v)) : 0); break;
  }
}

void SetText(const Field& f, uint8_t* at, std::string_view text) {
  switch (f.type) {
    case FieldType::String: {
      size_t n = std::min<size_t>(text.size(), f.width);
      std::memcpy(at, text.data(), n);
      std::memset(at + n, ' ', f.width - n);
      break;
    }
    case FieldType::CString: {
      // CSTRING keeps its last byte for the terminator, so the text is cut to width-1 bytes and
      // the rest is zeroed.
      size_t n = std::min<size_t>(text.size(), TextCapacity(f));
      std::memcpy(at, text.data(), n);
      std::memset(at + n, 0, f.width - n);
      break;
    }
    case FieldType::Decimal:
      if (!DecimalFromText(f, at, text)) std::memset(at, 0, f.width);
      break;
    case FieldType::Real: Store(at, NumberOfText(text)); break;
    default: {
      // Integer-like fields read the text as a number and truncate it, so "12.7" stores 12.
      double v = NumberOfText(text);
      SetInteger(f, at, std::isfinite(v) ? int64_t(std::trunc(v)) : 0);
    }
  }
}

}  // namespace vrk
