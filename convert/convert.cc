#include "convert/convert.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "convert/f121_record.h"
#include "convert/register_state.h"
#include "convert/run_log.h"
#include "layouts/program_tables.h"
#include "shell/originals.h"
#include "shell/run_header.h"
#include "shell/verdict.h"
#include "storage/crash_point.h"
#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/row_copy.h"
#include "storage/text1251.h"
#include "shell/in_place_session.h"
#include "shell/restore.h"
#include "shell/program_options.h"
#include "shell/run_report.h"
#include "support/stop_request.h"
#include "ui/standard_windows.h"
#include "support/file_error_texts.h"
#include "ui/window.h"

namespace vrk::convert {

namespace {

constexpr const char* kProgram = "convert";
constexpr int kBatch = 1000;
// Records of a batch while the whole of TMP may still move in one transaction.
constexpr int kWholeTableBatch = 20000;
constexpr int kLockWaitSeconds = 10;

// The current storage error as CheckError shows it.
std::string ErrorMessage() {
  return "Error: " + ToUtf8(ErrorCode() == kFileSystemError ? FileErrorText() : ErrorText());
}

// The same in the kit's own lines, with the engine's message said in Russian
// beside it: "Error: database disk image is malformed (файл базы данных
// повреждён)".
std::string ExplainedErrorMessage() {
  if (ErrorCode() != kFileSystemError) return ErrorMessage();
  const std::string russian = ToUtf8(support::RussianFileErrorText(FileErrorText()));
  return russian.empty() ? ErrorMessage() : ErrorMessage() + " (" + russian + ")";
}

class Run {
 public:
  Run(ui::Backend& backend, shell::BackupChoice backups)
      : backend_(backend),
        backups_(backups),
        tables_(layouts::Program::Convert),
        in_(tables_["IN"]),
        f121_(tables_["F121"]),
        record_(in_, f121_),
        log_(backend) {}

  ExitStatus Go();

 private:
  bool Rename();
  bool OpenTables(bool fresh, bool make_f121);
  void PutBack(bool f121_made);
  enum class Moved { kMoved, kRefused, kEnd, kFailed };
  // One record of TMP by the record path: moved, refused (logged), or the end
  // of the table or a failure (logged, the transaction gone).
  Moved CopyRecord(const std::function<void()>& show);
  RowCopy::Plan MovePlan();
  void Copy(ui::Window& window);
  // How far MoveWhole went: every record moved (TMP to go), all but those
  // Convert refused (TMP holds only those), part of TMP, or a failure.
  enum class Whole { kAllMoved, kMoved, kPartly, kFailed };
  Whole MoveWhole(RowCopy& rows, const std::function<void()>& show, int64_t& after, int64_t& batch);
  bool RemoveScratch();
  bool Take(const RowCopy::Batch& b, const std::function<void()>& show, int64_t& after, int64_t& batch,
            std::vector<int64_t>* refused);
  bool Commit(int64_t batch);
  bool CommitAndBegin(int64_t& batch);
  void Refuse(const std::string& why);
  void Fail(const std::string& what);
  ExitStatus Finish();
  // The end of the run's marks and backups, said in the log.
  void EndSession(ExitStatus status);
  ExitStatus EndCopy();
  void WriteReport(ExitStatus status);
  void WriteVerdict(ExitStatus status);
  bool Stopped() const { return failure_.starts_with("Перенос остановлен"); }
  // " Журнал: <file>." when the log has one.
  std::string LogNote() const { return log_.name().empty() ? "" : " Журнал: " + log_.name() + "."; }
  // CheckError: "Error: " and the text of the last storage operation's
  // failure in a message box, and in the log.
  bool CheckError() {
    if (ErrorCode() == 0) return false;
    Fail(ErrorMessage());
    backend_.Message(failure_, {}, ui::MessageKind::kError);
    return true;
  }

  ui::Backend& backend_;
  shell::BackupChoice backups_;
  layouts::ProgramTables tables_;
  Table& in_;    // the older layout, read from TMP
  Table& f121_;  // the newer layout
  F121Record record_;
  shell::InPlaceSession session_;  // ended when the run is
  RunLog log_;
  int64_t total_ = 0, read_ = 0, moved_ = 0, refused_ = 0;
  bool scratch_removed_ = false;  // TMP went in the move's own transaction
  std::string failure_;  // what ended the run before its end, UTF-8
  std::string first_problem_;  // the first refusal or failure, UTF-8
  std::string kept_;  // what stays in TMP, when the run is not done
  std::string closing_message_;  // shown once the log and the report are complete
};

ExitStatus Run::Go() {
  // Opening the register would play a journal beside it: it is judged first.
  std::vector<std::string> settled;
  std::string refusal = shell::SettleJournals(kProgram, {kRegisterFile}, true, &settled);
  const RegisterState state = refusal.empty() ? InspectRegister(tables_) : RegisterState{};
  const Decision decision = refusal.empty() ? Decide(state) : Decision{Plan::kRefuse, refusal};
  if (decision.plan != Plan::kRefuse) refusal = session_.Begin(kProgram, {kRegisterFile}, backups_);
  if (decision.plan == Plan::kRefuse || !refusal.empty()) {
    backend_.Message(refusal.empty() ? decision.message : refusal, {}, ui::MessageKind::kWarning);
    return kRefused;
  }
  log_.Open();
  const std::string header =
      shell::HeaderText({kProgram, "F121 в REG_MT.TPS, старый формат -> новый",
                         session_.Originals({kRegisterFile}).plan});
  for (size_t at = 0, end; (end = header.find('\n', at)) != std::string::npos; at = end + 1)
    log_.Line(std::string_view(header).substr(at, end - at));
  for (const std::string& line : settled) log_.Line(line);
  for (const std::string& line : session_.lines()) log_.Line(line);
  log_.Line(decision.message);
  const bool fresh = decision.plan == Plan::kConvert;
  if (fresh && !Rename()) {
    EndSession(kDone);  // nothing was changed
    return kRefused;
  }
  if (!OpenTables(fresh, fresh || state.f121.layout == FoundTable::kAbsent)) {
    EndSession(kFailures);
    return kFailures;
  }

  std::unique_ptr<ui::Window> window = backend_.Open(ui::ConvertProgressWindow());
  window->NextEvent();  // opened
  try {
    support::SetRunning(true);
    Copy(*window);
  } catch (const support::RunStopped& stop) {
    ROLLBACK();
    Fail("Перенос остановлен (сигнал " + std::to_string(stop.signal) + ").");
  }
  support::SetRunning(false);
  ExitStatus status = Finish();
  window->Close();
  return status;
}

// Tests the older layout and the locks before anything changes, then moves
// F121 to the scratch name.
bool Run::Rename() {
  in_.name_variable() = kF121Name;
  if (in_.OPEN(kReadWriteDenyWrite) == 0) in_.CLOSE();
  if (CheckError()) return false;
  CrashPoint("rename");
  in_.RENAME(kScratchName);
  return !CheckError();
}

bool Run::OpenTables(bool fresh, bool make_f121) {
  in_.name_variable() = kScratchName;
  f121_.name_variable() = kF121Name;
  bool made = false;
  if (in_.OPEN(kReadWriteDenyWrite) == 0 && make_f121) {
    CrashPoint("table");
    made = f121_.CREATE() == 0;
  }
  if (ErrorCode() == 0) f121_.OPEN(kReadWriteDenyWrite);
  if (ErrorCode() == 0) return true;
  // Put back before the message box, so that the register is whole however
  // the program ends.
  if (fresh) PutBack(made);
  CheckError();
  return false;
}

// Undoes the start of a fresh run that could not go on: F121, made empty,
// goes again, and TMP takes back its name.
void Run::PutBack(bool f121_made) {
  SavedError failure;
  in_.CLOSE();
  f121_.CLOSE();
  if (f121_made) f121_.REMOVE();
  in_.name_variable() = kScratchName;
  if (in_.RENAME(kF121Name) == 0) {
    log_.Line("Таблица F121 возвращена на место без изменений.");
  } else {
    log_.Line("Таблицу F121 не удалось вернуть на место (" + ExplainedErrorMessage() + "): она в REG_MT.TPS под именем TMP; "
              "следующий запуск продолжит перевод.");
  }
  failure.Restore();
}

// The rule of a record as a move in batches inside the database: every field
// of F121 from the buffer that Convert fills, every field of TMP read for it.
RowCopy::Plan Run::MovePlan() {
  RowCopy::Plan plan;
  plan.same_as.assign(f121_.layout().layout().fields.size(), -1);
  for (size_t f = 0; f < in_.layout().layout().fields.size(); ++f) plan.loaded.push_back(f);
  plan.row = [this](int64_t) { return !record_.Convert().has_value(); };
  plan.move = true;
  plan.keep_refused = true;
  return plan;
}

Run::Moved Run::CopyRecord(const std::function<void()>& show) {
  support::StopIfRequested();
  if (in_.NEXT() != 0) {
    if (ErrorCode() != kRecordNotAvailable) Fail("Чтение TMP прервано: " + ExplainedErrorMessage());
    return Moved::kEnd;
  }
  ++read_;
  show();
  if (std::optional<std::string> why = record_.Convert()) {
    Refuse(*why);
    return Moved::kRefused;
  }
  CrashPoint("record");
  if (f121_.ADD() != 0) {
    if (ErrorCode() == kDuplicateKey) {
      Refuse("в F121 уже есть запись с таким ключом (ID и MAX или IDM)");
      return Moved::kRefused;
    }
    // Anything else may have cost the transaction: nothing more is moved.
    Fail("Запись в F121: " + ExplainedErrorMessage());
    ROLLBACK();
    return Moved::kFailed;
  }
  if (in_.DELETE() != 0) {
    Fail("Удаление из TMP: " + ExplainedErrorMessage());
    ROLLBACK();
    return Moved::kFailed;
  }
  return Moved::kMoved;
}

// The whole of TMP first moves in one transaction (MoveWhole); where that
// cannot be, the records of TMP move into F121 committed every kBatch
// records moved. Those between two commits move as one batch inside the
// database, less the records Convert refuses: they stay in TMP and are read
// again one by one, so that each refusal is logged as it would be. A batch
// that meets a record F121 refuses, or a failure, goes back whole and moves
// record by record.
void Run::Copy(ui::Window& window) {
  const int64_t total = total_ = in_.RECORDS();
  backend_.SetRunTotal(long(total));
  in_.SET();
  auto rows = std::make_unique<RowCopy>(in_, f121_, MovePlan());
  if (LOGOUT(kLockWaitSeconds, {&in_, &f121_}) != 0) return Fail("Нет транзакции: " + ExplainedErrorMessage());
  auto show = [&] {
    window.SetValue("?COUNT", long(read_));
    window.SetProgressNote("F121", long(read_), long(total));
    window.Redraw();
  };
  int64_t batch = 0;
  int64_t after = 0;
  if (rows->ready()) {
    const Whole whole = MoveWhole(*rows, show, after, batch);
    if (whole == Whole::kFailed) return;
    if (whole == Whole::kAllMoved) {
      rows.reset();
      if (!RemoveScratch()) return;
    }
    if (whole != Whole::kPartly) {
      if (!Commit(batch)) scratch_removed_ = false;  // back with the records
      return;
    }
    // What the whole move took before the batch that did not copy.
    if (batch > 0 && !CommitAndBegin(batch)) return;
  }
  for (;;) {
    int64_t read = -1;  // the rows the record path is to take; -1: up to the end
    if (rows->ready()) {
      support::StopIfRequested();
      const RowCopy::Batch b = rows->Copy(after, int(kBatch - batch));
      if (b.read == 0) break;
      if (b.copied) {
        if (!Take(b, show, after, batch, nullptr)) return;
      } else {
        in_.RESET(ReadPosition{-1, after + 1, {}});
        read = b.read;
      }
    }
    for (; read != 0 && batch < kBatch; read = read > 0 ? read - 1 : read) {
      const Moved moved = CopyRecord(show);
      if (moved == Moved::kFailed) return;
      if (moved == Moved::kEnd) break;
      if (moved == Moved::kMoved) ++batch;
      after = in_.POSITION().record;
    }
    if (batch == kBatch) {
      if (!CommitAndBegin(batch)) return;
    } else if (read != 0) {
      break;  // the end of TMP
    }
  }
  Commit(batch);
}

// The whole of TMP into F121 in the open transaction: the batches leave
// their rows in TMP, which at the end goes in the same transaction, or, when
// Convert refused records, keeps only those; rewriting TMP's pages batch by
// batch would cost as much again as the copy. A batch that does not copy
// clean (a record F121 refuses, a failure) ends it: what went before leaves
// TMP, still in the transaction, and the move goes on from `after` with
// `batch` records uncommitted.
Run::Whole Run::MoveWhole(RowCopy& rows, const std::function<void()>& show, int64_t& after, int64_t& batch) {
  std::vector<int64_t> refused;  // the record numbers that stay in TMP
  for (;;) {
    // The crash points the batch's records would pass one by one.
    for (int64_t i = 0; i < std::min<int64_t>(kWholeTableBatch, total_ - read_); ++i) CrashPoint("record");
    support::StopIfRequested();
    const RowCopy::Batch b = rows.Copy(after, kWholeTableBatch, true);
    if (!b.copied) {
      if (after > 0 && !rows.Erase(0, after, refused)) {
        Fail("Удаление из TMP: " + ExplainedErrorMessage());
        ROLLBACK();
        return Whole::kFailed;
      }
      return Whole::kPartly;
    }
    if (b.read == 0) break;
    if (!Take(b, show, after, batch, &refused)) return Whole::kFailed;
  }
  if (refused.empty()) return Whole::kAllMoved;
  if (!rows.KeepOnly(refused)) {
    Fail("Удаление из TMP: " + ExplainedErrorMessage());
    ROLLBACK();
    return Whole::kFailed;
  }
  return Whole::kMoved;
}

// A batch that copied, counted; the records the rule refused stayed in TMP:
// each is read again by the record path, which logs why, and those it
// refuses again are named in `refused`. False on a failure (logged, the
// transaction gone).
bool Run::Take(const RowCopy::Batch& b, const std::function<void()>& show, int64_t& after, int64_t& batch,
               std::vector<int64_t>* refused) {
  read_ += b.read - int64_t(b.kept.size());
  batch += b.written;
  after = b.last;
  show();
  for (int64_t kept : b.kept) {
    in_.RESET(ReadPosition{-1, kept, {}});
    const Moved moved = CopyRecord(show);
    if (moved == Moved::kFailed) return false;
    if (moved == Moved::kMoved) ++batch;  // added, and gone from TMP
    if (moved == Moved::kRefused && refused) refused->push_back(kept);
  }
  return true;
}

// TMP, emptied by the move, removed within the move's transaction.
bool Run::RemoveScratch() {
  CrashPoint("unlink");
  in_.CLOSE();
  in_.name_variable() = kScratchName;
  if (in_.REMOVE() != 0) {
    Fail("Таблица TMP не удалена: " + ExplainedErrorMessage());
    ROLLBACK();
    return false;
  }
  scratch_removed_ = true;
  return true;
}

// The batch committed and the next transaction begun, `batch` back to 0.
bool Run::CommitAndBegin(int64_t& batch) {
  if (!Commit(batch) || LOGOUT(kLockWaitSeconds, {&in_, &f121_}) != 0) {
    if (failure_.empty()) Fail("Нет транзакции: " + ExplainedErrorMessage());
    return false;
  }
  batch = 0;
  return true;
}

bool Run::Commit(int64_t batch) {
  if (COMMIT() != 0) {
    Fail("Пакет записей не сохранён: " + ExplainedErrorMessage());
    return false;
  }
  moved_ += batch;
  return true;
}

void Run::Refuse(const std::string& why) {
  ++refused_;
  if (first_problem_.empty()) first_problem_ = "не перенесена запись " + record_.Describe() + ": " + why;
  log_.Line("Не перенесена запись " + record_.Describe() + ": " + why + ".");
}

void Run::Fail(const std::string& what) {
  if (failure_.empty()) failure_ = what;
  if (first_problem_.empty()) first_problem_ = what;
  log_.Line(what);
}

// The end of the copy, then the run's report beside its log.
ExitStatus Run::Finish() {
  const ExitStatus status = EndCopy();
  EndSession(status);
  WriteReport(status);
  WriteVerdict(status);
  if (!closing_message_.empty()) backend_.Message(closing_message_, {}, ui::MessageKind::kWarning);
  return status;
}

void Run::EndSession(ExitStatus status) {
  for (const std::string& line : session_.End(status == kDone)) log_.Line(line);
}

// The JSON report of the run, as every program of the kit writes one:
// "convert-YYYYMMDD-HHMMSS.json" beside the log.
void Run::WriteReport(ExitStatus status) {
  const std::string& log = log_.name();
  if (log.empty()) return;
  shell::RunReport report;
  auto table = shell::TableReport::Of(kRegisterFile, "F121", "upgrade", "REG_MT.TPS\\!TMP");
  table.read = read_;
  table.written = moved_;
  table.refused = read_ - moved_;  // refused, or in a batch that went back: in TMP still
  if (status != kDone) table.kept_in = "REG_MT.TPS\\!TMP";
  report.Add(table);
  const std::string name = log.substr(0, log.size() - 4) + ".json";
  const char* outcome = status == kDone ? "done" : Stopped() ? "stopped" : "failures";
  if (report.Write(name, kProgram, {}, outcome)) log_.Line("Отчёт: " + name);
}

// The verdict, the log's last line.
void Run::WriteVerdict(ExitStatus status) {
  shell::VerdictFacts verdict;
  verdict.end = status == kDone ? shell::RunEnd::kDone : Stopped() ? shell::RunEnd::kStopped : shell::RunEnd::kFailures;
  if (Stopped()) verdict.cause = failure_;
  if (status != kDone && !first_problem_.empty() && !(Stopped() && first_problem_ == failure_))
    verdict.failure = {"F121", first_problem_, 0};
  const shell::OriginalsWords originals = session_.Originals({kRegisterFile});
  verdict.originals = status == kDone ? originals.done : originals.not_done;
  verdict.next = kept_;
  log_.Line(shell::VerdictLine(verdict));
}

ExitStatus Run::EndCopy() {
  const int64_t left = in_.is_open() ? in_.RECORDS() : -1;
  in_.CLOSE();
  f121_.CLOSE();
  log_.Line("Прочитано записей: " + std::to_string(read_) + ", перенесено: " + std::to_string(moved_) +
            ", не перенесено: " + std::to_string(refused_) + ".");
  if (scratch_removed_ && failure_.empty()) {  // committed with the move
    log_.Line("Таблица TMP удалена." + LogNote());
    return kDone;
  }
  if (left == 0 && failure_.empty()) {
    CrashPoint("unlink");
    in_.name_variable() = kScratchName;
    if (in_.REMOVE() == 0) {
      log_.Line("Таблица TMP удалена." + LogNote());
      return kDone;
    }
    Fail("Таблица TMP не удалена: " + ExplainedErrorMessage());
  }
  std::string kept = "В REG_MT.TPS оставлена таблица TMP";
  if (left > 0) kept += " (записей: " + std::to_string(left) + ")";
  if (!failure_.empty())
    kept += " с тем, что не перенесено: когда причина устранена, следующий запуск продолжит перенос.";
  else
    kept += ": исправьте названные в журнале записи, и следующий запуск перенесёт их.";
  log_.Line(kept + LogNote());
  kept_ = kept;
  closing_message_ = (failure_.empty() ? "" : failure_ + "\n") + kept + LogNote();
  return kFailures;
}

}  // namespace

ExitStatus Convert(ui::Backend& backend, shell::BackupChoice backups) {
  Run run(backend, backups);
  return run.Go();
}

ExitStatus CheckOnly() {
  std::vector<std::string> pending;
  if (std::string refusal = shell::SettleJournals(kProgram, {kRegisterFile}, false, &pending); !refusal.empty()) {
    std::puts(refusal.c_str());
    return kRefused;
  }
  if (!pending.empty()) {
    std::puts((pending.front() + " Затем он переведёт F121 или продолжит прерванный перевод.").c_str());
    return kDone;
  }
  layouts::ProgramTables tables(layouts::Program::Convert);
  const Decision decision = Decide(InspectRegister(tables));
  std::puts(decision.message.c_str());
  return decision.plan == Plan::kRefuse ? kRefused : kDone;
}

}  // namespace vrk::convert
