// The two passes that follow the copy of the running-hours table AA156
// (case 15), over the new tables. Both go on counting time from the start of
// AA156's copy (TSTART) and end with a count line of the records of the table
// they report on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/table.h"
#include "storage/text1251.h"
#include "vrkcvt191/run_state.h"

namespace vrk::converter {

// "Период для AA156": the end date DK of each period of a device, read by
// KMDT (latest start first): a period without a repair note (RNR) ends on its
// start; the device's latest period with a note is still open (no date); an
// earlier one with a note ends the day before the next period starts, and its
// hours NSM are scaled to the working days of that span (5/7 of them).
// Each record is met once, in the order KMDT has when the pass starts, and
// every date a DATE field holds counts, those before 1801 too.
// `aa156` is named by the caller.
void SetPeriods(RunState& run, Table& aa156);

// The summary of each device as the old AA156 foretells it, taken before
// AA15 is copied, so that the copy writes it with each AA15 record and the
// summary pass rewrites only the records it missed (a period refused or
// renumbered, a device whose periods change order): each 4 KB record of AA15
// is then written once instead of twice.
struct SummaryForecast {
  struct Device {
    std::string_view device;  // without trailing blanks; held by Keep (or a literal)
    std::string sum, last;    // SUMALL and PREDCOUNT
    bool sure = true;         // false: met twice, apart (keys that differ in case only)
    bool written = false;     // the copy of AA15 gave it to a record
    bool confirmed = false;   // the summary pass found the same
    // Another key met in AA156 or AA15 differs from it in case only: the
    // register's key may find either's record.
    bool alike = false;
    uint32_t run = 0;  // which run of records of one key, in the order read, it was made from
  };
  // By device, case aside first and then byte by byte, so that keys that
  // differ in case only stand together.
  std::vector<Device> devices;
  // A copy of a device's key for as long as the forecast lives: the keys lie
  // one after another in blocks that never move (a key of its own, in a
  // string of its own, would take three times the room).
  std::string_view Keep(std::string_view key);
  // What the copy writes into the two fields of a device without a forecast.
  std::string no_sum, no_last;

  // The end dates DK that the period pass gives the periods of AA156, by the
  // old record's number, for the copy of AA156 to write: the pass then finds
  // those records as it leaves them and need not rewrite them. Only for a
  // sure device without a key alike, and only for a period whose start DT no
  // other period of its device shares: its place in KMDT is then the same
  // whatever DK holds, so neither the copy's renumbering nor the order the
  // pass reads in can change. Periods that end on no date are left out (the
  // copy leaves DK empty). The pass reads no DK, so a date foretold wrongly
  // (a period refused by the copy) is only rewritten, as it would have been.
  struct PeriodEnd {
    uint32_t record;
    int32_t day;
  };
  std::vector<PeriodEnd> period_ends;  // by record
  // The end date foretold for the old record `record`, or none.
  std::optional<int32_t> PeriodEndOf(int64_t record) const;

  // The forecast of a device (trailing blanks aside), or null.
  Device* Find(std::string_view device);
  // The same for the key of a record the copy of AA15 writes; the devices
  // whose keys differ from it in case only become alike.
  Device* Meet(std::string_view device);
  // Whether the record the copy gave this device's forecast holds `sum` and
  // `last` already (as fields hold texts: trailing blanks aside), and is the
  // one the device's key finds.
  static bool Holds(const Device& d, std::string_view sum, std::string_view last) {
    return d.written && !d.alike && TrimRight(d.sum) == TrimRight(sum) && TrimRight(d.last) == TrimRight(last);
  }

 private:
  std::vector<std::unique_ptr<char[]>> key_blocks_;
  char* key_end_ = nullptr;  // where the next key goes in the last block
  size_t key_room_ = 0;      // left after it
};

// The forecast from the old AA156 (named by the caller), read backwards by its
// own KMDT: each device's periods from the earliest start to the latest, in
// the order the new KMDT holds them (a key of the same fields and dates).
// Null when the old table cannot be read whole; the error state is left as
// it was.
std::shared_ptr<SummaryForecast> ForecastSummary(Table& old_aa156, const Table& aa15);

// "суммарная наработка для AA15": for each device of AA156 the sum of its
// SUMCLI and the TEK of its latest period, written into its AA15 record
// (SUMALL, PREDCOUNT). Both tables are named by the caller. The records that
// the copy of AA15 gave a forecast (run.summary_forecast) which the pass does
// not confirm get back what the copy writes without one.
void SumRunningHours(RunState& run, Table& aa15, Table& aa156);

// Hours scaled to the working days of a span: 5/7 x hours x days, cut to a
// whole number. 5/7 is the decimal quotient to 30 places with its last digit
// rounded (0.714285714285714285714285714286), so a whole number of weeks
// gives the exact product.
int64_t WorkingShare(int64_t hours, int64_t days);

}  // namespace vrk::converter
