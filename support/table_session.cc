/*
 * Keeps, per thread, a session of nested levels and the list of tables the table commands opened,
 * and selects memory or registered tables by name. Entering the outermost level binds the
 * application tables for expressions. OPEN adds a table to the list: it saves the reading state of
 * a table already open, or opens the table through the registry. Leaving the outermost level, or
 * KILL, closes each held view, then restores the saved state or rewinds and releases the table,
 * and empties the list.
 */
#include "support/table_session.h"

#include <algorithm>
#include <vector>

#include "storage/text1251.h"
#include "support/library_message.h"
#include "support/memory_tables.h"
#include "support/table_view.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

constexpr size_t kNameWidth = 40;

struct Session {
  int levels = 0;
  std::vector<CurrentTableRecord> open;  // the tables the session holds
};

Session& TheSession() {
  thread_local Session session;
  return session;
}

// The held table of that label, made current.
bool SelectHeld(std::string_view label) {
  for (const CurrentTableRecord& e : TheSession().open) {
    if (!EqualsIgnoreCase1251(e.LABEL1, label)) continue;
    SetCurrentTable(e);
    return true;
  }
  return false;
}

void Enter() {
  // The post-increment means only the call that finds no level does the binding.
  if (TheSession().levels++ != 0) return;
  // Counts up from ordinal 1 and stops at the first ordinal the registry lacks (213), so the work
  // tables, with negative ordinals, are not bound here.
  for (int n = 1; !TableCommand("BIND", std::to_string(n)).empty(); ++n) {
  }
}

ReadingState Save(const Table& t) {
  // Position and record bytes are kept together so Restore can put back both.
  return {t.POSITION(), std::string(reinterpret_cast<const char*>(t.record()), t.record_size())};
}

// The table reads on from where it stood, as though nothing had come between.
void Restore(Table& t, const ReadingState& state) {
  const ReadPosition& p = state.position;
  t.RESET(p);
  // The position is that of the record read last: read it again, unless it
  // has gone meanwhile, and the next read is the one that followed it.
  if (p.record > 0 && t.NEXT() == 0 && t.POSITION().record != p.record) t.RESET(p);
  // The saved bytes go back last, after the reads above have overwritten the buffer.
  std::copy(state.record.begin(), state.record.end(), t.record());
}

void Kill() {
  Session& s = TheSession();
  s.levels = 0;
  for (CurrentTableRecord& e : s.open) {
    if (e.VIEW1) e.VIEW1->Close();
    if (e.SAV1) {
      Restore(*e.FILE1, *e.SAV1);
    } else {
      // Rewound before release, so a table still held by other users is left at its start.
      if (e.FILE1->is_open()) e.FILE1->SET();
      // The release matches the open request Open made through the registry.
      TableCommand("", e.LABEL1, false);
    }
  }
  s.open.clear();
}

std::string Open(const std::string& table) {
  Enter();
  // A held table is only selected; the level that Enter raised still has to be left with CLOSE.
  if (SelectHeld(table)) return CurrentTable().LABEL1;
  // Kind "F" resolves any form of the name to its label and selects the entry.
  const std::string label = FindTable(table, "F");
  if (label.empty()) {
    static const std::string kUnknown = FromUtf8(" - такой таблицы нет в приложении!");
    SetLibraryMessage(std::string(TrimRight(table)) + kUnknown);
    return {};
  }
  // Another name of a table held already (its prefix, its ordinal): the
  // same table, which must not be put back at its start.
  if (SelectHeld(label)) return label;
  Table& t = *CurrentTable().FILE1;
  if (IsBlank(t.NAME())) {
    static const std::string kNoPath = FromUtf8("Нет пути к: ");
    SetLibraryMessage(kNoPath + table);
    return {};
  }
  std::optional<ReadingState> saved;
  // A table already open elsewhere is taken as it is, with its state kept for Kill. Otherwise it
  // is opened with its record bound, which counts one use request.
  if (t.is_open()) {
    saved = Save(t);
  } else {
    TableCommand("", label, true, true);
  }
  // The held copy carries the saved state; the registry's own current record does not.
  CurrentTableRecord entry = CurrentTable();
  entry.SAV1 = saved;
  // Put at its first record in stored order before any command reads it.
  t.SET();
  TheSession().open.push_back(entry);
  SetCurrentTable(std::move(entry));
  return label;
}

}  // namespace

std::string SelectMemoryTable(std::string_view table) {
  SetCurrentTable({});
  // A parameter that normalizes to empty counts as not given.
  if (NormalizeParam(table).empty()) return {};
  MemorySelection m = FindMemoryTable(table);
  if (m.kind == 0) return {};
  CurrentTableRecord c;
  c.LABEL1 = m.label;
  c.PRE1 = m.prefix;
  c.VID1 = m.kind;
  c.QUEUE1 = m.table;
  c.HAND1 = m.handle;
  SetCurrentTable(std::move(c));
  return m.label;
}

std::string FindTable(std::string_view table, std::string_view kind) {
  if (NormalizeParam(table).empty()) return {};
  const std::string k = Upper1251(Trim(kind));
  if (k == "Q") {
    SelectMemoryTable(table);
    const CurrentTableRecord& c = CurrentTable();
    // With "Q" only a list counts; another memory kind stays selected, but the result is empty.
    return c.LABEL1.empty() || c.VID1 == MemoryTable::kList ? c.LABEL1 : std::string();
  }
  if (k == "F") return TableCommand("HAND", table);
  // Memory tables are tried first, so a name both know resolves to the memory table.
  if (SelectMemoryTable(table).empty()) TableCommand("HAND", table);
  return CurrentTable().LABEL1;
}

std::string TableSession(std::string_view command, std::string_view table) {
  // The name has its line breaks and leading blanks removed, is cut to 40 characters and put in
  // upper case before any comparison.
  const std::string name = Upper1251(Cut(TrimLeft(StripLineBreaks(NormalizeParam(table))), kNameWidth));
  const std::string word = Upper1251(Trim(command));
  Session& s = TheSession();
  if (word == "INIT") {
    Enter();
  } else if (word == "OPEN") {
    return Open(name);
  } else if (word == "CLOSE") {
    // Only the step from one level to none ends the session.
    if (s.levels > 0 && --s.levels == 0) Kill();
  } else if (word == "KILL") {
    Kill();
  }
  return {};
}

int SessionLevels() { return TheSession().levels; }

bool SelectSessionTable(int32_t handle) {
  // For a registered table the handle is its ordinal; the first match wins.
  for (const CurrentTableRecord& e : TheSession().open) {
    if (e.HAND1 != handle) continue;
    SetCurrentTable(e);
    return true;
  }
  SetCurrentTable({});
  return false;
}

}  // namespace vrk::support
