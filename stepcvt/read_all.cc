/*
 * Reads a table in two passes, first by key and then in stored order. The second pass skips the
 * stored positions the first pass already visited.
 */
#include "stepcvt/read_all.h"

#include <unordered_set>

namespace vrk::stepcvt {

void ReadByKeyThenRest(Table& t, KeyNo key, const std::function<bool()>& visit) {
  std::unordered_set<int64_t> seen;  // places in stored order
  t.SET(key);
  while (t.NEXT() == 0) {
    seen.insert(t.POSITION().record);
    if (!visit()) return;
  }
  t.SET();
  while (t.NEXT() == 0) {
    if (seen.count(t.POSITION().record)) continue;
    if (!visit()) return;
  }
}

}  // namespace vrk::stepcvt
