// A run killed at any point loses nothing: after the kill the originals are
// byte for byte under one of their names, and the next run puts them back,
// converts again and ends exactly like a run that was never interrupted.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "storage/file_check.h"
#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"
#include "tools/vrkdb/sample_set.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;

const char* const kSetFiles[] = {"LPU_MT", "REG_MT", "INV_MT"};

class CrashPointsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = new TempDir(FastTempBase());
    tool::SampleOptions options;
    options.version = "1.82";
    tool::SampleReport report;
    std::string error;
    ASSERT_TRUE(tool::MakeSampleSet(sample_->path().string(), options, &report, &error)) << error;
    originals_ = new std::map<std::string, std::string>;
    for (const char* f : kSetFiles) (*originals_)[f] = ReadBytes(sample_->path() / (std::string(f) + ".TPS"));
    TempDir reference(FastTempBase());
    CopySample(reference);
    ProgramRun r = RunIn(reference.path(), "vrkcvt191");
    ASSERT_EQ(r.status, 0) << r.log;
    reference_ = new std::string(Result(reference));
  }
  static void TearDownTestSuite() {
    delete sample_;
    delete originals_;
    delete reference_;
  }
  static void CopySample(const TempDir& dir) {
    for (const char* f : kSetFiles) fs::copy_file(sample_->path() / (std::string(f) + ".TPS"), dir / (std::string(f) + ".TPS"));
  }
  static std::string Result(const TempDir& dir) {
    std::string all;
    for (const char* f : kSetFiles) all += Contents(dir / (std::string(f) + ".TPS"));
    return all;
  }
  // Each original is whole under its own name or a backup name.
  static void ExpectOriginalsIntact(const TempDir& dir, const std::string& point) {
    for (const char* f : kSetFiles) {
      bool found = false;
      for (const auto& e : fs::directory_iterator(dir.path())) {
        std::string name = e.path().filename().string();
        if (name.starts_with(std::string(f) + ".") && !name.ends_with("-journal") &&
            ReadBytes(e.path()) == (*originals_)[f])
          found = true;
      }
      EXPECT_TRUE(found) << f << " lost after a kill at " << point;
    }
  }
  // After an interrupted run, the next one recovers and completes.
  static void ExpectRecovers(const TempDir& dir, const std::string& point) {
    ProgramRun again = RunIn(dir.path(), "vrkcvt191");
    ASSERT_EQ(again.status, 0) << point << "\n" << again.log;
    EXPECT_TRUE(Result(dir) == *reference_) << "different result after a kill at " << point;
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().extension() != ".log" && e.path().extension() != ".json") left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"INV_MT.TPS", "LPU_MT.TPS", "REG_MT.TPS"})) << point;
  }

  static TempDir* sample_;
  static std::map<std::string, std::string>* originals_;
  static std::string* reference_;
};

TempDir* CrashPointsTest::sample_ = nullptr;
std::map<std::string, std::string>* CrashPointsTest::originals_ = nullptr;
std::string* CrashPointsTest::reference_ = nullptr;

// Every point of each kind, from the first until a run passes them all.
// Commits are many; every fourth is tried (fewer points in a sanitized build).
TEST_F(CrashPointsTest, KilledAtAnyPointTheNextRunEndsAsIfNeverInterrupted) {
  struct Kind {
    const char* name;
    int stride;
  } kinds[] = {{"rename", 1}, {"unlink", 1}, {"keys", 1}, {"table", VRK_SWEEP_STRIDE}, {"commit", 4 * VRK_SWEEP_STRIDE}};
  int tried = 0;
  for (const Kind& k : kinds) {
    for (int n = 1;; n += k.stride) {
      std::string point = std::string(k.name) + ":" + std::to_string(n);
      TempDir dir(FastTempBase());
      CopySample(dir);
      ProgramRun r = RunIn(dir.path(), "vrkcvt191", "VRK_CRASH_AT=" + point);
      if (r.status == 0) {
        EXPECT_TRUE(Result(dir) == *reference_) << "different result, " << point;
        break;
      }
      ASSERT_EQ(r.status, 128 + 9) << point << "\n" << r.log;
      ++tried;
      // Once a run has converted everything and says so in its record, it
      // removes the backups; before that the originals must be whole.
      if (ReadBytes(dir / "vrkcvt191.run").find("phase finishing") == std::string::npos)
        ExpectOriginalsIntact(dir, point);
      ExpectRecovers(dir, point);
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(tried, 60 / VRK_SWEEP_STRIDE);
  std::printf("crash points tried: %d\n", tried);
}

// Killed at its very last sync, once its record is gone, a run leaves a
// converted set and no report: the next start says that the set is
// converted already, touches nothing and ends with exit status 0.
TEST_F(CrashPointsTest, KilledAtTheLastSyncTheNextStartFindsTheSetConverted) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  // LeakSanitizer cannot work in a process that strace traces.
  const std::string strace = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq ";
  TempDir probe(FastTempBase());
  CopySample(probe);
  const std::string trace = probe / "syncs.trace";
  ASSERT_EQ(RunIn(probe.path(), "vrkcvt191", strace + "-o '" + trace + "' -e trace=fsync").status, 0);
  const std::string syncs = ReadBytes(trace);
  int last = 0;
  for (size_t at = syncs.find("fsync("); at != std::string::npos; at = syncs.find("fsync(", at + 1)) ++last;
  ASSERT_GT(last, 0);

  TempDir dir(FastTempBase());
  CopySample(dir);
  ProgramRun killed = RunIn(dir.path(), "vrkcvt191",
                            strace + "-o /dev/null -e trace=fsync -e inject=fsync:signal=KILL:when=" + std::to_string(last));
  ASSERT_EQ(killed.status, 128 + 9) << killed.log;
  ASSERT_FALSE(fs::exists(dir / "vrkcvt191.run"));
  const std::string converted = Result(dir);
  ProgramRun again = RunIn(dir.path(), "vrkcvt191");
  EXPECT_EQ(again.status, 0) << again.log;
  EXPECT_NE(again.log.find("Набор уже в версии 1.91"), std::string::npos) << again.log;
  EXPECT_TRUE(Result(dir) == converted);
  EXPECT_TRUE(converted == *reference_);
}

#ifndef _WIN32
// The disk fills up while the keys of LPU_MT.TPS are made, on the thread
// that finishes the file as the next files convert: the run names the
// table, fails and keeps the originals; the next run ends as an undisturbed
// one does.
TEST_F(CrashPointsTest, AKeyThatFailsAsTheFileIsFinishedFailsTheRun) {
  TempDir dir(FastTempBase());
  CopySample(dir);
  const std::string shim = (fs::path(BinDir()) / "writes_fail_aside.so").string();
  ProgramRun r = RunIn(dir.path(), "vrkcvt191",
                       "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" LD_PRELOAD='" + shim +
                           "' VRK_FAIL_WRITES_OF=/LPU_MT.TPS");
  EXPECT_EQ(r.status, 2) << r.terminal;
  EXPECT_NE(r.log.find("\nAA1or                          90 на диске нет места для LPU_MT.TPS"), std::string::npos)
      << r.log;
  EXPECT_NE(r.terminal.find("Конвертация НЕ завершена: есть ошибки (таблица AA1or: 90 на диске нет места"),
            std::string::npos)
      << r.terminal;
  ExpectOriginalsIntact(dir, "a full disk");
  ExpectRecovers(dir, "a full disk");
}
#endif

TEST_F(CrashPointsTest, TerminationStopsCleanlyAndTheNextRunRecovers) {
  TempDir dir(FastTempBase());
  CopySample(dir);
  ProgramRun r = RunIn(dir.path(), "vrkcvt191", "VRK_CRASH_AT=table:12:15");
  EXPECT_EQ(r.status, 2) << r.log;
  EXPECT_NE(r.log.find("Конвертация прервана (сигнал 15)"), std::string::npos) << r.log;
  EXPECT_TRUE(fs::exists(dir / "vrkcvt191.run"));
  EXPECT_FALSE(fs::exists(dir / "LPU_MT.TPS-journal")) << "the open batch was rolled back and closed";
  ExpectOriginalsIntact(dir, "SIGTERM");
  ProgramRun again = RunIn(dir.path(), "vrkcvt191");
  EXPECT_EQ(again.status, 0) << again.log;
  EXPECT_TRUE(again.log.starts_with("Предыдущий запуск конвертора был прерван.")) << again.log;
  EXPECT_TRUE(Result(dir) == *reference_) << "different result";
}

// The journal of a half-written new file, left beside an original that the
// operator moved back by hand, must never be played into that original.
// A journal that a program killed in the middle of a transaction on `file`
// left beside it, whole and ready to be played back.
void LeaveJournal(const std::string& file) {
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A cache of a few pages spills the transaction into the file, so that
    // the journal is synced and the file changed before the kill.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA cache_size=4; BEGIN; CREATE TABLE left_behind(x);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
                 " INSERT INTO left_behind SELECT randomblob(4000) FROM n;",
                 nullptr, nullptr, nullptr);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

// The program keeps the journals of its new files in memory; a journal that
// another program's crash left beside a new file is not the originals' own.
TEST_F(CrashPointsTest, StaleJournalBesideARestoredOriginalIsNeverPlayed) {
  for (bool record_kept : {true, false}) {
    TempDir dir(FastTempBase());
    CopySample(dir);
    ProgramRun r = RunIn(dir.path(), "vrkcvt191", "VRK_CRASH_AT=commit:40");
    ASSERT_EQ(r.status, 128 + 9);
    const std::string journal = "LPU_MT";
    for (const char* f : kSetFiles) ASSERT_FALSE(fs::exists(dir / (std::string(f) + ".TPS-journal"))) << f;
    LeaveJournal(dir / (journal + ".TPS"));
    ASSERT_TRUE(HasHotJournal(dir / (journal + ".TPS"))) << "no journal to try";
    for (const char* f : kSetFiles) fs::rename(dir / (std::string(f) + ".OLD"), dir / (std::string(f) + ".TPS"));
    if (!record_kept) fs::remove(dir / "vrkcvt191.run");
    ProgramRun again = RunIn(dir.path(), "vrkcvt191");
    if (record_kept) {
      EXPECT_EQ(again.status, 0) << again.log;
      EXPECT_TRUE(Result(dir) == *reference_) << "different result";
    } else {
      // Nothing tells whose journal it is: the program refuses and touches nothing.
      EXPECT_EQ(again.status, 1) << again.log;
      EXPECT_NE(again.log.find(journal + ".TPS-journal"), std::string::npos) << again.log;
      for (const char* f : kSetFiles)
        EXPECT_TRUE(ReadBytes(dir / (std::string(f) + ".TPS")) == (*originals_)[f]) << f << " changed";
    }
  }
}

}  // namespace
}  // namespace vrk::testing
