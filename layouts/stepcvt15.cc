// Layouts of stepcvt15, the 1.5 to 1.6 step.
//
// Each table is read in its 1.5 layout (prefix ending in O) and written in its
// 1.6 layout; the 1.6 layouts that equal 1.81 source layouts are not repeated.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::stepcvt15 {

// clang-format off
// Table AA1 in LPU_MT.TPS, read in the 1.5 layout AA1O and written in the 1.6 layout AA1.
// AA1O: 4471 bytes
constexpr Field kAA1OFields[] = {
    F("ULPU", "SHORT"),
    F("TLPU", "SHORT"),
    F("OKPO", "STRING(11)"),
    F("NAME", "STRING(255)"),
    F("LNAME", "STRING(60)"),
    F("OKATO1", "STRING(2)"),
    F("GAI", "SHORT"),
    F("OKATO2", "STRING(3)"),
    F("OKATO3", "STRING(3)"),
    F("SITY", "STRING(50)"),
    F("INDEX", "STRING(6)"),
    F("ADDR", "STRING(150)"),
    F("FIOR", "STRING(120)"),
    F("TL", "STRING(60)"),
    F("CONTACT", "STRING(120)"),
    F("TLC", "STRING(60)"),
    F("FX", "STRING(60)"),
    F("ML", "STRING(60)"),
    F("WW", "STRING(60)"),
    F("KOLC", "STRING(10)"),
    F("MO", "STRING(10)"),
    F("DOP", "STRING(255)"),
    F("OKPOV", "STRING(11)"),
    F("NAMEO", "STRING(125)"),
    F("OKPOS", "STRING(11)"),
    F("NAMES", "STRING(125)"),
    F("REGNUM", "STRING(50)"),
    F("LIZENS", "STRING(50)"),
    F("DATBEG", "LONG"),
    F("DATEND", "LONG"),
    F("POG", "CSTRING(2000)"),
    F("GLM", "STRING(120)"),
    F("TT", "STRING(22)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("KG", "STRING(10)"),
    F("KFC", "STRING(10)"),
    F("KOPF", "STRING(10)"),
    F("OKOGU", "STRING(10)"),
    F("BANK", "STRING(150)"),
    F("INN", "STRING(50)"),
    F("RNAME", "CSTRING(40)"),
    F("RANAME", "CSTRING(150)"),
    F("RES", "CSTRING(150)"),
};
constexpr Key kAA1OKeys[] = {
    K("KREG", "OKATO1 GAI OKATO2 NAME", kDup | kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKPO", "OKPO", kOpt | kNocase),
    K("KOKOGU", "OKOGU NAME", kDup | kOpt | kNocase),
};
constexpr Layout kAA1O{kAA1OFields, kAA1OKeys};

// AA1: 4495 bytes
constexpr Field kAA1Fields[] = {
    F("ULPU", "SHORT"),
    F("TLPU", "SHORT"),
    F("OKPO", "STRING(11)"),
    F("NAME", "STRING(255)"),
    F("LNAME", "STRING(60)"),
    F("OKATO1", "STRING(2)"),
    F("GAI", "SHORT"),
    F("OKATO2", "STRING(3)"),
    F("OKATO3", "STRING(3)"),
    F("SITY", "STRING(50)"),
    F("INDEX", "STRING(6)"),
    F("ADDR", "STRING(150)"),
    F("FIOR", "STRING(120)"),
    F("TL", "STRING(60)"),
    F("CONTACT", "STRING(120)"),
    F("TLC", "STRING(60)"),
    F("FX", "STRING(60)"),
    F("ML", "STRING(60)"),
    F("WW", "STRING(60)"),
    F("KOLC", "STRING(10)"),
    F("MO", "STRING(10)"),
    F("DOP", "STRING(255)"),
    F("OKPOV", "STRING(11)"),
    F("NAMEO", "STRING(125)"),
    F("OKPOS", "STRING(11)"),
    F("NAMES", "STRING(125)"),
    F("REGNUM", "STRING(50)"),
    F("LIZENS", "STRING(50)"),
    F("DATBEG", "LONG"),
    F("DATEND", "LONG"),
    F("POG", "CSTRING(2000)"),
    F("GLM", "STRING(120)"),
    F("TT", "STRING(22)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("KG", "STRING(10)"),
    F("KFC", "STRING(10)"),
    F("KOPF", "STRING(10)"),
    F("OKOGU", "STRING(10)"),
    F("BANK", "STRING(150)"),
    F("INN", "STRING(50)"),
    F("RNAME", "CSTRING(40)"),
    F("RANAME", "CSTRING(150)"),
    F("RES", "CSTRING(150)"),
    F("KPP", "STRING(20)"),
    F("DATREG", "LONG"),
};
constexpr Key kAA1Keys[] = {
    K("KREG", "OKATO1 GAI OKATO2 NAME", kDup | kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKPO", "OKPO", kOpt | kNocase),
    K("KOKOGU", "OKOGU NAME", kDup | kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
};
constexpr Layout kAA1{kAA1Fields, kAA1Keys};

// Table AA10 in LPU_MT.TPS, declared once, as AA10.
// AA10: 4506 bytes; the layout of AA10O of vrkcvt191.

// Table AA11 in LPU_MT.TPS, read in the 1.5 layout AA11O and written in the 1.6 layout AA11.
// AA11O: 335 bytes
constexpr Field kAA11OFields[] = {
    F("OKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODOID", "SHORT"),
    F("NAME", "STRING(200)"),
    F("FIOR", "STRING(120)"),
};
constexpr Key kAA11OKeys[] = {
    K("KNUM", "OKPO CODO", kOpt | kNocase),
    K("KOTD", "CODOID", kDup | kOpt | kNocase),
};
constexpr Layout kAA11O{kAA11OFields, kAA11OKeys};

// AA11: 726 bytes
constexpr Field kAA11Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODOID", "SHORT"),
    F("NAME", "STRING(200)"),
    F("FIOR", "STRING(120)"),
    F("FIOMO", "STRING(120)"),
    F("MO", "STRING(10)"),
    F("ADDR", "STRING(250)"),
};
constexpr Key kAA11Keys[] = {
    K("KNUM", "OKPO FOKPO CODO", kOpt | kNocase | kPrimary),
    K("KOTD", "CODOID", kDup | kOpt | kNocase),
};
constexpr Layout kAA11{kAA11Fields, kAA11Keys};

// Table AA12 in LPU_MT.TPS, read in the 1.5 layout AA12O and written in the 1.6 layout AA12.
// AA12O: 21 bytes
constexpr Field kAA12OFields[] = {
    F("OKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODV", "SHORT"),
    F("KOLD", "SHORT"),
    F("KOLR", "SHORT"),
    F("KOLS", "SHORT"),
};
constexpr Key kAA12OKeys[] = {
    K("KNUM", "OKPO CODO CODV", kOpt | kNocase | kPrimary),
};
constexpr Layout kAA12O{kAA12OFields, kAA12OKeys};

// AA12: 32 bytes
constexpr Field kAA12Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODV", "SHORT"),
    F("KOLD", "SHORT"),
    F("KOLR", "SHORT"),
    F("KOLS", "SHORT"),
};
constexpr Key kAA12Keys[] = {
    K("KNUM", "OKPO FOKPO CODO CODV", kOpt | kNocase | kPrimary),
};
constexpr Layout kAA12{kAA12Fields, kAA12Keys};

// Table AA15 in LPU_MT.TPS, read in the 1.5 layout AA15O and written in the 1.6 layout AA15.
// AA15O: 2600 bytes
constexpr Field kAA15OFields[] = {
    F("OKPO", "STRING(11)"),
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
    F("KD", "REAL"),
    F("FIN", "SHORT"),
    F("NAMEFIN", "STRING(80)"),
    F("TRZ", "STRING(1)"),
    F("STSTAT", "STRING(20)"),
    F("FIELD1", "STRING(50)"),
    F("FIELD2", "STRING(50)"),
    F("FIELD3", "STRING(50)"),
    F("ED", "STRING(25)"),
};
constexpr Key kAA15OKeys[] = {
    K("KOKPO", "OKPO CODO CODV NAMEMT", kDup | kOpt | kNocase),
    K("KOKPOIN", "OKPO CODO NAMEMT INVN", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAMEIN", "NAMEMT INVN", kDup | kOpt | kNocase),
    K("KOKPOINV", "OKPO INVN", kOpt | kNocase),
};
constexpr Layout kAA15O{kAA15OFields, kAA15OKeys};

// AA15: 2854 bytes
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
};
constexpr Key kAA15Keys[] = {
    K("KOKPO", "OKPO FOKPO CODO CODV NAMEMT", kDup | kOpt | kNocase),
    K("KOKPOIN", "OKPO FOKPO CODO NAMEMT INVN", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAMEIN", "NAMEMT INVN", kDup | kOpt | kNocase),
    K("KOKPOINV", "OKPO FOKPO INVN", kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
    K("KOKNAM", "OKPO NAMEMT", kDup | kOpt | kNocase),
};
constexpr Layout kAA15{kAA15Fields, kAA15Keys};

// Table AA150 in LPU_MT.TPS, read in the 1.5 layout AA150O and written in the 1.6 layout AA150.
// AA150O: 1417 bytes
constexpr Field kAA150OFields[] = {
    F("OKPO", "STRING(11)"),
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
    F("TRZ", "STRING(1)"),
    F("VIDIZM", "CSTRING(125)"),
    F("P1", "STRING(125)"),
};
constexpr Key kAA150OKeys[] = {
    K("KOKPO", "OKPO INVN PP", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAME", "NAMEMT OKPO INVN PP", kDup | kOpt | kNocase),
};
constexpr Layout kAA150O{kAA150OFields, kAA150OKeys};

// AA150: 1428 bytes; the layout of AA150O of vrkcvt191.

// Table AA151 in LPU_MT.TPS, read in the 1.5 layout AA151O and written in the 1.6 layout AA151.
// AA151O: 563 bytes
constexpr Field kAA151OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DN", "DATE"),
    F("DK", "DATE"),
    F("VIDR", "LONG"),
    F("CENA", "REAL"),
    F("ISP", "STRING(125)"),
    F("OOKPO", "STRING(11)"),
    F("NEISP", "STRING(125)"),
    F("OISP", "BYTE"),
    F("COMM", "STRING(250)"),
};
constexpr Key kAA151OKeys[] = {
    K("KOKPOPP", "OKPO INVN DN VIDR OOKPO", kOpt | kNocase),
    K("KVIDR", "VIDR", kDup | kOpt | kNocase),
    K("KNAME", "OOKPO", kDup | kOpt | kNocase),
};
constexpr Layout kAA151O{kAA151OFields, kAA151OKeys};

// AA151: 574 bytes; the layout of AA151O of vrkcvt191.

// Table AA152 in LPU_MT.TPS, read in the 1.5 layout AA152O and written in the 1.6 layout AA152.
// AA152O: 183 bytes
constexpr Field kAA152OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DN", "DATE"),
    F("VIDR", "LONG"),
    F("OOKPO", "STRING(11)"),
    F("NAME", "STRING(125)"),
    F("CENA", "REAL"),
};
constexpr Key kAA152OKeys[] = {
    K("KOKPOPP", "OKPO INVN DN VIDR OOKPO NAME", kOpt | kNocase),
};
constexpr Layout kAA152O{kAA152OFields, kAA152OKeys};

// AA152: 194 bytes; the layout of AA152O of vrkcvt191.

// Table AA153 in LPU_MT.TPS, read in the 1.5 layout AA153O and written in the 1.6 layout AA153.
// AA153O: 183 bytes; the layout of AA152O.

// AA153: 194 bytes; the layout of AA152O of vrkcvt191.

// Table AA154 in LPU_MT.TPS, read in the 1.5 layout AA154O and written in the 1.6 layout AA154.
// AA154O: 291 bytes
constexpr Field kAA154OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DN", "DATE"),
    F("DK", "DATE"),
    F("RNR", "STRING(1)"),
    F("INI", "STRING(1)"),
    F("COMM", "STRING(250)"),
};
constexpr Key kAA154OKeys[] = {
    K("KOKPOIN", "OKPO INVN DN", kOpt | kNocase),
    K("KOKPOIK", "OKPO INVN DK", kDup | kOpt | kNocase),
};
constexpr Layout kAA154O{kAA154OFields, kAA154OKeys};

// AA154: 302 bytes
constexpr Field kAA154Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DN", "DATE"),
    F("DK", "DATE"),
    F("RNR", "STRING(1)"),
    F("INI", "STRING(1)"),
    F("COMM", "STRING(250)"),
};
constexpr Key kAA154Keys[] = {
    K("KOKPOIN", "OKPO FOKPO INVN DN", kOpt | kNocase),
    K("KOKPOIK", "OKPO FOKPO INVN DK", kDup | kOpt | kNocase),
};
constexpr Layout kAA154{kAA154Fields, kAA154Keys};

// Table AA155 in LPU_MT.TPS, read in the 1.5 layout AA155O and written in the 1.6 layout AA155.
// AA155O: 511 bytes
constexpr Field kAA155OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DP", "DATE"),
    F("NAME", "STRING(255)"),
    F("MODEL", "STRING(50)"),
    F("OKCM", "STRING(2)"),
    F("NAMEPR", "STRING(125)"),
    F("ED", "STRING(20)"),
    F("KOL", "LONG"),
    F("CENA", "REAL"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
};
constexpr Key kAA155OKeys[] = {
    K("KOKPO", "OKPO INVN DP NAME", kOpt | kNocase),
};
constexpr Layout kAA155O{kAA155OFields, kAA155OKeys};

// AA155: 522 bytes
constexpr Field kAA155Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DP", "DATE"),
    F("NAME", "STRING(255)"),
    F("MODEL", "STRING(50)"),
    F("OKCM", "STRING(2)"),
    F("NAMEPR", "STRING(125)"),
    F("ED", "STRING(20)"),
    F("KOL", "LONG"),
    F("CENA", "REAL"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
};
constexpr Key kAA155Keys[] = {
    K("KOKPO", "OKPO FOKPO INVN DP NAME", kOpt | kNocase),
};
constexpr Layout kAA155{kAA155Fields, kAA155Keys};

// Table AA156 in LPU_MT.TPS, read in the 1.5 layout AA156O and written in the 1.6 layout AA156.
// AA156O: 293 bytes
constexpr Field kAA156OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DT", "DATE"),
    F("NSM", "LONG"),
    F("KOL", "LONG"),
    F("COMM", "STRING(250)"),
};
constexpr Key kAA156OKeys[] = {
    K("KOKPOIN", "OKPO INVN DT NSM", kOpt | kNocase),
};
constexpr Layout kAA156O{kAA156OFields, kAA156OKeys};

// AA156: 304 bytes
constexpr Field kAA156Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DT", "DATE"),
    F("NSM", "LONG"),
    F("KOL", "LONG"),
    F("COMM", "STRING(250)"),
};
constexpr Key kAA156Keys[] = {
    K("KOKPOIN", "OKPO FOKPO INVN DT NSM", kOpt | kNocase),
};
constexpr Layout kAA156{kAA156Fields, kAA156Keys};

// Table AA16 in LPU_MT.TPS, read in the 1.5 layout AA16O and written in the 1.6 layout AA16.
// AA16O: 41 bytes
constexpr Field kAA16OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
    F("KOLU", "LONG"),
};
constexpr Key kAA16OKeys[] = {
    K("KKOD", "OKPO INVN", kDup | kOpt | kNocase),
    K("KNUM", "TYP CLA VID", kDup | kOpt | kNocase),
};
constexpr Layout kAA16O{kAA16OFields, kAA16OKeys};

// AA16: 52 bytes
constexpr Field kAA16Fields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
    F("KOLU", "LONG"),
};
constexpr Key kAA16Keys[] = {
    K("KKOD", "OKPO FOKPO INVN", kDup | kOpt | kNocase),
    K("KNUM", "TYP CLA VID", kDup | kOpt | kNocase),
};
constexpr Layout kAA16{kAA16Fields, kAA16Keys};

// Table AA18 in LPU_MT.TPS, read in the 1.5 layout AA18O and written in the 1.6 layout AA18.
// AA18O: 227 bytes
constexpr Field kAA18OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DN", "DATE"),
    F("ND", "STRING(50)"),
    F("CENA", "REAL"),
    F("OB", "STRING(125)"),
    F("KF", "REAL"),
    F("OSN", "BYTE"),
};
constexpr Key kAA18OKeys[] = {
    K("KOKPO", "OKPO DN ND INVN", kOpt | kNocase),
    K("KOKPP", "OKPO INVN DN ND", kOpt | kNocase),
};
constexpr Layout kAA18O{kAA18OFields, kAA18OKeys};

// AA18: 238 bytes; the layout of AA18O of vrkcvt191.

// Table AA3 in LPU_MT.TPS, read in the 1.5 layout AA3O and written in the 1.6 layout AA3.
// AA3O: 1609 bytes
constexpr Field kAA3OFields[] = {
    F("OKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DATNS", "LONG"),
    F("KODNS", "SHORT"),
    F("MES", "STRING(255)"),
    F("PMES", "STRING(255)"),
    F("ZMES", "STRING(255)"),
    F("NAMEO", "STRING(125)"),
    F("MER", "STRING(255)"),
    F("NOTCH", "STRING(50)"),
    F("DATOTCH", "LONG"),
    F("NAMEP", "STRING(125)"),
    F("DOP", "STRING(150)"),
    F("FIO", "STRING(90)"),
    F("DATR", "LONG"),
    F("DATM", "LONG"),
};
constexpr Key kAA3OKeys[] = {
    K("KKOD", "OKPO INVN -DATNS", kOpt | kNocase),
};
constexpr Layout kAA3O{kAA3OFields, kAA3OKeys};

// AA3: 1620 bytes; the layout of AA3O of vrkcvt191.

// Table AA_RO1 in REG_MT.TPS, read in the 1.5 layout RO and written in the 1.6 layout RO1.
// RO: 2353 bytes
constexpr Field kROFields[] = {
    F("VID", "STRING(20)"),
    F("OKPO", "STRING(11)"),
    F("NAME", "STRING(125)"),
    F("LNAME", "STRING(25)"),
    F("KFC", "STRING(10)"),
    F("KOPF", "STRING(10)"),
    F("OKOGU", "STRING(10)"),
    F("OKCM", "STRING(2)"),
    F("OKATO1", "STRING(2)"),
    F("GAI", "SHORT"),
    F("OKATO2", "STRING(3)"),
    F("OKATO3", "STRING(3)"),
    F("SITY", "STRING(50)"),
    F("INDEX", "STRING(6)"),
    F("ADDR", "STRING(60)"),
    F("FIOR", "STRING(120)"),
    F("TLR", "STRING(60)"),
    F("FIOK", "STRING(120)"),
    F("TL", "STRING(60)"),
    F("TT", "STRING(22)"),
    F("GLM", "STRING(120)"),
    F("FX", "STRING(60)"),
    F("EML", "STRING(60)"),
    F("HTML", "STRING(60)"),
    F("NPIPLE", "LONG"),
    F("DOP", "STRING(1000)"),
    F("REGNOM", "STRING(50)"),
    F("NUMLIC", "STRING(50)"),
    F("SERIA", "STRING(10)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("KG", "STRING(10)"),
    F("BANK", "STRING(150)"),
    F("INN", "STRING(50)"),
};
constexpr Key kROKeys[] = {
    K("KOKPO", "OKPO", kOpt | kNocase),
    K("KOKATO", "OKATO1 GAI OKATO2 OKATO3 NAME", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
constexpr Layout kRO{kROFields, kROKeys};

// RO1: 2377 bytes
constexpr Field kRO1Fields[] = {
    F("VID", "STRING(20)"),
    F("OKPO", "STRING(11)"),
    F("NAME", "STRING(125)"),
    F("LNAME", "STRING(25)"),
    F("KFC", "STRING(10)"),
    F("KOPF", "STRING(10)"),
    F("OKOGU", "STRING(10)"),
    F("OKCM", "STRING(2)"),
    F("OKATO1", "STRING(2)"),
    F("GAI", "SHORT"),
    F("OKATO2", "STRING(3)"),
    F("OKATO3", "STRING(3)"),
    F("SITY", "STRING(50)"),
    F("INDEX", "STRING(6)"),
    F("ADDR", "STRING(60)"),
    F("FIOR", "STRING(120)"),
    F("TLR", "STRING(60)"),
    F("FIOK", "STRING(120)"),
    F("TL", "STRING(60)"),
    F("TT", "STRING(22)"),
    F("GLM", "STRING(120)"),
    F("FX", "STRING(60)"),
    F("EML", "STRING(60)"),
    F("HTML", "STRING(60)"),
    F("NPIPLE", "LONG"),
    F("DOP", "STRING(1000)"),
    F("REGNOM", "STRING(50)"),
    F("NUMLIC", "STRING(50)"),
    F("SERIA", "STRING(10)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("KG", "STRING(10)"),
    F("BANK", "STRING(150)"),
    F("INN", "STRING(50)"),
    F("KPP", "STRING(20)"),
    F("DATREG", "LONG"),
};
constexpr Key kRO1Keys[] = {
    K("KOKPO", "OKPO", kOpt | kNocase),
    K("KOKATO", "OKATO1 GAI OKATO2 OKATO3 NAME", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
constexpr Layout kRO1{kRO1Fields, kRO1Keys};

// Table E11 in REG_MT.TPS, declared once, as E1.
// E1: 4 bytes
constexpr Field kE1Fields[] = {
    F("R", "SHORT"),
    F("T", "SHORT"),
};
constexpr Key kE1Keys[] = {
    K("KTYP", "R T", kOpt | kNocase),
    K("KT", "T", kDup | kOpt | kNocase),
};
constexpr Layout kE1{kE1Fields, kE1Keys};

// Table E12 in REG_MT.TPS, declared once, as E2.
// E2: 6 bytes
constexpr Field kE2Fields[] = {
    F("R", "SHORT"),
    F("T", "SHORT"),
    F("D", "SHORT"),
};
constexpr Key kE2Keys[] = {
    K("KTYP", "R T D", kOpt | kNocase),
    K("KD", "D", kDup | kOpt | kNocase),
};
constexpr Layout kE2{kE2Fields, kE2Keys};

// Table E13 in REG_MT.TPS, declared once, as E3.
// E3: 265 bytes
constexpr Field kE3Fields[] = {
    F("R", "SHORT"),
    F("T", "SHORT"),
    F("D", "SHORT"),
    F("V", "SHORT"),
    F("KOL", "SHORT"),
    F("NAME", "STRING(255)"),
};
constexpr Key kE3Keys[] = {
    K("KTYP", "R T D V", kOpt | kNocase),
    K("KV", "V", kDup | kOpt | kNocase),
};
constexpr Layout kE3{kE3Fields, kE3Keys};

// Table F11 in REG_MT.TPS, declared once, as F11.
// F11: 259 bytes; the layout of F11O of vrkcvt191.

// Table F12 in REG_MT.TPS, declared once, as F12.
// F12: 238 bytes; the layout of F12O of vrkcvt191.

// Table F121 in REG_MT.TPS, declared once, as F121.
// F121: 85 bytes
constexpr Field kF121Fields[] = {
    F("ID", "STRING(32)"),
    F("MAX", "CSTRING(21)"),
    F("IDM", "STRING(32)"),
};
constexpr Key kF121Keys[] = {
    K("KID", "ID MAX", kOpt | kNocase | kPrimary),
    K("KIDM", "IDM", kOpt | kNocase),
};
constexpr Layout kF121{kF121Fields, kF121Keys};

// Table F13 in REG_MT.TPS, declared once, as F13.
// F13: 295 bytes; the layout of F13O of vrkcvt191.

// Table F131 in REG_MT.TPS, declared once, as F131.
// F131: 66 bytes; the layout of F131 of vrkcvt191.

// Table BB4 in BASE_MT.TPS, declared once, as BB4.
// BB4: 2465 bytes
constexpr Field kBB4Fields[] = {
    F("V", "SHORT"),
    F("NAME", "STRING(255)"),
    F("PRMI", "BYTE"),
    F("SIMN", "BYTE"),
    F("ENAME", "STRING(255)"),
    F("COD", "STRING(30)"),
    F("DEL", "STRING(1)"),
    F("KODRISC", "STRING(4)"),
    F("OKP", "STRING(6)"),
    F("PROB", "BYTE"),
    F("COMM", "STRING(255)"),
    F("GR", "SHORT"),
    F("PGR", "SHORT"),
    F("TERM", "STRING(255)"),
    F("ETERM", "STRING(255)"),
    F("TEMPL", "STRING(255)"),
    F("ETEMPL", "STRING(255)"),
    F("SYNONYM", "STRING(255)"),
    F("ESYNONYM", "STRING(255)"),
    F("GMDN", "STRING(30)"),
    F("COD1", "STRING(30)"),
    F("COD2", "STRING(30)"),
    F("COD3", "STRING(30)"),
};
constexpr Key kBB4Keys[] = {
    K("KVID", "V", kOpt | kNocase),
    K("KNAME", "NAME", kOpt | kNocase),
    K("KRISK", "KODRISC", kDup | kOpt | kNocase),
    K("KGR", "GR PGR NAME", kOpt | kNocase),
};
constexpr Layout kBB4{kBB4Fields, kBB4Keys};

// Table BB5 in BASE_MT.TPS, declared once, as B5.
// B5: 457 bytes
constexpr Field kB5Fields[] = {
    F("KOD", "SHORT"),
    F("NAME", "STRING(200)"),
    F("COMM", "STRING(255)"),
};
constexpr Key kB5Keys[] = {
    K("KNUM", "KOD", kNocase | kPrimary),
    K("KNAME", "NAME", kOpt | kNocase),
};
constexpr Layout kB5{kB5Fields, kB5Keys};

// Table B2 in BASE_MT.TPS, declared once, as B2.
// B2: 534 bytes
constexpr Field kB2Fields[] = {
    F("T", "STRING(8)"),
    F("NAME", "STRING(255)"),
    F("U", "SHORT"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("COMM", "STRING(255)"),
    F("COD", "STRING(8)"),
};
constexpr Key kB2Keys[] = {
    K("KTYP", "T", kOpt | kNocase),
    K("KCOD", "COD", kOpt | kNocase),
    K("KU", "U", kDup | kOpt | kNocase),
};
constexpr Layout kB2{kB2Fields, kB2Keys};
// clang-format on

}  // namespace vrk::layouts::stepcvt15
