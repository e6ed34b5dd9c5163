// Old layouts of the 1.81 and 1.82 source sets read by vrkcvt191.
//
// An old declaration's label is the 1.91 label with the suffix O (OO for a
// second old layout of the same table).
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::vrkcvt191 {

// clang-format off
// AA1O: 4600 bytes; old layout of AA1, read from 1.81 and 1.82 sets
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
    F("BANK", "STRING(255)"),
    F("INN", "STRING(50)"),
    F("RNAME", "CSTRING(40)"),
    F("RANAME", "CSTRING(150)"),
    F("RES", "CSTRING(150)"),
    F("KPP", "STRING(20)"),
    F("DATREG", "LONG"),
};
// Of the five keys, KOKPO is the only one without kDup and the only one flagged kPrimary, on OKPO
// alone. KREG and KOKOGU end in NAME, so within equal leading codes they run by NAME.
constexpr Key kAA1OKeys[] = {
    K("KREG", "OKATO1 GAI OKATO2 NAME", kDup | kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKPO", "OKPO", kOpt | kNocase | kPrimary),
    K("KOKOGU", "OKOGU NAME", kDup | kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
};
// The stated 4600 bytes is the sum of the field widths. STRING(n) and CSTRING(n) take n bytes,
// SHORT 2, LONG 4, so ULPU and TLPU give 4 and OKPO brings the total to 15. POG's CSTRING(2000)
// alone is 2000 of the 4600. The other layouts in this file add up to their stated sizes by the
// same widths, with DATE at 4, REAL at 8 and BYTE at 1.
constexpr Layout kAA1O{kAA1OFields, kAA1OKeys};

// AA1ORO: 22 bytes; old layout of AA1or, read from 1.81 and 1.82 sets
constexpr Field kAA1OROFields[] = {
    F("OKPO", "STRING(11)"),
    F("OOKPO", "STRING(11)"),
};
// KID spans both fields and is not flagged kDup, so the whole record is the key. The stated 22
// bytes are the two STRING(11) codes.
constexpr Key kAA1OROKeys[] = {
    K("KID", "OKPO OOKPO", kOpt | kNocase),
};
constexpr Layout kAA1ORO{kAA1OROFields, kAA1OROKeys};

// AA10O: 4506 bytes; old layout of AA10, read from 1.81 and 1.82 sets
constexpr Field kAA10OFields[] = {
    F("ULPU", "SHORT"),
    F("TLPU", "SHORT"),
    F("OKPO", "STRING(11)"),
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
// Three keys repeat AA1O's keys. KOKPO here spans OKPO FOKPO, not OKPO alone. KNAME puts OKPO in
// front of NAME. The primary key therefore covers the FOKPO field that AA1O does not have.
constexpr Key kAA10OKeys[] = {
    K("KREG", "OKATO1 GAI OKATO2 NAME", kDup | kOpt | kNocase),
    K("KNAME", "OKPO NAME", kDup | kOpt | kNocase),
    K("KOKPO", "OKPO FOKPO", kOpt | kNocase | kPrimary),
    K("KOKOGU", "OKOGU NAME", kDup | kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
};
// 4506 is AA1O's 4600, plus 11 for the added FOKPO, minus 105 because BANK narrows from
// STRING(255) to STRING(150).
constexpr Layout kAA10O{kAA10OFields, kAA10OKeys};

// AA11O: 730 bytes; old layout of AA11, read from 1.81 and 1.82 sets
constexpr Field kAA11OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODOID", "SHORT"),
    F("NAME", "STRING(200)"),
    F("FIOR", "STRING(120)"),
    F("FIOMO", "STRING(120)"),
    F("MO", "STRING(10)"),
    F("ADDR", "STRING(250)"),
    F("PP", "SHORT"),
    F("CHILD", "SHORT"),
};
// KNUM (primary) and KPP both start with OKPO FOKPO and differ only in the last component, CODO or
// PP. Neither is flagged kDup. KOTD, on CODOID alone, is flagged kDup.
constexpr Key kAA11OKeys[] = {
    K("KNUM", "OKPO FOKPO CODO", kOpt | kNocase | kPrimary),
    K("KOTD", "CODOID", kDup | kOpt | kNocase),
    K("KPP", "OKPO FOKPO PP", kOpt | kNocase),
};
// 730 = 11 + 11 + 2 + 2 + 200 + 120 + 120 + 10 + 250 + 2 + 2, where the four SHORT fields take 2
// bytes each.
constexpr Layout kAA11O{kAA11OFields, kAA11OKeys};

// AA1OKVO: 31 bytes; old layout of AA1okv, read from 1.81 and 1.82 sets
constexpr Field kAA1OKVOFields[] = {
    F("OKPO", "STRING(11)"),
    F("OKVED", "STRING(20)"),
};
// KID spans both fields without kDup. The 31 bytes are the 11 of OKPO and the 20 of OKVED.
constexpr Key kAA1OKVOKeys[] = {
    K("KID", "OKPO OKVED", kOpt | kNocase),
};
constexpr Layout kAA1OKVO{kAA1OKVOFields, kAA1OKVOKeys};

// AA12O: 68 bytes; old layout of AA12, read from 1.81 and 1.82 sets
constexpr Field kAA12OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODV", "SHORT"),
    F("KOLD", "STRING(20)"),
    F("KOLR", "STRING(20)"),
    F("KOLS", "SHORT"),
};
// The single key KNUM is primary and spans the four leading fields. The count fields KOLD, KOLR
// and KOLS are outside it. 68 = 11 + 11 + 2 + 2 + 20 + 20 + 2.
constexpr Key kAA12OKeys[] = {
    K("KNUM", "OKPO FOKPO CODO CODV", kOpt | kNocase | kPrimary),
};
constexpr Layout kAA12O{kAA12OFields, kAA12OKeys};

// AA13O: 497 bytes; old layout of AA13, read from 1.81 and 1.82 sets
constexpr Field kAA13OFields[] = {
    F("IDV", "STRING(20)"),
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
// KNUM on IDV is primary. KFIO appends IDV after FIO and is flagged kDup. The 497 bytes count DR
// and DVS as 4-byte DATE fields.
constexpr Key kAA13OKeys[] = {
    K("KNUM", "IDV", kOpt | kNocase | kPrimary),
    K("KFIO", "FIO IDV", kDup | kOpt | kNocase),
};
constexpr Layout kAA13O{kAA13OFields, kAA13OKeys};

// AA131O: 337 bytes; old layout of AA131, read from 1.81 and 1.82 sets
constexpr Field kAA131OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("CODV", "SHORT"),
    F("IDV", "STRING(20)"),
    F("DPR", "DATE"),
    F("DUV", "DATE"),
    F("DOPN", "DATE"),
    F("DOPK", "DATE"),
    F("STAVKA", "STRING(10)"),
    F("KONT", "STRING(10)"),
    F("COMM", "STRING(255)"),
};
// KNUM is primary over five components. KNUM1 drops CODO and CODV, keeping OKPO FOKPO IDV, and is
// flagged kDup. KIDV indexes IDV alone.
constexpr Key kAA131OKeys[] = {
    K("KNUM", "OKPO FOKPO CODO CODV IDV", kOpt | kNocase | kPrimary),
    K("KIDV", "IDV", kDup | kOpt | kNocase),
    K("KNUM1", "OKPO FOKPO IDV", kDup | kOpt | kNocase),
};
// 337 = 11 + 11 + 2 + 2 + 20, then four DATE fields at 4 bytes each (16), then 10 + 10 + 255.
constexpr Layout kAA131O{kAA131OFields, kAA131OKeys};

// AA132O: 317 bytes; old layout of AA132, read from 1.81 and 1.82 sets
constexpr Field kAA132OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("IDV", "STRING(20)"),
    F("COMM", "STRING(255)"),
};
// Here the primary key is the one named KNUM1, spanning OKPO FOKPO INVN IDV. KNUM is the kDup key
// over OKPO FOKPO IDV. In AA131O the roles of the two names are the other way round.
constexpr Key kAA132OKeys[] = {
    K("KNUM1", "OKPO FOKPO INVN IDV", kOpt | kNocase | kPrimary),
    K("KIDV", "IDV", kDup | kOpt | kNocase),
    K("KNUM", "OKPO FOKPO IDV", kDup | kOpt | kNocase),
};
// 317 = 11 + 11 + 20 + 20 + 255, the last being COMM.
constexpr Layout kAA132O{kAA132OFields, kAA132OKeys};

// AA15O: 3518 bytes; old layout of AA15, read from 1.81 sets
constexpr Field kAA15OFields[] = {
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
    F("INVNC", "STRING(20)"),
    F("DLPU", "DATE"),
    F("NFORM", "STRING(50)"),
    F("RUDOC", "STRING(255)"),
    F("DAT", "DATE"),
    F("USERID", "STRING(20)"),
    F("FS", "STRING(50)"),
    F("PR1", "STRING(1)"),
    F("NDOC", "STRING(100)"),
};
// No key here is flagged kPrimary. KOKPOINV (OKPO FOKPO INVN) is the only one without kDup. KCPO's
// component uses the same two-literal spelling as the field declared above, so that it names that
// field.
constexpr Key kAA15OKeys[] = {
    K("KOKPO", "OKPO FOKPO CODO NAMEMT", kDup | kOpt | kNocase),
    K("KOKPOIN", "OKPO FOKPO CODO NAMEMT INVN", kDup | kOpt | kNocase),
    K("KNAMEIN", "NAMEMT INVN", kDup | kOpt | kNocase),
    K("KOKPOINV", "OKPO FOKPO INVN", kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
    K("KOKNAM", "OKPO NAMEMT", kDup | kOpt | kNocase),
    K("KOKPOINVC", "OKPO FOKPO CODO INVN", kDup | kOpt | kNocase),
    K("KOKPOCINV", "OKPO FOKPO CODO INVNC NAMEMT", kDup | kOpt | kNocase),
    K("KCPO", "\xD1" "PO", kDup | kOpt | kNocase),  // СPO with Cyrillic С
};
// This layout is read from 1.81 sets only; AA15OO covers 1.82 sets. Its 80 fields end at NDOC.
constexpr Layout kAA15O{kAA15OFields, kAA15OKeys};

// AA15OO: 3597 bytes; old layout of AA15, read from 1.82 sets
constexpr Field kAA15OOFields[] = {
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
    F("INVNC", "STRING(20)"),
    F("DLPU", "DATE"),
    F("NFORM", "STRING(50)"),
    F("RUDOC", "STRING(255)"),
    F("DAT", "DATE"),
    F("USERID", "STRING(20)"),
    F("FS", "STRING(50)"),
    F("PR1", "STRING(1)"),
    F("NDOC", "STRING(100)"),
    F("PRDM", "STRING(1)"),
    F("TRUDTO", "STRING(20)"),
    F("DKR", "DATE"),
    F("NUMSORT", "STRING(50)"),
    F("DATEND", "DATE"),
};
// These nine keys are the same as AA15O's keys, in the same order and with the same flags, so the
// indexes are unchanged between the two old layouts.
constexpr Key kAA15OOKeys[] = {
    K("KOKPO", "OKPO FOKPO CODO NAMEMT", kDup | kOpt | kNocase),
    K("KOKPOIN", "OKPO FOKPO CODO NAMEMT INVN", kDup | kOpt | kNocase),
    K("KNAMEIN", "NAMEMT INVN", kDup | kOpt | kNocase),
    K("KOKPOINV", "OKPO FOKPO INVN", kOpt | kNocase),
    K("KOKPOV", "OKPOV", kDup | kOpt | kNocase),
    K("KOKNAM", "OKPO NAMEMT", kDup | kOpt | kNocase),
    K("KOKPOINVC", "OKPO FOKPO CODO INVN", kDup | kOpt | kNocase),
    K("KOKPOCINV", "OKPO FOKPO CODO INVNC NAMEMT", kDup | kOpt | kNocase),
    K("KCPO", "\xD1" "PO", kDup | kOpt | kNocase),  // СPO with Cyrillic С
};
// 3597 = 3518 + 79. The first 80 fields match AA15O in order and width, so their offsets are the
// same. The 79 bytes come from the five appended fields: PRDM 1, TRUDTO 20, DKR 4, NUMSORT 50 and
// DATEND 4.
constexpr Layout kAA15OO{kAA15OOFields, kAA15OOKeys};

// AA150O: 1428 bytes; old layout of AA150, read from 1.81 and 1.82 sets
constexpr Field kAA150OFields[] = {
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
    F("TRZ", "STRING(1)"),
    F("VIDIZM", "CSTRING(125)"),
    F("P1", "STRING(125)"),
};
// KOKPO on OKPO FOKPO INVN PP is the only key without kDup. KNAME leads with NAMEMT and then takes
// OKPO INVN PP, leaving FOKPO out. KID indexes the LONG ID with kDup.
constexpr Key kAA150OKeys[] = {
    K("KOKPO", "OKPO FOKPO INVN PP", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAME", "NAMEMT OKPO INVN PP", kDup | kOpt | kNocase),
};
// 1428 bytes. The CSTRING(125) field VIDIZM counts its full 125. PP, ID, SYSPR, SYSMT and DK take
// 4 bytes each, and AMOSROK and GARANT take 8 each.
constexpr Layout kAA150O{kAA150OFields, kAA150OKeys};

// AA151O: 574 bytes; old layout of AA151, read from 1.81 and 1.82 sets
constexpr Field kAA151OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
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
// KOKPOPP spans six components, ending in DN VIDR OOKPO, and is not flagged kDup. KNAME indexes
// OOKPO alone. KVIDR indexes VIDR alone.
constexpr Key kAA151OKeys[] = {
    K("KOKPOPP", "OKPO FOKPO INVN DN VIDR OOKPO", kOpt | kNocase),
    K("KVIDR", "VIDR", kDup | kOpt | kNocase),
    K("KNAME", "OOKPO", kDup | kOpt | kNocase),
};
// 574 = 11 + 11 + 20 + 4 + 4 + 4 + 8 + 125 + 11 + 125 + 1 + 250, with the BYTE OISP at 1.
constexpr Layout kAA151O{kAA151OFields, kAA151OKeys};

// AA152O: 194 bytes; old layout of AA152, read from 1.81 and 1.82 sets
constexpr Field kAA152OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DN", "DATE"),
    F("VIDR", "LONG"),
    F("OOKPO", "STRING(11)"),
    F("NAME", "STRING(125)"),
    F("CENA", "REAL"),
};
// The single key takes every field except CENA, in declaration order from OKPO to NAME.
constexpr Key kAA152OKeys[] = {
    K("KOKPOPP", "OKPO FOKPO INVN DN VIDR OOKPO NAME", kOpt | kNocase),
};
// 194 = 11 + 11 + 20 + 4 + 4 + 11 + 125 + 8. AA153O has no arrays of its own, and the comment
// below names this layout for it.
constexpr Layout kAA152O{kAA152OFields, kAA152OKeys};

// AA153O: 194 bytes; the layout of AA152O.

// AA155O: 530 bytes; old layout of AA155, read from 1.81 sets
constexpr Field kAA155OFields[] = {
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
    F("CENA1", "REAL"),
    F("CENA", "REAL"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
};
// The single key runs OKPO FOKPO INVN DP NAME without kDup. In this 1.81 layout, KOL is a 4-byte
// LONG.
constexpr Key kAA155OKeys[] = {
    K("KOKPO", "OKPO FOKPO INVN DP NAME", kOpt | kNocase),
};
// 530 bytes, of which NAME's STRING(255) is nearly half. CENA1 and CENA are 8-byte REAL fields.
constexpr Layout kAA155O{kAA155OFields, kAA155OKeys};

// AA155OO: 586 bytes; old layout of AA155, read from 1.82 sets
constexpr Field kAA155OOFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DP", "DATE"),
    F("NAME", "STRING(255)"),
    F("MODEL", "STRING(50)"),
    F("OKCM", "STRING(2)"),
    F("NAMEPR", "STRING(125)"),
    F("ED", "STRING(20)"),
    F("KOL", "STRING(20)"),
    F("CENA1", "REAL"),
    F("CENA", "REAL"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
    F("NS", "STRING(40)"),
};
// NS is inserted before NAME in KOKPO, which stays without kDup. KNS indexes NS alone and is
// flagged kDup.
constexpr Key kAA155OOKeys[] = {
    K("KOKPO", "OKPO FOKPO INVN DP NS NAME", kOpt | kNocase),
    K("KNS", "NS", kDup | kOpt | kNocase),
};
// 586 = 530 + 16 + 40. KOL goes from a 4-byte LONG to STRING(20), which adds 16, and the new NS
// adds 40.
constexpr Layout kAA155OO{kAA155OOFields, kAA155OOKeys};

// AA15DO: 568 bytes; old layout of AA15D, read from 1.82 sets
constexpr Field kAA15DOFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("DP", "DATE"),
    F("NAME", "STRING(255)"),
    F("MODEL", "STRING(50)"),
    F("OKCM", "STRING(2)"),
    F("NAMEPR", "STRING(125)"),
    F("ED", "STRING(20)"),
    F("KOL", "STRING(20)"),
    F("CENA1", "REAL"),
    F("CENA", "REAL"),
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
    F("NS", "STRING(40)"),
};
// These keys have the same shape as AA155OO's keys, with CODO in the place INVN holds there.
constexpr Key kAA15DOKeys[] = {
    K("KOKPO", "OKPO FOKPO CODO DP NS NAME", kOpt | kNocase),
    K("KNS", "NS", kDup | kOpt | kNocase),
};
// 568 = 586 − 18: the 2-byte SHORT CODO takes the place of AA155OO's 20-byte INVN.
constexpr Layout kAA15DO{kAA15DOFields, kAA15DOKeys};

// AA156O: 729 bytes; old layout of AA156, read from 1.81 and 1.82 sets
constexpr Field kAA156OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DT", "DATE"),
    F("NSM", "LONG"),
    F("KOL", "LONG"),
    F("MINCLI", "STRING(10)"),
    F("SUMCLI", "STRING(10)"),
    F("TEK", "STRING(10)"),
    F("PRED", "STRING(10)"),
    F("COMM", "STRING(250)"),
    F("IDV", "STRING(20)"),
    F("FIO", "STRING(50)"),
    F("IM", "STRING(30)"),
    F("OTECH", "STRING(30)"),
    F("RNR", "STRING(1)"),
    F("INI", "LONG"),
    F("PRICHINA", "STRING(250)"),
};
// KMDT sorts DT and then NSM in descending order, so within one OKPO FOKPO INVN the largest DT
// comes first, and equal DT values run from the largest NSM. For example (DT 10, NSM 2), (10, 1),
// (9, 5). KOKPOIN ends in the 250-byte PRICHINA.
constexpr Key kAA156OKeys[] = {
    K("KOKPOIN", "OKPO FOKPO INVN DT NSM PRICHINA", kOpt | kNocase),
    K("KMDT", "OKPO FOKPO INVN -DT -NSM", kDup | kOpt | kNocase),
};
// 729 bytes. INI is a 4-byte LONG here, and PRICHINA and COMM take 250 each.
constexpr Layout kAA156O{kAA156OFields, kAA156OKeys};

// AA15SO: 374 bytes; old layout of AA15S, read from 1.81 and 1.82 sets
constexpr Field kAA15SOFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DT", "DATE"),
    F("NDOC", "STRING(60)"),
    F("KOLGOD", "SHORT"),
    F("CENA", "REAL"),
    F("OSTCENA", "REAL"),
    F("COMM", "STRING(250)"),
};
// KKOD is the only key and has no kDup. Its trailing -DT puts the largest DT first for each OKPO
// FOKPO INVN.
constexpr Key kAA15SOKeys[] = {
    K("KKOD", "OKPO FOKPO INVN -DT", kOpt | kNocase),
};
// 374 = 11 + 11 + 20 + 4 + 60 + 2 + 8 + 8 + 250.
constexpr Layout kAA15SO{kAA15SOFields, kAA15SOKeys};

// AA15VO: 76 bytes; old layout of AA15V, read from 1.81 and 1.82 sets
constexpr Field kAA15VOFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("INVN", "STRING(20)"),
    F("ID", "STRING(32)"),
};
// ID is STRING(32) here, whereas AA15O holds ID as a LONG. KKOD ends with ID and has no kDup. KID
// indexes ID alone and is flagged kDup.
constexpr Key kAA15VOKeys[] = {
    K("KKOD", "OKPO FOKPO CODO INVN ID", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
};
// 76 = 11 + 11 + 2 + 20 + 32.
constexpr Layout kAA15VO{kAA15VOFields, kAA15VOKeys};

// AA16O: 52 bytes; old layout of AA16, read from 1.81 and 1.82 sets
constexpr Field kAA16OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
    F("KOLU", "LONG"),
};
// KNUM is made of KKOD's last three components, TYP CLA VID, without the leading codes, and is
// flagged kDup.
constexpr Key kAA16OKeys[] = {
    K("KKOD", "OKPO FOKPO INVN TYP CLA VID", kOpt | kNocase),
    K("KNUM", "TYP CLA VID", kDup | kOpt | kNocase),
};
// 52 = 11 + 11 + 20 + 2 + 2 + 2 + 4.
constexpr Layout kAA16O{kAA16OFields, kAA16OKeys};

// AA17O: 1088 bytes; old layout of AA17, read from 1.81 and 1.82 sets
constexpr Field kAA17OFields[] = {
    F("OKPO", "STRING(11)"),
    F("OOKPO", "STRING(11)"),
    F("ND", "STRING(50)"),
    F("DN", "DATE"),
    F("DK", "DATE"),
    F("CENA", "REAL"),
    F("MES", "STRING(1000)"),
};
// KOKPOPP takes OKPO, then DN before ND, and no FOKPO. KNAME indexes OOKPO alone and is flagged
// kDup.
constexpr Key kAA17OKeys[] = {
    K("KOKPOPP", "OKPO DN ND", kOpt | kNocase),
    K("KNAME", "OOKPO", kDup | kOpt | kNocase),
};
// 1088 = 11 + 11 + 50 + 4 + 4 + 8 + 1000; MES takes 1000 of it.
constexpr Layout kAA17O{kAA17OFields, kAA17OKeys};

// AA17VDO: 69 bytes; old layout of AA17VD, read from 1.81 and 1.82 sets
constexpr Field kAA17VDOFields[] = {
    F("OKPO", "STRING(11)"),
    F("DN", "DATE"),
    F("ND", "STRING(50)"),
    F("KOD", "LONG"),
};
// KOKPOPP repeats AA17O's OKPO DN ND and adds KOD. KKOD indexes KOD alone and is flagged kDup.
constexpr Key kAA17VDOKeys[] = {
    K("KOKPOPP", "OKPO DN ND KOD", kOpt | kNocase),
    K("KKOD", "KOD", kDup | kOpt | kNocase),
};
// 69 = 11 + 4 + 50 + 4, with DN a 4-byte DATE.
constexpr Layout kAA17VDO{kAA17VDOFields, kAA17VDOKeys};

// AA18O: 238 bytes; old layout of AA18, read from 1.81 and 1.82 sets
constexpr Field kAA18OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DN", "DATE"),
    F("ND", "STRING(50)"),
    F("CENA", "REAL"),
    F("OB", "STRING(125)"),
    F("KF", "REAL"),
    F("OSN", "BYTE"),
};
// Both keys span the same five fields in different orders and neither has kDup. KOKPO groups by
// OKPO, then DN ND; KOKPP groups by OKPO FOKPO INVN, then DN ND.
constexpr Key kAA18OKeys[] = {
    K("KOKPO", "OKPO DN ND INVN FOKPO", kOpt | kNocase),
    K("KOKPP", "OKPO FOKPO INVN DN ND", kOpt | kNocase),
};
// 238 = 11 + 11 + 20 + 4 + 50 + 8 + 125 + 8 + 1.
constexpr Layout kAA18O{kAA18OFields, kAA18OKeys};

// AA3O: 1620 bytes; old layout of AA3, read from 1.81 and 1.82 sets
constexpr Field kAA3OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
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
// The single key ends in -DATNS, a LONG. For each OKPO FOKPO INVN, a DATNS of 200 therefore sorts
// before one of 150.
constexpr Key kAA3OKeys[] = {
    K("KKOD", "OKPO FOKPO INVN -DATNS", kOpt | kNocase),
};
// 1620 bytes, including the three STRING(255) fields MES, PMES and ZMES.
constexpr Layout kAA3O{kAA3OFields, kAA3OKeys};

// AA_R1O: 260 bytes; old layout of AA_R1, read from 1.81 and 1.82 sets
constexpr Field kAA_R1OFields[] = {
    F("GAI", "SHORT"),
    F("NAME", "CSTRING(150)"),
    F("CENTR", "STRING(100)"),
    F("OKATO1", "STRING(2)"),
    F("OKATO2", "STRING(3)"),
    F("\xCE" "KER", "STRING(3)"),  // ОKER with Cyrillic О
};
// KKOD on GAI and KOKATO on OKATO1 GAI are both without kDup. KNAME on NAME is flagged kDup. The
// field declared with the Cyrillic letter appears in no key.
constexpr Key kAA_R1OKeys[] = {
    K("KKOD", "GAI", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KOKATO", "OKATO1 GAI", kOpt | kNocase),
};
// 260 = 2 + 150 + 100 + 2 + 3 + 3.
constexpr Layout kAA_R1O{kAA_R1OFields, kAA_R1OKeys};

// AA_RO1O: 2482 bytes; old layout of AA_RO1, read from 1.81 and 1.82 sets
constexpr Field kAA_RO1OFields[] = {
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
};
// KOKPO and the five-part KOKATO have no kDup. KNAME on NAME is flagged kDup. This layout has no
// FOKPO field.
constexpr Key kAA_RO1OKeys[] = {
    K("KOKPO", "OKPO", kOpt | kNocase),
    K("KOKATO", "OKATO1 GAI OKATO2 OKATO3 NAME", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
// 2482 bytes. DOP's STRING(1000) is the largest share, and NPIPLE, DATLIC, DATENDLIC and DATREG
// take 4 each.
constexpr Layout kAA_RO1O{kAA_RO1OFields, kAA_RO1OKeys};

// AA_RO2O: 809 bytes; old layout of AA_RO2, read from 1.81 and 1.82 sets
constexpr Field kAA_RO2OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(10)"),
    F("DATNS", "LONG"),
    F("DATN", "LONG"),
    F("DATK", "LONG"),
    F("KOR", "STRING(255)"),
    F("UPR", "STRING(255)"),
    F("DOP", "STRING(255)"),
};
// KID takes OKPO FOKPO INVN DATNS with no descending part. INVN is STRING(10) here, where every
// other layout in this file has STRING(20).
constexpr Key kAA_RO2OKeys[] = {
    K("KID", "OKPO FOKPO INVN DATNS", kOpt | kNocase),
};
// 809 = 11 + 11 + 10 + 3 × 4 + 3 × 255.
constexpr Layout kAA_RO2O{kAA_RO2OFields, kAA_RO2OKeys};

// F11O: 259 bytes; old layout of F11, read from 1.81 sets
constexpr Field kF11OFields[] = {
    F("R", "SHORT"),
    F("T", "SHORT"),
    F("NAME", "STRING(255)"),
};
// KTYP on R T is without kDup. KT on T alone and KNAME on R NAME are flagged kDup.
constexpr Key kF11OKeys[] = {
    K("KTYP", "R T", kOpt | kNocase),
    K("KT", "T", kDup | kOpt | kNocase),
    K("KNAME", "R NAME", kDup | kOpt | kNocase),
};
// 259 = 2 + 2 + 255.
constexpr Layout kF11O{kF11OFields, kF11OKeys};

// F12O: 238 bytes; old layout of F12, read from 1.81 sets
constexpr Field kF12OFields[] = {
    F("R", "SHORT"),
    F("T", "SHORT"),
    F("D", "SHORT"),
    F("NAME", "STRING(200)"),
    F("ID", "STRING(32)"),
};
// KTYP extends F11O's R T with D and has no kDup. KID on the 32-character ID is flagged kDup.
constexpr Key kF12OKeys[] = {
    K("KTYP", "R T D", kOpt | kNocase),
    K("KID", "ID", kDup | kOpt | kNocase),
    K("KNAME", "R T NAME", kDup | kOpt | kNocase),
};
// 238 = 2 + 2 + 2 + 200 + 32.
constexpr Layout kF12O{kF12OFields, kF12OKeys};

// F13O: 295 bytes; old layout of F13, read from 1.81 sets
constexpr Field kF13OFields[] = {
    F("R", "SHORT"),
    F("T", "SHORT"),
    F("D", "SHORT"),
    F("V", "SHORT"),
    F("NAME", "STRING(255)"),
    F("ID", "STRING(32)"),
};
// KTYP extends F12O's R T D with V. KID here is not flagged kDup, unlike F12O's KID, which is.
constexpr Key kF13OKeys[] = {
    K("KTYP", "R T D V", kOpt | kNocase),
    K("KV", "V", kDup | kOpt | kNocase),
    K("KNAME", "R T D NAME", kDup | kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
};
// 295 = 4 × 2 + 255 + 32.
constexpr Layout kF13O{kF13OFields, kF13OKeys};

// AN0O: 319 bytes; old layout of AN0, read from 1.82 sets
constexpr Field kAN0OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("CODO", "SHORT"),
    F("N", "STRING(40)"),
    F("NAME", "STRING(255)"),
};
// KOKPO ends with -N, so within one OKPO FOKPO CODO the larger N strings come first. KN on N alone
// is not flagged kDup.
constexpr Key kAN0OKeys[] = {
    K("KOKPO", "OKPO FOKPO CODO -N", kOpt | kNocase),
    K("KN", "N", kOpt | kNocase),
};
// 319 = 11 + 11 + 2 + 40 + 255.
constexpr Layout kAN0O{kAN0OFields, kAN0OKeys};

// AN1O: 1154 bytes; old layout of AN1, read from 1.82 sets
constexpr Field kAN1OFields[] = {
    F("N", "STRING(40)"),
    F("NS", "STRING(40)"),
    F("NAME", "STRING(255)"),
    F("MARK", "STRING(255)"),
    F("IZGOT", "STRING(255)"),
    F("STRANA", "STRING(3)"),
    F("ED", "STRING(3)"),
    F("KOL", "STRING(20)"),
    F("CENA", "REAL"),
    F("KOLI", "STRING(20)"),
    F("VID", "STRING(255)"),
};
// KN on N NS and KNS on NS alone are both without kDup.
constexpr Key kAN1OKeys[] = {
    K("KN", "N NS", kOpt | kNocase),
    K("KNS", "NS", kOpt | kNocase),
};
// 1154 bytes, of which four STRING(255) fields make up 1020.
constexpr Layout kAN1O{kAN1OFields, kAN1OKeys};

// AN2O: 462 bytes; old layout of AN2, read from 1.82 sets
constexpr Field kAN2OFields[] = {
    F("NS", "SHORT"),
    F("NAME", "STRING(255)"),
    F("ED", "STRING(5)"),
    F("G1", "STRING(20)"),
    F("G2", "STRING(20)"),
    F("G3", "STRING(20)"),
    F("G4", "STRING(20)"),
    F("G5", "STRING(20)"),
    F("G6", "STRING(20)"),
    F("G7", "STRING(20)"),
    F("G8", "STRING(20)"),
    F("G9", "STRING(20)"),
    F("G10", "STRING(20)"),
};
// NS is a SHORT here, whereas AN1O and AN22O hold NS as a string. KNS is the only key and has no
// kDup.
constexpr Key kAN2OKeys[] = {
    K("KNS", "NS", kOpt | kNocase),
};
// 462 = 2 + 255 + 5 + 10 × 20 for G1 to G10.
constexpr Layout kAN2O{kAN2OFields, kAN2OKeys};

// AN22O: 252 bytes; old layout of AN22, read from 1.82 sets
constexpr Field kAN22OFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("NS", "STRING(10)"),
    F("G1", "STRING(20)"),
    F("G2", "STRING(20)"),
    F("G3", "STRING(20)"),
    F("G4", "STRING(20)"),
    F("G5", "STRING(20)"),
    F("G6", "STRING(20)"),
    F("G7", "STRING(20)"),
    F("G8", "STRING(20)"),
    F("G9", "STRING(20)"),
    F("G10", "STRING(20)"),
};
// NS is STRING(10) here. KOKPO on OKPO FOKPO INVN has no kDup. KN, despite its name, indexes NS
// and is flagged kDup.
constexpr Key kAN22OKeys[] = {
    K("KOKPO", "OKPO FOKPO INVN", kOpt | kNocase),
    K("KN", "NS", kDup | kOpt | kNocase),
};
// 252 = 11 + 11 + 20 + 10 + 10 × 20.
constexpr Layout kAN22O{kAN22OFields, kAN22OKeys};

// AKTO: 4016 bytes; old layout of AKT, read from 1.82 sets
constexpr Field kAKTOFields[] = {
    F("ID", "STRING(32)"),
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DAKT1", "LONG"),
    F("NAME", "STRING(255)"),
    F("MOD", "STRING(50)"),
    F("SERNUM", "STRING(20)"),
    F("NAMEPR", "STRING(200)"),
    F("U1", "STRING(60)"),
    F("GOD", "SHORT"),
    F("CENA", "REAL"),
    F("DP", "DATE"),
    F("NAMEOT", "STRING(200)"),
    F("DMOL", "STRING(200)"),
    F("MOL", "STRING(60)"),
    F("D1", "STRING(200)"),
    F("F1", "STRING(60)"),
    F("D2", "STRING(200)"),
    F("F2", "STRING(60)"),
    F("D3", "STRING(200)"),
    F("F3", "STRING(60)"),
    F("D4", "STRING(200)"),
    F("F4", "STRING(60)"),
    F("D5", "STRING(200)"),
    F("F5", "STRING(60)"),
    F("D6", "STRING(200)"),
    F("F6", "STRING(60)"),
    F("DV", "DATE"),
    F("F7", "STRING(60)"),
    F("F8", "STRING(60)"),
    F("F9", "STRING(60)"),
    F("F10", "STRING(60)"),
    F("F11", "STRING(60)"),
    F("M1", "STRING(200)"),
    F("M2", "STRING(200)"),
    F("DAKT", "DATE"),
    F("NFORM", "STRING(50)"),
    F("S1", "STRING(70)"),
    F("S2", "STRING(70)"),
    F("S3", "STRING(70)"),
    F("S4", "STRING(70)"),
    F("PS", "STRING(40)"),
    F("AU", "REAL"),
    F("AG", "REAL"),
    F("PT", "REAL"),
    F("PD", "REAL"),
    F("IND", "REAL"),
    F("IRI", "REAL"),
    F("ROD", "REAL"),
    F("VIZ", "STRING(125)"),
    F("DCLASS", "STRING(40)"),
    F("PERIODP", "STRING(20)"),
};
// KDNI starts with -DAKT, so the largest DAKT comes first, then NAME and INVN order records with
// equal DAKT. The LONG field DAKT1 is in no key. KID on ID is without kDup.
constexpr Key kAKTOKeys[] = {
    K("KDNI", "-DAKT NAME INVN", kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
};
// 4016 bytes. D1 to D6 give 1200 bytes, F1 to F11 give 660, and the seven REAL fields from AU to
// ROD give 56.
constexpr Layout kAKTO{kAKTOFields, kAKTOKeys};

// AKTSO: 1745 bytes; old layout of AKTS, read from 1.82 sets
constexpr Field kAKTSOFields[] = {
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("DAKT", "LONG"),
    F("N", "STRING(20)"),
    F("N1", "STRING(20)"),
    F("NAME", "STRING(255)"),
    F("MOD", "STRING(50)"),
    F("SERNUM", "STRING(20)"),
    F("BCENA", "REAL"),
    F("NAMEPR", "STRING(200)"),
    F("GOD", "SHORT"),
    F("DV", "DATE"),
    F("SROC", "STRING(20)"),
    F("NAMEOT", "STRING(200)"),
    F("KOLR", "STRING(10)"),
    F("SOD", "STRING(60)"),
    F("SOD1", "STRING(70)"),
    F("VES", "STRING(10)"),
    F("D1", "STRING(70)"),
    F("D2", "STRING(70)"),
    F("D3", "STRING(70)"),
    F("F1", "STRING(60)"),
    F("F2", "STRING(60)"),
    F("F3", "STRING(60)"),
    F("F4", "STRING(60)"),
    F("F5", "STRING(60)"),
    F("F6", "STRING(60)"),
    F("F7", "STRING(60)"),
    F("NAKT", "STRING(60)"),
    F("GB", "STRING(60)"),
};
// KDN starts with -DAKT, putting the largest DAKT first, then N. DAKT is a LONG here, but a DATE
// in AKTO.
constexpr Key kAKTSOKeys[] = {
    K("KDN", "-DAKT N", kOpt | kNocase),
};
// 1745 bytes. NAME's STRING(255) and the two STRING(200) fields, NAMEPR and NAMEOT, take 655 of
// them.
constexpr Layout kAKTSO{kAKTSOFields, kAKTSOKeys};
// clang-format on

}  // namespace vrk::layouts::vrkcvt191
