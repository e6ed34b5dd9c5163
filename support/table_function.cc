/*
 * TableFunction first resolves the table argument. A whole number selects a session table by
 * handle; a memory table's name goes to MemoryTableCommand; any other name is opened through
 * TableSession. It then looks up the command word in kTableCommands and runs the action on the
 * current table. The error state is cleared before each action, and any error left afterward
 * replaces the action's result with the taken error text. Copy relies on Reopen to close the
 * table, and CopyRecords opens it again read-only to copy into a freshly created table.
 */
#include "support/table_function.h"

#include <cstring>
#include <optional>
#include <vector>

#include "storage/error.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "support/library_message.h"
#include "support/list_commands.h"
#include "support/reopen.h"
#include "support/system_command.h"
#include "support/table_session.h"
#include "support/table_view.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

// Seconds passed to LOGOUT: one value for the LOGOUT command, the other for the copy's target.
constexpr int kLogoutWaitSeconds = 2;
constexpr int kCopyWaitSeconds = 10;

// Holds references to TableFunction's normalized parameters and current-table record, so it is
// valid only during that call.
struct DeclaredCall {
  const std::string& word;
  std::string_view table;  // as the caller named it
  const std::string &p3, &p4, &p5;
  const CurrentTableRecord& current;
  Table& t;
};

// The handle is given only when no error code is set; otherwise the answer is empty text.
std::string Handle(const DeclaredCall& c) { return ErrorCode() == 0 ? std::to_string(c.current.HAND1) : std::string(); }

// The key p3 names: its number (1 = first), or its name with or without the
// table's prefix, letter case aside.
std::optional<KeyNo> FindKey(const Table& t, std::string_view p3) {
  const auto& keys = t.declaration().layout->keys;
  // With three keys, p3 "2" gives KeyNo{1}. "0" or "4" are out of range and fall through to
  // matching by name.
  if (std::optional<long long> n = WholeNumber(p3); n && *n > 0 && size_t(*n) <= keys.size())
    return KeyNo{size_t(*n - 1)};
  const std::string wanted = Upper1251(Trim(p3));
  const std::string prefix = Upper1251(t.declaration().prefix) + ":";
  for (size_t k = 0; k < keys.size(); ++k) {
    const std::string name = Upper1251(keys[k].name);
    // With prefix "abc" and key "key1", both " KEY1 " and "abc:key1" match after trimming and
    // upper-casing.
    if (wanted == name || wanted == prefix + name) return KeyNo{k};
  }
  return std::nullopt;
}

std::string NoKey(const DeclaredCall& c) {
  // "Кеу" is written in Cyrillic letters, as the callers compare it.
  static const std::string kKey = FromUtf8(" Кеу=");
  return "Er=" + c.word + " " + std::string(c.table) + kKey + c.p3;
}

std::string OpenAt(DeclaredCall& c) {
  // An empty p3 positions the table without a key.
  if (c.p3.empty()) {
    c.t.SET();
    return Handle(c);
  }
  std::optional<KeyNo> key = FindKey(c.t, c.p3);
  if (!key) return NoKey(c);
  // When p4 equals p3, letter case aside, SET is given the key twice.
  if (Upper1251(c.p3) == Upper1251(c.p4))
    c.t.SET(*key, *key);
  else
    c.t.SET(*key);
  return Handle(c);
}

// A storage operation whose error state is all the command has to say.
template <int (Table::*operation)()>
std::string Do(DeclaredCall& c) {
  (c.t.*operation)();
  return {};
}

std::string Get(DeclaredCall& c) {
  std::optional<KeyNo> key = FindKey(c.t, c.p3);
  if (!key) return NoKey(c);
  // On failure the record buffer is cleared. The GET error is saved before Clear and restored
  // after it, so the command reports the GET failure.
  if (c.t.GET(*key) != 0) {
    SavedError failure;
    c.t.Clear();
    failure.Restore();
  }
  return {};
}

std::string Clear(DeclaredCall& c) {
  c.t.Clear();
  return {};
}

std::string Records(DeclaredCall& c) {
  int64_t n;
  if (c.p3.empty()) {
    n = c.t.RECORDS();
  } else {
    std::optional<KeyNo> key = FindKey(c.t, c.p3);
    if (!key) return NoKey(c);
    n = c.t.RECORDS(*key);
  }
  // A count of zero answers empty text.
  return n == 0 ? std::string() : std::to_string(n);
}

std::string Send(DeclaredCall& c) {
  static const std::string kNoValue = FromUtf8("Er SEND Нет значения!");
  if (c.p3.empty()) return kNoValue;
  return c.t.SEND(c.p3);
}

std::string Name(DeclaredCall& c) { return std::string(TrimRight(c.t.NAME())); }

std::string Logout(DeclaredCall& c) {
  LOGOUT(kLogoutWaitSeconds, {&c.t});
  return {};
}

std::string Status(DeclaredCall& c) { return std::to_string(c.t.open_mode()); }

std::string Remove(DeclaredCall& c) {
  // Closes the view and the table, and zeroes the use counter, before REMOVE acts on the closed
  // table.
  if (c.current.VIEW1) c.current.VIEW1->Close();
  c.t.CLOSE();
  if (c.current.USEF1) *c.current.USEF1 = 0;
  c.t.REMOVE();
  return {};
}

// The name of the table's copy in the file `target`, or the full name given.
std::string CopyName(const Table& t, std::string_view target) {
  const std::string name = t.NAME();
  const size_t bang = name.rfind("\\!");
  std::string file(TrimRight(target));
  // A target already holding "\!", or a table name without it, is used as given, with trailing
  // blanks trimmed.
  if (file.find("\\!") != std::string::npos || bang == std::string::npos) return file;
  // For example, name "data\!people" and target "copy" give "copy\!people".
  return file + std::string(TrimRight(name.substr(bang)));
}

// Copies every record of the closed table `t` into `target_name`, made anew,
// in one transaction. Leaves the storage error state; the tables closed.
void CopyRecords(Table& t, const std::string& target_name) {
  // If the source does not open, its error is left as the outcome.
  if (t.OPEN(kReadOnlyShared) != 0) return;
  std::optional<SavedError> outcome;
  {
    Table target(t.declaration());
    target.name_variable() = target_name;
    const size_t memos = t.layout().layout().memos.size();
    // The source stays open while the copy is made, so a copy onto itself is
    // refused (52) before anything is replaced.
    if (target.CREATE() == 0 && target.OPEN(kExclusive) == 0 && LOGOUT(kCopyWaitSeconds, {&target}) == 0) {
      t.SET();
      // The loop ends at the first failed NEXT or ADD.
      while (t.NEXT() == 0) {
        std::memcpy(target.record(), t.record(), t.record_size());
        for (size_t i = 0; i < memos; ++i) target.memo(i) = t.memo(i);
        if (target.ADD() != 0) break;
      }
      // kRecordNotAvailable here means NEXT ran past the last record, so the copy commits. Any
      // other error rolls back, keeping that error across ROLLBACK.
      if (ErrorCode() == kRecordNotAvailable) {
        COMMIT();
      } else {
        SavedError failure;
        ROLLBACK();
        failure.Restore();
      }
    }
    // The outcome is captured before the brace, because closing the tables clears the error state.
    outcome.emplace();
  }  // closing the tables clears the error state
  t.CLOSE();
  outcome->Restore();
}

std::string Copy(DeclaredCall& c) {
  Reopen reopen(c.t);
  CopyRecords(c.t, CopyName(c.t, c.p3));
  // The copy's error is saved before reopening, so a clean reopen cannot erase it. If the copy
  // succeeded, any error from reopening stands.
  const SavedError copied;
  reopen.Now();
  if (copied.code() != 0) copied.Restore();
  return {};
}

std::string ViewOpen(DeclaredCall& c) {
  std::optional<KeyNo> key;
  // An empty p3 opens the view with no key; a non-empty p3 naming no key answers NoKey.
  if (!c.p3.empty() && !(key = FindKey(c.t, c.p3))) return NoKey(c);
  c.current.VIEW1->Open(key, c.p4);
  return Handle(c);
}

std::string ViewNext(DeclaredCall& c) {
  c.current.VIEW1->Read(true);
  return {};
}

std::string ViewPrevious(DeclaredCall& c) {
  c.current.VIEW1->Read(false);
  return {};
}

std::string ViewClose(DeclaredCall& c) {
  c.current.VIEW1->Close();
  // After the view closes, the table's session is closed by its registered label.
  TableSession("CLOSE", c.current.LABEL1);
  return {};
}

std::string Query(DeclaredCall& c) {
  const std::vector<std::string> parameters = {c.p4, c.p5};
  c.current.VIEW1->OpenQuery(c.p3, parameters);
  return {};
}

// CLOSE is a known word, so it answers empty text rather than the no-function text.
std::string Nothing(DeclaredCall&) { return {}; }

constexpr struct {
  std::string_view word;
  std::string (*action)(DeclaredCall&);
} kTableCommands[] = {
    {"VOPEN", ViewOpen},
    {"VNEXT", ViewNext},
    {"VPREV", ViewPrevious},
    {"VCLOSE", ViewClose},
    {"FOPEN", OpenAt},
    {"NEXT", Do<&Table::NEXT>},
    {"PREV", Do<&Table::PREVIOUS>},
    {"GET", Get},
    {"CHANGE", Do<&Table::PUT>},
    {"PUT", Do<&Table::PUT>},
    {"ADD", Do<&Table::ADD>},
    {"APPEND", Do<&Table::ADD>},
    {"DELETE", Do<&Table::DELETE>},
    {"CLEAR", Clear},
    {"RECORDS", Records},
    {"SEND", Send},
    {"NAME", Name},
    {"LOGOUT", Logout},
    {"STATUS", Status},
    {"REMOVE", Remove},
    {"COPY", Copy},
    {"SQL", Query},
    {"CLOSE", Nothing},
};

}  // namespace

std::string TableFunction(std::string_view command, std::string_view table, std::string_view p3,
                          std::string_view p4, std::string_view p5) {
  const std::string word = CommandWord(command);
  const std::string a3 = NormalizeParam(p3), a4 = NormalizeParam(p4), a5 = NormalizeParam(p5);
  if (std::optional<long long> handle = WholeNumber(table)) {
    // A handle of zero, one that does not fit in 32 bits, or one no session table has, gives the
    // not-open text.
    if (*handle == 0 || *handle != int32_t(*handle) || !SelectSessionTable(int32_t(*handle))) {
      static const std::string kNotOpen = FromUtf8("Не открыт файл! Функция ");
      return kNotOpen + word + " " + std::string(table);
    }
  } else if (!SelectMemoryTable(table).empty()) {
    return MemoryTableCommand(word, table, CurrentTable(), a3, a4);
  } else if (TableSession("OPEN", table).empty()) {
    // When the table cannot be opened, the library message explains why.
    return LibraryMessage();
  }

  const CurrentTableRecord current = CurrentTable();
  DeclaredCall call{word, table, a3, a4, a5, current, *current.FILE1};
  for (const auto& c : kTableCommands) {
    if (word != c.word) continue;
    ClearError();
    std::string result = c.action(call);
    // Any error an action leaves overrides its result, so actions that only call storage need
    // return nothing.
    return ErrorCode() != 0 ? FailWith(TakeErrorText("1")) : result;
  }
  static const std::string kNoFunction = FromUtf8("Нет функции! ");
  return kNoFunction + word;
}

}  // namespace vrk::support
