/*
 * Evaluates small text expressions against names bound on the current thread. The Bind functions
 * record where a value lives (a field of a record buffer, raw bytes or a text) under an
 * upper-cased, right-trimmed name. Evaluate trims the expression and decides by its first
 * character whether it is a quoted literal, a number or a name. A name is resolved through
 * ValueOf, which reads the bound buffer at the moment of the call. Every path ends in Succeed or
 * Fail, so each evaluation either clears or sets the storage error state.
 */
#include "support/expression.h"

#include <charconv>
#include <set>
#include <unordered_map>

#include "storage/error.h"
#include "storage/record.h"
#include "storage/text1251.h"

namespace vrk::support {

namespace {

struct Binding {
  // The kind selects the members in use: field and at for kField, at and size for kBytes, text and
  // size for kText.
  enum Kind { kField, kBytes, kText } kind;
  const Field* field = nullptr;
  const uint8_t* at = nullptr;
  size_t size = 0;
  const std::string* text = nullptr;
};

struct Bindings {
  std::unordered_map<std::string, Binding> names;  // by upper-case name
  // Used only to tell kNotBound from kNameNotFound; entries are added and never removed.
  std::set<std::string> prefixes;                  // "ALD:" of every bound "ALD:..."
};

Bindings& Bound() {
  // Each thread has its own table, so a binding made on one thread is invisible to the others.
  thread_local Bindings bindings;
  return bindings;
}

void Bind(std::string_view name, const Binding& b) {
  std::string key = Upper1251(TrimRight(name));
  // For example, "ald:okpo  " becomes the key "ALD:OKPO" and adds the prefix "ALD:".
  if (size_t colon = key.find(':'); colon != std::string::npos) Bound().prefixes.insert(key.substr(0, colon + 1));
  Bound().names.insert_or_assign(std::move(key), b);
}

bool IsLetter(unsigned char c) {
  // Bytes from 0xC0 up and 0xA8, 0xB8 are the Cyrillic letters of Windows-1251, so Russian names
  // parse as names.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}
bool IsNameChar(unsigned char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == ':'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string Fail(int code) {
  SetError(code);
  return {};
}

std::string Succeed(std::string value) {
  ClearError();
  return value;
}

std::string ValueOf(std::string_view name) {
  std::string key = Upper1251(name);
  const Bindings& bound = Bound();
  auto it = bound.names.find(key);
  if (it == bound.names.end()) {
    size_t colon = key.find(':');
    // With "ALD:OKPO" bound, "ALD:OKPX" gives 1012, while "XYZ:OKPO" gives 1011.
    bool prefix_bound = colon != std::string::npos && bound.prefixes.count(key.substr(0, colon + 1));
    return Fail(prefix_bound ? kNotBound : kNameNotFound);
  }
  const Binding& b = it->second;
  switch (b.kind) {
    case Binding::kField: return Succeed(GetText(*b.field, b.at));
    case Binding::kBytes: return Succeed(std::string(reinterpret_cast<const char*>(b.at), b.size));
    // The text is cut to at most size bytes; a shorter text is returned whole.
    case Binding::kText: return Succeed(b.text->substr(0, b.size));
  }
  // Reached only when the kind holds a value outside the enumeration.
  return Fail(kBadExpression);
}

}  // namespace

void BindField(std::string_view name, const Field& field, const uint8_t* at) {
  Bind(name, Binding{Binding::kField, &field, at, 0, nullptr});
}

void BindBytes(std::string_view name, const uint8_t* data, size_t size) {
  Bind(name, Binding{Binding::kBytes, nullptr, data, size, nullptr});
}

void BindText(std::string_view name, const std::string* text, size_t max_size) {
  Bind(name, Binding{Binding::kText, nullptr, nullptr, max_size, text});
}

bool IsBound(std::string_view name) { return Bound().names.count(Upper1251(TrimRight(name))) != 0; }

std::string Evaluate(std::string_view expression) {
  std::string_view e = TrimRight(expression);
  size_t i = e.find_first_not_of(' ');
  if (i == std::string_view::npos) return Fail(kBadExpression);
  e.remove_prefix(i);
  const unsigned char first = uint8_t(e[0]);

  if (first == '\'') {
    std::string text;
    size_t k = 1;
    for (;;) {
      if (k >= e.size()) return Fail(kBadExpression);  // no closing quote
      if (e[k] == '\'') {
        // A doubled quote inside the literal stands for one quote: "'it''s'" gives "it's".
        if (k + 1 < e.size() && e[k + 1] == '\'') {
          text += '\'';
          k += 2;
          continue;
        }
        break;
      }
      text += e[k++];
    }
    // Nothing may follow the closing quote, so "'a'b" fails.
    return k + 1 == e.size() ? Succeed(std::move(text)) : Fail(kBadExpression);
  }

  if (IsDigit(first) || first == '+' || first == '-' || first == '.') {
    bool negative = first == '-';
    std::string_view digits = first == '+' || first == '-' ? e.substr(1) : e;
    // Only one sign is allowed, and std::from_chars takes no leading '+', hence the sign is
    // stripped first; "+-1" and "-" fail here.
    if (digits.empty() || !(IsDigit(uint8_t(digits[0])) || digits[0] == '.')) return Fail(kBadExpression);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must be consumed, so "12abc" fails rather than yielding 12.
    if (ec != std::errc() || end != digits.data() + digits.size()) return Fail(kBadExpression);
    if (negative) value = -value;
    // "-0" parses as negative zero, which compares equal to 0 and is replaced by plain 0.0.
    return Succeed(TextOfNumber(value == 0 ? 0.0 : value));  // no "-0"
  }

  if (IsLetter(first)) {
    size_t k = 1;
    while (k < e.size() && IsNameChar(uint8_t(e[k]))) ++k;
    // Any non-name character after the name fails the whole expression, e.g. "A B" or "A+1".
    if (k != e.size()) return Fail(kBadExpression);
    return ValueOf(e);
  }
  return Fail(kBadExpression);
}

}  // namespace vrk::support
