// The library's expression evaluator: text expressions over bound names.
//
// The table registry binds the fields of a table's record under their names
// with prefix ("ALD:OKPO"), the whole record under the prefix and "record"
// ("VER:record") and a memo under its own name; filters are then evaluated
// against whatever the buffers hold at that moment. What the library needs
// is small, so an expression is one of:
//   a bound name          its value as text (a field as GetText gives it);
//   a text literal        'text', with '' for a quote inside: the text;
//   a number              12, -3.5: its decimal text ("12", "-3.5");
// with blanks around it. Names ignore letter case.
//
// Every evaluation leaves the storage error state (storage/error.h): 0 after
// success, so that evaluating '' clears a pending error, otherwise
//   1010  the text is not an expression of the forms above;
//   1011  a name that is not bound;
//   1012  a name whose prefix is bound ("ALD:" of "ALD:OKPX") but not the name.
// The result of a failed evaluation is empty text.
//
// Bindings point into buffers (a table's record, a memo) that must outlive
// them; binding a name again replaces it. Per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/declaration.h"

namespace vrk::support {

inline constexpr int kBadExpression = 1010;
inline constexpr int kNameNotFound = 1011;
inline constexpr int kNotBound = 1012;

// A field of a record buffer, read at `at` by its type.
void BindField(std::string_view name, const Field& field, const uint8_t* at);
// `size` bytes at `data`, as they are (a whole record image).
void BindBytes(std::string_view name, const uint8_t* data, size_t size);
// A text, at most `max_size` bytes of it.
void BindText(std::string_view name, const std::string* text, size_t max_size);

bool IsBound(std::string_view name);

// The value of `expression` as Windows-1251 text.
std::string Evaluate(std::string_view expression);

}  // namespace vrk::support
