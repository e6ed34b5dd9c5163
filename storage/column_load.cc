#include "storage/column_load.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "storage/date_time.h"
#include "storage/record.h"
#include "storage/text1251.h"

namespace vrk {

namespace {

using Fit = std::optional<MisfitKind>;

struct WholeRange {
  FieldType type;
  int64_t least, most;
};
constexpr WholeRange kWholeRanges[] = {
    {FieldType::Byte, 0, 255},
    {FieldType::Short, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()},
    {FieldType::Long, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
};

const WholeRange& RangeOf(FieldType type) {
  for (const WholeRange& r : kWholeRanges)
    if (r.type == type) return r;
  return kWholeRanges[2];
}

Fit WholeFit(const Field& f, int64_t v) {
  const WholeRange& r = RangeOf(f.type);
  return v >= r.least && v <= r.most ? Fit{} : MisfitKind::kOutOfRange;
}

Fit WholeFit(const Field& f, double v) {
  if (!std::isfinite(v)) return MisfitKind::kNotFinite;
  if (v != std::trunc(v)) return MisfitKind::kFraction;
  const WholeRange& r = RangeOf(f.type);
  return v >= double(r.least) && v <= double(r.most) ? Fit{} : MisfitKind::kOutOfRange;
}

std::string_view ValueText(sqlite3_value* value) {
  auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return p ? std::string_view(p, size_t(sqlite3_value_bytes(value))) : std::string_view{};
}

// The whole text as one number of type T; nothing when it is not exactly one.
template <typename T>
std::optional<T> Spelled(std::string_view text) {
  T v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Whether an int64 survives the trip through a double.
bool ExactDouble(int64_t v) {
  double d = double(v);
  return d >= -0x1p63 && d < 0x1p63 && int64_t(d) == v;
}

// The value of a packed decimal with at most 15 digits, exact in a double.
double PackedValue(const Field& f, const uint8_t* at) {
  int64_t digits = 0;
  for (size_t i = 1; i < size_t(f.width) * 2; ++i)
    digits = digits * 10 + (i % 2 ? at[i / 2] & 0x0F : at[i / 2] >> 4);
  double scale = 1;  // exact up to 1e22
  for (int i = 0; i < f.places; ++i) scale *= 10;
  double v = double(digits) / scale;
  return (at[0] >> 4) ? -v : v;
}

// Decimal text as DecimalFromText reads it: a sign, digits, a point.
bool PlainDecimal(std::string_view text) {
  size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
  if (b == std::string_view::npos) return false;
  text = text.substr(b, e - b + 1);
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  bool point = false, digit = false;
  for (char c : text) {
    if (c == '.' && !point)
      point = true;
    else if (c >= '0' && c <= '9')
      digit = true;
    else
      return false;
  }
  return digit;
}

// Whether packing the text to the field's places drops a digit other than 0.
bool DropsPlaces(const Field& f, std::string_view text) {
  size_t dot = text.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view beyond = text.substr(std::min(text.size(), dot + 1 + f.places));
  return beyond.find_first_of("123456789") != std::string_view::npos;
}

Fit LoadWhole(sqlite3_value* value, int type, const Field& f, uint8_t* at) {
  int64_t v = sqlite3_value_int64(value);
  SetInteger(f, at, v);
  switch (type) {
    case SQLITE_INTEGER: return WholeFit(f, v);
    case SQLITE_FLOAT: return WholeFit(f, sqlite3_value_double(value));
    case SQLITE_TEXT: {
      auto spelled = Spelled<int64_t>(ValueText(value));
      if (!spelled || *spelled != v) return MisfitKind::kNotNumber;
      return WholeFit(f, v);
    }
    default: return {};
  }
}

Fit LoadReal(sqlite3_value* value, int type, uint8_t* at) {
  double v = sqlite3_value_double(value);
  std::memcpy(at, &v, 8);
  switch (type) {
    case SQLITE_INTEGER: return ExactDouble(sqlite3_value_int64(value)) ? Fit{} : MisfitKind::kTooPrecise;
    case SQLITE_TEXT: {
      auto spelled = Spelled<double>(ValueText(value));
      return spelled && *spelled == v ? Fit{} : MisfitKind::kNotNumber;
    }
    default: return {};
  }
}

Fit LoadDecimal(sqlite3_value* value, int type, const Field& f, uint8_t* at) {
  if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
    double v = sqlite3_value_double(value);
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, f.places);
    if (ec != std::errc() || !DecimalFromText(f, at, std::string_view(buf, p - buf))) {
      std::memset(at, 0, f.width);
      return std::isfinite(v) ? MisfitKind::kOutOfRange : MisfitKind::kNotFinite;
    }
    if (type == SQLITE_INTEGER && !ExactDouble(sqlite3_value_int64(value))) return MisfitKind::kOutOfRange;
    return PackedValue(f, at) == v ? Fit{} : MisfitKind::kTooPrecise;
  }
  if (type == SQLITE_NULL) {
    std::memset(at, 0, f.width);
    return {};
  }
  std::string_view text = ValueText(value);
  if (!DecimalFromText(f, at, text)) {
    std::memset(at, 0, f.width);
    return PlainDecimal(text) ? MisfitKind::kOutOfRange : MisfitKind::kNotNumber;
  }
  return DropsPlaces(f, text) ? MisfitKind::kTooPrecise : Fit{};
}

Fit LoadDateTime(sqlite3_value* value, int type, const Field& f, uint8_t* at) {
  std::memset(at, 0, 4);
  bool date = f.type == FieldType::Date;
  switch (type) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: {
      int64_t v = sqlite3_value_int64(value);
      uint32_t raw = uint32_t(v);
      std::memcpy(at, &raw, 4);
      return v >= 0 && v <= int64_t(UINT32_MAX) ? Fit{} : MisfitKind::kOutOfRange;
    }
    case SQLITE_TEXT: {
      std::string_view iso = ValueText(value);
      // '' is no date, as the keys' coalesce(column,'') has it.
      if (iso.empty() || (date ? DateFieldFromIso(iso, at) : TimeFieldFromIso(iso, at))) return {};
      return date ? MisfitKind::kNotDate : MisfitKind::kNotTime;
    }
    default: return MisfitKind::kWrongClass;
  }
}

// A text read into its field: `placed` of its bytes are in the field, `rest`
// found no room. Past what the field holds only blanks may come; a CSTRING
// drops them, so that its zero byte ends it. A text that does not fit stays
// in the field as far as the field's bytes take it.
Fit EndText(const Field& f, uint8_t* at, size_t placed, std::string_view rest) {
  if (!TextFits(f, std::string_view(reinterpret_cast<const char*>(at), placed)) || !IsBlank(rest))
    return MisfitKind::kTooLong;
  const size_t capacity = TextCapacity(f);
  if (f.type == FieldType::CString && placed > capacity) std::memset(at + capacity, 0, f.width - capacity);
  return {};
}

Fit LoadText(sqlite3_value* value, const Field& f, uint8_t* at) {
  std::string_view text = ValueText(value);
  Decoded d = DecodeUtf8To1251(text, reinterpret_cast<char*>(at), f.width);
  size_t n = d.written;
  std::memset(at + n, f.type == FieldType::String ? ' ' : 0, f.width - n);
  if (Fit lost = TextLoss(d.loss)) return lost;
  if (f.type == FieldType::CString && std::memchr(at, 0, n)) return MisfitKind::kZeroByte;
  return EndText(f, at, n, text.substr(d.consumed));
}

// The raw bytes of a value the natural form could not carry: a STRING
// without its padding, a REAL's or DECIMAL's whole width.
Fit LoadRaw(sqlite3_value* value, const Field& f, uint8_t* at) {
  const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
  size_t bytes = size_t(sqlite3_value_bytes(value));
  size_t n = std::min<size_t>(bytes, f.width);
  if (p) std::memcpy(at, p, n);
  std::memset(at + n, f.type == FieldType::String ? ' ' : 0, f.width - n);
  if (f.type == FieldType::String || f.type == FieldType::CString) {
    const std::string_view rest = bytes > n ? std::string_view(p + n, bytes - n) : std::string_view();
    return EndText(f, at, f.type == FieldType::CString ? CStringLength(f, at) : n, rest);
  }
  if (bytes > f.width) return MisfitKind::kTooLong;
  return bytes == f.width ? Fit{} : MisfitKind::kWrongSize;
}

}  // namespace

Fit TextLoss(unsigned loss) {
  if (loss & kNotUtf8) return MisfitKind::kNotUtf8;
  if (loss & kOutsideCodePage) return MisfitKind::kNotCodePage;
  return {};
}

Fit LoadValue(sqlite3_value* value, const Field& f, uint8_t* at) {
  int type = sqlite3_value_type(value);
  if (type == SQLITE_BLOB && f.type != FieldType::Date && f.type != FieldType::Time)
    return LoadRaw(value, f, at);
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long: return LoadWhole(value, type, f, at);
    case FieldType::Real: return LoadReal(value, type, at);
    case FieldType::Decimal: return LoadDecimal(value, type, f, at);
    case FieldType::Date:
    case FieldType::Time: return LoadDateTime(value, type, f, at);
    case FieldType::String:
    case FieldType::CString: return LoadText(value, f, at);
  }
  return {};
}

Fit LoadField(sqlite3_stmt* stmt, int col, const Field& f, uint8_t* at) {
  // One look-up of the column; its value is read directly from then on.
  return LoadValue(sqlite3_column_value(stmt, col), f, at);
}

}  // namespace vrk
