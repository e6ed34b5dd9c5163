/*
 * Runs every start check in dry mode and prints, in UTF-8, what a run would do, then returns 0 if
 * it would proceed and 1 if not. The cases are taken in order: a run record found, a set already
 * finished, a refusal, and then the version, the tables of each file to be moved, the planned
 * renames and any missing tables. InspectSources(true) holds no guards, so nothing stays locked.
 */
#include "vrkcvt191/set_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/path_text.h"
#include "storage/file_check.h"
#include "storage/text1251.h"
#include "vrkcvt191/source_checks.h"

namespace vrk::converter {

namespace {

void Say(const std::string& utf8) { std::printf("%s\n", utf8.c_str()); }

void ListTables(const std::string& file) {
  int64_t total = 0;
  std::vector<TableCount> counts = CountTables(file);
  for (const TableCount& c : counts) {
    std::string name = c.table;
    // Short names are blank-padded to 16 so the counts line up; longer names stay whole.
    name.resize(std::max<size_t>(name.size(), 16), ' ');
    // A negative count means the table could not be read; such tables add nothing to the total.
    Say("    " + name + (c.records < 0 ? "не читается" : std::to_string(c.records)));
    if (c.records > 0) total += c.records;
  }
  Say("  " + file + ": таблиц " + std::to_string(counts.size()) + ", записей " + std::to_string(total));
}

}  // namespace

int CheckSetOnly(bool keep_backups) {
  Say("Проверка набора в папке " + platform::TextOf(std::filesystem::current_path()) + " (ничего не меняется)");
  SourceCheck check = InspectSources(true);
  if (check.interrupted) {
    Say(std::string(check.failed ? "Найдена запись запуска, закончившегося с ошибками ("
                             : "Найдена запись прерванного запуска (") +
        kRunRecord + "): запуск сначала вернёт исходные файлы на место, удалит недописанные новые и начнёт "
                     "конвертацию заново.");
    // A found run record is not a refusal, because a real run would first put the originals back.
    return 0;
  }
  // Nothing to convert counts as success, and the message explains why.
  if (check.finished) {
    Say(ToUtf8(check.message));
    return 0;
  }
  if (!check.message.empty()) {
    Say("Запуск не состоится: " + ToUtf8(check.message));
    return 1;
  }
  Say("Версия набора: " + std::string(TrimRight(ToUtf8(check.lpu_version))));
  for (const std::string& f : check.moved) ListTables(f + ".TPS");
  std::string moves;
  for (const std::string& f : check.moved) moves += (moves.empty() ? "" : ", ") + f + ".TPS -> " + f + "." + check.extension;
  Say("Запуск переименует " + moves + ", запишет новые LPU_MT.TPS, REG_MT.TPS и INV_MT.TPS версии 1.91 и " +
      (keep_backups ? std::string("оставит копии и после удачного запуска (--keep-backups).")
                    : std::string("удалит копии, если всё перенесётся без ошибок; при неудаче они останутся.")));
  // Missing tables still return 1: the run would finish with errors and keep the originals.
  if (check.missing_tables.empty()) return 0;
  for (const std::string& t : check.missing_tables) Say("  Нет таблицы " + t + ": запуск отметит её строкой «Не вижу файл !».");
  Say("Запуск закончится с ошибками и сохранит исходные файлы: верните недостающие таблицы в набор.");
  return 1;
}

}  // namespace vrk::converter
