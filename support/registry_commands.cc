/*
 * Answers commands on names the registry knows. Handler first asks TableCommand("HAND", name)
 * about the name, then matches the command word against kTableCommands on the current table, and
 * otherwise passes the call to TableFunction. BUILD, PACK and EMPTY share Maintain, which uses
 * Reopen to put the table back as it was. NEWPATH and RENAME change the name variable between
 * Reopen's creation and Now. Results are empty text, or the storage error text.
 */
#include "support/registry_commands.h"

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/guarded_open.h"
#include "support/library_message.h"
#include "support/reopen.h"
#include "support/table_function.h"
#include "support/table_registry.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

// A storage error pending after a command: its text, else empty text.
std::string ErrorResult() { return ErrorCode() != 0 ? FailWith(TakeErrorText("1")) : std::string(); }

std::string NewPath(const CommandCall& call, Table& t) {
  std::string path = NormalizeParam(call.p3);
  // An empty p3 returns the missing-parameter answer, and the table is left untouched.
  if (path.empty()) return MissingParameter(call);
  Reopen reopen(t);
  // Set before Now, so the table is opened again under the new name.
  t.name_variable() = std::string(TrimRight(path));
  reopen.Now();
  return ErrorResult();
}

// Closes the table, runs `operation` on it opened exclusively, and opens it
// again as it was.
std::string Maintain(Table& t, int (Table::*operation)(), bool keys) {
  Reopen reopen(t);
  std::string result;
  // A table whose keys are to be rebuilt does not open; BUILD opens it
  // exclusively itself.
  if (t.OPEN(kExclusive) != 0 && !(keys && ErrorCode() == kKeyFileMustBeRebuilt)) {
    // An open that failed for any reason other than keys needing a rebuild skips the operation.
    result = ErrorResult();
  } else {
    if (keys && t.declaration().driver == Driver::Tps) t.SEND("FULLBUILD=on");
    (t.*operation)();
    result = ErrorResult();
    // Closed here so that Now reopens it in its earlier mode.
    t.CLOSE();
  }
  reopen.Now();
  // An error from reopening is reported only when the operation itself gave none.
  return result.empty() ? ErrorResult() : result;
}

std::string Build(const CommandCall&, Table& t) { return Maintain(t, &Table::BUILD, true); }
std::string Pack(const CommandCall&, Table& t) { return Maintain(t, &Table::PACK, false); }
std::string Empty(const CommandCall&, Table& t) { return Maintain(t, &Table::EMPTY, false); }

std::string Name(const CommandCall&, Table& t) { return t.NAME(); }
std::string Owner(const CommandCall&, Table&) { return {}; }
// Reads CurrentTable rather than t.
std::string DriverOf(const CommandCall&, Table&) { return CurrentTable().DRIVER1; }

constexpr struct {
  std::string_view word;
  std::string (*action)(const CommandCall&, Table&);
} kTableCommands[] = {
    {"NEWPATH", NewPath}, {"RENAME", NewPath}, {"BUILD", Build}, {"PACK", Pack},       {"EMPTY", Empty},
    {"NAME", Name},      {"OWNER", Owner}, {"DRIVER", DriverOf},
};

class Handler final : public TableCommandHandler {
 public:
  std::string Label(std::string_view name) override { return support::TableCommand("HAND", name); }

  std::optional<std::string> TableCommand(const CommandCall& call) override {
    // An empty HAND answer returns nullopt, which passes the call on.
    if (support::TableCommand("HAND", call.name).empty()) return std::nullopt;
    Table& t = *CurrentTable().FILE1;
    for (const auto& c : kTableCommands)
      if (call.word == c.word) return c.action(call, t);
    return TableFunction(call);
  }

  std::string TableFunction(const CommandCall& call) override {
    return support::TableFunction(call.command, call.name, call.p3, call.p4, call.p5);
  }
};

}  // namespace

TableCommandHandler& RegistryCommandHandler() {
  // One handler per thread, created on the first call.
  thread_local Handler handler;
  return handler;
}

}  // namespace vrk::support
