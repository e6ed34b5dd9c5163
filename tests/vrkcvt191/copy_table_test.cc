// CopyTable on real database files: the log line of a table, what happens to
// a table that cannot be read or written, and the batches of 1000 records
// with the window pumped at each commit.
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "storage/collation.h"
#include "tests/vrkcvt191/conversion_fixture.h"
#include "ui/backend.h"
#include "ui/standard_windows.h"

namespace vrk::testing {
namespace {

// A window backend that calls back whenever the window's event loop runs:
// the moments the copy lets the window breathe.
class PumpWatch final : public ui::Backend {
 public:
  std::function<void()> on_tick = [] {};

  void Message(std::string_view, std::string_view, ui::MessageKind) override {}
  std::optional<std::string> OpenFile(const ui::FileRequest&) override { return std::nullopt; }
  void SetBusy(bool) override {}
  std::string_view name() const override { return "pump watch"; }

 protected:
  std::unique_ptr<ui::WindowPeer> MakePeer(ui::Window&) override { return std::make_unique<Peer>(*this); }

 private:
  class Peer final : public ui::SequentialPeer {
   public:
    explicit Peer(PumpWatch& backend) : backend_(backend) {}
    void Close(ui::Window&) override {}
    void Pump(ui::Window&) override { backend_.on_tick(); }

   protected:
    void Sleep(int) override {}
    void Idle(ui::Window& w) override { w.Post(ui::EventKind::kCloseRequested); }

   private:
    PumpWatch& backend_;
  };
};

// A connection of its own to a database file: it sees only what has been
// committed. A read transaction holds the file against commits of others.
class Reader {
 public:
  explicit Reader(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
      return;
    }
    RegisterCollations(db_);
  }
  ~Reader() { sqlite3_close(db_); }
  // Records of the table, or -1 when there is no such file or table.
  int64_t Count(const std::string& table) {
    if (!db_) return -1;
    sqlite3_stmt* s = nullptr;
    int64_t n = -1;
    std::string sql = "SELECT count(*) FROM \"" + table + "\"";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
  }
  void Begin(const std::string& table) {
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    Count(table);  // takes the file's shared lock until the end of the transaction
  }

 private:
  sqlite3* db_ = nullptr;
};

class CopyTableTest : public ConversionTest {
 public:
  std::string NewFile() const { return prefixes.destination.substr(0, prefixes.destination.size() - 2); }

  // AA1or records with the OKPO codes 1..n, the first `blank` of them blank.
  void MakeInstitutionLinks(int n, int blank) {
    Table& t = OpenOld("AA1ORO", "AA1or");
    for (int i = 1; i <= n; ++i)
      AddOld(t, {{"OKPO", i <= blank ? "" : std::to_string(i)}, {"OOKPO", std::to_string(i)}});
    CloseOld(t);
  }
};

TEST(PassPrefixesTest, OldFileByItsBackupNameNewFileByItsOwn) {
  converter::TablePrefixes p = converter::PassPrefixes("REG_MT", "o01");
  EXPECT_EQ(p.source, "REG_MT.o01\\!");
  EXPECT_EQ(p.destination, "REG_MT.TPS\\!");
}

TEST_F(CopyTableTest, EmptySourceGivesAnEmptyTableAndACountLineOfZero) {
  MakeOld("AA1ORO", "AA1or", {});
  Copy("AA1or", 2);
  EXPECT_EQ(LogLines(), std::vector<std::string>{CountLine("AA1or", 0, run.T4)});
  EXPECT_EQ(run.T8, run.T4);
  EXPECT_EQ(OpenNew("AA1OR", "AA1or"), 0);
  EXPECT_TRUE(Read("AA1OR", "AA1or", {"ID"}).empty());
  EXPECT_EQ(run.failures, 0);
}

TEST_F(CopyTableTest, UnreadableSourceIsLoggedAndNoDestinationMade) {
  struct Case {
    const char* what;
    std::function<void(CopyTableTest&)> make;
    const char* error;
  } cases[] = {
      {"no old file", [](CopyTableTest&) {}, " Не вижу файл !"},
      {"old file without the table",
       [](CopyTableTest& t) { t.MakeOld("AA13O", "AA13", {{{"IDV", "1"}}}); }, " Не вижу файл !"},
      {"old table of another layout",
       [](CopyTableTest& t) {
         Table other{*layouts::FindDeclaration(layouts::Program::Vrkcvt191, "AA1OR")};
         other.name_variable() = t.prefixes.source + "AA1or";
         ASSERT_EQ(other.CREATE(), 0);
       },
       " Не та версия !"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewSet("set" + std::to_string(++n));
    c.make(*this);
    Copy("AA1or", 2);
    EXPECT_EQ(LogLines(), std::vector<std::string>{ErrorLine("AA1or", c.error)});
    EXPECT_EQ(run.failures, 1);
    EXPECT_EQ(OpenNew("AA1OR", "AA1or"), kFileNotFound);
    EXPECT_FALSE(Program("AA1ORO").is_open());
  }
}

TEST_F(CopyTableTest, DamagedSourceIsReportedNotTakenForItsEnd) {
  std::vector<Values> records;
  for (int i = 0; i < 3000; ++i)
    records.push_back({{"OKPO", "1234567"}, {"INVN", "INV-" + std::to_string(i)}, {"TYP", "1"}});
  MakeOld("AA16O", "AA16", records);
  std::string file = prefixes.source.substr(0, prefixes.source.size() - 2);
  std::filesystem::resize_file(file, std::filesystem::file_size(file) * 2 / 3);
  Copy("AA16", 18);
  ASSERT_FALSE(LogLines().empty());
  EXPECT_NE(LogLines()[0].find("90 "), std::string::npos) << LogLines()[0];
  EXPECT_GE(run.failures, 1) << "records that could not be read are a loss";
}

TEST_F(CopyTableTest, ValuesThatDoNotFitTheirFieldsAreLoggedAsFailures) {
  MakeInstitutionLinks(3, 0);
  // Another client writes texts wider than OKPO's 11 characters.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefixes.source.substr(0, prefixes.source.size() - 2).c_str(), &db), SQLITE_OK);
  RegisterCollations(db);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE AA1or SET OKPO = '1234567890123' || rowid WHERE rowid > 1", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Copy("AA1or", 2);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{CountLine("AA1or", 3, run.T4),
                                                  ErrorLine("AA1or", " Не помещается в поле OKPO: 2 знач.")}));
  EXPECT_EQ(run.failures, 1) << "the backups are kept";
  EXPECT_EQ(Read("AA1OR", "AA1or", {"ID"}).size(), 3u) << "the records are still copied";
}

// The records go by batches of 1000 copied inside SQLite; a batch that meets
// a value that does not fit goes record by record, and the records around it
// keep their batches: the result is as if every record had gone alone.
TEST_F(CopyTableTest, BatchMeetingAValueThatDoesNotFitGoesRecordByRecord) {
  MakeInstitutionLinks(2500, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefixes.source.substr(0, prefixes.source.size() - 2).c_str(), &db), SQLITE_OK);
  RegisterCollations(db);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE AA1or SET OKPO = '1234567890123' WHERE rowid = 1500", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Copy("AA1or", 2);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{CountLine("AA1or", 2500, run.T4),
                                                  ErrorLine("AA1or", " Не помещается в поле OKPO: 1 знач.")}));
  std::vector<std::string> ids = Read("AA1OR", "AA1or", {"ID"});
  ASSERT_EQ(ids.size(), 2500u);
  EXPECT_EQ(ids[0], "1");
  EXPECT_EQ(ids[1498], "1499");
  EXPECT_EQ(ids[1499], "12345678901") << "cut to the field, as a read of the record gives it";
  EXPECT_EQ(ids[1500], "1501");
  EXPECT_EQ(ids[2499], "2500");
}

TEST_F(CopyTableTest, CommitsAndPumpsTheWindowEveryThousandRecordsReadAndAtTheEnd) {
  struct Pump {
    int32_t stepped;    // NREC: records read so far
    int64_t committed;  // records of the new table a reader of the file sees
    bool operator==(const Pump&) const = default;
  };
  struct Case {
    int records;
    int blank;  // leading records the rule drops
    std::vector<Pump> pumps;
    int64_t count;
  } cases[] = {
      // Before the table starts (no new file yet), after 1000 and 2000, after the count line.
      {2500, 0, {{0, -1}, {1000, 1000}, {2000, 2000}, {0, 2500}}, 2500},
      // Dropped records move the progress and the batches but are not counted.
      {1200, 300, {{0, -1}, {1000, 700}, {0, 900}}, 900},
  };
  PumpWatch backend;
  std::unique_ptr<ui::Window> window = backend.Open(ui::Vrkcv002Window());
  run.window = window.get();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    NewSet("set" + std::to_string(++n));
    MakeInstitutionLinks(c.records, c.blank);
    std::vector<Pump> pumps;
    backend.on_tick = [&] { pumps.push_back({run.NREC, Reader(NewFile()).Count("AA1or")}); };
    Copy("AA1or", 2);
    EXPECT_EQ(pumps, c.pumps);
    EXPECT_EQ(Reader(NewFile()).Count("AA1or"), c.count);
    std::vector<std::string> expected{CountLine("AA1or", c.count, run.T4)};
    if (c.blank) expected.push_back("    отброшено " + std::to_string(c.blank) + " зап.: пустое поле OKPO");
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(run.NREC, 0);
    EXPECT_EQ(run.PR1, 0);
  }
}

TEST_F(CopyTableTest, BatchWhoseCommitFailsIsReportedAndNotCounted) {
  MakeInstitutionLinks(2500, 0);
  PumpWatch backend;
  std::unique_ptr<ui::Window> window = backend.Open(ui::Vrkcv002Window());
  run.window = window.get();
  // From the pump after record 1000 to the one after record 2000 another
  // reader holds the new file, so the commit of records 1001 to 2000 fails.
  std::unique_ptr<Reader> holder;
  int ticks = 0;
  backend.on_tick = [&] {
    if (++ticks == 2) {
      holder = std::make_unique<Reader>(NewFile());
      holder->Begin("AA1or");
    } else {
      holder.reset();
    }
  };
  Copy("AA1or", 2);
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("AA1or" + std::string(25, ' ') + " 32 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], CountLine("AA1or", 1500, run.T4));
  EXPECT_EQ(Read("AA1OR", "AA1or", {"ID"}).size(), 1500u);
  EXPECT_EQ(run.failures, 1);
}

TEST_F(CopyTableTest, DestinationThatCannotBeMadeOrOpenedEndsTheTableWithOneLine) {
  struct Case {
    const char* what;
    const char* old_label;
    const char* old_table;
    const char* name;  // as the pass names the table
    int case_number;
    std::function<void(CopyTableTest&)> prepare;
  } cases[] = {
      {"new file in a missing folder", "AA155OO", "AA155", "AA155", 141,
       [](CopyTableTest& t) { t.prefixes.destination = t.dir / "missing/LPU_MT.TPS" + "\\!"; }},
      {"no new file to add to", "AA15DO", "AA15D", "AA155", 151, [](CopyTableTest&) {}},
      {"new file without the table to add to", "AA15DO", "AA15D", "AA155", 151,
       [](CopyTableTest& t) {
         Table other{*layouts::FindDeclaration(layouts::Program::Vrkcvt191, "AA13")};
         other.name_variable() = t.prefixes.destination + "AA13";
         ASSERT_EQ(other.CREATE(), 0);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewSet("set" + std::to_string(++n));
    c.prepare(*this);
    MakeOld(c.old_label, c.old_table,
            {{{"OKPO", "1"}, {"NAME", "a"}}, {{"OKPO", "2"}, {"NAME", "b"}}, {{"OKPO", "3"}, {"NAME", "c"}}});
    Copy(c.name, c.case_number);
    EXPECT_EQ(LogLines(), std::vector<std::string>{ErrorLine(c.name, " Не вижу файл !")});
    EXPECT_EQ(run.failures, 1);
    EXPECT_FALSE(Program(c.old_label).is_open());
    EXPECT_FALSE(Program("AA155").is_open());
  }
}

TEST_F(CopyTableTest, FieldWithoutPartnerStaysBlankOrZero) {
  MakeOld("AA132O", "AA132",
          {{{"OKPO", "10"}, {"FOKPO", "20"}, {"INVN", "N1"}, {"IDV", "7"}, {"COMM", "first"}},
           {{"OKPO", "10"}, {"FOKPO", "20"}, {"INVN", "N2"}, {"IDV", "8"}, {"COMM", "second"}}});
  Copy("AA132", 8);
  EXPECT_EQ(Read("AA132", "AA132", {"IDMT", "IDU", "IDAP", "T", "COMM"}),
            (std::vector<std::string>{"10 20 N1|7||0|first", "10 20 N2|8||0|second"}));
}

TEST_F(CopyTableTest, OldTextBecomesDateByItsLeadingNumber) {
  struct Case {
    const char* text;
    std::string day;  // 0: no date
  } cases[] = {
      {"80000 дней", "80000"},  {"  80000", "80000"}, {"12,5", "12"},       {"+1000", "1000"},
      {"Поверка 2005", "0"},   {"", "0"},            {"-3", "0"},           {"2994627", "0"},
      {"3", "0"},              {"4", "4"},           {"2994626.9", "2994626"},
  };
  Table& t = OpenOld("AA15O", "AA15");
  int i = 0;
  for (const Case& c : cases)
    AddOld(t, {{"OKPO", "1"}, {"NAMEMT", "device"}, {"INVN", std::to_string(++i)}, {"OBNAME", c.text}});
  CloseOld(t);
  Copy("AA15", 9);
  std::vector<std::string> rows = Read("AA15", "AA15", {"OBNAME"});
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k], cases[k].day) << cases[k].text;
}

TEST_F(CopyTableTest, DuplicateIsCountedAndLostWithoutALine) {
  // The same device and NS twice: the second record repeats the new unique key.
  MakeOld("AA155OO", "AA155",
          {{{"OKPO", "1"}, {"INVN", "A"}, {"NS", "X_Y_1"}, {"NAME", "one"}},
           {{"OKPO", "1"}, {"INVN", "A"}, {"NS", "X_Y_1"}, {"NAME", "two"}}});
  Copy("AA155", 141);
  EXPECT_EQ(LogLines(), std::vector<std::string>{CountLine("AA155", 2, run.T4)});
  EXPECT_EQ(Read("AA155", "AA155", {"NAME"}), std::vector<std::string>{"one"});
  EXPECT_EQ(run.failures, 1);
}

}  // namespace
}  // namespace vrk::testing
