// One column of a row into its field of a record buffer, with the judgement
// whether the value fits the field exactly (storage/misfit.h).
//
// What counts as fitting is what the table engine itself can have written,
// the raw forms of row_codec.h included (but for a CSTRING filled to its last
// byte, which only a record made byte by byte holds: it is written whole and
// read back whole, as a misfit), plus NULL (a column an INSERT left
// out: the empty value) and the lossless forms of other storage classes
// (42.0 in an INTEGER column, '42' in a REAL one).
//
// Internal to storage/.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>

#include "storage/declaration.h"
#include "storage/misfit.h"

namespace vrk {

// Fills the field at `at` from column `col` the way the engine always has; the
// kind of misfit when the value did not fit.
std::optional<MisfitKind> LoadField(sqlite3_stmt* stmt, int col, const Field& f, uint8_t* at);
// The same from a value (a column's, or a function's argument).
std::optional<MisfitKind> LoadValue(sqlite3_value* v, const Field& f, uint8_t* at);

// The misfit of a text decoded from UTF-8 with these Utf8Loss bits, if any.
std::optional<MisfitKind> TextLoss(unsigned loss);

}  // namespace vrk
