/*
 * Copies a record field by field into a record of another layout, pairing fields by name and
 * converting each value to the destination field's type. ConversionOf picks one FieldCopy kind per
 * pair when the pair is made, so CopyField only switches on that kind for each record.
 * FieldMatching builds the list of pairs for two layouts once, and MatchingOf caches it per
 * thread, keyed by the addresses of the two layouts. LeadingNumber reads a number from the start
 * of a text, and the STRING-to-DATE copy is built on it.
 */
#include "support/copy_by_name.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "storage/date_time.h"
#include "storage/record.h"

namespace vrk::support {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsText(FieldType t) { return t == FieldType::String || t == FieldType::CString; }
bool IsWhole(FieldType t) {
  return t == FieldType::Byte || t == FieldType::Short || t == FieldType::Long ||
         t == FieldType::Date || t == FieldType::Time;
}

// Checked in order: an exact match of type, width, digits and places wins over every other rule,
// so a STRING into a STRING of the same width is a plain byte copy rather than kText.
FieldCopy ConversionOf(const Field& to, const Field& from) {
  if (to.type == from.type && to.width == from.width && to.digits == from.digits &&
      to.places == from.places)
    return FieldCopy::kBytes;
  if (from.type == FieldType::String) {
    if (to.type == FieldType::String) return FieldCopy::kText;
    if (to.type == FieldType::CString) return FieldCopy::kCString;
    if (to.type == FieldType::Date) return FieldCopy::kTextToDate;
  }
  if (to.type == FieldType::Long && from.type == FieldType::Short) return FieldCopy::kShortToLong;
  if (to.type == FieldType::String && from.type == FieldType::Long) return FieldCopy::kLongToText;
  return FieldCopy::kAssign;
}

// The assignment between any two types, for pairs the layouts of this
// system do not have: texts go as text, numbers as numbers.
void Assign(const Field& to, uint8_t* at, const Field& from, const uint8_t* value) {
  // A text on either side takes priority, so a number stored into a STRING is turned into text
  // even when the other side is whole.
  if (IsText(to.type) || IsText(from.type)) {
    SetText(to, at, GetText(from, value));
  } else if (IsWhole(to.type) && IsWhole(from.type)) {
    SetInteger(to, at, GetInteger(from, value));
  } else if (to.type == FieldType::Decimal && from.type == FieldType::Decimal) {
    SetText(to, at, GetText(from, value));
  } else {
    SetReal(to, at, GetReal(from, value));
  }
}

// The day number of a number, or 0 when it is no day of the calendar.
int32_t DayOf(double number) {
  // A NaN fails this comparison and so gives 0; the cast then cuts off any fraction, so 730.9
  // gives day 730.
  if (!(number >= kFirstDay && number < double(kLastDay) + 1)) return 0;
  return int32_t(number);
}

}  // namespace

FieldPair PairFields(const Field& to, uint32_t to_offset, const Field& from, uint32_t from_offset) {
  return FieldPair{&to, &from, to_offset, from_offset, ConversionOf(to, from)};
}

void CopyField(const FieldPair& p, uint8_t* to_record, const uint8_t* from_record) {
  uint8_t* to = to_record + p.to_offset;
  const uint8_t* from = from_record + p.from_offset;
  const uint32_t to_width = p.to->width, from_width = p.from->width;
  switch (p.how) {
    case FieldCopy::kBytes:
      std::memcpy(to, from, to_width);
      return;
    case FieldCopy::kText: {
      // Keeps the first bytes of the source; for example, "ABCDE" into a width of 3 gives "ABC",
      // and into a width of 7 gives "ABCDE  ".
      uint32_t n = std::min(to_width, from_width);
      std::memcpy(to, from, n);
      std::memset(to + n, ' ', to_width - n);
      return;
    }
    case FieldCopy::kCString: {
      // Copies at most the capacity TextCapacity reports, and the rest of the field is filled with
      // zero bytes, so a short text is followed by zeros.
      uint32_t n = std::min(TextCapacity(*p.to), from_width);
      std::memcpy(to, from, n);
      std::memset(to + n, 0, to_width - n);
      return;
    }
    case FieldCopy::kShortToLong: {
      int16_t v;
      std::memcpy(&v, from, sizeof v);
      // Widening a signed int16 to int32 keeps its sign, so -5 stays -5.
      int32_t w = v;
      std::memcpy(to, &w, sizeof w);
      return;
    }
    case FieldCopy::kLongToText: {
      int32_t v;
      std::memcpy(&v, from, sizeof v);
      char digits[16];
      // An int32 has at most eleven characters, "-2147483648", so sixteen are always enough; -42
      // into a width of 5 gives "-42  ", and into a width of 2 gives "-4".
      auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
      uint32_t n = std::min(to_width, uint32_t(end - digits));
      std::memcpy(to, digits, n);
      std::memset(to + n, ' ', to_width - n);
      return;
    }
    case FieldCopy::kTextToDate: {
      double number = LeadingNumber({reinterpret_cast<const char*>(from), from_width});
      DayToDateField(DayOf(number), to);
      return;
    }
    case FieldCopy::kAssign:
      Assign(*p.to, to, *p.from, from);
      return;
  }
}

FieldMatching::FieldMatching(const ResolvedLayout& to, const ResolvedLayout& from) {
  const auto& to_fields = to.layout().fields;
  const auto& from_fields = from.layout().fields;
  for (size_t i = 0; i < to_fields.size(); ++i) {
    // Destination fields with no source field of the same name are left out of the list, so a copy
    // leaves them as they were.
    int j = from.FindField(to_fields[i].name);
    if (j < 0) continue;
    pairs_.push_back(PairFields(to_fields[i], to.offset(i), from_fields[size_t(j)], from.offset(size_t(j))));
  }
}

const FieldMatching& MatchingOf(const Table& destination, const Table& source) {
  using LayoutPair = std::pair<const Layout*, const Layout*>;
  // Entries are never removed, so each matching lives until its thread ends, and a reference
  // returned here stays valid for that long.
  thread_local std::map<LayoutPair, std::unique_ptr<FieldMatching>> maps;
  std::unique_ptr<FieldMatching>& map = maps[{&destination.layout().layout(), &source.layout().layout()}];
  if (!map) map = std::make_unique<FieldMatching>(destination.layout(), source.layout());
  return *map;
}

bool MovesUnchanged(const FieldPair& p) {
  switch (p.to->type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Real:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::CString: return p.how == FieldCopy::kBytes;
    case FieldType::String:
      // A wider STRING only adds blanks after the source text, so the text itself is unchanged; a
      // narrower one would cut it.
      return p.how == FieldCopy::kBytes || (p.how == FieldCopy::kText && p.to->width >= p.from->width);
    default: return false;
  }
}

void CopyByName(Table& destination, const Table& source) {
  CopyByName(MatchingOf(destination, source), destination, source);
}

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  // The sign is taken here rather than passed to from_chars, which would not accept a leading '+'.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t whole = i;
  while (i < n && IsDigit(text[i])) ++i;
  const size_t whole_end = i;
  size_t fraction = i, fraction_end = i;
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    fraction = fraction_end = i + 1;
    while (fraction_end < n && IsDigit(text[fraction_end])) ++fraction_end;
  }
  // Neither digits before the point nor after it, as in "-" or ".", means no number at all.
  if (whole_end == whole && fraction_end == fraction) return 0;

  // The digits as the standard reader takes them: "whole.fraction". Digits
  // beyond what a double can tell apart are left out of the fraction.
  constexpr size_t kMostWhole = 400, kMostFraction = 40;
  if (whole_end - whole > kMostWhole)
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  char buffer[kMostWhole + kMostFraction + 3];
  size_t length = 0;
  // The leading '0' gives the reader a whole part when the text has only a fraction: ",5" becomes
  // "0.5", and "  -12,5x" becomes "012.5", which is then negated to -12.5.
  buffer[length++] = '0';
  std::memcpy(buffer + length, text.data() + whole, whole_end - whole);
  length += whole_end - whole;
  size_t fraction_digits = std::min(fraction_end - fraction, kMostFraction);
  if (fraction_digits) {
    buffer[length++] = '.';
    std::memcpy(buffer + length, text.data() + fraction, fraction_digits);
    length += fraction_digits;
  }
  double value = 0;
  std::from_chars(buffer, buffer + length, value);
  return negative ? -value : value;
}

}  // namespace vrk::support
