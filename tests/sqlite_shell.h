// The sqlite3 shell on a database file, as an operator would use it, with the
// collations of the kit's keys loaded when the extension is built beside the
// tests (tools/sqlite_ext), so that a table with text keys can be written too.
#pragma once

#include <stdio.h>

#include <filesystem>
#include <string>

#include "tests/test_paths.h"

#ifdef _WIN32
#include <sqlite3.h>

#include "storage/collation.h"
#endif

namespace vrk::testing {

// `text` in single quotes for the shell.
inline std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

#ifdef _WIN32
// No sqlite3 shell on Windows: the statements go through the library the
// kit links, with its collations, and come out as the shell's list mode
// prints them.
inline std::string Sqlite(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    RegisterCollations(db);
    for (const char* next = sql.c_str(); *next != '\0';) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, next, -1, &statement, &next) != SQLITE_OK) break;
      if (statement == nullptr) continue;
      int rc;
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          const unsigned char* text = sqlite3_column_text(statement, i);
          out += (i > 0 ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        out += '\n';
      }
      sqlite3_finalize(statement);
      if (rc != SQLITE_DONE) break;
    }
  }
  if (sqlite3_errcode(db) != SQLITE_OK) out += std::string("Error: ") + sqlite3_errmsg(db);
  sqlite3_close(db);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
#else
// The shell's output for `sql` on `file` (UTF-8), its errors included,
// without the last line end.
inline std::string Sqlite(const std::string& file, const std::string& sql) {
  std::string extension = BinDir() + "/vrk_collation.so";
  std::string load = std::filesystem::exists(extension) ? "-cmd " + Quoted(".load " + extension) + " " : "";
  std::string out;
  if (FILE* p = popen(("sqlite3 " + load + Quoted(file) + " " + Quoted(sql) + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
#endif

}  // namespace vrk::testing
