// Layouts of the 1.91 medical-institution base LPU_MT.TPS.
//
// The tables stand in the order in which the converter handles them; the
// version table VERSIA, present in every database file of a set, comes first.
// The 1.91 declaration of AA15 carries the prefix AA154; the aliases AAA1,
// AAA10, AAA11, AAA17 and AAA18 use the layouts of AA1, AA10, AA11, AA17 and AA18.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::vrkcvt191 {

// clang-format off
// VERSIA: 130 bytes
constexpr Field kVERSIAFields[] = {
    F("NAME", "STRING(130)"),
};
// VERSIA is built from fields alone, with no key array. Its one STRING(130) NAME is the whole
// 130-byte record.
constexpr Layout kVERSIA{kVERSIAFields};

// AA1L: 6470 bytes
constexpr Field kAA1LFields[] = {
    F("ID", "STRING(40)"),
    F("LIZENS", "STRING(50)"),
    F("RNB", "STRING(20)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("MES", "STRING(6000)"),
    F("DATAN", "LONG"),
    F("OCN", "STRING(100)"),
    F("ORG", "STRING(100)"),
    F("REES", "STRING(100)"),
    F("VID", "STRING(16)"),
    F("IDL", "STRING(32)"),
};
// KID runs ID, DATLIC, LIZENS and carries kDup; KIDL, on the STRING(32) IDL, does not. Size: 40 +
// 50 + 20 + 4 + 4 + 6000 + 4 + 100 + 100 + 100 + 16 + 32 = 6470.
constexpr Key kAA1LKeys[] = {
    K("KID", "ID DATLIC LIZENS", kDup | kOpt | kNocase),
    K("KIDL", "IDL", kOpt | kNocase),
};
constexpr Layout kAA1L{kAA1LFields, kAA1LKeys};

// AA1: 4446 bytes
constexpr Field kAA1Fields[] = {
    F("ID", "STRING(40)"),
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
    F("REGNUM", "STRING(50)"),
    F("POG", "CSTRING(2000)"),
    F("GLM", "STRING(120)"),
    F("TT", "STRING(22)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("KG", "STRING(10)"),
    F("KFC", "STRING(10)"),
    F("KOPF", "STRING(10)"),
    F("OKOGU", "STRING(10)"),
    F("BANK", "STRING(255)"),
    F("INN", "STRING(50)"),
    F("RNAME", "CSTRING(40)"),
    F("RANAME", "CSTRING(150)"),
    F("RES", "CSTRING(150)"),
    F("KPP", "STRING(20)"),
    F("DATREG", "LONG"),
};
// KID is this layout's one kPrimary key and the only K call in these files with a fourth argument,
// "Kid". KREG orders by OKATO1, GAI, OKATO2, then NAME, the same components as AA10's KREG.
constexpr Key kAA1Keys[] = {
    K("KID", "ID", kOpt | kNocase | kPrimary, "Kid"),
    K("KREG", "OKATO1 GAI OKATO2 NAME", kDup | kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKOGU", "OKOGU NAME", kDup | kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
    K("KOKPO", "OKPO", kDup | kOpt | kNocase),
};
// AAA1 reuses this layout, so AA1's fields and keys also describe AAA1 records.
constexpr Layout kAA1{kAA1Fields, kAA1Keys};

// AA1OR: 51 bytes
constexpr Field kAA1ORFields[] = {
    F("ID", "STRING(40)"),
    F("OOKPO", "STRING(11)"),
};
// KID pairs ID with the STRING(11) OOKPO, which KOOKPO keys alone with kDup. Size: 40 + 11 = 51.
constexpr Key kAA1ORKeys[] = {
    K("KID", "ID OOKPO", kOpt | kNocase),
    K("KOOKPO", "OOKPO", kDup | kOpt | kNocase),
};
constexpr Layout kAA1OR{kAA1ORFields, kAA1ORKeys};

// AA10: 3791 bytes
constexpr Field kAA10Fields[] = {
    F("ID", "STRING(40)"),
    F("IDF", "STRING(40)"),
    F("ULPU", "SHORT"),
    F("TLPU", "SHORT"),
    F("FOKPO", "STRING(11)"),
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
    F("POG", "CSTRING(2000)"),
    F("KG", "STRING(10)"),
    F("RNAME", "CSTRING(40)"),
    F("RANAME", "CSTRING(150)"),
    F("RES", "CSTRING(150)"),
};
// KID pairs ID with NAME and carries kDup, while KIDF, on IDF, does not. AAA10 reuses this layout.
constexpr Key kAA10Keys[] = {
    K("KID", "ID NAME", kDup | kOpt | kNocase),
    K("KIDF", "IDF", kOpt | kNocase),
    K("KREG", "OKATO1 GAI OKATO2 NAME", kDup | kOpt | kNocase),
};
constexpr Layout kAA10{kAA10Fields, kAA10Keys};

// AA11: 826 bytes
constexpr Field kAA11Fields[] = {
    F("IDF", "STRING(40)"),
    F("IDO", "STRING(40)"),
    F("ID", "STRING(40)"),
    F("CODOID", "SHORT"),
    F("NAME", "STRING(200)"),
    F("FIOR", "STRING(120)"),
    F("FIOMO", "STRING(120)"),
    F("MO", "STRING(10)"),
    F("ADDR", "STRING(250)"),
    F("PP", "SHORT"),
    F("CHILD", "SHORT"),
};
// KIDO is the kPrimary key, and KPP orders by IDF then PP. AAA11 reuses this layout.
constexpr Key kAA11Keys[] = {
    K("KPP", "IDF PP", kDup | kOpt | kNocase),
    K("KIDO", "IDO", kOpt | kNocase | kPrimary),
    K("KOTD", "CODOID", kDup | kOpt | kNocase),
};
constexpr Layout kAA11{kAA11Fields, kAA11Keys};

// AA1OKV: 60 bytes
constexpr Field kAA1OKVFields[] = {
    F("ID", "STRING(40)"),
    F("OKVED", "STRING(20)"),
};
// Size: 40 + 20 = 60. KID covers both fields and has no kDup.
constexpr Key kAA1OKVKeys[] = {
    K("KID", "ID OKVED", kOpt | kNocase),
};
constexpr Layout kAA1OKV{kAA1OKVFields, kAA1OKVKeys};

// AA12: 144 bytes
constexpr Field kAA12Fields[] = {
    F("IDF", "STRING(40)"),
    F("IDO", "STRING(40)"),
    F("ID", "STRING(40)"),
    F("CODV", "SHORT"),
    F("KOLD", "STRING(20)"),
    F("KOLS", "SHORT"),
};
// KIDOC, the kPrimary key, joins IDO and CODV. Size: 3 × 40 + 2 + 20 + 2 = 144.
constexpr Key kAA12Keys[] = {
    K("KIDOC", "IDO CODV", kOpt | kNocase | kPrimary),
    K("KIDF", "IDF", kDup | kOpt | kNocase),
};
constexpr Layout kAA12{kAA12Fields, kAA12Keys};

// AA13: 537 bytes
constexpr Field kAA13Fields[] = {
    F("IDV", "STRING(20)"),
    F("IDU", "STRING(40)"),
    F("FIO", "STRING(50)"),
    F("IM", "STRING(30)"),
    F("OTECH", "STRING(30)"),
    F("POL", "STRING(30)"),
    F("DR", "DATE"),
    F("SNUM", "STRING(20)"),
    F("INN", "STRING(20)"),
    F("DVS", "DATE"),
    F("CODK", "STRING(30)"),
    F("GODK", "STRING(4)"),
    F("COMM", "STRING(255)"),
};
// KIDU is the kPrimary key. KFIO orders by FIO, then IDV, and carries kDup.
constexpr Key kAA13Keys[] = {
    K("KIDU", "IDU", kOpt | kNocase | kPrimary),
    K("KFIO", "FIO IDV", kDup | kOpt | kNocase),
};
constexpr Layout kAA13{kAA13Fields, kAA13Keys};

// AA131: 453 bytes
constexpr Field kAA131Fields[] = {
    F("ID", "STRING(40)"),
    F("IDF", "STRING(40)"),
    F("IDO", "STRING(40)"),
    F("CODV", "SHORT"),
    F("IDU", "STRING(40)"),
    F("DPR", "DATE"),
    F("DUV", "DATE"),
    F("DOPN", "DATE"),
    F("DOPK", "DATE"),
    F("STAVKA", "STRING(10)"),
    F("KONT", "STRING(10)"),
    F("COMM", "STRING(255)"),
};
// KIDF, the kPrimary key, runs IDF, IDO, CODV, IDU. KIDU and KID each index a single field with
// kDup.
constexpr Key kAA131Keys[] = {
    K("KIDF", "IDF IDO CODV IDU", kOpt | kNocase | kPrimary),
    K("KIDU", "IDU", kDup | kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
};
constexpr Layout kAA131{kAA131Fields, kAA131Keys};

// AA132: 379 bytes
constexpr Field kAA132Fields[] = {
    F("IDMT", "STRING(40)"),
    F("IDU", "STRING(40)"),
    F("IDAP", "STRING(40)"),
    F("T", "LONG"),
    F("COMM", "STRING(255)"),
};
// KIDMAT joins the three id fields and the LONG T as the kPrimary key. KIDMT, KIDU and KIDAP each
// index one of those ids with kDup.
constexpr Key kAA132Keys[] = {
    K("KIDMAT", "IDMT IDU IDAP T", kOpt | kNocase | kPrimary),
    K("KIDMT", "IDMT", kDup | kOpt | kNocase),
    K("KIDU", "IDU", kDup | kOpt | kNocase),
    K("KIDAP", "IDAP", kDup | kOpt | kNocase),
};
constexpr Layout kAA132{kAA132Fields, kAA132Keys};

// AA15: 4885 bytes
constexpr Field kAA15Fields[] = {
    F("IDLPU", "STRING(40)"),
    F("IDO", "STRING(40)"),
    F("IDMT", "STRING(40)"),
    F("V", "SHORT"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
    F("NAMEPR", "CSTRING(150)"),
    F("NAMEMT", "CSTRING(201)"),
    F("MODEL", "STRING(50)"),
    F("MOD", "STRING(50)"),
    F("KOL", "SHORT"),
    F("SERNUM", "STRING(20)"),
    F("TU", "STRING(30)"),
    F("STRICHKOD", "STRING(20)"),
    F("GODVYP", "STRING(10)"),
    F("AMOSROK", "REAL"),
    F("GARANT", "REAL"),
    F("PRNAME", "CSTRING(126)"),
    F("OKPOV", "STRING(11)"),
    F("DBAL", "DATE"),
    F("DSBAL", "DATE"),
    F("BALS", "REAL"),
    F("STAT", "STRING(50)"),
    F("OTS", "CSTRING(256)"),
    F("DOP", "CSTRING(256)"),
    F("VPOV", "BYTE"),
    F("PERIODP", "STRING(20)"),
    F("PERIODOB", "STRING(20)"),
    F("SIMN", "BYTE"),
    F("INVN", "STRING(20)"),
    F("PINV", "BYTE"),
    F("CLAS", "STRING(20)"),
    F("DIAP", "STRING(20)"),
    F("RNR", "STRING(1)"),
    F("INI", "STRING(1)"),
    F("OBNAME", "DATE"),
    F("R", "LONG"),
    F("PRV", "BYTE"),
    F("\xD1" "PO", "SHORT"),  // СPO with Cyrillic С
    F("PONAME", "CSTRING(126)"),
    F("RMNAME", "CSTRING(126)"),
    F("NAMEN", "CSTRING(201)"),
    F("OKCM", "STRING(2)"),
    F("NAME", "CSTRING(256)"),
    F("GDE", "CSTRING(150)"),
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
    F("NAMEFIN", "CSTRING(81)"),
    F("TRZ", "STRING(1)"),
    F("STSTAT", "STRING(20)"),
    F("FIELD1", "STRING(50)"),
    F("FIELD2", "STRING(50)"),
    F("FIELD3", "STRING(50)"),
    F("ED", "STRING(25)"),
    F("IZN", "STRING(10)"),
    F("VYRS", "STRING(10)"),
    F("VYRF", "STRING(10)"),
    F("SROKS", "SHORT"),
    F("COD", "SHORT"),
    F("RES1", "CSTRING(101)"),
    F("RES2", "CSTRING(101)"),
    F("OKOF", "STRING(10)"),
    F("NAKTP", "STRING(50)"),
    F("NAKTV", "STRING(50)"),
    F("NAKTS", "STRING(50)"),
    F("CONTRACT", "STRING(50)"),
    F("IDMTC", "STRING(40)"),
    F("DLPU", "DATE"),
    F("NFORM", "STRING(50)"),
    F("RUDOC", "CSTRING(256)"),
    F("DAT", "DATE"),
    F("USERID", "STRING(20)"),
    F("FS", "STRING(50)"),
    F("PR1", "STRING(1)"),
    F("NDOC", "CSTRING(101)"),
    F("PRDM", "STRING(1)"),
    F("TRUDTO", "STRING(20)"),
    F("DKR", "DATE"),
    F("NUMSORT", "STRING(50)"),
    F("DATEND", "DATE"),
    F("SUMALL", "STRING(15)"),
    F("PREDCOUNT", "STRING(15)"),
    F("NKI", "LONG"),
    F("EDNKI", "SHORT"),
    F("EP", "CSTRING(513)"),
    F("NEP", "CSTRING(513)"),
    F("PRIMPL", "STRING(1)"),
    F("PRRAZ", "STRING(1)"),
    F("SRGOD", "SHORT"),
    F("NORMDP", "SHORT"),
};
// KIDMT is the kPrimary key and the only one of the nine without kDup. KIDLPU, KVN and KLPUINV all
// start with IDLPU. KIDON and KIDMTC share the tail NAMEMT INVN, after IDO or IDMTC.
constexpr Key kAA15Keys[] = {
    K("KIDON", "IDO NAMEMT INVN", kDup | kOpt | kNocase),
    K("KIDMT", "IDMT", kOpt | kNocase | kPrimary),
    K("KNAME", "NAMEMT", kDup | kOpt | kNocase),
    K("KINVN", "INVN", kDup | kOpt | kNocase),
    K("KIDMTC", "IDMTC NAMEMT INVN", kDup | kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
    K("KIDLPU", "IDLPU NAMEMT", kDup | kOpt | kNocase),
    K("KVN", "IDLPU NAME NAMEMT", kDup | kOpt | kNocase),
    K("KLPUINV", "IDLPU INVN", kDup | kOpt | kNocase),
};
constexpr Layout kAA15{kAA15Fields, kAA15Keys};

// AA150: 1426 bytes
constexpr Field kAA150Fields[] = {
    F("IDMT", "STRING(40)"),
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
// KIDMTPP, on IDMT then the LONG PP, is the one key here without kDup. KNAME orders by IDMT, then
// NAMEMT.
constexpr Key kAA150Keys[] = {
    K("KIDMTPP", "IDMT PP", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAME", "IDMT NAMEMT", kDup | kOpt | kNocase),
};
constexpr Layout kAA150{kAA150Fields, kAA150Keys};

// AA151: 746 bytes
constexpr Field kAA151Fields[] = {
    F("IDMT", "STRING(40)"),
    F("DN", "DATE"),
    F("DK", "DATE"),
    F("VIDR", "LONG"),
    F("CENA", "REAL"),
    F("ISP", "STRING(125)"),
    F("OOKPO", "STRING(11)"),
    F("NEISP", "STRING(125)"),
    F("OISP", "BYTE"),
    F("COMM", "STRING(250)"),
    F("ND", "STRING(50)"),
    F("DND", "DATE"),
    F("ID", "STRING(60)"),
    F("IDD", "STRING(60)"),
};
// KID, on the STRING(60) ID, is the one key here without kDup. KIDMTPP runs IDMT, DN, VIDR, OOKPO.
constexpr Key kAA151Keys[] = {
    K("KIDMTPP", "IDMT DN VIDR OOKPO", kDup | kOpt | kNocase),
    K("KVIDR", "VIDR", kDup | kOpt | kNocase),
    K("KOKPO", "OOKPO", kDup | kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
};
constexpr Layout kAA151{kAA151Fields, kAA151Keys};

// AA152: 193 bytes
constexpr Field kAA152Fields[] = {
    F("ID", "STRING(60)"),
    F("NAME", "STRING(125)"),
    F("CENA", "REAL"),
};
// KID joins ID and NAME. Size: 60 + 125 + 8 = 193, with REAL counted as 8 bytes.
constexpr Key kAA152Keys[] = {
    K("KID", "ID NAME", kOpt | kNocase),
};
// AA153 reuses this layout with the same 193 bytes.
constexpr Layout kAA152{kAA152Fields, kAA152Keys};

// AA153: 193 bytes; the layout of AA152.

// AA155: 829 bytes
constexpr Field kAA155Fields[] = {
    F("IDMTO", "STRING(40)"),
    F("PR", "STRING(1)"),
    F("DP", "DATE"),
    F("NAME", "STRING(255)"),
    F("MODEL", "STRING(50)"),
    F("OKCM", "STRING(3)"),
    F("NAMEPR", "STRING(125)"),
    F("ED", "STRING(20)"),
    F("KOL", "STRING(20)"),
    F("CENA1", "REAL"),
    F("CENA", "REAL"),
    F("ID", "LONG"),
    F("IDN", "STRING(32)"),
    F("PS", "LONG"),
    F("VID", "STRING(255)"),
};
// In KIDNAM, DP is descending. For two records with equal IDMTO and DP values 5 and 9, the record
// with 9 comes first; records with equal DP fall back to NAME ascending. KIDMTMO ends with IDN PS,
// which KNSPS keys alone.
constexpr Key kAA155Keys[] = {
    K("KIDMTMO", "IDMTO IDN PS", kOpt | kNocase),
    K("KIDNAM", "IDMTO -DP NAME", kDup | kOpt | kNocase),
    K("KNSPS", "IDN PS", kDup | kOpt | kNocase),
};
constexpr Layout kAA155{kAA155Fields, kAA155Keys};

// AA156: 731 bytes
constexpr Field kAA156Fields[] = {
    F("IDMT", "STRING(40)"),
    F("DT", "DATE"),
    F("DK", "DATE"),
    F("NSM", "LONG"),
    F("KOL", "LONG"),
    F("MINCLI", "STRING(15)"),
    F("SUMCLI", "STRING(15)"),
    F("TEK", "STRING(15)"),
    F("PRED", "STRING(15)"),
    F("COMM", "STRING(250)"),
    F("IDV", "STRING(20)"),
    F("FIO", "STRING(90)"),
    F("RNR", "STRING(1)"),
    F("INI", "LONG"),
    F("PRICHINA", "STRING(250)"),
};
// KMDT has three descending components: within one IDMT, larger DT comes first, ties on DT go to
// the larger NSM, and then to the larger DK. It is the layout's only key and lacks kDup.
constexpr Key kAA156Keys[] = {
    K("KMDT", "IDMT -DT -NSM -DK", kOpt | kNocase),
};
constexpr Layout kAA156{kAA156Fields, kAA156Keys};

// AA15S: 372 bytes
constexpr Field kAA15SFields[] = {
    F("IDMT", "STRING(40)"),
    F("DT", "DATE"),
    F("NDOC", "STRING(60)"),
    F("KOLGOD", "SHORT"),
    F("CENA", "REAL"),
    F("OSTCENA", "REAL"),
    F("COMM", "STRING(250)"),
};
// Within one IDMT, KIDMT puts the record with the larger DT first. Size: 40 + 4 + 60 + 2 + 8 + 8 +
// 250 = 372.
constexpr Key kAA15SKeys[] = {
    K("KIDMT", "IDMT -DT", kOpt | kNocase),
};
constexpr Layout kAA15S{kAA15SFields, kAA15SKeys};

// AA15V: 112 bytes
constexpr Field kAA15VFields[] = {
    F("IDO", "STRING(40)"),
    F("IDMT", "STRING(40)"),
    F("ID", "STRING(32)"),
};
// KIDMTD, on IDMT ID, lacks kDup; KIDO and KID each index a single field with it. Size: 40 + 40 +
// 32 = 112.
constexpr Key kAA15VKeys[] = {
    K("KIDO", "IDO", kDup | kOpt | kNocase),
    K("KIDMTD", "IDMT ID", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
};
constexpr Layout kAA15V{kAA15VFields, kAA15VKeys};

// AA16: 84 bytes
constexpr Field kAA16Fields[] = {
    F("IDMT", "STRING(40)"),
    F("ID", "STRING(40)"),
    F("KOLU", "LONG"),
};
// Size: 40 + 40 + 4 = 84. KIDMTKOD joins IDMT and ID, and KNUM keys ID alone.
constexpr Key kAA16Keys[] = {
    K("KIDMTKOD", "IDMT ID", kOpt | kNocase),
    K("KNUM", "ID", kDup | kOpt | kNocase),
};
constexpr Layout kAA16{kAA16Fields, kAA16Keys};

// AA17: 1177 bytes
constexpr Field kAA17Fields[] = {
    F("ID", "STRING(40)"),
    F("OOKPO", "STRING(11)"),
    F("ND", "STRING(50)"),
    F("DN", "DATE"),
    F("DK", "DATE"),
    F("CENA", "REAL"),
    F("MES", "STRING(1000)"),
    F("IDD", "STRING(60)"),
};
// KOKPOPP and KORG share the tail DN ND, after ID or OOKPO. AAA17 reuses this layout.
constexpr Key kAA17Keys[] = {
    K("KOKPOPP", "ID DN ND", kOpt | kNocase),
    K("KORG", "OOKPO DN ND", kDup | kOpt | kNocase),
    K("KIDD", "IDD", kDup | kOpt | kNocase),
};
constexpr Layout kAA17{kAA17Fields, kAA17Keys};

// AA17VD: 64 bytes
constexpr Field kAA17VDFields[] = {
    F("IDD", "STRING(60)"),
    F("KOD", "LONG"),
};
// KIDDKOD joins the STRING(60) IDD and the LONG KOD: 60 + 4 = 64 bytes.
constexpr Key kAA17VDKeys[] = {
    K("KIDDKOD", "IDD KOD", kOpt | kNocase),
    K("KKOD", "KOD", kDup | kOpt | kNocase),
};
constexpr Layout kAA17VD{kAA17VDFields, kAA17VDKeys};

// AA18: 242 bytes
constexpr Field kAA18Fields[] = {
    F("IDD", "STRING(60)"),
    F("IDMT", "STRING(40)"),
    F("CENA", "REAL"),
    F("OB", "STRING(125)"),
    F("KF", "REAL"),
    F("OSN", "BYTE"),
};
// KIDD joins IDD and IDMT, and AAA18 reuses this layout. Size: 60 + 40 + 8 + 125 + 8 + 1 = 242.
constexpr Key kAA18Keys[] = {
    K("KIDD", "IDD IDMT", kOpt | kNocase),
    K("KIDMT", "IDMT", kDup | kOpt | kNocase),
};
constexpr Layout kAA18{kAA18Fields, kAA18Keys};

// AA3: 1382 bytes
constexpr Field kAA3Fields[] = {
    F("IDMT", "STRING(40)"),
    F("DATNS", "LONG"),
    F("KOD1", "SHORT"),
    F("KOD2", "SHORT"),
    F("DOP3", "STRING(150)"),
    F("DOP4", "STRING(150)"),
    F("ZMES", "STRING(255)"),
    F("NAMEO", "STRING(125)"),
    F("MER", "STRING(255)"),
    F("NOTCH", "STRING(50)"),
    F("DATOTCH", "LONG"),
    F("NAMEP", "STRING(125)"),
    F("FIO", "STRING(90)"),
    F("ID", "STRING(20)"),
    F("FIOP", "STRING(90)"),
    F("IDV", "STRING(20)"),
};
// Within one IDMT, KIDMT lists the record with the larger DATNS first. DATNS is declared as a LONG
// here, not as a DATE.
constexpr Key kAA3Keys[] = {
    K("KIDMT", "IDMT -DATNS", kOpt | kNocase),
};
constexpr Layout kAA3{kAA3Fields, kAA3Keys};
// clang-format on

}  // namespace vrk::layouts::vrkcvt191
