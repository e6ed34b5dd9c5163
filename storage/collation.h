// The two text orders of keys, as SQLite collations over UTF-8 columns.
//
// W1251 orders text by its Windows-1251 bytes; W1251_NOCASE by the bytes
// upper-cased by the Windows-1251 rule. Both treat the shorter text as padded
// with blanks. Every index on a text field uses one of them, so a SQLite
// client needs them registered (the loadable extension vrk_collation) to
// write such a table, or to read through such an index.
#pragma once

struct sqlite3;

namespace vrk {

inline constexpr const char* kCollationBinary = "W1251";
inline constexpr const char* kCollationNocase = "W1251_NOCASE";

// Compare UTF-8 texts in the two orders.
int CollateW1251(int len_a, const void* a, int len_b, const void* b);
int CollateW1251Nocase(int len_a, const void* a, int len_b, const void* b);

// Registers both collations on a connection; returns a SQLite result code.
// (The loadable extension tools/sqlite_ext registers the same functions.)
int RegisterCollations(sqlite3* db);

}  // namespace vrk
