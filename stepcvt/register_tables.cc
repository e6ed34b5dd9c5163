#include "stepcvt/register_tables.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/crash_point.h"
#include "storage/error.h"
#include "storage/text1251.h"
#include "support/field_slot.h"
#include "support/file_error_texts.h"
#include "support/misfit_count.h"
#include "support/unique_id.h"
#include "support/window_backend.h"
#include "stepcvt/log_texts.h"
#include "stepcvt/read_all.h"
#include "ui/window.h"

namespace vrk::stepcvt {

namespace {

using support::NeedKey;
using support::NeedSlot;
using support::Slot;

const char* const kStep = "ТАБЕЛЬ";
const char* const kBase = "BASE_MT.TPS";
const char* const kTitle = "Наидите справочники BASE_MT.TPS";

// The register's tables in REG_MT.TPS.
std::string InRegister(const std::string& table) { return FromUtf8("REG_MT.TPS\\!" + table); }

// The old tables, one a phase, in the order of the phases.
struct OldTable {
  const char* label;
  const char* table;
  const char* phase;  // StepName while its records move
  const char* into;   // the new table that takes them
  const char* stay;   // why a record stays, for the report
};
constexpr OldTable kOld[] = {
    {"E1", "E11", "ТАБЕЛЬ F11", "F11", "no entry in BASE_MT.TPS\\!B2"},
    {"E2", "E12", "ТАБЕЛЬ F12", "F12", "no entry in BASE_MT.TPS\\!BB5"},
    {"E3", "E13", "ТАБЕЛЬ F13", "F13",
     "no entry in BASE_MT.TPS\\!BB4, or no section in F12 (an F13 record without F131)"},
};
// The new tables.
constexpr const char* kNew[] = {"F11", "F12", "F121", "F13", "F131"};
// The reference tables in BASE_MT.TPS, by label and name.
constexpr std::pair<const char*, const char*> kReference[] = {{"B2", "B2"}, {"B5", "BB5"}, {"BB4", "BB4"}};

// What became of a record of an old table.
enum class Outcome {
  kMoved,     // in its new tables; the caller deletes it
  kNoEntry,   // no reference entry: it stays
  kUnlinked,  // (E13) its F13 record is made but its section is not in F12: it stays
  kRefused,   // the new table refused it (a key it holds already): it stays
  kMisfit,    // a value of it, or of its reference entry, did not fit its field: it stays
  kFailed,    // the storage failed; the error state says how
};

struct PhaseCount {
  int64_t read = 0;
  int64_t moved = 0;
  int64_t no_entry = 0;
  int64_t unlinked = 0;
  int64_t refused = 0;
  int64_t misfit = 0;
  support::MisfitCount misfits;  // of the old table
  int64_t kept() const { return no_entry + unlinked + refused + misfit; }
};

// Fields of equal name copied from one table's record to another's.
class SameFields {
 public:
  SameFields(const Table& to, const Table& from, std::initializer_list<const char*> names) {
    for (const char* name : names) pairs_.push_back({NeedSlot(to, name), NeedSlot(from, name)});
  }
  void Copy(Table& to, const Table& from) const {
    for (const auto& [t, f] : pairs_) t.SetInteger(to, f.Integer(from));
  }

 private:
  std::vector<std::pair<Slot, Slot>> pairs_;
};

// The fields and keys of the step, found once.
struct Fields {
  SameFields type, section, kind, kind_section;  // E11 -> F11, E12 -> F12, E13 -> F13, E13 -> F12
  Slot e1_r, e1_t, e2_d, e3_v, e3_kol;
  Slot b2_t, b2_name, b5_kod, b5_name, bb4_v, bb4_name;
  Slot f11_name, f12_name, f12_id, f121_id, f121_max, f121_idm, f13_name, f13_id, f131_id, f131_idv, f131_kol;
  KeyNo b2_ktyp, b5_knum, bb4_kvid, f12_ktyp, f121_kid;

  explicit Fields(layouts::ProgramTables& t)
      : type(t["F11"], t["E1"], {"R", "T"}),
        section(t["F12"], t["E2"], {"R", "T", "D"}),
        kind(t["F13"], t["E3"], {"R", "T", "D", "V"}),
        kind_section(t["F12"], t["E3"], {"R", "T", "D"}) {
    Table &e1 = t["E1"], &e2 = t["E2"], &e3 = t["E3"], &b2 = t["B2"], &b5 = t["B5"], &bb4 = t["BB4"];
    Table &f11 = t["F11"], &f12 = t["F12"], &f121 = t["F121"], &f13 = t["F13"], &f131 = t["F131"];
    e1_r = NeedSlot(e1, "R"), e1_t = NeedSlot(e1, "T"), e2_d = NeedSlot(e2, "D");
    e3_v = NeedSlot(e3, "V"), e3_kol = NeedSlot(e3, "KOL");
    b2_t = NeedSlot(b2, "T"), b2_name = NeedSlot(b2, "NAME");
    b5_kod = NeedSlot(b5, "KOD"), b5_name = NeedSlot(b5, "NAME");
    bb4_v = NeedSlot(bb4, "V"), bb4_name = NeedSlot(bb4, "NAME");
    f11_name = NeedSlot(f11, "NAME"), f12_name = NeedSlot(f12, "NAME"), f12_id = NeedSlot(f12, "ID");
    f121_id = NeedSlot(f121, "ID"), f121_max = NeedSlot(f121, "MAX"), f121_idm = NeedSlot(f121, "IDM");
    f13_name = NeedSlot(f13, "NAME"), f13_id = NeedSlot(f13, "ID");
    f131_id = NeedSlot(f131, "ID"), f131_idv = NeedSlot(f131, "IDV"), f131_kol = NeedSlot(f131, "KOL");
    b2_ktyp = NeedKey(b2, "KTYP"), b5_knum = NeedKey(b5, "KNUM"), bb4_kvid = NeedKey(bb4, "KVID");
    f12_ktyp = NeedKey(f12, "KTYP"), f121_kid = NeedKey(f121, "KID");
  }
};

void CopyText(Table& to, const Slot& t, const Table& from, const Slot& f) { t.SetText(to, f.Bytes(from)); }

// The result of an add: moved on, kept by a refusal, or a failure.
std::optional<Outcome> Refusal(int code) {
  if (code == 0) return std::nullopt;
  return code == kDuplicateKey ? Outcome::kRefused : Outcome::kFailed;
}

class RegisterStep {
 public:
  RegisterStep(StepRun& run, layouts::ProgramTables& tables) : run_(run), t_(tables), f_(tables) {}

  // Phase F11: a type with its name from B2.
  Outcome MoveType() {
    Table &e1 = t_["E1"], &b2 = t_["B2"], &f11 = t_["F11"];
    f_.b2_t.SetInteger(b2, f_.e1_t.Integer(e1));
    if (b2.GET(f_.b2_ktyp) != 0) return Outcome::kNoEntry;
    if (reference_misfits_[0].Add(b2)) return Outcome::kMisfit;
    f_.type.Copy(f11, e1);
    CopyText(f11, f_.f11_name, b2, f_.b2_name);
    if (f11.ADD() == 0) return Outcome::kMoved;
    // The operator has always been shown the code; the log keeps it too.
    const SavedError failure;
    const int code = failure.code();
    const std::string text = ToUtf8(support::OperatorErrorText());
    run_.ShowNow();
    support::WindowBackend().Message(std::to_string(code), {}, ui::MessageKind::kError);
    run_.AppendLine(texts::FillText(texts::kRegisterAddFailed,
                                {std::to_string(f_.e1_r.Integer(e1)), std::to_string(f_.e1_t.Integer(e1)),
                                 std::to_string(code), text}));
    failure.Restore();
    return *Refusal(code);
  }

  // Phase F12: a section with its name from BB5, and its F121 entry.
  Outcome MoveSection() {
    Table &e2 = t_["E2"], &b5 = t_["B5"], &f12 = t_["F12"], &f121 = t_["F121"];
    f_.b5_kod.SetInteger(b5, f_.e2_d.Integer(e2));
    if (b5.GET(f_.b5_knum) != 0) return Outcome::kNoEntry;
    if (reference_misfits_[1].Add(b5)) return Outcome::kMisfit;
    f_.section.Copy(f12, e2);
    CopyText(f12, f_.f12_name, b5, f_.b5_name);
    f_.f12_id.SetText(f12, support::NewGuidText());
    if (auto refused = Refusal(f12.ADD())) return *refused;
    CopyText(f121, f_.f121_id, f12, f_.f12_id);
    f_.f121_max.SetText(f121, ">");
    f_.f121_idm.SetText(f121, support::NewGuidText());
    // Fresh identifiers meet no key: any failure here is the storage's.
    return f121.ADD() == 0 ? Outcome::kMoved : Outcome::kFailed;
  }

  // Phase F13: a kind with its name from BB4, linked to its section's F121
  // entry through F131.
  Outcome MoveKind() {
    Table &e3 = t_["E3"], &bb4 = t_["BB4"], &f12 = t_["F12"], &f121 = t_["F121"], &f13 = t_["F13"];
    Table& f131 = t_["F131"];
    f_.bb4_v.SetInteger(bb4, f_.e3_v.Integer(e3));
    if (bb4.GET(f_.bb4_kvid) != 0) return Outcome::kNoEntry;
    if (reference_misfits_[2].Add(bb4)) return Outcome::kMisfit;
    f_.kind.Copy(f13, e3);
    CopyText(f13, f_.f13_name, bb4, f_.bb4_name);
    f_.f13_id.SetText(f13, support::NewGuidText());
    // A refused kind would leave F131 pointing at an identifier F13 lacks.
    if (auto refused = Refusal(f13.ADD())) return *refused;
    f_.kind_section.Copy(f12, e3);
    if (f12.GET(f_.f12_ktyp) != 0) return Outcome::kUnlinked;
    CopyText(f121, f_.f121_id, f12, f_.f12_id);
    f_.f121_max.SetText(f121, ">");
    if (f121.GET(f_.f121_kid) != 0) return Outcome::kUnlinked;
    CopyText(f131, f_.f131_id, f121, f_.f121_idm);
    CopyText(f131, f_.f131_idv, f13, f_.f13_id);
    f_.f131_kol.SetInteger(f131, f_.e3_kol.Integer(e3));
    return Refusal(f131.ADD()).value_or(Outcome::kMoved);
  }

  // The records of one old table through `move`, in the order of its key
  // KTYP; 0 or the code of the failure that stopped them.
  int Phase(const OldTable& old, PhaseCount* count, const std::function<Outcome()>& move) {
    Table& from = t_[old.label];
    run_.StepName = FromUtf8(old.phase);
    run_.ResetProgress();
    if (!from.is_open()) return 0;
    count->read = from.RECORDS();
    run_.SetStep(count->read);
    int failure = 0;
    ReadByKeyThenRest(from, NeedKey(from, "KTYP"), [&] {
      CrashPoint("record");
      if (count->misfits.Add(from)) {
        ++count->misfit;
        return true;
      }
      switch (move()) {
        case Outcome::kMoved:
          if (from.DELETE() != 0) {
            failure = ErrorCode();
            return false;
          }
          ++count->moved;
          run_.ShowProgress();
          return true;
        case Outcome::kNoEntry: ++count->no_entry; return true;
        case Outcome::kUnlinked: ++count->unlinked; return true;
        case Outcome::kRefused: ++count->refused; return true;
        case Outcome::kMisfit: ++count->misfit; return true;
        case Outcome::kFailed: failure = ErrorCode() ? ErrorCode() : kFileSystemError; return false;
      }
      return true;
    });
    return failure;
  }

  void Run() {
    run_.StepName = FromUtf8(kStep);
    Table& f11 = t_["F11"];
    f11.name_variable() = InRegister("F11");
    const bool converted = f11.OPEN(kReadWriteShared) == 0;
    f11.CLOSE();
    if (converted) {
      run_.LogDone();
      Finish({});
      return;
    }
    for (const OldTable& old : kOld) {
      t_[old.label].name_variable() = InRegister(old.table);
      t_[old.label].OPEN(kReadWriteShared);
    }
    std::optional<std::string> base = AskForBase();
    if (!base) return NotConverted();
    for (const auto& [label, table] : kReference) t_[label].name_variable() = FromUtf8(*base) + "\\!" + table;
    if (t_["B2"].OPEN(kReadWriteShared) != 0) {
      run_.Append(FromUtf8("Не вижу файл ! BASE_MT.TPS\r\n"));
      ++run_.failures;
      return NotConverted();
    }
    t_["B5"].OPEN(kReadWriteShared);
    t_["BB4"].OPEN(kReadWriteShared);

    PhaseCount counts[std::size(kOld)];
    int failure = OpenNewTables();
    if (failure == 0) failure = Phase(kOld[0], &counts[0], [&] { return MoveType(); });
    if (failure == 0) failure = Phase(kOld[1], &counts[1], [&] { return MoveSection(); });
    if (failure == 0) failure = Phase(kOld[2], &counts[2], [&] { return MoveKind(); });
    if (failure == 0) {
      failure = COMMIT();
      if (failure != 0) ROLLBACK();
    } else {
      ROLLBACK();
    }
    CloseAll();
    if (failure != 0) {
      ++run_.failures;
      run_.StepName = FromUtf8(kStep);
      run_.AppendLine(texts::FillText(texts::kRegisterStopped, {std::to_string(failure), ToUtf8(ErrorTextOf(failure))}));
      return;
    }
    for (size_t i = 0; i < std::size(kOld); ++i) Report(kOld[i], counts[i]);
    run_.StepName = FromUtf8(kStep);
    run_.LogDone();
    for (size_t i = 0; i < std::size(kOld); ++i) run_.LogMisfits(InRegister(kOld[i].table), counts[i].misfits);
    for (size_t i = 0; i < std::size(kReference); ++i)
      run_.LogMisfits(t_[kReference[i].first].name_variable(), reference_misfits_[i]);
    Finish(counts);
  }

 private:
  // The file dialog for BASE_MT.TPS; nothing on cancel. Where nobody can be
  // asked, the file of the working folder is taken when it is there, and the
  // log says which way it went.
  std::optional<std::string> AskForBase() {
    ui::Backend& backend = support::WindowBackend();
    run_.ShowNow();
    ui::FileRequest request(kTitle, {{"TPS", kBase}}, true);
    request.unattended = kBase;
    std::optional<std::string> base = backend.OpenFile(request);
    if (!backend.CanAsk()) {
      if (base) run_.AppendLine(texts::FillText(texts::kBaseTaken, {*base}));
      else run_.AppendLine(texts::kBaseNotAsked);
    }
    return base;
  }

  // The new tables open, each made when there is none, inside the step's
  // transaction; 0 or the failure's code. The transaction starts over an old
  // table; with none open, over the first new table, made before it.
  int OpenNewTables() {
    Table* anchor = nullptr;
    for (const OldTable& old : kOld)
      if (!anchor && t_[old.label].is_open()) anchor = &t_[old.label];
    if (anchor && LOGOUT(1, {anchor}) != 0) return ErrorCode();
    for (const char* label : kNew) {
      Table& t = t_[label];
      t.name_variable() = InRegister(label);
      int code = t.OPEN(kReadWriteShared);
      if (code == kFileNotFound && t.CREATE() == 0) code = t.OPEN(kReadWriteShared);
      if (code != 0) return code;
      if (!anchor && LOGOUT(1, {anchor = &t}) != 0) return ErrorCode();
    }
    return 0;
  }

  // Without the reference base the register stays as it was: the run is
  // not done, and the log says how to finish it.
  void NotConverted() {
    CloseAll();
    run_.incomplete = true;
    run_.AppendLine(texts::kRegisterNotConverted);
  }

  void CloseAll() {
    for (const OldTable& old : kOld) t_[old.label].CLOSE();
    for (const char* label : kNew) t_[label].CLOSE();
    for (const auto& [label, table] : kReference) t_[label].CLOSE();
  }

  void Report(const OldTable& old, const PhaseCount& c) {
    if (c.read == 0) return;
    auto report = shell::TableReport::Of("REG_MT.TPS", old.into, std::string("register ") + old.table,
                                                std::string("REG_MT.TPS\\!") + old.table);
    report.read = c.read;
    report.written = c.moved;
    // They stay in the old table for the operator: kept, never dropped.
    report.kept = c.no_entry + c.unlinked;
    report.kept_by = old.stay;
    report.refused = c.refused + c.misfit;
    if (c.kept() > 0) report.kept_in = std::string("REG_MT.TPS\\!") + old.table;
    run_.report.Add(report);
  }

  // Each old table is removed once it is empty; one that still holds
  // records stays, with a line that says how many and why, and one that does
  // not open stays untouched, with a line too. Without counts, what an
  // earlier run left.
  void Finish(std::span<const PhaseCount> counts) {
    for (size_t i = 0; i < std::size(kOld); ++i) {
      Table& t = t_[kOld[i].label];
      const std::string where = std::string("REG_MT.TPS\\!") + kOld[i].table;
      t.name_variable() = InRegister(kOld[i].table);
      if (int code = t.OPEN(kReadWriteShared); code != 0) {
        t.CLOSE();
        if (code == kFileNotFound) continue;
        ++run_.failures;
        run_.kept_aside = true;
        run_.AppendLine(texts::FillText(texts::kRegisterOldFailed, {where, std::to_string(code), ToUtf8(ErrorTextOf(code))}));
        continue;
      }
      const int64_t left = t.RECORDS();
      t.CLOSE();
      if (left == 0) {
        if (t.REMOVE() != 0) {
          ++run_.failures;
          run_.AppendLine(texts::FillText(texts::kRemoveFailed, {where, std::to_string(ErrorCode()), ToUtf8(support::OperatorErrorText())}));
        }
        continue;
      }
      ++run_.failures;
      run_.kept_aside = true;
      if (counts.empty()) {
        run_.AppendLine(texts::FillText(texts::kRegisterLeft, {where, std::to_string(left)}));
        continue;
      }
      const PhaseCount& c = counts[i];
      std::string why;
      auto reason = [&why](int64_t n, const std::string& text) {
        if (n > 0) why += (why.empty() ? "" : ", ") + text + ": " + std::to_string(n);
      };
      reason(c.no_entry, "нет записи в справочниках BASE_MT.TPS");
      reason(c.unlinked, "нет раздела в F12");
      reason(c.refused, std::string("не приняты ") + kOld[i].into);
      reason(c.misfit, "значения не помещаются в поля");
      run_.AppendLine(texts::FillText(texts::kRegisterKept, {std::to_string(left), where, why}));
    }
  }

  StepRun& run_;
  layouts::ProgramTables& t_;
  const Fields f_;
  // Values of the reference entries that did not fit, in kReference's order.
  support::MisfitCount reference_misfits_[std::size(kReference)];
};

}  // namespace

void ConvertRegister(StepRun& run, layouts::ProgramTables& tables) { RegisterStep(run, tables).Run(); }

}  // namespace vrk::stepcvt
