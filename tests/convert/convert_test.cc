// convert, the real binary in a scratch folder with the console: the sample
// register, an empty table, a missing file, a converted table, a record that
// F121 refuses, a scratch table of another program, --check, and kills at
// every step followed by a second run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "layouts/layouts.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "tests/child_process.h"
#include "tests/sqlite_shell.h"
#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"
#include "tools/vrkdb/sample_set.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;
using Record = std::array<const char*, 3>;  // ID, MAX, IDM in UTF-8

const Declaration& Convert(const char* label) {
  return *layouts::FindDeclaration(layouts::Program::Convert, label);
}

// The table `name` of REG_MT.TPS in `dir`, made anew in the layout of
// convert's `label` ("IN" the older, "F121" the newer), with `records`.
void MakeTable(const fs::path& dir, const char* name, const char* label, const std::vector<Record>& records) {
  const Declaration& d = Convert(label);
  const Declaration maker{d.label, d.prefix, d.layout, kCreate | kReclaim};  // IN cannot create
  Table t{maker};
  t.name_variable() = FromUtf8((dir / "REG_MT.TPS").string()) + "\\!" + name;
  ASSERT_EQ(t.CREATE(), 0) << ErrorText();
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0) << ErrorText();
  ASSERT_EQ(LOGOUT(1, {&t}), 0);
  const auto& fields = t.layout().layout().fields;
  for (const Record& r : records) {
    t.Clear();
    for (size_t i = 0; i < 3; ++i) {
      // A text that fills its field to the last byte goes in as it is (a
      // CSTRING without its zero byte).
      std::string text = FromUtf8(r[i]);
      if (text.size() == fields[i].width)
        std::copy(text.begin(), text.end(), t.FieldAt(i));
      else
        SetText(fields[i], t.FieldAt(i), text);
    }
    ASSERT_EQ(t.ADD(), 0) << r[0];
  }
  ASSERT_EQ(COMMIT(), 0);
  t.CLOSE();
}

// The records of a table of REG_MT.TPS, "ID|MAX|IDM" a line; "(none)" when
// the file has no such table.
std::string Rows(const fs::path& dir, const char* table) {
  std::string file = (dir / "REG_MT.TPS").string();
  std::string known = Sqlite(file, std::string("SELECT count(*) FROM vrk_catalog WHERE name = '") + table + "'");
  if (known != "1") return "(none)";
  return Sqlite(file, std::string("SELECT ID || '|' || MAX || '|' || IDM FROM \"") + table + "\" ORDER BY rowid");
}

// The MAX values of F121 as the newer layout's buffer holds them, padding
// included, "[...]" each.
std::string PaddedMax(const fs::path& dir) {
  Table t{Convert("F121")};
  t.name_variable() = FromUtf8((dir / "REG_MT.TPS").string()) + "\\!F121";
  if (t.OPEN(kReadOnlyShared) != 0) return "(cannot open)";
  std::string out;
  const Field& max = t.layout().layout().fields[size_t(t.FieldIndex("MAX"))];
  while (t.NEXT() == 0) out += "[" + ToUtf8(GetText(max, t.FieldAt(size_t(t.FieldIndex("MAX"))))) + "]";
  return out;
}

void MakeSample(const fs::path& dir, int scale = 1) {
  tool::SampleOptions options;
  options.version = tool::kF121OldSample;
  options.scale = scale;
  tool::SampleReport report;
  std::string error;
  ASSERT_TRUE(tool::MakeSampleSet(dir.string(), options, &report, &error)) << error;
}

// Records "ID-100000|1|", "ID-100001|1|" and on, `count` of them.
std::vector<Record> Numbered(int count) {
  static std::vector<std::string> ids;
  while (int(ids.size()) < count) ids.push_back("ID-" + std::to_string(100000 + ids.size()));
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) records.push_back({ids[size_t(i)].c_str(), "1", ""});
  return records;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ConvertTest, TheSampleMovesOverAndTheRecordThatWouldChangeStaysInTmp) {
  TempDir dir(FastTempBase());
  MakeSample(dir.path());
  std::string before = Rows(dir.path(), "F121");
  ProgramRun r = RunIn(dir.path(), "convert");
  EXPECT_EQ(r.status, 2) << r.log;
  EXPECT_TRUE(Has(r.log, "Не перенесена запись ID=F121-000005, MAX=Ток утечки до 0,1 мА., IDM=: MAX длиннее 20 знаков."))
      << r.log;
  EXPECT_TRUE(Has(r.log, "Прочитано записей: 46, перенесено: 45, не перенесено: 1.")) << r.log;
  EXPECT_TRUE(Has(r.log, "В REG_MT.TPS оставлена таблица TMP (записей: 1)")) << r.log;
  EXPECT_EQ(Rows(dir.path(), "TMP"), "F121-000005|Ток утечки до 0,1 мА.|");
  // Every other record arrived, in its order, unchanged.
  std::string moved = before;
  moved.erase(moved.find("F121-000005|Ток утечки до 0,1 мА.|\n"), std::string("F121-000005|Ток утечки до 0,1 мА.|\n").size());
  EXPECT_EQ(Rows(dir.path(), "F121"), moved);
  // MAX of 0, 1, 19 and 20 characters: padded with blanks to 20, or whole.
  EXPECT_TRUE(PaddedMax(dir.path()).starts_with("[                    ][5                   ]"
                                                "[Нагрузка до 150 кг. ][Нагрузка до 1500 кг.][Ток утечки до 0,1 мА]"))
      << PaddedMax(dir.path());
  // The log file holds what the terminal showed of it.
  std::string log_name;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().extension() == ".log") log_name = e.path().filename().string();
  ASSERT_TRUE(log_name.starts_with("convert-")) << log_name;
  EXPECT_TRUE(r.terminal.starts_with(ReadBytes(dir.path() / log_name))) << r.terminal;
  // The report beside it: what was read, moved, and where the rest waits.
  std::ifstream report_file(dir.path() / (log_name.substr(0, log_name.size() - 4) + ".json"));
  nlohmann::json report = nlohmann::json::parse(report_file);
  EXPECT_EQ(report["outcome"], "failures");
  EXPECT_TRUE(report["reconciled"]);
  EXPECT_EQ(report["tables"][0]["read"], 46);
  EXPECT_EQ(report["tables"][0]["written"], 45);
  EXPECT_EQ(report["tables"][0]["kept_in"], "REG_MT.TPS\\!TMP");

  // Put right, the record moves on the next run, which removes TMP.
  ASSERT_EQ(Sqlite((dir.path() / "REG_MT.TPS").string(), "UPDATE TMP SET MAX = 'Ток утечки 0,1 мА.'"), "");
  r = RunIn(dir.path(), "convert");
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_TRUE(Has(r.log, "Таблица TMP удалена.")) << r.log;
  EXPECT_EQ(Rows(dir.path(), "TMP"), "(none)");
  EXPECT_TRUE(Rows(dir.path(), "F121").ends_with("F121-000005|Ток утечки 0,1 мА.|"));
}

TEST(ConvertTest, AnEmptyTableGivesAnEmptyF121AndNoTmp) {
  TempDir dir(FastTempBase());
  MakeTable(dir.path(), "F121", "IN", {});
  ProgramRun r = RunIn(dir.path(), "convert");
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(Rows(dir.path(), "F121"), "");
  EXPECT_EQ(Rows(dir.path(), "TMP"), "(none)");
  EXPECT_EQ(PaddedMax(dir.path()), "") << "opens in the newer layout";
  EXPECT_FALSE(Has(r.log, "Кнопки:")) << "no message box: it ends by itself";
}

// Trailing blanks of MAX carry nothing: 20 characters and a blank fill the
// older field to its last byte and still move, as a shorter MAX does, and as
// 20 characters with more blanks than the field has room for, written by
// another SQLite client.
TEST(ConvertTest, TrailingBlanksOfMaxDoNotCount) {
  TempDir dir(FastTempBase());
  MakeTable(dir.path(), "F121", "IN", {{"A", "Нагрузка до 1500 кг. ", "a"}, {"B", "5   ", "b"}});
  ASSERT_EQ(Sqlite((dir.path() / "REG_MT.TPS").string(),
                   "INSERT INTO F121(ID, MAX, IDM) VALUES('C', 'Нагрузка до 1500 кг.    ', 'c')"),
            "");
  ProgramRun r = RunIn(dir.path(), "convert");
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_FALSE(Has(r.log, "Не перенесена")) << r.log;
  EXPECT_EQ(Rows(dir.path(), "F121"), "A|Нагрузка до 1500 кг.|a\nB|5|b\nC|Нагрузка до 1500 кг.|c");
  EXPECT_EQ(Rows(dir.path(), "TMP"), "(none)");
}

// What convert refuses leaves the folder as it was.
TEST(ConvertTest, RefusalsTouchNothing) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& dir);
    const char* says;
  } cases[] = {
      {"no REG_MT.TPS", [](const fs::path&) {}, "Error: Файл не найден"},
      {"no F121", [](const fs::path& dir) { MakeTable(dir, "F130", "IN", {}); }, "Error: Файл не найден"},
      {"converted already",
       [](const fs::path& dir) { MakeTable(dir, "F121", "F121", {{"A", "1", ""}}); },
       "Таблица F121 в REG_MT.TPS уже в новом формате (записей: 1): переводить нечего, ничего не изменено."},
      {"another program's TMP",
       [](const fs::path& dir) {
         MakeTable(dir, "F121", "IN", {{"A", "1", ""}});
         MakeTable(dir, "TMP", "F121", {});
       },
       "есть таблица TMP, которая не старая F121"},
      {"both older",
       [](const fs::path& dir) {
         MakeTable(dir, "F121", "IN", {});
         MakeTable(dir, "TMP", "IN", {});
       },
       "и TMP, и F121 в старом формате"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir(FastTempBase());
    c.prepare(dir.path());
    auto before = Snapshot(dir.path());
    for (const char* args : {"", "--check"}) {
      ProgramRun r = RunIn(dir.path(), "convert", "", args);
      EXPECT_EQ(r.status, 1) << args << r.log;
      EXPECT_TRUE(Has(r.log, c.says)) << args << r.log;
      EXPECT_TRUE(Snapshot(dir.path()) == before) << args;
    }
  }
}

TEST(ConvertTest, ARecordThatF121RefusesStaysInTmp) {
  // A run of old that lost a delete: the record is in both tables.
  TempDir dir(FastTempBase());
  MakeTable(dir.path(), "TMP", "IN", {{"A", "1", "a"}, {"B", "2", "b"}, {"C", "3", "c"}});
  MakeTable(dir.path(), "F121", "F121", {{"a", "1", "z"}});
  ProgramRun check = RunIn(dir.path(), "convert", "", "--check");
  EXPECT_EQ(check.status, 0);
  EXPECT_TRUE(Has(check.log, "записей в TMP: 3, в F121: 1). Запуск продолжит перенос.")) << check.log;
  ProgramRun r = RunIn(dir.path(), "convert");
  EXPECT_EQ(r.status, 2) << r.log;
  EXPECT_TRUE(Has(r.log, "Не перенесена запись ID=A, MAX=1, IDM=a: в F121 уже есть запись с таким ключом (ID и MAX или IDM).")) << r.log;
  EXPECT_EQ(Rows(dir.path(), "TMP"), "A|1|a");
  EXPECT_EQ(Rows(dir.path(), "F121"), "a|1|z\nB|2|b\nC|3|c");
}

// A read that fails other than at the end ends the copy and is reported;
// TMP stays. The file is whole when the run starts (a damaged one is refused
// at once); a page of TMP is damaged while the run is stopped before it makes
// F121. Every record is one that cannot move (a MAX of 21 characters), so the
// copy writes nothing and only its reading meets the damaged page.
TEST(ConvertTest, AFailingReadEndsTheCopyAndKeepsTmp) {
  TempDir dir(FastTempBase());
  std::vector<std::string> ids;
  for (int i = 0; i < 4000; ++i) ids.push_back("ID-" + std::to_string(100000 + i));
  std::vector<Record> records;
  for (const std::string& id : ids) records.push_back({id.c_str(), "Ток утечки до 0,1 мА.", ""});
  MakeTable(dir.path(), "TMP", "IN", records);
  const std::string file = (dir.path() / "REG_MT.TPS").string();
  std::vector<long> leaves;
  std::istringstream pages(Sqlite(file, "SELECT pageno FROM dbstat WHERE name = 'TMP' AND pagetype = 'leaf'"));
  for (long page; pages >> page;) leaves.push_back(page);
  ASSERT_GT(leaves.size(), 10u);
  const long page_size = std::stol(Sqlite(file, "PRAGMA page_size"));

  ChildProcess run("/bin/sh", {"-c", "cd '" + dir.path().string() +
                                          "' && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                                          "VRK_CRASH_AT=table:1:19 '" + BinDir() + "/convert' 2>&1"});
  ASSERT_TRUE(run.WaitStopped(10));
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((leaves[leaves.size() / 2] - 1) * page_size);
    f << std::string(size_t(page_size), '\xff');
  }
  run.Signal(SIGCONT);
  std::string log;
  for (std::string line; !(line = run.Line()).empty();) log += line + "\n";
  run.Finish();
  EXPECT_TRUE(Has(log, "Чтение TMP прервано: Error: database disk image is malformed (файл базы данных повреждён)"))
      << "the engine's words kept, and said in Russian beside them: " << log;
  EXPECT_TRUE(Has(log, "оставлена таблица TMP с тем, что не перенесено")) << log;
  EXPECT_EQ(Sqlite(file, "SELECT name FROM vrk_catalog ORDER BY name"), "F121\nTMP");
  // Refused at once, untouched, while the page is damaged.
  auto before = Snapshot(dir.path());
  ProgramRun again = RunIn(dir.path(), "convert");
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(Has(again.log, "Файл REG_MT.TPS повреждён (")) << again.log;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// convert as strace runs it, without the window; LeakSanitizer cannot work
// in a process that strace traces.
const std::string kTracedEnv =
    "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";

std::string TracedConvert() { return "'" + BinDir() + "/convert' < /dev/null"; }

// The number of the write (counted from 1) with which a run in a copy of
// `sample` begins its `n`-th transaction: the rename's is the first, the new
// F121's the second, the move's the third.
int FirstWriteOfTransaction(const fs::path& sample, int n) {
  TempDir probe(FastTempBase());
  fs::copy_file(sample / "REG_MT.TPS", probe / "REG_MT.TPS");
  const std::string trace = probe / "trace";
  std::system(("cd '" + probe.path().string() + "' && " + kTracedEnv + "strace -f -o '" + trace +
               "' -e trace=pwrite64,openat " + TracedConvert() + " > /dev/null 2>&1").c_str());
  int writes = 0, journals = 0;
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (Has(line, "-journal\", O_RDWR|O_CREAT")) ++journals;
    if (Has(line, "pwrite64(") && ++writes && journals == n) return writes;
  }
  return 0;
}

// A run of convert in `dir` under strace with `inject`; its status and output.
ProgramRun InjectedConvert(const fs::path& dir, const std::string& inject) {
  const std::string out = dir / "out";
  int rc = std::system(("cd '" + dir.string() + "' && " + kTracedEnv + "strace -f -o /dev/null -e trace=pwrite64 " +
                        "-e inject=pwrite64:" + inject + " " + TracedConvert() + " > '" + out + "' 2>&1").c_str());
  return {WEXITSTATUS(rc), ReadBytes(out)};
}

// A new F121 that cannot be made leaves the register as it was: its first
// write after the rename fails (strace injects "disk full" there), and TMP
// takes the name F121 back.
TEST(ConvertTest, AFailedCreatePutsF121Back) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir(FastTempBase());
  MakeSample(dir.path());
  const int create_at = FirstWriteOfTransaction(dir.path(), 2);
  ASSERT_GT(create_at, 0);
  const std::string before = Rows(dir.path(), "F121");

  ProgramRun r = InjectedConvert(dir.path(), "error=ENOSPC:when=" + std::to_string(create_at));
  EXPECT_EQ(r.status, 2) << r.log;
  EXPECT_TRUE(Has(r.log, "Error: database or disk is full")) << r.log;
  EXPECT_TRUE(Has(r.log, "Таблица F121 возвращена на место без изменений.")) << r.log;
  EXPECT_EQ(Rows(dir.path(), "F121"), before);
  EXPECT_EQ(Rows(dir.path(), "TMP"), "(none)");
}

// A disk that fills up during the move takes the whole move back, says so
// with its reason, and loses nothing: every record is in F121 or TMP, and
// the next run, with room, finishes the job. The writes fail from a little
// after the move's transaction began: when TMP is cleared for the record
// that stays in it.
TEST(ConvertTest, AFullDiskDuringTheMoveLosesNothing) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir(FastTempBase());
  MakeSample(dir.path(), 600);  // 24,006 records, one of which stays in TMP
  const int move_at = FirstWriteOfTransaction(dir.path(), 3);
  ASSERT_GT(move_at, 0);
  const std::string file = dir / "REG_MT.TPS";
  const std::string all = Sqlite(file, "SELECT count(*) FROM F121");

  ProgramRun r = InjectedConvert(dir.path(), "error=ENOSPC:when=" + std::to_string(move_at + 20) + "+");
  EXPECT_EQ(r.status, 2) << r.log;
  EXPECT_TRUE(Has(r.log, "Удаление из TMP: Error: database or disk is full")) << r.log;
  EXPECT_EQ(Sqlite(file, "SELECT (SELECT count(*) FROM F121) + (SELECT count(*) FROM TMP)"), all);
  ProgramRun again = RunIn(dir.path(), "convert");
  EXPECT_EQ(again.status, 2) << again.log;  // the record that would change stays
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM TMP"), "1");
  EXPECT_EQ(Sqlite(file, "SELECT (SELECT count(*) FROM F121) + (SELECT count(*) FROM TMP)"), all);
}

TEST(ConvertTest, OptionsAndTheCheck) {
  TempDir dir(FastTempBase());
  MakeSample(dir.path());
  auto before = Snapshot(dir.path());
  for (const char* args : {"--bogus", "--keep-backup", "REG_MT.TPS"}) {
    ProgramRun r = RunIn(dir.path(), "convert", "", args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(Has(r.log, "неизвестный параметр") && Has(r.log, "Использование: convert")) << r.log;
  }
  ProgramRun help = RunIn(dir.path(), "convert", "", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Has(help.log, "--keep-backups") && Has(help.log, "--no-backup") && Has(help.log, "--restore")) << help.log;
  EXPECT_EQ(RunIn(dir.path(), "convert", "", "--version").status, 0);
  ProgramRun check = RunIn(dir.path(), "convert", "", "--check");
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.log,
            "Таблица F121 в REG_MT.TPS в старом формате, записей: 46. Запуск переведёт её в новый формат.\n"
            "Запуск сохранит исходные файлы в копиях REG_MT.OLD и удалит их после удачного окончания; при неудаче они "
            "останутся.\n");
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// Killed at any step of a run, the next run ends as though there had been
// no kill. Two kinds of run: a fresh one, which moves the whole table in one
// transaction and removes TMP in it; and one that goes on after an earlier
// run and meets a record F121 refuses in the second batch of its whole move,
// so that it commits the first and moves the rest in batches committed every
// 1000 records.
TEST(ConvertTest, KilledAtAnyStepTheNextRunFinishesTheJob) {
  TempDir fresh(FastTempBase());
  MakeSample(fresh.path(), 60);  // 2406 records
  ASSERT_EQ(Sqlite(fresh / "REG_MT.TPS", "DELETE FROM F121 WHERE length(MAX) > 20"), "");
  TempDir going_on(FastTempBase());
  MakeTable(going_on.path(), "TMP", "IN", Numbered(22405));
  MakeTable(going_on.path(), "F121", "F121", {{"ID-121500", "1", "z"}});
  struct Case {
    const TempDir& sample;
    int status;  // of an undisturbed run
    std::vector<const char*> points;
  };
  for (const Case& c : {Case{fresh, 0, {"rename:1", "table:1", "record:1", "record:2000", "unlink:1", "commit:1"}},
                        Case{going_on, 2, {"record:20500", "commit:1", "commit:2", "commit:3"}}}) {
    TempDir reference(FastTempBase());
    fs::copy_file(c.sample.path() / "REG_MT.TPS", reference / "REG_MT.TPS");
    ASSERT_EQ(RunIn(reference.path(), "convert").status, c.status);
    const std::string expected = Rows(reference.path(), "F121"), kept = Rows(reference.path(), "TMP");
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), &c.sample == &fresh ? 2404 : 22404);
    for (const char* point : c.points) {
      SCOPED_TRACE(point);
      TempDir dir(FastTempBase());
      fs::copy_file(c.sample.path() / "REG_MT.TPS", dir / "REG_MT.TPS");
      ProgramRun killed = RunIn(dir.path(), "convert", std::string("VRK_CRASH_AT=") + point);
      ASSERT_EQ(killed.status, 128 + 9) << killed.log;
      // The check says a run would go ahead, and changes nothing, not even
      // what a kill inside a transaction left beside the file.
      auto after_kill = Snapshot(dir.path());
      ProgramRun check = RunIn(dir.path(), "convert", "", "--check");
      EXPECT_EQ(check.status, 0) << check.log;
      EXPECT_TRUE(Snapshot(dir.path()) == after_kill);
      ProgramRun again = RunIn(dir.path(), "convert");
      EXPECT_EQ(again.status, c.status) << again.log;
      EXPECT_EQ(Rows(dir.path(), "F121"), expected);
      EXPECT_EQ(Rows(dir.path(), "TMP"), kept);
    }
  }
}

// A stop while the whole table moves in one transaction takes all of it
// back; a stop in a run that commits every 1000 records keeps what was
// committed. Either way the next run goes on.
TEST(ConvertTest, AStopBySignalRollsBackWhatIsUncommittedAndTheNextRunGoesOn) {
  TempDir whole(FastTempBase());
  MakeSample(whole.path(), 520);  // 20,806 records: two batches of the whole move
  const std::string file = whole / "REG_MT.TPS";
  ProgramRun stopped = RunIn(whole.path(), "convert", "VRK_CRASH_AT=record:20001:15");
  EXPECT_EQ(stopped.status, 2) << stopped.log;
  EXPECT_TRUE(Has(stopped.log, "Перенос остановлен (сигнал 15).")) << stopped.log;
  EXPECT_TRUE(Has(stopped.log, "В REG_MT.TPS оставлена таблица TMP (записей: 20806)")) << stopped.log;
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM F121"), "0");
  ProgramRun again = RunIn(whole.path(), "convert");
  EXPECT_EQ(again.status, 2) << again.log;  // the record that would change stays
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM F121") + " " + Sqlite(file, "SELECT count(*) FROM TMP"), "20805 1");

  // A record F121 refuses at 1100 sends the move into batches of 1000; the
  // signal comes as the first is committed: that batch stays, the next one
  // stops before its first record.
  TempDir batches(FastTempBase());
  MakeTable(batches.path(), "TMP", "IN", Numbered(1206));
  MakeTable(batches.path(), "F121", "F121", {{"ID-101100", "1", "z"}});
  stopped = RunIn(batches.path(), "convert", "VRK_CRASH_AT=commit:1:15");
  EXPECT_EQ(stopped.status, 2) << stopped.log;
  EXPECT_TRUE(Has(stopped.log, "Перенос остановлен (сигнал 15).")) << stopped.log;
  EXPECT_TRUE(Has(stopped.log, "В REG_MT.TPS оставлена таблица TMP (записей: 206)")) << stopped.log;
  const std::string batches_file = batches / "REG_MT.TPS";
  EXPECT_EQ(Sqlite(batches_file, "SELECT count(*) FROM F121"), "1001");
  again = RunIn(batches.path(), "convert");
  EXPECT_EQ(again.status, 2) << again.log;  // the record F121 refuses stays
  EXPECT_TRUE(Has(again.log, "Прочитано записей: 206, перенесено: 205, не перенесено: 1.")) << again.log;
  EXPECT_EQ(Sqlite(batches_file, "SELECT count(*) FROM F121"), "1206");
}

}  // namespace
}  // namespace vrk::testing
