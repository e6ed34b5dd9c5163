// Rows copied by SQLite itself against the same rows copied record by record:
// a batch is either stored exactly as the records would have been, value for
// value, or not at all.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "storage/collation.h"
#include "storage/file_hold.h"
#include "storage/row_copy.h"
#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

// Every stored value of a table with its storage class, in stored order.
std::vector<std::string> StoredRows(const std::string& file, const char* table) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string sql = "SELECT rowid";
  for (const Field& f : kPeopleFields) {
    const std::string name(f.name);
    sql += ", typeof(" + name + ") || ':' || quote(" + name + ")";
  }
  sql += std::string(" FROM ") + table + " ORDER BY rowid";
  sqlite3_stmt* s = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int c = 1; c < sqlite3_column_count(s); ++c)
        row += std::string(c > 1 ? " | " : "") + reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      rows.push_back(row);
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// Another client's change to the stored rows.
void Change(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  RegisterCollations(db);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class RowCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source.name_variable() = dir / "OLD.TPS" + "\\!PEOPLE";
    ASSERT_EQ(source.CREATE(), 0);
    ASSERT_EQ(source.OPEN(kReadWriteShared), 0);
    ASSERT_EQ(LOGOUT(1, {&source}), 0);
    for (int i = 1; i <= kRows; ++i) {
      source.Clear();
      SetInteger(source.layout().layout().fields[0], source.FieldAt(0), i);
      SetText(source.layout().layout().fields[1], source.FieldAt(1), FromUtf8("Имя " + std::to_string(i)));
      SetText(source.layout().layout().fields[2], source.FieldAt(2), i % 3 ? FromUtf8("Тверь") : "");
      SetInteger(source.layout().layout().fields[3], source.FieldAt(3), 70000 + i);
      SetText(source.layout().layout().fields[5], source.FieldAt(5), std::to_string(i) + ".25");
      SetReal(source.layout().layout().fields[6], source.FieldAt(6), i / 4.0);
      SetInteger(source.layout().layout().fields[7], source.FieldAt(7), i % 7);
      SetText(source.layout().layout().fields[9], source.FieldAt(9), FromUtf8("заметка №") + std::to_string(i));
      ASSERT_EQ(source.ADD(), 0);
    }
    ASSERT_EQ(COMMIT(), 0);
    source.CLOSE();
  }

  // The record numbers the rule of the last CopyAll was given, in order.
  std::vector<int64_t> ruled;

  // The copy of every record of the source, by batches or record by record,
  // into a new file that holds a record of ID `taken` (0: none); the
  // batches' outcomes. With `checked_ahead` the batches begin once the
  // source's values have been checked as far ahead as they will be.
  std::vector<RowCopy::Batch> CopyAll(const std::string& file, bool batches, int taken = 0,
                                      bool checked_ahead = false) {
    Table to{kPeopleDecl};
    to.name_variable() = dir / file + "\\!PEOPLE";
    EXPECT_EQ(to.CREATE(), 0);
    EXPECT_EQ(to.OPEN(kReadWriteShared), 0);
    if (taken) {
      SetInteger(kPeople.fields[0], to.FieldAt(0), taken);
      EXPECT_EQ(to.ADD(), 0);
    }
    EXPECT_EQ(source.OPEN(kReadOnlyShared), 0);
    const auto& fields = kPeople.fields;
    std::vector<RowCopy::Batch> outcomes;
    // DECIMAL goes through the buffers; the rule leaves out the records whose
    // FLAG is 0, and notes the numbers of the records it is given.
    ruled.clear();
    auto rule = [&](int64_t record) {
      ruled.push_back(record);
      std::memcpy(to.FieldAt(5), source.FieldAt(5), fields[5].width);
      return GetInteger(fields[7], source.FieldAt(7)) != 0;
    };
    if (batches) {
      RowCopy::Plan plan{{0, 1, 2, 3, 4, -1, 6, 7, 8, 9}, {5, 7}, rule};
      RowCopy rows(source, to, plan);
      EXPECT_TRUE(rows.ready());
      if (checked_ahead) rows.AwaitChecksAhead();
      for (int64_t after = 0;;) {
        EXPECT_EQ(LOGOUT(1, {&to}), 0);
        RowCopy::Batch b = rows.Copy(after, 100);
        EXPECT_EQ(COMMIT(), 0);
        if (b.read == 0) break;
        outcomes.push_back(b);
        after = b.last;
      }
    } else {
      EXPECT_EQ(LOGOUT(1, {&to}), 0);
      source.SET();
      while (source.NEXT() == 0) {
        std::memcpy(to.record(), source.record(), source.record_size());
        if (rule(source.POSITION().record)) {
          EXPECT_EQ(to.ADD(), 0);
        }
      }
      EXPECT_EQ(COMMIT(), 0);
    }
    source.CLOSE();
    to.CLOSE();
    return outcomes;
  }

  // A new source changed by `change`, a new table MOVED beside it in its
  // file, both open.
  void OpenForMove(Table& to, const std::string& change) {
    SetUp();
    Change(dir / "OLD.TPS", change);
    to.name_variable() = dir / "OLD.TPS" + "\\!MOVED";
    ASSERT_EQ(to.CREATE(), 0);
    ASSERT_EQ(to.OPEN(kReadWriteShared), 0);
    ASSERT_EQ(source.OPEN(kReadWriteShared), 0);
  }
  // A move of every field but NOTE, DECIMAL through the buffers; the rule
  // takes the rows whose ID `takes`.
  RowCopy::Plan MovePlan(Table& to, std::function<bool(int64_t)> takes) {
    RowCopy::Plan plan{{0, 1, 2, 3, 4, -1, 6, 7, 8, -1}, {0, 5}, [this, &to, takes](int64_t) {
                         std::memcpy(to.FieldAt(5), source.FieldAt(5), kPeople.fields[5].width);
                         return takes(GetInteger(kPeople.fields[0], source.FieldAt(0)));
                       }};
    plan.move = true;
    return plan;
  }
  // Every row of the source moved into `to` by batches of 100, in one
  // transaction; the batches' outcomes.
  std::vector<RowCopy::Batch> MoveAll(Table& to, const RowCopy::Plan& plan) {
    std::vector<RowCopy::Batch> batches;
    RowCopy rows(source, to, plan);
    EXPECT_TRUE(rows.ready());
    EXPECT_EQ(LOGOUT(1, {&to, &source}), 0);
    for (int64_t after = 0;;) {
      RowCopy::Batch b = rows.Copy(after, 100);
      if (b.read == 0) break;
      batches.push_back(b);
      after = b.last;
    }
    EXPECT_EQ(COMMIT(), 0);
    return batches;
  }
  // A new, empty destination, and the source, both open.
  void OpenBoth(Table& to) {
    to.name_variable() = dir / "NEW.TPS" + "\\!PEOPLE";
    ASSERT_EQ(to.CREATE(), 0);
    ASSERT_EQ(to.OPEN(kReadWriteShared), 0);
    ASSERT_EQ(source.OPEN(kReadOnlyShared), 0);
  }

  static constexpr int kRows = 250;
  TempDir dir;
  Table source{kPeopleDecl};
};

TEST_F(RowCopyTest, BatchesStoreWhatRecordByRecordStores) {
  std::vector<RowCopy::Batch> batches = CopyAll("BATCH.TPS", true);
  CopyAll("RECORDS.TPS", false);
  ASSERT_EQ(batches.size(), 3u);
  for (const RowCopy::Batch& b : batches) EXPECT_TRUE(b.copied);
  EXPECT_EQ(batches[0].read, 100);
  EXPECT_EQ(batches[0].written, 100 - 14) << "the rule leaves out every seventh record";
  const std::vector<std::string> expected = StoredRows(dir / "RECORDS.TPS", "PEOPLE");
  EXPECT_EQ(StoredRows(dir / "BATCH.TPS", "PEOPLE"), expected);
  EXPECT_EQ(expected.size(), size_t(kRows - kRows / 7));
}

// Record numbers with gaps, one wider than a batch among them: no batch
// covers more rows than asked for, none is taken for the end before it, and
// the copy stores what record by record stores.
TEST_F(RowCopyTest, BatchesGoOverGapsInTheRecordNumbers) {
  Change(dir / "OLD.TPS", "DELETE FROM PEOPLE WHERE rowid BETWEEN 20 AND 160 OR rowid % 5 = 0 OR rowid > 240");
  std::vector<RowCopy::Batch> batches = CopyAll("BATCH.TPS", true);
  const std::vector<int64_t> batch_numbers = ruled;
  CopyAll("RECORDS.TPS", false);
  EXPECT_EQ(batch_numbers, ruled) << "the rule is given each row's own number";
  int64_t read = 0;
  for (const RowCopy::Batch& b : batches) {
    EXPECT_TRUE(b.copied);
    EXPECT_GT(b.read, 0);
    EXPECT_LE(b.read, 100);
    read += b.read;
  }
  EXPECT_EQ(read, 16 + 64);
  EXPECT_EQ(batches.back().last, 239);
  EXPECT_EQ(StoredRows(dir / "BATCH.TPS", "PEOPLE"), StoredRows(dir / "RECORDS.TPS", "PEOPLE"));
}

// Values another client stored, in forms the engine does not write: a batch
// that meets one is not copied at all, so that its records go one by one.
TEST_F(RowCopyTest, BatchWithAValueNotInItsStoredFormCopiesNothing) {
  struct Case {
    const char* change;
    bool copied;
  } cases[] = {
      {"UPDATE PEOPLE SET NAME = 'Имя с пробелом ' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET NAME = 'двадцать один знак ..' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET NAME = 'ровно двадцать знаков' WHERE ID = 150", false},  // 21 characters
      {"UPDATE PEOPLE SET NAME = 'ровно двадцать знако' WHERE ID = 150", true},
      {"UPDATE PEOPLE SET NAME = 'abcdefghijklmnopqrstu' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET NAME = 'abcdefghijklmnopqrst' WHERE ID = 150", true},
      {"UPDATE PEOPLE SET NAME = 'abcdefghijklmnopqrsЯ' WHERE ID = 150", true},
      {"UPDATE PEOPLE SET NAME = 'abcdefghijklmnopqrsЯЯ' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET NAME = NULL WHERE ID = 150", false},
      {"UPDATE PEOPLE SET NAME = CAST(x'C0C1' AS TEXT) WHERE ID = 150", false},     // not UTF-8
      {"UPDATE PEOPLE SET NAME = CAST(x'C090' AS TEXT) WHERE ID = 150", false},     // an overlong form
      {"UPDATE PEOPLE SET NAME = CAST(x'410042' AS TEXT) WHERE ID = 150", false},   // a zero byte
      {"UPDATE PEOPLE SET NAME = '漢字' WHERE ID = 150", false},                      // outside the code page
      {"UPDATE PEOPLE SET NAME = x'41' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET NOTE = 'с пробелом в конце ' WHERE ID = 150", true},
      {"UPDATE PEOPLE SET FLAG = 256 WHERE ID = 150", false},
      {"UPDATE PEOPLE SET FLAG = '7' WHERE ID = 150", true},  // INTEGER affinity stores 7
      {"UPDATE PEOPLE SET NUM = 1.5 WHERE ID = 150", false},
      {"UPDATE PEOPLE SET RATE = -0.0 WHERE ID = 150", true},  // stored as the integer 0, read as 0.0
      {"UPDATE PEOPLE SET RATE = 'x' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET BORN = 'не дата' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET BORN = '' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET BORN = '2001-2-3' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET BORN = NULL, AT = '12:30:00.50' WHERE ID = 150", true},
      {"UPDATE PEOPLE SET AT = '12:30' WHERE ID = 150", false},
      {"UPDATE PEOPLE SET SUM = 'много' WHERE ID = 150", false},  // a loaded field that does not fit
  };
  // The values checked beside the copy, and ahead of it: either way the
  // batch that holds the value is not copied.
  for (const bool checked_ahead : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.change) + (checked_ahead ? ", checked ahead" : ""));
    SetUp();
    Change(dir / "OLD.TPS", c.change);
    std::vector<RowCopy::Batch> batches = CopyAll("BATCH.TPS", true, 0, checked_ahead);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_TRUE(batches[0].copied && batches[2].copied);
    EXPECT_EQ(batches[1].copied, c.copied);
    std::vector<std::string> rows = StoredRows(dir / "BATCH.TPS", "PEOPLE");
    if (c.copied) {
      CopyAll("RECORDS.TPS", false);
      EXPECT_EQ(rows, StoredRows(dir / "RECORDS.TPS", "PEOPLE"));
    } else {
      EXPECT_EQ(batches[1].written, 0);
      EXPECT_EQ(rows.size(), size_t(batches[0].written + batches[2].written)) << "nothing of the batch stays";
    }
  }
}

// The checks ahead of the copy stop at the first value out of its stored
// form: the batches after it are checked as they are copied.
TEST_F(RowCopyTest, ValuesAfterOneNotInItsStoredFormAreStillChecked) {
  Change(dir / "OLD.TPS", "UPDATE PEOPLE SET NAME = NULL WHERE ID IN (50, 230)");
  std::vector<RowCopy::Batch> batches = CopyAll("BATCH.TPS", true, 0, true);
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_FALSE(batches[0].copied);
  EXPECT_TRUE(batches[1].copied);
  EXPECT_FALSE(batches[2].copied);
}

// The old file is attached by a URI: a folder name that looks like URI
// syntax is still just a name.
TEST(RowCopyFolder, NameWithUriCharacters) {
  TempDir base;
  const std::filesystem::path folder = base.path() / "папка %41 ?mode=rw #1";
  std::filesystem::create_directories(folder);
  Table from{kPeopleDecl}, to{kPeopleDecl};
  from.name_variable() = FromUtf8((folder / "OLD.TPS").string()) + "\\!PEOPLE";
  to.name_variable() = FromUtf8((folder / "NEW.TPS").string()) + "\\!PEOPLE";
  ASSERT_EQ(from.CREATE(), 0);
  ASSERT_EQ(from.OPEN(kReadWriteShared), 0);
  from.Clear();
  SetInteger(kPeople.fields[0], from.FieldAt(0), 1);
  ASSERT_EQ(from.ADD(), 0);
  from.CLOSE();
  ASSERT_EQ(from.OPEN(kReadOnlyShared), 0);
  ASSERT_EQ(to.CREATE(), 0);
  ASSERT_EQ(to.OPEN(kReadWriteShared), 0);
  RowCopy rows(from, to, {{0, 1, 2, 3, 4, -1, 6, 7, 8, 9}, {5}, [&](int64_t) {
                            std::memcpy(to.FieldAt(5), from.FieldAt(5), kPeople.fields[5].width);
                            return true;
                          }});
  ASSERT_TRUE(rows.ready());
  RowCopy::Batch b = rows.Copy(0, 10);
  EXPECT_TRUE(b.copied);
  EXPECT_EQ(b.written, 1);
  EXPECT_EQ(to.RECORDS(), 1);
}

TEST_F(RowCopyTest, BatchWithARefusedRecordCopiesNothing) {
  std::vector<RowCopy::Batch> batches = CopyAll("BATCH.TPS", true, 160);  // KID is unique
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_FALSE(batches[1].copied);
  EXPECT_EQ(StoredRows(dir / "BATCH.TPS", "PEOPLE").size(), size_t(1 + batches[0].written + batches[2].written));
}

// The indexes a file holds, by name.
std::vector<std::string> Indexes(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  std::vector<std::string> names;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='index' ORDER BY name", -1, &s, nullptr) ==
      SQLITE_OK)
    while (sqlite3_step(s) == SQLITE_ROW) names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return names;
}

// A new table's keys that allow duplicates are left out while it fills, and
// made once: a key that a statement walks just before, the others when the
// file is let go, on a thread of its own. Tables of the process open without
// them meanwhile.
TEST_F(RowCopyTest, KeysLeftOutAreMadeWhenTheFileIsLetGo) {
  const std::string file = dir / "NEW.TPS";
  std::vector<std::string> all_keys;
  {
    Table made{kPeopleDecl};
    made.name_variable() = dir / "ALL.TPS" + "\\!PEOPLE";
    ASSERT_EQ(made.CREATE(), 0);
    all_keys = Indexes(dir / "ALL.TPS");
  }
  FileHold hold;
  {
    Table to{kPeopleDecl};
    OpenBoth(to);
    hold = FileHold(file);
    RowCopy::Plan plan{{0, 1, 2, 3, 4, -1, 6, 7, 8, 9}, {5}, [&](int64_t) {
                         std::memcpy(to.FieldAt(5), source.FieldAt(5), kPeople.fields[5].width);
                         return true;
                       }};
    plan.keys_at_end = true;
    RowCopy rows(source, to, plan);
    ASSERT_TRUE(rows.ready());
    ASSERT_EQ(LOGOUT(1, {&to}), 0);
    EXPECT_EQ(rows.Copy(0, 1000).written, kRows);
    ASSERT_EQ(COMMIT(), 0);
  }
  const std::vector<std::string> unique_only = Indexes(file);
  EXPECT_LT(unique_only.size(), all_keys.size());
  {
    Table reader{kPeopleDecl};
    reader.name_variable() = file + "\\!PEOPLE";
    ASSERT_EQ(reader.OPEN(kReadOnlyShared), 0);
    reader.SET(reader.Key("KCITY"));
    ASSERT_EQ(reader.NEXT(), 0) << "the key walked is made first";
    EXPECT_EQ(Indexes(file).size(), unique_only.size() + 1);
  }
  std::shared_future<LetGoOutcome> done = hold.LetGoAside();
  EXPECT_FALSE(done.get().error);
  EXPECT_EQ(Indexes(file), all_keys) << "every key, as a table made with them has";
  Table reader{kPeopleDecl};
  reader.name_variable() = file + "\\!PEOPLE";
  ASSERT_EQ(reader.OPEN(kReadOnlyShared), 0);
  EXPECT_EQ(reader.RECORDS(reader.Key("KNAME")), kRows);
}

// Fields that no row changes are taken once from the buffer as the copy is
// set up, and stay whole while the rule's values of each row (NAME, and
// DECIMAL) go through the codec: the batches store what record by record
// stores.
TEST_F(RowCopyTest, FixedValuesAreTakenOnceFromTheBuffer) {
  auto copy = [&](const std::string& file, bool batches) {
    Table to{kPeopleDecl};
    to.name_variable() = dir / file + "\\!PEOPLE";
    EXPECT_EQ(to.CREATE(), 0);
    EXPECT_EQ(to.OPEN(kReadWriteShared), 0);
    EXPECT_EQ(source.OPEN(kReadOnlyShared), 0);
    auto fix = [&] {
      SetText(kPeople.fields[2], to.FieldAt(2), FromUtf8("Тверь"));
      SetText(kPeople.fields[9], to.FieldAt(9), FromUtf8("заметка  "));
    };
    auto rule = [&](int64_t) {
      for (size_t f : {1, 5}) std::memcpy(to.FieldAt(f), source.FieldAt(f), kPeople.fields[f].width);
      return true;
    };
    if (batches) {
      fix();
      RowCopy rows(source, to, {{0, RowCopy::kFromRule, RowCopy::kFixed, 3, 4, RowCopy::kFromRule, 6, 7, 8, RowCopy::kFixed}, {1, 5}, rule});
      EXPECT_TRUE(rows.ready());
      EXPECT_EQ(LOGOUT(1, {&to}), 0);
      EXPECT_EQ(rows.Copy(0, 1000).written, kRows);
      EXPECT_EQ(COMMIT(), 0);
    } else {
      EXPECT_EQ(LOGOUT(1, {&to}), 0);
      source.SET();
      while (source.NEXT() == 0) {
        std::memcpy(to.record(), source.record(), source.record_size());
        fix();
        EXPECT_EQ(to.ADD(), 0);
      }
      EXPECT_EQ(COMMIT(), 0);
    }
    source.CLOSE();
    to.CLOSE();
  };
  copy("BATCH.TPS", true);
  copy("RECORDS.TPS", false);
  const std::vector<std::string> expected = StoredRows(dir / "RECORDS.TPS", "PEOPLE");
  ASSERT_EQ(expected.size(), size_t(kRows));
  EXPECT_NE(expected.back().find("text:'Тверь'"), std::string::npos) << expected.back();
  EXPECT_EQ(StoredRows(dir / "BATCH.TPS", "PEOPLE"), expected);
}

TEST_F(RowCopyTest, NotReadyWithinATransactionOrWithinOneFile) {
  Table to{kPeopleDecl};
  OpenBoth(to);
  RowCopy::Plan plan{std::vector<int>(kPeople.fields.size(), -1), {}, [](int64_t) { return true; }};
  ASSERT_EQ(LOGOUT(1, {&to}), 0);
  EXPECT_FALSE(RowCopy(source, to, plan).ready()) << "the source cannot be attached inside a transaction";
  ASSERT_EQ(COMMIT(), 0);
  EXPECT_TRUE(RowCopy(source, to, plan).ready());
  Table same{kPeopleDecl};
  same.name_variable() = dir / "OLD.TPS" + "\\!PEOPLE";
  ASSERT_EQ(same.OPEN(kReadOnlyShared), 0);
  EXPECT_FALSE(RowCopy(same, source, plan).ready());
}

// A move within one file: each batch's rows leave the source in the batch's
// own savepoint; a batch that meets a value that does not fit, in any field
// (one the destination has no use for too), or a row the rule leaves out,
// moves nothing and leaves its rows where they were.
TEST_F(RowCopyTest, MoveWithinOneFileTakesABatchWholeOrNotAtAll) {
  struct Case {
    const char* change;
    bool copied;
    int64_t left_out;  // the ID of the row the rule leaves out, or 0
  } cases[] = {
      {"UPDATE PEOPLE SET ID = ID WHERE ID = 150", true, 0},
      {"UPDATE PEOPLE SET NOTE = x'41' WHERE ID = 150", false, 0},  // a field the move does not carry
      {"UPDATE PEOPLE SET SUM = 'много' WHERE ID = 150", false, 0},
      {"UPDATE PEOPLE SET ID = ID WHERE ID = 150", false, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Table to{kPeopleDecl};
    OpenForMove(to, c.change);
    RowCopy::Plan plan = MovePlan(to, [&](int64_t id) { return id != c.left_out; });
    const std::vector<RowCopy::Batch> batches = MoveAll(to, plan);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_TRUE(batches[0].copied && batches[2].copied);
    EXPECT_EQ(batches[1].copied, c.copied);
    const int64_t moved = c.copied ? kRows : kRows - 100;
    EXPECT_EQ(to.RECORDS(), moved);
    EXPECT_EQ(source.RECORDS(), kRows - moved);
    source.CLOSE();
    to.CLOSE();
  }
}

// A move that keeps the rows its rule refuses: the batch moves the others,
// names the kept ones, and they alone stay in the source, at the batch's
// edges too; a value not in its stored form in a field only checked still
// moves nothing of its batch.
TEST_F(RowCopyTest, MoveKeepingRefusedRowsLeavesOnlyThem) {
  struct Case {
    const char* change;
    std::vector<int64_t> refused;  // IDs the rule refuses
    std::vector<int64_t> kept;     // the second batch's kept rows
    bool copied;
  } cases[] = {
      {"UPDATE PEOPLE SET ID = ID WHERE ID = 150", {101, 150, 200}, {101, 150, 200}, true},
      {"UPDATE PEOPLE SET SUM = 'много' WHERE ID = 160", {102}, {102, 160}, true},  // does not fit: kept
      {"UPDATE PEOPLE SET NOTE = x'41' WHERE ID = 150", {102}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Table to{kPeopleDecl};
    OpenForMove(to, c.change);
    RowCopy::Plan plan = MovePlan(to, [&](int64_t id) {
      return std::find(c.refused.begin(), c.refused.end(), id) == c.refused.end();
    });
    plan.keep_refused = true;
    const std::vector<RowCopy::Batch> batches = MoveAll(to, plan);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1].copied, c.copied);
    EXPECT_EQ(batches[1].kept, c.kept);
    EXPECT_EQ(batches[1].written, c.copied ? 100 - int64_t(c.kept.size()) : 0);
    // What stays in the source: the kept rows, or the batch that did not move.
    std::vector<int64_t> left;
    source.SET();
    while (source.NEXT() == 0) left.push_back(GetInteger(kPeople.fields[0], source.FieldAt(0)));
    std::vector<int64_t> expected = c.kept;
    if (!c.copied)
      for (int64_t id = 101; id <= 200; ++id) expected.push_back(id);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(to.RECORDS(), kRows - int64_t(expected.size()));
    source.CLOSE();
    to.CLOSE();
  }
}

// A move that leaves its rows in the source (one that ends by dropping it)
// and then keeps only the refused ones: the same rows, under the same record
// numbers, stay whether few stay (the source is cleared and they are put
// back) or most do (the others are deleted), and its keys find them.
TEST_F(RowCopyTest, KeepOnlyLeavesTheRefusedRowsUnderTheirNumbers) {
  for (int stays_every : {97, 1}) {  // rows 97, 194, 291 stay; or all but ID 5
    SCOPED_TRACE(stays_every);
    Table to{kPeopleDecl};
    OpenForMove(to, "UPDATE PEOPLE SET ID = ID WHERE ID = 1");
    auto refused = [&](int64_t id) { return stays_every == 1 ? id != 5 : id % stays_every == 0; };
    RowCopy::Plan plan = MovePlan(to, [&](int64_t id) { return !refused(id); });
    plan.keep_refused = true;
    std::vector<int64_t> kept;
    {
      RowCopy rows(source, to, plan);
      ASSERT_TRUE(rows.ready());
      ASSERT_EQ(LOGOUT(1, {&to, &source}), 0);
      for (int64_t after = 0;;) {
        RowCopy::Batch b = rows.Copy(after, 100, true);
        ASSERT_TRUE(b.copied);
        if (b.read == 0) break;
        kept.insert(kept.end(), b.kept.begin(), b.kept.end());
        after = b.last;
      }
      source.SET();
      ASSERT_EQ(source.NEXT(), 0);  // a read under way does not stand in the way
      ASSERT_TRUE(rows.KeepOnly(kept));
      ASSERT_EQ(COMMIT(), 0);
    }
    std::vector<std::string> expected;
    for (int64_t id = 1; id <= kRows; ++id)
      if (refused(id)) expected.push_back(std::to_string(id));
    std::vector<std::string> left;
    source.SET();
    while (source.NEXT() == 0)
      left.push_back(std::to_string(source.POSITION().record) + "=" +
                     std::to_string(GetInteger(kPeople.fields[0], source.FieldAt(0))));
    for (std::string& e : expected) e = e + "=" + e;  // record number = ID, as the rows were added
    EXPECT_EQ(left, expected);
    EXPECT_EQ(to.RECORDS(), kRows - int64_t(expected.size()));
    source.CLOSE();
    to.CLOSE();
    Change(dir / "OLD.TPS", "SELECT CASE WHEN (SELECT group_concat(integrity_check) FROM pragma_integrity_check) = 'ok' "
                            "THEN 1 ELSE abs(-9223372036854775807 - 1) END");
  }
}

}  // namespace
}  // namespace vrk::testing
