// Layouts of stepcvt16, the 1.6 to 1.7 step.
//
// AA15 is read in the 1.6 layout written by stepcvt15.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::stepcvt16 {

// clang-format off
// Table AA15 in LPU_MT.TPS, read in the 1.6 layout AA15O and written in the 1.7 layout AA15.
// AA15O: 2854 bytes; the layout of AA15 of stepcvt15.

// AA15: 3014 bytes
constexpr Field kAA15Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODV", "SHORT"),
    F("V", "SHORT"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
    F("NAMEPR", "STRING(125)"),
    F("NAMEMT", "STRING(200)"),
    F("MODEL", "STRING(50)"),
    F("MOD", "STRING(50)"),
    F("KOL", "SHORT"),
    F("SERNUM", "STRING(20)"),
    F("TU", "STRING(30)"),
    F("STRICHKOD", "STRING(20)"),
    F("GODVYP", "STRING(4)"),
    F("AMOSROK", "REAL"),
    F("GARANT", "REAL"),
    F("PRNAME", "STRING(125)"),
    F("OKPOV", "STRING(11)"),
    F("DBAL", "DATE"),
    F("DSBAL", "DATE"),
    F("BALS", "REAL"),
    F("STAT", "STRING(50)"),
    F("OTS", "STRING(255)"),
    F("DOP", "STRING(255)"),
    F("PERIODP", "STRING(20)"),
    F("PERIODOB", "STRING(20)"),
    F("SIMN", "BYTE"),
    F("INVN", "STRING(20)"),
    F("PINV", "BYTE"),
    F("CLAS", "STRING(20)"),
    F("DIAP", "STRING(20)"),
    F("RNR", "STRING(1)"),
    F("INI", "STRING(1)"),
    F("OBNAME", "STRING(125)"),
    F("\xD1" "PO", "SHORT"),  // СPO with Cyrillic С
    F("PONAME", "STRING(125)"),
    F("RMNAME", "STRING(125)"),
    F("NAMEN", "STRING(200)"),
    F("OKCM", "STRING(2)"),
    F("NAME", "STRING(255)"),
    F("GDE", "STRING(25)"),
    F("GOSREESTR", "STRING(25)"),
    F("SIREESTR", "STRING(25)"),
    F("MINCLI", "STRING(10)"),
    F("KDAY", "STRING(10)"),
    F("KSMEN", "STRING(10)"),
    F("AU", "REAL"),
    F("PD", "REAL"),
    F("AG", "REAL"),
    F("PT", "REAL"),
    F("FIN", "SHORT"),
    F("NAMEFIN", "STRING(80)"),
    F("TRZ", "STRING(1)"),
    F("STSTAT", "STRING(20)"),
    F("FIELD1", "STRING(50)"),
    F("FIELD2", "STRING(50)"),
    F("FIELD3", "STRING(50)"),
    F("ED", "STRING(25)"),
    F("IZN", "STRING(10)"),
    F("VYRS", "STRING(10)"),
    F("VYRF", "STRING(10)"),
    F("COD", "SHORT"),
    F("RES1", "STRING(100)"),
    F("RES2", "STRING(100)"),
    F("OKOF", "STRING(10)"),
    F("NAKTP", "STRING(50)"),
    F("NAKTV", "STRING(50)"),
    F("CONTRACT", "STRING(50)"),
};
// The seven keys match those of the 1.6 AA15 layout in stepcvt15 in order, components and flags.
// None of the four fields added in 1.7 is a key component. KOKPO, KOKPOIN and KOKPOINV include
// FOKPO after OKPO. KID, KNAMEIN, KOKPOV and KOKNAM do not, so KOKNAM groups records by OKPO and
// NAMEMT across all FOKPO values.
constexpr Key kAA15Keys[] = {
    K("KOKPO", "OKPO FOKPO CODO CODV NAMEMT", kDup | kOpt | kNocase),
    K("KOKPOIN", "OKPO FOKPO CODO NAMEMT INVN", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAMEIN", "NAMEMT INVN", kDup | kOpt | kNocase),
    K("KOKPOINV", "OKPO FOKPO INVN", kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
    K("KOKNAM", "OKPO NAMEMT", kDup | kOpt | kNocase),
};
// The 1.7 AA15 layout keeps every 1.6 field, from OKPO to RES2, in the same order. It appends OKOF
// STRING(10) and NAKTP, NAKTV and CONTRACT, each STRING(50). That adds 10 + 50 + 50 + 50 = 160
// bytes, so the record grows from 2854 to 3014 bytes, which matches the size stated above.
constexpr Layout kAA15{kAA15Fields, kAA15Keys};

// Table AA157 in LPU_MT.TPS, read in the 1.6 layout AA157O and written in the 1.7 layout AA157.
// AA157O: 1456 bytes
constexpr Field kAA157OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("PP", "LONG"),
    F("V", "SHORT"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
    F("DK", "DATE"),
    F("NAMEPR", "STRING(125)"),
    F("NAMEMT", "STRING(200)"),
    F("MODEL", "STRING(50)"),
    F("MOD", "STRING(50)"),
    F("SERNUM", "STRING(20)"),
    F("TU", "STRING(30)"),
    F("GODVYP", "STRING(4)"),
    F("AMOSROK", "REAL"),
    F("GARANT", "REAL"),
    F("DOP", "STRING(255)"),
    F("PERIODP", "STRING(20)"),
    F("PERIODOB", "STRING(20)"),
    F("CLAS", "STRING(20)"),
    F("DIAP", "STRING(20)"),
    F("RNR", "STRING(1)"),
    F("OKCM", "STRING(2)"),
    F("NAME", "STRING(255)"),
    F("SIREESTR", "STRING(25)"),
    F("REGNUM", "STRING(25)"),
    F("TRZ", "STRING(1)"),
    F("VIDIZM", "CSTRING(125)"),
    F("P1", "STRING(125)"),
    F("PINV", "BYTE"),
    F("KOL", "SHORT"),
};
// KOKPO is the only key here without kDup, so OKPO, FOKPO, INVN and PP together must be unique.
// KID and KNAME allow duplicates. KNAME orders by NAMEMT and then OKPO, INVN and PP, leaving out
// FOKPO, so two records that differ only in FOKPO compare equal under it.
constexpr Key kAA157OKeys[] = {
    K("KOKPO", "OKPO FOKPO INVN PP", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAME", "NAMEMT OKPO INVN PP", kDup | kOpt | kNocase),
};
// The 1.6 AA157O layout has the fields of the 1.5 AA150O layout in stepcvt15, plus FOKPO after
// OKPO, REGNUM STRING(25) after SIREESTR, and PINV BYTE and KOL SHORT at the end. The sizes trace
// as 1417 + 11 + 25 + 1 + 2 = 1456 bytes.
constexpr Layout kAA157O{kAA157OFields, kAA157OKeys};

// AA157: 1457 bytes
constexpr Field kAA157Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("PP", "LONG"),
    F("V", "SHORT"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
    F("DK", "DATE"),
    F("NAMEPR", "STRING(125)"),
    F("NAMEMT", "STRING(200)"),
    F("MODEL", "STRING(50)"),
    F("MOD", "STRING(50)"),
    F("SERNUM", "STRING(20)"),
    F("TU", "STRING(30)"),
    F("GODVYP", "STRING(4)"),
    F("AMOSROK", "REAL"),
    F("GARANT", "REAL"),
    F("DOP", "STRING(255)"),
    F("PERIODP", "STRING(20)"),
    F("PERIODOB", "STRING(20)"),
    F("CLAS", "STRING(20)"),
    F("DIAP", "STRING(20)"),
    F("RNR", "STRING(1)"),
    F("OKCM", "STRING(2)"),
    F("NAME", "STRING(255)"),
    F("SIREESTR", "STRING(25)"),
    F("REGNUM", "STRING(25)"),
    F("TRZ", "STRING(1)"),
    F("VIDIZM", "CSTRING(125)"),
    F("P1", "STRING(125)"),
    F("PINV", "BYTE"),
    F("KOL", "SHORT"),
    F("SIMN", "BYTE"),
};
// These keys repeat those of AA157O with the same names, components and flags. Both layouts hold
// the same key fields in the same positions, so each index is defined the same way before and
// after the step.
constexpr Key kAA157Keys[] = {
    K("KOKPO", "OKPO FOKPO INVN PP", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAME", "NAMEMT OKPO INVN PP", kDup | kOpt | kNocase),
};
// The 1.7 AA157 layout is AA157O with one SIMN BYTE appended after KOL, so the record grows by one
// byte, from 1456 to 1457. Every earlier field keeps its order, and the keys do not use SIMN.
constexpr Layout kAA157{kAA157Fields, kAA157Keys};
// clang-format on

}  // namespace vrk::layouts::stepcvt16
