// Layouts of the 1.91 regional register REG_MT.TPS.
//
// The tables stand in the order in which the converter handles them. AA_RO1LIZ
// to AA_RO1VD, F121, F130 and F131 (and F11, F12, F13 of a 1.82 set) are read
// from the source set through these same layouts.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::vrkcvt191 {

// clang-format off
// AA_R1: 260 bytes
constexpr Field kAA_R1Fields[] = {
    F("GAI", "SHORT"),
    F("NAME", "CSTRING(150)"),
    F("CENTR", "STRING(100)"),
    F("OKATO1", "STRING(2)"),
    F("OKATO2", "STRING(3)"),
    F("\xCE" "KER", "STRING(3)"),  // ОKER with Cyrillic О
};
// Components are field names separated by spaces, major first, so KOKATO orders by OKATO1, then
// GAI. KKOD is the only key of AA_R1 declared without kDup.
constexpr Key kAA_R1Keys[] = {
    K("KKOD", "GAI", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKATO", "OKATO1 GAI", kDup | kOpt | kNocase),
};
// The record size adds up: GAI as SHORT is 2 bytes, CSTRING(150) is 150, then 100 + 2 + 3 + 3,
// giving 260. Declared in vrkcvt191 under label AA_R1 with prefix AAR1.
constexpr Layout kAA_R1{kAA_R1Fields, kAA_R1Keys};

// AA_RO1: 2522 bytes
constexpr Field kAA_RO1Fields[] = {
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
    F("BANK", "STRING(255)"),
    F("INN", "STRING(50)"),
    F("KPP", "STRING(20)"),
    F("DATREG", "LONG"),
    F("ID", "STRING(40)"),
};
// KOKATO has five components ending in NAME, so records with equal OKATO1, GAI, OKATO2 and OKATO3
// sort by NAME; KOKPO is the only key here without kDup.
constexpr Key kAA_RO1Keys[] = {
    K("KOKPO", "OKPO", kOpt | kNocase),
    K("KOKATO", "OKATO1 GAI OKATO2 OKATO3 NAME", kDup | kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
};
// The 2522 bytes add up with each LONG as 4 bytes and GAI as 2; STRING(1000) DOP is the largest
// field.
constexpr Layout kAA_RO1{kAA_RO1Fields, kAA_RO1Keys};

// AA_RO2: 817 bytes
constexpr Field kAA_RO2Fields[] = {
    F("IDMT", "STRING(40)"),
    F("DATNS", "LONG"),
    F("DATN", "LONG"),
    F("DATK", "LONG"),
    F("KOR", "STRING(255)"),
    F("UPR", "STRING(255)"),
    F("DOP", "STRING(255)"),
};
// A single key over IDMT, then DATNS, with kDup; the 817 bytes are 40 + 3 × 4 + 3 × 255.
constexpr Key kAA_RO2Keys[] = {
    K("KIDMT", "IDMT DATNS", kDup | kOpt | kNocase),
};
constexpr Layout kAA_RO2{kAA_RO2Fields, kAA_RO2Keys};

// F11: 262 bytes
constexpr Field kF11Fields[] = {
    F("R", "LONG"),
    F("T", "SHORT"),
    F("NAME", "STRING(255)"),
    F("PRV", "STRING(1)"),
};
// KTYP, over R then T, is the only key of F11 without kDup; KNAME sorts names within each R.
constexpr Key kF11Keys[] = {
    K("KTYP", "R T", kOpt | kNocase),
    K("KT", "T", kDup | kOpt | kNocase),
    K("KNAME", "R NAME", kDup | kOpt | kNocase),
};
// 262 = 4 (LONG R) + 2 (SHORT T) + 255 + 1.
constexpr Layout kF11{kF11Fields, kF11Keys};

// F12: 240 bytes
constexpr Field kF12Fields[] = {
    F("R", "LONG"),
    F("T", "SHORT"),
    F("D", "SHORT"),
    F("NAME", "STRING(200)"),
    F("ID", "STRING(32)"),
};
// KTYP extends F11's KTYP by D, and KNAME sorts names within R and T.
constexpr Key kF12Keys[] = {
    K("KTYP", "R T D", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAME", "R T NAME", kDup | kOpt | kNocase),
};
constexpr Layout kF12{kF12Fields, kF12Keys};

// F13: 584 bytes
constexpr Field kF13Fields[] = {
    F("R", "LONG"),
    F("T", "SHORT"),
    F("D", "SHORT"),
    F("V", "SHORT"),
    F("VV", "STRING(10)"),
    F("NAME", "STRING(255)"),
    F("NAMEV", "STRING(255)"),
    F("KOL", "STRING(20)"),
    F("ID", "STRING(32)"),
    F("NS", "SHORT"),
};
// KTYP takes VV before V even though V is declared first; KID here lacks kDup, while F12's KID has
// it.
constexpr Key kF13Keys[] = {
    K("KTYP", "R T D VV V", kOpt | kNocase),
    K("KV", "V", kDup | kOpt | kNocase),
    K("KNAME", "R T D NAME", kDup | kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
};
// 584 = 4 + 2 + 2 + 2 + 10 + 255 + 255 + 20 + 32 + 2.
constexpr Layout kF13{kF13Fields, kF13Keys};

// AA_RO1LIZ: 6389 bytes
constexpr Field kAA_RO1LIZFields[] = {
    F("OKPO", "STRING(11)"),
    F("REGNOM", "STRING(50)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("MES", "STRING(6000)"),
    F("DATAN", "LONG"),
    F("OCN", "STRING(100)"),
    F("ORG", "STRING(100)"),
    F("REES", "STRING(100)"),
    F("VID", "STRING(16)"),
};
// KOKPO orders by OKPO, DATLIC, then REGNOM, which is not field order, where REGNOM comes before
// DATLIC.
constexpr Key kAA_RO1LIZKeys[] = {
    K("KOKPO", "OKPO DATLIC REGNOM", kOpt | kNocase),
};
// 6389 bytes, 6000 of them in MES.
constexpr Layout kAA_RO1LIZ{kAA_RO1LIZFields, kAA_RO1LIZKeys};

// AA_RO1LIZD: 173 bytes
constexpr Field kAA_RO1LIZDFields[] = {
    F("OKPO", "STRING(11)"),
    F("REGNOM", "STRING(50)"),
    F("DATLIC", "LONG"),
    F("DATP", "LONG"),
    F("DATAN", "LONG"),
    F("OCN", "STRING(100)"),
};
constexpr Key kAA_RO1LIZDKeys[] = {
    K("KOKPO", "OKPO DATLIC REGNOM DATP", kOpt | kNocase),
};
// KOKPO repeats AA_RO1LIZ's key and adds DATP; 173 = 11 + 50 + 4 + 4 + 4 + 100.
constexpr Layout kAA_RO1LIZD{kAA_RO1LIZDFields, kAA_RO1LIZDKeys};

// AA_RO1LIZVID: 69 bytes
constexpr Field kAA_RO1LIZVIDFields[] = {
    F("OKPO", "STRING(11)"),
    F("DATLIC", "LONG"),
    F("REGNOM", "STRING(50)"),
    F("KOD", "LONG"),
};
constexpr Key kAA_RO1LIZVIDKeys[] = {
    K("KOKPO", "OKPO DATLIC REGNOM KOD", kOpt | kNocase),
};
// 69 = 11 + 4 + 50 + 4, and the single key follows field order.
constexpr Layout kAA_RO1LIZVID{kAA_RO1LIZVIDFields, kAA_RO1LIZVIDKeys};

// AA_RO1OK: 17 bytes
constexpr Field kAA_RO1OKFields[] = {
    F("OKPO", "STRING(11)"),
    F("OKONH", "STRING(6)"),
};
constexpr Key kAA_RO1OKKeys[] = {
    K("KOKPO", "OKPO OKONH", kOpt | kNocase),
};
constexpr Layout kAA_RO1OK{kAA_RO1OKFields, kAA_RO1OKKeys};

// AA_RO1OKV: 31 bytes
constexpr Field kAA_RO1OKVFields[] = {
    F("OKPO", "STRING(11)"),
    F("OKVED", "STRING(20)"),
};
constexpr Key kAA_RO1OKVKeys[] = {
    K("KOKPO", "OKPO OKVED", kOpt | kNocase),
};
constexpr Layout kAA_RO1OKV{kAA_RO1OKVFields, kAA_RO1OKVKeys};

// AA_RO1VD: 15 bytes
constexpr Field kAA_RO1VDFields[] = {
    F("OKPO", "STRING(11)"),
    F("KOD", "LONG"),
};
constexpr Key kAA_RO1VDKeys[] = {
    K("KOKPO", "OKPO KOD", kOpt | kNocase),
    K("KKOD", "KOD", kDup | kOpt | kNocase),
};
// 15 = 11 + 4. KKOD uses KOD alone, with kDup, so it groups records by code whatever their OKPO.
constexpr Layout kAA_RO1VD{kAA_RO1VDFields, kAA_RO1VDKeys};

// F121: 84 bytes
constexpr Field kF121Fields[] = {
    F("ID", "STRING(32)"),
    F("MAX", "STRING(20)"),
    F("IDM", "STRING(32)"),
};
// KID, over ID then MAX, is the only key in this file with kPrimary.
constexpr Key kF121Keys[] = {
    K("KID", "ID MAX", kOpt | kNocase | kPrimary),
    K("KIDM", "IDM", kOpt | kNocase),
};
// 84 = 32 + 20 + 32. kF121 serves three declarations: F121 and B2M in vrkcvt191, and F121 in
// convert.
constexpr Layout kF121{kF121Fields, kF121Keys};

// F130: 289 bytes
constexpr Field kF130Fields[] = {
    F("ID", "STRING(32)"),
    F("V", "SHORT"),
    F("NAME", "STRING(255)"),
};
constexpr Key kF130Keys[] = {
    K("KIDNAME", "ID NAME", kOpt | kNocase),
};
constexpr Layout kF130{kF130Fields, kF130Keys};

// F131: 66 bytes
constexpr Field kF131Fields[] = {
    F("ID", "STRING(32)"),
    F("IDV", "STRING(32)"),
    F("KOL", "SHORT"),
};
// KID is the only key here without kOpt and the only one passing a fourth argument, "Kid", kept as
// written; KIDV takes IDV before ID.
constexpr Key kF131Keys[] = {
    K("KID", "ID", kDup | kNocase, "Kid"),
    K("KIDV", "IDV ID", kDup | kOpt | kNocase),
};
// 66 = 32 + 32 + 2; stepcvt15 also uses this layout for its F131.
constexpr Layout kF131{kF131Fields, kF131Keys};
// clang-format on

}  // namespace vrk::layouts::vrkcvt191
