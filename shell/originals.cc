/*
 * Builds the three texts about the originals of a run that changes its files in place: its plan
 * for the header, its verdict when done and its verdict when not. The wording depends on whether
 * any copies were made and, if so, whether they are kept.
 */
#include "shell/originals.h"

namespace vrk::shell {

OriginalsWords InPlaceOriginals(const std::vector<std::string>& files, const Backups& copies, bool keep,
                                const std::string& program) {
  std::string names;
  // For LPU_MT.TPS and REG_MT.TPS this gives "LPU_MT.TPS, REG_MT.TPS".
  for (const std::string& f : files) names += (names.empty() ? "" : ", ") + f;
  if (copies.bases.empty())
    return {
        names + " переводятся на месте, пакетами записей в транзакциях; отдельных копий не делается",
        "таблицы переведены на месте в " + names + " (отдельных копий не было)",
        "Исходные файлы " + names +
            " на месте: что не переведено, осталось в своих таблицах или названо в журнале, ничего не потеряно",
    };
  // Only the not-done verdict names --restore, the way to put the kept copies back in place.
  return {
      names + " переводятся на месте; исходные файлы сохранены в копиях " + copies.Names() +
          (keep ? ", которые останутся и после удачного запуска" : ", которые удаляются после удачного запуска"),
      keep ? "копии исходных файлов сохранены: " + copies.Names() : "копии исходных файлов удалены",
      "Исходные файлы сохранены в копиях " + copies.Names() + "; " + program + " --restore вернёт их на место",
  };
}

}  // namespace vrk::shell
