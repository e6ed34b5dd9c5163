// A journal beside a file is played back only when it is the unfinished
// write of the program's own run, cut short on that very file. Each program
// that changes its files in place is killed in the middle of writing a file
// (strace turns a write into SIGKILL, once the journal is ready to be
// played back), and then:
//   run again as the kill left it: the journal is played, and the run ends as
//     an undisturbed one does;
//   the saved files put back first, as the operator keeps them: refused,
//     exit 1, the journal named, nothing touched; the file is whole, and once
//     the journal is deleted the run goes ahead;
//   the journal beside a fresh copy of the set: refused the same way.
// --check says the same as the run, touching nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "storage/file_check.h"
#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;

struct Program {
  const char* name;
  const char* version;  // of the sample set it converts
  int done;             // its exit status on the undisturbed sample
};
constexpr Program kPrograms[] = {
    {"stepcvt15", "1.5", 2},  // the sample's register keeps records without a reference entry
    {"stepcvt16", "1.6", 0},
    {"stepcvt172", "1.72", 0},
    {"convert", tool::kF121OldSample, 2},  // one record of the sample cannot move unchanged
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// strace around a program run in `dir`; its exit status as RunIn gives it.
int Traced(const fs::path& dir, const std::string& program, const std::string& strace) {
  // LeakSanitizer cannot work in a process that strace traces.
  const std::string cmd = "cd '" + dir.string() +
                          "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                          "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq " +
                          strace + " '" + BinDir() + "/" + program + "' < /dev/null > /dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
}

// The write at which to kill a run: the second write into the database file
// after a journal was made ready to be played back (its header written with
// SQLite's magic), so that the file is half written. 0 when there is none.
int KillPoint(const fs::path& dir, const std::string& program) {
  const std::string trace = (dir / "trace").string();
  Traced(dir, program, "-s 4 -o '" + trace + "' -e trace=pwrite64");
  static const std::regex kWrite(R"re(pwrite64\((\d+), "(.*?)"(?:\.\.\.)?, \d+, (\d+)\))re");
  std::vector<std::string> lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (Has(line, "pwrite64(")) lines.push_back(line);
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    std::smatch w, next1, next2;
    if (!std::regex_search(lines[i], w, kWrite) || w[3] != "0" || !w[2].str().starts_with(R"(\331\325\5\371)"))
      continue;
    if (std::regex_search(lines[i + 1], next1, kWrite) && std::regex_search(lines[i + 2], next2, kWrite) &&
        next1[1] != w[1] && next2[1] == next1[1])
      return int(i) + 3;  // strace counts from 1
  }
  return 0;
}

class JournalOwnerTest : public ::testing::TestWithParam<Program> {
 protected:
  TempDir saved{FastTempBase()}, work{FastTempBase()};

  void SetUp() override {
    MakeSet(saved.path(), GetParam().version);
    CopyFolder(saved.path(), work.path());
  }

  static void CopyFolder(const fs::path& from, const fs::path& to) {
    for (const auto& e : fs::directory_iterator(to)) fs::remove_all(e.path());
    for (const auto& e : fs::directory_iterator(from)) fs::copy(e.path(), to / e.path().filename());
  }

  // The database files of the folder and their contents.
  static std::string SetContents(const fs::path& dir) {
    std::string out;
    for (const char* f : {"LPU_MT.TPS", "REG_MT.TPS"})
      if (fs::exists(dir / f)) out += std::string(f) + "\n" + Contents(dir / f);
    return out;
  }

  // The file beside which the kill left a journal to play back.
  static std::string HotFile(const fs::path& dir) {
    for (const char* f : {"LPU_MT.TPS", "REG_MT.TPS"})
      if (HasHotJournal((dir / f).string())) return f;
    return {};
  }

  // A run and its check refuse the journal beside `file`, touching nothing.
  void ExpectRefused(const fs::path& dir, const std::string& file, const std::string& what) {
    SCOPED_TRACE(what);
    const auto before = Snapshot(dir);
    for (const char* args : {"--check", ""}) {
      ProgramRun r = RunIn(dir, GetParam().name, "", args);
      EXPECT_EQ(r.status, 1) << args << "\n" << r.log;
      EXPECT_TRUE(Has(r.log, file + "-journal") && Has(r.log, "удалите журнал")) << args << "\n" << r.log;
    }
    EXPECT_TRUE(Snapshot(dir) == before);
  }
};

TEST_P(JournalOwnerTest, OnlyTheRunsOwnJournalIsPlayed) {
  const Program& p = GetParam();
  TempDir reference(FastTempBase());
  CopyFolder(saved.path(), reference.path());
  ASSERT_EQ(RunIn(reference.path(), p.name).status, p.done);
  const std::string expected = SetContents(reference.path());

  TempDir probe(FastTempBase());
  CopyFolder(saved.path(), probe.path());
  const int kill_at = KillPoint(probe.path(), p.name);
  ASSERT_GT(kill_at, 0) << "no write to kill after a journal was made ready";
  ASSERT_EQ(Traced(work.path(), p.name,
                   "-o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=" + std::to_string(kill_at)),
            128 + SIGKILL);
  const std::string file = HotFile(work.path());
  ASSERT_FALSE(file.empty()) << "the kill left no journal to play back";
  TempDir killed(FastTempBase());
  CopyFolder(work.path(), killed.path());

  // As the kill left it: played, and the run goes on.
  const auto before_check = Snapshot(work.path());
  ProgramRun check = RunIn(work.path(), p.name, "", "--check");
  EXPECT_EQ(check.status, 0) << check.log;
  EXPECT_TRUE(Has(check.log, "Рядом с " + file + " лежит журнал прерванного запуска")) << check.log;
  EXPECT_TRUE(Snapshot(work.path()) == before_check) << "the check leaves the journal unplayed";
  ProgramRun resumed = RunIn(work.path(), p.name);
  EXPECT_EQ(resumed.status, p.done) << resumed.log;
  EXPECT_TRUE(Has(resumed.log, "Незавершённая запись в " + file + " (прерванный запуск) отменена по журналу."))
      << resumed.log;
  EXPECT_EQ(SetContents(work.path()), expected);

  // The saved files put back beside the journal.
  CopyFolder(killed.path(), work.path());
  for (const auto& e : fs::directory_iterator(saved.path()))
    fs::copy_file(e.path(), work / e.path().filename(), fs::copy_options::overwrite_existing);
  ExpectRefused(work.path(), file, "restored");
  fs::remove(work / (file + "-journal"));
  std::string cmd = "cd '" + work.path().string() + "' && '" + BinDir() + "/vrkdb' check " + file + " > /dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << "the restored file is whole";
  EXPECT_EQ(RunIn(work.path(), p.name).status, p.done);
  EXPECT_EQ(SetContents(work.path()), expected);

  // The journal beside a fresh copy of the set, which no run has touched.
  CopyFolder(saved.path(), work.path());
  fs::copy_file(killed / (file + "-journal"), work / (file + "-journal"));
  ExpectRefused(work.path(), file, "fresh copy");
}

INSTANTIATE_TEST_SUITE_P(InPlacePrograms, JournalOwnerTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vrk::testing
