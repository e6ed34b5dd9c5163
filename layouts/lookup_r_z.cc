// Look-up tables of vrkcvt191, R1CP to ZUSER.
//
// Tables that vrkcvt191 declares only to reach them by name, in alphabetical
// order of their labels after those of lookup_a_p.cc. The alias APROD uses
// the layout of R1PROD.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::vrkcvt191 {

// clang-format off
// R1CP: 1259 bytes
constexpr Field kR1CPFields[] = {
    F("KOD", "STRING(4)"),
    F("NAME", "STRING(255)"),
    F("MES", "STRING(1000)"),
};
// R1CP has one key, on its STRING(4) KOD field. The record size in the heading traces as 4 + 255 +
// 1000 = 1259, so each STRING(n) field counts n bytes.
constexpr Key kR1CPKeys[] = {
    K("KNUM", "KOD", kOpt | kNocase),
};
// S5RISK reuses this layout, so any change to R1CP's fields or keys changes S5RISK too.
constexpr Layout kR1CP{kR1CPFields, kR1CPKeys};

// R1PROD: 2658 bytes
constexpr Field kR1PRODFields[] = {
    F("SYSMT", "LONG"),
    F("OKP", "STRING(15)"),
    F("TNVD", "STRING(12)"),
    F("NAME", "STRING(200)"),
    F("ENAME", "STRING(200)"),
    F("LNAME", "STRING(50)"),
    F("ELNAME", "STRING(50)"),
    F("MOD", "STRING(50)"),
    F("TU", "STRING(30)"),
    F("TUZAM", "STRING(40)"),
    F("DATTU", "LONG"),
    F("DATEND", "LONG"),
    F("SYSTU", "LONG"),
    F("KODIZDRAZR", "STRING(25)"),
    F("NPRIZ", "STRING(25)"),
    F("REGNUM", "STRING(25)"),
    F("ED", "STRING(25)"),
    F("MES", "STRING(1000)"),
    F("PATH", "STRING(200)"),
    F("AMOSROK", "REAL"),
    F("GARSROK", "REAL"),
    F("PERIODP", "STRING(20)"),
    F("PERIODOB", "STRING(20)"),
    F("SIMN", "BYTE"),
    F("DOP", "STRING(200)"),
    F("USERID", "STRING(20)"),
    F("DAT", "LONG"),
    F("PINV", "BYTE"),
    F("CLAS", "STRING(50)"),
    F("DIAP", "STRING(200)"),
    F("VPOV", "BYTE"),
    F("REGNC", "STRING(25)"),
    F("VIDIZM", "CSTRING(125)"),
    F("KODRISC", "STRING(4)"),
    F("COD", "SHORT"),
    F("REQSERT", "STRING(1)"),
    F("SYSMTNEW", "LONG"),
    F("DEL", "STRING(1)"),
};
// KNAMEID and KNAMELNAME both start with NAME and add SYSMT or LNAME as a second component. KSYSMT
// is the only key here without kDup. The fields sum to 2658 bytes with LONG as 4, REAL as 8 and
// BYTE as 1; for example, SYSMT, OKP and TNVD take 4 + 15 + 12 = 31.
constexpr Key kR1PRODKeys[] = {
    K("KSYSMT", "SYSMT", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KNAMEID", "NAME SYSMT", kDup | kOpt | kNocase),
    K("KREGNUM", "REGNUM", kDup | kOpt | kNocase),
    K("KNAMELNAME", "NAME LNAME", kDup | kOpt | kNocase),
};
// APROD takes this layout as well, so R1PROD's fields and keys also describe APROD records.
constexpr Layout kR1PROD{kR1PRODFields, kR1PRODKeys};

// R1R1: 6 bytes
constexpr Field kR1R1Fields[] = {
    F("ID", "LONG"),
    F("NUM", "SHORT"),
};
// KSYS joins the LONG ID and the SHORT NUM, whose 4 + 2 bytes make up the whole 6-byte record.
// KNUM is the one key of this pair without kOpt.
constexpr Key kR1R1Keys[] = {
    K("KSYS", "ID NUM", kOpt | kNocase),
    K("KNUM", "NUM", kDup | kNocase),
};
constexpr Layout kR1R1{kR1R1Fields, kR1R1Keys};

// R1R2: 6 bytes
constexpr Field kR1R2Fields[] = {
    F("ID", "LONG"),
    F("NUM", "SHORT"),
};
// R1R2 repeats R1R1's fields and keys, except that KNUM here also carries kOpt.
constexpr Key kR1R2Keys[] = {
    K("KSYS", "ID NUM", kOpt | kNocase),
    K("KNUM", "NUM", kDup | kOpt | kNocase),
};
constexpr Layout kR1R2{kR1R2Fields, kR1R2Keys};

// R1REG: 3475 bytes
constexpr Field kR1REGFields[] = {
    F("REGNUM", "STRING(50)"),
    F("NEWNUM", "STRING(50)"),
    F("NPRIKAZ", "STRING(30)"),
    F("DTR", "DATE"),
    F("DK", "DATE"),
    F("TU", "STRING(30)"),
    F("NAMEP", "STRING(255)"),
    F("ADRP", "STRING(255)"),
    F("CTRANA", "STRING(125)"),
    F("NAMEZ", "STRING(255)"),
    F("ADRZ", "STRING(255)"),
    F("NAME", "STRING(1000)"),
    F("COMM", "STRING(255)"),
    F("DEL", "STRING(1)"),
    F("PR", "STRING(1)"),
    F("ISKL", "STRING(1)"),
    F("NPRIKAZI", "STRING(30)"),
    F("DTI", "DATE"),
    F("CLRISK", "STRING(2)"),
    F("OKP", "STRING(15)"),
    F("V", "SHORT"),
    F("CP", "SHORT"),
    F("ID", "LONG"),
    F("NAMER", "STRING(255)"),
    F("ADRR", "STRING(255)"),
    F("ORG", "STRING(255)"),
    F("FILEIMG", "STRING(80)"),
};
// KREGNUM and KID are declared without kDup, KNAME and KCTRANA with it. The DATE fields DTR, DK
// and DTI count 4 bytes each toward the 3475.
constexpr Key kR1REGKeys[] = {
    K("KREGNUM", "REGNUM", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KCTRANA", "CTRANA", kDup | kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
};
// Records of this layout can be reached by REGNUM through KREGNUM or by the LONG ID through KID.
constexpr Layout kR1REG{kR1REGFields, kR1REGKeys};

// R1REGCI: 1996 bytes
constexpr Field kR1REGCIFields[] = {
    F("REGNUM", "STRING(30)"),
    F("NAME", "STRING(512)"),
    F("MARKA", "STRING(155)"),
    F("TU", "STRING(30)"),
    F("CLAS", "STRING(20)"),
    F("DIAP", "STRING(20)"),
    F("PERIODP", "STRING(20)"),
    F("PRIM", "STRING(255)"),
    F("NAMEP", "STRING(125)"),
    F("ADR", "STRING(125)"),
    F("NAMEZ", "STRING(125)"),
    F("NUMSER", "STRING(30)"),
    F("DK", "DATE"),
    F("NEWNUM", "STRING(30)"),
    F("METOD", "STRING(255)"),
    F("COMM", "STRING(255)"),
    F("DTR", "DATE"),
    F("DEL", "STRING(1)"),
};
// REGNUM is a STRING(30) here but a STRING(50) in R1REG. The 1996 bytes trace as 1988 for the
// strings plus 4 each for DK and DTR.
constexpr Key kR1REGCIKeys[] = {
    K("KREGNUM", "REGNUM", kOpt | kNocase),
};
constexpr Layout kR1REGCI{kR1REGCIFields, kR1REGCIKeys};

// R1VIDD: 40 bytes
constexpr Field kR1VIDDFields[] = {
    F("ID", "LONG"),
    F("KOD", "LONG"),
    F("IDLD", "STRING(32)"),
};
// KID pairs ID with KOD, while KKOD and KIDLD reach the same records by one component each. Size:
// 4 + 4 + 32 = 40.
constexpr Key kR1VIDDKeys[] = {
    K("KID", "ID KOD", kOpt | kNocase),
    K("KKOD", "KOD", kDup | kOpt | kNocase),
    K("KIDLD", "IDLD", kDup | kOpt | kNocase),
};
constexpr Layout kR1VIDD{kR1VIDDFields, kR1VIDDKeys};

// R1X: 414 bytes
constexpr Field kR1XFields[] = {
    F("SYSMT", "LONG"),
    F("PP", "SHORT"),
    F("V", "STRING(200)"),
    F("EV", "STRING(200)"),
    F("SYSID", "LONG"),
    F("COD", "SHORT"),
    F("CODU", "SHORT"),
};
// KXPP and KSYSSYS both start with SYSMT and differ only in the second component, PP or SYSID.
// KSYS and KCOD each index one field. Size: 4 + 2 + 200 + 200 + 4 + 2 + 2 = 414.
constexpr Key kR1XKeys[] = {
    K("KXPP", "SYSMT PP", kOpt | kNocase),
    K("KSYSSYS", "SYSMT SYSID", kOpt | kNocase),
    K("KSYS", "SYSID", kDup | kOpt | kNocase),
    K("KCOD", "COD", kDup | kOpt | kNocase),
};
constexpr Layout kR1X{kR1XFields, kR1XKeys};

// R2CIZM: 293 bytes
constexpr Field kR2CIZMFields[] = {
    F("SYSNMT", "LONG"),
    F("REGNUM", "STRING(30)"),
    F("KOL", "SHORT"),
    F("PP", "SHORT"),
    F("COMM", "STRING(255)"),
};
// KNUM puts REGNUM before SYSNMT. KPP starts from SYSNMT and, unlike KNUM, lacks kOpt. Size: 4 +
// 30 + 2 + 2 + 255 = 293.
constexpr Key kR2CIZMKeys[] = {
    K("KNUM", "REGNUM SYSNMT", kOpt | kNocase),
    K("KPP", "SYSNMT PP", kNocase),
};
constexpr Layout kR2CIZM{kR2CIZMFields, kR2CIZMKeys};

// R2COMPL: 267 bytes
constexpr Field kR2COMPLFields[] = {
    F("SYSNCOM", "LONG"),
    F("SYSNIZD", "LONG"),
    F("KOL", "SHORT"),
    F("PP", "SHORT"),
    F("COMM", "STRING(255)"),
};
// KCC and KNUM hold SYSNCOM and SYSNIZD in opposite orders, so records can be ranged by either id
// first. KPP is the only key here with kDup.
constexpr Key kR2COMPLKeys[] = {
    K("KCC", "SYSNCOM SYSNIZD", kOpt | kNocase),
    K("KPP", "SYSNCOM PP", kDup | kOpt | kNocase),
    K("KNUM", "SYSNIZD SYSNCOM", kOpt | kNocase),
};
constexpr Layout kR2COMPL{kR2COMPLFields, kR2COMPLKeys};

// R2IMAGE: 188 bytes
constexpr Field kR2IMAGEFields[] = {
    F("SYSMT", "LONG"),
    F("ID", "LONG"),
    F("NAME", "STRING(100)"),
    F("FILENAME", "STRING(80)"),
};
// KNUM orders by SYSMT, then ID. The size traces as 4 + 4 + 100 + 80 = 188.
constexpr Key kR2IMAGEKeys[] = {
    K("KNUM", "SYSMT ID", kOpt | kNocase),
};
constexpr Layout kR2IMAGE{kR2IMAGEFields, kR2IMAGEKeys};

// R2PMU: 10 bytes
constexpr Field kR2PMUFields[] = {
    F("SYSMT", "LONG"),
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
};
// KNUM covers all four numeric fields (4 + 2 + 2 + 2 = 10 bytes). KPMU drops SYSMT and keeps TYP
// CLA VID, the same components in the same order as SMU3's KNUM.
constexpr Key kR2PMUKeys[] = {
    K("KNUM", "SYSMT TYP CLA VID", kOpt | kNocase),
    K("KPMU", "TYP CLA VID", kDup | kOpt | kNocase),
};
constexpr Layout kR2PMU{kR2PMUFields, kR2PMUKeys};

// RASH: 825 bytes
constexpr Field kRASHFields[] = {
    F("SYSMT", "LONG"),
    F("NPP", "LONG"),
    F("NAME", "STRING(255)"),
    F("MODEL", "STRING(50)"),
    F("SORTAM", "STRING(50)"),
    F("TU", "STRING(30)"),
    F("NAMEPR", "STRING(125)"),
    F("KOL", "STRING(30)"),
    F("ED", "STRING(20)"),
    F("CODED", "SHORT"),
    F("COMM", "STRING(255)"),
};
// KSYSMT pairs SYSMT with NPP, both LONG. KOL is a STRING(30) in this layout, not a numeric field.
constexpr Key kRASHKeys[] = {
    K("KSYSMT", "SYSMT NPP", kOpt | kNocase),
};
constexpr Layout kRASH{kRASHFields, kRASHKeys};

// S10SOST: 178 bytes
constexpr Field kS10SOSTFields[] = {
    F("STAT", "STRING(50)"),
    F("COMM", "STRING(128)"),
};
// Size: 50 + 128 = 178. The single key indexes STAT.
constexpr Key kS10SOSTKeys[] = {
    K("KSTAT", "STAT", kOpt | kNocase),
};
constexpr Layout kS10SOST{kS10SOSTFields, kS10SOSTKeys};

// S11KFC: 444 bytes
constexpr Field kS11KFCFields[] = {
    F("KOD", "STRING(3)"),
    F("NAME", "STRING(128)"),
    F("PP", "SHORT"),
    F("AL", "STRING(50)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("COMM", "STRING(255)"),
};
// KKOD indexes the STRING(3) KOD and KPP the SHORT PP; neither carries kDup.
constexpr Key kS11KFCKeys[] = {
    K("KKOD", "KOD", kOpt | kNocase),
    K("KPP", "PP", kOpt | kNocase),
};
// S11KOPF reuses this layout with the same 444 bytes: 3 + 128 + 2 + 50 + 4 + 2 + 255.
constexpr Layout kS11KFC{kS11KFCFields, kS11KFCKeys};

// S11KOPF: 444 bytes; the layout of S11KFC.

// S11OKOGU: 626 bytes
constexpr Field kS11OKOGUFields[] = {
    F("OKOGU", "STRING(10)"),
    F("NAME", "STRING(250)"),
    F("SHORT", "STRING(105)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("COMM", "STRING(255)"),
};
// In this layout, SHORT is the name of a STRING(105) field, not the SHORT type. Size: 10 + 250 +
// 105 + 4 + 2 + 255 = 626.
constexpr Key kS11OKOGUKeys[] = {
    K("KKOD", "OKOGU", kOpt | kNocase),
};
constexpr Layout kS11OKOGU{kS11OKOGUFields, kS11OKOGUKeys};

// S11OKVED: 881 bytes
constexpr Field kS11OKVEDFields[] = {
    F("OKVED", "STRING(20)"),
    F("NAME", "STRING(600)"),
    F("COMM", "STRING(255)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
};
// Size: 20 + 600 + 255 + 4 + 2 = 881. OKVED is the only key component.
constexpr Key kS11OKVEDKeys[] = {
    K("KKOD", "OKVED", kOpt | kNocase),
};
constexpr Layout kS11OKVED{kS11OKVEDFields, kS11OKVEDKeys};

// S1OKSM: 450 bytes
constexpr Field kS1OKSMFields[] = {
    F("A2", "STRING(2)"),
    F("A3", "STRING(3)"),
    F("N3", "SHORT"),
    F("NAME", "STRING(128)"),
    F("SNAME", "STRING(60)"),
    F("COMM", "STRING(255)"),
};
// KA2 is the only key here marked kPrimary. A2, A3 and N3 each get a key without kDup, and SNAME
// gets one with it. Size: 2 + 3 + 2 + 128 + 60 + 255 = 450.
constexpr Key kS1OKSMKeys[] = {
    K("KA2", "A2", kOpt | kNocase | kPrimary),
    K("KA3", "A3", kOpt | kNocase),
    K("KN3", "N3", kOpt | kNocase),
    K("KSNAME", "SNAME", kDup | kOpt | kNocase),
};
constexpr Layout kS1OKSM{kS1OKSMFields, kS1OKSMKeys};

// S21OKER: 420 bytes
constexpr Field kS21OKERFields[] = {
    F("\xCE" "KER", "STRING(3)"),  // ОKER with Cyrillic О
    F("NAME", "STRING(100)"),
    F("CENTR", "STRING(60)"),
    F("CD", "SHORT"),
    F("COMM", "STRING(255)"),
};
// The component repeats the field name with its leading byte escaped as \xCE; spelled with a Latin
// O, it would name no field of this layout. Size: 3 + 100 + 60 + 2 + 255 = 420.
constexpr Key kS21OKERKeys[] = {
    K("KOKER", "\xCE" "KER", kDup | kOpt | kNocase),  // ОKER with Cyrillic О
};
constexpr Layout kS21OKER{kS21OKERFields, kS21OKERKeys};

// S23OKATOR: 415 bytes
constexpr Field kS23OKATORFields[] = {
    F("OKATO1", "STRING(2)"),
    F("GAI", "SHORT"),
    F("OKATO2", "STRING(3)"),
    F("NAME", "CSTRING(150)"),
    F("CENTR", "CSTRING(100)"),
    F("PRIM", "CSTRING(150)"),
    F("CD", "SHORT"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
};
// KOKATOG runs OKATO1, GAI, OKATO2, and K12 drops the middle GAI. KNAME pairs the CSTRING NAME
// with GAI and carries kDup.
constexpr Key kS23OKATORKeys[] = {
    K("KOKATOG", "OKATO1 GAI OKATO2", kOpt | kNocase),
    K("KNAME", "NAME GAI", kDup | kOpt | kNocase),
    K("K12", "OKATO1 OKATO2", kOpt | kNocase),
};
constexpr Layout kS23OKATOR{kS23OKATORFields, kS23OKATORKeys};

// S2OKATO: 260 bytes
constexpr Field kS2OKATOFields[] = {
    F("GAI", "SHORT"),
    F("NAME", "CSTRING(150)"),
    F("CENTR", "STRING(100)"),
    F("OKATO1", "STRING(2)"),
    F("OKATO2", "STRING(3)"),
    F("\xCE" "KER", "STRING(3)"),  // ОKER with Cyrillic О
};
// KKOD, on OKATO1 then GAI, is this layout's one key without kOpt. KOKER names the escaped field
// exactly as declared above. Size: 2 + 150 + 100 + 2 + 3 + 3 = 260.
constexpr Key kS2OKATOKeys[] = {
    K("KKOD", "OKATO1 GAI", kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKER", "\xCE" "KER", kDup | kOpt | kNocase),  // ОKER with Cyrillic О
    K("KGAI", "GAI", kOpt | kNocase),
};
constexpr Layout kS2OKATO{kS2OKATOFields, kS2OKATOKeys};

// S3OKOF: 2020 bytes
constexpr Field kS3OKOFFields[] = {
    F("NG", "SHORT"),
    F("KOD", "STRING(10)"),
    F("CD", "SHORT"),
    F("NAME", "STRING(1000)"),
    F("COMM", "STRING(1000)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
};
// KNG puts the SHORT NG ahead of KOD, ordering records by NG first, while KKOD reaches them by KOD
// alone. Size: 2 + 10 + 2 + 1000 + 1000 + 4 + 2 = 2020.
constexpr Key kS3OKOFKeys[] = {
    K("KKOD", "KOD", kOpt | kNocase),
    K("KNG", "NG KOD", kOpt | kNocase),
};
constexpr Layout kS3OKOF{kS3OKOFFields, kS3OKOFKeys};

// S3OKOFG: 512 bytes
constexpr Field kS3OKOFGFields[] = {
    F("NG", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(255)"),
};
// Size: 2 + 255 + 255 = 512. NG is the only key component.
constexpr Key kS3OKOFGKeys[] = {
    K("KNG", "NG", kOpt | kNocase),
};
constexpr Layout kS3OKOFG{kS3OKOFGFields, kS3OKOFGKeys};

// S3OKP: 523 bytes
constexpr Field kS3OKPFields[] = {
    F("KOD", "STRING(6)"),
    F("CH", "STRING(1)"),
    F("NAME", "STRING(255)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("COMM", "STRING(255)"),
};
// KKOD is marked kPrimary. Size: 6 + 1 + 255 + 4 + 2 + 255 = 523.
constexpr Key kS3OKPKeys[] = {
    K("KKOD", "KOD", kOpt | kNocase | kPrimary),
};
constexpr Layout kS3OKP{kS3OKPFields, kS3OKPKeys};

// S4SP: 124 bytes
constexpr Field kS4SPFields[] = {
    F("KOD", "LONG"),
    F("NAME", "STRING(120)"),
};
// Size: 4 + 120 = 124. The key indexes the LONG KOD.
constexpr Key kS4SPKeys[] = {
    K("KKOD", "KOD", kOpt | kNocase),
};
constexpr Layout kS4SP{kS4SPFields, kS4SPKeys};

// S4VIDD: 627 bytes
constexpr Field kS4VIDDFields[] = {
    F("KOD", "LONG"),
    F("NAME", "STRING(120)"),
    F("PP", "SHORT"),
    F("COMM", "STRING(500)"),
    F("DEL", "STRING(1)"),
};
// KKOD indexes the LONG KOD and KPP the SHORT PP, both without kDup.
constexpr Key kS4VIDDKeys[] = {
    K("KKOD", "KOD", kOpt | kNocase),
    K("KPP", "PP", kOpt | kNocase),
};
// S4VIDDOC reuses this layout with the same 627 bytes: 4 + 120 + 2 + 500 + 1.
constexpr Layout kS4VIDD{kS4VIDDFields, kS4VIDDKeys};

// S4VIDDOC: 627 bytes; the layout of S4VIDD.

// S5RISK: 1259 bytes; the layout of R1CP.

// S6NSKAT: 257 bytes
constexpr Field kS6NSKATFields[] = {
    F("KOD", "SHORT"),
    F("NAME", "STRING(255)"),
};
// KNUM carries kPrimary but not kOpt. Size: 2 + 255 = 257.
constexpr Key kS6NSKATKeys[] = {
    K("KNUM", "KOD", kNocase | kPrimary),
};
constexpr Layout kS6NSKAT{kS6NSKATFields, kS6NSKATKeys};

// S7ED: 209 bytes
constexpr Field kS7EDFields[] = {
    F("PPG", "SHORT"),
    F("PP", "SHORT"),
    F("COD", "SHORT"),
    F("NAME", "STRING(150)"),
    F("ED", "STRING(25)"),
    F("EED", "STRING(25)"),
    F("CODNEW", "SHORT"),
    F("DEL", "STRING(1)"),
};
// KPP orders by PPG, then PP, while S7EDG keys PPG alone. Size: 2 + 2 + 2 + 150 + 25 + 25 + 2 + 1
// = 209.
constexpr Key kS7EDKeys[] = {
    K("KCOD", "COD", kOpt | kNocase),
    K("KPP", "PPG PP", kOpt | kNocase),
};
constexpr Layout kS7ED{kS7EDFields, kS7EDKeys};

// S7EDG: 152 bytes
constexpr Field kS7EDGFields[] = {
    F("PPG", "SHORT"),
    F("NAME", "STRING(150)"),
};
// KNAME, on the STRING(150) NAME, has no kDup. Size: 2 + 150 = 152.
constexpr Key kS7EDGKeys[] = {
    K("KPP", "PPG", kOpt | kNocase),
    K("KNAME", "NAME", kOpt | kNocase),
};
constexpr Layout kS7EDG{kS7EDGFields, kS7EDGKeys};

// S9GO: 50 bytes
constexpr Field kS9GOFields[] = {
    F("SITY", "STRING(50)"),
};
// The single STRING(50) field SITY is both the whole 50-byte record and the key.
constexpr Key kS9GOKeys[] = {
    K("KSITY", "SITY", kOpt | kNocase),
};
constexpr Layout kS9GO{kS9GOFields, kS9GOKeys};

// S9PC: 20 bytes
constexpr Field kS9PCFields[] = {
    F("PRC", "STRING(20)"),
};
// The single STRING(20) field PRC is both the whole 20-byte record and the key.
constexpr Key kS9PCKeys[] = {
    K("KPRC", "PRC", kOpt | kNocase),
};
constexpr Layout kS9PC{kS9PCFields, kS9PCKeys};

// SMU1: 512 bytes
constexpr Field kSMU1Fields[] = {
    F("TYP", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(255)"),
};
// SMU1, SMU2 and SMU3 key on TYP, on TYP CLA and on TYP CLA VID. Each added SHORT adds 2 bytes,
// giving 512, 514 and 516. None of these three keys carries kOpt, and only SMU1's is marked
// kPrimary.
constexpr Key kSMU1Keys[] = {
    K("KNUM", "TYP", kNocase | kPrimary),
};
constexpr Layout kSMU1{kSMU1Fields, kSMU1Keys};

// SMU2: 514 bytes
constexpr Field kSMU2Fields[] = {
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(255)"),
};
constexpr Key kSMU2Keys[] = {
    K("KNUM", "TYP CLA", kNocase),
};
constexpr Layout kSMU2{kSMU2Fields, kSMU2Keys};

// SMU3: 516 bytes
constexpr Field kSMU3Fields[] = {
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(255)"),
};
constexpr Key kSMU3Keys[] = {
    K("KNUM", "TYP CLA VID", kNocase),
};
constexpr Layout kSMU3{kSMU3Fields, kSMU3Keys};

// STAT: 226 bytes
constexpr Field kSTATFields[] = {
    F("STAT", "STRING(20)"),
    F("NAME", "STRING(200)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
};
// Size: 20 + 200 + 4 + 2 = 226. KKOD indexes the STRING(20) STAT.
constexpr Key kSTATKeys[] = {
    K("KKOD", "STAT", kOpt | kNocase),
};
constexpr Layout kSTAT{kSTATFields, kSTATKeys};

// SVAL: 20 bytes
constexpr Field kSVALFields[] = {
    F("VL", "STRING(20)"),
};
// The single STRING(20) field VL is both the whole 20-byte record and the key.
constexpr Key kSVALKeys[] = {
    K("KVL", "VL", kOpt | kNocase),
};
constexpr Layout kSVAL{kSVALFields, kSVALKeys};

// SVIZ: 380 bytes
constexpr Field kSVIZFields[] = {
    F("VIDIZ", "CSTRING(125)"),
    F("COMM", "CSTRING(255)"),
};
// VIDIZ and COMM are CSTRING fields but still count their declared lengths: 125 + 255 = 380.
constexpr Key kSVIZKeys[] = {
    K("KVIDIZ", "VIDIZ", kOpt | kNocase),
};
constexpr Layout kSVIZ{kSVIZFields, kSVIZKeys};

// XASCI: 4000 bytes
constexpr Field kXASCIFields[] = {
    F("S", "STRING(4000)"),
};
// XASCI is built from fields alone and gets no key array. Its one STRING(4000) field fills the
// record.
constexpr Layout kXASCI{kXASCIFields};

// XTEMP: 10375 bytes
constexpr Field kXTEMPFields[] = {
    F("R1", "REAL"),
    F("R2", "REAL"),
    F("R3", "REAL"),
    F("R4", "REAL"),
    F("R5", "REAL"),
    F("R6", "REAL"),
    F("R7", "REAL"),
    F("R8", "REAL"),
    F("R9", "REAL"),
    F("R10", "REAL"),
    F("S1", "STRING(255)"),
    F("S2", "STRING(255)"),
    F("S3", "STRING(255)"),
    F("S4", "STRING(255)"),
    F("S5", "STRING(255)"),
    F("S6", "STRING(255)"),
    F("S7", "STRING(255)"),
    F("S8", "STRING(255)"),
    F("S9", "STRING(255)"),
    F("S10", "STRING(8000)"),
};
// Every key here carries kDup. KR12 and KR1S1 extend KR1, and KS12 extends KS1. The 10375 bytes
// trace as 10 REAL fields at 8 bytes each (80), plus nine STRING(255) fields (2295), plus one
// STRING(8000).
constexpr Key kXTEMPKeys[] = {
    K("KR1", "R1", kDup | kOpt | kNocase),
    K("KR12", "R1 R2", kDup | kOpt | kNocase),
    K("KR1S1", "R1 S1", kDup | kOpt | kNocase),
    K("KS1", "S1", kDup | kOpt | kNocase),
    K("KS12", "S1 S2", kDup | kOpt | kNocase),
};
constexpr Layout kXTEMP{kXTEMPFields, kXTEMPKeys};

// ZF0: 1272 bytes
constexpr Field kZF0Fields[] = {
    F("PP", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(1000)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("ID0", "LONG"),
    F("PASSW", "STRING(5)"),
};
// ZF0 differs from ZF00 by LVL, NS and PASSW: 4 + 2 + 5 = 11 bytes, exactly the gap between 1272
// and 1261. KID indexes ID0.
constexpr Key kZF0Keys[] = {
    K("KPP", "PP", kOpt | kNocase),
    K("KID", "ID0", kOpt | kNocase),
};
constexpr Layout kZF0{kZF0Fields, kZF0Keys};

// ZF00: 1261 bytes
constexpr Field kZF00Fields[] = {
    F("PP", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(1000)"),
    F("ID0", "LONG"),
};
// ZF00 is keyed on PP only; its ID0 field has no key here.
constexpr Key kZF00Keys[] = {
    K("KPP", "PP", kOpt | kNocase),
};
constexpr Layout kZF00{kZF00Fields, kZF00Keys};

// ZF1: 1771 bytes
constexpr Field kZF1Fields[] = {
    F("PP", "SHORT"),
    F("GRUP", "STRING(255)"),
    F("FORM1", "STRING(500)"),
    F("FORM2", "STRING(500)"),
    F("FORM3", "STRING(500)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("ID0", "LONG"),
    F("ID1", "LONG"),
};
// ZF1 and ZF2 share 1771 bytes and the same fields except ID1 against ID2. In both, KPP orders by
// ID0 then PP, and KID indexes the last LONG field. Size: 2 + 255 + 3 × 500 + 4 + 2 + 4 + 4.
constexpr Key kZF1Keys[] = {
    K("KPP", "ID0 PP", kOpt | kNocase),
    K("KID", "ID1", kOpt | kNocase),
};
constexpr Layout kZF1{kZF1Fields, kZF1Keys};

// ZF2: 1771 bytes
constexpr Field kZF2Fields[] = {
    F("PP", "SHORT"),
    F("GRUP", "STRING(255)"),
    F("FORM1", "STRING(500)"),
    F("FORM2", "STRING(500)"),
    F("FORM3", "STRING(500)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("ID0", "LONG"),
    F("ID2", "LONG"),
};
// KID here indexes ID2 where ZF1 indexes ID1; the other fields and KPP match ZF1.
constexpr Key kZF2Keys[] = {
    K("KPP", "ID0 PP", kOpt | kNocase),
    K("KID", "ID2", kOpt | kNocase),
};
constexpr Layout kZF2{kZF2Fields, kZF2Keys};

// ZG1: 1030 bytes
constexpr Field kZG1Fields[] = {
    F("PP", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(255)"),
    F("FORM1", "STRING(500)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("ID0", "LONG"),
    F("ID1", "LONG"),
    F("IG1", "LONG"),
};
// KPP orders by ID0 then PP. KID indexes IG1 without kDup, and KF1 indexes ID1 with kDup; ZG2
// mirrors this with ID2, IG2 and KF2. Size: 2 + 255 + 255 + 500 + 4 + 2 + 4 + 4 + 4 = 1030.
constexpr Key kZG1Keys[] = {
    K("KPP", "ID0 PP", kOpt | kNocase),
    K("KID", "IG1", kOpt | kNocase),
    K("KF1", "ID1", kDup | kOpt | kNocase),
};
constexpr Layout kZG1{kZG1Fields, kZG1Keys};

// ZG12: 1126 bytes
constexpr Field kZG12Fields[] = {
    F("PP", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(255)"),
    F("FORM1", "STRING(500)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("IG1", "LONG"),
    F("IG2", "LONG"),
    F("VAL", "STRING(100)"),
};
// KPP runs IG1, IG2, PP. KID12 is its two-component prefix and has no kDup, while KID1 and KID2
// each index one part with kDup. Size: 2 + 255 + 255 + 500 + 4 + 2 + 4 + 4 + 100 = 1126.
constexpr Key kZG12Keys[] = {
    K("KPP", "IG1 IG2 PP", kOpt | kNocase),
    K("KID1", "IG1", kDup | kOpt | kNocase),
    K("KID2", "IG2", kDup | kOpt | kNocase),
    K("KID12", "IG1 IG2", kOpt | kNocase),
};
constexpr Layout kZG12{kZG12Fields, kZG12Keys};

// ZG2: 1030 bytes
constexpr Field kZG2Fields[] = {
    F("PP", "SHORT"),
    F("NAME", "STRING(255)"),
    F("COMM", "STRING(255)"),
    F("FORM1", "STRING(500)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("ID0", "LONG"),
    F("ID2", "LONG"),
    F("IG2", "LONG"),
};
constexpr Key kZG2Keys[] = {
    K("KPP", "ID0 PP", kOpt | kNocase),
    K("KID", "IG2", kOpt | kNocase),
    K("KF2", "ID2", kDup | kOpt | kNocase),
};
constexpr Layout kZG2{kZG2Fields, kZG2Keys};

// ZGUSER: 88 bytes
constexpr Field kZGUSERFields[] = {
    F("NUM", "SHORT"),
    F("NAME", "STRING(50)"),
    F("CL", "STRING(6)"),
    F("CR", "STRING(6)"),
    F("PRED", "STRING(6)"),
    F("SERT", "STRING(6)"),
    F("PROD", "STRING(6)"),
    F("DICT", "STRING(6)"),
};
// Size: 2 + 50 + six STRING(6) fields at 36 bytes = 88.
constexpr Key kZGUSERKeys[] = {
    K("KNUM", "NUM", kOpt | kNocase),
};
constexpr Layout kZGUSER{kZGUSERFields, kZGUSERKeys};

// ZUSER: 30 bytes
constexpr Field kZUSERFields[] = {
    F("NUM", "SHORT"),
    F("PP", "SHORT"),
    F("USERID", "STRING(20)"),
    F("PASS", "STRING(6)"),
};
// KNUM orders by NUM, then PP. KNAME indexes USERID without kDup. Size: 2 + 2 + 20 + 6 = 30.
constexpr Key kZUSERKeys[] = {
    K("KNUM", "NUM PP", kOpt | kNocase),
    K("KNAME", "USERID", kOpt | kNocase),
};
constexpr Layout kZUSER{kZUSERFields, kZUSERKeys};
// clang-format on

}  // namespace vrk::layouts::vrkcvt191
