// The per-table conversion rules: what each case number does with an old
// record. Version 1.91 replaces the old compound keys by text identifiers;
// a rule builds them from the old key fields, drops the records that have no
// key, derives the few values kept in new forms, and lets everything else
// move by field name.
//
// The cases are a table (convert_record.cc): old and new declaration, the
// fields whose emptiness drops a record, the destination fields the case
// assigns and the named rule that writes each.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/row_copy.h"
#include "storage/table.h"
#include "vrkcvt191/run_state.h"

namespace vrk::converter {

// Where a case reads and writes.
struct CaseTables {
  std::string_view old_label;  // declaration of the old layout ("AA15O")
  std::string_view new_label;  // declaration of the 1.91 layout ("AA15")
  // The old table's name when it is not the name the pass gives ("AA15D"
  // for case 151, "AN2" for case 501); empty otherwise.
  std::string_view old_table = {};
  // False: the case adds to the new table an earlier case filled (151).
  bool creates = true;
};

// The tables of a case; nullptr for a number that is no case.
const CaseTables* TablesOfCase(int case_number);

// A date written day.month.year with a two-digit year, as the numbers of
// inventories begin (d.m.yy or dd.mm.yy), as its day number; 0 when the text
// is no such date. Years 00 to 49 are 2000 to 2049, 50 to 99 are 1950 to
// 1999; a four-digit year is taken as written.
int32_t DayOfShortDate(std::string_view text);

// The case whose copy runs the two follow-up passes over AA156.
inline constexpr int kRunningHoursCase = 15;

// The rule of one case applied to the records of one table. Everything the
// rule needs (the field matching map, the fields it tests and assigns, other
// tables it writes) is found when it is made, once per table.
class RecordConversion {
 public:
  // Throws std::logic_error for a number that is no case, or for tables
  // whose layouts lack a field the case uses: both are programming errors.
  RecordConversion(RunState& run, int case_number, Table& source, Table& destination);
  ~RecordConversion();
  RecordConversion(const RecordConversion&) = delete;
  RecordConversion& operator=(const RecordConversion&) = delete;

  // The rule for the record in the source buffer: drops it, or builds the
  // new record in the destination buffer, adds it (an error line when the
  // add fails, none for a duplicate key) and counts it.
  void ConvertRecord();

  // Records for which an add was made; case 14 numbers its records by it.
  int64_t copied() const;
  // Takes back the count of records whose batch was lost.
  void set_copied(int64_t count);

  // The rule as a copy of whole batches of rows (storage/row_copy.h): the
  // fields it reads, the fields that move unchanged, and the rule of one row
  // without its add. Nothing for a case whose rule writes elsewhere too (the
  // licence record of case 1): its records go one by one.
  std::optional<RowCopy::Plan> BatchPlan();
  // The counts, to be taken back when a batch is rolled back.
  struct Counts {
    int64_t copied, dropped;
  };
  Counts counts() const;
  void set_counts(Counts counts);
  // Records the case dropped (a key field empty), and adds that failed.
  int64_t dropped() const;
  int64_t refused() const;
  // The fields whose emptiness drops a record ("empty OKPO or FOKPO"); empty
  // text for a case that drops none.
  std::string drop_rule() const;

  struct Rules;  // the rule with its fields found; opaque outside the rules

 private:
  std::unique_ptr<Rules> rules_;
};

}  // namespace vrk::converter
