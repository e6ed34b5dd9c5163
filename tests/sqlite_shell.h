// The sqlite3 shell on a database file, as an operator would use it, with the
// collations of the kit's keys loaded when the extension is built beside the
// tests (tools/sqlite_ext), so that a table with text keys can be written too.
#pragma once

#include <stdio.h>

#include <filesystem>
#include <string>

#include "tests/test_paths.h"

namespace vrk::testing {

// `text` in single quotes for the shell.
inline std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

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

}  // namespace vrk::testing
