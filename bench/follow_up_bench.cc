// The two passes that follow the copy of AA156 ("Период для AA156" and
// "суммарная наработка для AA15") on the new tables of a 1.82 sample set, each
// timed alone.
//
//   follow_up_bench [SCALE] [RUNS] [FOLDER]    scale 355: about 30,000 periods
//
// AA15 and AA156 are copied from the sample as the converter copies them,
// which runs both passes once; then the fields the passes write are emptied
// again as the copy leaves them (DK, SUMALL, PREDCOUNT), and each run times
// the passes on a fresh copy of that file. Prints wall and processor seconds
// of each pass and its records per second.
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "layouts/program_tables.h"
#include "storage/collation.h"
#include "storage/table.h"
#include "tools/vrkdb/sample_set.h"
#include "vrkcvt191/copy_table.h"
#include "vrkcvt191/follow_up.h"
#include "vrkcvt191/run_state.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Cost {
  double wall = 0, processor = 0;
};

double ProcessorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <typename Work>
Cost Measure(Work work) {
  const auto start = Clock::now();
  const double processor = ProcessorSeconds();
  work();
  return {std::chrono::duration<double>(Clock::now() - start).count(), ProcessorSeconds() - processor};
}

bool Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK && vrk::RegisterCollations(db) == SQLITE_OK &&
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "%s: %s\n", file.c_str(), sqlite3_errmsg(db));
  sqlite3_close(db);
  return ok;
}

int64_t Count(const fs::path& file, const char* table) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  int64_t n = 0;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

void Print(const char* pass, const Cost& c, int64_t records) {
  std::printf("  %-30s %7.3f s wall  %7.3f s processor  %9.0f records/s\n", pass, c.wall, c.processor,
              double(records) / c.wall);
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 355;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const fs::path dir = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / "follow_up_bench";
  fs::remove_all(dir);
  fs::create_directories(dir / "old");
  fs::create_directories(dir / "new");

  vrk::tool::SampleOptions options;
  options.scale = scale;
  vrk::tool::SampleReport sample;
  std::string error;
  if (!vrk::tool::MakeSampleSet((dir / "old").string(), options, &sample, &error)) {
    std::fprintf(stderr, "sample: %s\n", error.c_str());
    return 1;
  }
  const fs::path start = dir / "new" / "LPU_MT.TPS";
  vrk::converter::TablePrefixes prefixes{(dir / "old" / "LPU_MT.TPS").string() + "\\!", start.string() + "\\!"};
  vrk::converter::RunState copy;
  vrk::converter::CopyTable(copy, prefixes, "AA15", 31);
  vrk::converter::CopyTable(copy, prefixes, "AA156", 15);
  if (copy.failures != 0 ||
      !Exec(start, "UPDATE AA156 SET DK = NULL; UPDATE AA15 SET SUMALL = '', PREDCOUNT = ''"))
    return 1;
  const int64_t periods = Count(start, "AA156"), devices = Count(start, "AA15");
  std::printf("scale %d: %lld periods, %lld devices\n", scale, (long long)periods, (long long)devices);

  vrk::layouts::ProgramTables& tables = vrk::layouts::Vrkcvt191Tables();
  vrk::Table& aa156 = tables["AA156"];
  vrk::Table& aa15 = tables["AA15"];
  const fs::path file = dir / "run" / "LPU_MT.TPS";
  for (int r = 0; r < runs; ++r) {
    fs::remove_all(dir / "run");
    fs::create_directories(dir / "run");
    fs::copy_file(start, file);
    aa156.name_variable() = file.string() + "\\!AA156";
    aa15.name_variable() = file.string() + "\\!AA15";
    vrk::converter::RunState run;
    const Cost set_periods = Measure([&] { vrk::converter::SetPeriods(run, aa156); });
    const Cost sums = Measure([&] { vrk::converter::SumRunningHours(run, aa15, aa156); });
    if (run.failures != 0) {
      std::fprintf(stderr, "the passes failed\n");
      return 1;
    }
    std::printf("run %d\n", r + 1);
    Print("periods of AA156", set_periods, periods);
    Print("running hours into AA15", sums, devices);
    Print("both", {set_periods.wall + sums.wall, set_periods.processor + sums.processor}, periods);
  }
  fs::remove_all(dir);
  return 0;
}
