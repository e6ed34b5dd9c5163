// Layouts of stepcvt172, the 1.72 to 1.81 step.
//
// The 1.72 layouts equal the 1.6 and 1.7 layouts of the earlier steps and the
// 1.81 layouts equal the source layouts of vrkcvt191; only the others stand here.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::stepcvt172 {

// clang-format off
// Table AA1 in LPU_MT.TPS, read in the 1.72 layout AA1OL and written in the 1.81 layout AA1.
// AA1OL: 4495 bytes
constexpr Field kAA1OLFields[] = {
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
constexpr Key kAA1OLKeys[] = {
    K("KREG", "OKATO1 GAI OKATO2 NAME", kDup | kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKPO", "OKPO", kOpt | kNocase | kPrimary),
    K("KOKOGU", "OKOGU NAME", kDup | kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
};
constexpr Layout kAA1OL{kAA1OLFields, kAA1OLKeys};

// AA1: 4600 bytes; the layout of AA1O of vrkcvt191.

// Table AA11 in LPU_MT.TPS, read in the 1.72 layout AA11O and written in the 1.81 layout AA11.
// AA11O: 726 bytes; the layout of AA11 of stepcvt15.

// AA11: 730 bytes; the layout of AA11O of vrkcvt191.

// Table AA12 in LPU_MT.TPS, read in the 1.72 layout AA12O and written in the 1.81 layout AA12.
// AA12O: 32 bytes; the layout of AA12 of stepcvt15.

// AA12: 68 bytes; the layout of AA12O of vrkcvt191.

// Table AA15 in LPU_MT.TPS, read in the 1.72 layout AA15O and written in the 1.81 layout AA15.
// AA15O: 3014 bytes; the layout of AA15 of stepcvt16.

// AA15: 3518 bytes; the layout of AA15O of vrkcvt191.

// Table AA154 in LPU_MT.TPS, declared once, as AA154.
// AA154: 302 bytes; the layout of AA154 of stepcvt15.

// Table AA155 in LPU_MT.TPS, read in the 1.72 layout AA155O and written in the 1.81 layout AA155.
// AA155O: 522 bytes; the layout of AA155 of stepcvt15.

// AA155: 530 bytes; the layout of AA155O of vrkcvt191.

// Table AA156 in LPU_MT.TPS, read in the 1.72 layout AA156O and written in the 1.81 layout AA156.
// AA156O: 304 bytes; the layout of AA156 of stepcvt15.

// AA156: 729 bytes; the layout of AA156O of vrkcvt191.

// Table AA157 in LPU_MT.TPS, declared once, as AA157.
// AA157: 1457 bytes; the layout of AA157 of stepcvt16.

// Table AA16 in LPU_MT.TPS, read in the 1.72 layout AA16O and written in the 1.81 layout AA16.
// AA16O: 52 bytes; the layout of AA16 of stepcvt15.

// AA16: 52 bytes; the layout of AA16O of vrkcvt191.

// Table "AA1ok" in LPU_MT.TPS, declared once, as AA1OK.
// AA1OK: 17 bytes
constexpr Field kAA1OKFields[] = {
    F("OKPO", "STRING(11)"),
    F("OKONH", "STRING(6)"),
};
constexpr Key kAA1OKKeys[] = {
    K("KID", "OKPO OKONH", kOpt | kNocase),
};
constexpr Layout kAA1OK{kAA1OKFields, kAA1OKKeys};

// Table "AA1or" in LPU_MT.TPS, declared once, as AA1OR.
// AA1OR: 22 bytes; the layout of AA1ORO of vrkcvt191.

// Table AA_RO1 in REG_MT.TPS, read in the 1.72 layout RO1O and written in the 1.81 layout RO1.
// RO1O: 2377 bytes; the layout of RO1 of stepcvt15.

// RO1: 2482 bytes; the layout of AA_RO1O of vrkcvt191.

// Table VERSIA in LPU_MT.TPS, REG_MT.TPS, declared once, as VER.
// VER: 130 bytes; the layout of VERSIA of vrkcvt191.
// clang-format on

}  // namespace vrk::layouts::stepcvt172
