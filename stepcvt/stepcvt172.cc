// stepcvt172: upgrades LPU_MT.TPS and REG_MT.TPS in the working folder from
// version 1.72 to 1.81, the version vrkcvt191 reads. It is started without
// arguments; see --help.
#include "storage/error.h"
#include "storage/text1251.h"
#include "support/copy_by_name.h"
#include "support/field_slot.h"
#include "support/file_error_texts.h"
#include "stepcvt/merges.h"
#include "stepcvt/step_shell.h"
#include "stepcvt/upgrade_table.h"
#include "ui/standard_windows.h"

namespace {

using vrk::Table;
using vrk::layouts::ProgramTables;
using vrk::stepcvt::StepRun;
using vrk::stepcvt::Upgraded;
using vrk::support::NeedSlot;

const char* const kVersion = "1.81";
const char* const kVersionTables[] = {"LPU_MT.TPS\\!VERSIA", "REG_MT.TPS\\!VERSIA"};

// The rebuilds, in the order of the run, with the case number of their rule.
struct Rebuild {
  const char* name;
  const char* old_label;
  const char* new_label;
  int conversion;
};
constexpr Rebuild kAA15{"LPU_MT.TPS\\!AA15", "AA15O", "AA15", 1};
constexpr Rebuild kBeforeAA154[] = {
    {"LPU_MT.TPS\\!AA12", "AA12O", "AA12", 2},
    {"LPU_MT.TPS\\!AA16", "AA16O", "AA16", 3},
    {"LPU_MT.TPS\\!AA155", "AA155O", "AA155", 4},
    {"LPU_MT.TPS\\!AA156", "AA156O", "AA156", 5},
};
constexpr Rebuild kAA11{"LPU_MT.TPS\\!AA11", "AA11O", "AA11", 6};
constexpr Rebuild kAA1{"LPU_MT.TPS\\!AA1", "AA1OL", "AA1", 7};
constexpr Rebuild kRO1{"REG_MT.TPS\\!AA_RO1", "RO1O", "RO1", 8};

// Every rebuild, in the order of the run.
std::vector<Rebuild> Rebuilds() {
  std::vector<Rebuild> all{kAA15};
  all.insert(all.end(), std::begin(kBeforeAA154), std::end(kBeforeAA154));
  all.insert(all.end(), {kAA11, kAA1, kRO1});
  return all;
}

// ConvertByCase: the copy by field name, and what the case adds to it. The
// fields and the field matching are found here, once, not for each record.
vrk::stepcvt::RecordRule RuleOf(const Rebuild& r, ProgramTables& tables) {
  using vrk::support::Slot;
  Table& to = tables[r.new_label];
  const vrk::support::FieldMatching& copy = vrk::support::MatchingOf(to, tables[r.old_label]);
  switch (r.conversion) {
    case 4:  // the price of one part; none when there are no parts
      return [&copy, kol = NeedSlot(to, "KOL"), cena = NeedSlot(to, "CENA"), cena1 = NeedSlot(to, "CENA1")](
                 Table& t, Table& f) {
        vrk::support::CopyByName(copy, t, f);
        const double parts = double(kol.Integer(t));
        const double price = vrk::GetReal(*cena.field, cena.in(t));
        vrk::SetReal(*cena1.field, cena1.in(t), parts != 0 ? price / parts : 0);
      };
    case 6:  // the department's place in the tree
      return [&copy, pp = NeedSlot(to, "PP"), codo = NeedSlot(to, "CODO")](Table& t, Table& f) {
        vrk::support::CopyByName(copy, t, f);
        pp.SetInteger(t, codo.Integer(t));
      };
    case 7: {  // the institution's superior, into the relation table
      Table& aa1or = tables["AA1OR"];
      return [&copy, &aa1or, okpo = NeedSlot(to, "OKPO"), okpos = NeedSlot(to, "OKPOS"),
              rel_okpo = NeedSlot(aa1or, "OKPO"), superior = NeedSlot(aa1or, "OOKPO")](Table& t, Table& f) {
        vrk::support::CopyByName(copy, t, f);
        rel_okpo.SetText(aa1or, okpo.Bytes(t));
        superior.SetText(aa1or, okpos.Bytes(t));
        if (!superior.Empty(aa1or)) aa1or.ADD();  // a relation already there is no loss
      };
    }
    default:
      return [&copy](Table& t, Table& f) { vrk::support::CopyByName(copy, t, f); };
  }
}

// What each case sets and reads beyond the copy by field name, for the moves
// in batches; case 7 writes AA1or as well and moves record by record.
struct BatchFields {
  int conversion;
  std::vector<std::string> sets, reads;
};
const BatchFields kBatchFields[] = {
    {4, {"CENA1"}, {"KOL", "CENA"}},
    {6, {"PP"}, {"CODO"}},
};

Upgraded Upgrade(StepRun& run, ProgramTables& tables, const Rebuild& r) {
  vrk::stepcvt::Upgrade upgrade{vrk::FromUtf8(r.name), tables[r.old_label], tables[r.new_label], RuleOf(r, tables)};
  if (r.conversion != 7) upgrade.by_name = &vrk::support::MatchingOf(upgrade.new_table, upgrade.old_table);
  for (const BatchFields& b : kBatchFields) {
    if (b.conversion != r.conversion) continue;
    upgrade.rule_sets = b.sets;
    upgrade.rule_reads = b.reads;
  }
  return vrk::stepcvt::UpgradeTable(run, upgrade);
}

// Whether every table the run rebuilds in the file of `version_table`
// stands in its 1.81 layout.
bool TablesConverted(ProgramTables& tables, const std::string& version_table) {
  const std::string file = version_table.substr(0, version_table.find('\\'));
  for (const Rebuild& r : Rebuilds()) {
    if (!std::string_view(r.name).starts_with(file)) continue;
    Table& t = tables[r.new_label];
    t.name_variable() = vrk::FromUtf8(r.name);
    const int code = t.OPEN(vrk::kReadOnlyShared);
    t.CLOSE();
    if (code != 0) return false;
  }
  return true;
}

// The database file of a table's name: "LPU_MT.TPS" of "LPU_MT.TPS\!VERSIA".
std::string_view FileOf(std::string_view table) { return table.substr(0, table.find('\\')); }

// A version table, where there is one, naming 1.81 (the shell has seen that
// both files are there). An empty one in a file whose tables all stand in
// their 1.81 layout is a version write that was cut short: it passes, and
// the run writes the version.
std::string StartChecks(ProgramTables& tables) {
  std::string log;
  Table& ver = tables["VER"];
  const vrk::support::Slot name = NeedSlot(ver, "NAME");
  for (const char* file : kVersionTables) {
    ver.name_variable() = file;
    if (ver.OPEN(vrk::kReadWriteShared) != 0) {
      ver.CLOSE();
      continue;  // no version table: the file passes
    }
    ver.Clear();  // a table without a record names no version
    ver.SET();
    const bool empty = ver.NEXT() != 0;
    const bool named = name.Bytes(ver).find(kVersion) != std::string_view::npos;
    ver.CLOSE();
    if (!named && !(empty && TablesConverted(tables, file)))
      log += vrk::FromUtf8("\r\nВерсия ") + std::string(FileOf(file)) + vrk::FromUtf8(" не ") + kVersion;
  }
  return log;
}

// The version record of both files. A missing version table is made and
// filled in one transaction, so that no file is left with an empty one; an
// empty one that an earlier run left gets its record, and the log says so.
void WriteVersion(StepRun& run, ProgramTables& tables) {
  Table& ver = tables["VER"];
  const vrk::support::Slot name = NeedSlot(ver, "NAME");
  for (const char* file : kVersionTables) {
    ver.name_variable() = file;
    int code = ver.OPEN(vrk::kReadWriteShared);
    const bool make = code == vrk::kFileNotFound;
    if (make) {
      code = vrk::LogoutFile(1, vrk::ToUtf8(FileOf(file)));
      if (code == 0 && (code = ver.CREATE()) == 0) code = ver.OPEN(vrk::kReadWriteShared);
    }
    bool found = true;
    if (code == 0) {
      ver.SET();
      found = ver.NEXT() == 0;
      name.SetText(ver, kVersion);
      code = found ? ver.PUT() : ver.ADD();
    }
    if (make && code == 0) code = vrk::COMMIT();
    if (make && code != 0) {
      const vrk::SavedError failure;
      ver.CLOSE();
      vrk::ROLLBACK();
      failure.Restore();
    }
    if (code == 0 && !found && !make)
      run.AppendLine(std::string("Версия ") + kVersion + " записана в " + file +
                     ": прежний запуск был прерван, когда записывал её.");
    if (code != 0) {
      ++run.failures;
      run.AppendLine(std::string("Версия не записана в ") + file + ": " + std::to_string(vrk::ErrorCode()) + " " +
                     vrk::ToUtf8(vrk::support::OperatorErrorText()));
    }
    ver.CLOSE();
  }
}

void Steps(StepRun& run, ProgramTables& tables) {
  const Upgraded aa15 = Upgrade(run, tables, kAA15);
  vrk::stepcvt::MergeAA157(run, tables, aa15 != Upgraded::kFailed);
  for (const Rebuild& r : kBeforeAA154) Upgrade(run, tables, r);
  vrk::stepcvt::MergeAA154(run, tables);
  Upgrade(run, tables, kAA11);

  Table& aa1or = tables["AA1OR"];
  aa1or.name_variable() = vrk::FromUtf8("LPU_MT.TPS\\!AA1or");
  int relations = aa1or.OPEN(vrk::kReadWriteDenyWrite);
  if (relations == vrk::kFileNotFound && (relations = aa1or.CREATE()) == 0)
    relations = aa1or.OPEN(vrk::kReadWriteDenyWrite);
  if (relations != 0) {
    // Never made over a table that is there in another layout, or in use.
    ++run.failures;
    run.AppendLine("LPU_MT.TPS\\!AA1or не открывается: " + std::to_string(relations) + " " +
                   vrk::ToUtf8(vrk::ErrorTextOf(relations)) + "; связи учреждений из AA1 в неё не записаны.");
  }
  Upgrade(run, tables, kAA1);
  aa1or.CLOSE();

  // AA1ok has no place in 1.81: its records go with it, as the report says.
  Table& aa1ok = tables["AA1OK"];
  aa1ok.name_variable() = vrk::FromUtf8("LPU_MT.TPS\\!AA1ok");
  if (aa1ok.OPEN(vrk::kReadWriteShared) == 0) {
    auto report = vrk::shell::TableReport::Of("LPU_MT.TPS", "AA1ok", "remove");
    report.read = report.dropped = aa1ok.RECORDS();
    report.dropped_by = "no such table in 1.81";
    aa1ok.CLOSE();
    if (aa1ok.REMOVE() == 0) {
      run.report.Add(report);
      run.AppendLine("LPU_MT.TPS\\!AA1ok удалена: в версии 1.81 такой таблицы нет; её записей: " +
                     std::to_string(report.dropped) + ".");
    }
  }
  aa1ok.CLOSE();
  Upgrade(run, tables, kRO1);

  run.Elapsed = run.TotalTime;
  run.Show();
  if (run.VersionErrors != 0)
    run.AppendLine(std::string("Версия ") + kVersion + " не записана: есть таблицы не той версии.");
  else if (run.kept_aside)
    run.AppendLine(std::string("Версия ") + kVersion +
                   " не записана: не все записи перенесены (см. выше). Исправьте их и запустите конвертор снова.");
  else
    WriteVersion(run, tables);
}

std::vector<vrk::stepcvt::PlannedTable> Plan() {
  std::vector<vrk::stepcvt::PlannedTable> plan;
  for (const Rebuild& r : Rebuilds()) plan.push_back({r.name, r.old_label, r.new_label});
  return plan;
}

}  // namespace

int main(int argc, char** argv) {
  const vrk::stepcvt::StepProgram program{
      "stepcvt172",
      "Переводит базу ЛПУ (LPU_MT.TPS) и регистр (REG_MT.TPS) из версии 1.72 в 1.81, на месте; дальше набор "
      "переводит vrkcvt191.",
      vrk::ui::Stepcvt172Window,
      &vrk::stepcvt::kNameFirst,
      vrk::layouts::Program::Stepcvt172,
      {"LPU_MT.TPS", "REG_MT.TPS"},
      Plan(),
      StartChecks,
      Steps,
      "версии 1.72 или 1.81",
      "1.72 -> 1.81",
  };
  return vrk::stepcvt::RunStepProgram(program, argc, argv);
}
