#include "vrkcvt191/convert_all.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "layouts/program_tables.h"
#include "storage/crash_point.h"
#include "storage/date_time.h"
#include "storage/error.h"
#include "storage/file_hold.h"
#include "storage/record.h"
#include "storage/text1251.h"
#include "shell/rule_lines.h"
#include "support/memory_vars.h"
#include "support/rebuild_table.h"
#include "support/table_registry.h"
#include "support/stop_request.h"
#include "ui/window.h"
#include "vrkcvt191/convert_record.h"
#include "vrkcvt191/copy_table.h"
#include "vrkcvt191/version_table.h"

namespace vrk::converter {

namespace {

// Which source versions a step belongs to.
enum Versions : uint8_t { k181 = 1, k182 = 2, kBoth = 3 };

enum class Step : uint8_t {
  kCopy,           // CopyTable with a conversion case
  kRebuild,        // the support library's rebuild, then the " Скопирован " line
  kOpenLicences,   // make AA1L and hold it open for the licence records of AA1
  kAfterAA1,       // keep the institution's identifier; let AA1L go
  kNoteRecord,     // the single note record of AN0 in a 1.81 set
  kPlanRecord,     // the development plan record of AN2
  kEndPass,        // the pass's end: table time back to 0, settings removed
};

struct PassStep {
  Step step;
  Versions versions;
  const char* name = nullptr;    // the table inside both files
  int conversion = 0;            // kCopy: the case of the conversion rules
  const char* filter = "";       // kRebuild: the expression a record must hold
};

constexpr PassStep Copy(const char* name, int conversion, Versions v = kBoth) {
  return {Step::kCopy, v, name, conversion};
}
constexpr PassStep Rebuild(const char* name, const char* filter = "", Versions v = kBoth) {
  return {Step::kRebuild, v, name, 0, filter};
}

// The medical-institution base.
constexpr PassStep kLpuPass[] = {
    {Step::kOpenLicences, kBoth},
    Copy("AA1", 1),
    {Step::kAfterAA1, kBoth},
    Copy("AA1or", 2), Copy("AA10", 3), Copy("AA11", 4), Copy("AA1okv", 5), Copy("AA12", 6),
    Copy("AA13", 77), Copy("AA131", 7), Copy("AA132", 8),
    Copy("AA15", 9, k181), Copy("AA15", 31, k182),
    Copy("AA150", 10), Copy("AA151", 11), Copy("AA152", 12), Copy("AA153", 13),
    Copy("AA155", 14, k181), Copy("AA155", 141, k182), Copy("AA155", 151, k182),
    Copy("AA156", 15),
    Copy("AA15S", 16), Copy("AA15V", 17), Copy("AA16", 18), Copy("AA17", 19), Copy("AA17VD", 20),
    Copy("AA18", 21), Copy("AA3", 22),
};

// The regional register.
constexpr PassStep kRegPass[] = {
    Copy("AA_R1", 23), Copy("AA_RO1", 24), Copy("AA_RO2", 30),
    Copy("F11", 301, k181), Copy("F12", 302, k181), Copy("F13", 303, k181),
    Rebuild("AA_RO1LIZ"), Rebuild("AA_RO1LIZD", "ALD:OKPO"), Rebuild("AA_RO1LIZVID", "ALV:OKPO"),
    Rebuild("AA_RO1OK", "AA1ROK:OKPO"), Rebuild("AA_RO1OKV", "AA1ROKV:OKPO"), Rebuild("AA_RO1VD", "AV:OKPO"),
    Rebuild("F11", "", k182), Rebuild("F12", "", k182), Rebuild("F13", "", k182),
    Rebuild("F121"), Rebuild("F130"), Rebuild("F131", "F131:ID"),
    {Step::kEndPass, kBoth},
};

// Inventory acts and the development plan. A 1.81 set had no such base: its
// pass leaves a note record and ends there.
constexpr PassStep kInvPass[] = {
    Rebuild("AN0", "", k181),
    {Step::kNoteRecord, k181},
    Copy("AN0", 32, k182), Copy("AN1", 321, k182), Copy("AN22", 33, k182),
    Rebuild("AO8A", "", k182), Rebuild("AOC1", "", k182), Rebuild("AOC11", "", k182),
    Rebuild("AOC1B", "", k182), Rebuild("AOC11B", "", k182), Rebuild("AOC2", "", k182),
    Rebuild("AOC21", "", k182), Rebuild("AOC3", "", k182), Rebuild("AOC31", "", k182),
    Copy("AN21", 501, k182), Copy("AN22", 502, k182),
    {Step::kPlanRecord, k182},
    Rebuild("AOD", "", k182),
    Copy("AKT", 401, k182),
    Rebuild("AKT1", "", k182), Rebuild("AKT2", "", k182),
    Copy("AKTS", 402, k182),
    {Step::kEndPass, k182},
};

// The header of every pass shows the set's version: the start checks make
// sure that REG_MT's equals LPU_MT's.
struct Pass {
  const char* file;  // LPU_MT, REG_MT, INV_MT
  std::span<const PassStep> steps;
};

constexpr Pass kPasses[] = {
    {"LPU_MT", kLpuPass},
    {"REG_MT", kRegPass},
    {"INV_MT", kInvPass},
};

Table& Tables(std::string_view label) { return layouts::Vrkcvt191Tables()[label]; }

Versions VersionsOf(const std::string& version) { return Compare1251(version, "1.81") == 0 ? k181 : k182; }

// A field of the table's record buffer by name, for the few values the
// passes write and read themselves.
struct NamedField {
  const Field& field;
  uint8_t* at;
};
NamedField FieldNamed(Table& t, const char* name) {
  size_t i = size_t(t.FieldIndex(name));
  return {t.layout().layout().fields[i], t.FieldAt(i)};
}

void SetField(Table& t, const char* name, std::string_view value) {
  NamedField f = FieldNamed(t, name);
  SetText(f.field, f.at, value);
}

void SetNumber(Table& t, const char* name, int64_t value) {
  NamedField f = FieldNamed(t, name);
  SetInteger(f.field, f.at, value);
}

// A write of the pass itself that failed: the table's error line, counted
// as a failure (the record it should have written is missing).
void LogOwnFailure(RunState& run, const char* table) {
  SavedError failed;
  run.TNAME = table;
  failed.Restore();
  run.LogError();
}

// The steps that write a table of the new file themselves.
void WriteOwnRecord(Step step, const std::string& destination, RunState& run) {
  switch (step) {
    case Step::kNoteRecord: {
      Table& an0 = Tables("AN0");
      an0.name_variable() = destination + "AN0";
      if (an0.OPEN(kReadWriteDenyWrite) == 0) {
        an0.Clear();
        SetField(an0, "ID", "OLD");
        SetField(an0, "IDO", "");
        SetNumber(an0, "DT", TodayDayNumber());
        SetNumber(an0, "NS", 0);
        SetField(an0, "NAME", FromUtf8("Из версии 1.81"));
        an0.ADD();
      }
      if (ErrorCode() != 0) LogOwnFailure(run, "AN0");
      an0.CLOSE();
      return;
    }
    case Step::kPlanRecord: {
      Table& an2 = Tables("AN2");
      an2.name_variable() = destination + "AN2";
      if (an2.CREATE() == 0 && an2.OPEN(kReadWriteDenyWrite) == 0) {
        SetField(an2, "ID", run.LPUID);
        SetNumber(an2, "GOD", 2006);
        SetField(an2, "NAME", FromUtf8("План развития 2006-2010"));
        an2.ADD();
      }
      if (ErrorCode() != 0) LogOwnFailure(run, "AN2");
      an2.CLOSE();
      return;
    }
    default:
      return;
  }
}

}  // namespace

std::vector<SourceTable> SourceTables(const std::string& version) {
  const Versions set = VersionsOf(version);
  std::vector<SourceTable> tables;
  for (const Pass& pass : kPasses) {
    for (const PassStep& s : pass.steps) {
      if (!(s.versions & set) || (s.step != Step::kCopy && s.step != Step::kRebuild)) continue;
      SourceTable t{pass.file, s.name, nullptr};
      if (s.step == Step::kCopy) {
        const CaseTables* c = TablesOfCase(s.conversion);
        if (!c->old_table.empty()) t.table = c->old_table;
        t.layout = &Tables(c->old_label);
      } else if (s.step == Step::kRebuild) {
        if (support::RegistryEntry* e = support::FindRegistered(s.name)) t.layout = e->table;
      }
      if (!t.layout) continue;
      auto same = [&](const SourceTable& o) { return o.file == t.file && o.table == t.table && o.layout == t.layout; };
      if (std::none_of(tables.begin(), tables.end(), same)) tables.push_back(t);
    }
  }
  return tables;
}

bool ConvertAll(RunState& run, const std::string& extension, const std::string& version) {
  Versions set = VersionsOf(version);
  std::vector<std::shared_future<LetGoOutcome>> letting_go;
  // A run that is stopped or halted waits for the files let go: what comes
  // next may rename or remove them.
  struct AwaitFiles {
    ~AwaitFiles() { AwaitAllLetGo(); }
  } await_files;
  for (const Pass& pass : kPasses) {
    TablePrefixes names = PassPrefixes(pass.file, extension);
    support::MemoryVar(std::string(pass.file) + "." + extension, FromUtf8("ОТКУДА"));
    support::MemoryVar(std::string(pass.file) + ".TPS", FromUtf8("КУДА"));
    run.Append(std::string(14, ' ') + pass.file + ".TPS" + FromUtf8(" из версии ") +
               std::string(TrimRight(version)) + " ==> 1.91\r\n");
    VersionTable("1.91", std::string(pass.file) + ".TPS", "SET");
    if (ErrorCode() != 0) LogOwnFailure(run, "VERSIA");
    // Both files stay open for the whole pass, not reopened table by table.
    const FileHold source(FileOf(names.source));
    FileHold destination(FileOf(names.destination));

    for (const PassStep& s : pass.steps) {
      if (!(s.versions & set)) continue;
      if (s.step == Step::kCopy || s.step == Step::kRebuild) {
        support::StopIfRequested();
        CrashPoint("table");
      }
      switch (s.step) {
        case Step::kCopy:
          CopyTable(run, names, s.name, s.conversion);
          break;
        case Step::kRebuild: {
          // What the rebuild collects is a failure of the run, except the
          // failed open of the inventory base that a 1.81 set never had.
          bool nothing_to_read = set == k181 && !std::filesystem::exists(pass.file + ("." + extension));
          const std::string before = support::T_(FromUtf8("ERR_REM"));
          support::RebuildTable(s.name, s.filter, "");
          const std::string after = support::T_(FromUtf8("ERR_REM"));
          const support::RebuildCounts counts = support::LastRebuildCounts();
          auto report = shell::TableReport::Of(FileOf(names.destination), s.name, "rebuild",
                                                 FileOf(names.source) + "\\!" + s.name);
          report.read = counts.read;
          report.written = counts.written;
          report.dropped = counts.filtered;
          report.dropped_by = s.filter;
          report.refused = counts.refused;
          report.stored = counts.stored;
          run.report.Add(report);
          if (after != before && after.compare(0, before.size(), before) == 0 && nothing_to_read)
            run.expected_repairs += after.substr(before.size());
          run.TNAME = s.name;
          run.LogCopied();
          run.Append(shell::RuleLines(report));
          break;
        }
        case Step::kOpenLicences: {
          Table& aa1l = Tables("AA1L");
          aa1l.name_variable() = names.destination + "AA1L";
          if (aa1l.CREATE() != 0 || aa1l.OPEN(kReadWriteDenyWrite) != 0) LogOwnFailure(run, "AA1L");
          break;
        }
        case Step::kAfterAA1: {
          NamedField id = FieldNamed(Tables("AA1"), "ID");
          run.LPUID = GetText(id.field, id.at);
          Tables("AA1L").CLOSE();
          break;
        }
        case Step::kEndPass:
          run.T4 = 0;
          run.Show();
          if (run.window) run.window->Redraw();
          support::MemoryVar("", FromUtf8("ОТКУДА"));
          support::MemoryVar("", FromUtf8("КУДА"));
          break;
        case Step::kNoteRecord:
        case Step::kPlanRecord:
          WriteOwnRecord(s.step, names.destination, run);
          break;
      }
    }
    // The pass's new file is done with: the keys its copies left for later
    // are made, and its tables counted for the report, while the next pass
    // goes on.
    letting_go.push_back(destination.LetGoAside());
    run.report.CountAhead(FileOf(names.destination));
  }
  // A key that could not be made is the failure of its table, told once the
  // last pass is done.
  for (const std::shared_future<LetGoOutcome>& done : letting_go) {
    const LetGoOutcome& outcome = done.get();
    if (!outcome.error) continue;
    outcome.error->Restore();
    LogOwnFailure(run, outcome.table.c_str());
  }
  return true;
}

}  // namespace vrk::converter
