// The whole conversion against plain SQL on the same set: a 1.82 sample of
// about a million records converted by the converter's passes (console, and
// the Qt window offscreen), and the same table copies done by the sqlite3
// shell (attach the old file, make the same tables and indexes, INSERT ...
// SELECT the columns of the same name), once with one transaction per table
// and once committing every 1000 records as the converter does, so that the
// cost of the commits and the cost of the rest can be told apart.
//
//   convert_bench [SCALE] [FOLDER]      scale 1420 is about a million records
//
// Prints the times, records per second, the ratio to plain SQL and each
// run's peak memory; a second, smaller set shows whether memory grows with
// the set.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "storage/collation.h"
#include "storage/new_files.h"
#include "support/window_backend.h"
#include "tools/vrkdb/sample_set.h"
#include "ui/standard_windows.h"
#include "ui/window.h"
#include "vrkcvt191/convert_all.h"
#include "vrkcvt191/run_state.h"
#include "vrkcvt191/source_checks.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
  double seconds = 0;
  long peak_kb = 0;
  int status = 0;
};

// Runs `child` in a process of its own and measures it.
template <typename Child>
Measure InChild(Child child) {
  std::fflush(stdout);  // or the child prints what is buffered again
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss,
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The converter's run as the window procedure makes it, without the final
// press of "Ok": the start checks, then the three passes with the window live.
int ConvertIn(const fs::path& dir, bool window) {
  if (window) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    if (!freopen("/dev/null", "w", stdout)) return 3;  // the console's log
  }
  fs::current_path(dir);
  std::unique_ptr<vrk::ui::Backend> backend = vrk::ui::MakeBackend();
  vrk::support::SetBackend(backend.get());
  std::unique_ptr<vrk::ui::Window> w = backend->Open(vrk::ui::Vrkcv002Window());
  vrk::converter::SourceCheck check = vrk::converter::CheckSources();
  if (!check.message.empty()) return 4;
  vrk::converter::RunState run;
  run.window = w.get();
  vrk::DeferSyncOfNewFiles();
  vrk::converter::ConvertAll(run, check.extension, check.lpu_version);
  return run.failures == 0 && vrk::SyncNewFiles() == 0 ? 0 : 2;
}

std::vector<std::string> Column(sqlite3* db, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    out.emplace_back(t ? t : "");
  }
  sqlite3_finalize(s);
  return out;
}

std::string Quote(const std::string& name) { return "\"" + name + "\""; }

// The plain-SQL counterpart of the passes: for every table the converter wrote
// into `converted`, the same table and indexes in a new file, filled with
// INSERT ... SELECT of the columns that the old table of that name has. One
// transaction per table, or (batch > 0) a commit every `batch` records.
std::string PlainSqlScript(const fs::path& converted, const fs::path& old, const std::string& collations,
                           int batch) {
  std::string script = ".load " + collations + "\nPRAGMA journal_mode=DELETE;\nPRAGMA synchronous=FULL;\n";
  script += "ATTACH '" + old.string() + "' AS old;\n";
  sqlite3* db;
  sqlite3_open_v2(converted.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<std::string> tables = Column(db, "SELECT name FROM sqlite_master WHERE type='table'");
  sqlite3* olddb;
  sqlite3_open_v2(old.c_str(), &olddb, SQLITE_OPEN_READONLY, nullptr);
  for (const std::string& t : tables) {
    if (t == "VERSIA") continue;
    script += "BEGIN;\n" + Column(db, "SELECT sql FROM sqlite_master WHERE name='" + t + "'")[0] + ";\n";
    for (const std::string& index : Column(db, "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='" + t + "' AND sql IS NOT NULL"))
      script += index + ";\n";
    std::vector<std::string> columns = Column(db, "SELECT name FROM pragma_table_info('" + t + "')");
    std::vector<std::string> old_columns = Column(olddb, "SELECT name FROM pragma_table_info('" + t + "')");
    std::set<std::string> have(old_columns.begin(), old_columns.end());
    std::string list;
    for (const std::string& c : columns)
      if (have.count(c)) list += (list.empty() ? "" : ",") + Quote(c);
    const std::string copy = "INSERT OR IGNORE INTO main." + Quote(t) + "(" + list + ") SELECT " + list +
                             " FROM old." + Quote(t);
    if (!list.empty() && batch <= 0) {
      script += copy + ";\n";
    } else if (!list.empty()) {
      // The first rowid of every batch, then the copy of each batch in its own transaction.
      std::vector<std::string> starts = Column(olddb, "SELECT rowid FROM (SELECT rowid, row_number() OVER (ORDER BY rowid) AS n FROM " +
                                                          Quote(t) + ") WHERE n % " + std::to_string(batch) + " = 1");
      for (size_t i = 0; i < starts.size(); ++i) {
        script += copy + " WHERE rowid >= " + starts[i] +
                  (i + 1 < starts.size() ? " AND rowid < " + starts[i + 1] : "") + ";\n";
        if (i + 1 < starts.size()) script += "COMMIT;\nBEGIN;\n";
      }
    }
    script += "COMMIT;\n";
  }
  sqlite3_close(olddb);
  sqlite3_close(db);
  return script;
}

long Records(const fs::path& dir) {
  long n = 0;
  for (const char* f : {"LPU_MT.TPS", "REG_MT.TPS", "INV_MT.TPS"}) {
    sqlite3* db;
    sqlite3_open_v2((dir / f).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    vrk::RegisterCollations(db);  // a count may go through a key's index
    for (const std::string& t : Column(db, "SELECT name FROM vrk_catalog"))
      n += std::stol(Column(db, "SELECT count(*) FROM " + Quote(t))[0]);
    sqlite3_close(db);
  }
  return n;
}

void Report(const char* what, const Measure& m, long records, double plain) {
  char ratio[32] = "";
  if (plain > 0) std::snprintf(ratio, sizeof ratio, "%7.2f x plain SQL", m.seconds / plain);
  std::printf("%-34s %8.1f s %10.0f rec/s %-18s %8.1f MB peak%s\n", what, m.seconds, records / m.seconds, ratio,
              m.peak_kb / 1024.0, m.status == 0 ? "" : "  (failures logged)");
}

}  // namespace

int main(int argc, char** argv) {
  int scale = argc > 1 ? std::atoi(argv[1]) : 1420;
  fs::path root = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "vrk-convert-bench";
  fs::path self = fs::read_symlink("/proc/self/exe");
  std::string collations = (self.parent_path() / "vrk_collation").string();
  fs::remove_all(root);

  for (int s : {std::max(1, scale / 4), scale}) {
    fs::path sample = root / ("sample-" + std::to_string(s));
    fs::create_directories(sample);
    vrk::tool::SampleOptions options;
    options.version = "1.82";
    options.scale = s;
    vrk::tool::SampleReport report;
    std::string error;
    vrk::DeferSyncOfNewFiles();  // a sample is written as vrkdb sample writes it
    if (!vrk::tool::MakeSampleSet(sample.string(), options, &report, &error) || vrk::SyncNewFiles() != 0) {
      std::fprintf(stderr, "sample: %s\n", error.c_str());
      return 1;
    }
    long records = Records(sample);
    std::printf("\n1.82 sample, scale %d: %ld records in %d tables\n", s, records, report.tables);

    auto fresh = [&](const char* name) {
      fs::path dir = root / name;
      fs::remove_all(dir);
      fs::copy(sample, dir);
      return dir;
    };
    fs::path console = fresh("console");
    Measure converted = InChild([&] { return ConvertIn(console, false); });

    // Plain SQL: the same copies into new files, table by table.
    auto plain_sql = [&](int batch) {
      fs::path plain = fresh("plain");
      Measure sql{};
      for (const char* f : {"LPU_MT", "REG_MT", "INV_MT"}) {
        std::string script =
            PlainSqlScript(console / (std::string(f) + ".TPS"), plain / (std::string(f) + ".TPS"), collations, batch);
        std::ofstream(plain / "script.sql") << script;
        std::string cmd = "cd '" + plain.string() + "' && sqlite3 '" + f + ".NEW' < script.sql > /dev/null";
        Measure m = InChild([&] { return WEXITSTATUS(std::system(cmd.c_str())); });
        sql.seconds += m.seconds;
        sql.peak_kb = std::max(sql.peak_kb, m.peak_kb);
      }
      return sql;
    };
    Measure sql = plain_sql(0);
    Measure sql_batched = plain_sql(1000);

    fs::path window = fresh("window");
    Measure with_window = InChild([&] { return ConvertIn(window, true); });

    Report("plain SQL, a transaction a table", sql, records, 0);
    Report("plain SQL, a commit every 1000", sql_batched, records, sql.seconds);
    Report("vrkcvt191, console", converted, records, sql.seconds);
    Report("vrkcvt191, Qt window offscreen", with_window, records, sql.seconds);
    std::printf("%-34s %+7.1f%%\n", "window against console", 100 * (with_window.seconds / converted.seconds - 1));
  }
  if (!std::getenv("VRK_BENCH_KEEP")) fs::remove_all(root);
  return 0;
}
