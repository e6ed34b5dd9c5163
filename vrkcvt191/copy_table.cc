#include "vrkcvt191/copy_table.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "layouts/program_tables.h"
#include "storage/error.h"
#include "storage/row_copy.h"
#include "shell/rule_lines.h"
#include "support/clock.h"
#include "support/field_slot.h"
#include "vrkcvt191/convert_record.h"
#include "vrkcvt191/follow_up.h"
#include "vrkcvt191/write_batch.h"

namespace vrk::converter {

namespace {

const CaseTables& NeedTables(int case_number) {
  const CaseTables* tables = TablesOfCase(case_number);
  if (!tables) throw std::logic_error("no conversion case " + std::to_string(case_number));
  return *tables;
}

constexpr std::string_view kRegisterLabel = "AA15";

// The summary pass's forecast for the copy of the register, and what the
// register's two fields hold without one.
void ForeseeSummary(RunState& run, const TablePrefixes& prefixes, Table& register_table) {
  const CaseTables& periods = NeedTables(kRunningHoursCase);
  Table& old_periods = layouts::Vrkcvt191Tables()[periods.old_label];
  old_periods.name_variable() = prefixes.source + "AA156";
  run.summary_forecast = ForecastSummary(old_periods, register_table);
  if (!run.summary_forecast) return;
  run.summary_forecast->no_sum = support::NeedSlot(register_table, "SUMALL").Bytes(register_table);
  run.summary_forecast->no_last = support::NeedSlot(register_table, "PREDCOUNT").Bytes(register_table);
}

}  // namespace

std::string FileOf(std::string_view prefix) {
  std::string file(prefix);
  if (file.ends_with("\\!")) file.resize(file.size() - 2);
  return file;
}

TablePrefixes PassPrefixes(std::string_view file, std::string_view extension) {
  std::string base(file);
  return {base + "." + std::string(extension) + "\\!", base + ".TPS\\!"};
}

void CopyTable(RunState& run, const TablePrefixes& prefixes, Table& source, Table& destination,
               std::string_view name, int case_number) {
  const CaseTables& tables = NeedTables(case_number);
  RecordConversion conversion(run, case_number, source, destination);

  run.PumpWindow();
  run.TSTART = support::ClockNow();
  destination.name_variable() = prefixes.destination + std::string(name);
  source.name_variable() =
      prefixes.source + std::string(tables.old_table.empty() ? name : tables.old_table);
  run.TNAME = name;
  // What the report says of the table, its figures set at its end.
  shell::TableReport report = shell::TableReport::Of(FileOf(prefixes.destination), std::string(name), "copy",
                                                         FileOf(prefixes.source) + "\\!" +
                                                             std::string(tables.old_table.empty() ? name : tables.old_table));
  report.conversion = case_number;

  // Only read: the run holds the sources against every writer, its own
  // opens included.
  if (source.OPEN(kReadOnlyShared) != 0) {
    run.LogError();
    source.CLOSE();
    return;
  }
  const int64_t n = StartProgress(run, source);
  if (ErrorCode() != 0) {  // the old table cannot even be counted
    run.LogError();
    source.CLOSE();
    return;
  }

  // A destination that cannot be made or opened ends the table with one
  // error line: none of its records is copied, so none is counted.
  if (tables.creates && destination.CREATE() != 0) {
    run.LogError();
    source.CLOSE();
    return;
  }
  if (n == 0) {
    run.report.Add(report);
    source.CLOSE();
    run.T4 = support::Elapsed(run.TSTART, support::ClockNow());
    run.LogCount(0);
    return;
  }
  if (destination.OPEN(kReadWriteShared) != 0) {
    run.LogError();
    destination.CLOSE();
    source.CLOSE();
    return;
  }

  if (tables.new_label == kRegisterLabel) ForeseeSummary(run, prefixes, destination);
  source.SET();
  int64_t records_read = 0;
  // Batches of rows copied by SQLite itself where the case allows; set up
  // before the first transaction starts, let go after the last one ended.
  std::unique_ptr<RowCopy> rows;
  if (std::optional<RowCopy::Plan> plan = conversion.BatchPlan()) {
    plan->keys_at_end = tables.creates;
    rows = std::make_unique<RowCopy>(source, destination, std::move(*plan));
  }
  {
    WriteBatch batch(run, destination);
    int64_t committed = 0;  // records counted up to the last commit
    auto settle = [&](WriteBatch::Outcome outcome) {
      if (outcome == WriteBatch::kCommitted) committed = conversion.copied();
      if (outcome == WriteBatch::kLost) conversion.set_copied(committed);
    };
    auto step = [&] {
      ++records_read;
      run.StepProgress();
      settle(batch.AfterStep());
    };
    int read = kRecordNotAvailable;
    if (rows && rows->ready()) {
      // A batch ends where a commit falls. One that could not be copied
      // whole (a value that does not fit, a refused record) goes record by
      // record, as every record would without batches.
      for (int64_t after = 0;;) {
        const RecordConversion::Counts before = conversion.counts();
        // Up to the next commit: a batch never straddles one.
        const RowCopy::Batch b = rows->Copy(after, int(kBatchRecords - run.NREC % kBatchRecords));
        if (b.read == 0) break;
        if (b.copied) {
          // A batch never reaches past the next commit, so the records it
          // took are stepped at once.
          records_read += b.read;
          run.StepProgress(b.read);
          settle(batch.AfterStep());
          after = b.last;
        } else {
          conversion.set_counts(before);
          source.RESET(ReadPosition{-1, after + 1, {}});
          for (int64_t i = 0; i < b.read && (read = source.NEXT()) == 0; ++i) {
            conversion.ConvertRecord();
            step();
          }
          if (read != 0) break;
          read = kRecordNotAvailable;
          after = source.POSITION().record;
        }
      }
    } else {
      while ((read = source.NEXT()) == 0) {
        conversion.ConvertRecord();
        step();
      }
    }
    // A read that fails before the end (a damaged file) ends the table like
    // the end would, but not silently: what follows was not copied.
    if (read != kRecordNotAvailable) run.LogError();
    settle(batch.Finish());
  }
  destination.CLOSE();
  source.CLOSE();
  EndProgress(run, conversion.copied());
  run.LogMisfits(source.misfits());
  report.read = records_read;
  report.written = conversion.copied() - conversion.refused();
  report.dropped = conversion.dropped();
  report.dropped_by = conversion.drop_rule();
  report.refused = conversion.refused();
  report.stored = n;
  run.report.Add(report);
  run.Append(shell::RuleLines(report));

  if (case_number == kRunningHoursCase) {
    Table& aa15 = layouts::Vrkcvt191Tables()["AA15"];
    aa15.name_variable() = prefixes.destination + "AA15";
    SetPeriods(run, destination);
    SumRunningHours(run, aa15, destination);
  }
}

void CopyTable(RunState& run, const TablePrefixes& prefixes, std::string_view name, int case_number) {
  const CaseTables& tables = NeedTables(case_number);
  layouts::ProgramTables& program = layouts::Vrkcvt191Tables();
  CopyTable(run, prefixes, program[tables.old_label], program[tables.new_label], name, case_number);
}

}  // namespace vrk::converter
