// A loadable SQLite extension with the two text orders of the kit's keys, for
// writing the kit's files with the sqlite3 shell or any SQLite client:
//
//   sqlite3 LPU_MT.TPS
//   sqlite> .load /path/to/vrk_collation
//
// Plain reading needs no extension; writing a table whose keys have text
// fields does, and so does a query answered through such a key's index.
#include <sqlite3ext.h>

#include "storage/collation.h"

SQLITE_EXTENSION_INIT1

namespace {
int CallBinary(void*, int la, const void* a, int lb, const void* b) { return vrk::CollateW1251(la, a, lb, b); }
int CallNocase(void*, int la, const void* a, int lb, const void* b) { return vrk::CollateW1251Nocase(la, a, lb, b); }
}  // namespace

extern "C" int sqlite3_vrkcollation_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  int rc = sqlite3_create_collation_v2(db, vrk::kCollationBinary, SQLITE_UTF8, nullptr, CallBinary, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_collation_v2(db, vrk::kCollationNocase, SQLITE_UTF8, nullptr, CallNocase, nullptr);
}
