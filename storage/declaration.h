// Table declarations: the compiled-in layout of one table.
//
// A declaration is static, read-only data: label, prefix, driver, attributes,
// fields in order, keys in order and memo fields. The layouts of the kit are
// written with the consteval helpers below, so that a declaration reads like
// the layout tables it was transcribed from:
//
//   constexpr Field kAA1LFields[] = {F("ID", "STRING(40)"), F("DATLIC", "LONG")};
//   constexpr Key kAA1LKeys[] = {K("KID", "ID DATLIC", kDup | kOpt | kNocase)};
//   constexpr Layout kAA1L{kAA1LFields, kAA1LKeys};
//
// Declarations built at run time (from a file's catalog) use the same types
// with their strings owned by a DeclarationHolder.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vrk {

enum class FieldType : uint8_t { Byte, Short, Long, Real, Date, Time, Decimal, String, CString };

struct Field {
  std::string_view name;  // without prefix
  FieldType type;
  uint32_t width;          // bytes in the record
  uint8_t digits = 0;      // DECIMAL only
  uint8_t places = 0;      // DECIMAL only
};

// Key attributes.
enum KeyAttr : uint8_t { kDup = 1, kNocase = 2, kOpt = 4, kPrimary = 8 };

struct Key {
  std::string_view name;           // without prefix
  std::string_view components;     // field names separated by blanks; "-NAME" is descending
  uint8_t attrs = 0;               // KeyAttr bits
  std::string_view external_name;  // the key's own name in the stored file, or empty
};

enum class MemoKind : uint8_t { Memo, Blob };

struct Memo {
  std::string_view name;
  MemoKind kind;
  uint32_t max_size = 0;  // MEMO(n); 0 for BLOB
};

// The record layout proper: what two identical declarations share.
struct Layout {
  std::span<const Field> fields;
  std::span<const Key> keys = {};
  std::span<const Memo> memos = {};

  constexpr uint32_t RecordSize() const {
    uint32_t size = 0;
    for (const Field& f : fields) size += f.width;
    return size;
  }
};

enum class Driver : uint8_t { Tps, Ascii, Dos };

// Table attributes.
enum TableAttr : uint8_t { kCreate = 1, kReclaim = 2, kThread = 4 };
inline constexpr uint8_t kStandardAttrs = kCreate | kReclaim | kThread;

struct Declaration {
  std::string_view label;
  std::string_view prefix;
  const Layout* layout;
  uint8_t attrs = kStandardAttrs;
  Driver driver = Driver::Tps;
  // The table's name inside its database file when it is not the label
  // ("AA1or" for AA1OR); empty otherwise.
  std::string_view table_name = {};
  // Alias declarations share the NAME variable of this partner label.
  std::string_view alias_of = {};
};

// ---- consteval helpers for writing layouts ---------------------------------

namespace detail {
consteval uint32_t ParseNumber(std::string_view s, size_t& i) {
  uint32_t n = 0;
  bool any = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    n = n * 10 + uint32_t(s[i] - '0');
    ++i;
    any = true;
  }
  if (!any) throw "number expected in a type";
  return n;
}
}  // namespace detail

// Parses a type as written in the layout tables: "STRING(40)", "LONG",
// "DECIMAL(13,3)", "CSTRING(2000)". A malformed type fails the build.
consteval Field F(std::string_view name, std::string_view type) {
  struct Fixed {
    std::string_view word;
    FieldType type;
    uint32_t width;
  };
  constexpr Fixed fixed[] = {{"BYTE", FieldType::Byte, 1},   {"SHORT", FieldType::Short, 2},
                             {"LONG", FieldType::Long, 4},   {"REAL", FieldType::Real, 8},
                             {"DATE", FieldType::Date, 4},   {"TIME", FieldType::Time, 4}};
  for (const Fixed& f : fixed)
    if (type == f.word) return Field{name, f.type, f.width};
  size_t open = type.find('(');
  if (open == std::string_view::npos || type.back() != ')') throw "unknown field type";
  std::string_view word = type.substr(0, open);
  size_t i = open + 1;
  uint32_t n = detail::ParseNumber(type, i);
  if (word == "STRING" || word == "CSTRING") {
    if (i != type.size() - 1 || n == 0) throw "bad text width";
    return Field{name, word == "STRING" ? FieldType::String : FieldType::CString, n};
  }
  if (word == "DECIMAL") {
    uint32_t places = 0;
    if (type[i] == ',') {
      ++i;
      places = detail::ParseNumber(type, i);
    }
    if (i != type.size() - 1 || n == 0 || n > 31 || places > n) throw "bad DECIMAL";
    return Field{name, FieldType::Decimal, (n + 2) / 2, uint8_t(n), uint8_t(places)};
  }
  throw "unknown field type";
}

consteval Key K(std::string_view name, std::string_view components, uint8_t attrs,
                std::string_view external_name = {}) {
  return Key{name, components, attrs, external_name};
}

// ---- run-time views ---------------------------------------------------------

// The type as the layout tables write it: "STRING(40)", "DECIMAL(13,3)".
std::string TypeText(const Field& f);
std::string MemoText(const Memo& m);

struct KeyComponent {
  uint32_t field;  // index into the layout's fields
  bool descending;
};

// Field offsets and resolved key components of one layout, computed once.
class ResolvedLayout {
 public:
  explicit ResolvedLayout(const Layout& layout);
  const Layout& layout() const { return *layout_; }
  uint32_t record_size() const { return record_size_; }
  uint32_t offset(size_t field) const { return offsets_[field]; }
  const std::vector<KeyComponent>& components(size_t key) const { return components_[key]; }
  // Field index by name (without prefix, letter case ignored), or -1.
  int FindField(std::string_view name) const;
  int FindKey(std::string_view name) const;
  // False when a key component names no field: no table can be opened or
  // made with such a layout.
  bool keys_resolved() const { return keys_resolved_; }

 private:
  const Layout* layout_;
  uint32_t record_size_ = 0;
  bool keys_resolved_ = true;
  std::vector<uint32_t> offsets_;
  std::vector<std::vector<KeyComponent>> components_;
};

// Canonical text of a layout, as the database catalog stores it; two layouts
// are the same exactly when their texts are equal.
std::string CanonicalLayoutText(const Layout& layout);

// A declaration built at run time, owning its strings.
class DeclarationHolder {
 public:
  // Parses a canonical layout text; returns nullptr and sets *error on a fault.
  static std::unique_ptr<DeclarationHolder> FromCanonicalText(std::string_view label,
                                                              std::string_view text,
                                                              std::string* error);
  DeclarationHolder() = default;
  DeclarationHolder(const DeclarationHolder&) = delete;
  DeclarationHolder& operator=(const DeclarationHolder&) = delete;

  const Declaration& declaration() const { return declaration_; }
  const Layout& layout() const { return layout_; }

  std::string_view Keep(std::string text);
  std::vector<Field> fields;
  std::vector<Key> keys;
  std::vector<Memo> memos;
  void Finish(std::string_view label, std::string_view prefix);

 private:
  std::vector<std::unique_ptr<std::string>> strings_;
  Layout layout_;
  Declaration declaration_{};
};

}  // namespace vrk
