/*
 * Turns layouts into and out of the catalog's canonical text, and resolves a layout's field
 * offsets and key components. CanonicalLayoutText writes one line per field, key and memo, with
 * names in UTF-8. FromCanonicalText reads such text back and checks each line against the fields
 * read so far. Every name and text of a parsed declaration is a view into strings that its
 * DeclarationHolder keeps, so the holder must outlive each Field, Key and Memo it built.
 */
#include "storage/declaration.h"

#include <charconv>
#include <sstream>

#include "storage/text1251.h"

namespace vrk {

namespace {

struct TypeName {
  FieldType type;
  std::string_view word;
};
// The words of the layout tables; the catalog of every file stores them.
constexpr TypeName kTypeNames[] = {
    {FieldType::Byte, "BYTE"},       {FieldType::Short, "SHORT"},   {FieldType::Long, "LONG"},
    {FieldType::Real, "REAL"},       {FieldType::Date, "DATE"},     {FieldType::Time, "TIME"},
    {FieldType::Decimal, "DECIMAL"}, {FieldType::String, "STRING"}, {FieldType::CString, "CSTRING"},
};

struct AttrName {
  uint8_t bit;
  std::string_view word;
};
// The order in which attributes are written on a KEY line; reading accepts them in any order and
// anywhere among the components.
constexpr AttrName kKeyAttrNames[] = {
    {kDup, "DUP"}, {kOpt, "OPT"}, {kNocase, "NOCASE"}, {kPrimary, "PRIMARY"}};

std::string_view Word(FieldType t) {
  for (const TypeName& n : kTypeNames)
    if (n.type == t) return n.word;
  return "?";
}

// Splits on blanks only and drops empty pieces, so a run of blanks counts as one, and tabs stay
// inside words: " A  -B " gives A and -B.
std::vector<std::string_view> SplitBlanks(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (i > start) parts.push_back(s.substr(start, i - start));
  }
  return parts;
}

// The widest field, and the largest record, that a layout of the programs has;
// a catalog text that asks for more is damaged, not a layout.
constexpr uint32_t kMaxFieldWidth = 65520;
constexpr uint32_t kMaxRecordSize = 65520;

// The whole text must be digits: from_chars takes no sign or blank here, trailing text fails, and
// so does an empty text.
bool ParseUint(std::string_view s, uint32_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string TypeText(const Field& f) {
  std::string text(Word(f.type));
  switch (f.type) {
    case FieldType::String:
    case FieldType::CString:
      text += "(" + std::to_string(f.width) + ")";
      break;
    case FieldType::Decimal:
      text += "(" + std::to_string(f.digits) + "," + std::to_string(f.places) + ")";
      break;
    default:
      break;
  }
  return text;
}

std::string MemoText(const Memo& m) {
  if (m.kind == MemoKind::Blob) return "BLOB";
  return "MEMO(" + std::to_string(m.max_size) + ")";
}

// Offsets are running sums of the widths in declaration order, so fields sit with no gaps: widths
// 1, 4 and 2 give offsets 0, 1 and 5 and a record size of 7. The layout is kept by pointer and
// must outlive this object.
ResolvedLayout::ResolvedLayout(const Layout& layout) : layout_(&layout) {
  offsets_.reserve(layout.fields.size());
  for (const Field& f : layout.fields) {
    offsets_.push_back(record_size_);
    record_size_ += f.width;
  }
  for (const Key& k : layout.keys) {
    std::vector<KeyComponent> parts;
    for (std::string_view c : SplitBlanks(k.components)) {
      // A leading '-' marks a descending component and is not part of the field name.
      bool descending = c.front() == '-';
      if (descending) c.remove_prefix(1);
      int field = FindField(c);
      // Declarations are checked by the layout tests; a component that names
      // no field is a transcription fault, kept visible as an out-of-range index.
      if (field < 0) keys_resolved_ = false;
      parts.push_back({field < 0 ? uint32_t(-1) : uint32_t(field), descending});
    }
    components_.push_back(std::move(parts));
  }
}

int ResolvedLayout::FindField(std::string_view name) const {
  for (size_t i = 0; i < layout_->fields.size(); ++i)
    if (EqualsIgnoreCase1251(layout_->fields[i].name, name)) return int(i);
  return -1;
}

int ResolvedLayout::FindKey(std::string_view name) const {
  for (size_t i = 0; i < layout_->keys.size(); ++i)
    if (EqualsIgnoreCase1251(layout_->keys[i].name, name)) return int(i);
  return -1;
}

// One line per item, in declaration order:
//   FIELD <name> <type>
//   KEY <name> <component> [<component>...] [DUP] [OPT] [NOCASE] [PRIMARY] [="<external>"]
//   MEMO <name> MEMO(<n>)|BLOB
// Components are field names, with "-" before a descending one. Names are
// stored in UTF-8.
std::string CanonicalLayoutText(const Layout& layout) {
  std::string text;
  for (const Field& f : layout.fields)
    text += "FIELD " + ToUtf8(f.name) + " " + TypeText(f) + "\n";
  for (const Key& k : layout.keys) {
    text += "KEY " + ToUtf8(k.name);
    for (std::string_view c : SplitBlanks(k.components)) text += " " + ToUtf8(c);
    for (const AttrName& a : kKeyAttrNames)
      if (k.attrs & a.bit) text += " " + std::string(a.word);
    if (!k.external_name.empty()) text += " =\"" + ToUtf8(k.external_name) + "\"";
    text += "\n";
  }
  for (const Memo& m : layout.memos) text += "MEMO " + ToUtf8(m.name) + " " + MemoText(m) + "\n";
  return text;
}

// Each text gets its own heap string, so the returned view stays valid as strings_ grows.
std::string_view DeclarationHolder::Keep(std::string text) {
  strings_.push_back(std::make_unique<std::string>(std::move(text)));
  return *strings_.back();
}

// Builds layout_ from the holder's vectors and points the Declaration at it, so the call comes
// after the last field, key and memo is added.
void DeclarationHolder::Finish(std::string_view label, std::string_view prefix) {
  layout_ = Layout{fields, keys, memos};
  declaration_ = Declaration{Keep(std::string(label)), Keep(std::string(prefix)), &layout_};
}

namespace {

bool ParseFieldType(std::string_view text, Field& f) {
  size_t open = text.find('(');
  std::string_view word = text.substr(0, open);
  const TypeName* type = nullptr;
  for (const TypeName& n : kTypeNames)
    if (n.word == word) type = &n;
  if (!type) return false;
  f.type = type->type;
  // Widths of the fixed types in the order of kTypeNames, from BYTE to TIME; these take no
  // parentheses.
  static constexpr uint32_t kFixedWidth[] = {1, 2, 4, 8, 4, 4};
  if (f.type <= FieldType::Time) {
    f.width = kFixedWidth[size_t(f.type)];
    return open == std::string_view::npos;
  }
  if (open == std::string_view::npos || text.back() != ')') return false;
  std::string_view inner = text.substr(open + 1, text.size() - open - 2);
  if (f.type == FieldType::Decimal) {
    size_t comma = inner.find(',');
    uint32_t digits = 0, places = 0;
    if (comma == std::string_view::npos || !ParseUint(inner.substr(0, comma), digits) ||
        !ParseUint(inner.substr(comma + 1), places) || digits == 0 || digits > 31 ||
        places > digits)
      return false;
    f.digits = uint8_t(digits);
    f.places = uint8_t(places);
    // Packed decimal has one digit per half-byte plus a sign half-byte: DECIMAL(7,2) takes (7+2)/2
    // = 4 bytes, and DECIMAL(8,2) takes 5.
    f.width = (digits + 2) / 2;
    return true;
  }
  // For STRING and CSTRING the number is the width in bytes, 1 to 65520.
  return ParseUint(inner, f.width) && f.width > 0 && f.width <= kMaxFieldWidth;
}

}  // namespace

std::unique_ptr<DeclarationHolder> DeclarationHolder::FromCanonicalText(std::string_view label,
                                                                       std::string_view text,
                                                                       std::string* error) {
  auto holder = std::make_unique<DeclarationHolder>();
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  // Each error names its line, counted from 1 with blank lines included, and returns null, so the
  // half-built holder is dropped.
  auto fail = [&](const std::string& why) {
    if (error) *error = "catalog line " + std::to_string(number) + ": " + why;
    return nullptr;
  };
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::vector<std::string_view> words = SplitBlanks(line);
    if (words.size() < 3) return fail("too few words");
    // Each name is converted from UTF-8 once and kept in the holder, so the Field, Key or Memo
    // holds a view of it.
    std::string_view name = holder->Keep(FromUtf8(words[1]));
    if (words[0] == "FIELD") {
      Field f{name, FieldType::Byte, 0};
      if (words.size() != 3 || !ParseFieldType(words[2], f)) return fail("bad field type");
      holder->fields.push_back(f);
      // Each FIELD line checks the record size so far, so it never grows past the limit.
      if (Layout{holder->fields}.RecordSize() > kMaxRecordSize) return fail("record too large");
    } else if (words[0] == "KEY") {
      Key k{name, {}, 0, {}};
      std::string components;
      for (size_t i = 2; i < words.size(); ++i) {
        std::string_view w = words[i];
        const AttrName* attr = nullptr;
        for (const AttrName& a : kKeyAttrNames)
          if (a.word == w) attr = &a;
        if (attr) {
          k.attrs |= attr->bit;
        } else if (w.starts_with("=\"") && w.size() >= 3 && w.back() == '"') {
          k.external_name = holder->Keep(FromUtf8(w.substr(2, w.size() - 3)));
        } else {
          // A component may name only a field from an earlier line; a FIELD line that comes later
          // cannot satisfy it.
          std::string field = FromUtf8(w.starts_with("-") ? w.substr(1) : w);
          bool known = false;
          for (const Field& f : holder->fields) known = known || EqualsIgnoreCase1251(f.name, field);
          if (!known) return fail("key " + std::string(words[1]) + " names no field " + std::string(w));
          if (!components.empty()) components += ' ';
          // The component is stored with its '-', converted from UTF-8, in the form ResolvedLayout
          // splits again.
          components += FromUtf8(w);
        }
      }
      if (components.empty()) return fail("key without components");
      k.components = holder->Keep(std::move(components));
      holder->keys.push_back(k);
    } else if (words[0] == "MEMO") {
      Memo m{name, MemoKind::Blob, 0};
      // MEMO(n) is read as STRING(n) by swapping the word, so n keeps the field width limits; BLOB
      // takes no size.
      if (words[2] != "BLOB") {
        Field f{};
        std::string type(words[2]);
        if (!type.starts_with("MEMO(")) return fail("bad memo type");
        type.replace(0, 4, "STRING");
        if (!ParseFieldType(type, f)) return fail("bad memo size");
        m.kind = MemoKind::Memo;
        m.max_size = f.width;
      }
      holder->memos.push_back(m);
    } else {
      return fail("unknown item " + std::string(words[0]));
    }
  }
  // The label serves as both the label and the prefix.
  holder->Finish(label, label);
  return holder;
}

}  // namespace vrk
