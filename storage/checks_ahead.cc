#include "storage/checks_ahead.h"

#include <sqlite3.h>

#include <utility>

#include "storage/collation.h"
#include "storage/sqlite_database.h"
#include "storage/stored_form.h"

namespace vrk {

ChecksAhead::ChecksAhead(const std::string& uri, const std::string& table, std::vector<Column> columns)
    : columns_(std::move(columns)), thread_(&ChecksAhead::Run, this, uri, table) {}

ChecksAhead::~ChecksAhead() {
  stop_.store(true, std::memory_order_relaxed);
  Await();
}

void ChecksAhead::Await() {
  if (thread_.joinable()) thread_.join();
}

void ChecksAhead::Run(const std::string& uri, const std::string& table) {
  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  try {
    // Read once, front to back, beside the copy: a small cache does. Only
    // this thread uses the connection, so SQLite need not lock it per call.
    if (OpenConnection(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX) == SQLITE_OK &&
        RegisterCollations(db) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr) == SQLITE_OK) {
      std::string sql = "SELECT rowid";
      for (const Column& c : columns_) sql += ", " + QuoteIdentifier(c.name);
      sql += " FROM " + QuoteIdentifier(table) + " ORDER BY rowid";
      int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr);
      while (rc == SQLITE_OK && !stop_.load(std::memory_order_relaxed)) {
        rc = sqlite3_step(rows);
        if (rc == SQLITE_DONE) passed_.store(INT64_MAX, std::memory_order_release);
        if (rc != SQLITE_ROW) break;
        rc = SQLITE_OK;
        // The values are read by this thread alone, over its own connection.
        for (size_t i = 0; i < columns_.size() && rc == SQLITE_OK; ++i)
          if (!InStoredForm(*columns_[i].field, sqlite3_column_value(rows, int(i) + 1))) rc = SQLITE_MISMATCH;
        if (rc == SQLITE_OK) passed_.store(sqlite3_column_int64(rows, 0), std::memory_order_release);
      }
    }
  } catch (...) {
    // Out of memory, say: the copy checks the rest itself.
  }
  sqlite3_finalize(rows);
  sqlite3_close_v2(db);
}

}  // namespace vrk
