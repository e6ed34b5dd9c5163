/*
 * Turns the storage layer's file errors and errno values into text an operator reads. One table
 * maps the engine's English messages to Russian ones, some with a variant that names the file.
 * Another maps errno values to Russian reasons with their symbolic names. Both tables are kept in
 * UTF-8 and converted with FromUtf8 where a Windows-1251 result is wanted. FileErrorDescription
 * reads the current file error's text, path and code from the storage error state, so it describes
 * whatever error was last set there.
 */
#include "support/file_error_texts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/path_text.h"
#include "platform/files.h"
#include "storage/error.h"
#include "storage/text1251.h"
#include "support/fill_text.h"

namespace vrk::support {

namespace {

// The engine's messages, as it words them, and ours in UTF-8; where the
// cause lies with a file, a second text names it ({}).
constexpr struct {
  std::string_view message;
  std::string_view russian;
  // Empty when the message has no wording that names the file.
  std::string_view with_file;
} kFileErrorTexts[] = {
    {"file is not a database", "файл не является базой данных", {}},
    {"database disk image is malformed", "файл базы данных повреждён", {}},
    {"disk I/O error", "ошибка ввода-вывода диска", {}},
    {"database or disk is full", "база данных или диск переполнены", "на диске нет места для {}"},
    {"unable to open database file", "не удаётся открыть файл базы данных", {}},
    {"attempt to write a readonly database", "попытка записи в базу данных, открытую только для чтения", {}},
    {"database is locked", "база данных заблокирована", {}},
    {"database table is locked", "таблица базы данных заблокирована", {}},
    {"access permission denied", "нет доступа к файлу", {}},
    {"out of memory", "недостаточно памяти", {}},
    {"is a folder, not a database file", "это папка, а не файл базы данных", {}},
};

// The file system's reasons that an operator can act on.
constexpr struct {
  int error;
  const char* name;
  const char* russian;
} kSystemErrorTexts[] = {
    {ENOSPC, "ENOSPC", "на диске нет места"},
    {EDQUOT, "EDQUOT", "исчерпана дисковая квота"},
    {EROFS, "EROFS", "файловая система смонтирована только для чтения"},
    {EACCES, "EACCES", "нет права доступа"},
    {EPERM, "EPERM", "операция не разрешена"},
    {ENOENT, "ENOENT", "файла нет"},
    {EBUSY, "EBUSY", "файл открыт другой программой"},
    {EISDIR, "EISDIR", "это папка"},
    {EIO, "EIO", "ошибка ввода-вывода диска"},
    {EMFILE, "EMFILE", "слишком много открытых файлов"},
    {ENFILE, "ENFILE", "слишком много открытых файлов в системе"},
    {ENOMEM, "ENOMEM", "недостаточно памяти"},
};

// The file as the operator knows it: by its name when it is in the working
// folder, otherwise by its path.
std::string ShownName(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = platform::PathOf(path);
  // Only an exact path match counts, so a path such as "sub/../X.TPS" is shown as given; a bare
  // name is returned unchanged in either case.
  if (p.parent_path() == fs::current_path(ec)) return platform::TextOf(p.filename());
  return path;
}

}  // namespace

std::string RussianFileErrorText(std::string_view message) {
  // The engine's message may carry trailing blanks, which would defeat the exact comparison.
  message = TrimRight(message);
  for (const auto& t : kFileErrorTexts)
    if (t.message == message) return FromUtf8(t.russian);
  return {};
}

std::string ExplainedEngineText(std::string_view message) {
  // The Russian text comes back in Windows-1251 and is converted back to UTF-8 for this caller.
  if (std::string russian = RussianFileErrorText(message); !russian.empty()) return ToUtf8(russian);
  return "сообщение SQLite: " + std::string(TrimRight(message));
}

std::string FileErrorDescription() {
  const std::string file_text = FileErrorText();
  const std::string_view message = TrimRight(file_text);
  std::string text;
  for (const auto& t : kFileErrorTexts) {
    if (t.message != message) continue;
    // The path is read only for a message that matched a row.
    const std::string path = FileErrorPath();
    // For "database or disk is full" with path "/w/LPU_MT.TPS" and working folder "/w", this gives
    // "на диске нет места для LPU_MT.TPS"; without a path, the general Russian text is used.
    text = FromUtf8(!t.with_file.empty() && !path.empty() ? FillText(t.with_file, {ShownName(path)})
                                                          : std::string(t.russian));
  }
  // An unknown message is shown as the engine worded it.
  if (text.empty()) text = std::string(message);
  // The engine's code follows in brackets, e.g. "файл базы данных повреждён (11)".
  return text + " (" + std::to_string(FileErrorCode()) + ")";
}

std::string OperatorErrorText() {
  return ErrorCode() == kFileSystemError ? FileErrorDescription() : ErrorText();
}

std::string SystemErrorText(int error) {
  for (const auto& t : kSystemErrorTexts)
    if (t.error == error) return std::string(t.russian) + " (" + t.name + ")";
  // Any errno outside the table, such as EINVAL, gets the C library's own text, without a name.
  return std::strerror(error);
}

}  // namespace vrk::support
