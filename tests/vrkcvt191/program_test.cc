// vrkcvt191 run as an operator runs it: in a folder of database files, with
// the console (no display), its standard input not a terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "layouts/layouts.h"
#include "tests/dead_socket.h"
#include "tests/storage/test_tables.h"
#include "tests/test_paths.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;

// Exit status of the converter and everything it wrote to standard output and standard error,
// merged into one text.
struct Result {
  int status;
  std::string out;
};

class ConverterTest : public ::testing::Test {
 protected:
  // A database file whose VERSIA holds `version` (no VERSIA when empty).
  void MakeFile(const std::string& name, const std::string& version) {
    // The name joins the file's path and the table inside it with "\!". CREATE alone leaves a
    // VERSIA with no record, so an empty `version` later reads as "(empty)".
    Table t{*layouts::FindDeclaration(layouts::Program::Vrkcvt191, "VERSIA")};
    t.name_variable() = dir / name + "\\!VERSIA";
    ASSERT_EQ(t.CREATE(), 0);
    if (version.empty()) return;
    ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
    // Clearing the record buffer first means NAME is the only field the added record carries.
    t.Clear();
    SetField(t, "NAME", version);
    ASSERT_EQ(t.ADD(), 0);
  }
  // INV_MT.TPS, when asked for, is stamped with the LPU version.
  void MakeSet(const std::string& lpu, const std::string& reg, bool inv = false) {
    MakeFile("LPU_MT.TPS", lpu);
    MakeFile("REG_MT.TPS", reg);
    if (inv) MakeFile("INV_MT.TPS", lpu);
  }
  Result Convert(const std::string& args = "") {
    std::string out = dir / "stdout.txt";
    // Display variables are removed and standard input comes from /dev/null, so the program takes
    // its console path. Both output streams go to one file in the test folder.
    std::string cmd = "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                      BinDir() + "/vrkcvt191' " + args + " < /dev/null > '" + out + "' 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream f(out);
    std::string text((std::istreambuf_iterator<char>(f)), {});
    // The output file is removed so that Files() sees only what the program left.
    fs::remove(out);
    return {WEXITSTATUS(rc), text};
  }
  std::set<std::string> Files() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
  }
  // "(none)" when OPEN fails, for example when the file is missing. "(empty)" when NEXT after SET
  // finds no record. Otherwise it is the NAME of the first record.
  std::string Version(const std::string& file) {
    Table t{*layouts::FindDeclaration(layouts::Program::Vrkcvt191, "VERSIA")};
    t.name_variable() = dir / file + "\\!VERSIA";
    if (t.OPEN(kReadOnlyShared)) return "(none)";
    t.SET();
    if (t.NEXT()) return "(empty)";
    return Text(t, "NAME");
  }
  TempDir dir;
};

// `n` must be at least s.size(). For example, Pad("1.81", 30) gives "1.81" followed by 26 blanks.
std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// With only REG_MT.TPS present, the run stops with status 1 and creates no backup or run record.
TEST_F(ConverterTest, NoMainFileIsReportedAndNothingTouched) {
  MakeFile("REG_MT.TPS", "1.82");
  Result r = Convert();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Не вижу файл LPU_MT.TPS\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"REG_MT.TPS"}));
}

TEST_F(ConverterTest, VersionsThatDifferAreReportedWithBothPadded) {
  struct Case {
    std::string lpu, reg;
  } cases[] = {{"1.81", "1.82"}, {"1.91", "1.82"}, {"1.82", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpu + " / " + c.reg);
    // The folder is emptied on each pass so that no file from the previous case stays.
    for (const auto& f : Files()) fs::remove(dir.path() / f);
    MakeFile("LPU_MT.TPS", c.lpu);
    if (!c.reg.empty()) MakeFile("REG_MT.TPS", c.reg);
    Result r = Convert();
    EXPECT_EQ(r.status, 1);
    // The window shows both padded; the terminal's line ends without the blanks.
    std::string line = "Не та версия! " + Pad(c.lpu, 30) + " " + c.reg;
    // For {"1.82", ""} the line is "Не та версия! 1.82", then 26 blanks and " ". Trimmed, it ends
    // right after "1.82".
    EXPECT_EQ(r.out, line.substr(0, line.find_last_not_of(' ') + 1) + "\n");
    EXPECT_EQ(Version("LPU_MT.TPS"), c.lpu) << "nothing renamed";
  }
}

// A set at 1.91 has nothing to convert: the program says so and touches
// nothing. Nothing was needed and nothing was lost, so the exit status is 0;
// --check says the same.
TEST_F(ConverterTest, SetAlreadyConvertedIsLeftAsItIs) {
  MakeSet("1.91", "1.91", true);
  const std::set<std::string> files = Files();
  Result r = Convert();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Набор уже в версии 1.91 (LPU_MT.TPS и REG_MT.TPS): конвертировать нечего, файлы не тронуты.\n");
  // An unchanged file set means no backup, run record or log was made.
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(Version("LPU_MT.TPS"), "1.91");
}

TEST_F(ConverterTest, SetWhoseTablesAreMissingKeepsItsBackups) {
  // MakeFile gives each file only VERSIA, so every data table is missing and AA1 is the first to
  // fail.
  MakeSet("1.82", "1.82", true);
  Result r = Convert();
  EXPECT_EQ(r.status, 2);
  // The table name is padded to 30 characters before the error text.
  EXPECT_NE(r.out.find("AA1                            Не вижу файл !"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Исходные файлы сохранены: LPU_MT.OLD, REG_MT.OLD, INV_MT.OLD; при следующем запуске "
                       "конвертор вернёт их на место и начнёт заново.\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(fs::exists(dir / "vrkcvt191.run")) << "the run record stays for the next start";
  EXPECT_EQ(Version("LPU_MT.OLD"), "1.82");
  EXPECT_EQ(Version("REG_MT.OLD"), "1.82");
  EXPECT_EQ(Version("INV_MT.OLD"), "1.82");
  // The new LPU_MT.TPS reads as 1.91 although none of its data tables was made.
  EXPECT_EQ(Version("LPU_MT.TPS"), "1.91") << "the new files are stamped before they are filled";
}

// The next start tells a run that ended with failures from one cut short;
// either way it puts the originals back and converts again.
TEST_F(ConverterTest, RerunAfterAFailedRunSaysItFailed) {
  MakeSet("1.82", "1.82", true);
  ASSERT_EQ(Convert().status, 2);
  // The run record left by the failed run is what --check reports.
  Result check = Convert("--check");
  EXPECT_NE(check.out.find("Найдена запись запуска, закончившегося с ошибками (vrkcvt191.run)"), std::string::npos)
      << check.out;
  // The tables are still missing, so the second run fails again.
  Result again = Convert();
  EXPECT_EQ(again.status, 2);
  // The first line after the run's header.
  EXPECT_NE(again.out.find("\nПредыдущий запуск конвертора закончился с ошибками (см. его журнал). Исходные "
                           "файлы возвращены на место (LPU_MT.TPS, REG_MT.TPS, INV_MT.TPS)"),
            std::string::npos)
      << again.out;
}

// LPU_MT.OLD and LPU_MT.o01 are taken, so o02 is the first free number. REG and INV get the same
// number even though their own names were free.
TEST_F(ConverterTest, ExistingBackupGivesTheNextNumberedName) {
  MakeSet("1.81", "1.81", true);
  std::ofstream(dir / "LPU_MT.OLD") << "an earlier backup";
  std::ofstream(dir / "LPU_MT.o01") << "and another";
  Convert();
  std::set<std::string> files = Files();
  EXPECT_TRUE(files.count("LPU_MT.o02"));
  EXPECT_TRUE(files.count("REG_MT.o02"));
  EXPECT_TRUE(files.count("INV_MT.o02")) << "an INV_MT.TPS of a 1.81 set moves aside too, so that none of it is lost";
  EXPECT_EQ(Version("LPU_MT.o02"), "1.81");
}

// .OLD and o01 through o99 are all taken for LPU_MT, so no name is left. Both files keep 1.82.
TEST_F(ConverterTest, NoFreeBackupNameStopsBeforeAnythingMoves) {
  MakeSet("1.82", "1.82", true);
  std::ofstream(dir / "LPU_MT.OLD") << "x";
  for (int n = 1; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "LPU_MT.o%02d", n);
    std::ofstream(dir / name) << "x";
  }
  Result r = Convert();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Нет свободного имени"), std::string::npos) << r.out;
  EXPECT_EQ(Version("LPU_MT.TPS"), "1.82");
  EXPECT_EQ(Version("REG_MT.TPS"), "1.82");
}

// LPU_MT.OLD is free and REG_MT.OLD is not. No file moves, so every backup name is checked before
// the first rename, and the other file's content stays intact.
TEST_F(ConverterTest, TakenBackupNameOfASecondFileStopsBeforeAnythingMoves) {
  MakeSet("1.82", "1.82", true);
  std::ofstream(dir / "REG_MT.OLD") << "someone else's file";
  Result r = Convert();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Имя копии REG_MT.OLD уже занято"), std::string::npos) << r.out;
  EXPECT_EQ(Version("LPU_MT.TPS"), "1.82");
  EXPECT_FALSE(fs::exists(dir / "LPU_MT.OLD"));
  std::ifstream f(dir / "REG_MT.OLD");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "someone else's file");
}

// A display that is set but gone (a Wayland session that ended, no X) leaves
// the program in the terminal instead of ending it inside Qt.
TEST_F(ConverterTest, DeadDisplayGivesTheTerminal) {
  // XDG_RUNTIME_DIR=. and WAYLAND_DISPLAY name this socket, which nothing serves. Output and
  // errors go to separate files, so the display note is shown to land on standard error.
  MakeDeadSocket(dir / "wayland-dead");
  std::string cmd = "cd '" + dir.path().string() +
                    "' && env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=. WAYLAND_DISPLAY=wayland-dead '" +
                    BinDir() + "/vrkcvt191' < /dev/null > out.txt 2> err.txt";
  int rc = std::system(cmd.c_str());
  // A crash inside Qt would end the process by a signal instead of exiting.
  ASSERT_TRUE(WIFEXITED(rc)) << "ended by signal " << WTERMSIG(rc);
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  std::ifstream out(dir / "out.txt"), err(dir / "err.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(out), {}), "Не вижу файл LPU_MT.TPS\n");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}),
            "Дисплей wayland-dead недоступен: работа в терминале.\n");
}

}  // namespace
}  // namespace vrk::testing
