// The table commands by name: on a registered table over a real file (through
// SystemCommand, as callers reach them), on the memory tables, the session
// that holds the tables, the view with its filter and its query, and every
// failure text.
#include <array>
#include <filesystem>
#include <fstream>

#include "layouts/program_tables.h"
#include "support/expression.h"
#include "support/memory_tables.h"
#include "support/system_command.h"
#include "support/table_function.h"
#include "tests/support/library_test.h"

namespace vrk::testing {
namespace {

using support::SystemCommand;
using support::TableFunction;
using support::TableSession;

class TableFunctionTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    support::MemoryListM().Empty();
    support::MemoryListM().ClearBuffer();
    // The name variable decides which file and table the commands open, so it is set again before
    // every test.
    f121_.name_variable() = TableName("REG_MT.TPS", "F121");
    f121_.Clear();
  }

  // A record of F121 in the buffer: ID, MAX, IDM.
  void Fill(const char* id, const char* max, const char* idm) {
    f121_.Clear();
    Put(f121_, "ID", id);
    Put(f121_, "MAX", max);
    Put(f121_, "IDM", idm);
  }
  // Adds records through the commands.
  void Add(std::initializer_list<std::array<const char*, 3>> records) {
    for (const auto& r : records) {
      Fill(r[0], r[1], r[2]);
      // On a failed ADD, the ASSERT returns from this helper only, not from the test; the ID is
      // streamed out to show which record failed.
      ASSERT_EQ(U(SystemCommand("ADD", "F121")), "") << r[0];
    }
  }

  // A reference into the shared layout tables, so the buffer filled here is the very one the
  // commands read and write.
  Table& f121_ = layouts::Vrkcvt191Tables()["F121"];
};

// One step of a script of commands: the buffer filled first (when `id` is
// given), the result, and the ID the buffer holds after.
struct Step {
  const char* command;
  std::string table;
  const char* p3 = "";
  const char* p4 = "";
  // When null, the buffer is left as the previous step left it, which the NEXT and PREV steps rely
  // on.
  const char* id = nullptr;
  const char* max = "";
  std::string result;
  // When null, the buffer's ID is not checked after the step.
  const char* id_after = nullptr;
};

TEST_F(TableFunctionTest, CommandsOnARegisteredTable) {
  // A3 has an empty IDM, so the KIDM key leaves it out of its count.
  Add({{"A1", "m1", "x1"}, {"A2", "m2", "x2"}, {"A3", "m3", ""}});
  const std::string name = U(TableName("REG_MT.TPS", "F121"));
  // The steps run in order and share the table's position. FOPEN returns handle 92, which NEXT and
  // NAME accept in place of the name. NEXT and PREV move on from the last step. DELETE removes the
  // current record, A1. An FOPEN given a key and a fourth parameter starts reading from the key
  // value in the buffer.
  const Step steps[] = {
      {"ADD", "F121", "", "", "A1", "M1", "40 Уже есть! Повторение ключа"},
      {"RECORDS", "F121", "", "", nullptr, "", "3"},
      {"RECORDS", "F121", "KIDM", "", nullptr, "", "2"},  // OPT: the empty IDM is left out
      {"records", "f121:", "2", "", nullptr, "", "2"},
      {"RECORDS", "F121", "KNONE", "", nullptr, "", "Er=RECORDS F121 Кеу=KNONE"},
      {"FOPEN", "F121", "F121:KID", "", nullptr, "", "92"},
      {"NEXT", "F121", "", "", nullptr, "", "", "A1"},
      {"NEXT", "92", "", "", nullptr, "", "", "A2"},  // by the handle FOPEN gave
      {"PREV", "F121", "", "", nullptr, "", "", "A1"},
      {"DELETE", "F121", "", "", nullptr, "", "", "A1"},
      {"RECORDS", "F121", "", "", nullptr, "", "2"},
      {"GET", "F121", "1", "", "A2", "m2", "", "A2"},
      {"GET", "F121", "KID", "", "ZZ", "", "35 Запись не найдена", ""},
      {"FOPEN", "F121", "KID", "kid", "A3", "", "92"},  // from the buffer's key value on
      {"NEXT", "F121", "", "", nullptr, "", "", "A3"},
      {"NEXT", "F121", "", "", nullptr, "", "33 Запись не доступна"},
      {"FOPEN", "F121", "", "", nullptr, "", "92"},
      {"NEXT", "F121", "", "", nullptr, "", "", "A2"},
      {"STATUS", "F121", "", "", nullptr, "", "66"},
      {"NAME", "92", "", "", nullptr, "", name},
      {"SEND", "F121", "", "", nullptr, "", "Er SEND Нет значения!"},
      {"SEND", "F121", "FULLBUILD=on", "", nullptr, "", ""},
      {"CLOSE", "F121", "", "", nullptr, "", ""},
      {"VANISH", "F121", "", "", nullptr, "", "Нет функции! VANISH"},
      {"NEXT", "0", "", "", nullptr, "", "Не открыт файл! Функция NEXT 0"},
      {"NEXT", "93", "", "", nullptr, "", "Не открыт файл! Функция NEXT 93"},  // not in the session
      {"NEXT", "NOSUCH", "", "", nullptr, "", "NOSUCH - такой таблицы нет в приложении!"},
      {"NEXT", "  aa1", "", "", nullptr, "", "Нет пути к: AA1"},
      {"NEXT", "", "", "", nullptr, "", "Er=NEXT "},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.command) + " " + s.table + " " + s.p3);
    // Filling the buffer first supplies the key value that GET and FOPEN search with.
    if (s.id) Fill(s.id, s.max, "");
    // All four arguments go in as Windows-1251, as callers pass them, and the result comes back
    // through U as UTF-8.
    EXPECT_EQ(U(SystemCommand(s.command, W(s.table), W(s.p3), W(s.p4))), s.result);
    if (s.id_after) {
      EXPECT_EQ(Get(f121_, "ID"), s.id_after);
    }
  }
  // A failure's text is also the library's message.
  EXPECT_EQ(U(support::LibraryMessage()), "Er=NEXT ");
  // A missing key only sets the command's result; the library message is still the last failure's
  // text.
  SystemCommand("RECORDS", "F121", "KNONE");
  EXPECT_EQ(U(support::LibraryMessage()), "Er=NEXT ") << "a missing key is no storage error";
  Fill("A2", "m2", "");
  SystemCommand("GET", "F121", "KID");
  Fill("ZZ", "", "");
  // The failed GET of ZZ replaces the message with its own text, code 35.
  SystemCommand("GET", "F121", "KID");
  EXPECT_EQ(U(support::LibraryMessage()), "35 Запись не найдена");
  // The buffer's change reaches the record the table read.
  Fill("A2", "m2", "");
  // CHANGE writes the buffer over the record GET read, checked directly in the file; A1 was
  // deleted earlier and A3 still has an empty IDM.
  ASSERT_EQ(SystemCommand("GET", "F121", "KID"), "");
  Put(f121_, "IDM", "changed");
  EXPECT_EQ(SystemCommand("CHANGE", "F121"), "");
  EXPECT_EQ(Sqlite(U(File("REG_MT.TPS")), "SELECT ID || '=' || IDM FROM F121 ORDER BY rowid"), "A2=changed\nA3=");
}

TEST_F(TableFunctionTest, RemoveCopyAndLogout) {
  Add({{"A1", "m1", "x1"}, {"A2", "m2", "x2"}});
  // COPY on a table name copies the table into a new file and returns empty; the table is left
  // open afterwards.
  EXPECT_EQ(SystemCommand("COPY", "F121", File("COPY.TPS")), "");
  EXPECT_TRUE(f121_.is_open()) << "opened again after the copy";
  EXPECT_EQ(Sqlite(U(File("COPY.TPS")), "SELECT group_concat(ID) FROM F121"), "A1,A2");
  // Onto itself nothing is replaced.
  EXPECT_EQ(U(SystemCommand("COPY", "F121", TableName("REG_MT.TPS", "F121"))), "52 Файл уже открыт");
  EXPECT_EQ(SystemCommand("RECORDS", "F121"), "2");

  // LOGOUT starts a transaction, so a second one while it is active fails with 56; ROLLBACK then
  // drops A3, added inside it, leaving two records.
  EXPECT_EQ(SystemCommand("LOGOUT", "F121"), "");
  Add({{"A3", "m3", ""}});
  EXPECT_EQ(U(SystemCommand("LOGOUT", "F121")), "56 Транзакция уже активна");
  ASSERT_EQ(ROLLBACK(), 0);
  EXPECT_EQ(SystemCommand("RECORDS", "F121"), "2");

  // REMOVE closes the table, brings its use count to 0 and deletes its row from vrk_catalog in the
  // file.
  EXPECT_EQ(SystemCommand("REMOVE", "F121"), "");
  EXPECT_FALSE(f121_.is_open());
  EXPECT_EQ(support::FindRegistered("F121")->use_counter, 0);
  EXPECT_EQ(Sqlite(U(File("REG_MT.TPS")), "SELECT count(*) FROM vrk_catalog WHERE name = 'F121'"), "0");
}

TEST_F(TableFunctionTest, TheViewReadsInItsOwnOrderWithItsFilterAndMovesTheTable) {
  // Only A has an empty IDM, so the F121:IDM filter leaves it out.
  Add({{"B", "2", "x1"}, {"A", "1", ""}, {"C", "3", "x3"}});
  // Positioned elsewhere, the table keeps its own reading apart from the view's.
  ASSERT_EQ(SystemCommand("FOPEN", "F121"), "92");
  EXPECT_EQ(SystemCommand("VOPEN", "F121", "KID", "F121:IDM"), "92");
  std::string seen;
  while (SystemCommand("VNEXT", "F121").empty()) seen += Get(f121_, "ID");
  EXPECT_EQ(seen, "BC") << "in key order, the records without IDM left out";
  EXPECT_EQ(SystemCommand("VPREV", "F121"), "");
  // VPREV steps back from the last record the view read, C, to B.
  EXPECT_EQ(Get(f121_, "ID"), "B") << "the one before the last read";
  // The record the view read is the table's current one.
  Put(f121_, "MAX", "30");
  // PUT writes the buffer over the record the view last placed, checked directly in the file.
  EXPECT_EQ(SystemCommand("PUT", "F121"), "");
  EXPECT_EQ(Sqlite(U(File("REG_MT.TPS")), "SELECT MAX FROM F121 WHERE ID = 'B'"), "30");
  // An unknown key name gives the no-key text, built from the command, the table name and the key.
  EXPECT_EQ(U(SystemCommand("VOPEN", "F121", "KX")), "Er=VOPEN F121 Кеу=KX");
  // By name, a command enters a level of the session; by the handle it does not.
  int levels = support::SessionLevels();
  // Given the handle, VCLOSE enters no level of its own, so the count drops by exactly the one
  // level it closes; VNEXT by name then reports the view as not open.
  EXPECT_EQ(SystemCommand("VCLOSE", "92"), "");
  EXPECT_EQ(support::SessionLevels(), levels - 1);
  EXPECT_EQ(U(SystemCommand("VNEXT", "F121")), "37 Файл не был открыт");
}

TEST_F(TableFunctionTest, SqlRunsOnlyAReadingSelectWithBoundValues) {
  Add({{"A", "1", "x1"}, {"B", "2", "x2"}, {"C", "3", ""}});
  // The third and fourth parameters are bound to ?1 and ?2 rather than pasted into the text; the
  // selected columns fill the buffer fields of the same names.
  EXPECT_EQ(SystemCommand("SQL", "F121", "SELECT MAX, ID FROM F121 WHERE ID > ?1 AND ID < ?2 ORDER BY ID DESC",
                          "A", "D"),
            "");
  std::string seen;
  while (SystemCommand("VNEXT", "F121").empty()) seen += Get(f121_, "ID") + Get(f121_, "MAX") + Get(f121_, "IDM") + ";";
  EXPECT_EQ(seen, "C3;B2;") << "the columns by name; IDM not given, so empty";
  // A value is a value, never SQL.
  EXPECT_EQ(SystemCommand("SQL", "F121", "SELECT * FROM F121 WHERE ID = ?1", "A' OR '1'='1"), "");
  EXPECT_EQ(U(SystemCommand("VNEXT", "F121")), "33 Запись не доступна");
  // Any statement that writes, runs a second statement, changes a setting or attaches another file
  // is refused with a result starting with 90; the final query shows all three records untouched.
  for (const char* sql : {"DELETE FROM F121", "SELECT * FROM F121; DELETE FROM F121",
                          "UPDATE F121 SET MAX = '9'", "DROP TABLE F121", "PRAGMA writable_schema = 1",
                          "ATTACH 'other.db' AS o"}) {
    SCOPED_TRACE(sql);
    std::string result = U(SystemCommand("SQL", "F121", sql));
    EXPECT_TRUE(result.starts_with("90 ")) << result;
  }
  EXPECT_EQ(Sqlite(U(File("REG_MT.TPS")), "SELECT group_concat(ID || MAX) FROM F121"), "A1,B2,C3");
}

TEST_F(TableFunctionTest, SessionLevelsAndTheTablesItHolds) {
  Add({{"A1", "m1", ""}, {"A2", "m2", ""}});
  // KILL ends any session an earlier test left open, so the level counts below start from zero.
  TableSession("KILL", "");
  // A table open elsewhere is taken as it is, and its reading put back at the end.
  ASSERT_NE(support::UseTable("F121"), nullptr);
  f121_.SET();
  ASSERT_EQ(f121_.NEXT(), 0);
  // Each INIT and each OPEN adds one level, even when the table is already held: two of each give
  // four.
  EXPECT_EQ(TableSession("INIT", ""), "");
  EXPECT_EQ(TableSession("INIT", ""), "");
  // OPEN trims the name and returns it upper-cased.
  EXPECT_EQ(TableSession("OPEN", " f121"), "F121");
  EXPECT_EQ(TableSession("OPEN", "F121"), "F121");
  EXPECT_EQ(support::SessionLevels(), 4);
  EXPECT_EQ(TableFunction("NEXT", "92"), "");
  EXPECT_EQ(Get(f121_, "ID"), "A1") << "the session put it at its start";
  EXPECT_EQ(TableSession("OPEN", "f121:"), "F121") << "another name of the same table";
  EXPECT_EQ(TableFunction("NEXT", "92"), "");
  EXPECT_EQ(Get(f121_, "ID"), "A2") << "which leaves it where it is";
  EXPECT_EQ(support::SessionLevels(), 5);
  for (int i = 0; i < 4; ++i) TableSession("CLOSE", "");
  EXPECT_EQ(support::SessionLevels(), 1) << "nothing ends before the outermost CLOSE";
  TableSession("CLOSE", "");
  EXPECT_EQ(support::SessionLevels(), 0);
  TableSession("CLOSE", "");
  EXPECT_EQ(support::SessionLevels(), 0) << "a CLOSE without a level does nothing";
  ASSERT_EQ(f121_.NEXT(), 0);
  EXPECT_EQ(Get(f121_, "ID"), "A2") << "its reading state is back";
  EXPECT_TRUE(f121_.is_open());
  // Gives back the UseTable taken above, so the next part starts with nothing held.
  support::ReleaseTable("F121");

  // A table the session opened itself is released at its end.
  EXPECT_EQ(SystemCommand("RECORDS", "F121"), "2");
  EXPECT_EQ(support::FindRegistered("F121")->use_counter, 1);
  TableSession("KILL", "");
  EXPECT_EQ(support::FindRegistered("F121")->use_counter, 0);
  EXPECT_FALSE(f121_.is_open());
}

TEST_F(TableFunctionTest, MemoryTableSelection) {
  struct Case {
    const char* name;
    const char* label;
    int kind;
    const char* find_q;
  } cases[] = {
      {"M_", "_MEMORY_", 2, "_MEMORY_"}, {" _memory_ ", "_MEMORY_", 2, "_MEMORY_"}, {"m1_", "_MEM1_", 2, "_MEM1_"},
      {"_MEM2_", "_MEM2_", 2, "_MEM2_"},  {"N_", "N_", 2, "N_"},                    {"T_", "T_", 2, "T_"},
      {"TT_", "TT_", 2, "TT_"},           {"RSAV", "R_", 2, "R_"},                  {"B_", "_BEGIN_", 3, ""},
      {"_sql7", "_SQL7", 4, ""},          {"_EXCEL", "_EXCEL", 5, ""},              {"Q_", "", 0, ""},
      {"G_", "", 0, ""},                  {"VERSIA", "", 0, ""},                    {"<имя>", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SelectMemoryTable returns the label a name resolves to, accepting case, spaces and short
    // forms such as RSAV. Only kinds 2 and 3 get a nonzero handle, and FindTable with "q" finds
    // only the kind 2 tables.
    EXPECT_EQ(support::SelectMemoryTable(W(c.name)), c.label);
    EXPECT_EQ(support::CurrentTable().VID1, c.kind);
    EXPECT_EQ(support::CurrentTable().HAND1 != 0, c.kind == 2 || c.kind == 3);
    EXPECT_EQ(support::FindTable(W(c.name), "q"), c.find_q);
  }
  // The second FindTable argument limits the search. With "F" a memory table is not found, but
  // ver: resolves to VERSIA. With an empty argument both are found. A blank name finds nothing.
  EXPECT_EQ(support::FindTable("M_", "F"), "");
  EXPECT_EQ(support::FindTable("ver:", "F"), "VERSIA");
  EXPECT_EQ(support::FindTable("ver:", ""), "VERSIA");
  EXPECT_EQ(support::FindTable("M_", ""), "_MEMORY_");
  EXPECT_EQ(support::FindTable(" ", ""), "");
}

TEST_F(TableFunctionTest, CommandsOnAList) {
  support::MemoryTable& m = support::MemoryListM();
  // The buffer is cleared before M_1 and M_2 are set, so every other field is empty for each step
  // that uses this.
  auto set = [&](const char* m1, const char* m2) {
    m.ClearBuffer();
    m.field(0) = W(m1);
    m.field(1) = W(m2);
  };
  std::ofstream(dir_.path() / "a.txt") << "a";
  // One listed file makes the list non-empty before EMPTY clears it.
  ASSERT_EQ(SystemCommand("LISTMASK", File("*.txt")), "1");
  EXPECT_EQ(SystemCommand("EMPTY", "M_"), "");
  EXPECT_EQ(SystemCommand("RECORDS", "M_"), "") << "an empty list counts nothing, not 0";
  // The count still lands in field 0 of group B's buffer, as "0".
  EXPECT_EQ(support::MemoryGroupB().buffer()[0], "0");

  // The steps share the list and its buffer. GET takes a position, or with M_1 the key in the
  // buffer. FOPEN with +M_1 or -M_2 re-sorts, comparing numbers as numbers. SUM adds M_2 into the
  // entry matching M_1, or with +M_1 inserts a new entry in sorted place.
  const struct {
    const char* command;
    const char* p3;
    const char* p4;
    const char* m1;  // into the buffer first, with m2, when given
    const char* m2;
    const char* result;
    const char* after = nullptr;  // M_1 and M_2 of the buffer after, when given
  } steps[] = {
      {"ADD", "", "", "b", "2", ""},
      {"APPEND", "", "", "a", "10", ""},
      {"ADD", "1", "", "c", "1", ""},  // inserted first
      {"RECORDS", "", "", nullptr, "", "3"},
      {"GET", "1", "", nullptr, "", "", "c/1"},
      {"FOPEN", "", "+M_1", nullptr, "", "", "c/1"},  // sorted, the buffer stays
      {"GET", "1", "", nullptr, "", "", "a/10"},
      {"FOPEN", "", "-M_2", nullptr, "", ""},  // numbers as numbers: 10, 2, 1
      {"GET", "3", "", nullptr, "", "", "c/1"},
      {"GET", "M_1", "", "b", "", "", "b/2"},
      {"GET", "9", "", nullptr, "", "1", "/"},  // no such entry: the buffer cleared
      {"GET", "M_1", "", "z", "", "1", "/"},
      {"GET", "", "", "b", "", "1", "/"},
      {"PUT", "M_1", "", "b", "20", ""},
      {"GET", "M_1", "", "b", "", "", "b/20"},
      {"CHANGE", "", "", "b", "21", ""},  // the current entry
      {"GET", "2", "", nullptr, "", "", "b/21"},
      {"SUM", "M_1", "M_2", "a", "5", "", "a/5"},  // the buffer stays
      {"GET", "M_1", "", "a", "", "", "a/15"},
      {"SUM", "+M_1", "M_2", "d", "4", ""},  // a new entry, in its place
      {"SUMCH", "M_1", "M_2", "e", "4", ""},
      {"RECORDS", "", "", nullptr, "", "4"},
      {"GET", "4", "", nullptr, "", "", "d/4"},
      {"DELETE", "", "", nullptr, "", ""},
      {"DELETE", "", "", nullptr, "", "30 Запись в очереди не найдена"},
      {"ADD", "+M_21", "", "x", "", "76 Неверный параметр сортировки"},
      {"SUM", "M_1", "M_2,M_99", "a", "1", "1011 Не найдена переменная"},
      {"PUT", "7", "", "x", "", "30 Запись в очереди не найдена"},
      {"FOPEN", "M_2", "", nullptr, "", ""},
      {"RECORDS", "", "", nullptr, "", "3"},
      {"SEND", "", "", nullptr, "", "N\\A SEND для M_"},
      {"CLEAR", "", "", "a", "1", "", "/"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.command) + " " + s.p3 + " " + s.p4);
    // A null m1 leaves the buffer as the last step left it, so the GET results can be checked in
    // it.
    if (s.m1) set(s.m1, s.m2);
    EXPECT_EQ(U(SystemCommand(s.command, "M_", W(s.p3), W(s.p4))), s.result);
    if (s.after) {
      EXPECT_EQ(U(m.buffer()[0] + "/" + m.buffer()[1]), s.after);
    }
  }
  // A filter that holds for no entry leaves none.
  EXPECT_EQ(TableFunction("FOPEN", "_MEMORY_", "M_3"), "");
  EXPECT_EQ(TableFunction("RECORDS", "M_"), "");
}

TEST_F(TableFunctionTest, TheOtherMemoryTables) {
  // T_ shows the two variables as rows: GET 1 yields A with its value 2, so A comes first, and
  // DELETE removes A from the variables themselves.
  support::MemoryVar("1", "B");
  support::MemoryVar("2", "A");
  EXPECT_EQ(TableFunction("RECORDS", "T_"), "2");
  EXPECT_EQ(TableFunction("GET", "T_", "1"), "");
  EXPECT_EQ(support::Evaluate("T_1") + "=" + support::Evaluate("T_2"), "A=2");
  EXPECT_EQ(TableFunction("DELETE", "T_"), "");
  EXPECT_EQ(support::MemoryVar("", "A"), "") << "deleted from the variables";

  support::MemoryTable& b = support::MemoryGroupB();
  b.field(3) = "x";
  // RECORDS on B_ puts its answer into field 0 of that same buffer.
  EXPECT_EQ(TableFunction("RECORDS", "B_"), "1");
  EXPECT_EQ(b.buffer()[0], "1");
  EXPECT_EQ(TableFunction("CLEAR", "_BEGIN_"), "");
  EXPECT_EQ(b.buffer()[3], "");
  // Group B, the _SQL tables and the _EXC tables take only some commands; any other gives the N\A
  // text with the command upper-cased and the table as written.
  EXPECT_EQ(U(TableFunction("ADD", "B_")), "N\\A ADD для B_");
  EXPECT_EQ(U(TableFunction("records", "_SQLQUERY")), "N\\A RECORDS для _SQLQUERY");
  EXPECT_EQ(U(TableFunction("GET", "_EXC1")), "N\\A GET для _EXC1");

  support::MemoryListR().push_back({"image", {"memo"}});
  // R_ is reached through its short form RSAV; GET 1 loads the first entry's image into R_1, and
  // EMPTY then clears the list.
  EXPECT_EQ(TableFunction("GET", "RSAV", "1"), "");
  EXPECT_EQ(support::Evaluate("R_1"), "image");
  EXPECT_EQ(TableFunction("EMPTY", "R_"), "");
  EXPECT_TRUE(support::MemoryListR().empty());
}

}  // namespace
}  // namespace vrk::testing
