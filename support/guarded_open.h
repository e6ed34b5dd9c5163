// Guarded table opening: a table that cannot simply be opened is created,
// retried, opened read-only or has its keys rebuilt, and what cannot be
// mended is told to the operator in the warning window STDF001, after which
// the program ends.
//
// Ending the program: a warning that ends it throws ProgramHalt once the
// operator has dismissed it. The program's main catches it, shows its text
// with EndProgram and returns the exit status that gives:
//
//   try {
//     return RunTheProgram(*backend);
//   } catch (const support::ProgramHalt& halt) {
//     return support::EndProgram(*backend, halt);
//   }
//
// Tables that are open when the exception passes stay so until their owners
// are destroyed; nothing is written on the way out.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "storage/table.h"

namespace vrk::ui {
class Backend;
}

namespace vrk::support {

// The program stops after a warning with a halt text.
class ProgramHalt : public std::runtime_error {
 public:
  // title and text in Windows-1251.
  ProgramHalt(int warning, std::string title, std::string text);
  int warning() const { return warning_; }
  const std::string& title() const { return title_; }  // the warning's title
  const std::string& text() const { return text_; }    // the halt text

 private:
  int warning_;
  std::string title_;
  std::string text_;
};

// The exit status of a program ended by a halt text: beside 0 (done), 1 (a
// start check refused the set) and 2 (failures logged), 3 says that the run
// was cut short because a table could not be opened or repaired.
inline constexpr int kHaltExitStatus = 3;

// Shows the halt text in a message box, captioned with the warning's title,
// and returns kHaltExitStatus.
int EndProgram(ui::Backend& backend, const ProgramHalt& halt);

// Button values of the warning window.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 2;
inline constexpr int kAnswerNo = 4;

// The description D of the current storage error, as the warnings show it:
// "text (code)", and for code 90 the engine's own message (in Russian where
// there is a text for it, support/file_error_texts.h) and code. At most
// 254 characters, Windows-1251.
std::string ErrorDescription();

// The warning `code` about the table `name` (its full name; trailing blanks
// do not count) in the warning window, with the current storage error as D:
//   1   the stored layout differs from the declaration; Ok
//   2   the keys must be rebuilt: rebuild them? Да / Нет (Нет when nobody
//       can be asked)
//   3   rebuilding the keys failed; Ok, then the program ends
//   4   the table could not be created; Ok, then the program ends
//   5   the created table could not be opened; Ok, then the program ends
//   30  the table cannot be opened; Ok, then the program ends
// Returns the value of the button pressed, 0 when the window was closed
// without one or the code has no warning. `extra` is not shown by any of
// these. Throws ProgramHalt where the program ends.
int STDF001(int code, std::string_view name, std::string_view extra = {});

// Opens `table` in `mode` (kReadWriteShared when `force_shared`), mending
// what can be mended:
//   - 32 (locked by another process): one more try that waits up to 10
//     seconds for the other to let go; its result decides what follows;
//   - 2 (file or table missing): with `create` the table, and its file, is
//     created and opened (warnings 4 and 5 when that fails); without it,
//     warning 4; with `skip_missing` neither, and the 2 leads to warning 30;
//   - 5 (the file may not be written): opened read-only (40h) instead;
//   - 47 (stored layout differs): warning 1; the table stays closed and 47
//     stays pending, and the call returns, as the warning tells the operator;
//   - 46 (keys must be rebuilt): a message box "BadKeyErr 46", then warning
//     2; on "Да" the keys are rebuilt under the wait cursor and the table
//     opened; a failed or declined rebuild is warning 3;
//   - any other failure: warning 30.
// On return the table is open (52, "already open", counts as open), except
// after warning 1. The warnings that end the program throw ProgramHalt.
void GuardedOpen(Table& table, bool create, bool skip_missing, int mode, bool force_shared);

}  // namespace vrk::support
