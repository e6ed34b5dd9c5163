// Table rebuild by copy on real database files: batches, stored order,
// filters, the destination file, the collected error lines and the
// finishing step.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "layouts/program_tables.h"
#include "storage/collation.h"
#include "support/memory_tables.h"
#include "support/rebuild_table.h"
#include "shell/run_report.h"
#include "tests/support/holder_process.h"
#include "tests/support/library_test.h"

namespace vrk::testing {
namespace {

namespace fs = std::filesystem;
using support::MemoryVar;
using support::RebuildTable;
using support::T_;

// Pads to at least `width` and never shortens a longer text.
std::string Padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Only ASCII letters are lowered, so Cyrillic bytes stay as they are; it gives the same path in
// another letter case.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// Strips leading spaces, as the counts shown in the progress window have them.
std::string Unpadded(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

// One collected error line as "ERR_REM" holds it (Windows-1251).
std::string ErrorLine(const std::string& utf8_text, const std::string& table) {
  // Each line starts with CRLF, holds the text and a space, then the table name padded to 60, and
  // is padded to 260 as a whole.
  return "\r\n" + Padded(W(utf8_text) + " " + Padded(table, 60), 260);
}

// RebuildTable reads the source from ОТКУДА and the destination from КУДА, so each test starts
// with REG_MT.OLD and REG_MT.TPS of the scratch folder set there.
class RebuildTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    source = File("REG_MT.OLD");
    destination = File("REG_MT.TPS");
    MemoryVar(source, W("ОТКУДА"));
    MemoryVar(destination, W("КУДА"));
  }

  // Makes table `label` in `file` with `count` records, filled by `fill`.
  // `stored`: the table's name in the file, when not the label.
  void Make(const std::string& file, std::string_view label, int count,
            const std::function<void(Table&, int)>& fill, std::string_view stored = {}) {
    Table t{Decl(label)};
    // A physical table name is the file, "\!", then the table's name inside the file.
    t.name_variable() = file + "\\!" + std::string(stored.empty() ? label : stored);
    ASSERT_EQ(t.CREATE(), 0) << ErrorText();
    ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
    // The records are added in one transaction and committed once at the end.
    ASSERT_EQ(LOGOUT(1, {&t}), 0);
    for (int i = 0; i < count; ++i) {
      t.Clear();
      fill(t, i);
      ASSERT_EQ(t.ADD(), 0) << i << " " << ErrorText();
    }
    ASSERT_EQ(COMMIT(), 0);
    t.CLOSE();
  }

  // Licence records whose stored order is not their key order.
  void MakeLicences(int count) {
    // OKPO falls as i rises, so a copy that followed key order instead of stored order would come
    // out reversed.
    Make(source, "AA_RO1LIZD", count, [](Table& t, int i) {
      Put(t, "OKPO", std::to_string(100000 - i));
      Put(t, "DATLIC", std::to_string(i));
    });
  }

  // A field of every record of a table, in stored order; "<code>" when the
  // table does not open.
  std::vector<std::string> Column(const std::string& file, std::string_view label, std::string_view field) {
    Table t{Decl(label)};
    t.name_variable() = file + "\\!" + std::string(label);
    // A table that does not open yields one "<code>" entry, so the comparison shows the code
    // instead of an empty column.
    if (int code = t.OPEN(kReadOnlyShared)) return {"<" + std::to_string(code) + ">"};
    std::vector<std::string> values;
    t.SET();
    while (t.NEXT() == 0) values.push_back(Get(t, field));
    return values;
  }

  // The rebuild's progress window is the last one closed, or none when no window was shown.
  const ui::ScriptedBackend::ShownWindow* LastWindow() const {
    return ui_.closed_windows().empty() ? nullptr : &ui_.closed_windows().back();
  }

  std::string source, destination;
};

TEST_F(RebuildTest, RecordsTravelInBatchesAndKeepTheirStoredOrder) {
  // The counts lie around a 1000-record batch, including none, an exact batch and a part batch
  // after it. Each pass removes both files and resets the scripted backend, so windows and
  // progress come from that pass alone.
  for (int count : {0, 1, 999, 1000, 1001, 2000, 2500}) {
    SCOPED_TRACE(count);
    fs::remove(U(source));
    fs::remove(U(destination));
    ui_ = ui::ScriptedBackend();
    MakeLicences(count);

    EXPECT_EQ(RebuildTable("aa_ro1lizd", "", ""), "");
    std::vector<std::string> copied = Column(destination, "AA_RO1LIZD", "OKPO");
    EXPECT_EQ(copied, Column(source, "AA_RO1LIZD", "OKPO"));
    EXPECT_EQ(copied.size(), size_t(count));
    EXPECT_EQ(T_("ERR_REM"), "");
    EXPECT_TRUE(support::MemoryListR().empty());
    // After the copy, the program's table is named after the source again.
    EXPECT_EQ(layouts::Vrkcvt191Tables()["AA_RO1LIZD"].NAME(), source + "\\!AA_RO1LIZD");

    const auto* w = LastWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "STD4013");
    EXPECT_EQ(w->caption, U(W("Ремонт ") + Padded("AA_RO1LIZD", 60)));
    if (count > 0) {
      EXPECT_EQ(Unpadded(w->Shown("?IND1")), std::to_string(count)) << "records read";
      EXPECT_EQ(Unpadded(w->Shown("?IND2")), std::to_string(count)) << "records written";
    }
    // The progress value goes round while the copy runs; it ends full.
    EXPECT_EQ(w->Shown("?PR1"), "100");
    // The whole-run progress grows by the records read, so it ends at the record count.
    EXPECT_EQ(ui_.run_progress().done, count) << "the records read count to the whole run";
  }
}

// Ten records give five odd OKPO values and nine non-zero DATLIC values; DATAN is 0 everywhere.
TEST_F(RebuildTest, FilterDecidesWhichRecordsAreCopied) {
  // Ten records: OKPO set on the odd ones, DATLIC 0 to 9, DATAN 0 on all.
  Make(source, "AA_RO1LIZD", 10, [](Table& t, int i) {
    if (i % 2) Put(t, "OKPO", std::to_string(i));
    Put(t, "DATLIC", std::to_string(i));
  });
  struct Case {
    const char* filter;
    size_t copied;
  } cases[] = {
      {"", 10}, {"ALD:OKPO", 5}, {"ald:datlic", 9}, {"ALD:DATAN", 0}, {"'1'", 10}, {"0", 0}, {"' '", 0},
      {"'                         7'", 10},  // the value counts, not where it stands
  };
  // A field filter holds where the field is non-zero, a blank string or 0 never holds, and a
  // quoted non-blank string always holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    fs::remove(U(destination));
    EXPECT_EQ(RebuildTable("AA_RO1LIZD", c.filter, ""), "");
    EXPECT_EQ(Column(destination, "AA_RO1LIZD", "OKPO").size(), c.copied) << "the table is made even when empty";
    EXPECT_EQ(T_("ERR_REM"), "");
  }
}

// A filter that cannot be evaluated counts as false, so nothing is copied. Its text and error
// become the message, and ERR_REM gets one line for the table rather than one per record.
TEST_F(RebuildTest, FilterThatDoesNotEvaluateLeavesRecordsOutAndSaysSo) {
  MakeLicences(1);
  EXPECT_EQ(RebuildTable("AA_RO1LIZD", "ALD:NOPE", ""), "");
  EXPECT_EQ(Column(destination, "AA_RO1LIZD", "OKPO").size(), 0u);
  EXPECT_EQ(U(support::LibraryMessage()), "ALD:NOPE 1012 Нет в BIND");
  EXPECT_EQ(T_("ERR_REM"), ErrorLine("ALD:NOPE 1012 Нет в BIND", "AA_RO1LIZD")) << "one line for the table";
  EXPECT_FALSE(support::FilterHolds("ALD:NOPE"));
  EXPECT_TRUE(support::FilterHolds(""));
  EXPECT_TRUE(support::FilterHolds("'x'"));
}

TEST_F(RebuildTest, RecordsThatCannotBeWrittenAreCountedInErrRem) {
  MakeLicences(2500);
  // The destination file may not grow beyond 100 KB: writes fail part way.
  struct rlimit before;
  getrlimit(RLIMIT_FSIZE, &before);
  struct rlimit limit = before;
  limit.rlim_cur = 100 * 1024;
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string result = RebuildTable("AA_RO1LIZD", "", "");
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, old_handler);

  EXPECT_EQ(result, "");
  size_t written = Column(destination, "AA_RO1LIZD", "OKPO").size();
  EXPECT_LT(written, 2500u);
  const std::string errors = U(T_("ERR_REM"));
  const std::string mark = ", не записано записей: ";
  size_t at = errors.find(mark);
  ASSERT_NE(at, std::string::npos) << errors;
  // The written records and the count after the mark add up to all 2500.
  EXPECT_EQ(written + std::stoul(errors.substr(at + mark.size())), 2500u) << errors;
  // The search starts past the first CRLF, so any second one would mean a second line.
  EXPECT_EQ(errors.find("\r\n", 2), std::string::npos) << "one line";
}

TEST_F(RebuildTest, ValuesThatDoNotFitAreCountedInErrRemOncePerValue) {
  MakeLicences(2500);
  // Another client writes numbers no LONG holds, two of them on either side
  // of the first batch's end, where the reading is taken up again.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(U(source).c_str(), &db), SQLITE_OK);
  // The file's indexes use the library's collations, which SQLite needs to update them.
  RegisterCollations(db);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE AA_RO1LIZD SET DATLIC = 99999999999 WHERE rowid IN (1, 1000, 1001, 2500)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  EXPECT_EQ(RebuildTable("AA_RO1LIZD", "", ""), "");
  EXPECT_EQ(Column(destination, "AA_RO1LIZD", "OKPO").size(), 2500u) << "the records are still copied";
  EXPECT_EQ(T_("ERR_REM"), ErrorLine("Не помещается в поле DATLIC: 4 знач.", "AA_RO1LIZD"));
}

TEST_F(RebuildTest, DestinationIsTheNewFileWhenItWouldBeTheSource) {
  struct Case {
    const char* what;
    std::string to;
  } cases[] = {{"same file in other letter case", W(Lower(U(source)))}, {"not set", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    MakeLicences(3);
    MemoryVar(c.to, W("КУДА"));
    EXPECT_EQ(RebuildTable("AA_RO1LIZD", "", ""), "");
    EXPECT_EQ(Column(File("REG_MT.NEW"), "AA_RO1LIZD", "OKPO").size(), 3u);
    EXPECT_EQ(Column(source, "AA_RO1LIZD", "OKPO").size(), 3u) << "the source is left as it was";
    EXPECT_FALSE(fs::exists(U(destination)));
    EXPECT_EQ(T_(W("КУДА")), "");
  }
}

TEST_F(RebuildTest, TablesThatDoNotOpenAreCollectedInErrRem) {
  struct Case {
    const char* what;
    std::string label;
    std::function<std::unique_ptr<HolderProcess>()> prepare;
    std::string line;
    size_t copied;
  } cases[] = {
      {"missing source file", "AN0", [] { return nullptr; }, "2 Файл не найден", 0},
      {"source of another layout", "AA1",
       [this]() -> std::unique_ptr<HolderProcess> {
         // The file holds a table named AA1 built with the AA1O layout, so opening it with AA1's
         // declaration fails with 47.
         Make(source, "AA1O", 0, [](Table&, int) {}, "AA1");
         return nullptr;
       },
       "47 Неверная структура файла", 0},
      {"destination held by another process", "F131",
       [this] {
         Make(source, "F131", 5, [](Table& r, int i) { Put(r, "ID", std::to_string(i)); });
         Make(destination, "F131", 1, [](Table& r, int) { Put(r, "ID", "held"); });
         // The other process keeps the destination open for shared reading, so the rebuild cannot
         // open it and the held file keeps its single record.
         auto holder = std::make_unique<HolderProcess>("F131", destination + "\\!F131", kReadOnlyShared);
         EXPECT_EQ(holder->code(), "0");
         return holder;
       },
       "32 Файл уже заблокирован", 1},
  };
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<HolderProcess> holder = c.prepare();
    EXPECT_EQ(RebuildTable(c.label, "", ""), "");
    expected += ErrorLine(c.line, c.label);
    EXPECT_EQ(U(T_("ERR_REM")), U(expected)) << "each failed open adds its line";
    // Destroying the holder ends the other process before the destination is read.
    holder.reset();
    EXPECT_EQ(Column(destination, c.label, "ID").size(), c.copied);
  }
}

// A source whose key index is gone does not open: its records are not read,
// and the counts say how many it held, so that no report calls it complete.
TEST_F(RebuildTest, SourceThatDoesNotOpenIsCountedInTheFile) {
  MakeLicences(3);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(U(source).c_str(), &db), SQLITE_OK);
  std::string drop;
  // The first index of the table is found in sqlite_master, and the callback keeps the DROP
  // statement built for it.
  ASSERT_EQ(sqlite3_exec(db,
                         "SELECT 'DROP INDEX \"' || name || '\"' FROM sqlite_master WHERE type = 'index' AND "
                         "tbl_name = 'AA_RO1LIZD' LIMIT 1",
                         [](void* d, int, char** v, char**) {
                           *static_cast<std::string*>(d) = v[0];
                           return 0;
                         },
                         &drop, nullptr),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << drop;
  sqlite3_close(db);

  EXPECT_EQ(RebuildTable("AA_RO1LIZD", "", ""), "");
  // read counts the records taken from the source and stored the records the file holds, so 0
  // against 3 makes the report fail to reconcile.
  const support::RebuildCounts counts = support::LastRebuildCounts();
  EXPECT_EQ(counts.read, 0);
  EXPECT_EQ(counts.stored, 3);
  shell::TableReport report = shell::TableReport::Of("REG_MT.TPS", "AA_RO1LIZD", "rebuild");
  report.read = counts.read;
  report.stored = counts.stored;
  EXPECT_FALSE(report.reconciles());

  // A source that opens is read to its end.
  fs::remove(U(source));
  MakeLicences(3);
  EXPECT_EQ(RebuildTable("AA_RO1LIZD", "", ""), "");
  EXPECT_EQ(support::LastRebuildCounts().read, 3);
  EXPECT_EQ(support::LastRebuildCounts().stored, 3);
}

// With ОТКУДА empty, the rebuild returns and sets the message, shows no window and makes no file.
TEST_F(RebuildTest, WithoutSourceNothingHappens) {
  MemoryVar("", W("ОТКУДА"));
  EXPECT_EQ(U(RebuildTable("AA_RO1LIZD", "", "")), "Нет пути в T_('ОТКУДА')");
  EXPECT_EQ(U(support::LibraryMessage()), "Нет пути в T_('ОТКУДА')");
  EXPECT_TRUE(ui_.transcript().empty()) << "no window";
  EXPECT_FALSE(fs::exists(U(destination)));
}

// An unknown label gives a message but no window. A table already in use fails with 52 and keeps
// its name and its open state. Both messages land in ERR_REM, the unknown label's line padded to
// 260 with no table name after it.
TEST_F(RebuildTest, UnknownOrBusyTablesAreLeftAlone) {
  EXPECT_EQ(U(RebuildTable("NO_SUCH", "", "")), "NO_SUCH - такой таблицы нет в приложении!");
  EXPECT_TRUE(ui_.transcript().empty());

  Table& t = layouts::Vrkcvt191Tables()["AA_RO1LIZD"];
  t.name_variable() = File("OTHER.TPS") + "\\!AA_RO1LIZD";
  ASSERT_NE(support::UseTable("AA_RO1LIZD"), nullptr);
  EXPECT_EQ(RebuildTable("AA_RO1LIZD", "", ""), "");
  EXPECT_EQ(t.NAME(), File("OTHER.TPS") + "\\!AA_RO1LIZD");
  EXPECT_TRUE(t.is_open());
  EXPECT_EQ(U(T_("ERR_REM")), "\r\n" + U(Padded(W("NO_SUCH - такой таблицы нет в приложении!"), 260)) +
                                  U(ErrorLine("52 Файл уже открыт", "AA_RO1LIZD")));
}

TEST_F(RebuildTest, MemosAndLongRecordsArriveWhole) {
  const std::string memo = W("поля ") + std::string(20000, 'm');
  Make(source, "ZSQL", 2, [&](Table& t, int i) {
    Put(t, "NUM", std::to_string(i));
    // The last character is "!" so that a field cut short would show.
    Put(t, "GRFOOT", std::string(3999, 'f') + "!");
    t.memo(0) = memo + std::to_string(i);
  });
  EXPECT_EQ(RebuildTable("ZSQL", "", ""), "");
  Table t{Decl("ZSQL")};
  t.name_variable() = destination + "\\!ZSQL";
  ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
  t.SET();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(t.NEXT(), 0);
    EXPECT_EQ(t.memo(0), memo + std::to_string(i));
    EXPECT_EQ(Get(t, "GRFOOT"), std::string(3999, 'f') + "!");
  }
  // Two records were copied and no more.
  EXPECT_EQ(t.NEXT(), kRecordNotAvailable);
}

// An empty mode, "copy" in any case with leading spaces, and "BEGIN" only copy; "end" copies and
// then finishes, which takes ОТКУДА; any other mode copies nothing.
TEST_F(RebuildTest, ModeChoosesCopyAndFinishing) {
  struct Case {
    const char* mode;
    size_t copied;
    bool finished;
  } cases[] = {{"", 4, false}, {" copy", 4, false}, {"BEGIN", 4, false}, {"end", 4, true}, {"OTHER", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    MakeLicences(4);
    MemoryVar(source, W("ОТКУДА"));
    MemoryVar(destination, W("КУДА"));
    EXPECT_EQ(RebuildTable("AA_RO1LIZD", "", c.mode), "");
    EXPECT_EQ(Column(destination, "AA_RO1LIZD", "OKPO").size(), c.copied);
    EXPECT_EQ(T_(W("ОТКУДА")).empty(), c.finished);
    EXPECT_EQ(layouts::Vrkcvt191Tables()["AA_RO1LIZD"].NAME(), source + "\\!AA_RO1LIZD");
  }
}

// An empty label only finishes. REG_MT.NEW replaces the source REG_MT.TPS, and the old file is
// kept as REG_MT.OLD, or REG_MT.O01 when that name is taken.
TEST_F(RebuildTest, FinishingPutsTheNewFileInPlaceOfTheSource) {
  struct Case {
    const char* what;
    bool old_exists;
    const char* backup;
  } cases[] = {{"first backup", false, "REG_MT.OLD"}, {"backup name taken", true, "REG_MT.O01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    std::ofstream(U(File("REG_MT.TPS"))) << "old set";
    std::ofstream(U(File("REG_MT.NEW"))) << "new set";
    if (c.old_exists) std::ofstream(U(File("REG_MT.OLD"))) << "older set";
    MemoryVar(File("REG_MT.TPS"), W("ОТКУДА"));
    MemoryVar("", W("КУДА"));
    MemoryVar("\r\nline", "ERR_REM");

    EXPECT_EQ(RebuildTable("", "", ""), "");
    EXPECT_TRUE(ui_.closed_windows().empty()) << "no window";
    std::ifstream now(U(File("REG_MT.TPS"))), backup(U(File(c.backup)));
    std::string now_text, backup_text;
    std::getline(now, now_text);
    std::getline(backup, backup_text);
    EXPECT_EQ(now_text, "new set");
    EXPECT_EQ(backup_text, "old set");
    EXPECT_FALSE(fs::exists(U(File("REG_MT.NEW"))));
    // The collected error lines move from ERR_REM to the library message.
    EXPECT_EQ(support::LibraryMessage(), "\r\nline");
    // REC reports 0, so the store holds nothing.
    EXPECT_EQ(MemoryVar("", "REC"), "0") << "ОТКУДА, КУДА and ERR_REM are taken";
  }
}

// КУДА names a file other than the source, so finishing renames nothing and only takes both
// variables.
TEST_F(RebuildTest, FinishingWithADestinationOfItsOwnRenamesNothing) {
  std::ofstream(U(source)) << "old set";
  EXPECT_EQ(RebuildTable("", "", ""), "");
  EXPECT_TRUE(fs::exists(U(source)));
  EXPECT_EQ(T_(W("ОТКУДА")), "");
  EXPECT_EQ(T_(W("КУДА")), "");
}

}  // namespace
}  // namespace vrk::testing
