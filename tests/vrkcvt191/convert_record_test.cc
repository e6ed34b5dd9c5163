// The conversion rules of every case, on real old and new tables: the
// identifiers built from the old keys, the records dropped, and the values
// 1.91 keeps in new forms.
#include <stdexcept>

#include "tests/vrkcvt191/conversion_fixture.h"
#include "vrkcvt191/convert_record.h"

namespace vrk::testing {
namespace {

using converter::RecordConversion;

// Each test gets from ConversionTest program tables cleared to blank, a fresh temporary folder,
// and a new run state.
class ConvertRecordTest : public ConversionTest {};

// An old record of a device: institution 1234567, branch 89, department 3,
// inventory number INV-7, plus the fields of its table.
Values Device(Values more = {}) {
  // The extra fields are appended after the device fields, and AddOld sets them in order, so a
  // later field with the same name overrides the device's value (as OKPO "" does in one drop
  // case).
  Values v{{"OKPO", "1234567"}, {"FOKPO", "89"}, {"INVN", "INV-7"}};
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

// Every known case number must map to a pair of table labels whose program tables RecordConversion
// accepts. Number 99 maps to nothing, and conversion with it throws logic_error.
TEST_F(ConvertRecordTest, EveryCaseFindsItsFieldsInTheProgramsLayouts) {
  const int cases[] = {1,  2,  3,  4,  5,  6,  77, 7,  8,  9,   31,  10,  11,  12,  13,  14,  141,
                       151, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 30, 301, 302, 303, 32, 321, 33,
                       501, 502, 401, 402};
  for (int number : cases) {
    SCOPED_TRACE(number);
    const converter::CaseTables* tables = converter::TablesOfCase(number);
    ASSERT_NE(tables, nullptr);
    // Program(label) returns the shared program table, so each conversion here is built on the
    // tables the copy pass itself uses.
    EXPECT_NO_THROW(RecordConversion(run, number, Program(tables->old_label), Program(tables->new_label)));
  }
  EXPECT_EQ(converter::TablesOfCase(99), nullptr);
  EXPECT_THROW(RecordConversion(run, 99, Program("AA1O"), Program("AA1")), std::logic_error);
  // Tables that do not belong to the case are refused before anything is read.
  EXPECT_THROW(RecordConversion(run, 15, Program("AA1O"), Program("AA1")), std::logic_error);
}

// Each case copies one old record and reads back the chosen new fields joined by "|". Identifiers
// join their old key parts with single spaces; for example, case 4 gives IDF "1234567 89" and IDO
// "1234567 89 3". In case 18, TYP 1, CLA 23 and VID 5 become "000100230005", each zero-padded to
// four digits.
TEST_F(ConvertRecordTest, IdentifiersAreBuiltFromTheOldKeys) {
  // The day number appears in the identifiers as its plain number text.
  const std::string dn = Day(2005, 3, 1);
  struct Case {
    int number;
    const char* old_label;
    const char* name;
    Values old;
    const char* new_label;
    std::vector<std::string> fields;
    std::string expected;
  } cases[] = {
      {2, "AA1ORO", "AA1or", {{"OKPO", "1234567"}, {"OOKPO", "555"}}, "AA1OR", {"ID", "OOKPO"}, "1234567|555"},
      {3, "AA10O", "AA10", {{"OKPO", "1234567"}, {"FOKPO", "89"}}, "AA10", {"ID", "IDF"}, "1234567|1234567 89"},
      {4, "AA11O", "AA11", {{"OKPO", "1234567"}, {"FOKPO", "89"}, {"CODO", "3"}}, "AA11", {"IDF", "IDO", "ID"},
       "1234567 89|1234567 89 3|1234567"},
      {5, "AA1OKVO", "AA1okv", {{"OKPO", "1234567"}, {"OKVED", "85.1"}}, "AA1OKV", {"ID", "OKVED"},
       "1234567|85.1"},
      {6, "AA12O", "AA12", {{"OKPO", "1234567"}, {"FOKPO", "89"}, {"CODO", "3"}}, "AA12", {"ID", "IDF", "IDO"},
       "1234567|1234567 89|1234567 89 3"},
      {77, "AA13O", "AA13", {{"IDV", "12"}}, "AA13", {"IDU", "IDV"}, "12|12"},
      {7, "AA131O", "AA131", {{"OKPO", "1234567"}, {"FOKPO", "89"}, {"CODO", "3"}, {"IDV", "12"}}, "AA131",
       {"IDF", "IDO", "ID", "IDU"}, "1234567 89|1234567 89 3|1234567|12"},
      {8, "AA132O", "AA132", Device({{"IDV", "12"}}), "AA132", {"IDMT", "IDU"}, "1234567 89 INV-7|12"},
      {10, "AA150O", "AA150", Device(), "AA150", {"IDMT"}, "1234567 89 INV-7"},
      {11, "AA151O", "AA151", Device({{"DN", dn}, {"VIDR", "4"}, {"OOKPO", "42"}}), "AA151", {"IDMT", "ID"},
       "1234567 89 INV-7|1234567 89 INV-7 " + dn + " 4 42"},
      {12, "AA152O", "AA152", Device({{"DN", dn}, {"VIDR", "4"}, {"OOKPO", "42"}}), "AA152", {"ID"},
       "1234567 89 INV-7 " + dn + " 4 42"},
      {13, "AA153O", "AA153", Device({{"DN", dn}, {"VIDR", "-4"}}), "AA153", {"ID"},
       "1234567 89 INV-7 " + dn + " -4"},
      {16, "AA15SO", "AA15S", Device({{"NDOC", "d"}}), "AA15S", {"IDMT", "NDOC"}, "1234567 89 INV-7|d"},
      {17, "AA15VO", "AA15V", Device({{"CODO", "3"}, {"ID", "G-1"}}), "AA15V", {"ID", "IDO", "IDMT"},
       "G-1|1234567 89 3|1234567 89 INV-7"},
      {18, "AA16O", "AA16", Device({{"TYP", "1"}, {"CLA", "23"}, {"VID", "5"}, {"KOLU", "2"}}), "AA16",
       {"IDMT", "ID", "KOLU"}, "1234567 89 INV-7|000100230005|2"},
      {19, "AA17O", "AA17", {{"OKPO", "1234567"}, {"DN", dn}, {"ND", "N-5"}}, "AA17", {"ID", "IDD"},
       "1234567|1234567 " + dn + " N-5"},
      {20, "AA17VDO", "AA17VD", {{"OKPO", "1234567"}, {"DN", dn}, {"ND", "N-5"}, {"KOD", "9"}}, "AA17VD",
       {"IDD", "KOD"}, "1234567 " + dn + " N-5|9"},
      {21, "AA18O", "AA18", Device({{"DN", dn}, {"ND", "N-5"}}), "AA18", {"IDD", "IDMT"},
       "1234567 " + dn + " N-5|1234567 89 INV-7"},
      {22, "AA3O", "AA3", Device({{"MER", "m"}}), "AA3", {"IDMT", "MER"}, "1234567 89 INV-7|m"},
      {23, "AA_R1O", "AA_R1", {{"GAI", "5"}, {"NAME", "район"}}, "AA_R1", {"GAI", "NAME"}, "5|район"},
      {24, "AA_RO1O", "AA_RO1", {{"OKPO", "1234567"}, {"NAME", "n"}}, "AA_RO1", {"ID", "OKPO", "NAME"},
       "1234567|1234567|n"},
      {30, "AA_RO2O", "AA_RO2", {{"OKPO", "1234567"}, {"FOKPO", "89"}, {"INVN", "R-1"}}, "AA_RO2", {"IDMT"},
       "1234567 89 R-1"},
      {301, "F11O", "F11", {{"R", "-300"}, {"T", "2"}, {"NAME", "f"}}, "F11", {"R", "T", "NAME"}, "-300|2|f"},
      {33, "AN22O", "AN22", Device({{"NS", "7"}}), "AN22", {"ID", "IDMT", "NS"}, "|1234567 89 INV-7|7"},
      {401, "AKTO", "AKT", Device({{"ID", "A-1"}}), "AKT", {"IDMT", "ID", "INVN"}, "1234567 89 INV-7|A-1|INV-7"},
      {402, "AKTSO", "AKTS", Device({{"N", "5"}}), "AKTS", {"IDMT", "N"}, "1234567 89 INV-7|5"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Each case gets its own file set "setN", so new tables from earlier cases are not reopened.
    // NewSet resets the run state but keeps its window.
    NewSet("set" + std::to_string(++n));
    MakeOld(c.old_label, c.name, {c.old});
    Copy(c.name, c.number);
    EXPECT_EQ(Read(c.new_label, c.name, c.fields), std::vector<std::string>{c.expected});
    // One record is copied, so the log holds only the count line, stamped with the time run.T4
    // holds after the copy.
    EXPECT_EQ(LogLines(), std::vector<std::string>{CountLine(c.name, 1, run.T4)});
  }
}

// Case 501 reads the old AN2 and writes AN21, and its ID comes from run.LPUID rather than the
// record. An empty old record still yields a row, with NS 0 and an empty NAME.
TEST_F(ConvertRecordTest, InventoryPlanTakesTheInstitutionOfTheRun) {
  MakeOld("AN2O", "AN2", {{{"NS", "1"}, {"NAME", "план"}}, {}});
  MakeOld("AN22O", "AN22", {Device({{"NS", "7"}})});
  // LPUID must be set before the copies, since both cases take their ID from it.
  run.LPUID = FromUtf8("1234567");
  Copy("AN21", 501);
  Copy("AN22", 502);
  EXPECT_EQ(Read("AN21", "AN21", {"ID", "NS", "NAME"}),
            (std::vector<std::string>{"1234567|1|план", "1234567|0|"}));
  EXPECT_EQ(Read("AN22", "AN22", {"ID", "IDMT", "NS"}), std::vector<std::string>{"1234567|1234567 89 INV-7|7"});
}

// A record missing its key is left out of the new table and out of the count. A second log line
// then gives how many were dropped and the empty field that caused it.
TEST_F(ConvertRecordTest, RecordsWithoutTheirKeyAreDroppedAndNotCounted) {
  struct Case {
    int number;
    const char* old_label;
    const char* name;
    std::vector<Values> old;
    const char* new_label;
    const char* field;
    std::vector<std::string> kept;
  } cases[] = {
      {1, "AA1O", "AA1", {{{"NAME", "a"}}, {{"OKPO", "1"}}, {{"OKPO", "2"}, {"NAME", "b"}}}, "AA1", "ID", {"2"}},
      {24, "AA_RO1O", "AA_RO1", {{{"NAME", "a"}}, {{"OKPO", "1"}}, {{"OKPO", "2"}, {"NAME", "b"}}}, "AA_RO1",
       "ID", {"2"}},
      {9, "AA15O", "AA15",
       {Device({{"NAMEMT", "a"}, {"OKPO", ""}}), Device(), Device({{"NAMEMT", "b"}, {"INVN", "2"}})}, "AA15",
       "NAMEMT", {"b"}},
      // Events go by their branch: a blank OKPO alone does not drop them.
      {12, "AA152O", "AA152", {{{"OKPO", "1"}, {"NAME", "a"}}, {{"FOKPO", "2"}, {"NAME", "b"}}}, "AA152", "NAME",
       {"b"}},
      {77, "AA13O", "AA13", {{{"FIO", "a"}}, {{"IDV", "2"}, {"FIO", "b"}}}, "AA13", "FIO", {"b"}},
      {23, "AA_R1O", "AA_R1", {{{"NAME", "a"}}, {{"GAI", "2"}, {"NAME", "b"}}}, "AA_R1", "NAME", {"b"}},
      {321, "AN1O", "AN1", {{{"NS", "1"}, {"NAME", "a"}}, {{"N", "2"}, {"NAME", "b"}}}, "AN1", "NAME", {"b"}},
      {10, "AA150O", "AA150", {{{"FOKPO", "1"}, {"INVN", "a"}}, Device({{"NAMEMT", "b"}})}, "AA150", "NAMEMT",
       {"b"}},
      // Nothing drops a record of the plan.
      {501, "AN2O", "AN2", {{}, {{"NS", "1"}}}, "AN21", "NS", {"0", "1"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    NewSet("set" + std::to_string(++n));
    MakeOld(c.old_label, c.name, c.old);
    // Only case 501 writes under a different name (AN21) from its old table.
    std::string name = c.number == 501 ? "AN21" : c.name;
    Copy(name, c.number);
    EXPECT_EQ(Read(c.new_label, name, {c.field}), c.kept);
    // The count line, and under it how many the rule dropped and why.
    std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], CountLine(name, int64_t(c.kept.size()), run.T4));
    // dropped is the number of old records minus the kept ones, so case 501, which drops nothing,
    // must log a single line.
    const size_t dropped = c.old.size() - c.kept.size();
    if (dropped == 0) {
      EXPECT_EQ(lines.size(), 1u);
    } else {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_TRUE(lines[1].starts_with("    отброшено " + std::to_string(dropped) + " зап.: пустое поле ")) << lines[1];
    }
    // Dropped records do not count as failures of the run.
    EXPECT_EQ(run.failures, 0);
  }
}

// Old records 1, 2 and 5 are kept. Only the kept ones with LIZENS (1 and 5) get a licence record,
// with VID 1 and both dates copied; a missing DATEND is read back as 0. Each licence gets its own
// 32-character uppercase hexadecimal IDL.
TEST_F(ConvertRecordTest, InstitutionWithALicenceGetsALicenceRecord) {
  // The pass makes AA1L and keeps it open while AA1 is copied.
  Table& licences = Program("AA1L");
  licences.name_variable() = prefixes.destination + "AA1L";
  ASSERT_EQ(licences.CREATE(), 0);
  ASSERT_EQ(licences.OPEN(kReadWriteDenyWrite), 0);
  MakeOld("AA1O", "AA1",
          {{{"OKPO", "1"}, {"NAME", "a"}, {"LIZENS", "L-1"}, {"DATBEG", "100"}, {"DATEND", "200"}},
           {{"OKPO", "2"}, {"NAME", "b"}},
           {{"NAME", "c"}, {"LIZENS", "L-3"}},
           {{"OKPO", "4"}, {"LIZENS", "L-4"}},
           {{"OKPO", "5"}, {"NAME", "e"}, {"LIZENS", "L-5"}, {"DATBEG", "300"}}});
  Copy("AA1", 1);
  // The licence table is closed only after the copy, because the pass adds to it while AA1 is
  // copied.
  licences.CLOSE();

  EXPECT_EQ(Read("AA1", "AA1", {"ID", "OKPO"}), (std::vector<std::string>{"1|1", "2|2", "5|5"}));
  EXPECT_EQ(Read("AA1L", "AA1L", {"ID", "VID", "LIZENS", "DATLIC", "DATENDLIC"}),
            (std::vector<std::string>{"1|1|L-1|100|200", "5|1|L-5|300|0"}));
  std::vector<std::string> ids = Read("AA1L", "AA1L", {"IDL"});
  ASSERT_EQ(ids.size(), 2u);
  for (const std::string& id : ids) {
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
  }
  EXPECT_NE(ids[0], ids[1]);
}

// AA1L is named but never created or opened, so adding the licence fails. The error line comes
// before the count line, the run counts one failure, and both AA1 records are still copied.
TEST_F(ConvertRecordTest, LicenceThatCannotBeAddedIsReported) {
  // AA1L was never opened: the licence is lost, and the log says so.
  Program("AA1L").name_variable() = prefixes.destination + "AA1L";
  MakeOld("AA1O", "AA1", {{{"OKPO", "1"}, {"NAME", "a"}, {"LIZENS", "L-1"}}, {{"OKPO", "2"}, {"NAME", "b"}}});
  Copy("AA1", 1);
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 is a prefix test: the name padded to its column followed by the storage
  // code.
  EXPECT_EQ(lines[0].rfind("AA1" + std::string(27, ' ') + " 37 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], CountLine("AA1", 2, run.T4));
  EXPECT_EQ(run.failures, 1);
  EXPECT_EQ(Read("AA1", "AA1", {"ID"}), (std::vector<std::string>{"1", "2"}));
}

// Cases 9 and 31 read different old declarations but must give the same rows. The empty FOKPO
// leaves two spaces in IDO and IDMT. IDMTC is built only when INVNC is given. VPOV is 1 for "12
// мес" and "0,5" and 0 for "0" and "раз в год".
TEST_F(ConvertRecordTest, DeviceRegisterBuildsItsIdentifiersAndVerificationFlag) {
  for (auto [number, old_label] : {std::pair{9, "AA15O"}, std::pair{31, "AA15OO"}}) {
    SCOPED_TRACE(number);
    NewSet(old_label);
    Values device{{"OKPO", "1234567"}, {"FOKPO", ""}, {"CODO", "3"}, {"NAMEMT", "Аппарат"}};
    // with copies the shared device fields and appends the inventory-specific ones after them.
    auto with = [&](Values more) {
      Values v = device;
      v.insert(v.end(), more.begin(), more.end());
      return v;
    };
    MakeOld(old_label, "AA15",
            {with({{"INVN", "INV-7"}, {"INVNC", "C-1"}, {"PERIODP", "12 мес"}}),
             with({{"INVN", "INV-8"}, {"PERIODP", "0"}}), with({{"INVN", "INV-9"}, {"PERIODP", "раз в год"}}),
             with({{"INVN", "INV-10"}, {"PERIODP", "0,5"}})});
    Copy("AA15", number);
    EXPECT_EQ(Read("AA15", "AA15", {"IDLPU", "IDO", "IDMT", "IDMTC", "VPOV", "NAMEMT"}),
              (std::vector<std::string>{"1234567|1234567  3|1234567  INV-7|1234567  C-1|1|Аппарат",
                                        "1234567|1234567  3|1234567  INV-8||0|Аппарат",
                                        "1234567|1234567  3|1234567  INV-9||0|Аппарат",
                                        "1234567|1234567  3|1234567  INV-10||1|Аппарат"}));
  }
}

// Case 14 numbers PS 1, 2, 3 over the kept records only; the dropped record takes no number. PR is
// "=", IDN is "OLD", and a missing KOL reads as 0.
TEST_F(ConvertRecordTest, DeviceSupplyIsNumberedInOrderOfCopy) {
  MakeOld("AA155O", "AA155",
          {Device({{"NAME", "a"}, {"KOL", "12"}}), {{"NAME", "dropped"}}, Device({{"NAME", "b"}, {"KOL", "-3"}}),
           Device({{"NAME", "c"}})});
  Copy("AA155", 14);
  EXPECT_EQ(Read("AA155", "AA155", {"IDMTO", "PR", "IDN", "PS", "NAME", "KOL"}),
            (std::vector<std::string>{"1234567 89 INV-7|=|OLD|1|a|12", "1234567 89 INV-7|=|OLD|2|b|-3",
                                      "1234567 89 INV-7|=|OLD|3|c|0"}));
}

// Case 141 splits NS into its first two "_" tokens (IDN) and the number after them (PS, 0 when
// absent or not a number). So "A_B_C_9" gives "A_B" and 0, and blanks around the parts are
// trimmed. Case 151 then adds department supplies with IDMTO built from OKPO, FOKPO and CODO, PR 1
// and their KOL.
TEST_F(ConvertRecordTest, SupplyNumbersAreSplitAndTheDepartmentsSupplyAdded) {
  MakeOld("AA155OO", "AA155",
          {Device({{"NS", "A_B_17"}, {"NAME", "a"}}), Device({{"NS", " X_Y_ 5"}, {"NAME", "b"}}),
           Device({{"NS", "AB"}, {"NAME", "c"}}), Device({{"NS", "A_B_C_9"}, {"NAME", "d"}})});
  MakeOld("AA15DO", "AA15D",
          {{{"OKPO", "1234567"}, {"FOKPO", "89"}, {"CODO", "3"}, {"NS", "Q_R_2"}, {"NAME", "e"}, {"KOL", "4"}},
           {{"FOKPO", "89"}, {"NS", "dropped"}}});
  Copy("AA155", 141);
  Copy("AA155", 151);
  EXPECT_EQ(Read("AA155", "AA155", {"IDMTO", "IDN", "PS", "PR", "NAME", "KOL"}),
            (std::vector<std::string>{"1234567 89 INV-7|A_B|17||a|", "1234567 89 INV-7|X_Y|5||b|",
                                      "1234567 89 INV-7|AB|0||c|", "1234567 89 INV-7|A_B|0||d|",
                                      "1234567 89 3|Q_R|2|1|e|4"}));
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  // Only the first 40 characters are compared, leaving out the time, because run.T4 now holds the
  // time of the second copy.
  EXPECT_EQ(lines[0].substr(0, 40), CountLine("AA155", 4, 0).substr(0, 40));
  EXPECT_EQ(lines[1], CountLine("AA155", 1, run.T4));
  EXPECT_EQ(lines[2], "    отброшено 1 зап.: пустое поле OKPO") << "case 151 drops the part without OKPO";
}

// Case 32 reads N as a short date before the first "_" and the number after it. Years below 50
// fall in the 2000s, a four-digit year is taken as is, and an invalid or missing date gives 0. ID
// is N cut to 32 characters: the 34-character case loses its last two.
TEST_F(ConvertRecordTest, InventoryNumberGivesItsDateAndNumber) {
  struct Case {
    const char* n;
    std::string dt;  // day number, 0 for no date
    const char* ns;
    const char* id;  // the number cut to 32 characters
  } cases[] = {
      {"15.03.06_7", Day(2006, 3, 15), "7", "15.03.06_7"},
      {"1.2.49_12", Day(2049, 2, 1), "12", "1.2.49_12"},
      {"01.02.50_3", Day(1950, 2, 1), "3", "01.02.50_3"},
      {"15.03.2006_2", Day(2006, 3, 15), "2", "15.03.2006_2"},
      {" 5.11.99 _ 8", Day(1999, 11, 5), "8", " 5.11.99 _ 8"},
      {"31.02.06_1", "0", "1", "31.02.06_1"},
      {"акт_4", "0", "4", "акт_4"},
      {"15.03.06", Day(2006, 3, 15), "0", "15.03.06"},
      {"15.03.06_9_12345678901234567890123", Day(2006, 3, 15), "9", "15.03.06_9_123456789012345678901"},
  };
  // The old table stays open so that all cases and the closing record without an institution can
  // be added before one commit.
  Table& t = OpenOld("AN0O", "AN0");
  for (const Case& c : cases)
    AddOld(t, {{"OKPO", "1234567"}, {"FOKPO", "89"}, {"CODO", "3"}, {"N", c.n}, {"NAME", "x"}});
  AddOld(t, {{"N", "01.01.06_1"}});  // no institution: dropped
  CloseOld(t);
  Copy("AN0", 32);
  std::vector<std::string> rows = Read("AN0", "AN0", {"IDO", "ID", "DT", "NS"});
  // The row count equals the number of cases because the record without an institution is dropped.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(rows[i], "1234567 89 3|" + std::string(c.id) + "|" + c.dt + "|" + c.ns) << c.n;
  }
}

// A short date is day.month.year. A two-digit year below 50 falls in the 2000s and 50 or above in
// the 1900s, and a four-digit year is kept. A three-digit year, an impossible date (29.02.01,
// since 2001 is not a leap year), a missing part, a trailing dot, dashes or empty text give 0.
// Surrounding blanks and single-digit parts are accepted.
TEST_F(ConvertRecordTest, ShortDatesAndTheirCentury) {
  struct Case {
    const char* text;
    int32_t day;
  } cases[] = {
      {"15.03.06", DayNumber(2006, 3, 15)}, {"29.02.00", DayNumber(2000, 2, 29)},
      {"29.02.01", 0},                      {"31.12.49", DayNumber(2049, 12, 31)},
      {"1.1.50", DayNumber(1950, 1, 1)},    {"15.03.1899", DayNumber(1899, 3, 15)},
      {"15.03.206", 0},                     {"15.13.06", 0},
      {"0.01.06", 0},                       {"15.03", 0},
      {"15.03.06.", 0},                     {"15-03-06", 0},
      {"", 0},                              {"  7.7.7  ", DayNumber(2007, 7, 7)},
  };
  for (const Case& c : cases) EXPECT_EQ(converter::DayOfShortDate(c.text), c.day) << c.text;
}

// Case 321 takes PS from the leading digits after the second "_" token: "A_B_12" gives 12, "A_B"
// gives 0, "A_B_ 7,9 шт" gives 7, and "1_2_3" gives 3. ID is N cut to 32 characters.
TEST_F(ConvertRecordTest, ActContentTakesTheNumberAfterItsSecondToken) {
  MakeOld("AN1O", "AN1",
          {{{"N", "DOC-1"}, {"NS", "A_B_12"}, {"NAME", "a"}},
           {{"N", "DOC-2"}, {"NS", "A_B"}, {"NAME", "b"}},
           {{"N", "DOC-3"}, {"NS", "A_B_ 7,9 шт"}, {"NAME", "c"}},
           {{"N", "DOC-4-123456789012345678901234567890"}, {"NS", "1_2_3"}, {"NAME", "d"}}});
  Copy("AN1", 321);
  EXPECT_EQ(Read("AN1", "AN1", {"ID", "PS", "NAME"}),
            (std::vector<std::string>{"DOC-1|12|a", "DOC-2|0|b", "DOC-3|7|c",
                                      "DOC-4-12345678901234567890123456|3|d"}));
}

}  // namespace
}  // namespace vrk::testing
