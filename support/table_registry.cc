/*
 * Builds, per thread, the registry over the program's declared tables, and answers look-ups by
 * label, prefix or ordinal. The first use on a thread installs the registry's command handler and
 * builds one entry per declared table, each with its prefix, a use counter and a view. Each
 * TableCommand copies the selected entry into the shared current-table record. The empty command
 * then counts open requests, so the first opens the table and the last closes it, while BIND makes
 * the fields known to expressions.
 */
#include "support/table_registry.h"

#include <stdexcept>
#include <vector>

#include "layouts/program_tables.h"
#include "storage/text1251.h"
#include "support/expression.h"
#include "support/guarded_open.h"
#include "support/registry_commands.h"
#include "support/system_command.h"
#include "support/table_view.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

// Names are cut to this width before comparing.
constexpr size_t kKeyWidth = 40;

struct Registry {
  std::vector<RegistryEntry> entries;
  CurrentTableRecord current;
};

// Application tables count up from 1, the work tables behind them down from -1.
int OrdinalAt(size_t index) {
  // Example: index 0 gives 1, index 211 gives 212, index 212 gives -1 and index 220 gives -9.
  int i = int(index);
  return i < kApplicationTables ? i + 1 : kApplicationTables - 1 - i;
}

Registry MakeRegistry() {
  layouts::ProgramTables& tables = layouts::Vrkcvt191Tables();
  // The ordinals rest on this split, so a declaration list of any other size stops the build
  // instead of numbering tables wrongly.
  if (tables.size() != size_t(kApplicationTables + kWorkTables))
    throw std::logic_error("the registry expects 212 application tables and 9 work tables");
  Registry r;
  r.entries.reserve(tables.size());
  for (size_t i = 0; i < tables.size(); ++i) {
    Table& t = tables.at(i);
    r.entries.push_back(
        RegistryEntry{OrdinalAt(i), &t, std::string(t.declaration().prefix) + ":", 0, std::make_shared<TableView>(t)});
  }
  return r;
}

Registry& TheRegistry() {
  // The lambda runs once per thread, on that thread's first use of the registry.
  thread_local Registry registry = [] {
    InstallTableRegistry();
    return MakeRegistry();
  }();
  return registry;
}

std::string_view DriverName(Driver d) {
  switch (d) {
    case Driver::Tps: return "TPS";
    case Driver::Ascii: return "ASCII";
    case Driver::Dos: return "DOS";
  }
  return {};
}

void Select(RegistryEntry& e) {
  CurrentTableRecord& c = TheRegistry().current;
  Table& t = *e.table;
  // Reset first, so fields of an earlier memory-table selection, such as QUEUE1 or SAV1, do not
  // carry over.
  c = CurrentTableRecord{};
  c.LABEL1 = std::string(e.label());
  c.PRE1 = e.prefix;
  // The current record points into the entry; the entries are built once and not added to
  // afterwards.
  c.USEF1 = &e.use_counter;
  c.VID1 = 1;
  c.FILE1 = &t;
  c.VIEW1 = e.view.get();
  c.REC1 = std::span<uint8_t>(t.record(), t.record_size());
  c.HAND1 = e.ordinal;
  c.NAME1 = &t.name_variable();
  c.DRIVER1 = std::string(DriverName(t.declaration().driver));
  c.SQL1 = ' ';  // none of our drivers works over an SQL back end of its own
}

void BindRecord(const RegistryEntry& e) {
  Table& t = *e.table;
  const Layout& layout = t.layout().layout();
  for (size_t i = 0; i < layout.fields.size(); ++i)
    BindField(e.prefix + std::string(layout.fields[i].name), layout.fields[i], t.FieldAt(i));
  BindBytes(e.prefix + "record", t.record(), t.record_size());
  for (size_t i = 0; i < layout.memos.size(); ++i) {
    const Memo& m = layout.memos[i];
    if (m.kind == MemoKind::Memo) BindText(e.prefix + std::string(m.name), &t.memo(i), m.max_size);
  }
}

}  // namespace

RegistryEntry* FindRegistered(std::string_view name) {
  // Example: " ver: " becomes "VER:" and matches that prefix, and "5" matches ordinal 5; labels
  // are compared ignoring letter case.
  const std::string key = Upper1251(Cut(Trim(name), kKeyWidth));
  for (RegistryEntry& e : TheRegistry().entries) {
    if (EqualsIgnoreCase1251(e.label(), key) || e.prefix == key || std::to_string(e.ordinal) == key) return &e;
  }
  return nullptr;
}

std::span<const RegistryEntry> RegistryEntries() { return TheRegistry().entries; }

const CurrentTableRecord& CurrentTable() { return TheRegistry().current; }

void SetCurrentTable(CurrentTableRecord record) { TheRegistry().current = std::move(record); }

std::string TableCommand(std::string_view command, std::string_view table, bool open, bool bind) {
  RegistryEntry* e = FindRegistered(table);
  if (!e) {
    // Callers that read CurrentTable() after a miss see nothing selected.
    TheRegistry().current = CurrentTableRecord{};
    return {};
  }
  Select(*e);
  std::string result(e->label());
  const std::string word = Upper1251(Trim(command));
  if (word == "BIND") {
    BindRecord(*e);
  } else if (word.empty()) {
    Table& t = *e->table;
    // A table without a name is neither opened nor counted.
    if (IsBlank(t.NAME())) return {};
    if (open) {
      // Only the first request opens the table; later ones only count, so one open serves every
      // user.
      if (e->use_counter == 0) GuardedOpen(t, true, false, kReadWriteShared, false);
      ++e->use_counter;
      if (bind) BindRecord(*e);
    } else if (e->use_counter > 0 && --e->use_counter == 0) {
      t.CLOSE();
    }
  }
  return result;
}

Table* UseTable(std::string_view table, bool bind) {
  // Empty text means an unknown name or a blank one; otherwise Select has left the table in
  // CurrentTable().FILE1.
  if (TableCommand("", table, true, bind).empty()) return nullptr;
  return CurrentTable().FILE1;
}

void ReleaseTable(std::string_view table) { TableCommand("", table, false); }

void InstallTableRegistry() { SetTableCommandHandler(&RegistryCommandHandler()); }

}  // namespace vrk::support
