/*
 * Tries a named table before a run changes anything, and turns a failed open into a message for
 * the operator. ProbeTable splits "FILE\!TABLE" into its file and table parts, opens the table
 * read-only, keeps the open's code (and, for kKeyFileMustBeRebuilt, the key to rebuild) and closes
 * it again. UnfitTableText takes the template for that code, or the general one, and fills its
 * five places with file, table, a detail, file and table.
 */
#include "support/table_probe.h"

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/fill_text.h"

namespace vrk::support {

namespace {

// {} in order: file, table, a detail (the key for 46, the expected layout for
// 47, the code and its text otherwise), file, table.
struct UnfitText {
  int code;
  const char* utf8;
};
constexpr UnfitText kUnfitTexts[] = {
    {kKeyFileMustBeRebuilt,
     "В файле {} у таблицы {} нет ключа {} или он не такой, как в описании. Перестройте ключи командой "
     "vrkdb repair {} и запустите конвертор снова."},
    {kInvalidRecordDeclaration,
     "В файле {} таблица {} хранится не в той структуре: конвертор берёт её в структуре {}. Её структуру "
     "покажет vrkdb schema {} {}; переведите таблицу в нужную структуру или верните файл из резервной копии."},
};
constexpr const char* kOtherUnfit = "В файле {} таблица {} не открывается: {}. Запустите конвертор снова, когда она откроется.";

}  // namespace

TableProbe ProbeTable(Table& t, std::string_view name) {
  TableProbe p;
  // Without "\!", rfind gives npos, so the file and the table both get the whole name.
  const size_t at = name.rfind("\\!");
  p.file = ToUtf8(name.substr(0, at));
  p.table = ToUtf8(at == std::string_view::npos ? name : name.substr(at + 2));
  // The open takes its name from the table's name variable, so that is set first.
  t.name_variable() = std::string(name);
  p.code = t.OPEN(kReadOnlyShared);
  if (p.code == kKeyFileMustBeRebuilt) p.key = ToUtf8(t.KeyToRebuild());
  t.CLOSE();
  // Set after CLOSE, so the open's code is the error left pending.
  if (p.code != 0) SetError(p.code);
  return p;
}

std::string UnfitTableText(const TableProbe& p, std::string_view expected) {
  const char* text = kOtherUnfit;
  // The general detail is the code and its text; the two specific codes replace it with the key or
  // with the expected layout.
  std::string detail = std::to_string(p.code) + " " + ToUtf8(ErrorTextOf(p.code));
  for (const UnfitText& t : kUnfitTexts)
    if (t.code == p.code) text = t.utf8;
  if (p.code == kKeyFileMustBeRebuilt) detail = p.key;
  if (p.code == kInvalidRecordDeclaration) detail = expected;
  return FillText(text, {p.file, p.table, detail, p.file, p.table});
}

}  // namespace vrk::support
