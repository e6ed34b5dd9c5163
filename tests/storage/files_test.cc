// Real files: what is stored, what comes back, and what bad files give.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <random>

#include "storage/file_check.h"
#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

// Runs the sqlite3 shell on the file with its errors merged into the output, so an empty result
// means the statement succeeded and printed nothing.
std::string Sql(const std::string& file, const std::string& query) {
  std::string cmd = "sqlite3 -batch '" + file + "' \"" + query + "\" 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// The record is 511 bytes: S at 0 to 255, T at 256 to 510.
inline constexpr Field kBytesFields[] = {F("S", "STRING(256)"), F("T", "STRING(255)")};
inline constexpr Layout kBytes{kBytesFields};
inline constexpr Declaration kBytesDecl{"BYTES", "B", &kBytes};

// SQLite keeps no memory statistics in the kit's processes (they would take a
// global lock around every allocation of its), whichever connection of the
// kit opens first: here the count of a file's tables on a thread of its own.
TEST(SqliteSettings, NoMemoryStatisticsWhicheverConnectionOpensFirst) {
  TempDir dir;
  // Counting the tables of a missing file on its own thread, and waiting for it, opens that
  // connection before this table opens its own.
  CountTablesAside(dir / "NONE.TPS").wait();
  Table t{kBytesDecl};
  t.name_variable() = dir / "F.TPS" + "\\!BYTES";
  ASSERT_EQ(t.CREATE(), 0);
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  ASSERT_EQ(t.ADD(), 0);
  sqlite3_int64 used = -1, highest = -1;
  ASSERT_EQ(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0), SQLITE_OK);
  // With statistics off SQLite tracks no memory, so the current figure stays zero even after a
  // table was created and a record added.
  EXPECT_EQ(used, 0);
  t.CLOSE();
}

TEST(RoundTrip, EveryByteValueThroughStringFields) {
  TempDir dir;
  Table t{kBytesDecl};
  t.name_variable() = dir / "F.TPS" + "\\!BYTES";
  ASSERT_EQ(t.CREATE(), 0);
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  uint8_t* rec = t.record();
  for (int b = 0; b < 256; ++b) rec[b] = uint8_t(b);         // with a zero byte: kept as bytes
  for (int b = 1; b < 256; ++b) rec[256 + b - 1] = uint8_t(b);  // without: kept as UTF-8 text
  std::vector<uint8_t> written(rec, rec + t.record_size());
  ASSERT_EQ(t.ADD(), 0);
  t.Clear();
  t.SET();
  ASSERT_EQ(t.NEXT(), 0);
  EXPECT_EQ(std::vector<uint8_t>(rec, rec + t.record_size()), written);
  EXPECT_TRUE(t.misfits().empty()) << "what the engine wrote fits";
  t.CLOSE();
  // The storage classes are read through the shell, as SQLite itself reports them, not through the
  // kit.
  EXPECT_EQ(Sql(dir / "F.TPS", "SELECT typeof(S), typeof(T) FROM BYTES"), "blob|text\n");
}

TEST(RoundTrip, AnyRecordBufferComesBackByteForByte) {
  TempDir dir;
  Table t{kPeopleDecl};
  t.name_variable() = dir / "F.TPS" + "\\!PEOPLE";
  ASSERT_EQ(t.CREATE(), 0);
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  std::mt19937 random(7);
  std::vector<std::vector<uint8_t>> written;
  const int note = t.FieldIndex("NOTE");
  // All 3000 additions run in one transaction, begun here and committed after the loop.
  ASSERT_EQ(LOGOUT(1, {&t}), 0);
  for (int i = 0; i < 3000; ++i) {
    uint8_t* rec = t.record();
    // The seed is fixed so a failure repeats. Every third record takes the top eight bits of each
    // draw, any byte; the others take the top three, 0 to 7, so zeros and other small bytes are
    // common.
    for (uint32_t b = 0; b < t.record_size(); ++b) rec[b] = uint8_t(random() >> (i % 3 == 0 ? 24 : 29));
    SetNumber(t, "ID", i);  // the primary key must stay unique
    // A CSTRING ends at its terminator; what follows it is not part of the value.
    uint8_t* c = t.FieldAt(size_t(note));
    size_t len = strnlen(reinterpret_cast<char*>(c), 30);
    // A NOTE with no zero in its 30 bytes gets one at byte 29, and everything after the terminator
    // is zeroed, so the comparison below can cover the whole field.
    if (len == 30) len = 29;
    std::memset(c + len, 0, 30 - len);
    if (t.ADD() != 0) continue;  // an OPT key may refuse a duplicate
    written.emplace_back(rec, rec + t.record_size());
  }
  ASSERT_EQ(COMMIT(), 0);
  // Most additions must succeed; only duplicates under a key may be refused.
  ASSERT_GT(written.size(), 2500u);
  t.SET();
  for (const auto& w : written) {
    ASSERT_EQ(t.NEXT(), 0);
    // Records come back in the order they were added and are compared field by field, over each
    // field's width at its layout offset.
    for (size_t f = 0; f < std::size(kPeopleFields); ++f) {
      uint32_t at = t.layout().offset(f), width = kPeopleFields[f].width;
      ASSERT_EQ(std::vector<uint8_t>(t.record() + at, t.record() + at + width),
                std::vector<uint8_t>(w.begin() + at, w.begin() + at + width))
          << "record " << Text(t, "ID") << ", field " << kPeopleFields[f].name;
    }
    ASSERT_TRUE(t.record_misfits().empty())
        << "record " << Text(t, "ID") << ": the engine's own " << t.record_misfits()[0].field << " counted as a misfit";
  }
}

TEST(RoundTrip, ValuesAreStoredInTheirNaturalForm) {
  TempDir dir;
  Table t{kPeopleDecl};
  t.name_variable() = dir / "F.TPS" + "\\!PEOPLE";
  ASSERT_EQ(t.CREATE(), 0);
  ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
  t.Clear();
  SetNumber(t, "ID", 7);
  SetField(t, "NAME", "Иванов");
  SetNumber(t, "BORN", 72746);
  SetField(t, "AT", "4320001");
  SetField(t, "SUM", "-12.5");
  SetField(t, "NOTE", "конец  ");
  ASSERT_EQ(t.ADD(), 0);
  t.CLOSE();
  // Values are stored in forms other SQLite clients read: day 72746 as its date, time 4320001 as
  // noon, the decimal as a number. CITY and RATE, untouched after Clear, come back empty and 0.0,
  // while NOTE keeps its trailing blanks.
  EXPECT_EQ(Sql(dir / "F.TPS", "SELECT ID, NAME, CITY, BORN, AT, SUM, RATE, NOTE FROM PEOPLE"),
            "7|Иванов||2000-02-29|12:00:00.00|-12.5|0.0|конец  \n");
}

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = dir / "LPU_MT.TPS";
    t.name_variable() = file + "\\!PEOPLE";
    ASSERT_EQ(t.CREATE(), 0);
    ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
    // The 200 rows are counted again by later tests to show the file was left whole.
    for (int i = 0; i < 200; ++i) AddPerson(t, i, "Запись " + std::to_string(i));
    t.CLOSE();
  }
  std::string Contents() {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDir dir;
  std::string file;
  Table t{kPeopleDecl};
};

TEST_F(BadInputTest, FileThatIsNotADatabaseGives90WithTheEnginesText) {
  std::ofstream(file, std::ios::trunc) << "Это не база данных, а просто текст.\n";
  std::string before = Contents();
  // Text in place of a database: opening and creating both fail with the file-system code, the
  // generic text and the engine's own text kept apart.
  EXPECT_EQ(t.OPEN(), kFileSystemError);
  EXPECT_EQ(ErrorText(), "File System Error");
  EXPECT_EQ(FileErrorText(), "file is not a database");
  EXPECT_EQ(t.CREATE(), kFileSystemError);
  EXPECT_EQ(Contents(), before) << "the file is left as it was";
}

TEST_F(BadInputTest, TruncatedFileGives90) {
  std::string whole = Contents();
  std::ofstream(file, std::ios::trunc | std::ios::binary) << whole.substr(0, whole.size() / 2);
  std::string before = Contents();
  int code = t.OPEN(kReadOnlyShared);
  // Half a file may still open and show its damage only on reading, so records are read until a
  // call fails, and that failure must be the file-system code.
  if (code == 0) {
    t.SET();
    while ((code = t.NEXT()) == 0) {
    }
  }
  EXPECT_EQ(code, kFileSystemError);
  EXPECT_FALSE(FileErrorText().empty());
  t.CLOSE();
  EXPECT_EQ(Contents(), before);
}

TEST_F(BadInputTest, ReadOnlyFileOpensOnlyForReading) {
  chmod(file.c_str(), 0444);
  // The file's own mode refuses writing: a read-write open and re-creating are denied, while a
  // read-only open still counts all 200 rows.
  EXPECT_EQ(t.OPEN(kReadWriteShared), kAccessDenied);
  ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
  EXPECT_EQ(t.RECORDS(), 200);
  t.CLOSE();
  EXPECT_EQ(t.CREATE(), kAccessDenied);
}

TEST_F(BadInputTest, ReadOnlyFolderOpensOnlyForReading) {
  chmod(dir.path().c_str(), 0555);
  // Only the folder is made read-only, the file's mode unchanged; writing the existing file and
  // creating a new file there are both denied.
  EXPECT_EQ(t.OPEN(kReadWriteShared), kAccessDenied);
  ASSERT_EQ(t.OPEN(kReadOnlyShared), 0);
  EXPECT_EQ(t.RECORDS(), 200);
  t.CLOSE();
  Table other{kPeopleDecl};
  other.name_variable() = dir / "NEW.TPS" + "\\!PEOPLE";
  EXPECT_EQ(other.CREATE(), kAccessDenied);
}

TEST_F(BadInputTest, NamesWithQuotesAndSqlAreJustNames) {
  const char* names[] = {"PE\"OPLE", "x'; DROP TABLE PEOPLE; --", "a]b[c", "TAB\"; DELETE FROM vrk_catalog; --"};
  // Each odd name becomes a table in the same file, takes a record with both kinds of quote, is
  // found by key and removed; afterwards PEOPLE still has its 200 rows, so no name was run as SQL.
  for (const char* n : names) {
    SCOPED_TRACE(n);
    Table odd{kPeopleDecl};
    odd.name_variable() = file + "\\!" + n;
    ASSERT_EQ(odd.CREATE(), 0) << FileErrorText();
    ASSERT_EQ(odd.OPEN(kReadWriteShared), 0);
    ASSERT_EQ(AddPerson(odd, 1, "O'Brien \"quoted\""), 0);
    odd.SET(odd.Key("KNAME"));
    ASSERT_EQ(odd.NEXT(), 0);
    EXPECT_EQ(Text(odd, "NAME"), "O'Brien \"quoted\"");
    odd.CLOSE();
    ASSERT_EQ(odd.REMOVE(), 0);
  }
  ASSERT_EQ(t.OPEN(), 0);
  EXPECT_EQ(t.RECORDS(), 200);
}

inline constexpr Key kBadKeys[] = {K("KNAME", "NAME", kDup), K("KGONE", "ID -GONE", 0)};
inline constexpr Layout kBadKeyLayout{kPeopleFields, kBadKeys};
inline constexpr Declaration kBadKeyDecl{"PEOPLE", "PPL", &kBadKeyLayout};

TEST_F(BadInputTest, KeyNamingNoFieldGives47NotACrash) {
  // A program's declaration against a catalog entry whose key names a field
  // the table does not have.
  std::string text = CanonicalLayoutText(kPeople);
  // Fourteen characters are swapped for fourteen others, so the catalog text keeps its length and
  // only the key's field becomes one the table lacks.
  text.replace(text.find("KEY KCITY CITY"), 14, "KEY KCITY GONE");
  EXPECT_EQ(Sql(file, "UPDATE vrk_catalog SET layout = '" + text + "' WHERE name = 'PEOPLE'"), "");
  EXPECT_EQ(t.OPEN(kReadOnlyShared), kInvalidRecordDeclaration);
  // A declaration with such a key, as one built from that entry would be.
  Table bad{kBadKeyDecl};
  // The declaration whose key names a missing field is refused by OPEN, CREATE and BUILD alike,
  // and parsing the altered catalog text gives no holder, with an error naming the key and the
  // field.
  bad.name_variable() = t.name_variable();
  EXPECT_EQ(bad.OPEN(kReadOnlyShared), kInvalidRecordDeclaration);
  EXPECT_EQ(bad.CREATE(), kInvalidRecordDeclaration);
  EXPECT_EQ(bad.BUILD(), kInvalidRecordDeclaration);
  std::string error;
  EXPECT_EQ(DeclarationHolder::FromCanonicalText("PEOPLE", text, &error), nullptr);
  EXPECT_EQ(error, "catalog line 13: key KCITY names no field GONE");
}

}  // namespace
}  // namespace vrk::testing
