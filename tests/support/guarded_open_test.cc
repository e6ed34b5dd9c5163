// Guarded opening on real database files: what is mended without a word,
// what the operator is asked or told, and where the program ends.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/holder_process.h"
#include "tests/support/library_test.h"

namespace vrk::testing {
namespace {

using support::GuardedOpen;
using support::ProgramHalt;

// Points `table` at F131 inside LPU_MT.TPS in the scratch folder. ui_ is a scripted backend that
// records each warning and a transcript of what was shown.
class GuardedOpenTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    file = File("LPU_MT.TPS");
    table.name_variable() = TableName("LPU_MT.TPS", "F131");
  }
  // Builds the table through a second Table object with one record whose ID is "first", then
  // closes it, so `table` itself stays closed until GuardedOpen runs.
  void MakeTable() {
    Table maker{Decl("F131")};
    maker.name_variable() = table.NAME();
    ASSERT_EQ(maker.CREATE(), 0);
    ASSERT_EQ(maker.OPEN(kReadWriteShared), 0);
    Put(maker, "ID", "first");
    ASSERT_EQ(maker.ADD(), 0);
    maker.CLOSE();
  }
  // The table's name as the warnings show it.
  std::string Name() const { return U(table.NAME()); }
  // Every shown line ends in a newline, so an empty result means the operator saw nothing at all.
  std::string Transcript() const {
    std::string out;
    for (const std::string& line : ui_.transcript()) out += line + "\n";
    return out;
  }
  // The one warning shown, as "code title | line | line | line".
  std::string OnlyWarning() const {
    // Returns the count instead when there is not exactly one warning, so a failed comparison
    // shows how many were raised.
    if (ui_.warnings().size() != 1) return std::to_string(ui_.warnings().size()) + " warnings";
    const ui::Warning& w = ui_.warnings()[0];
    return std::to_string(w.code) + " " + w.title + " | " + w.lines[0] + " | " + w.lines[1] + " | " + w.lines[2];
  }

  std::string file;
  Table table{Decl("F131")};
};

TEST_F(GuardedOpenTest, MissingTableOrFileIsCreatedAndOpenedWithoutAWord) {
  struct Case {
    const char* what;
    bool file_exists;
  } cases[] = {{"missing file", false}, {"missing table in an existing file", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is removed on every pass. In the second case, creating VERSIA first makes the file
    // exist without an F131 table in it.
    std::filesystem::remove(file);
    if (c.file_exists) {
      Table other{Decl("VERSIA")};
      other.name_variable() = TableName("LPU_MT.TPS", "VERSIA");
      ASSERT_EQ(other.CREATE(), 0);
    }
    GuardedOpen(table, true, false, kReadWriteShared, false);
    EXPECT_TRUE(table.is_open());
    EXPECT_EQ(table.open_mode(), kReadWriteShared);
    EXPECT_EQ(table.RECORDS(), 0);
    EXPECT_EQ(ErrorCode(), 0);
    table.CLOSE();
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(GuardedOpenTest, TablesThatOpenReturnOpenInTheModeAsked) {
  MakeTable();
  struct Case {
    const char* what;
    int mode;
    bool force_shared;
    int expected_mode;
  } cases[] = {
      {"exclusive", kExclusive, false, kExclusive},
      {"read only", kReadOnlyShared, false, kReadOnlyShared},
      {"forced shared", kExclusive, true, kReadWriteShared},
  };
  // A forced shared open turns the exclusive request into kReadWriteShared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuardedOpen(table, true, false, c.mode, c.force_shared);
    EXPECT_EQ(table.open_mode(), c.expected_mode);
    // Already open (52) counts as open.
    GuardedOpen(table, true, false, c.mode, c.force_shared);
    EXPECT_TRUE(table.is_open());
    table.CLOSE();
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(GuardedOpenTest, MissingTableThatMayNotBeCreatedEndsTheProgram) {
  struct Case {
    const char* what;
    bool create, skip_missing;
    std::string warning, halt;
  } cases[] = {
      {"create not asked", false, false,
       "4 Ошибка создания файла | Ошибка: (Файл не найден (2)) | при создании " + Name() +
           " | Нажмите OK для завершения программы.",
       "Ошибка создания файла!"},
      {"missing files not handled", true, true,
       "30 Ошибка при доступе к файлу | Файл(" + Name() + " не может быть открыт.) | " + Name() +
           " Файл не найден (2) | Ошибка!",
       "Ошибка при создании файла!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh backend for each case, so the previous case's warning is not counted by OnlyWarning.
    ui_ = ui::ScriptedBackend();
    auto halt = HaltOf([&] { GuardedOpen(table, c.create, c.skip_missing, kReadWriteShared, false); });
    ASSERT_TRUE(halt);
    EXPECT_EQ(U(halt->text()), c.halt);
    EXPECT_EQ(OnlyWarning(), c.warning);
    // Neither path leaves a database file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(GuardedOpenTest, TableThatCannotBeCreatedEndsTheProgram) {
  // With the folder made read-only, the file cannot be created, and the warning carries "Нет
  // доступа (5)".
  chmod(dir_.path().c_str(), 0555);
  auto halt = HaltOf([&] { GuardedOpen(table, true, false, kReadWriteShared, false); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(U(halt->text()), "Ошибка создания файла!");
  EXPECT_EQ(OnlyWarning(), "4 Ошибка создания файла | Ошибка: (Нет доступа (5)) | при создании " + Name() +
                               " | Нажмите OK для завершения программы.");
}

TEST_F(GuardedOpenTest, ReadOnlyFileIsOpenedForReading) {
  MakeTable();
  // When write access is refused, GuardedOpen falls back to a shared read-only open without
  // showing anything.
  chmod(file.c_str(), 0444);
  GuardedOpen(table, true, false, kReadWriteShared, false);
  ASSERT_TRUE(table.is_open());
  EXPECT_EQ(table.open_mode(), kReadOnlyShared);
  EXPECT_EQ(table.RECORDS(), 1);
  EXPECT_EQ(Transcript(), "");
}

TEST_F(GuardedOpenTest, OtherLayoutShowsWarningOneAndLeavesTheTableClosed) {
  // Both declarations use the table name AA1 in one file but differ in layout. Warning 1 is
  // answered Ok, so no halt is thrown, the table stays closed and the error code is kept.
  Table old{Decl("AA1O")};  // the 1.8x layout of AA1
  old.name_variable() = TableName("LPU_MT.TPS", "AA1");
  ASSERT_EQ(old.CREATE(), 0);
  Table aa1{Decl("AA1")};
  aa1.name_variable() = old.NAME();
  ui_.AnswerWarning(support::kAnswerOk);
  auto halt = HaltOf([&] { GuardedOpen(aa1, true, false, kReadWriteShared, false); });
  EXPECT_FALSE(halt) << "the warning says the program goes on";
  EXPECT_FALSE(aa1.is_open());
  EXPECT_EQ(ErrorCode(), kInvalidRecordDeclaration);
  ASSERT_EQ(ui_.warnings().size(), 1u);
  const ui::Warning& w = ui_.warnings()[0];
  EXPECT_EQ(w.title, "Файл неправильной структуры");
  EXPECT_EQ(w.lines[0], "Файл " + U(aa1.NAME()));
  EXPECT_EQ(w.lines[1], " не соответствует описанию.");
  EXPECT_EQ(w.lines[2], "Нажмите OK для продолжения программы.");
  ASSERT_EQ(w.buttons.size(), 1u);
  EXPECT_EQ(w.buttons[0].caption, "Ok");
}

// A key of the table dropped behind the storage layer's back: the file now
// answers 46.
class DroppedKeyTest : public GuardedOpenTest {
 protected:
  // The key's index is named after the table's catalog id plus ":KIDV". Dropping it directly
  // through SQLite leaves the table opening with 46 until the keys are rebuilt.
  void SetUp() override {
    GuardedOpenTest::SetUp();
    MakeTable();
    std::string id = Sqlite(U(file), "SELECT id FROM vrk_catalog WHERE name = 'F131'");
    ASSERT_EQ(Sqlite(U(file), "DROP INDEX \"" + id + ":KIDV\""), "");
    ASSERT_EQ(table.OPEN(kReadWriteShared), kKeyFileMustBeRebuilt);
  }
};

TEST_F(DroppedKeyTest, AgreedRebuildRepairsTheKeysAndOpens) {
  ui_.AnswerWarning(support::kAnswerYes);
  GuardedOpen(table, true, false, kReadWriteShared, false);
  ASSERT_TRUE(table.is_open());
  EXPECT_EQ(table.open_mode(), kReadWriteShared);
  // The BadKeyErr message comes first, then warning 2 with the recorded answer, and the rebuild
  // runs between busy on and busy off.
  EXPECT_EQ(Transcript(),
            "message : BadKeyErr 46\n"
            "warning 2 Файл неправильной структуры -> 2\n"
            "busy on\n"
            "busy off\n");
  const ui::Warning& w = ui_.warnings().at(0);
  EXPECT_EQ(w.lines[0], "Неправильный ключевой файл " + Name());
  EXPECT_EQ(w.lines[1], "Хотите ли Вы восстановить его?");
  ASSERT_EQ(w.buttons.size(), 2u);
  EXPECT_EQ(w.buttons[0].caption + "/" + w.buttons[1].caption, "Да/Нет");
  table.CLOSE();
  EXPECT_EQ(table.OPEN(kReadWriteShared), 0) << "the key is back";
  table.SET(table.Key("KIDV"));
  EXPECT_EQ(table.NEXT(), 0);
  EXPECT_EQ(Get(table, "ID"), "first");
}

TEST_F(DroppedKeyTest, DeclinedRebuildEndsTheProgram) {
  struct Case {
    const char* what;
    std::optional<int> answer;
  } cases[] = {
      {"Нет", support::kAnswerNo},
      {"window closed", 0},
      {"nobody to ask", std::nullopt},
  };
  // Each case refuses in a different way: answering No, closing the window (answer 0), or having
  // no scripted answer at all. All three halt after a second warning with code 3, and the busy
  // indicator never comes on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_ = ui::ScriptedBackend();
    if (c.answer) ui_.AnswerWarning(*c.answer);
    auto halt = HaltOf([&] { GuardedOpen(table, true, false, kReadWriteShared, false); });
    ASSERT_TRUE(halt);
    EXPECT_EQ(U(halt->text()), "Ошибка при восстановлении ключа!");
    EXPECT_EQ(U(halt->title()), "Ошибка при восстановлении ключа");
    ASSERT_EQ(ui_.warnings().size(), 2u);
    const ui::Warning& w = ui_.warnings()[1];
    EXPECT_EQ(w.code, 3);
    EXPECT_EQ(w.lines[0], "Ошибка: (Необходимо перестроить ключ (46))");
    EXPECT_EQ(w.lines[1], "при восстановлении ключей " + Name());
    EXPECT_EQ(w.lines[2], "Нажмите OK для завершения программы.");
    EXPECT_EQ(std::count(ui_.transcript().begin(), ui_.transcript().end(), "busy on"), 0);
    EXPECT_FALSE(table.is_open());
    EXPECT_EQ(table.OPEN(kReadWriteShared), kKeyFileMustBeRebuilt) << "the keys were not touched";
    table.CLOSE();
  }
}

TEST_F(GuardedOpenTest, FileSystemErrorIsToldInRussianWithTheEnginesCode) {
  // A file of 4096 'x' bytes is not a database, so OPEN returns kFileSystemError. The warning and
  // its explanation carry the engine's text translated, with the engine's own code in brackets.
  std::ofstream(U(file), std::ios::binary) << std::string(4096, 'x');
  ASSERT_EQ(table.OPEN(kReadWriteShared), kFileSystemError);
  ASSERT_EQ(FileErrorText(), "file is not a database");
  const std::string told = "файл не является базой данных (" + std::to_string(FileErrorCode()) + ")";
  auto halt = HaltOf([&] { GuardedOpen(table, true, false, kReadWriteShared, false); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(OnlyWarning(), "30 Ошибка при доступе к файлу | Файл(" + Name() + " не может быть открыт.) | " +
                               Name() + " " + told + " | Ошибка!");
  EXPECT_EQ(ui_.warnings()[0].explanation, "Таблицу не удалось открыть: " + told + ".");
}

TEST_F(GuardedOpenTest, LockedTableGetsOneRetryThatWaitsForTheOtherProcess) {
  MakeTable();
  // Another process holds F131 exclusively; a code of "0" means its own open succeeded.
  HolderProcess holder("F131", table.NAME(), kExclusive);
  ASSERT_EQ(holder.code(), "0");
  ASSERT_TRUE(holder.ready());
  // The other process lets go while the retry waits (or, on a slow machine,
  // before the first try: the table opens either way).
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    holder.Release();
  });
  GuardedOpen(table, true, false, kReadWriteShared, false);
  // Joined before the checks so the holder is gone before the table is inspected.
  release.join();
  EXPECT_TRUE(table.is_open());
  EXPECT_EQ(table.RECORDS(), 1);
  EXPECT_EQ(Transcript(), "");
}

TEST_F(GuardedOpenTest, TableLockedThroughTheRetryEndsTheProgram) {
  MakeTable();
  HolderProcess holder("F131", table.NAME(), kExclusive);
  ASSERT_EQ(holder.code(), "0");
  // The holder never lets go, so the retry fails too. The warning reports "Файл уже заблокирован
  // (32)" and the halt uses the creation text.
  auto halt = HaltOf([&] { GuardedOpen(table, true, false, kReadWriteShared, false); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(U(halt->text()), "Ошибка при создании файла!");
  EXPECT_EQ(OnlyWarning(), "30 Ошибка при доступе к файлу | Файл(" + Name() + " не может быть открыт.) | " +
                               Name() + " Файл уже заблокирован (32) | Ошибка!");
}

TEST_F(GuardedOpenTest, WarningLinesAreCutAndUnknownCodesShowNothing) {
  SetError(kFileNotFound);
  // The name of more than 300 bytes makes the second warning line longer than allowed. It is
  // compared after cutting the Windows-1251 text to 254 bytes, before converting to UTF-8.
  std::string long_name = W("C:\\") + std::string(300, 'N') + "\\!F131   ";
  ui_.AnswerWarning(support::kAnswerOk);
  auto halt = HaltOf([&] { support::STDF001(5, long_name); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(U(halt->text()), "Ошибка при создании файла!");
  const ui::Warning& w = ui_.warnings().at(0);
  EXPECT_EQ(w.title, "Ошибка создания файла");
  EXPECT_EQ(w.lines[0], "Ошибка: (Файл не найден (2))");
  EXPECT_EQ(w.lines[1], U((W("при открытии созданного файла:") + long_name).substr(0, 254)));
  EXPECT_EQ(w.lines[2], "Нажмите OK для завершения программы.");

  // Code 7 shows no warning and returns 0, and the error state set above is left as it was.
  EXPECT_EQ(support::STDF001(7, "X"), 0);
  EXPECT_EQ(ui_.warnings().size(), 1u);
  EXPECT_EQ(ErrorCode(), kFileNotFound) << "a warning leaves the error state alone";
}

TEST_F(GuardedOpenTest, HaltTextEndsTheProgramInAMessageBox) {
  // The halt is built from a code, a title and a text. EndProgram shows "title: text" in a message
  // box and returns the nonzero halt exit status. what() compares equal to the UTF-8 form of the
  // text.
  ProgramHalt halt(4, W("Ошибка создания файла"), W("Ошибка создания файла!"));
  EXPECT_EQ(support::EndProgram(ui_, halt), support::kHaltExitStatus);
  EXPECT_NE(support::kHaltExitStatus, 0);
  EXPECT_EQ(Transcript(), "message Ошибка создания файла: Ошибка создания файла!\n");
  EXPECT_STREQ(halt.what(), "Ошибка создания файла!");
}

}  // namespace
}  // namespace vrk::testing
