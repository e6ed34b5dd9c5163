/*
 * Resolves a command in a fixed order. First come the environment and path words of kCommands,
 * which are answered for any name. Then a non-blank name is required, and the call goes to the
 * thread's table handler, then to the plain-file RENAME, REMOVE and COPY, and last to the
 * handler's TableFunction. The handler pointer is thread_local and starts at the registry's
 * handler; SetTableCommandHandler swaps it and returns the old one. This order means a name the
 * registry claims never reaches the plain-file commands.
 */
#include "support/system_command.h"

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/directory_listing.h"
#include "support/file_ops.h"
#include "support/library_message.h"
#include "support/memory_tables.h"
#include "support/path_part.h"
#include "support/registry_commands.h"
#include "support/system_info.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {

// The registry's, unless another is plugged in.
thread_local TableCommandHandler* handler = &RegistryCommandHandler();

// Width to which the plain-file commands' results, successful or failed, are cut.
constexpr size_t kResultWidth = 60;

std::string Program(const CommandCall&) { return std::string(TrimLeft(PathPart(ProgramPath(), "FILE1"))); }
std::string ProgramDir(const CommandCall&) { return PathPart(ProgramPath(), "DIR"); }
std::string Parameters(const CommandCall&) { return std::string(TrimRight(Upper1251(CommandLineParameters()))); }
std::string System(const CommandCall&) { return OsVersion(); }
std::string Part(const CommandCall& call) { return PathPart(call.name, call.word); }

std::string Temp(const CommandCall&) {
  std::string dir = TempDirectory();
  // A folder path longer than 260 characters gives empty text rather than the path.
  return dir.size() <= 260 ? dir : std::string();
}

std::string User(const CommandCall&) {
  // The answer has always come in a 64-character buffer; a longer name does not fit.
  std::string name = UserName();
  return name.size() < 64 ? std::string(TrimRight(name)) : std::string();
}

std::string Exist(const CommandCall& call) { return PathExists(call.name) ? "1" : ""; }
std::string DiskType(const CommandCall& call) { return std::to_string(DriveTypeOf(call.name)); }
// With no handler plugged in, LABEL answers empty text.
std::string Label(const CommandCall& call) { return handler ? handler->Label(call.name) : std::string(); }

// On success the name comes back with trailing blanks removed; on failure the answer is empty
// text.
std::string NameIfDone(bool done, std::string_view name) { return done ? std::string(TrimRight(name)) : std::string(); }
std::string AddDir(const CommandCall& call) { return NameIfDone(MakeDirectory(call.name), call.name); }
std::string DelDir(const CommandCall& call) { return NameIfDone(RemoveDirectory(call.name), call.name); }

// The mask has trailing blanks removed and is cut to 255 characters.
std::string Mask(const CommandCall& call) { return Cut(TrimRight(call.name), 255); }

std::string DelMask(const CommandCall& call) {
  std::string mask = Mask(call);
  std::string dir = PathPart(mask, "DIR");
  // Each match is joined to the mask's own directory. Failures of DeleteFile are ignored, and the
  // answer is always empty.
  for (const DirectoryMatch& match : FindMatches(mask)) DeleteFile(dir + match.name);
  return {};
}

std::string List(const CommandCall& call) {
  std::string mask = Mask(call);
  std::string dir = PathPart(mask, "DIR");
  int wanted = call.word == "LISTDIR" ? kDirectoryAttribute : kPlainFileAttribute;
  MemoryList& list = MemoryListM();
  for (const DirectoryMatch& match : FindMatches(mask))
    if (!match.name.starts_with('.') && match.attributes == wanted) list.Append({dir + match.name});
  // This counts the whole of list M, including entries that were there before the call.
  return std::to_string(list.Count());
}

// Commands answered without asking the registry, tested in this order.
constexpr struct {
  std::string_view word;
  std::string (*action)(const CommandCall&);
} kCommands[] = {
    {"APP", Program},   {"APPPATH", ProgramDir}, {"APPPARAM", Parameters}, {"OSVER", System},
    {"DIR", Part},      {"FILE", Part},          {"FILE1", Part},          {"EXT", Part},
    {"TEMP", Temp},     {"USER", User},          {"EXIST", Exist},         {"TYPEDISK", DiskType},
    {"LABEL", Label},   {"ADDDIR", AddDir},      {"DELDIR", DelDir},       {"DELMASK", DelMask},
    {"LISTMASK", List}, {"LISTDIR", List},
};

// Adapts RemoveFile to the two-argument operation signature; the target is ignored.
int Remove(std::string_view name, std::string_view) { return RemoveFile(name); }

// Commands on a plain file. ("EXIST" of a plain file is answered above.)
constexpr struct {
  std::string_view word;
  bool needs_target;  // p3 names the file made
  int (*operation)(std::string_view name, std::string_view target);
} kFileCommands[] = {
    {"RENAME", true, RenameFile},
    {"REMOVE", false, Remove},
    {"COPY", true, CopyFile},
};

}  // namespace

TableCommandHandler* SetTableCommandHandler(TableCommandHandler* h) {
  TableCommandHandler* old = handler;
  handler = h;
  return old;
}

std::string CommandWord(std::string_view command) {
  // Line breaks are stripped and leading blanks trimmed before cutting to 30 characters and
  // upper-casing, so a word's case and surrounding layout never affect matching.
  return Upper1251(Cut(TrimLeft(StripLineBreaks(command)), 30));
}

std::string MissingParameter(const CommandCall& call) {
  static const std::string kText = FromUtf8("Er нет параметра=");
  return FailWith(kText + std::string(call.command) + " " + std::string(call.name));
}

std::string SystemCommand(std::string_view command, std::string_view name, std::string_view p3,
                          std::string_view p4, std::string_view p5) {
  const CommandCall call{CommandWord(command), command, name, p3, p4, p5};
  for (const auto& c : kCommands)
    if (call.word == c.word) return c.action(call);

  // This check comes after kCommands, so those commands work with a blank name, while every later
  // path requires one.
  if (NormalizeParam(name).empty()) return FailWith("Er=" + std::string(command) + " " + std::string(name));
  if (handler) {
    if (std::optional<std::string> result = handler->TableCommand(call)) return *result;
  }
  for (const auto& c : kFileCommands) {
    if (call.word != c.word) continue;
    if (c.needs_target && NormalizeParam(p3).empty()) return MissingParameter(call);
    // On success, RENAME and COPY answer p3 cut to 60 characters, and REMOVE answers empty text.
    std::string result = c.needs_target ? Cut(p3, kResultWidth) : std::string();
    // Any nonzero return replaces the result with the taken error text, which FailWith also leaves
    // in the message, cut to 60 characters.
    if (c.operation(name, p3) != 0) result = Cut(FailWith(TakeErrorText("1")), kResultWidth);
    return result;
  }
  // Words that match nothing above fall through to the handler, or give empty text without one.
  return handler ? handler->TableFunction(call) : std::string();
}

}  // namespace vrk::support
