// The copy of the running-hours table AA156 (case 15): the renumbering of
// repeated periods, and the two passes that follow it, on real tables made
// the way the LPU_MT pass makes them (AA15 first, then AA156).
#include "tests/vrkcvt191/conversion_fixture.h"
#include "vrkcvt191/follow_up.h"

namespace vrk::testing {
namespace {

const char kPeriods[] = "Период для AA156";
const char kSums[] = "суммарная наработка для AA15";

class FollowUpTest : public ConversionTest {
 public:
  // The device register AA15 with one device per inventory number, all of
  // institution 1234567, blank branch: device keys "1234567  <inventory>".
  void Register(const std::vector<std::string>& inventory) {
    std::vector<Values> devices;
    for (const std::string& i : inventory)
      devices.push_back({{"OKPO", "1234567"}, {"CODO", "3"}, {"NAMEMT", "m"}, {"INVN", i}});
    MakeOld("AA15O", "AA15", devices);
    Copy("AA15", 9);
    run.SS.clear();
    run.T8 = 0;
  }
  // A period of a device in the old AA156.
  static Values Period(const std::string& inventory, const std::string& start, const Values& more = {}) {
    return With({{"OKPO", "1234567"}, {"INVN", inventory}, {"DT", start}}, more);
  }
  // Values with more after them.
  static Values With(Values v, const Values& more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  }
  // The three lines of the copy of AA156.
  std::vector<std::string> Lines(int64_t periods, int64_t register_records) const {
    return {CountLine("AA156", periods, 0), CountLine(kPeriods, periods, 0), CountLine(kSums, register_records, 0)};
  }
  // Log lines without their times.
  static std::vector<std::string> WithoutTimes(std::vector<std::string> lines) {
    for (std::string& line : lines) line = line.substr(0, line.rfind('=') + 1);
    return lines;
  }
};

TEST_F(FollowUpTest, RepeatedStartOfADeviceTakesTheNextNumber) {
  Register({"A"});
  const std::string march = Day(2006, 3, 1);
  MakeOld("AA156O", "AA156",
          {Period("A", march, {{"NSM", "5"}, {"PRICHINA", "first"}}),
           Period("A", march, {{"NSM", "5"}, {"PRICHINA", "second"}}),
           Period("A", march, {{"NSM", "5"}, {"PRICHINA", "third"}})});
  Copy("AA156", 15);
  EXPECT_EQ(Read("AA156", "AA156", {"IDMT", "DT", "NSM", "PRICHINA"}),
            (std::vector<std::string>{"1234567  A|" + march + "|5|first", "1234567  A|" + march + "|6|second",
                                      "1234567  A|" + march + "|7|third"}));
  EXPECT_EQ(WithoutTimes(LogLines()), WithoutTimes(Lines(3, 1)));
  EXPECT_EQ(run.failures, 0);
}

TEST_F(FollowUpTest, PeriodsEndBeforeTheNextOneStarts) {
  Register({"A"});
  auto day = [](int m, int d) { return Day(2006, m, d); };
  MakeOld("AA156O", "AA156",
          {
              // Only period, with a repair note: still open.
              Period("A", day(1, 10), {{"RNR", "1"}, {"NSM", "4"}}),
              // Only period, without a note: ends where it starts.
              Period("B", day(1, 10), {{"NSM", "4"}}),
              // 1 March and 1 June, both noted: March ends on 31 May and its
              // hours take 5/7 of its 92 days; June stays open.
              Period("C", day(3, 1), {{"RNR", "1"}, {"NSM", "7"}}),
              Period("C", day(6, 1), {{"RNR", "1"}, {"NSM", "3"}}),
              // Without a note the earlier period ends on its start.
              Period("D", day(3, 1), {{"NSM", "7"}}),
              Period("D", day(6, 1), {{"RNR", "1"}, {"NSM", "3"}}),
              // Three periods; the first spans exactly one week up to the day
              // before the second.
              Period("E", day(1, 10), {{"RNR", "1"}, {"NSM", "2"}}),
              Period("E", day(1, 17), {{"NSM", "4"}}),
              Period("E", day(1, 24), {{"RNR", "1"}, {"NSM", "1"}}),
          });
  Copy("AA156", 15);
  EXPECT_EQ(Read("AA156", "AA156", {"IDMT", "DT", "DK", "NSM"}),
            (std::vector<std::string>{
                "1234567  A|" + day(1, 10) + "|0|4",
                "1234567  B|" + day(1, 10) + "|" + day(1, 10) + "|4",
                "1234567  C|" + day(3, 1) + "|" + day(5, 31) + "|460",
                "1234567  C|" + day(6, 1) + "|0|3",
                "1234567  D|" + day(3, 1) + "|" + day(3, 1) + "|7",
                "1234567  D|" + day(6, 1) + "|0|3",
                "1234567  E|" + day(1, 10) + "|" + day(1, 16) + "|10",
                "1234567  E|" + day(1, 17) + "|" + day(1, 17) + "|4",
                "1234567  E|" + day(1, 24) + "|0|1",
            }));
  EXPECT_EQ(WithoutTimes(LogLines()), WithoutTimes(Lines(9, 1)));
}

// Each case a set of its own; dates as they stand in the fields.
TEST_F(FollowUpTest, EachPeriodIsMetOnceWhateverItsDateOrHours) {
  const Values noted{{"RNR", "1"}};
  struct Case {
    const char* what;
    std::vector<Values> periods;      // of device A, in order of start
    std::vector<std::string> result;  // DT|DK|NSM of each
  } cases[] = {
      {"a start before 1801 is a date as any other",
       {Period("A", "1800-12-31")},
       {"1800-12-31|1800-12-31|0"}},
      {"a noted period before 1801 ends the day before the next",
       {Period("A", "1800-12-25", With(noted, {{"NSM", "1"}})), Period("A", "1801-01-01")},
       {"1800-12-25|1800-12-31|5", "1801-01-01|1801-01-01|0"}},
      {"the first date a field holds",
       {Period("A", "0001-01-01", With(noted, {{"NSM", "1"}})), Period("A", "0001-01-15", noted)},
       {"0001-01-01|0001-01-14|10", "0001-01-15||0"}},
      // Scaled, negative hours become smaller and move the record on in KMDT.
      {"negative hours",
       {Period("A", "2006-03-01", With(noted, {{"NSM", "-1"}})), Period("A", "2006-03-07")},
       {"2006-03-01|2006-03-06|-4", "2006-03-07|2006-03-07|0"}},
      {"negative hours between two periods",
       {Period("A", "2006-03-01", With(noted, {{"NSM", "-7"}})),
        Period("A", "2006-03-08", With(noted, {{"NSM", "-7"}})), Period("A", "2006-03-15")},
       {"2006-03-01|2006-03-07|-35", "2006-03-08|2006-03-14|-35", "2006-03-15|2006-03-15|0"}},
      // The day before the next start is the period's own start: its end is
      // not after its start, so its hours stay.
      {"a noted period of one day before the next",
       {Period("A", "2006-03-07", With(noted, {{"NSM", "3"}})), Period("A", "2006-03-08", With(noted, {{"NSM", "4"}}))},
       {"2006-03-07|2006-03-07|3", "2006-03-08||4"}},
      {"a noted period of one day at the start of a year",
       {Period("A", "2006-01-01", With(noted, {{"NSM", "9"}})), Period("A", "2006-01-02", With(noted, {{"NSM", "9"}}))},
       {"2006-01-01|2006-01-01|9", "2006-01-02||9"}},
  };
  int set = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewSet("set" + std::to_string(++set));
    Register({"A"});
    MakeOld("AA156O", "AA156", c.periods);
    Copy("AA156", 15);
    EXPECT_EQ(Read("AA156", "AA156", {"DT", "DK", "NSM"}, Dates::kIso), c.result);
    EXPECT_EQ(run.failures, 0);
  }
}

TEST_F(FollowUpTest, RegisterTakesEachDevicesSumAndLatestReading) {
  Register({"A", "B", "C", "D", "F"});
  auto day = [](int m) { return Day(2006, m, 1); };
  MakeOld("AA156O", "AA156",
          {
              Period("A", day(3), {{"SUMCLI", "1.5"}, {"TEK", "100"}}),
              Period("A", day(6), {{"SUMCLI", "2,25"}, {"TEK", "130"}}),
              Period("B", day(2), {{"SUMCLI", "7"}, {"TEK", "70"}}),
              Period("D", day(1), {{"SUMCLI", "0.1"}, {"TEK", "1"}}),
              Period("D", day(2), {{"SUMCLI", "0.2"}, {"TEK", "2"}}),
              Period("D", day(3), {{"SUMCLI", "нет"}, {"TEK", "3"}}),
              Period("F", day(1), {{"SUMCLI", "99999999"}, {"TEK", "1"}}),
              Period("F", day(2), {{"SUMCLI", "0.123456789"}, {"TEK", "2"}}),
              // A device the register does not have.
              Period("Z", day(1), {{"SUMCLI", "5"}, {"TEK", "9"}}),
          });
  Copy("AA156", 15);
  EXPECT_EQ(Read("AA15", "AA15", {"IDMT", "SUMALL", "PREDCOUNT"}),
            (std::vector<std::string>{"1234567  A|3.75|130", "1234567  B|7|70", "1234567  C||",
                                      "1234567  D|0.3|3", "1234567  F|99999999.123457|2"}));
  EXPECT_EQ(WithoutTimes(LogLines()), WithoutTimes(Lines(9, 5)));
}

// A pass run again over tables whose fields it writes hold other values: each
// record ends as the pass makes it, whatever the record before it held.
TEST_F(FollowUpTest, PassesRunAgainOverwriteWhatTheirFieldsHeld) {
  Register({"A", "B"});
  const std::string start = Day(2006, 3, 1), later = Day(2006, 6, 1);
  MakeOld("AA156O", "AA156",
          {Period("A", start, {{"RNR", "1"}, {"SUMCLI", "7"}, {"TEK", "70"}}),
           Period("B", start, {{"SUMCLI", "3"}, {"TEK", "40"}}),
           Period("B", later, {{"SUMCLI", "4"}, {"TEK", "70"}})});
  Copy("AA156", 15);
  const std::vector<std::string> periods = Read("AA156", "AA156", {"IDMT", "DT", "DK"});
  const std::vector<std::string> sums = Read("AA15", "AA15", {"IDMT", "SUMALL", "PREDCOUNT"});
  ASSERT_EQ(periods, (std::vector<std::string>{"1234567  A|" + start + "|0", "1234567  B|" + start + "|" + start,
                                               "1234567  B|" + later + "|" + later}));
  ASSERT_EQ(sums, (std::vector<std::string>{"1234567  A|7|70", "1234567  B|7|70"}));

  // Other values in every field the passes write.
  for (const char* label : {"AA156", "AA15"}) {
    Table& t = Program(label);
    t.name_variable() = prefixes.destination + label;
    ASSERT_EQ(t.OPEN(kReadWriteShared), 0);
    t.SET();
    while (t.NEXT() == 0) {
      if (const int dk = t.FieldIndex("DK"); dk >= 0) {
        ASSERT_TRUE(DateFieldFromIso("2000-01-01", t.FieldAt(size_t(dk))));
      }
      if (t.FieldIndex("SUMALL") >= 0) SetField(t, "SUMALL", "5");
      if (t.FieldIndex("PREDCOUNT") >= 0) SetField(t, "PREDCOUNT", "1");
      ASSERT_EQ(t.PUT(), 0);
    }
    t.CLOSE();
    t.Clear();
  }
  converter::SetPeriods(run, Program("AA156"));
  converter::SumRunningHours(run, Program("AA15"), Program("AA156"));
  EXPECT_EQ(Read("AA156", "AA156", {"IDMT", "DT", "DK"}), periods);
  EXPECT_EQ(Read("AA15", "AA15", {"IDMT", "SUMALL", "PREDCOUNT"}), sums);
  EXPECT_EQ(run.failures, 0);
}

// The register copied after the old periods are there, as the LPU_MT pass
// does it: its copy writes the sums the old table foretells, and the summary
// pass ends with what it computes whether the forecast held or not.
TEST_F(FollowUpTest, RegisterCopiedAfterTheOldPeriodsEndsWithThePassesSums) {
  auto day = [](int m) { return Day(2006, m, 1); };
  MakeOld("AA156O", "AA156",
          {
              // Foretold right.
              Period("A", day(3), {{"SUMCLI", "1.5"}, {"TEK", "100"}}),
              Period("A", day(6), {{"SUMCLI", "2,25"}, {"TEK", "130"}}),
              // The same start and number twice: the second is renumbered and
              // becomes the latest, which the old order cannot tell.
              Period("B", day(2), {{"NSM", "1"}, {"SUMCLI", "3"}, {"TEK", "30"}, {"PRICHINA", "x"}}),
              Period("B", day(2), {{"NSM", "1"}, {"SUMCLI", "4"}, {"TEK", "40"}, {"PRICHINA", "y"}}),
              // Keys that differ in case only: one register record for both.
              Period("c", day(1), {{"SUMCLI", "1"}, {"TEK", "1"}}),
              Period("C", day(2), {{"SUMCLI", "2"}, {"TEK", "2"}}),
          });
  Register({"A", "B", "C", "D"});
  Copy("AA156", 15);
  EXPECT_EQ(Read("AA15", "AA15", {"IDMT", "SUMALL", "PREDCOUNT"}),
            (std::vector<std::string>{"1234567  A|3.75|130", "1234567  B|7|40", "1234567  C|2|2", "1234567  D||"}));
  EXPECT_EQ(WithoutTimes(LogLines()), WithoutTimes(Lines(6, 4)));
  EXPECT_EQ(run.failures, 0);
}

// The copy of AA156 writes the end dates the register's copy foretold, where
// it can be sure of them; the tables and the log end the same as when the
// period pass alone gives every end: a start shared (and renumbered), keys
// that differ in case only, one key made from two old ones, no date.
TEST_F(FollowUpTest, PeriodEndsForetoldByTheCopyAreThoseThePassGives) {
  auto day = [](int m, int d) { return Day(2006, m, d); };
  const Values noted{{"RNR", "1"}};
  auto by_branch = [](const std::string& branch, const std::string& start, const Values& more) {
    return With({{"OKPO", "1234567"}, {"FOKPO", branch}, {"DT", start}}, more);
  };
  const std::vector<Values> periods{
      Period("A", day(1, 10), With(noted, {{"NSM", "2"}})),
      Period("A", day(1, 17), {{"NSM", "4"}}),
      Period("A", day(1, 24), With(noted, {{"NSM", "1"}})),
      Period("B", day(3, 1), With(noted, {{"NSM", "5"}, {"PRICHINA", "x"}})),
      Period("B", day(3, 1), With(noted, {{"NSM", "5"}, {"PRICHINA", "y"}})),
      Period("B", day(2, 1), With(noted, {{"NSM", "7"}})),
      Period("B", day(4, 1), {{"NSM", "3"}}),
      // Keys that differ in case only share a start: the second is renumbered.
      Period("C", day(1, 1), With(noted, {{"NSM", "7"}})),
      Period("c", day(1, 1), {{"NSM", "7"}, {"PRICHINA", "z"}}),
      Period("C", day(2, 1), With(noted, {{"NSM", "7"}})),
      // "1234567  D" both, the branch's periods read first and out of order.
      by_branch(" D", day(5, 1), With(noted, {{"NSM", "3"}})),
      Period("D", day(6, 1), With(noted, {{"NSM", "2"}})),
      by_branch(" D", day(7, 1), With(noted, {{"NSM", "1"}})),
      Period("E", "", {{"NSM", "2"}}),
      Period("E", day(1, 5), With(noted, {{"NSM", "3"}})),
  };
  const std::vector<std::string> fields{"IDMT", "DT", "DK", "NSM", "PRICHINA"};
  const std::vector<std::string> devices{"A", "B", "C", "D", "E"};

  NewSet("pass");
  Register(devices);
  MakeOld("AA156O", "AA156", periods);
  Copy("AA156", 15);
  const std::vector<std::string> by_pass = Read("AA156", "AA156", fields), log = WithoutTimes(LogLines());
  ASSERT_EQ(by_pass.size(), periods.size());

  NewSet("forecast");
  MakeOld("AA156O", "AA156", periods);
  Register(devices);
  ASSERT_NE(run.summary_forecast, nullptr);
  std::vector<std::optional<int32_t>> foretold;
  for (int64_t record = 1; record <= int64_t(periods.size()); ++record)
    foretold.push_back(run.summary_forecast->PeriodEndOf(record));
  const std::optional<int32_t> none;
  EXPECT_EQ(foretold, (std::vector<std::optional<int32_t>>{DayNumber(2006, 1, 16), DayNumber(2006, 1, 17), none,
                                                           none, none, DayNumber(2006, 2, 28), DayNumber(2006, 4, 1),
                                                           none, none, none, none, none, none, none, none}));
  Copy("AA156", 15);
  EXPECT_EQ(Read("AA156", "AA156", fields), by_pass);
  EXPECT_EQ(WithoutTimes(LogLines()), log);
  EXPECT_EQ(run.failures, 0);
}

// Two register records whose device keys differ in case only ("1234567  C"
// from a branch code " C" and no inventory number, "1234567  c" from the
// inventory number "c"): the register's key ignores case, so the second is
// refused, and the one that stays takes the sums of the periods of "c",
// whichever of the two it is.
TEST_F(FollowUpTest, RegisterRecordOfAKeyThatDiffersInCaseOnlyTakesTheSums) {
  const Values by_branch{{"OKPO", "1234567"}, {"FOKPO", " C"}, {"CODO", "3"}, {"NAMEMT", "m"}};
  const Values by_inventory{{"OKPO", "1234567"}, {"CODO", "3"}, {"NAMEMT", "m"}, {"INVN", "c"}};
  struct Case {
    std::vector<Values> register_records;
    std::string result;
  };
  int set = 0;
  for (const Case& c : std::vector<Case>{{{by_branch, by_inventory}, "1234567  C|4|40"},
                                         {{by_inventory, by_branch}, "1234567  c|4|40"}}) {
    SCOPED_TRACE(c.result);
    NewSet("case" + std::to_string(++set));
    MakeOld("AA156O", "AA156", {Period("c", Day(2006, 3, 1), {{"SUMCLI", "4"}, {"TEK", "40"}})});
    MakeOld("AA15O", "AA15", c.register_records);
    Copy("AA15", 9);
    Copy("AA156", 15);
    EXPECT_EQ(Read("AA15", "AA15", {"IDMT", "SUMALL", "PREDCOUNT"}), std::vector<std::string>{c.result});
  }
}

// A forecast the copy wrote and the pass does not confirm (its periods were
// not copied) goes back out of the register.
TEST_F(FollowUpTest, SumForecastThePassDoesNotConfirmIsTakenBack) {
  Register({"A", "B"});
  MakeOld("AA156O", "AA156", {Period("B", Day(2006, 3, 1), {{"SUMCLI", "3"}, {"TEK", "30"}})});
  Copy("AA156", 15);
  Table& aa15 = Program("AA15");
  aa15.name_variable() = prefixes.destination + "AA15";
  ASSERT_EQ(aa15.OPEN(kReadWriteShared), 0);
  aa15.SET();
  while (aa15.NEXT() == 0) {
    SetField(aa15, "SUMALL", "5");
    SetField(aa15, "PREDCOUNT", "1");
    ASSERT_EQ(aa15.PUT(), 0);
  }
  aa15.CLOSE();
  auto forecast = std::make_shared<converter::SummaryForecast>();
  forecast->devices = {{"1234567  A", "5", "1", true, true}, {"1234567  B", "5", "1", true, true}};
  forecast->no_sum = "";
  forecast->no_last = "";
  run.summary_forecast = forecast;
  converter::SumRunningHours(run, aa15, Program("AA156"));
  EXPECT_EQ(Read("AA15", "AA15", {"IDMT", "SUMALL", "PREDCOUNT"}),
            (std::vector<std::string>{"1234567  A||", "1234567  B|3|30"}));
  EXPECT_EQ(run.summary_forecast, nullptr);
  EXPECT_EQ(run.failures, 0);
}

TEST_F(FollowUpTest, SummaryWithoutARegisterIsAnErrorLine) {
  MakeOld("AA156O", "AA156", {Period("A", Day(2006, 3, 1), {{"SUMCLI", "1"}})});
  Copy("AA156", 15);
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(WithoutTimes({lines[0], lines[1]}), WithoutTimes({CountLine("AA156", 1, 0), CountLine(kPeriods, 1, 0)}));
  EXPECT_EQ(lines[2], ErrorLine(kSums, " Не вижу файл !"));
  EXPECT_EQ(run.failures, 1);
  EXPECT_FALSE(Program("AA156").is_open());
  EXPECT_FALSE(Program("AA15").is_open());
}

TEST_F(FollowUpTest, EmptyTableHasNoFollowUp) {
  Register({"A"});
  MakeOld("AA156O", "AA156", {});
  Copy("AA156", 15);
  EXPECT_EQ(LogLines(), std::vector<std::string>{CountLine("AA156", 0, run.T4)});
}

TEST_F(FollowUpTest, WorkingShareIsFiveSeventhsCutToAWholeNumber) {
  struct Case {
    int64_t hours, days, share;
  } cases[] = {
      {1, 7, 5},   {3, 14, 30}, {1, 92, 65}, {2, 10, 14}, {7, 92, 460},
      {0, 50, 0},  {-7, 7, -35}, {-1, 2, -1}, {2147483647, 2994626, 4593507402772158},
  };
  for (const Case& c : cases)
    EXPECT_EQ(converter::WorkingShare(c.hours, c.days), c.share) << c.hours << " x " << c.days;
}

}  // namespace
}  // namespace vrk::testing
