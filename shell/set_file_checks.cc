/*
 * Turns the checks of a set's files into the operator's messages, in Windows-1251, and takes the
 * write guard over a file before the converter changes it. MessageOf picks the message from a
 * FileCheck by its problem, in a fixed order. SetFileMessage makes the check itself, and
 * GuardSetFile falls back on it when the guard is not held. SetFileChecks starts one asynchronous
 * check per file when it is made, and Message takes a file's result from it.
 */
#include "shell/set_file_checks.h"

#include <cerrno>
#include <future>

#include "platform/files.h"
#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/text1251.h"
#include "support/file_error_texts.h"
#include "support/file_problem_message.h"
#include "support/fill_text.h"

namespace vrk::shell {

namespace {

// A file that did not open, with the file system's reason.
constexpr const char* kDidNotOpen = "Файл {} не открывается: {}.";
constexpr const char* kNotForWriting = "Файл {} не открывается для записи: {}.";
constexpr const char* kLocked = "Файл {} открыт для записи другой программой. Закройте её и запустите конвертор снова.";

// A file that cannot be written, by how the converter changes the set.
constexpr const char* kReadOnlyTexts[] = {
    "Файл {} защищён от записи. Конвертор переносит его в копию и удаляет её в конце: снимите защиту и "
    "запустите конвертор снова.",
    "Файл {} защищён от записи, а конвертор меняет его таблицы на месте: снимите защиту и запустите "
    "конвертор снова.",
};
// Both arrays are indexed by int(how), so the order of their texts must match the values of
// ChangesSet.
constexpr const char* kReadOnlyFileSystemTexts[] = {
    "Файл {} лежит в файловой системе, смонтированной только для чтения, а конвертор переносит его в копию и "
    "пишет новый рядом: перенесите набор туда, где можно писать, или смонтируйте её для записи.",
    "Файл {} лежит в файловой системе, смонтированной только для чтения, а конвертор меняет его таблицы на "
    "месте: перенесите набор туда, где можно писать, или смонтируйте её для записи.",
};

}  // namespace

std::string SetFileMessage(const std::string& file, ChangesSet how) {
  return MessageOf(file, CheckDatabaseFile(file), how);
}

std::string MessageOf(const std::string& file, const FileCheck& check, ChangesSet how) {
  // The order of these tests decides which message wins: write protection, then a read-only mount,
  // then an open failure with a system code, then the shared problem texts.
  if (check.problem == FileProblem::kNone) return {};
  if (check.problem == FileProblem::kReadOnly) return FromUtf8(support::FillText(kReadOnlyTexts[int(how)], {file}));
  if (check.problem == FileProblem::kReadOnlyFileSystem)
    return FromUtf8(support::FillText(kReadOnlyFileSystemTexts[int(how)], {file}));
  // Only an unreadable file that carries a system error code gets the file system's own reason
  // here; without a code it falls through to FileProblemMessage.
  if (check.problem == FileProblem::kUnreadable && check.error != 0)
    return FromUtf8(support::FillText(kDidNotOpen, {file, support::SystemErrorText(check.error)}));
  if (std::string text = support::FileProblemMessage(file, check); !text.empty()) return FromUtf8(text);
  // Covers a problem that FileProblemMessage gives no text for.
  return FromUtf8("Файл " + file + " не годится для конвертации.");
}

std::string GuardSetFile(const std::string& file, ChangesSet how, FileGuard& guard) {
  const int code = guard.Acquire(file);
  if (code == 0) return {};
  // kFileLocked means another program holds the file for writing, so no check of the file itself
  // can explain it.
  if (code == kFileLocked) return FromUtf8(support::FillText(kLocked, {file}));
  // Not held for a reason of the file's own: the checks of the file say it.
  const int error = guard.system_error();
  // A read-only mount is worded at once, from the guard's errno, without checking the file again.
  if (error == EROFS) return FromUtf8(support::FillText(kReadOnlyFileSystemTexts[int(how)], {file}));
  // A full check may name a more precise reason. Only when it finds nothing wrong is the raw open
  // failure given, with the system text, or with the storage layer's ErrorText() when there is no
  // errno.
  if (std::string m = SetFileMessage(file, how); !m.empty()) return m;
  return FromUtf8(support::FillText(kNotForWriting, {file, error ? support::SystemErrorText(error) : ToUtf8(ErrorText())}));
}

SetFileChecks::SetFileChecks(const std::vector<std::string>& files) {
  // std::launch::async gives each file its own thread, so the checks, which read whole files, run
  // side by side.
  for (const std::string& f : files)
    checks_.emplace_back(f, std::async(std::launch::async, [f] { return CheckDatabaseFile(f); }));
}

SetFileChecks::~SetFileChecks() {
  // Checks whose result was never taken are waited for, so no check thread is still reading a file
  // once the object is gone.
  for (auto& [file, check] : checks_)
    if (check.valid()) check.wait();
}

std::string SetFileChecks::Message(const std::string& file, ChangesSet how) {
  // get() leaves the future invalid, so a file's stored check serves one call only. A later call
  // for the same file, or a file that was not listed, is checked anew by SetFileMessage.
  for (auto& [name, check] : checks_)
    if (name == file && check.valid()) return MessageOf(file, check.get(), how);
  return SetFileMessage(file, how);
}

bool FolderWritable() {
  // Both tests must pass: the permission bits, which count a folder with no write bit as read-only
  // even for root, and CanWrite returning 0.
  return platform::HasWritePermission(".") && platform::CanWrite(".") == 0;
}

}  // namespace vrk::shell
