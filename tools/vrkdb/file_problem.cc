/*
 * Turns a FileCheck into operator text: the reason, then the converters' own message indented on a
 * line of its own.
 */
#include "tools/vrkdb/file_problem.h"

#include "support/file_problem_message.h"

namespace vrk::tool {

std::string FileProblemLines(const std::string& file, const FileCheck& check) {
  const std::string reason = support::FileProblemReason(check);
  if (reason.empty()) return {};
  const std::string operators = support::FileProblemMessage(file, check);
  return file + ": " + reason + (operators.empty() ? "" : "\n  " + operators);
}

std::string UnreadableFileReason(const std::string& file) {
  FileCheck check = CheckDatabaseFile(file, false);
  // These problems still let the file be read, so they give no reason here.
  if (WriteProtected(check.problem) || check.problem == FileProblem::kUnfinishedWrite) return {};
  return FileProblemLines(file, check);
}

}  // namespace vrk::tool
