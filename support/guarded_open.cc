#include "support/guarded_open.h"

#include <algorithm>

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/file_error_texts.h"
#include "support/text_routines.h"
#include "support/window_backend.h"
#include "ui/window.h"

namespace vrk::support {

namespace {

constexpr size_t kLineWidth = 254;

enum class Buttons { kOk, kYesNo };

// The warnings by code. Texts are UTF-8 here; "{N}" stands for the table's
// name, "{D}" for the error description. The explanation says on the first
// tab what happened, beside the line that names the file. A row with a halt
// text ends the program once the operator has dismissed the warning.
//
// Warning 1 tells the operator that the program goes on, so it does: the
// table stays closed and the caller meets the pending 47 at its first use of
// it. Ending the program there, with "Неправильная структура файла!", would
// contradict the window the operator has just been shown.
constexpr struct WarningRow {
  int code;
  std::string_view title;
  std::string_view lines[3];
  Buttons buttons;
  std::string_view halt;
  std::string_view explanation;
} kWarnings[] = {
    {1, "Файл неправильной структуры",
     {"Файл {N}", " не соответствует описанию.", "Нажмите OK для продолжения программы."},
     Buttons::kOk, "",
     "Поля или ключи таблицы в файле не совпадают с её описанием в программе: таблица не будет обработана."},
    {2, "Файл неправильной структуры",
     {"Неправильный ключевой файл {N}", "Хотите ли Вы восстановить его?", ""},
     Buttons::kYesNo, "",
     "Ключи (индексы) таблицы повреждены; их можно построить заново по записям таблицы."},
    {3, "Ошибка при восстановлении ключа",
     {"Ошибка: ({D})", "при восстановлении ключей {N}", "Нажмите OK для завершения программы."},
     Buttons::kOk, "Ошибка при восстановлении ключа!",
     "Ключи таблицы не удалось построить заново: {D}."},
    {4, "Ошибка создания файла",
     {"Ошибка: ({D})", "при создании {N}", "Нажмите OK для завершения программы."},
     Buttons::kOk, "Ошибка создания файла!",
     "Таблицу не удалось создать: {D}."},
    {5, "Ошибка создания файла",
     {"Ошибка: ({D})", "при открытии созданного файла:{N}", "Нажмите OK для завершения программы."},
     Buttons::kOk, "Ошибка при создании файла!",
     "Созданную таблицу не удалось открыть: {D}."},
    {30, "Ошибка при доступе к файлу",
     {"Файл({N} не может быть открыт.)", "{N} {D}", "Ошибка!"},
     Buttons::kOk, "Ошибка при создании файла!",
     "Таблицу не удалось открыть: {D}."},
};

// A line of a warning: the template with its placeholders filled, in
// Windows-1251, cut to the line width.
std::string Fill(std::string_view utf8, std::string_view name, std::string_view description) {
  std::string line;
  for (size_t i = 0; i < utf8.size();) {
    if (utf8.substr(i, 3) == "{N}") {
      line += name;
      i += 3;
    } else if (utf8.substr(i, 3) == "{D}") {
      line += description;
      i += 3;
    } else {
      size_t next = std::min(utf8.find('{', i + 1), utf8.size());
      line += FromUtf8(utf8.substr(i, next - i));
      i = next;
    }
  }
  return Cut(line, kLineWidth);
}

std::string Description(int code, std::string_view text) {
  return Cut(std::string(TrimRight(text)) + " (" + std::to_string(code) + ")", kLineWidth);
}

// Before an open, some table drivers want a property of theirs set when they
// work over an SQL back end (a non-blank one-character driver property). None
// of our drivers is such a driver: TPS keeps its SQL engine to itself and
// shows the programs a file driver, and ASCII and DOS are plain files. So the
// step has nothing to do here; it stays as the one place to do it should a
// driver ever need it.
void PrepareDriver(Table&) {}

int Warn(int code, const Table& table) { return STDF001(code, table.NAME()); }

}  // namespace

ProgramHalt::ProgramHalt(int warning, std::string title, std::string text)
    : std::runtime_error(ToUtf8(text)), warning_(warning), title_(std::move(title)), text_(std::move(text)) {}

int EndProgram(ui::Backend& backend, const ProgramHalt& halt) {
  backend.Message(ToUtf8(halt.text()), ToUtf8(halt.title()), ui::MessageKind::kError);
  return kHaltExitStatus;
}

std::string ErrorDescription() {
  if (ErrorCode() == kFileSystemError) return Cut(FileErrorDescription(), kLineWidth);
  return Description(ErrorCode(), ErrorText());
}

int STDF001(int code, std::string_view name, std::string_view) {
  const WarningRow* row = nullptr;
  for (const WarningRow& r : kWarnings)
    if (r.code == code) row = &r;
  if (!row) return 0;

  const std::string table_name(TrimRight(name));
  const std::string description = ErrorDescription();
  ui::Warning warning;
  warning.title = std::string(row->title);
  for (size_t i = 0; i < 3; ++i) warning.lines[i] = ToUtf8(Fill(row->lines[i], table_name, description));
  warning.explanation = ToUtf8(Fill(row->explanation, table_name, description));
  warning.code = code;
  if (row->buttons == Buttons::kYesNo) {
    warning.buttons = {ui::kYes, ui::kNo};
    warning.safe = ui::kNo.value;  // nobody to ask: the keys are not touched
  } else {
    warning.buttons = {ui::kOk};
  }
  int answer = WindowBackend().Warn(warning);
  if (!row->halt.empty()) throw ProgramHalt(code, FromUtf8(row->title), FromUtf8(row->halt));
  return answer;
}

void GuardedOpen(Table& table, bool create, bool skip_missing, int mode, bool force_shared) {
  const int m = force_shared ? kReadWriteShared : mode;
  if (!table.is_open()) PrepareDriver(table);
  if (table.OPEN(m) == kFileLocked) {
    table.SEND("Recover=10");
    table.OPEN(m);
    // The wait was for this one retry; later opens of the table fail at once
    // again, as before.
    SavedError result;
    table.SEND("Recover=0");
    result.Restore();
  }

  switch (ErrorCode()) {
    case kNoError:
    case kFileAlreadyOpen:
      return;
    case kFileNotFound:
      if (skip_missing) break;
      if (!create) {
        Warn(4, table);
        break;
      }
      if (table.CREATE() != 0) Warn(4, table);
      PrepareDriver(table);
      if (table.OPEN(m) != 0) Warn(5, table);
      return;
    case kAccessDenied:
      table.OPEN(kReadOnlyShared);
      break;
    case kInvalidRecordDeclaration:
      Warn(1, table);
      return;
    case kKeyFileMustBeRebuilt: {
      WindowBackend().Message("BadKeyErr " + std::to_string(kKeyFileMustBeRebuilt), {}, ui::MessageKind::kWarning);
      if (Warn(2, table) == kAnswerYes) {
        ui::BusyCursor busy(WindowBackend());
        table.BUILD();
      }
      if (ErrorCode() != 0) {
        Warn(3, table);
      } else {
        table.OPEN(m);
      }
      break;
    }
    default:
      break;
  }
  if (ErrorCode() != 0) Warn(30, table);
}

}  // namespace vrk::support
