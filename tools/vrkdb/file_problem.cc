#include "tools/vrkdb/file_problem.h"

namespace vrk::tool {

namespace {

struct ProblemText {
  FileProblem problem;
  const char* text;
};
constexpr ProblemText kProblemTexts[] = {
    {FileProblem::kMissing, "the file does not exist"},
    {FileProblem::kFolder, "a folder, not a database file"},
    {FileProblem::kDanglingLink, "a symbolic link to a file that does not exist"},
    {FileProblem::kNotRegularFile, "not a plain file"},
    {FileProblem::kUnreadable, "the file cannot be read"},
    {FileProblem::kEmpty, "the file is empty (0 bytes), not a database file"},
    {FileProblem::kNotDatabase, "not a database file"},
    {FileProblem::kUnfinishedWrite,
     "an unfinished write lies beside the file (its -journal); the next program to open it for writing rolls it back"},
    {FileProblem::kDamaged, "the file is damaged"},
    {FileProblem::kNoCatalog, "an SQLite file without the kit's catalog: it holds no tables of the kit"},
    {FileProblem::kReadOnly, "the file is write-protected"},
    {FileProblem::kReadOnlyFileSystem, "the file is on a file system mounted read-only"},
};

}  // namespace

std::string FileProblemText(const FileCheck& check) {
  for (const ProblemText& p : kProblemTexts) {
    if (p.problem != check.problem) continue;
    std::string text = p.text;
    if (!check.detail.empty()) text += " (" + check.detail + ")";
    return text;
  }
  return {};
}

std::string UnreadableFileReason(const std::string& file) {
  FileCheck check = CheckDatabaseFile(file, false);
  if (WriteProtected(check.problem) || check.problem == FileProblem::kUnfinishedWrite) return {};
  return FileProblemText(check);
}

}  // namespace vrk::tool
