#include "support/set_file_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "storage/file_check.h"
#include "storage/text1251.h"
#include "support/file_error_texts.h"
#include "support/fill_text.h"

namespace vrk::support {

namespace {

// What the operator is told about a file that cannot be a source; {} is the
// file's name. A real version mismatch keeps its own text.
struct ProblemText {
  FileProblem problem;
  const char* utf8;
};
constexpr ProblemText kProblemTexts[] = {
    {FileProblem::kMissing, "Не вижу файл {}"},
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

// A write-protected file, by how the converter changes the set.
constexpr const char* kReadOnlyTexts[] = {
    "Файл {} защищён от записи. Конвертор переносит его в копию и удаляет её в конце: снимите защиту и "
    "запустите конвертор снова.",
    "Файл {} защищён от записи, а конвертор меняет его таблицы на месте: снимите защиту и запустите "
    "конвертор снова.",
};

}  // namespace

std::string SetFileMessage(const std::string& file, ChangesSet how) {
  FileCheck check = CheckDatabaseFile(file);
  if (check.problem == FileProblem::kNone) return {};
  if (check.problem == FileProblem::kReadOnly) return FromUtf8(FillText(kReadOnlyTexts[int(how)], {file}));
  for (const ProblemText& t : kProblemTexts) {
    if (t.problem != check.problem) continue;
    // The second {} of the journal text is the file name again.
    const std::string detail = check.problem == FileProblem::kUnfinishedWrite ? file : ExplainedEngineText(check.detail);
    return FromUtf8(FillText(t.utf8, {file, detail}));
  }
  return FromUtf8("Файл " + file + " не годится для конвертации.");
}

bool FolderWritable() {
  struct stat st;
  return stat(".", &st) == 0 && (st.st_mode & 0222) != 0 && access(".", W_OK) == 0;
}


}  // namespace vrk::support
