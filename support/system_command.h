// SystemCommand: environment, path and file-system questions by command word.
//
// SystemCommand(command, name, p3, p4, p5) takes and returns Windows-1251
// text; truth is "1" or empty text, numbers are decimal text. Command words
// are compared in full, without regard to letter case, after the first line
// break and leading blanks are removed ("APP" does not match "APPPATH").
//
// Commands answered for any name:
//   "APP"       the program's file name without extension
//   "APPPATH"   the program's directory, with its trailing "/"
//   "APPPARAM"  the program's parameters in upper case
//   "OSVER"     the operating system's name and release
//   "DIR", "FILE", "FILE1", "EXT"   PathPart(name, command)
//   "TEMP"      the folder for temporary files, with its trailing "/"
//   "USER"      the user's login name
//   "EXIST"     "1" when a file or folder `name` exists
//   "TYPEDISK"  DriveTypeOf(name) (support/system_info.h)
//   "LABEL"     the registered name of table `name` (empty without a registry)
//   "ADDDIR", "DELDIR"  create / remove folder `name`: `name` on success
//   "DELMASK"   delete every file that fits the mask `name`; empty text
//   "LISTMASK", "LISTDIR"  append the full path of every plain file (every
//               folder) that fits the mask `name`, except names beginning
//               with ".", to the list "M_" (support/memory_tables.h), which
//               is not emptied first; the number of entries now in "M_"
//
// Any other command needs a name; without one the result and
// LibraryMessage() are "Er=" command " " name, as the caller wrote them. A
// name that the table registry knows (see TableCommandHandler) is handed to
// it. Otherwise the name is a plain file:
//   "RENAME" to p3, "COPY" to p3: p3 on success
//   "REMOVE": empty text on success
// A failed one returns TakeErrorText's "code text" (also left in
// LibraryMessage()), e.g. "2 Файл не найден"; a missing p3 returns "Er нет
// параметра=" command " " name. Results of these three are at most 60
// characters and are not blank-padded. Other commands go to the registry's
// TableFunction (support/table_function.h), and give empty text without a
// registry.
//
// Per thread, like the rest of the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vrk::support {

struct CommandCall {
  std::string word;          // the command word: upper case, at most 30 characters
  std::string_view command;  // the command as the caller wrote it
  std::string_view name, p3, p4, p5;
};

// The table registry's part in SystemCommand, plugged in by the layer that
// keeps the registry.
class TableCommandHandler {
 public:
  virtual ~TableCommandHandler() = default;
  // "LABEL": the registered name of the table `name`, or empty text when it
  // is not a table.
  virtual std::string Label(std::string_view name) = 0;
  // When call.name is a table of the registry: carries out the command on it
  // and returns the result. Otherwise nothing, and the name is taken for a
  // plain file.
  virtual std::optional<std::string> TableCommand(const CommandCall& call) = 0;
  // A command that a plain file does not have.
  virtual std::string TableFunction(const CommandCall& call) = 0;
};

// Plugs `handler` in for the calling thread (nullptr: none); returns the one
// it replaces. The handler must outlive its use. Until then the table
// registry's (support/registry_commands.h) is plugged in.
TableCommandHandler* SetTableCommandHandler(TableCommandHandler* handler);

std::string SystemCommand(std::string_view command, std::string_view name, std::string_view p3 = {},
                          std::string_view p4 = {}, std::string_view p5 = {});

// The command word of `command`, as SystemCommand compares it.
std::string CommandWord(std::string_view command);

// The answer to a command that needs p3 and lacks it:
// "Er нет параметра=" command " " name, also left in LibraryMessage().
std::string MissingParameter(const CommandCall& call);

}  // namespace vrk::support
