#include "stepcvt/upgrade_table.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "storage/crash_point.h"
#include "storage/error.h"
#include "storage/text1251.h"
#include "support/clock.h"
#include "support/field_slot.h"
#include "support/file_error_texts.h"
#include "support/misfit_count.h"
#include "stepcvt/log_texts.h"

namespace vrk::stepcvt {

namespace {

const std::string kSeparator = "\\!";
const std::string kCrLf = "\r\n";

std::string U(const std::string& cp1251) { return ToUtf8(cp1251); }
std::string Code() { return std::to_string(ErrorCode()); }
std::string Text() { return ToUtf8(support::OperatorErrorText()); }

// The result of opening the table `name` in `t`'s layout; the table is left closed.
int Probe(Table& t, const std::string& name, int mode = kReadWriteShared) {
  t.name_variable() = name;
  int code = t.OPEN(mode);
  t.CLOSE();
  return code;
}

int64_t CountOf(Table& t, const std::string& name) {
  t.name_variable() = name;
  if (t.OPEN(kReadWriteShared) != 0) return 0;
  int64_t n = t.RECORDS();
  t.CLOSE();
  return n;
}

// What a move of records came to, counted in the tables themselves.
struct Moved {
  int64_t read = 0;     // records in the scratch table when the move began
  int64_t written = 0;  // records the new table gained, as committed
  int64_t left = 0;     // records still in the scratch table: read - written
  bool stopped = false; // a failure ended the move; the error state says which
  bool removed = false; // the scratch table went in the move's last transaction
  support::MisfitCount misfits;  // records with a value that did not fit: they stay
};

// Ends the open transaction; on failure everything since the last commit is
// back where it was.
bool Commit() {
  if (COMMIT() == 0) return true;
  const SavedError failure;  // with the file's own reason, a full disk say
  ROLLBACK();
  failure.Restore();
  return false;
}

// Records of a batch where no commit falls (a table moved in one transaction).
constexpr int kBatchRecords = 2000;
// Records of a batch while the whole table may still move at once.
constexpr int kWholeTableBatchRecords = 20000;

// The records of `from` into `to` by the rule, each add and the delete of its
// old record in one transaction, committed every `commit_every` records. The
// records between two commits move as one batch inside the database where
// the rule allows; a batch that meets a value that does not fit, a refused
// record or a failure goes back whole and moves record by record, so that
// each of its records ends as it would without batches.
//
// Where batches can move the table, the whole table first moves in one
// transaction: the batches leave their records in the scratch table, which
// is removed in that same transaction, as rewriting its pages record by
// record would cost as much again as the copy. The first batch that does
// not copy clean deletes what went before it from the scratch table, and the
// move goes on as above.
Moved MoveRecords(StepRun& run, Table& from, Table& to, const Upgrade& u) {
  Moved m;
  m.read = from.RECORDS();
  // Counted as they commit, not in the tables afterwards: after a failure
  // such as a full disk a count may fail too, and the log would say that
  // nothing waits in the scratch table.
  int64_t uncommitted = 0;
  from.SET();
  run.SetStep(m.read);
  std::unique_ptr<RowCopy> rows;
  if (std::optional<RowCopy::Plan> plan = MovePlan(u)) rows = std::make_unique<RowCopy>(from, to, std::move(*plan));
  int failure = LOGOUT(u.lock_wait, {&to, &from});
  // One record by the record path: false at the end of the table or on a failure.
  auto one = [&] {
    if (from.NEXT() != 0) {
      // The end of the table, or a read that failed.
      if (ErrorCode() != kRecordNotAvailable) failure = ErrorCode();
      return false;
    }
    // A record with a value that did not fit stays as it is: no part of it,
    // nor anything the rule makes of it, moves.
    if (!m.misfits.Add(from)) {
      u.rule(to, from);
      CrashPoint("record");
      if (to.ADD() == 0) {
        if (u.companion) {
          u.companion_rule(*u.companion, to);
          if (u.companion->ADD() != 0 && ErrorCode() != kDuplicateKey) failure = ErrorCode();
        }
        if (failure == 0 && from.DELETE() != 0) failure = ErrorCode();
        if (failure == 0) ++uncommitted;
      } else if (ErrorCode() != kDuplicateKey) {
        failure = ErrorCode();  // a refused record stays where it is; anything else stops the move
      }
    }
    if (failure != 0) return false;
    run.ShowProgress();
    return true;
  };
  auto commit_due = [&] { return u.commit_every > 0 && run.RecCount % u.commit_every == 0; };
  auto commit = [&] {
    if (!Commit()) {
      failure = ErrorCode();
      return;
    }
    m.written += std::exchange(uncommitted, 0);
    failure = LOGOUT(u.lock_wait, {&to, &from});
  };
  // A batch of up to `want` records after record number `after`; false when
  // it did not copy (nothing of it was written).
  int64_t after = 0, done = 0;
  auto batch = [&](int want, bool keep_source, RowCopy::Batch& b) {
    // The crash points the batch's records would pass one by one.
    for (int64_t i = 0; i < std::min<int64_t>(want, m.read - done); ++i) CrashPoint("record");
    b = rows->Copy(after, want, keep_source);
    if (!b.copied) return false;
    done += b.read;
    for (int64_t i = 0; i < b.read; ++i) run.ShowProgress();
    uncommitted += b.written;
    after = b.last;
    return true;
  };
  if (rows && rows->ready()) {
    bool whole = true;
    for (RowCopy::Batch b; failure == 0 && whole;) {
      if (!batch(kWholeTableBatchRecords, true, b)) {
        whole = false;
        if (after > 0 && !rows->Erase(0, after)) failure = ErrorCode();
      } else if (b.read == 0) {
        break;
      }
    }
    if (failure == 0 && whole) {
      // Every record moved: the scratch table goes with them.
      rows.reset();
      from.CLOSE();
      if (from.REMOVE() != 0) failure = ErrorCode();
      m.removed = failure == 0;
    }
    for (RowCopy::Batch b; failure == 0 && !whole;) {
      const int want = u.commit_every > 0 ? u.commit_every - run.RecCount % u.commit_every : kBatchRecords;
      if (batch(want, false, b)) {
        if (b.read == 0) break;
      } else {
        done += b.read;
        from.RESET(ReadPosition{-1, after + 1, {}});
        int64_t i = 0;
        while (i < b.read && one()) ++i;
        if (i < b.read) break;  // a failure, or the end
        after = from.POSITION().record;
      }
      if (commit_due()) commit();
    }
  } else {
    while (failure == 0 && one())
      if (commit_due()) commit();
  }
  // On a failure the open batch goes back: its records are all still in the
  // scratch table, none in the new one.
  if (failure == 0 && !Commit()) failure = ErrorCode();
  rows.reset();
  const SavedError why;  // the failure's, with its reason, or none
  if (failure != 0) ROLLBACK();
  else m.written += uncommitted;
  m.stopped = failure != 0;
  m.removed = m.removed && !m.stopped;
  m.left = m.read - m.written;
  why.Restore();
  return m;
}

// Opens the companion table, making it when there is none.
int OpenCompanion(const Upgrade& u) {
  Table& t = *u.companion;
  t.name_variable() = u.companion_name;
  int code = t.OPEN(kReadWriteShared);
  if (code == kFileNotFound && t.CREATE() == 0) code = t.OPEN(kReadWriteShared);
  return code;
}

// The records of the scratch table into the new table N, both existing;
// then the scratch table is removed when it is empty, or kept for the
// records the new table refused.
Upgraded Move(StepRun& run, const Upgrade& u, const TableNames& names, const std::string& scratch) {
  Table& from = u.old_table;
  Table& to = u.new_table;
  to.name_variable() = u.name;
  from.name_variable() = scratch;
  if (to.OPEN(kReadWriteShared) != 0 || from.OPEN(kReadWriteShared) != 0 ||
      (u.companion && OpenCompanion(u) != 0)) {
    std::string code = Code(), text = Text();
    to.CLOSE();
    from.CLOSE();
    if (u.companion) u.companion->CLOSE();
    ++run.failures;
    run.AppendOutcome(texts::FillText(texts::kOpenFailed, {U(u.name), code, text, U(scratch)}));
    return Upgraded::kFailed;
  }
  Moved m = MoveRecords(run, from, to, u);
  std::string code = Code(), text = Text();
  to.CLOSE();
  from.CLOSE();
  if (u.companion) u.companion->CLOSE();
  auto report = vrk::shell::TableReport::Of(names.file, names.table, "upgrade");
  report.read = m.read;
  report.written = m.written;
  report.refused = m.left;
  if (m.stopped) {
    ++run.failures;
    report.kept_in = scratch;
    run.report.Add(report);
    run.AppendOutcome(texts::FillText(texts::kMoveStopped, {code, text, std::to_string(m.left), U(scratch)}));
    run.LogMisfits(u.name, m.misfits);
    run.ResetProgress();
    return Upgraded::kFailed;
  }
  std::string kept = scratch;
  if (m.left == 0 && !m.removed) {
    from.name_variable() = scratch;
    if (from.REMOVE() != 0) {
      ++run.failures;
      run.AppendLine(texts::FillText(texts::kRemoveFailed, {U(scratch), Code(), Text()}));
    }
  } else if (scratch != names.kept && Probe(from, names.kept) == kFileNotFound) {
    // The refused records free the scratch name for the tables that follow.
    from.name_variable() = scratch;
    if (from.RENAME(names.kept) == 0) kept = names.kept;
  }
  if (run.style.outcome_after_name) run.ShowProgress();  // the table's own final time
  run.LogDone();
  if (m.left > 0) {
    ++run.failures;
    run.kept_aside = true;
    report.kept_in = kept;
    run.LogMisfits(u.name, m.misfits);
    if (int64_t refused = m.left - m.misfits.records(); refused > 0)
      run.AppendLine(texts::FillText(texts::kKept, {std::to_string(refused), U(kept)}));
    if (m.misfits.records() > 0)
      run.AppendLine(texts::FillText(texts::kMisfitsKept, {std::to_string(m.misfits.records()), U(kept)}));
  }
  run.report.Add(report);
  run.ResetProgress();
  return Upgraded::kConverted;
}

// Takes up the records an earlier run left in `scratch`.
Upgraded Resume(StepRun& run, const Upgrade& u, const TableNames& names, const std::string& scratch) {
  const std::string count = std::to_string(CountOf(u.old_table, scratch));
  const bool interrupted = scratch == names.scratch || std::count(run.set_aside.begin(), run.set_aside.end(), u.name);
  run.AppendLine(interrupted ? texts::FillText(texts::kResumed, {U(u.name), U(scratch), count})
                             : texts::FillText(texts::kRetried, {U(scratch), count, U(u.name)}));
  run.StartLine(u.name);
  int code = Probe(u.new_table, u.name);
  if (code == kFileNotFound) {
    // The run stopped between the rename and the making of the new table.
    u.new_table.name_variable() = u.name;
    code = u.new_table.CREATE();
  }
  if (code != 0) {
    ++run.failures;
    run.AppendOutcome(texts::FillText(texts::kNotNewLayout, {Code(), Text(), U(scratch)}));
    return Upgraded::kFailed;
  }
  return Move(run, u, names, scratch);
}

}  // namespace

std::optional<RowCopy::Plan> MovePlan(const Upgrade& u) {
  if (!u.by_name || u.companion) return std::nullopt;
  const Table& to = u.new_table;
  const Table& from = u.old_table;
  const size_t to_fields = to.layout().layout().fields.size();
  std::vector<bool> set(to_fields), read(to_fields);
  for (const std::string& name : u.rule_sets) set[support::NeedSlot(to, name).index] = true;
  for (const std::string& name : u.rule_reads) read[support::NeedSlot(to, name).index] = true;
  RowCopy::Plan plan;
  for (const std::string& name : u.rule_reads_old) plan.loaded.push_back(support::NeedSlot(from, name).index);
  plan.same_as.assign(to_fields, -1);
  plan.move = true;
  for (const support::FieldPair& p : u.by_name->pairs()) {
    const size_t t = support::FieldIndexAt(to, p.to_offset), f = support::FieldIndexAt(from, p.from_offset);
    const bool unchanged = !set[t] && support::MovesUnchanged(p);
    if (unchanged) plan.same_as[t] = int(f);
    // A field the rule sets only at times keeps the copy's value otherwise.
    if (!unchanged || read[t] || set[t]) plan.loaded.push_back(f);
  }
  plan.row = [&u](int64_t) {
    u.rule(u.new_table, u.old_table);
    return true;
  };
  return plan;
}

TableNames NamesOf(const std::string& name) {
  TableNames n;
  size_t at = name.rfind(kSeparator);
  n.file = at == std::string::npos ? std::string() : name.substr(0, at);
  n.table = at == std::string::npos ? name : name.substr(at + kSeparator.size());
  const std::string prefix = at == std::string::npos ? std::string() : n.file + kSeparator;
  n.scratch = prefix + "TMP";
  n.kept = prefix + "TMP_" + n.table;
  return n;
}

std::string EarlierScratch(const Upgrade& u, int mode) {
  const TableNames names = NamesOf(u.name);
  if (Probe(u.old_table, names.scratch, mode) == 0 && Probe(u.old_table, u.name, mode) != 0) {
    // A scratch table stands beside its table in the new layout. A missing
    // table tells nothing when another table shares the old layout; a later
    // one of them in the new layout was the move cut short.
    const int table = Probe(u.new_table, u.name, mode);
    const auto& shared = u.old_layout_shared_by;
    bool ours = table == 0 || (table == kFileNotFound && shared.empty());
    auto self = std::find(shared.begin(), shared.end(), u.name);
    for (auto later = self == shared.end() ? self : self + 1; later != shared.end(); ++later)
      if (Probe(u.new_table, *later, mode) == 0) ours = false;
    if (ours) return names.scratch;
  }
  if (Probe(u.old_table, names.kept, mode) == 0) return names.kept;
  return {};
}

void FreeScratchNames(StepRun& run, const std::vector<Upgrade>& plan) {
  for (auto owner = plan.begin(); owner != plan.end(); ++owner) {
    const TableNames names = NamesOf(owner->name);
    if (EarlierScratch(*owner) != names.scratch) continue;
    const bool needed = std::any_of(plan.begin(), owner, [&](const Upgrade& earlier) {
      return NamesOf(earlier.name).file == names.file && Probe(earlier.old_table, earlier.name) == 0;
    });
    if (!needed || Probe(owner->old_table, names.kept) != kFileNotFound) continue;
    owner->old_table.name_variable() = names.scratch;
    if (owner->old_table.RENAME(names.kept) != 0) continue;  // the table that needs the name says so
    run.set_aside.push_back(owner->name);
    run.AppendLine(texts::FillText(texts::kScratchSetAside, {U(names.scratch), U(owner->name), U(names.kept)}));
  }
}

namespace {

// The table renamed to the scratch name and made anew under N in the new
// layout, in one transaction: both happen or neither. False, with the line
// that says why, when the table was left as it was.
bool RenameAndCreate(StepRun& run, const Upgrade& u, const TableNames& names) {
  Table& old_table = u.old_table;
  old_table.name_variable() = u.name;
  int code = old_table.OPEN(kReadWriteShared);
  if (code == 0) code = LOGOUT(u.lock_wait, {&old_table});
  old_table.CLOSE();
  if (code != 0) {
    ++run.failures;
    run.AppendOutcome(texts::FillText(texts::kRenameFailed, {U(names.scratch), Code(), Text()}));
    return false;
  }
  CrashPoint("rename");
  if (old_table.RENAME(names.scratch) != 0) {
    std::string code_text = Code(), text = Text();
    ROLLBACK();
    ++run.failures;
    run.AppendOutcome(texts::FillText(texts::kRenameFailed, {U(names.scratch), code_text, text}));
    return false;
  }
  u.new_table.name_variable() = u.name;
  CrashPoint("create");
  if (u.new_table.CREATE() != 0 || !Commit()) {
    std::string code_text = Code(), text = Text();
    ROLLBACK();
    ++run.failures;
    run.AppendOutcome(texts::FillText(texts::kCreateFailed, {code_text, text}));
    return false;
  }
  return true;
}

// The companion table's state before anything moves: 0 when it opens in its
// layout or is not there yet (the move makes it).
int ProbeCompanion(const Upgrade& u) {
  if (!u.companion) return 0;
  int code = Probe(*u.companion, u.companion_name);
  return code == kFileNotFound ? 0 : code;
}

// From the scratch name being free on: rename, create, move.
Upgraded Convert(StepRun& run, const Upgrade& u, const TableNames& names) {
  // The scratch name must be free: a rename never replaces a table.
  if (Probe(u.old_table, names.scratch) != kFileNotFound) {
    ++run.failures;
    run.AppendOutcome(texts::FillText(texts::kScratchTaken, {U(names.scratch)}));
    return Upgraded::kFailed;
  }
  if (ProbeCompanion(u) != 0) {
    ++run.failures;
    run.AppendOutcome(texts::FillText(texts::kCompanionFailed, {U(u.companion_name), Code(), Text()}));
    return Upgraded::kFailed;
  }
  if (!RenameAndCreate(run, u, names)) return Upgraded::kFailed;
  return Move(run, u, names, names.scratch);
}

}  // namespace

Upgraded UpgradeTable(StepRun& run, const Upgrade& u) {
  run.TableStart = support::ClockNow();
  run.StepName = u.name;
  const TableNames names = NamesOf(u.name);
  if (std::string scratch = EarlierScratch(u); !scratch.empty()) return Resume(run, u, names, scratch);

  run.StartLine(u.name);
  if (Probe(u.new_table, u.name) == 0) {
    run.Append(FromUtf8(" Уже сконвертирован !") + kCrLf);
    return Upgraded::kAlready;
  }
  if (int code = Probe(u.old_table, u.name); code != 0) {
    run.LogFailure(code, u.name);
    return Upgraded::kFailed;
  }
  return Convert(run, u, names);
}

Upgraded UpgradeTableOldFirst(StepRun& run, const Upgrade& u) {
  run.StepName = u.name;
  const TableNames names = NamesOf(u.name);
  if (std::string scratch = EarlierScratch(u); !scratch.empty()) return Resume(run, u, names, scratch);

  if (int code = Probe(u.old_table, u.name); code != 0) {
    run.LogFailure(code, u.name);
    return code == kInvalidRecordDeclaration ? Upgraded::kAlready : Upgraded::kFailed;
  }
  return Convert(run, u, names);
}

}  // namespace vrk::stepcvt
