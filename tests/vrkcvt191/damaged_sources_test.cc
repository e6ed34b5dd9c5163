// Sets that must not be converted as if whole: damaged, foreign or protected
// files, and values that do not fit their fields. None crashes the program,
// none converts with exit status 0, and the originals stay byte for byte
// (under their own names when a start check refused the set).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include "storage/file_check.h"
#include "tests/child_process.h"
#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;

void Sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

void Overwrite(const std::string& file, long at, const std::string& bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

constexpr long kPage = 4096;

struct Damage {
  const char* name;
  const char* file;
  std::function<void(const std::string& path)> apply;
  int status;           // 1: refused at start; 2: ran, failures logged, backups kept
  const char* message;  // a piece of the log
};

const Damage kDamages[] = {
    {"truncated", "LPU_MT.TPS", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }, 1,
     "повреждён"},
    {"zeroed page", "REG_MT.TPS", [](const std::string& p) { Overwrite(p, 2 * kPage, std::string(kPage, '\0')); },
     1, "повреждён"},
    {"flipped bytes", "INV_MT.TPS",
     [](const std::string& p) {
       for (long page = 1; page < 6; ++page) Overwrite(p, page * kPage + 3, "\xff\x7f");
     },
     1, "повреждён"},
    {"not a database", "LPU_MT.TPS", [](const std::string& p) { std::ofstream(p) << "a plain text file\n"; }, 1,
     "не файл базы данных"},
    {"empty", "REG_MT.TPS", [](const std::string& p) { std::ofstream(p, std::ios::trunc); }, 1, "пуст"},
    {"no catalog", "INV_MT.TPS", [](const std::string& p) { Sql(p, "DROP TABLE vrk_catalog"); }, 1,
     "нет каталога"},
    {"read-only file", "REG_MT.TPS", [](const std::string& p) { chmod(p.c_str(), 0444); }, 1, "защищён от записи"},
    {"a folder in its place", "LPU_MT.TPS",
     [](const std::string& p) {
       fs::remove(p);
       fs::create_directory(p);
     },
     1, "Файл LPU_MT.TPS - папка, а не файл базы данных"},
    {"a link to nothing", "REG_MT.TPS",
     [](const std::string& p) {
       fs::remove(p);
       fs::create_symlink("/nowhere/REG_MT.TPS", p);
     },
     1, "Файл REG_MT.TPS - ссылка на /nowhere/REG_MT.TPS, а такого файла нет"},
    {"value out of range", "LPU_MT.TPS", [](const std::string& p) { Sql(p, "UPDATE AA15 SET KOL = 99999999999"); },
     2, "Не помещается в поле KOL"},
    {"text too long", "REG_MT.TPS",
     [](const std::string& p) { Sql(p, "UPDATE AA_RO2 SET KOR = printf('%.3000000c', 'x') WHERE rowid = 1"); }, 2,
     "Не помещается в поле KOR"},
};



TEST(DamagedSourcesTest, NoneConvertsAsIfWhole) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    TempDir dir(FastTempBase());
    MakeSet(dir.path());
    d.apply(dir / d.file);
    std::map<std::string, std::string> before = Snapshot(dir.path());
    ProgramRun r = RunIn(dir.path(), "vrkcvt191");
    EXPECT_EQ(r.status, d.status) << r.log;
    EXPECT_NE(r.log.find(d.message), std::string::npos) << r.log;
    if (d.status == 1) {
      EXPECT_TRUE(Snapshot(dir.path()) == before) << "a refused set was changed";
    } else {
      // Ran: the originals are kept under their backup names.
      for (const char* f : {"LPU_MT", "REG_MT", "INV_MT"})
        EXPECT_TRUE(ReadBytes(dir / (std::string(f) + ".OLD")) == before[std::string(f) + ".TPS"]) << f;
      EXPECT_NE(r.log.find("Исходные файлы сохранены: LPU_MT.OLD, REG_MT.OLD, INV_MT.OLD"), std::string::npos)
          << r.log;
    }
  }
}

// Drops the index of one key of a table, as a damaged or hand-edited file
// may have lost it.
void DropKeyIndex(const std::string& file, const std::string& table, const std::string& key) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  const std::string find = "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND name LIKE ?2";
  ASSERT_EQ(sqlite3_prepare_v2(db, find.c_str(), -1, &s, nullptr), SQLITE_OK);
  sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, ("%:" + key).c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW) << table << " " << key;
  const std::string index = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  Sql(file, "DROP INDEX \"" + index + "\"");
}

// A table the passes read that would not open as they open it is found by
// the start checks, which --check runs too: nothing moves, and the message
// names the file, the table and what to do. A key index that is gone is
// mended by vrkdb repair, and the set then converts.
TEST(DamagedSourcesTest, TableThatWouldNotOpenIsRefusedBeforeAnythingMoves) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> apply;
    const char* message;
    bool repairable;
  } cases[] = {
      {"key index gone", [](const fs::path& dir) { DropKeyIndex(dir / "REG_MT.TPS", "AA_RO1LIZ", "KOKPO"); },
       "В файле REG_MT.TPS у таблицы AA_RO1LIZ нет ключа KOKPO или он не такой, как в описании. Перестройте "
       "ключи командой vrkdb repair REG_MT.TPS и запустите конвертор снова.",
       true},
      {"damaged catalog entry",
       [](const fs::path& dir) {
         Sql(dir / "LPU_MT.TPS", "UPDATE vrk_catalog SET layout = replace(layout, 'OKPO', 'NOSUCH') WHERE name = 'AA12'");
       },
       "В файле LPU_MT.TPS таблица AA12 хранится не в той структуре: конвертор берёт её в структуре версии 1.82. "
       "Её структуру покажет vrkdb schema LPU_MT.TPS AA12",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir(FastTempBase());
    MakeSet(dir.path());
    c.apply(dir.path());
    std::map<std::string, std::string> before = Snapshot(dir.path());
    ProgramRun check = RunIn(dir.path(), "vrkcvt191", "", "--check");
    EXPECT_EQ(check.status, 1) << check.log;
    EXPECT_NE(check.log.find(c.message), std::string::npos) << check.log;
    ProgramRun r = RunIn(dir.path(), "vrkcvt191");
    EXPECT_EQ(r.status, 1) << r.log;
    EXPECT_TRUE(r.log.starts_with(c.message)) << r.log;
    EXPECT_NE(r.log.find("Файлы набора не тронуты."), std::string::npos) << r.log;
    EXPECT_TRUE(Snapshot(dir.path()) == before) << "a refused set was changed";
    if (!c.repairable) continue;
    std::string repair = "cd '" + dir.path().string() + "' && '" + BinDir() + "/vrkdb' repair REG_MT.TPS > /dev/null";
    EXPECT_EQ(std::system(repair.c_str()), 0);
    ProgramRun again = RunIn(dir.path(), "vrkcvt191");
    EXPECT_EQ(again.status, 0) << again.log;
  }
}

// The engine's complaint about a damaged file is said in Russian, or named as
// the engine's own words: no bare English in the operator's message.
TEST(DamagedSourcesTest, TheEnginesComplaintIsExplainedInRussian) {
  for (const Damage& d : kDamages) {
    if (std::string_view(d.message) != "повреждён") continue;
    SCOPED_TRACE(d.name);
    TempDir dir(FastTempBase());
    MakeSet(dir.path());
    d.apply(dir / d.file);
    ProgramRun r = RunIn(dir.path(), "vrkcvt191");
    const std::size_t at = r.log.find("повреждён (");
    ASSERT_NE(at, std::string::npos) << r.log;
    const std::string detail = r.log.substr(at + std::string("повреждён (").size());
    EXPECT_TRUE(detail.starts_with("сообщение SQLite: ") || detail.starts_with("файл базы данных повреждён)"))
        << r.log;
  }
}

TEST(DamagedSourcesTest, DamageIsSeenByTheFileCheckItself) {
  for (const Damage& d : kDamages) {
    if (d.status != 1) continue;
    SCOPED_TRACE(d.name);
    TempDir dir(FastTempBase());
    MakeSet(dir.path());
    EXPECT_EQ(CheckDatabaseFile(dir / d.file).problem, FileProblem::kNone);
    d.apply(dir / d.file);
    EXPECT_NE(CheckDatabaseFile(dir / d.file).problem, FileProblem::kNone);
  }
}

// A file that cannot be opened is said to be so, with the reason, not taken
// for one that is no database (strace fails its first open for lack of space).
TEST(DamagedSourcesTest, AFileThatDoesNotOpenIsRefusedWithTheReason) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  std::map<std::string, std::string> before = Snapshot(dir.path());
  // LeakSanitizer cannot work in a process that strace traces.
  ProgramRun r = RunIn(dir.path(), "vrkcvt191",
                       "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq -o /dev/null "
                       "-P LPU_MT.TPS -e trace=openat -e inject=openat:error=ENOSPC:when=1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.log.find("Файл LPU_MT.TPS не открывается: на диске нет места (ENOSPC)."), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("не файл базы данных"), std::string::npos) << r.log;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

TEST(DamagedSourcesTest, ReadOnlyFolderIsRefusedWithItsOwnMessage) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  chmod(dir.path().c_str(), 0555);
  ProgramRun r = RunIn(dir.path(), "vrkcvt191");
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.log.find("Папка защищена от записи"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("Не та версия"), std::string::npos) << r.log;
}

TEST(DamagedSourcesTest, EmptyVersionOfTheRegisterIsAVersionMismatch) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  Sql(dir / "REG_MT.TPS", "DELETE FROM VERSIA");
  ProgramRun r = RunIn(dir.path(), "vrkcvt191");
  EXPECT_EQ(r.status, 1);
  // The window shows the empty version padded; the terminal's line ends without the blanks.
  EXPECT_EQ(r.log, "Не та версия! 1.82\n");
}

// A run stopped half-way (by a signal that freezes it) holds its sources and
// the folder: nobody writes into a backup, and a second converter refuses.
TEST(DamagedSourcesTest, RunInProgressHoldsItsSourcesAndItsFolder) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  ChildProcess run("/bin/sh", {"-c", "cd '" + dir.path().string() +
                                         "' && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM VRK_CRASH_AT=table:8:19 '" + BinDir() +
                                         "/vrkcvt191' < /dev/null > run.txt 2>&1"});
  ASSERT_TRUE(run.WaitStopped(30));
  std::string load = "cd '" + dir.path().string() + "' && echo '{\"OKPO\":\"77\"}' | '" + BinDir() +
                     "/vrkdb' load LPU_MT.OLD AA12 > load.txt 2>&1";
  EXPECT_NE(std::system(load.c_str()), 0) << ReadBytes(dir / "load.txt");
  ProgramRun second = RunIn(dir.path(), "vrkcvt191");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.log.find("уже работает программа конвертора"), std::string::npos) << second.log;
  run.Signal(SIGCONT);
  run.Finish();
  EXPECT_NE(ReadBytes(dir / "run.txt").find("  Время="), std::string::npos) << ReadBytes(dir / "run.txt");
}

}  // namespace
}  // namespace vrk::testing
