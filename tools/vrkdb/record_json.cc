/*
 * Converts between a table's record buffer and JSON objects, and turns JSON values into CSV cells
 * and lines. RecordToJson reads every field by its type and every memo, encoding BLOB memos in
 * base64. JsonToRecord clears the buffer, then matches each key first to a field and then to a
 * memo. Field values pass through JsonToField, which checks the JSON kind and then, through
 * SetNumber or SetTextValue, refuses any value that would not read back unchanged. The first bad
 * key stops the work with a message in *error and leaves the buffer partly filled.
 */
#include "tools/vrkdb/record_json.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "storage/date_time.h"
#include "storage/misfit.h"
#include "storage/record.h"
#include "storage/text1251.h"

namespace vrk::tool {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each group of up to 3 bytes becomes 4 characters, padded with '=' when the group is short. For
// example, the single byte 0x4D gives v = 0x4D0000, so the indexes are 19 and 16 and the output is
// "TQ==".
std::string Base64(std::string_view bytes) {
  std::string out;
  // The loop steps by 3 even past the end, and n counts how many real bytes the last group holds
  // (1 to 3).
  for (size_t i = 0; i < bytes.size(); i += 3) {
    size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (n > 1) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    if (n > 2) v |= uint8_t(bytes[i + 2]);
    out += kBase64[(v >> 18) & 0x3F];
    out += kBase64[(v >> 12) & 0x3F];
    out += n > 1 ? kBase64[(v >> 6) & 0x3F] : '=';
    out += n > 2 ? kBase64[v & 0x3F] : '=';
  }
  return out;
}

// Takes 6 bits per character and emits a byte each time 8 or more bits are pending. Leftover bits
// fewer than 8 at the end are dropped. Decoding stops at the first '=', so anything after it is
// ignored. Any other character outside the alphabet, whitespace included, gives false.
bool FromBase64(std::string_view text, std::string* out) {
  out->clear();
  uint32_t v = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const char* p = std::strchr(kBase64, c);
    // strchr also matches the string's own terminator, so a NUL character has to be refused
    // separately.
    if (!p || c == 0) return false;
    // Old bits shift out of the top of the 32-bit value, but the byte taken below only uses the
    // newest bits still pending.
    v = (v << 6) | uint32_t(p - kBase64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out->push_back(char((v >> bits) & 0xFF));
    }
  }
  return true;
}

// An empty DATE or TIME becomes null. A STRING loses its trailing padding blanks, while a CSTRING
// is returned as stored.
ordered_json FieldToJson(const Field& f, const uint8_t* at) {
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long: return GetInteger(f, at);
    case FieldType::Real:
    case FieldType::Decimal: return GetReal(f, at);
    case FieldType::Date: {
      auto iso = DateFieldIso(at);
      return iso ? ordered_json(*iso) : ordered_json(nullptr);
    }
    case FieldType::Time: {
      auto iso = TimeFieldIso(at);
      return iso ? ordered_json(*iso) : ordered_json(nullptr);
    }
    case FieldType::String: return ToUtf8(TrimRight(GetText(f, at)));
    case FieldType::CString: return ToUtf8(GetText(f, at));
  }
  return nullptr;
}

// Whether a JSON number is exactly the double it reads as.
bool ExactDouble(const json& v) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    double d = double(u);
    // The d < 2^64 test must come first, because a value near the top can round up to exactly 2^64
    // and converting that back would be out of range. For example, 2^53+1 becomes 2^53 as a double
    // and compares unequal, so it is refused.
    return d < 0x1p64 && uint64_t(d) == u;
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    double d = double(i);
    return d >= -0x1p63 && d < 0x1p63 && int64_t(d) == i;
  }
  // A number with a fraction or exponent is already parsed as a double, so it is exact by
  // definition.
  return true;
}

// A value that does not fit the field is refused, not changed: what the
// record buffer holds after the assignment must read back as the value.
std::optional<MisfitKind> SetNumber(const json& v, const Field& f, uint8_t* at) {
  switch (f.type) {
    case FieldType::Real:
    case FieldType::Decimal: {
      double d = v.get<double>();
      if (!ExactDouble(v)) return MisfitKind::kTooPrecise;
      if (f.type == FieldType::Decimal) {
        // As SetReal packs it, but a number too wide for the field is told apart.
        char buf[64];
        // Fixed notation gives DecimalFromText plain digits, never an exponent: 1e3 becomes
        // "1000". A value too long for the 64-byte buffer makes to_chars fail, which is reported
        // as out of range.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        if (ec != std::errc() || !DecimalFromText(f, at, std::string_view(buf, size_t(p - buf))))
          return MisfitKind::kOutOfRange;
      } else {
        SetReal(f, at, d);
      }
      // The packed value is read back and compared. For example, a decimal field with fewer places
      // than the number reads back differently, which is reported as too precise.
      return GetReal(f, at) == d ? std::optional<MisfitKind>{} : MisfitKind::kTooPrecise;
    }
    default: {
      // Unsigned values above INT64_MAX are refused here, because get<int64_t> would wrap them
      // into negatives.
      if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) return MisfitKind::kOutOfRange;
      int64_t i = v.get<int64_t>();
      SetInteger(f, at, i);
      // A value the field cannot hold, such as 300 in a one-byte field, reads back differently and
      // is reported as out of range.
      return GetInteger(f, at) == i ? std::optional<MisfitKind>{} : MisfitKind::kOutOfRange;
    }
  }
}

std::optional<MisfitKind> SetTextValue(std::string_view utf8, const Field& f, uint8_t* at) {
  std::string text;
  // The checks run in order: the code page first, then the length in converted bytes, then the
  // zero byte. The first failure is the only one reported.
  if (!AppendCp1251(utf8, &text)) return MisfitKind::kNotCodePage;
  if (!TextFits(f, text)) return MisfitKind::kTooLong;
  // A zero byte inside a CSTRING would end the text early when it is read back.
  if (f.type == FieldType::CString && text.find('\0') != std::string::npos) return MisfitKind::kZeroByte;
  SetText(f, at, text);
  return {};
}

bool JsonToField(const json& v, const Field& f, uint8_t* at, std::string* error) {
  // Both lambdas write the message naming the field and return false, so each case below can
  // return the lambda's result directly.
  auto wrong = [&](const char* expected) {
    *error = "field " + ToUtf8(f.name) + ": " + expected + " expected";
    return false;
  };
  auto fits = [&](std::optional<MisfitKind> misfit) {
    if (!misfit) return true;
    *error = "field " + ToUtf8(f.name) + ": " + std::string(MisfitText(*misfit)) + " (" + TypeText(f) + ")";
    return false;
  };
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long:
      if (!v.is_number_integer()) return wrong("a whole number");
      return fits(SetNumber(v, f, at));
    case FieldType::Real:
    case FieldType::Decimal:
      if (!v.is_number()) return wrong("a number");
      return fits(SetNumber(v, f, at));
    case FieldType::Date:
    case FieldType::Time:
      // A null DATE or TIME leaves the field as JsonToRecord's Clear left it, which FieldToJson
      // reads back as null.
      if (v.is_null()) return true;
      // A whole number is taken as the stored day or time number and written through the integer
      // path.
      if (v.is_number_integer()) return fits(SetNumber(v, f, at));
      if (!v.is_string()) return wrong(f.type == FieldType::Date ? "\"YYYY-MM-DD\" or null" : "\"HH:MM:SS.cc\" or null");
      if (f.type == FieldType::Date ? !DateFieldFromIso(v.get<std::string>(), at)
                                    : !TimeFieldFromIso(v.get<std::string>(), at))
        return wrong(f.type == FieldType::Date ? "a date YYYY-MM-DD" : "a time HH:MM:SS.cc");
      return true;
    case FieldType::String:
    case FieldType::CString:
      if (!v.is_string()) return wrong("a text");
      return fits(SetTextValue(v.get<std::string>(), f, at));
  }
  return false;
}

}  // namespace

ordered_json RecordToJson(const Table& table) {
  ordered_json object = ordered_json::object();
  const Layout& layout = table.layout().layout();
  for (size_t i = 0; i < layout.fields.size(); ++i)
    object[ToUtf8(layout.fields[i].name)] = FieldToJson(layout.fields[i], table.FieldAt(i));
  for (size_t m = 0; m < layout.memos.size(); ++m) {
    // memo() is called through a const_cast because the memo accessor is not const.
    const std::string& value = const_cast<Table&>(table).memo(m);
    object[ToUtf8(layout.memos[m].name)] =
        layout.memos[m].kind == MemoKind::Blob ? Base64(value) : ToUtf8(value);
  }
  return object;
}

bool JsonToRecord(const json& object, Table& table, std::string* error) {
  if (!object.is_object()) {
    *error = "a JSON object expected";
    return false;
  }
  // The buffer is cleared first, so any field the object does not name keeps its cleared value
  // instead of data from the previous record.
  table.Clear();
  const Layout& layout = table.layout().layout();
  for (const auto& [name, value] : object.items()) {
    std::string key = FromUtf8(name);
    int field = table.FieldIndex(key);
    if (field >= 0) {
      if (!JsonToField(value, layout.fields[size_t(field)], table.FieldAt(size_t(field)), error)) return false;
      continue;
    }
    bool found = false;
    // Memo names are compared case-insensitively in the code page. The loop stops at the first
    // match.
    for (size_t m = 0; m < layout.memos.size() && !found; ++m) {
      if (!EqualsIgnoreCase1251(layout.memos[m].name, key)) continue;
      found = true;
      if (!value.is_string()) {
        *error = "memo " + name + ": a text expected";
        return false;
      }
      std::string text = value.get<std::string>();
      if (layout.memos[m].kind == MemoKind::Blob) {
        // FromBase64 clears the memo itself before decoding into it.
        if (!FromBase64(text, &table.memo(m))) {
          *error = "memo " + name + ": base64 expected";
          return false;
        }
      } else {
        // AppendCp1251 appends, so the memo is emptied first.
        table.memo(m).clear();
        if (!AppendCp1251(text, &table.memo(m))) {
          *error = "memo " + name + ": " + std::string(MisfitText(MisfitKind::kNotCodePage));
          return false;
        }
      }
    }
    if (!found) {
      *error = "no field " + name + " in the table";
      return false;
    }
  }
  return true;
}

// Null becomes an empty cell and strings are taken without JSON quotes; anything else, such as a
// number, is written in its JSON form.
std::string CsvCell(const ordered_json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

// A cell is quoted only when it holds a comma, a quote, CR or LF, and quotes inside it are
// doubled. For example, the cell a"b becomes "a""b", while plain cells are written as they are.
std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) line += ',';
    const std::string& c = cells[i];
    if (c.find_first_of(",\"\r\n") == std::string::npos) {
      line += c;
    } else {
      line += '"';
      for (char ch : c) line += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      line += '"';
    }
  }
  return line;
}

}  // namespace vrk::tool
