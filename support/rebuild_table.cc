#include "support/rebuild_table.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "support/expression.h"
#include "support/file_ops.h"
#include "support/library_message.h"
#include "support/memory_tables.h"
#include "support/memory_vars.h"
#include "support/misfit_count.h"
#include "support/path_part.h"
#include "support/stop_request.h"
#include "support/table_registry.h"
#include "support/text_routines.h"
#include "support/window_backend.h"
#include "ui/standard_windows.h"
#include "ui/window.h"

namespace vrk::support {

namespace {

// What the last copy came to, for the report of a run.
thread_local RebuildCounts last_counts;


constexpr size_t kBatch = 1000;
constexpr size_t kRedrawEvery = 100;
constexpr size_t kTableWidth = 60;
constexpr size_t kLineWidth = 260;
constexpr size_t kFilterValueWidth = 19;

const std::string& From() {
  static const std::string name = FromUtf8("ОТКУДА");
  return name;
}
const std::string& To() {
  static const std::string name = FromUtf8("КУДА");
  return name;
}
constexpr std::string_view kErrors = "ERR_REM";

std::string Padded(std::string_view text, size_t width) {
  std::string s = Cut(text, width);
  s.resize(width, ' ');
  return s;
}

// The value of a memory variable, without the side effects of T_ on a
// variable that is not set.
std::string Stored(std::string_view name) {
  for (const MemoryVarEntry& e : MemoryVarEntries())
    if (EqualsIgnoreCase1251(e.name, name)) return e.value;
  return {};
}

// Appends one line to "ERR_REM".
void Collect(std::string_view line) {
  MemoryVar(Stored(kErrors) + "\r\n" + Padded(line, kLineWidth), kErrors);
}

// The name of the file `path` with another extension, in the same folder.
std::string WithExtension(std::string_view path, std::string_view extension) {
  return PathPart(path, "DIR") + PathPart(path, "FILE1") + std::string(extension);
}

struct FilterResult {
  bool holds;
  std::string error;  // the filter and the error's text when it did not evaluate
};

FilterResult EvaluateFilter(std::string_view filter) {
  if (IsBlank(filter)) return {true, {}};
  std::string value = Evaluate(filter);
  if (ErrorCode() != 0) return {false, std::string(filter) + " " + TakeErrorText("1")};
  std::string_view shown = TrimLeft(value).substr(0, kFilterValueWidth);
  return {!IsBlank(shown) && TrimRight(shown) != "0", {}};
}

// The finishing step, after the last table of a set.
void Finish(const std::string& source, const std::string& destination) {
  if (IsBlank(T_(To()))) {
    std::string backup = WithExtension(source, ".OLD");
    for (int counter = 1; counter <= 99 && PathExists(backup); ++counter) {
      char ext[16];
      std::snprintf(ext, sizeof ext, ".O%02d", counter);
      backup = WithExtension(source, ext);
    }
    // A failed rename leaves the files as they were; say so rather than let
    // the set look finished.
    if (RenameFile(source, backup) != 0) Collect(TakeErrorText("1") + " " + source);
    if (RenameFile(destination, source) != 0) Collect(TakeErrorText("1") + " " + destination);
  }
  MemoryVar("", From());
  MemoryVar("", To());
  SetLibraryMessage(MemoryVar("", kErrors));
}

class Copy {
 public:
  Copy(Table& table, std::string label, std::string source, std::string destination, std::string_view filter)
      : t_(table),
        label_(std::move(label)),
        padded_label_(Padded(label_, kTableWidth)),
        source_(std::move(source)),
        destination_(std::move(destination)),
        filter_(filter) {}

  void Run(ui::Window* window) {
    window_ = window;
    const int64_t stored = StoredRecords(source_);
    read_ = written_ = filtered_ = counted_ = progress_ = 0;
    misfits_ = {};
    std::vector<RecordImage>& batch = MemoryListR();
    ReadPosition position;
    bool resume = false, done = false;
    for (;;) {
      batch.clear();
      if (done || !OpenForCopy(source_, kReadOnlyShared)) break;
      if (resume) {
        t_.RESET(position);
      } else {
        t_.SET();
      }
      done = ReadBatch(resume ? &position : nullptr, &batch);
      if (batch.empty()) done = true;
      if (!done) position = t_.POSITION();
      t_.CLOSE();
      resume = true;
      if (!OpenForCopy(destination_, kExclusive)) break;
      if (batch.empty()) {
        t_.CLOSE();
        break;
      }
      WriteBatch(batch);
      t_.CLOSE();
    }
    batch.clear();
    // The progress value goes round while the copy runs; at its end the
    // window shows the copy complete.
    progress_ = 99;
    Step();
    if (lost_ > 0) Error(first_write_error_ + FromUtf8(", не записано записей: ") + std::to_string(lost_));
    last_counts = {int64_t(read_), int64_t(written_), int64_t(filtered_), int64_t(lost_), stored};
    for (const Table::Misfit& m : misfits_.fields()) Error(MisfitLine(m));
  }

 private:
  void Error(std::string_view text) { Collect(std::string(text) + " " + padded_label_); }

  // The source is only read: the run holds it against every writer (its own
  // opens included), so it is opened for reading.
  bool OpenForCopy(const std::string& name, int mode) {
    TableCommand("BIND", label_);
    t_.name_variable() = name;
    if (t_.OPEN(mode) == 0) return true;
    Error(TakeErrorText("1"));
    return false;
  }

  // Reads records into `batch` until it holds a full batch (false) or the
  // table ends (true). `resumed`: the position the reading was taken up at;
  // the table yields the record read last before it again, unless that one
  // has gone meanwhile.
  bool ReadBatch(const ReadPosition* resumed, std::vector<RecordImage>* batch) {
    const size_t memos = t_.layout().layout().memos.size();
    bool first = true;
    for (;;) {
      StopIfRequested();
      if (int code = t_.NEXT(); code != 0) {
        // The end of the table, or a read that failed: either ends the copy,
        // but only the second is an error.
        if (code != kRecordNotAvailable) Error(TakeErrorText("1"));
        return true;
      }
      if (first && resumed && t_.POSITION().record == resumed->record) {
        first = false;
        continue;
      }
      first = false;
      ++read_;
      misfits_.Add(t_);
      if (!Holds()) {
        ++filtered_;
        continue;
      }
      RecordImage image{std::string(reinterpret_cast<const char*>(t_.record()), t_.record_size()), {}};
      for (size_t i = 0; i < memos; ++i) image.memos.push_back(t_.memo(i));
      batch->push_back(std::move(image));
      if (batch->size() == kBatch) return false;
      if (batch->size() % kRedrawEvery == 0) Step();
    }
  }

  bool Holds() {
    FilterResult r = EvaluateFilter(filter_);
    if (!r.error.empty()) {
      SetLibraryMessage(r.error);
      if (!filter_failed_) Error(r.error);
      filter_failed_ = true;
    }
    return r.holds;
  }

  void WriteBatch(const std::vector<RecordImage>& batch) {
    const bool in_transaction = LOGOUT(1, {&t_}) == 0;
    size_t added = 0;
    for (const RecordImage& image : batch) {
      std::memcpy(t_.record(), image.record.data(), std::min<size_t>(image.record.size(), t_.record_size()));
      for (size_t i = 0; i < image.memos.size(); ++i) t_.memo(i) = image.memos[i];
      if (t_.ADD() == 0) {
        ++added;
        ++written_;
      } else {
        WriteFailed(1);
      }
      Step();
    }
    if (in_transaction && COMMIT() != 0) {
      // Nothing of the batch stayed.
      written_ -= added;
      WriteFailed(added);
    }
  }

  void WriteFailed(size_t records) {
    std::string text = TakeErrorText("1");
    if (first_write_error_.empty()) first_write_error_ = text;
    lost_ += records;
  }

  void Step() {
    if (++progress_ > 100) progress_ = 0;
    if (!window_) return;
    window_->backend().AddRunDone(long(read_ - counted_));  // the whole run's share
    counted_ = read_;
    window_->SetValue("?IND1", long(read_));
    window_->SetValue("?IND2", long(written_));
    window_->SetValue("?PR1", progress_);
    window_->Redraw();
  }

  Table& t_;
  const std::string label_;
  const std::string padded_label_;
  const std::string source_;
  const std::string destination_;
  const std::string_view filter_;
  ui::Window* window_ = nullptr;
  size_t read_ = 0, written_ = 0, filtered_ = 0;
  size_t counted_ = 0;  // records read that the whole run's progress has
  long progress_ = 0;
  bool filter_failed_ = false;
  size_t lost_ = 0;
  std::string first_write_error_;
  // The table is opened anew for each batch, which starts its own counts
  // again, so the values that did not fit are counted here, record by record.
  MisfitCount misfits_;
};

}  // namespace

RebuildCounts LastRebuildCounts() { return last_counts; }

bool FilterHolds(std::string_view filter) {
  FilterResult r = EvaluateFilter(filter);
  if (!r.error.empty()) SetLibraryMessage(r.error);
  return r.holds;
}

std::string RebuildTable(std::string_view table, std::string_view filter, std::string_view mode) {
  last_counts = {};
  std::string name = Upper1251(Trim(table));
  const std::string source(TrimRight(T_(From())));
  if (source.empty()) {
    return FailWith(FromUtf8("Нет пути в T_('ОТКУДА')"));
  }
  std::string destination(TrimRight(T_(To())));
  if (destination.empty() || EqualsIgnoreCase1251(destination, source)) {
    destination = WithExtension(source, ".NEW");
    MemoryVar("", To());
  }
  if (name.empty()) {
    Finish(source, destination);
    return {};
  }

  RegistryEntry* entry = FindRegistered(name);
  if (!entry) {
    std::string message = FailWith(name + FromUtf8(" - такой таблицы нет в приложении!"));
    Collect(message);
    return message;
  }
  name = std::string(entry->label());  // a prefix or an ordinal names the table by its label
  Table& t = *entry->table;
  if (t.is_open()) {
    // Its name variable is its user's; changing it would lose the open table.
    SetError(kFileAlreadyOpen);
    Collect(TakeErrorText("1") + " " + Padded(name, kTableWidth));
    return {};
  }

  const std::string source_table = source + "\\!" + name;
  const std::string destination_table = destination + "\\!" + name;
  Copy copy(t, name, source_table, destination_table, filter);
  TableCommand("BIND", name);
  t.name_variable() = destination_table;
  t.CREATE();  // a failure shows when the copy opens the table

  std::unique_ptr<ui::Window> window = WindowBackend().Open(ui::Std4013Window());
  window->SetCaption(ToUtf8(FromUtf8("Ремонт ") + Padded(name, kTableWidth)));
  // A stop request must not unwind through the window system's event loop:
  // it is held until the window is closed.
  std::exception_ptr stopped;
  window->RunLoop([&](const ui::Event& e) {
    if (e.kind != ui::EventKind::kOpened) return e.kind != ui::EventKind::kCloseRequested;
    const std::string m = Upper1251(Trim(mode));
    try {
      if (m.empty() || m == "COPY" || m == "BEGIN" || m == "END") copy.Run(window.get());
    } catch (const RunStopped&) {
      stopped = std::current_exception();
      return false;
    }
    if (m == "END") Finish(source, destination);
    return false;
  });
  window->Close();
  if (stopped) {
    t.CLOSE();
    std::rethrow_exception(stopped);
  }
  t.name_variable() = source_table;
  return {};
}

}  // namespace vrk::support
