// A field of a table's record buffer, found by name once and then used for
// every record without a name lookup.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "storage/record.h"
#include "storage/table.h"

namespace vrk::support {

struct Slot {
  const Field* field = nullptr;  // null: the layout has no such field
  uint32_t offset = 0;
  size_t index = 0;  // in the layout's fields

  explicit operator bool() const { return field != nullptr; }

  uint8_t* in(Table& t) const { return t.record() + offset; }
  const uint8_t* in(const Table& t) const { return t.record() + offset; }

  // The field's bytes as they stand in the buffer (a STRING with its padding).
  std::string_view Bytes(const Table& t) const {
    return {reinterpret_cast<const char*>(in(t)), field->width};
  }
  int64_t Integer(const Table& t) const { return GetInteger(*field, in(t)); }
  void SetInteger(Table& t, int64_t value) const { vrk::SetInteger(*field, in(t), value); }
  void SetText(Table& t, std::string_view cp1251) const { vrk::SetText(*field, in(t), cp1251); }

  // Blank text (empty or only blanks) or, for any other type, zero bytes.
  bool Empty(const Table& t) const {
    const uint8_t* at = in(t);
    switch (field->type) {
      case FieldType::String:
        for (uint32_t i = 0; i < field->width; ++i)
          if (at[i] != ' ') return false;
        return true;
      case FieldType::CString:
        for (uint32_t i = 0; i < field->width && at[i] != 0; ++i)
          if (at[i] != ' ') return false;
        return true;
      default:
        for (uint32_t i = 0; i < field->width; ++i)
          if (at[i] != 0) return false;
        return true;
    }
  }
};

// The field `name` (without prefix) of the table's layout; an empty Slot when
// the layout has none.
inline Slot FindSlot(const Table& t, std::string_view name) {
  int i = t.FieldIndex(name);
  if (i < 0) return {};
  return {&t.layout().layout().fields[size_t(i)], t.layout().offset(size_t(i)), size_t(i)};
}

// The same for a field the caller cannot do without: a layout that lacks it
// is a programming error.
inline Slot NeedSlot(const Table& t, std::string_view name) {
  Slot s = FindSlot(t, name);
  if (!s)
    throw std::logic_error("layout " + std::string(t.declaration().label) + " has no field " +
                           std::string(name));
  return s;
}

// The index of the field that starts at `offset` in the table's record.
inline size_t FieldIndexAt(const Table& t, uint32_t offset) {
  for (size_t i = 0; i < t.layout().layout().fields.size(); ++i)
    if (t.layout().offset(i) == offset) return i;
  throw std::logic_error("an offset outside the layout " + std::string(t.declaration().label));
}

// A key of the table's layout that the caller cannot do without.
inline KeyNo NeedKey(const Table& t, std::string_view name) {
  if (t.layout().FindKey(name) < 0)
    throw std::logic_error("layout " + std::string(t.declaration().label) + " has no key " +
                           std::string(name));
  return t.Key(name);
}

}  // namespace vrk::support
