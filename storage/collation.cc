#include "storage/collation.h"

#include <sqlite3.h>

#include "storage/text1251.h"

namespace vrk {

namespace {

template <bool kNocase>
int Collate(int len_a, const void* a, int len_b, const void* b) {
  auto* pa = static_cast<const unsigned char*>(a);
  auto* pb = static_cast<const unsigned char*>(b);
  const unsigned char* ea = pa + len_a;
  const unsigned char* eb = pb + len_b;
  while (pa < ea || pb < eb) {
    unsigned char x = pa < ea ? NextCp1251Fast(pa, ea) : ' ';
    unsigned char y = pb < eb ? NextCp1251Fast(pb, eb) : ' ';
    if (kNocase && x != y) {
      x = Upper1251(x);
      y = Upper1251(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

int CallBinary(void*, int la, const void* a, int lb, const void* b) { return Collate<false>(la, a, lb, b); }
int CallNocase(void*, int la, const void* a, int lb, const void* b) { return Collate<true>(la, a, lb, b); }

}  // namespace

int CollateW1251(int la, const void* a, int lb, const void* b) { return Collate<false>(la, a, lb, b); }
int CollateW1251Nocase(int la, const void* a, int lb, const void* b) { return Collate<true>(la, a, lb, b); }

int RegisterCollations(sqlite3* db) {
  int rc = sqlite3_create_collation_v2(db, kCollationBinary, SQLITE_UTF8, nullptr, CallBinary, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_collation_v2(db, kCollationNocase, SQLITE_UTF8, nullptr, CallNocase, nullptr);
}

}  // namespace vrk
