#include "support/file_error_texts.h"

#include "storage/error.h"
#include "storage/text1251.h"

namespace vrk::support {

namespace {

// The engine's messages, as it words them, and ours in UTF-8.
constexpr struct {
  std::string_view message;
  std::string_view russian;
} kFileErrorTexts[] = {
    {"file is not a database", "файл не является базой данных"},
    {"database disk image is malformed", "файл базы данных повреждён"},
    {"disk I/O error", "ошибка ввода-вывода диска"},
    {"database or disk is full", "база данных или диск переполнены"},
    {"unable to open database file", "не удаётся открыть файл базы данных"},
    {"attempt to write a readonly database", "попытка записи в базу данных, открытую только для чтения"},
    {"database is locked", "база данных заблокирована"},
    {"database table is locked", "таблица базы данных заблокирована"},
    {"access permission denied", "нет доступа к файлу"},
    {"out of memory", "недостаточно памяти"},
    {"is a folder, not a database file", "это папка, а не файл базы данных"},
};

}  // namespace

std::string RussianFileErrorText(std::string_view message) {
  message = TrimRight(message);
  for (const auto& t : kFileErrorTexts)
    if (t.message == message) return FromUtf8(t.russian);
  return {};
}

std::string ExplainedEngineText(std::string_view message) {
  if (std::string russian = RussianFileErrorText(message); !russian.empty()) return ToUtf8(russian);
  return "сообщение SQLite: " + std::string(TrimRight(message));
}

std::string FileErrorDescription() {
  std::string text = RussianFileErrorText(FileErrorText());
  if (text.empty()) text = TrimRight(FileErrorText());
  return text + " (" + std::to_string(FileErrorCode()) + ")";
}

}  // namespace vrk::support
