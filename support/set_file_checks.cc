#include "support/set_file_checks.h"

#include <cerrno>

#include "platform/files.h"
#include "storage/error.h"
#include "storage/file_check.h"
#include "storage/text1251.h"
#include "support/file_error_texts.h"
#include "support/fill_text.h"

namespace vrk::support {

namespace {

// What the operator is told about a file that cannot be a source; {} is the
// file's name, then the detail. A real version mismatch keeps its own text.
struct ProblemText {
  FileProblem problem;
  const char* utf8;
};
constexpr ProblemText kProblemTexts[] = {
    {FileProblem::kMissing, "Не вижу файл {}"},
    {FileProblem::kFolder, "Файл {} - папка, а не файл базы данных. Уберите её и положите на её место файл набора."},
    {FileProblem::kDanglingLink,
     "Файл {} - ссылка на {}, а такого файла нет. Верните файл на место или поправьте ссылку."},
    {FileProblem::kNotRegularFile, "Файл {} - не обычный файл (устройство, канал или сокет). Положите на его место "
                                   "файл набора."},
    {FileProblem::kUnreadable, "Файл {} не читается: нет права на чтение или он недоступен."},
    {FileProblem::kEmpty, "Файл {} пуст (0 байт): это не база данных. Верните файл из резервной копии."},
    {FileProblem::kNotDatabase, "Файл {} - не файл базы данных. Верните файл из резервной копии."},
    {FileProblem::kUnfinishedWrite,
     "Рядом с файлом {} лежит журнал незавершённой записи {}-journal. Конвертор его не трогает: если "
     "журнал остался от этого файла, откройте файл программой, которая его писала (например vrkdb tables), "
     "и запись будет отменена; если нет, удалите журнал. Затем запустите конвертор снова."},
    {FileProblem::kDamaged, "Файл {} повреждён ({}). Верните файл из резервной копии."},
    {FileProblem::kNoCatalog, "В файле {} нет каталога таблиц: это не файл базы данных АИС. Верните файл из "
                              "резервной копии."},
};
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
constexpr const char* kReadOnlyFileSystemTexts[] = {
    "Файл {} лежит в файловой системе, смонтированной только для чтения, а конвертор переносит его в копию и "
    "пишет новый рядом: перенесите набор туда, где можно писать, или смонтируйте её для записи.",
    "Файл {} лежит в файловой системе, смонтированной только для чтения, а конвертор меняет его таблицы на "
    "месте: перенесите набор туда, где можно писать, или смонтируйте её для записи.",
};

}  // namespace

std::string SetFileMessage(const std::string& file, ChangesSet how) {
  FileCheck check = CheckDatabaseFile(file);
  if (check.problem == FileProblem::kNone) return {};
  if (check.problem == FileProblem::kReadOnly) return FromUtf8(FillText(kReadOnlyTexts[int(how)], {file}));
  if (check.problem == FileProblem::kReadOnlyFileSystem)
    return FromUtf8(FillText(kReadOnlyFileSystemTexts[int(how)], {file}));
  if (check.problem == FileProblem::kUnreadable && check.error != 0)
    return FromUtf8(FillText(kDidNotOpen, {file, SystemErrorText(check.error)}));
  for (const ProblemText& t : kProblemTexts) {
    if (t.problem != check.problem) continue;
    // The second {} of the journal text is the file name again; of a damaged
    // file the engine's complaint, of a link where it points.
    const std::string detail = check.problem == FileProblem::kUnfinishedWrite ? file
                               : check.problem == FileProblem::kDamaged   ? ExplainedEngineText(check.detail)
                                                                          : check.detail;
    return FromUtf8(FillText(t.utf8, {file, detail}));
  }
  return FromUtf8("Файл " + file + " не годится для конвертации.");
}

std::string GuardSetFile(const std::string& file, ChangesSet how, FileGuard& guard) {
  const int code = guard.Acquire(file);
  if (code == 0) return {};
  if (code == kFileLocked) return FromUtf8(FillText(kLocked, {file}));
  // Not held for a reason of the file's own: the checks of the file say it.
  const int error = guard.system_error();
  if (error == EROFS) return FromUtf8(FillText(kReadOnlyFileSystemTexts[int(how)], {file}));
  if (std::string m = SetFileMessage(file, how); !m.empty()) return m;
  return FromUtf8(FillText(kNotForWriting, {file, error ? SystemErrorText(error) : ToUtf8(ErrorText())}));
}

bool FolderWritable() {
  return platform::HasWritePermission(".") && platform::CanWrite(".") == 0;
}

}  // namespace vrk::support
