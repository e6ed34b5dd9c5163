#include "shell/originals.h"

namespace vrk::shell {

OriginalsWords InPlaceOriginals(const std::vector<std::string>& files) {
  std::string names;
  for (const std::string& f : files) names += (names.empty() ? "" : ", ") + f;
  return {
      names + " переводятся на месте, пакетами записей в транзакциях; отдельных копий не делается",
      "таблицы переведены на месте в " + names + " (отдельных копий не было)",
      "Исходные файлы " + names +
          " на месте: что не переведено, осталось в своих таблицах или названо в журнале, ничего не потеряно",
  };
}

}  // namespace vrk::shell
