/*
 * Lists a file's tables by reading the name and layout columns of the catalog table in id order
 * into the caller's vector, which is cleared first. Any result goes through the shared error
 * state.
 */
#include "storage/catalog.h"

#include "storage/error.h"
#include "storage/sqlite_database.h"

namespace vrk {

int ListStoredTables(const std::string& file, std::vector<StoredTable>* tables) {
  tables->clear();
  std::shared_ptr<Database> db = Database::Get(file, false);
  if (!db) return ErrorCode();
  Statement s = db->Prepare(std::string("SELECT name, layout FROM ") + kCatalogTable + " ORDER BY id");
  if (!s) {
    // A file without a catalog holds no tables of ours.
    return SetError(0);
  }
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    auto* layout = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    // A NULL column becomes an empty string.
    tables->push_back({name ? name : "", layout ? layout : ""});
  }
  return SetError(0);
}

}  // namespace vrk
