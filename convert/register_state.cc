/*
 * Looks at REG_MT.TPS without writing and turns what it finds into a plan. InspectRegister checks
 * that the file exists, probes F121 and TMP through Find, and then runs the whole-file check.
 * Decide reads that state: it refuses first on a missing file or a file problem, and otherwise
 * chooses by the pair of layouts found for TMP and F121. Find clears the storage error once it has
 * copied it, so each probe starts from no error.
 */
#include "convert/register_state.h"

#include <filesystem>

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/file_error_texts.h"

namespace vrk::convert {

namespace {

// The table `name` opened read-only as IN (the older layout), else as F121.
FoundTable Find(layouts::ProgramTables& tables, const char* name) {
  FoundTable found;
  // The older declaration IN is tried first, then F121. Only an invalid-record-declaration error
  // lets the second one be tried. Example: an F121 already in the newer layout fails IN with
  // kInvalidRecordDeclaration, then opens as F121 and is reported as kNewer with its record count.
  for (auto [label, layout] : {std::pair{"IN", FoundTable::kOlder}, std::pair{"F121", FoundTable::kNewer}}) {
    Table& t = tables[label];
    t.name_variable() = name;
    if (t.OPEN(kReadOnlyShared) == 0) {
      found.layout = layout;
      found.records = t.RECORDS();
      t.CLOSE();
      return found;
    }
    // Another layout: the second declaration may fit. Anything else decides.
    if (ErrorCode() != kInvalidRecordDeclaration) break;
  }
  // Reached when both opens failed or the loop broke on another error. A missing table becomes
  // kAbsent; anything else becomes kUnusable, including a table that neither declaration fits.
  found.layout = ErrorCode() == kFileNotFound ? FoundTable::kAbsent : FoundTable::kUnusable;
  found.code = ErrorCode();
  found.error_text = ErrorText();
  if (found.code == kFileSystemError) found.error_text = FileErrorText();
  // The error is cleared only after its code and text are copied, so the next probe or the file
  // check does not inherit it.
  ClearError();
  return found;
}

std::string Records(int64_t n) { return std::to_string(n); }

// Why the file itself cannot be converted; the check's detail follows in
// parentheses.
constexpr struct {
  FileProblem problem;
  const char* text;  // UTF-8
} kFileProblems[] = {
    {FileProblem::kFolder, "REG_MT.TPS - папка, а не файл базы данных"},
    {FileProblem::kDanglingLink, "REG_MT.TPS - ссылка на файл, которого нет"},
    {FileProblem::kNotRegularFile, "REG_MT.TPS - не обычный файл"},
    {FileProblem::kUnreadable, "Файл REG_MT.TPS не читается: нет права на чтение или он недоступен"},
    {FileProblem::kEmpty, "Файл REG_MT.TPS пуст (0 байт): это не база данных"},
    {FileProblem::kNotDatabase, "Файл REG_MT.TPS - не файл базы данных"},
    {FileProblem::kUnfinishedWrite,
     "Рядом с REG_MT.TPS незавершённая запись (REG_MT.TPS-journal), а откатить её нельзя: файл защищён от записи"},
    {FileProblem::kDamaged, "Файл REG_MT.TPS повреждён"},
    {FileProblem::kNoCatalog, "В файле REG_MT.TPS нет каталога таблиц: это не файл базы данных АИС"},
    {FileProblem::kReadOnly, "Файл REG_MT.TPS защищён от записи, а convert меняет таблицу F121 в нём"},
    {FileProblem::kReadOnlyFileSystem,
     "Файл REG_MT.TPS лежит в файловой системе, смонтированной только для чтения, а convert меняет таблицу F121 в нём"},
};

// What CheckError shows for a storage error.
std::string ErrorMessage(const FoundTable& t) { return "Error: " + ToUtf8(t.error_text); }

std::string FileMessage(const FileCheck& check) {
  // A linear lookup of the problem's text. A problem that has no entry in kFileProblems yields an
  // empty string.
  for (const auto& p : kFileProblems) {
    if (p.problem != check.problem) continue;
    std::string text = p.text;
    if (!check.detail.empty()) text += " (" + support::ExplainedEngineText(check.detail) + ")";
    return text + ". Ничего не изменено.";
  }
  return {};
}

}  // namespace

RegisterState InspectRegister(layouts::ProgramTables& tables) {
  RegisterState state;
  std::error_code ec;
  // The error_code overload keeps exists from throwing; an error while testing the path counts as
  // no file.
  state.file = std::filesystem::exists(kRegisterFile, ec);
  // With no file nothing is opened, so f121, scratch and check keep their defaults.
  if (!state.file) return state;
  state.f121 = Find(tables, kF121Name);
  state.scratch = Find(tables, kScratchName);
  state.check = CheckDatabaseFile(kRegisterFile);
  return state;
}

Decision Decide(const RegisterState& state) {
  using T = FoundTable;
  if (!state.file) return {Plan::kRefuse, "Error: " + ToUtf8(ErrorTextOf(kFileNotFound))};
  // File problems outrank the table states: a read-only file holding F121 in the older layout is
  // still refused.
  if (state.check.problem != FileProblem::kNone) return {Plan::kRefuse, FileMessage(state.check)};
  const T& f = state.f121;
  const T& s = state.scratch;
  // The switch goes on TMP first, because a TMP present means a run was cut short, and which F121
  // layouts are acceptable depends on that.
  switch (s.layout) {
    case T::kAbsent:
      switch (f.layout) {
        case T::kOlder:
          return {Plan::kConvert, "Таблица F121 в REG_MT.TPS в старом формате, записей: " + Records(f.records) +
                                      ". Запуск переведёт её в новый формат."};
        case T::kNewer:
          return {Plan::kRefuse, "Таблица F121 в REG_MT.TPS уже в новом формате (записей: " + Records(f.records) +
                                     "): переводить нечего, ничего не изменено."};
        case T::kAbsent:
        case T::kUnusable:
          return {Plan::kRefuse, ErrorMessage(f)};
      }
      break;
    case T::kOlder:
      switch (f.layout) {
        case T::kAbsent:
        case T::kNewer:
          // TMP older with F121 newer or absent is a run stopped between the rename and the end of
          // the copy. Both counts go into the message.
          return {Plan::kResume, "В REG_MT.TPS найдена таблица TMP прерванного перевода F121 (записей в TMP: " +
                                     Records(s.records) + ", в F121: " + Records(f.records) +
                                     "). Запуск продолжит перенос."};
        case T::kOlder:
          return {Plan::kRefuse,
                  "В REG_MT.TPS и TMP, и F121 в старом формате: непонятно, какую переводить. Ничего не изменено."};
        case T::kUnusable:
          return {Plan::kRefuse, ErrorMessage(f)};
      }
      break;
    case T::kNewer:
    case T::kUnusable:
      // A TMP that failed for a reason other than its declaration shows that storage error. A TMP
      // in the newer layout (code 0), or one that no declaration fits, gets the foreign-table
      // message instead.
      if (s.code != 0 && s.code != kInvalidRecordDeclaration) return {Plan::kRefuse, ErrorMessage(s)};
      return {Plan::kRefuse,
              "В REG_MT.TPS есть таблица TMP, которая не старая F121 (её оставила другая программа?): "
              "convert её не трогает. Ничего не изменено."};
  }
  // Reached only for a layout value outside the enum. The default Decision is a refusal with an
  // empty message.
  return {};
}

}  // namespace vrk::convert
