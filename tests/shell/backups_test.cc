// The way back of every program. The programs that change their files in
// place copy each file to a backup name before their first change (LPU_MT.OLD,
// or LPU_MT.o01 ... when that is taken): a clean run removes the copies (or
// keeps them with --keep-backups), a run that fails or is killed keeps them,
// and a rerun keeps those, the originals, and makes none of the half-converted
// files. --restore, in every program, puts the originals of the last run back
// byte for byte and converts nothing. A full disk or a kill while copying
// leaves the set as it was and nothing under a backup name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Program {
  const char* name;
  const char* version;          // of the sample set it converts
  std::vector<std::string> files;  // that it changes, by base name
  // SQL on LPU_MT.TPS that makes a run fail (a value that does not fit);
  // empty where the sample fails as it is.
  const char* failing_sql;
  const char* kill_at;  // a crash point inside the conversion
};
const Program kInPlace[] = {
    {"stepcvt15", "1.5", {"LPU_MT", "REG_MT"}, "", "record:40"},  // the sample's register keeps records aside
    {"stepcvt16", "1.6", {"LPU_MT"}, "UPDATE AA15 SET KOL = 99999 WHERE rowid = (SELECT min(rowid) FROM AA15)",
     "record:40"},
    {"stepcvt172", "1.72", {"LPU_MT", "REG_MT"},
     "UPDATE AA15 SET KOL = 99999 WHERE rowid = (SELECT min(rowid) FROM AA15)", "record:40"},
    {"convert", tool::kF121OldSample, {"REG_MT"}, "", "commit:1"},  // a record of the sample cannot move unchanged
};
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// The folder's files but the logs and reports of runs.
std::map<std::string, std::string> SetSnapshot(const fs::path& dir) {
  std::map<std::string, std::string> files = Snapshot(dir);
  std::erase_if(files, [](const auto& f) { return f.first.ends_with(".log") || f.first.ends_with(".json"); });
  return files;
}

// strace around a program run in `dir`; its exit status as RunIn gives it.
ProgramRun Traced(const fs::path& dir, const std::string& program, const std::string& strace,
                  const std::string& args = "") {
  // LeakSanitizer cannot work in a process that strace traces.
  return RunIn(dir, program,
               "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq -o /dev/null " + strace,
               args);
}

class BackupsTest : public ::testing::TestWithParam<Program> {
 protected:
  TempDir dir{FastTempBase()};

  void SetUp() override { MakeSet(dir.path(), GetParam().version); }

  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "LPU_MT.TPS").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  void MakeFailing() {
    if (*GetParam().failing_sql) Sql(GetParam().failing_sql);
  }
  // The files the program changes, with their bytes, under `extension`
  // ("TPS": the files themselves).
  std::map<std::string, std::string> Files(const std::string& extension) {
    std::map<std::string, std::string> files;
    for (const std::string& f : GetParam().files) files[f] = ReadBytes(dir / (f + "." + extension));
    return files;
  }
  // Names in the folder that are neither the set nor the run's log and report.
  std::vector<std::string> Leftovers() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string n = e.path().filename().string();
      if (!n.ends_with(".TPS") && !n.ends_with(".log") && !n.ends_with(".json")) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> BackupNames(const std::string& extension) {
    std::vector<std::string> names;
    for (const std::string& f : GetParam().files) names.push_back(f + "." + extension);
    return names;
  }
};

TEST_P(BackupsTest, CleanRunRemovesItsCopiesOrKeepsThemOnRequest) {
  const Program& p = GetParam();
  // A clean run, where the sample has one: the failing change undone is the
  // sample itself; where the sample fails, a clean run is the rerun after
  // the failure is seen to (covered below), so only the copies are looked at.
  const auto originals = Files("TPS");
  std::ofstream(dir / (p.files.front() + ".OLD")) << "an older copy of the operator's";
  ProgramRun kept = RunIn(dir.path(), p.name, "", "--keep-backups");
  EXPECT_TRUE(Has(kept.log, p.files.front() + ".o01")) << kept.log;
  EXPECT_EQ(Files("o01"), originals) << "the copies are the files as they were before the run";
  EXPECT_EQ(ReadBytes(dir / (p.files.front() + ".OLD")), "an older copy of the operator's");
  if (kept.status == 0) {
    EXPECT_FALSE(fs::exists(dir / (std::string(p.name) + ".run")));
    fs::copy_file(dir / (p.files.front() + ".o01"), dir / (p.files.front() + ".TPS"),
                  fs::copy_options::overwrite_existing);
  }

  // --no-backup: no copy at all.
  for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
  MakeSet(dir.path(), p.version);
  ProgramRun unsaved = RunIn(dir.path(), p.name, "", "--no-backup");
  EXPECT_EQ(unsaved.status, kept.status) << unsaved.log;
  for (const std::string& name : Leftovers()) EXPECT_FALSE(name.ends_with(".OLD")) << name;
}

TEST_P(BackupsTest, AFailedRunKeepsTheOriginalsAndRestorePutsThemBack) {
  const Program& p = GetParam();
  MakeFailing();
  const auto originals = Files("TPS");
  ProgramRun failed = RunIn(dir.path(), p.name);
  ASSERT_EQ(failed.status, 2) << failed.log;
  EXPECT_EQ(Files("OLD"), originals);
  for (const std::string& name : BackupNames("OLD")) EXPECT_TRUE(Has(failed.log, name)) << failed.log;
  EXPECT_TRUE(Has(failed.log, "--restore")) << failed.log;

  // A rerun keeps the copies of the originals and makes none of what the
  // first run left.
  ProgramRun again = RunIn(dir.path(), p.name, "", "--keep-backups");
  EXPECT_EQ(again.status, 2) << again.log;
  EXPECT_EQ(Files("OLD"), originals);
  for (const std::string& name : Leftovers()) EXPECT_FALSE(name.ends_with(".o01")) << name;

  ProgramRun restore = RunIn(dir.path(), p.name, "", "--restore");
  EXPECT_EQ(restore.status, 0) << restore.log;
  EXPECT_EQ(Files("TPS"), originals);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << restore.log;

  const auto before = Snapshot(dir.path());
  ProgramRun nothing = RunIn(dir.path(), p.name, "", "--restore");
  EXPECT_EQ(nothing.status, 0) << nothing.log;
  EXPECT_TRUE(Has(nothing.log, "Восстанавливать нечего")) << nothing.log;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

TEST_P(BackupsTest, RestoreAfterAKillPutsTheOriginalsBackAndRemovesTheJournal) {
  const Program& p = GetParam();
  const auto originals = Files("TPS");
  ProgramRun killed = RunIn(dir.path(), p.name, std::string("VRK_CRASH_AT=") + p.kill_at);
  ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.log;
  ASSERT_NE(Files("TPS"), originals) << "the kill left the files changed";

  ProgramRun restore = RunIn(dir.path(), p.name, "", "--restore");
  EXPECT_EQ(restore.status, 0) << restore.log;
  EXPECT_EQ(Files("TPS"), originals);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << restore.log;
  // What became of the originals stays on record in the folder.
  const std::string label = "Журнал: ";
  const size_t named = restore.log.find(label);
  ASSERT_NE(named, std::string::npos) << restore.log;
  const size_t from = named + label.size();
  const std::string log_name = restore.log.substr(from, restore.log.find('\n', from) - from);
  EXPECT_TRUE(Has(ReadBytes(dir / log_name), "Исходные файлы возвращены из копий")) << log_name;
}

// --check says what a run would do with the originals, as the options ask.
TEST_P(BackupsTest, CheckSaysWhatBecomesOfTheOriginals) {
  const Program& p = GetParam();
  const auto before = Snapshot(dir.path());
  const struct {
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {"--check", 0, "Запуск сохранит исходные файлы в копиях"},
      {"--check --keep-backups", 0, "оставит их и после удачного окончания (--keep-backups)"},
      {"--check --no-backup", 0, "Запуск не сделает копий исходных файлов (--no-backup)"},
  };
  for (const auto& c : cases) {
    ProgramRun check = RunIn(dir.path(), p.name, "", c.args);
    EXPECT_EQ(check.status, c.status) << c.args << "\n" << check.log;
    EXPECT_TRUE(Has(check.log, c.says)) << c.args << "\n" << check.log;
    for (const std::string& name : BackupNames("OLD")) EXPECT_TRUE(Has(check.log, name) || Has(c.args, "no-backup"));
  }
  // Every backup name taken: the run could not keep the originals.
  for (const std::string& f : p.files) {
    std::ofstream(dir / (f + ".OLD")) << "x";
    for (int i = 1; i <= 99; ++i) std::ofstream(dir / (f + (i < 10 ? ".o0" : ".o") + std::to_string(i))) << "x";
  }
  ProgramRun full = RunIn(dir.path(), p.name, "", "--check");
  EXPECT_EQ(full.status, 1) << full.log;
  EXPECT_TRUE(Has(full.log, "Нет свободного имени для копий")) << full.log;
  EXPECT_EQ(RunIn(dir.path(), p.name, "", "--check --no-backup").status, 0);
  for (const std::string& f : p.files) EXPECT_EQ(ReadBytes(dir / (f + ".TPS")), before.at(f + ".TPS"));
}

TEST_P(BackupsTest, RestoreThatCannotTouchesNothing) {
  const Program& p = GetParam();
  MakeFailing();
  ASSERT_EQ(RunIn(dir.path(), p.name).status, 2);
  fs::remove(dir / (p.files.back() + ".OLD"));
  const auto before = Snapshot(dir.path());
  ProgramRun restore = RunIn(dir.path(), p.name, "", "--restore");
  EXPECT_EQ(restore.status, 1) << restore.log;
  EXPECT_TRUE(Has(restore.log, p.files.back() + ".OLD")) << restore.log;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

TEST_P(BackupsTest, AFullDiskOrAKillWhileCopyingLeavesTheSetAsItWas) {
  const Program& p = GetParam();
  const auto before = Snapshot(dir.path());
  // Each file's copy fails in turn: the copies made before it go too.
  for (size_t n = 1; n <= p.files.size(); ++n) {
    SCOPED_TRACE(n);
    ProgramRun full = Traced(dir.path(), p.name,
                             "-e trace=copy_file_range -e inject=copy_file_range:error=ENOSPC:when=" +
                                 std::to_string(n));
    EXPECT_EQ(full.status, 1) << full.log;
    EXPECT_TRUE(Has(full.log, "No space left on device")) << full.log;
    EXPECT_TRUE(Snapshot(dir.path()) == before);
  }

  ProgramRun killed =
      Traced(dir.path(), p.name, "-e trace=copy_file_range -e inject=copy_file_range:signal=KILL:when=1");
  ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.log;
  for (const std::string& name : Leftovers()) EXPECT_FALSE(name.ends_with(".OLD")) << name;
  std::map<std::string, std::string> originals;
  for (const std::string& f : p.files) originals[f] = before.at(f + ".TPS");
  EXPECT_EQ(Files("TPS"), originals);
  // The next run starts afresh and leaves nothing of the one killed.
  ProgramRun again = RunIn(dir.path(), p.name);
  EXPECT_TRUE(again.status == 0 || again.status == 2) << again.log;
  if (again.status == 0) {
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << again.log;
  } else {
    EXPECT_EQ(Files("OLD"), originals) << again.log;
  }
}

INSTANTIATE_TEST_SUITE_P(InPlacePrograms, BackupsTest, ::testing::ValuesIn(kInPlace),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

// vrkcvt191 renames its originals to backup names and writes new files:
// --restore puts them back after a kill, and says when there is nothing to do.
TEST(RestoreTest, Vrkcvt191PutsItsOriginalsBack) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path(), "1.82");
  const auto before = SetSnapshot(dir.path());
  ProgramRun nothing = RunIn(dir.path(), "vrkcvt191", "", "--restore");
  EXPECT_EQ(nothing.status, 0) << nothing.log;
  EXPECT_TRUE(Has(nothing.log, "Восстанавливать нечего")) << nothing.log;
  EXPECT_TRUE(SetSnapshot(dir.path()) == before);

  ASSERT_EQ(RunIn(dir.path(), "vrkcvt191", "VRK_CRASH_AT=table:5").status, 128 + SIGKILL);
  ASSERT_TRUE(fs::exists(dir / "LPU_MT.OLD"));
  ProgramRun restore = RunIn(dir.path(), "vrkcvt191", "", "--restore");
  EXPECT_EQ(restore.status, 0) << restore.log;
  EXPECT_TRUE(Has(restore.log, "LPU_MT.TPS")) << restore.log;
  EXPECT_TRUE(SetSnapshot(dir.path()) == before) << restore.log;
}

// Every program names its options in --help.
TEST(RestoreTest, UsageNamesTheWayBack) {
  TempDir dir(FastTempBase());
  for (const char* program : {"vrkcvt191", "stepcvt15", "stepcvt16", "stepcvt172", "convert"}) {
    SCOPED_TRACE(program);
    ProgramRun help = RunIn(dir.path(), program, "", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Has(help.log, "--restore") && Has(help.log, "--keep-backups")) << help.log;
    EXPECT_EQ(Has(help.log, "--no-backup"), std::string(program) != "vrkcvt191") << help.log;
  }
}

// --console keeps a program in the console where a window could open: its
// message box is answered on the terminal, not shown.
TEST(RestoreTest, ConsoleOptionKeepsTheWindowAway) {
  TempDir dir(FastTempBase());
  ProgramRun shown = RunIn(dir.path(), "convert", "QT_QPA_PLATFORM=offscreen", "--console");
  EXPECT_EQ(shown.status, 1) << shown.log;
  EXPECT_TRUE(Has(shown.log, "Кнопки:")) << shown.log;
}

}  // namespace
}  // namespace vrk::testing
