#include "support/file_problem_message.h"

#include "support/file_error_texts.h"
#include "support/fill_text.h"

namespace vrk::support {

namespace {

// Each problem of a file in both languages: the short reason vrkdb gives
// (English), and what the operator is told (Russian; {} is the file's name,
// then the detail), none where the programs word it by how they change the
// set. A real version mismatch keeps its own text.
struct ProblemText {
  FileProblem problem;
  const char* reason;
  const char* operators;
};
constexpr ProblemText kProblemTexts[] = {
    {FileProblem::kMissing, "the file does not exist", "Не вижу файл {}"},
    {FileProblem::kFolder, "a folder, not a database file",
     "Файл {} - папка, а не файл базы данных. Уберите её и положите на её место файл набора."},
    {FileProblem::kDanglingLink, "a symbolic link to a file that does not exist",
     "Файл {} - ссылка на {}, а такого файла нет. Верните файл на место или поправьте ссылку."},
    {FileProblem::kNotRegularFile, "not a plain file",
     "Файл {} - не обычный файл (устройство, канал или сокет). Положите на его место файл набора."},
    {FileProblem::kUnreadable, "the file cannot be read",
     "Файл {} не читается: нет права на чтение или он недоступен."},
    {FileProblem::kEmpty, "the file is empty (0 bytes), not a database file",
     "Файл {} пуст (0 байт): это не база данных. Верните файл из резервной копии."},
    {FileProblem::kNotDatabase, "not a database file", "Файл {} - не файл базы данных. Верните файл из резервной копии."},
    {FileProblem::kUnfinishedWrite,
     "an unfinished write lies beside the file (its -journal); the next program to open it for writing rolls it back",
     "Рядом с файлом {} лежит журнал незавершённой записи {}-journal. Конвертор его не трогает: если "
     "журнал остался от этого файла, откройте файл программой, которая его писала (например vrkdb tables), "
     "и запись будет отменена; если нет, удалите журнал. Затем запустите конвертор снова."},
    {FileProblem::kDamaged, "the file is damaged", "Файл {} повреждён ({}). Верните файл из резервной копии."},
    {FileProblem::kNoCatalog, "an SQLite file without the kit's catalog: it holds no tables of the kit",
     "В файле {} нет каталога таблиц: это не файл базы данных АИС. Верните файл из резервной копии."},
    {FileProblem::kReadOnly, "the file is write-protected", nullptr},
    {FileProblem::kReadOnlyFileSystem, "the file is on a file system mounted read-only", nullptr},
};

const ProblemText* TextOf(FileProblem problem) {
  for (const ProblemText& t : kProblemTexts)
    if (t.problem == problem) return &t;
  return nullptr;
}

}  // namespace

std::string FileProblemMessage(const std::string& file, const FileCheck& check) {
  const ProblemText* t = TextOf(check.problem);
  if (!t || !t->operators) return {};
  // The second {} of the journal text is the file name again; of a damaged
  // file the engine's complaint, of a link where it points.
  const std::string detail = check.problem == FileProblem::kUnfinishedWrite ? file
                             : check.problem == FileProblem::kDamaged   ? ExplainedEngineText(check.detail)
                                                                        : check.detail;
  return FillText(t->operators, {file, detail});
}

std::string FileProblemReason(const FileCheck& check) {
  const ProblemText* t = TextOf(check.problem);
  if (!t) return {};
  std::string text = t->reason;
  if (!check.detail.empty()) text += " (" + check.detail + ")";
  return text;
}

}  // namespace vrk::support
