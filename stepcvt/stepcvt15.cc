// stepcvt15: upgrades LPU_MT.TPS and REG_MT.TPS in the working folder from
// version 1.5 to 1.6, the register tables with the names of a BASE_MT.TPS
// that the operator points to. It is started without arguments; see --help.
#include <cmath>

#include "storage/record.h"
#include "storage/text1251.h"
#include "support/copy_by_name.h"
#include "support/field_slot.h"
#include "stepcvt/register_tables.h"
#include "stepcvt/step_shell.h"
#include "stepcvt/upgrade_table.h"
#include "ui/standard_windows.h"

namespace {

using vrk::Table;
using vrk::layouts::ProgramTables;
using vrk::stepcvt::RecordRule;
using vrk::stepcvt::StepRun;
using vrk::support::NeedKey;
using vrk::support::NeedSlot;
using vrk::support::Slot;

// What a rebuild does after the copy by field name.
enum class Rule {
  kNone,
  kFokpo,  // FOKPO = OKPO
  kAA1,    // and AA10 beside it
  kAA11,   // the head of the department becomes its MO's; FOKPO = OKPO
  kAA12,   // FOKPO = OKPO; the institution's first department
  kAA15,   // PT, OBNAME, KOL, FOKPO
};

// The rebuilds, in the order of the run, each with the lock wait of its
// transaction and its records per commit (0: one commit at the end).
struct Rebuild {
  const char* name;
  const char* old_label;
  const char* new_label;
  int lock_wait;
  int commit_every;
  Rule rule;
};
constexpr Rebuild kRebuilds[] = {
    {"LPU_MT.TPS\\!AA1", "AA1O", "AA1", 10, 0, Rule::kAA1},
    {"LPU_MT.TPS\\!AA11", "AA11O", "AA11", 1, 0, Rule::kAA11},
    {"LPU_MT.TPS\\!AA12", "AA12O", "AA12", 10, 0, Rule::kAA12},
    {"LPU_MT.TPS\\!AA15", "AA15O", "AA15", 1, 2000, Rule::kAA15},
    {"LPU_MT.TPS\\!AA150", "AA150O", "AA150", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA151", "AA151O", "AA151", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA152", "AA152O", "AA152", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA153", "AA153O", "AA153", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA154", "AA154O", "AA154", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA155", "AA155O", "AA155", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA156", "AA156O", "AA156", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA16", "AA16O", "AA16", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA18", "AA18O", "AA18", 10, 0, Rule::kFokpo},
    {"LPU_MT.TPS\\!AA3", "AA3O", "AA3", 10, 0, Rule::kFokpo},
    {"REG_MT.TPS\\!AA_RO1", "RO", "RO1", 10, 0, Rule::kNone},
};
const char* const kAA10 = "LPU_MT.TPS\\!AA10";
const char* const kAA11 = "LPU_MT.TPS\\!AA11";

// A text field given the value of another text field of the same record.
struct TextFrom {
  Slot to, from;
  void operator()(Table& t) const { to.SetText(t, from.Bytes(t)); }
};
TextFrom FokpoOf(const Table& t) { return {NeedSlot(t, "FOKPO"), NeedSlot(t, "OKPO")}; }

// A text read as a number by its leading digits is 0: an empty text, one
// that begins with a letter, "0...".
bool ReadsAsZero(std::string_view text) { return std::trunc(vrk::support::LeadingNumber(text)) == 0; }

// The record rule of a rebuild, its fields found once.
RecordRule RuleOf(Rule rule, Table& to, Table& from, ProgramTables& tables) {
  auto copy = [&matching = vrk::support::MatchingOf(to, from)](Table& t, Table& f) {
    vrk::support::CopyByName(matching, t, f);
  };
  switch (rule) {
    case Rule::kNone:
    case Rule::kAA1:  // AA10 follows from the new record (Companion)
      return copy;
    case Rule::kFokpo:
      return [copy, fokpo = FokpoOf(to)](Table& t, Table& f) {
        copy(t, f);
        fokpo(t);
      };
    case Rule::kAA11:
      return [copy, fokpo = FokpoOf(to), fiomo = TextFrom{NeedSlot(to, "FIOMO"), NeedSlot(to, "FIOR")},
              fior = NeedSlot(to, "FIOR")](Table& t, Table& f) {
        copy(t, f);
        fiomo(t);
        fior.SetText(t, "");
        fokpo(t);
      };
    case Rule::kAA12: {
      // The code of the institution's first department in the order of
      // AA11's key, from code 0 on; kept when it has none.
      Table& aa11 = tables["AA11"];
      struct Department {
        Slot okpo, fokpo, codo, aa11_okpo, aa11_fokpo, aa11_codo;
        vrk::KeyNo knum;
      } d{NeedSlot(to, "OKPO"),    NeedSlot(to, "FOKPO"),    NeedSlot(to, "CODO"), NeedSlot(aa11, "OKPO"),
          NeedSlot(aa11, "FOKPO"), NeedSlot(aa11, "CODO"), NeedKey(aa11, "KNUM")};
      return [copy, fokpo = FokpoOf(to), d, &aa11](Table& t, Table& f) {
        copy(t, f);
        fokpo(t);
        aa11.Clear();
        d.aa11_okpo.SetText(aa11, d.okpo.Bytes(t));
        d.aa11_fokpo.SetText(aa11, d.fokpo.Bytes(t));
        aa11.SET(d.knum, d.knum);
        if (aa11.NEXT() == 0 && vrk::TrimRight(d.aa11_okpo.Bytes(aa11)) == vrk::TrimRight(d.okpo.Bytes(t)) &&
            vrk::TrimRight(d.aa11_fokpo.Bytes(aa11)) == vrk::TrimRight(d.fokpo.Bytes(t)))
          d.codo.SetInteger(t, d.aa11_codo.Integer(aa11));
        // A read left standing would keep the file's tables from being
        // removed (the scratch table at the end of a step).
        aa11.SET();
      };
    }
    case Rule::kAA15: {
      struct Item {
        Slot kd, pt, obname, dbal, pinv, kol;
      } i{NeedSlot(from, "KD"),   NeedSlot(to, "PT"),   NeedSlot(to, "OBNAME"),
          NeedSlot(to, "DBAL"),   NeedSlot(to, "PINV"), NeedSlot(to, "KOL")};
      return [copy, fokpo = FokpoOf(to), i](Table& t, Table& f) {
        copy(t, f);
        vrk::SetReal(*i.pt.field, i.pt.in(t), vrk::GetReal(*i.kd.field, i.kd.in(f)));
        if (ReadsAsZero(i.obname.Bytes(t))) i.obname.SetText(t, std::to_string(i.dbal.Integer(t)));
        if (i.pinv.Integer(t) != 0) i.kol.SetInteger(t, 1);
        fokpo(t);
      };
    }
  }
  return copy;
}

// What each rule sets and reads beyond the copy by field name, for the moves
// in batches; the rules that write or read other tables move record by record.
struct BatchFields {
  Rule rule;
  bool batches;
  std::vector<std::string> sets, reads, reads_old;
};
const BatchFields kBatchFields[] = {
    {Rule::kNone, true, {}, {}, {}},
    {Rule::kAA1, false, {}, {}, {}},  // AA10 beside it
    {Rule::kAA11, true, {"FIOMO", "FIOR", "FOKPO"}, {"OKPO"}, {}},
    {Rule::kAA12, false, {}, {}, {}},  // reads AA11
    {Rule::kAA15, true, {"PT", "OBNAME", "KOL", "FOKPO"}, {"DBAL", "PINV", "OKPO"}, {"KD"}},
    {Rule::kFokpo, true, {"FOKPO"}, {"OKPO"}, {}},
};

void DescribeForBatches(vrk::stepcvt::Upgrade& upgrade, Rule rule) {
  for (const BatchFields& b : kBatchFields) {
    if (b.rule != rule || !b.batches) continue;
    upgrade.by_name = &vrk::support::MatchingOf(upgrade.new_table, upgrade.old_table);
    upgrade.rule_sets = b.sets;
    upgrade.rule_reads = b.reads;
    upgrade.rule_reads_old = b.reads_old;
  }
}

std::vector<vrk::stepcvt::PlannedTable> Plan() {
  std::vector<vrk::stepcvt::PlannedTable> plan;
  for (const Rebuild& r : kRebuilds) plan.push_back({r.name, r.old_label, r.new_label});
  vrk::stepcvt::MarkSharedOldLayouts(plan, vrk::layouts::Program::Stepcvt15);
  return plan;
}

void Steps(StepRun& run, ProgramTables& tables) {
  const std::vector<vrk::stepcvt::PlannedTable> plan = Plan();
  Table& aa10 = tables["AA10"];
  Table& aa11 = tables["AA11"];
  for (size_t n = 0; n < std::size(kRebuilds); ++n) {
    const Rebuild& r = kRebuilds[n];
    Table& to = tables[r.new_label];
    Table& from = tables[r.old_label];
    if (r.rule == Rule::kAA12) {
      // The converted departments, open for the rest of the run.
      aa11.name_variable() = vrk::FromUtf8(kAA11);
      aa11.OPEN(vrk::kReadWriteShared);
    }
    vrk::stepcvt::Upgrade upgrade{vrk::FromUtf8(r.name), from, to, RuleOf(r.rule, to, from, tables),
                                  r.lock_wait, r.commit_every, plan[n].old_layout_shared_by};
    DescribeForBatches(upgrade, r.rule);
    if (r.rule == Rule::kAA1) {
      upgrade.companion = &aa10;
      upgrade.companion_name = vrk::FromUtf8(kAA10);
      upgrade.companion_rule = [&matching = vrk::support::MatchingOf(aa10, to), fokpo = FokpoOf(aa10)](
                                   Table& t, Table& f) {
        vrk::support::CopyByName(matching, t, f);
        fokpo(t);
      };
    }
    vrk::stepcvt::UpgradeTableOldFirst(run, upgrade);
    run.ResetProgress();
  }
  vrk::stepcvt::ConvertRegister(run, tables);
  run.ResetProgress();
  aa11.CLOSE();
}

}  // namespace

int main(int argc, char** argv) {
  const vrk::stepcvt::StepProgram program{
      "stepcvt15",
      "Переводит базу ЛПУ (LPU_MT.TPS) и регистр (REG_MT.TPS) из версии 1.5 в 1.6, на месте; таблицы регистра "
      "получают названия из справочников BASE_MT.TPS, которые программа спросит. Дальше набор переводит stepcvt16.",
      vrk::ui::Stepcvt15Window,
      &vrk::stepcvt::kNameLast,
      vrk::layouts::Program::Stepcvt15,
      {"LPU_MT.TPS", "REG_MT.TPS"},
      Plan(),
      nullptr,
      Steps,
      "версии 1.5 или 1.6",
      "1.5 -> 1.6",
  };
  return vrk::stepcvt::RunStepProgram(program, argc, argv);
}
