// Open modes and transactions between processes, with a second process of
// our own (storage_probe).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/storage/test_tables.h"
#include "tests/child_process.h"
#include "tests/test_paths.h"

namespace vrk::testing {
namespace {

// storage_probe is the second process, looked for in the folder BinDir names.
std::string Probe() { return BinDir() + "/storage_probe"; }

// A probe process with its standard streams on pipes.
class ProbeProcess : public ChildProcess {
 public:
  explicit ProbeProcess(std::vector<std::string> args) : ChildProcess(Probe(), std::move(args)) {}
};

// The probe reads its MODE argument with strtol in base 16, so the mode goes as bare hex digits:
// 0x42 becomes "42".
std::string Hex(int mode) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%x", mode);
  return buf;
}

class ProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table name is the file path joined to "\\!PEOPLE", naming the PEOPLE table inside
    // LPU_MT.TPS; each test starts with it created and empty.
    name = dir / "LPU_MT.TPS" + "\\!PEOPLE";
    Table t{kPeopleDecl};
    t.name_variable() = name;
    ASSERT_EQ(t.CREATE(), 0);
  }
  TempDir dir;
  std::string name;
};

// What a second open meets while a first one holds the table.
struct ModeCase {
  int held, wanted;
  bool allowed;
};
// Sixteen pairs over four modes. Under 0x40 every wanted mode but 0x12 opens; under 0x42 only 0x40
// and 0x42; under 0x22 only 0x40; under 0x12 none.
constexpr ModeCase kModeCases[] = {
    {0x40, 0x40, true},  {0x40, 0x42, true},  {0x40, 0x22, true},  {0x40, 0x12, false},
    {0x42, 0x40, true},  {0x42, 0x42, true},  {0x42, 0x22, false}, {0x42, 0x12, false},
    {0x22, 0x40, true},  {0x22, 0x42, false}, {0x22, 0x22, false}, {0x22, 0x12, false},
    {0x12, 0x40, false}, {0x12, 0x42, false}, {0x12, 0x22, false}, {0x12, 0x12, false},
};

TEST_F(ProcessesTest, OpenModesHoldBetweenProcesses) {
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(Hex(c.held) + " held, " + Hex(c.wanted) + " wanted");
    ProbeProcess holder({"hold", name, Hex(c.held)});
    // The probe prints its OPEN result and then "ready", so the open below happens only once the
    // holder has the table.
    ASSERT_EQ(holder.Line(), "0");
    ASSERT_EQ(holder.Line(), "ready");
    Table t{kPeopleDecl};
    t.name_variable() = name;
    EXPECT_EQ(t.OPEN(c.wanted), c.allowed ? 0 : kFileLocked);
    t.CLOSE();
    // Each case's holder is finished before the next case starts its own.
    holder.Finish();
  }
}

TEST_F(ProcessesTest, OpenModesHoldWithinOneProcess) {
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(Hex(c.held) + " held, " + Hex(c.wanted) + " wanted");
    // Both tables are made anew in each pass, so no case starts with an open left by the one
    // before.
    Table first{kPeopleDecl}, second{kPeopleDecl};
    first.name_variable() = second.name_variable() = name;
    ASSERT_EQ(first.OPEN(c.held), 0);
    EXPECT_EQ(second.OPEN(c.wanted), c.allowed ? 0 : kFileLocked);
  }
}

TEST_F(ProcessesTest, ClosedTableIsFreeForTheNextProcess) {
  {
    // Held under 0x12, which in kModeCases lets no other open through; it is then killed without a
    // CLOSE.
    ProbeProcess holder({"hold", name, "12"});
    ASSERT_EQ(holder.Line(), "0");
    ASSERT_EQ(holder.Line(), "ready");
    holder.Kill();  // a process that dies lets go of its tables
  }
  Table t{kPeopleDecl};
  t.name_variable() = name;
  EXPECT_EQ(t.OPEN(kExclusive), 0);
}

TEST_F(ProcessesTest, TransactionCutShortLeavesTheTableAsAtTheLastCommit) {
  {
    // The probe commits IDs 1000 to 1029, then adds 5000 to 5019 in a transaction it never commits
    // before it is killed.
    ProbeProcess writer({"interrupted", name, "30", "20"});
    ASSERT_EQ(writer.Line(), "ready");
    writer.Kill();
  }
  Table t{kPeopleDecl};
  t.name_variable() = name;
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0) << ErrorText() << FileErrorText();
  EXPECT_EQ(t.RECORDS(), 30);
  t.SET(t.Key("KID"));
  // The last record in KID order is 1029, so none of the uncommitted IDs from 5000 up remain.
  EXPECT_EQ(t.PREVIOUS(), 0);
  EXPECT_EQ(Text(t, "ID"), "1029");
}

}  // namespace
}  // namespace vrk::testing
