// Layouts of the nine work tables of the support library of vrkcvt191.
//
// In the order in which the library binds them. ZDOS and ZASCI are plain files
// (DOS and ASCII drivers); ZOBJ and ZSQL carry a memo field.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::vrkcvt191 {

// clang-format off
// PROPS: 8129 bytes
constexpr Field kPROPSFields[] = {
    F("NAME", "STRING(32)"),
    F("DSC", "STRING(64)"),
    F("TYP", "STRING(10)"),
    F("FRM", "STRING(20)"),
    F("VAL", "CSTRING(8001)"),
    F("HID", "BYTE"),
    F("NS", "BYTE"),
};
constexpr Key kPROPSKeys[] = {
    K("KNAME", "NAME", kNocase),
};
constexpr Layout kPROPS{kPROPSFields, kPROPSKeys};

// ZOBJ: 8288 bytes
constexpr Field kZOBJFields[] = {
    F("NAME", "STRING(32)"),
    F("DSC", "STRING(255)"),
    F("DOP", "CSTRING(8001)"),
};
constexpr Key kZOBJKeys[] = {
    K("KNAME", "NAME", kOpt | kNocase),
};
constexpr Memo kZOBJMemos[] = {
    {"BOBJ", MemoKind::Blob, 0},
};
constexpr Layout kZOBJ{kZOBJFields, kZOBJKeys, kZOBJMemos};

// SYSTAB: 8423 bytes
constexpr Field kSYSTABFields[] = {
    F("GR", "STRING(32)"),
    F("PP", "LONG"),
    F("CGR", "STRING(32)"),
    F("DESC", "STRING(64)"),
    F("TYP", "STRING(10)"),
    F("FM", "STRING(20)"),
    F("VAL", "STRING(8000)"),
    F("COMM", "STRING(255)"),
    F("HID", "BYTE"),
    F("NS", "BYTE"),
    F("LVL", "LONG"),
};
constexpr Key kSYSTABKeys[] = {
    K("KNUM", "GR PP", kOpt | kNocase),
};
constexpr Layout kSYSTAB{kSYSTABFields, kSYSTABKeys};

// ZDOS: 64000 bytes
constexpr Field kZDOSFields[] = {
    F("S", "STRING(64000)"),
};
constexpr Layout kZDOS{kZDOSFields};

// ZASCI: 65520 bytes
constexpr Field kZASCIFields[] = {
    F("S", "STRING(65520)"),
};
constexpr Layout kZASCI{kZASCIFields};

// ZSQG: 134 bytes
constexpr Field kZSQGFields[] = {
    F("GR", "LONG"),
    F("NAME", "STRING(130)"),
};
constexpr Key kZSQGKeys[] = {
    K("KNUM", "GR", kNocase | kPrimary),
};
constexpr Layout kZSQG{kZSQGFields, kZSQGKeys};

// ZSQGP: 138 bytes
constexpr Field kZSQGPFields[] = {
    F("GR", "LONG"),
    F("PGR", "LONG"),
    F("NAME", "STRING(130)"),
};
constexpr Key kZSQGPKeys[] = {
    K("KNUM", "GR PGR", kNocase),
};
constexpr Layout kZSQGP{kZSQGPFields, kZSQGPKeys};

// ZFF: 225 bytes
constexpr Field kZFFFields[] = {
    F("VID", "STRING(1)"),
    F("FILE", "STRING(32)"),
    F("NAME", "STRING(32)"),
    F("DESC", "STRING(64)"),
    F("TYP", "STRING(10)"),
    F("FM", "STRING(20)"),
    F("DOP", "STRING(60)"),
    F("HID", "BYTE"),
    F("NS", "BYTE"),
    F("PP", "LONG"),
};
constexpr Key kZFFKeys[] = {
    K("KNUM", "VID FILE PP", kOpt | kNocase | kPrimary),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
constexpr Layout kZFF{kZFFFields, kZFFKeys};

// ZSQL: 12152 bytes
constexpr Field kZSQLFields[] = {
    F("GR", "LONG"),
    F("PGR", "LONG"),
    F("NUM", "LONG"),
    F("NAME", "STRING(130)"),
    F("PSW", "STRING(10)"),
    F("GRFUNC", "STRING(4000)"),
    F("GRHEAD", "STRING(4000)"),
    F("GRFOOT", "STRING(4000)"),
};
constexpr Key kZSQLKeys[] = {
    K("KNUM", "GR PGR NUM", kNocase),
};
constexpr Memo kZSQLMemos[] = {
    {"FIELDS", MemoKind::Memo, 64000},
};
constexpr Layout kZSQL{kZSQLFields, kZSQLKeys, kZSQLMemos};
// clang-format on

}  // namespace vrk::layouts::vrkcvt191
