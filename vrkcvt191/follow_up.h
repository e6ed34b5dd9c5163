// The two passes that follow the copy of the running-hours table AA156
// (case 15), over the new tables. Both go on counting time from the start of
// AA156's copy (TSTART) and end with a count line of the records of the table
// they report on.
#pragma once

#include "storage/table.h"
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

// "суммарная наработка для AA15": for each device of AA156 the sum of its
// SUMCLI and the TEK of its latest period, written into its AA15 record
// (SUMALL, PREDCOUNT). Both tables are named by the caller.
void SumRunningHours(RunState& run, Table& aa15, Table& aa156);

// Hours scaled to the working days of a span: 5/7 x hours x days, cut to a
// whole number. 5/7 is the decimal quotient to 30 places with its last digit
// rounded (0.714285714285714285714285714286), so a whole number of weeks
// gives the exact product.
int64_t WorkingShare(int64_t hours, int64_t days);

}  // namespace vrk::converter
