// The header that opens a run's log and the verdict that ends it, as the
// real programs write them: on the terminal and in the log file, for a
// clean run, a failed one and one stopped by a signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/temp_dir.h"
#include "tests/vrkcvt191/set_files.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;

// The run's log file, as it was written.
std::string LogFile(const fs::path& dir, const std::string& program) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".log" && e.path().filename().string().starts_with(program + "-"))
      return ReadBytes(e.path());
  return {};
}

void ExpectHeader(const std::string& text, const std::string& program, const std::string& set) {
  EXPECT_TRUE(text.starts_with("Программа: " + program + ", комплект ")) << text;
  for (const std::string& part : {std::string("\nПапка: /"), "\nНабор: " + set + "\n", std::string("\nНачало: 20"),
                                  std::string("\nИсходные файлы: ")})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// Terminal and file both open with the header and end with the verdict.
void ExpectBoth(const ProgramRun& r, const std::string& file, const std::string& program, const std::string& set,
                const std::string& verdict_start) {
  for (const std::string* text : {&r.terminal, &file}) {
    ExpectHeader(*text, program, set);
    EXPECT_TRUE(LastLine(*text).starts_with(verdict_start)) << *text;
  }
  EXPECT_EQ(LastLine(r.terminal), LastLine(file));
}

TEST(RunVerdictTest, Vrkcvt191CleanFailedAndStoppedRuns) {
  struct Case {
    const char* name;
    const char* env;
    int status;
    const char* verdict;   // the verdict's start
    const char* mentions;  // a part it must have
  } cases[] = {
      {"clean", "", 0, "Конвертация завершена: копии исходных файлов удалены.", ""},
      {"failed", "strace -f -o /dev/null -e trace=fdatasync -e inject=fdatasync:error=EIO:when=1", 2,
       "Конвертация НЕ завершена: есть ошибки (Новые файлы не удалось записать на диск: Input/output error). "
       "Исходные файлы сохранены: LPU_MT.OLD, REG_MT.OLD, INV_MT.OLD; при следующем запуске",
       "Устраните причину"},
      {"stopped", "strace -f -o /dev/null -e trace=fdatasync -e inject=fdatasync:signal=TERM:when=1", 2,
       "Конвертация НЕ завершена: прервана (сигнал 15). Исходные файлы сохранены: LPU_MT.OLD, REG_MT.OLD, INV_MT.OLD",
       "Запустите конвертор снова"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir(FastTempBase());
    MakeSet(dir.path());
    ProgramRun r = RunIn(dir.path(), "vrkcvt191", std::string("ASAN_OPTIONS=detect_leaks=0 ") + c.env);
    EXPECT_EQ(r.status, c.status) << r.terminal;
    const std::string file = LogFile(dir.path(), "vrkcvt191");
    ExpectBoth(r, file, "vrkcvt191", "версия 1.82 -> 1.91", c.verdict);
    EXPECT_NE(LastLine(file).find(c.mentions), std::string::npos) << LastLine(file);
    EXPECT_NE(file.find("Исходные файлы: сохранены как LPU_MT.OLD, REG_MT.OLD, INV_MT.OLD; копии будут удалены"),
              std::string::npos)
        << file;
  }
}

TEST(RunVerdictTest, KeptBackupsAreNamedInTheVerdict) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  ProgramRun r = RunIn(dir.path(), "vrkcvt191", "", "--keep-backups");
  ASSERT_EQ(r.status, 0) << r.terminal;
  EXPECT_EQ(LastLine(r.terminal),
            "Конвертация завершена: исходные файлы сохранены по просьбе (--keep-backups): LPU_MT.OLD, REG_MT.OLD, "
            "INV_MT.OLD.");
}

// A table that fails: the verdict names it and what its line says, and the
// Qt window would turn its log to that line.
TEST(RunVerdictTest, FailedTableIsNamedInTheVerdict) {
  TempDir dir(FastTempBase());
  MakeSet(dir.path());
  const std::string drop = "sqlite3 '" + (dir / "LPU_MT.TPS") +
                           "' \"DROP TABLE AA12; DELETE FROM vrk_catalog WHERE name = 'AA12'\"";
  ASSERT_EQ(std::system(drop.c_str()), 0);
  ProgramRun r = RunIn(dir.path(), "vrkcvt191");
  ASSERT_EQ(r.status, 2) << r.terminal;
  EXPECT_TRUE(LastLine(r.terminal).starts_with("Конвертация НЕ завершена: есть ошибки (таблица AA12: Не вижу файл !). "
                                          "Исходные файлы сохранены: LPU_MT.OLD"))
      << r.terminal;
}

TEST(RunVerdictTest, InPlaceProgramsOpenWithTheHeaderAndEndWithTheVerdict) {
  struct Case {
    const char* program;
    const char* version;
    const char* set;
  } cases[] = {
      {"stepcvt172", "1.72", "перевод 1.72 -> 1.81"},
      {"stepcvt16", "1.6", "перевод 1.6 -> 1.7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir(FastTempBase());
    MakeSet(dir.path(), c.version);
    ProgramRun r = RunIn(dir.path(), c.program);
    ASSERT_EQ(r.status, 0) << r.terminal;
    ExpectBoth(r, LogFile(dir.path(), c.program), c.program, c.set,
               "Конвертация завершена: копии исходных файлов удалены");
  }
}

}  // namespace
}  // namespace vrk::testing
