// The table registry: look-ups by label, prefix and ordinal, the current
// table, use counters over real files, bindings for expressions, and the
// table commands that SystemCommand hands over.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "layouts/program_tables.h"
#include "support/expression.h"
#include "support/system_command.h"
#include "tests/support/library_test.h"

namespace vrk::testing {
namespace {

using support::CurrentTable;
using support::RegistryEntries;
using support::SystemCommand;
using support::TableCommand;

// One registry entry as the tests expect it. Program tables take ordinals 1 to 212 and the work
// and system tables take -1 to -9. A prefix does not always follow its label: AA1L has AL1L: and
// AA15 has AA154:. So the prefixes are listed rather than built from the labels.
struct Entry {
  int ordinal;
  const char* label;
  const char* prefix;
};

// Every entry of the registry: ordinal, label, prefix.
constexpr Entry kEntries[] = {
    {1, "S6NSKAT", "S6:"}, {2, "AA1L", "AL1L:"}, {3, "AA1O", "AA1O:"}, {4, "AA10O", "AA10O:"},
    {5, "VERSIA", "VER:"}, {6, "AA11O", "AA11O:"}, {7, "AA10", "AA10:"}, {8, "AA15D", "AA15D:"},
    {9, "AA12O", "AA12O:"}, {10, "AA13O", "AA13O:"}, {11, "AA_RO1", "RO1:"},
    {12, "AA131O", "AA131O:"}, {13, "AA13", "AA13:"}, {14, "AA132O", "AA132O:"},
    {15, "AA131", "AA131:"}, {16, "AA15", "AA154:"}, {17, "AA15OO", "AA15OO:"},
    {18, "AA132", "AA132:"}, {19, "AA1", "AA1:"}, {20, "AA150O", "AA150O:"},
    {21, "AA15O", "AA15O:"}, {22, "AA150", "AA150:"}, {23, "AA155", "AA155:"},
    {24, "AA152O", "AA152O:"}, {25, "AA151O", "AA151O:"}, {26, "AA153O", "AA153O:"},
    {27, "AA155OO", "AA155OO:"}, {28, "AA155O", "AA155O:"}, {29, "AA152", "AA152:"},
    {30, "AA156O", "AA156O:"}, {31, "AA15DO", "AA15DO:"}, {32, "AA156", "AA156:"},
    {33, "RASH", "RAS:"}, {34, "AA15SO", "AA15SO:"}, {35, "AA153", "AA153:"},
    {36, "AA15VO", "AA15VO:"}, {37, "AA17", "AA17:"}, {38, "AA16O", "AA16O:"},
    {39, "AA15S", "AA15S:"}, {40, "AA17O", "AA17O:"}, {41, "AA15V", "AA15V:"},
    {42, "AA17VDO", "AA17VO:"}, {43, "AA17VD", "AA17V:"}, {44, "AA18O", "AA18O:"},
    {45, "AA151", "AA151:"}, {46, "AA18", "AA18:"}, {47, "AA1OKVO", "AA1OK1O:"},
    {48, "AA1OKV", "AA1OK1:"}, {49, "AA1ORO", "AA1ORO:"}, {50, "P5OKVED", "P5VED:"},
    {51, "AA3", "AA3:"}, {52, "AA3O", "AA3O:"}, {53, "STAT", "ST:"}, {54, "AA_R1O", "AAR1O:"},
    {55, "AA11", "AA11:"}, {56, "AA_RO1O", "RO1O:"}, {57, "AA12", "AA12:"}, {58, "AA16", "AA16:"},
    {59, "AA_RO1LIZ", "AL:"}, {60, "AA_RO1LIZD", "ALD:"}, {61, "AA_RO1VD", "AV:"},
    {62, "AA_RO1LIZVID", "ALV:"}, {63, "AA_RO1OKV", "AA1ROKV:"}, {64, "AA_RO2O", "RO2O:"},
    {65, "AA1OR", "AA1OR:"}, {66, "AKTO", "AKTO:"}, {67, "AKT1", "AKT1:"}, {68, "AKT2", "AKT2:"},
    {69, "AKTS", "AKTS:"}, {70, "AKTSO", "AKTSO:"}, {71, "AN0", "AN0:"}, {72, "AN0O", "AN0O:"},
    {73, "AN1", "AN1:"}, {74, "AN1O", "AN1O:"}, {75, "AN2", "AN2:"}, {76, "AN21", "AN21:"},
    {77, "AN2O", "AN2O:"}, {78, "AN22", "AN22:"}, {79, "AN22O", "AN22O:"}, {80, "AO8A", "A8A:"},
    {81, "AOC1", "AOC1:"}, {82, "AOC11", "AOC11:"}, {83, "AOC11B", "AOC11B:"},
    {84, "AOC1B", "AOC1B:"}, {85, "AOC2", "AOC2:"}, {86, "AOC21", "AOC21:"}, {87, "AOC3", "AOC3:"},
    {88, "AOC31", "AOC31:"}, {89, "AOD", "AOD:"}, {90, "AA_RO2", "RO2:"}, {91, "B2P", "B2P:"},
    {92, "F121", "F121:"}, {93, "R2COMPL", "COM:"}, {94, "B2", "B2:"}, {95, "BB4G", "BB4G:"},
    {96, "BB4P", "BB4P:"}, {97, "FIN", "F1:"}, {98, "BB4X", "B4X:"}, {99, "BB5R", "B5R:"},
    {100, "BB5P", "B5P:"}, {101, "BX", "BX:"}, {102, "BB6", "B6:"}, {103, "BB8", "B8:"},
    {104, "R1R1", "R1:"}, {105, "BB6P", "B6P:"}, {106, "BB7P", "B7P:"}, {107, "BGX", "BGX:"},
    {108, "BB7", "B7:"}, {109, "D1", "D1:"}, {110, "S1OKSM", "S1:"}, {111, "SMU1", "SMU1:"},
    {112, "CL1", "CL1:"}, {113, "BB4", "BB4:"}, {114, "P4GOBOROT", "GOBR:"}, {115, "D1T", "D1T:"},
    {116, "PP5GOBJEM", "GOBM:"}, {117, "DS1", "DS1:"}, {118, "DP3", "DP3:"}, {119, "F11O", "F11O:"},
    {120, "CL2", "CL2:"}, {121, "F12O", "F12O:"}, {122, "CL3", "CL3:"}, {123, "DP", "DP:"},
    {124, "F13O", "F13O:"}, {125, "F130", "F130:"}, {126, "F11", "F11:"}, {127, "F12", "F12:"},
    {128, "F13", "F13:"}, {129, "DVHIST", "DVH:"}, {130, "CL5", "CL5:"}, {131, "F131", "F131:"},
    {132, "R1X", "R1X:"}, {133, "FIN2", "F2:"}, {134, "K1", "K1:"}, {135, "B2M", "B2M:"},
    {136, "LM", "LM:"}, {137, "LV", "LV:"}, {138, "LOV", "LOV:"}, {139, "P1LIZD", "P1LD:"},
    {140, "CL4", "CL4:"}, {141, "P1LIZ", "P1L:"}, {142, "DS2", "DS2:"}, {143, "DV", "DV:"},
    {144, "P5VIDD", "P5V:"}, {145, "S4VIDD", "S4:"}, {146, "AA_RO1OK", "AA1ROK:"},
    {147, "P5OKVEDO", "P5VEDO:"}, {148, "R1VIDD", "R1V:"}, {149, "P5LIZVIDD", "P5LV:"},
    {150, "S2OKATO", "S2:"}, {151, "R1R2", "R2:"}, {152, "S3OKP", "S3:"}, {153, "R1REGCI", "RCI:"},
    {154, "P1PRED", "P1P:"}, {155, "R2IMAGE", "R2I:"}, {156, "R1REG", "RG:"},
    {157, "R2CIZM", "VC:"}, {158, "AKT", "AKT:"}, {159, "PP1SERT", "PR1:"},
    {160, "S11KOPF", "S11P:"}, {161, "P2CONCERN", "CON:"}, {162, "P2IMAGE", "P2I:"},
    {163, "S11KFC", "S11K:"}, {164, "PPROST", "PP:"}, {165, "R2PMU", "R2P:"},
    {166, "S5RISK", "S5:"}, {167, "R1PROD", "PRO:"}, {168, "S11OKOGU", "S11U:"},
    {169, "S11OKVED", "S11V:"}, {170, "S7ED", "S7:"}, {171, "S23OKATOR", "S23:"},
    {172, "S21OKER", "S21:"}, {173, "S9GO", "S9:"}, {174, "S3OKOFG", "S311:"},
    {175, "S3OKOF", "S31:"}, {176, "BB5", "B5:"}, {177, "BB3", "BB3:"}, {178, "R1CP", "CP:"},
    {179, "S4VIDDOC", "S41:"}, {180, "S4SP", "S4S:"}, {181, "P2ORGAN", "P2R:"},
    {182, "PP3UPOST", "UPO:"}, {183, "S7EDG", "S71:"}, {184, "S10SOST", "S10:"},
    {185, "SVAL", "V:"}, {186, "S9PC", "PC:"}, {187, "SMU2", "SMU2:"}, {188, "SVIZ", "SVIZ:"},
    {189, "SMU3", "SMU3:"}, {190, "PP4GAROBSL", "GAR:"}, {191, "XASCI", "XAS:"},
    {192, "XTEMP", "X:"}, {193, "ZGUSER", "ZGU:"}, {194, "ZG2", "ZG2:"}, {195, "ZF00", "ZF00:"},
    {196, "ZG1", "ZG1:"}, {197, "ZF2", "ZF2:"}, {198, "ZF1", "ZF1:"}, {199, "ZF0", "ZF0:"},
    {200, "ZG12", "ZG12:"}, {201, "ZUSER", "ZUS:"}, {202, "AA_R1", "AAR1:"},
    {203, "AAA18", "AAA18:"}, {204, "AAA17", "AAA17:"}, {205, "AAA11", "AAA11:"},
    {206, "AAA10", "AAA10:"}, {207, "ABB5", "ABB5:"}, {208, "ABB4", "AB4:"},
    {209, "AP2ORGAN", "AP2:"}, {210, "APROD", "AP:"}, {211, "AAA1", "AAA1:"},
    {212, "APRED", "APR:"}, {-1, "PROPS", "P_:"}, {-2, "ZOBJ", "ZOBJ:"}, {-3, "SYSTAB", "SS_:"},
    {-4, "ZDOS", "ZDO:"}, {-5, "ZASCI", "ZAS:"}, {-6, "ZSQG", "ZSQG:"}, {-7, "ZSQGP", "ZSQP:"},
    {-8, "ZFF", "ZFF:"}, {-9, "ZSQL", "ZSQ:"},
};

// The byte goes through uint8_t before std::tolower. A cp1251 letter held in a signed char would
// be negative, and passing that to tolower is undefined.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(uint8_t(c)));
  return out;
}

// Registered returns the very Table object that the program's table set holds for a label. Uses
// reads that label's use counter from its registry entry.
class RegistryTest : public LibraryTest {
 protected:
  Table& Registered(std::string_view label) { return layouts::Vrkcvt191Tables()[label]; }
  // The result of FindRegistered is dereferenced unchecked, so pass only labels that are in
  // kEntries.
  int Uses(std::string_view label) { return support::FindRegistered(label)->use_counter; }
};

// Each entry is tried under six spellings: label, prefix, ordinal in decimal, lower-case label,
// lower-case prefix, and the label with two blanks on each side. Every spelling must select the
// same entry and fill the current-table record from it.
TEST_F(RegistryTest, EveryEntryIsFoundByLabelPrefixAndOrdinal) {
  // The sizes are compared first. An entry that the registry has but kEntries lacks then fails
  // here instead of going untested.
  ASSERT_EQ(RegistryEntries().size(), std::size(kEntries));
  for (const Entry& e : kEntries) {
    for (const std::string& name : {std::string(e.label), std::string(e.prefix), std::to_string(e.ordinal),
                                    Lower(e.label), Lower(e.prefix), "  " + std::string(e.label) + "  "}) {
      // The quotes show the padding blanks in a failure message.
      SCOPED_TRACE("'" + name + "'");
      EXPECT_EQ(TableCommand("HAND", name), e.label);
      EXPECT_EQ(CurrentTable().LABEL1, e.label);
      EXPECT_EQ(CurrentTable().PRE1, e.prefix);
      EXPECT_EQ(CurrentTable().HAND1, e.ordinal);
      // The current table points at the registered Table itself, so the check is pointer equality.
      EXPECT_EQ(CurrentTable().FILE1, &Registered(e.label));
    }
  }
}

// A miss clears the current table. "VER" lacks the colon of its prefix, and "VER:NAME" is a field
// expression. "0", "213" and "-10" fall outside both ordinal ranges. "AA_RO1LIZD" selects itself
// and not AA_RO1LIZ, so the whole label has to match.
TEST_F(RegistryTest, NamesThatSelectNothingClearTheCurrentTable) {
  struct Case {
    const char* name;
    const char* label;
  } cases[] = {
      {"5", "VERSIA"}, {"VER:", "VERSIA"}, {"versia", "VERSIA"}, {" VERSIA ", "VERSIA"},
      {"VER", ""},     {"-1", "PROPS"},    {"-9", "ZSQL"},       {"0", ""},
      {"213", ""},     {"-10", ""},        {"", ""},             {"VER:NAME", ""},
      {"AA_RO1LIZD", "AA_RO1LIZD"},        {"ald:", "AA_RO1LIZD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ZDOS is selected before each case so that the current table is never already empty. A miss
    // must then clear it actively, not just leave it blank.
    TableCommand("HAND", "ZDOS");
    EXPECT_EQ(TableCommand("HAND", c.name), c.label);
    EXPECT_EQ(CurrentTable().LABEL1, c.label);
    // Only for a miss are the cleared fields checked: no table pointer, ordinal 0 and an empty
    // driver.
    if (*c.label == 0) {
      EXPECT_EQ(CurrentTable().FILE1, nullptr);
      EXPECT_EQ(CurrentTable().HAND1, 0);
      EXPECT_EQ(CurrentTable().DRIVER1, "");
    }
  }
}

// The record length depends on the entry. VERSIA (TPS) has 130 bytes, ZDOS (DOS) 64000, ZASCI
// (ASCII) 65520 and ZSQL (TPS) 12152.
TEST_F(RegistryTest, CurrentTableDescribesTheSelectedEntry) {
  struct Case {
    const char* label;
    const char* driver;
    size_t record_size;
  } cases[] = {{"VERSIA", "TPS", 130}, {"ZDOS", "DOS", 64000}, {"ZASCI", "ASCII", 65520}, {"ZSQL", "TPS", 12152}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TableCommand("HAND", c.label);
    const support::CurrentTableRecord& t = CurrentTable();
    EXPECT_EQ(t.LABEL1, c.label);
    // VID1 is 1 and SQL1 is a blank for every case here.
    EXPECT_EQ(t.VID1, 1);
    EXPECT_EQ(t.DRIVER1, c.driver);
    EXPECT_EQ(t.SQL1, ' ');
    // NAME1, REC1 and USEF1 point into the table's own name, record buffer and use counter. A
    // write through them reaches the table, not a copy.
    EXPECT_EQ(t.NAME1, &Registered(c.label).name_variable());
    EXPECT_EQ(t.REC1.data(), Registered(c.label).record());
    EXPECT_EQ(t.REC1.size(), c.record_size);
    EXPECT_EQ(t.USEF1, &support::FindRegistered(c.label)->use_counter);
    // The check is only for nonzero, because the work tables here have negative ordinals: ZDOS is
    // -4 and ZSQL is -9.
    EXPECT_NE(t.HAND1, 0);
  }
}

// The third argument of TableCommand takes the table when true and gives it back when false. The
// first take finds no file, so it creates one and opens it read-write shared. The second take, by
// lower-case prefix, only raises the counter to 2.
TEST_F(RegistryTest, UseCounterOpensOnceAndClosesWithTheLastRelease) {
  Table& versia = Registered("VERSIA");
  versia.name_variable() = TableName("LPU_MT.TPS", "VERSIA");
  EXPECT_EQ(TableCommand("", "VERSIA", true), "VERSIA");
  EXPECT_TRUE(std::filesystem::exists(U(File("LPU_MT.TPS")))) << "the file and table are made when missing";
  EXPECT_TRUE(versia.is_open());
  EXPECT_EQ(versia.open_mode(), kReadWriteShared);
  EXPECT_EQ(TableCommand("", "ver:", true), "VERSIA");
  EXPECT_EQ(Uses("VERSIA"), 2);

  struct Step {
    int uses;
    bool open;
  } releases[] = {{1, true}, {0, false}, {0, false}};
  for (const Step& s : releases) {
    EXPECT_EQ(TableCommand("", "VERSIA", false), "VERSIA");
    EXPECT_EQ(Uses("VERSIA"), s.uses);
    EXPECT_EQ(versia.is_open(), s.open);
  }
  // None of these steps shows the user a message.
  EXPECT_EQ(ui_.transcript().size(), 0u);
}

// A blank name makes both the take and the release answer "" and leave the counter at 0. The label
// is still made the current table. UseTable then gives nullptr, just as it does for a label the
// registry lacks.
TEST_F(RegistryTest, BlankNameNeitherOpensNorCounts) {
  Table& t = Registered("AA1L");
  t.name_variable() = "   ";
  EXPECT_EQ(TableCommand("", "AA1L", true), "");
  EXPECT_EQ(TableCommand("", "AA1L", false), "");
  EXPECT_EQ(Uses("AA1L"), 0);
  EXPECT_FALSE(t.is_open());
  EXPECT_EQ(CurrentTable().LABEL1, "AA1L") << "the table is still selected";
  EXPECT_EQ(support::UseTable("AA1L"), nullptr);
  EXPECT_EQ(support::UseTable("NO_SUCH_TABLE"), nullptr);
}

TEST_F(RegistryTest, VersionStampThroughTheRegistry) {
  // What the converter does with VERSIA: name it, use it, write, release.
  Table& versia = Registered("VERSIA");
  versia.name_variable() = TableName("REG_MT.TPS", "VERSIA");
  // true asks UseTable to bind the fields as it opens. The later Evaluate on "VER:NAME" needs that
  // binding.
  Table* t = support::UseTable("VERSIA", true);
  ASSERT_EQ(t, &versia);
  ASSERT_TRUE(t->is_open());
  t->SET();
  // NEXT returning 0 means a record was read. Deleting it keeps the table at exactly one record;
  // on a fresh file NEXT reads nothing and the delete is skipped.
  if (t->NEXT() == 0) t->DELETE();
  Put(*t, "NAME", "1.91");
  ASSERT_EQ(t->ADD(), 0);
  // Only four characters are compared, because the field comes back padded to its width.
  EXPECT_EQ(U(support::Evaluate("VER:NAME")).substr(0, 4), "1.91") << "bound by the open";
  // This was the only use, so the release brings the counter to 0 and closes the table.
  support::ReleaseTable("VERSIA");
  EXPECT_FALSE(versia.is_open());

  // A second, separate Table reads the file read-only. This proves the record reached the disk,
  // not just the registered table's buffer.
  Table check{Decl("VERSIA")};
  check.name_variable() = versia.NAME();
  ASSERT_EQ(check.OPEN(kReadOnlyShared), 0);
  EXPECT_EQ(check.RECORDS(), 1);
  check.SET();
  ASSERT_EQ(check.NEXT(), 0);
  EXPECT_EQ(Get(check, "NAME"), "1.91");
}

// The folder loses its write permission, so the open cannot create LPU_MT.TPS and the program
// halts with warning 4. The counter is still 0 afterwards and the table is closed, so a failed
// open is not counted as a use.
TEST_F(RegistryTest, OpenThatEndsTheProgramLeavesTheCounterAlone) {
  Table& t = Registered("AA1");
  t.name_variable() = TableName("LPU_MT.TPS", "AA1");
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  auto halt = HaltOf([] { support::UseTable("AA1"); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->warning(), 4);
  EXPECT_EQ(Uses("AA1"), 0);
  EXPECT_FALSE(t.is_open());
}

// Before binding, the prefix AA1ROKV: is unknown (kNameNotFound). "bind" makes its fields readable
// in expressions without opening the table, counting a use or creating the file. A field missing
// from a bound table gives a separate error, kNotBound.
TEST_F(RegistryTest, BindMakesFieldsKnownWithoutOpening) {
  Table& t = Registered("AA_RO1OKV");
  t.name_variable() = TableName("REG_MT.TPS", "AA_RO1OKV");
  ClearError();
  support::Evaluate("AA1ROKV:OKPO");
  EXPECT_EQ(ErrorCode(), support::kNameNotFound);

  EXPECT_EQ(TableCommand("bind", "AA_RO1OKV"), "AA_RO1OKV");
  EXPECT_FALSE(t.is_open());
  EXPECT_EQ(Uses("AA_RO1OKV"), 0);
  EXPECT_FALSE(std::filesystem::exists(U(File("REG_MT.TPS"))));
  Put(t, "OKPO", "12345");
  // Expressions read the record buffer directly. The value comes back padded: "12345" plus six
  // blanks, eleven characters.
  EXPECT_EQ(U(support::Evaluate("AA1ROKV:OKPO")), "12345      ");
  // The pseudo-field "record" yields the whole record buffer, byte for byte.
  EXPECT_EQ(support::Evaluate("AA1ROKV:record"),
            std::string(reinterpret_cast<const char*>(t.record()), t.record_size()));
  support::Evaluate("AA1ROKV:NOPE");
  EXPECT_EQ(ErrorCode(), support::kNotBound);
}

// UseTable's second argument alone decides binding. The field of the table opened without it stays
// unknown, and the field of the one opened with it evaluates with no error. Each table is released
// again so its counter goes back to 0.
TEST_F(RegistryTest, OpenBindsOnlyWhenAsked) {
  struct Case {
    const char* label;
    const char* field;
    bool bind;
  } cases[] = {{"AA_RO1VD", "AV:OKPO", false}, {"AA_RO1LIZVID", "ALV:OKPO", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Registered(c.label).name_variable() = TableName("REG_MT.TPS", c.label);
    ASSERT_NE(support::UseTable(c.label, c.bind), nullptr);
    ClearError();
    support::Evaluate(c.field);
    EXPECT_EQ(ErrorCode(), c.bind ? 0 : support::kNameNotFound);
    support::ReleaseTable(c.label);
  }
}

TEST_F(RegistryTest, WorkTableZsqlBindsItsMemo) {
  Table& zsql = Registered("ZSQL");
  // The table is bound by its ordinal, -9, not by its label.
  TableCommand("BIND", "-9");
  // The memo is six characters plus 70000, which is longer than the 64000 bytes that ZSQ:FIELDS
  // yields. The expected value is therefore the memo's first 64000 bytes.
  zsql.memo(0) = W("поля: ") + std::string(70000, 'x');
  EXPECT_EQ(support::Evaluate("ZSQ:FIELDS"), zsql.memo(0).substr(0, 64000));
  Put(zsql, "NAME", "запрос");
  // A lower-case prefix and field name work too. TrimRight removes the field's padding.
  EXPECT_EQ(U(TrimRight(support::Evaluate("zsq:name"))), "запрос");
}

// ---- SystemCommand on registered tables

TEST_F(RegistryTest, LabelCommandNamesRegisteredTablesOnly) {
  // Every SystemCommand test installs the registry first, so that table commands given a
  // registered name reach it. LABEL answers with the label for a label, prefix or ordinal. A file
  // name or an empty name gives "".
  support::InstallTableRegistry();
  struct Case {
    const char* name;
    const char* label;
  } cases[] = {{"versia", "VERSIA"}, {"ALD:", "AA_RO1LIZD"}, {"-3", "SYSTAB"}, {"LPU_MT.TPS", ""}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SystemCommand("LABEL", c.name), c.label);
  }
}

// For VERSIA, EXIST, OWNER, RECORDS and REMOVE all answer "". An unknown command names itself in
// its message, and NEWPATH without its third argument reports the missing parameter.
TEST_F(RegistryTest, TableCommandsAnswerAboutTheTable) {
  support::InstallTableRegistry();
  Registered("VERSIA").name_variable() = TableName("LPU_MT.TPS", "VERSIA");
  // ZASCI takes a plain text file name, because its driver is ASCII.
  Registered("ZASCI").name_variable() = File("LINES.TXT");
  struct Case {
    const char* command;
    const char* name;
    std::string result;
  } cases[] = {
      {"NAME", "VERSIA", U(TableName("LPU_MT.TPS", "VERSIA"))},
      {"EXIST", "VERSIA", ""},  // SystemCommand's own: the file named so
      {"DRIVER", "ver:", "TPS"},
      {"driver", "ZASCI", "ASCII"},
      {"OWNER", "VERSIA", ""},
      {"RECORDS", "VERSIA", ""},  // TableFunction's, on the table it makes
      {"REMOVE", "VERSIA", ""},
      {"VANISH", "VERSIA", "Нет функции! VANISH"},
      {"NEWPATH", "VERSIA", "Er нет параметра=NEWPATH VERSIA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.name);
    EXPECT_EQ(U(SystemCommand(c.command, c.name)), c.result);
  }
}

// A plain file named VERSIA sits in the working folder. REMOVE takes the name as the registered
// label, so the plain file survives and the answer is the no-path message.
TEST_F(RegistryTest, RegisteredNameIsNotTakenForAPlainFile) {
  support::InstallTableRegistry();
  std::ofstream(dir_.path() / "VERSIA") << "a plain file";
  std::filesystem::path before = std::filesystem::current_path();
  // The working folder is switched so that a bare "VERSIA" could resolve to the plain file. It is
  // restored straight after the call, so later tests start from the original folder.
  std::filesystem::current_path(dir_.path());
  std::string result = SystemCommand("REMOVE", "VERSIA");
  std::filesystem::current_path(before);
  EXPECT_EQ(U(result), "Нет пути к: VERSIA");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "VERSIA"));
}

// NEWPATH on an open table stores the new name and reopens the table under it. The open mode stays
// read-write shared, the missing file is created, and the counter stays at 1.
TEST_F(RegistryTest, NewPathReopensAnOpenTableUnderItsNewName) {
  support::InstallTableRegistry();
  Table& t = Registered("AA3");
  t.name_variable() = TableName("LPU_MT.TPS", "AA3");
  ASSERT_NE(support::UseTable("AA3"), nullptr);
  EXPECT_EQ(SystemCommand("NEWPATH", "AA3", TableName("INV_MT.TPS", "AA3")), "");
  EXPECT_EQ(t.NAME(), TableName("INV_MT.TPS", "AA3"));
  EXPECT_TRUE(t.is_open());
  EXPECT_EQ(t.open_mode(), kReadWriteShared);
  EXPECT_TRUE(std::filesystem::exists(U(File("INV_MT.TPS")))) << "reopened with create-if-missing";
  EXPECT_EQ(Uses("AA3"), 1);
}

TEST_F(RegistryTest, MaintenanceCommandsWorkExclusivelyAndRestoreTheOpenMode) {
  support::InstallTableRegistry();
  Table& t = Registered("F131");
  t.name_variable() = TableName("REG_MT.TPS", "F131");
  // BUILD on a file that does not exist answers with the library's message and also leaves that
  // message as the last one.
  EXPECT_EQ(U(SystemCommand("BUILD", "F131")), "2 Файл не найден");
  EXPECT_EQ(U(support::LibraryMessage()), "2 Файл не найден");

  ASSERT_NE(support::UseTable("F131"), nullptr);
  Put(t, "ID", "1");
  ASSERT_EQ(t.ADD(), 0);
  support::ReleaseTable("F131");
  // The table's SQL index names begin with its id from vrk_catalog. The key's index is "<id>:KID",
  // and dropping it behind the registry's back spoils the key.
  std::string id = Sqlite(U(File("REG_MT.TPS")), "SELECT id FROM vrk_catalog WHERE name = 'F131'");
  ASSERT_EQ(Sqlite(U(File("REG_MT.TPS")), "DROP INDEX \"" + id + ":KID\""), "");
  EXPECT_EQ(SystemCommand("BUILD", "F131"), "");
  // OPEN returning 0 after BUILD is taken as proof that the key index exists again.
  ASSERT_EQ(t.OPEN(kReadWriteDenyWrite), 0) << "the key is back";

  // An open table is closed for the work and opened again as it was.
  EXPECT_EQ(SystemCommand("PACK", "F131"), "");
  EXPECT_TRUE(t.is_open());
  EXPECT_EQ(t.RECORDS(), 1);
  EXPECT_EQ(SystemCommand("EMPTY", "F131"), "");
  EXPECT_EQ(t.open_mode(), kReadWriteDenyWrite);
  EXPECT_EQ(t.RECORDS(), 0);
  // t was opened directly, not through UseTable, so it is closed directly.
  t.CLOSE();
}

}  // namespace
}  // namespace vrk::testing
