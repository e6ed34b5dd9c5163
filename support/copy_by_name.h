// The copy by field name: each field of a new record takes the field of the
// same name (without prefix) of the old record, converted to the new field's
// type.
//
// The pairs of fields are found once for a pair of layouts (the field
// matching map) and kept for the run; copying a record then only walks the
// list, without a name lookup or an allocation for the type pairs that occur
// between the old and the new layouts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/declaration.h"
#include "storage/table.h"

namespace vrk::support {

// How a destination field takes the value of its partner.
enum class FieldCopy : uint8_t {
  kBytes,        // same type and size: the value as it is
  kText,         // STRING from STRING of another size: cut or blank-padded
  kCString,      // CSTRING from STRING: the text cut to the size minus one
  kShortToLong,  // the value
  kLongToText,   // STRING from LONG: decimal text, left-aligned, blank-padded
  kTextToDate,   // DATE from STRING: the leading number of the text as a day number
  kAssign,       // any other pair: the general assignment between the two types
};

// One destination field and the field whose value it takes.
struct FieldPair {
  const Field* to;
  const Field* from;
  uint32_t to_offset;
  uint32_t from_offset;
  FieldCopy how;
};

// The pair of two fields, with the conversion their types call for.
FieldPair PairFields(const Field& to, uint32_t to_offset, const Field& from, uint32_t from_offset);

// Gives the destination field of `pair` the value of its source field.
void CopyField(const FieldPair& pair, uint8_t* to_record, const uint8_t* from_record);

// Whether the pair's source value, as stored, is the destination's value:
// the same type and size, of a type whose stored values can be judged so, or
// a STRING into a STRING as wide or wider (stored without its padding blanks,
// the text is the same).
bool MovesUnchanged(const FieldPair& pair);

// The field matching map of a pair of layouts: every destination field that
// has a source field of the same name, in destination field order.
class FieldMatching {
 public:
  FieldMatching(const ResolvedLayout& to, const ResolvedLayout& from);
  const std::vector<FieldPair>& pairs() const { return pairs_; }
  void Copy(uint8_t* to_record, const uint8_t* from_record) const {
    for (const FieldPair& p : pairs_) CopyField(p, to_record, from_record);
  }

 private:
  std::vector<FieldPair> pairs_;
};

// The map of the two tables' layouts, derived on first use and kept for the
// rest of the run (one store per thread, like the record buffers). Meant for
// layouts that live as long as the program: the compiled-in declarations.
const FieldMatching& MatchingOf(const Table& destination, const Table& source);

// CopyByName(destination record, source record).
inline void CopyByName(const FieldMatching& map, Table& destination, const Table& source) {
  map.Copy(destination.record(), source.record());
}
void CopyByName(Table& destination, const Table& source);

// A text read as a number the way the old records are read: leading blanks
// skipped, then the longest leading number with an optional sign, digits and
// one decimal point or comma; 0 when the text does not start with a number.
double LeadingNumber(std::string_view text);

}  // namespace vrk::support
