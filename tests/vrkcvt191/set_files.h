// What the run-safety tests compare: the bytes of a set's files, and the
// contents of the new files (every table in stored order, generated
// identifiers masked), read with SQLite itself.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/test_paths.h"
#include "tools/vrkdb/sample_set.h"

namespace vrk::testing {

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every table of a database file, one line a record; texts that are fresh
// unique identifiers read as "<id>".
inline std::string Contents(const std::filesystem::path& file) {
  static const std::regex kGenerated("^[0-9A-F]{32}$");
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "(cannot open)";
  }
  std::vector<std::string> tables;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM vrk_catalog ORDER BY name", -1, &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  for (const std::string& t : tables) {
    out += "[" + t + "]\n";
    std::string sql = "SELECT * FROM \"" + t + "\" ORDER BY rowid";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const unsigned char* v = sqlite3_column_text(s, c);
        std::string text = v ? reinterpret_cast<const char*>(v) : "NULL";
        out += (std::regex_match(text, kGenerated) ? "<id>" : text) + "|";
      }
      out += "\n";
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

// A sample set of the version in `dir`.
inline void MakeSet(const std::filesystem::path& dir, const std::string& version = "1.82") {
  tool::SampleOptions options;
  options.version = version;
  tool::SampleReport report;
  std::string error;
  ASSERT_TRUE(tool::MakeSampleSet(dir.string(), options, &report, &error)) << error;
}

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  // A folder or a link stands for itself, by what it is and where it points.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string& bytes = files[e.path().filename().string()];
    if (e.is_symlink()) bytes = "link to " + std::filesystem::read_symlink(e.path()).string();
    else if (e.is_directory()) bytes = "folder";
    else bytes = ReadBytes(e.path());
  }
  return files;
}

// Where the run-safety tests make their folders: memory, when the machine
// has it, for they run the programs hundreds of times and a kill needs no
// disk to prove anything (a killed process's writes stay in the page cache).
inline std::filesystem::path FastTempBase() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// The last line of a text, without its line end.
inline std::string LastLine(const std::string& text) {
  std::string t = text.ends_with("\n") ? text.substr(0, text.size() - 1) : text;
  return t.substr(t.rfind('\n') + 1);
}

// What a program printed, less the header it opens with and the verdict it
// ends with: the log as its window shows it.
inline std::string WindowLog(const std::string& terminal) {
  std::string log = terminal;
  if (log.starts_with("Программа: ")) {
    size_t end = log.find("\nИсходные файлы: ");
    end = end == std::string::npos ? end : log.find('\n', end + 1);
    if (end != std::string::npos) log.erase(0, end + 1);
  }
  const size_t body = log.ends_with("\n") ? log.size() - 1 : log.size();
  const size_t last = log.rfind('\n', body == 0 ? 0 : body - 1);
  const size_t start = last == std::string::npos ? 0 : last + 1;
  const std::string_view last_line = std::string_view(log).substr(start);
  if (last_line.starts_with("Конвертация завершена: ") || last_line.starts_with("Конвертация НЕ завершена: "))
    log.erase(start);
  return log;
}

// A program run in a folder with the console, standard input not a terminal.
struct ProgramRun {
  int status = -1;  // exit status, or 128 + signal
  std::string log;       // as the window shows it (WindowLog)
  std::string terminal;  // all it printed, header and verdict too
};

inline ProgramRun RunIn(const std::filesystem::path& dir, const std::string& program, const std::string& env = "",
                        const std::string& args = "") {
  std::string out = (dir / "run.log").string();
  std::string cmd = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" +
                    BinDir() + "/" + program + "' " + args + " < /dev/null > '" + out + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ProgramRun r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
  r.terminal = ReadBytes(out);
  r.log = WindowLog(r.terminal);
  std::filesystem::remove(out);
  return r;
}

}  // namespace vrk::testing
