// Whether a stored value is already in the form the engine gives a field:
// read into the field without a misfit and written back, it would be the
// same value, byte for byte. Such a value may move between two fields of the
// same type and size as it is, without going through a record buffer.
//
// Internal to storage/.
#pragma once

#include <sqlite3.h>

#include "storage/declaration.h"

namespace vrk {

// False also for every DECIMAL value: those always go through a record buffer.
bool InStoredForm(const Field& f, sqlite3_value* value);

}  // namespace vrk
