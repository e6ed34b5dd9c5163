#include "vrkcvt191/source_checks.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "storage/text1251.h"
#include "vrkcvt191/run_state.h"
#include "vrkcvt191/version_table.h"

namespace vrk::converter {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& name) {
  std::error_code ec;
  return fs::exists(name, ec);
}

// The renames never replace a file: a backup name that is taken is a failure.
bool MoveAside(const std::string& from, const std::string& to, std::string* why) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  *why = std::strerror(errno);
  return false;
}

std::string BackupCandidate() {
  std::string candidate = "LPU_MT.OLD";
  for (int n = 1; n < 100 && Exists(candidate); ++n) {
    char next[16];
    std::snprintf(next, sizeof next, ".o%02d", n);
    candidate = candidate.substr(0, candidate.find('.')) + next;
  }
  return candidate;
}

bool Is(const std::string& version, const char* text) { return Compare1251(version, text) == 0; }

}  // namespace

SourceCheck CheckSources() {
  SourceCheck check;
  if (!Exists("LPU_MT.TPS")) {
    check.message = FromUtf8("Не вижу файл LPU_MT.TPS");
    return check;
  }
  check.lpu_version = Column(VersionTable("", "LPU_MT.TPS", "GET"), kNameColumn);
  check.reg_version = Column(VersionTable("", "REG_MT.TPS", "GET"), kNameColumn);
  if (Compare1251(check.lpu_version, check.reg_version) != 0 ||
      !(Is(check.lpu_version, "1.81") || Is(check.lpu_version, "1.82"))) {
    check.message = FromUtf8("Не та версия! ") + check.lpu_version + " " + check.reg_version;
    return check;
  }

  std::string candidate = BackupCandidate();
  if (Exists(candidate)) {
    check.message = FromUtf8(
        "Нет свободного имени для копии LPU_MT.TPS: LPU_MT.OLD и LPU_MT.o01 - LPU_MT.o99 заняты. "
        "Перенесите старые копии в другую папку.");
    return check;
  }
  check.extension = candidate.substr(candidate.find('.') + 1);

  // INV_MT.TPS moves too; in a 1.81 set, where the layouts have no such base, it
  // moves when it is there, so that the pass that writes a new one loses nothing.
  std::vector<std::string> files = {"LPU_MT", "REG_MT", "INV_MT"};
  VersionTable("", "INV_MT.TPS", "GET");  // finishes an interrupted write, like the others
  // A journal beside a file holds an unfinished transaction; moved away from
  // it, the file would keep the half-written changes.
  for (const std::string& f : files) {
    if (Exists(f + ".TPS-journal")) {
      check.message = FromUtf8("Файл " + f + ".TPS не закрыт после прерванной записи (рядом лежит " + f +
                               ".TPS-journal). Откройте папку с правом записи и запустите конвертор снова.");
      return check;
    }
  }

  std::vector<std::pair<std::string, std::string>> moved;
  for (const std::string& f : files) {
    std::string from = f + ".TPS", to = f + "." + check.extension, why;
    // A set without INV_MT.TPS has nothing to move; the pass reports what it misses.
    if (f == "INV_MT" && !Exists(from)) continue;
    if (!MoveAside(from, to, &why)) {
      std::string ignored;
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) MoveAside(it->second, it->first, &ignored);
      check.message = FromUtf8("Не удалось переименовать " + from + " в " + to + ": ") + FromUtf8(why) +
                      FromUtf8(". Файлы набора оставлены как были.");
      return check;
    }
    moved.emplace_back(from, to);
  }
  return check;
}

}  // namespace vrk::converter
