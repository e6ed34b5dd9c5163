// Layouts of the 1.91 inventory and development-plan base INV_MT.TPS.
//
// The tables stand in the order in which the converter handles them. AO8A to
// AOD, AKT1 and AKT2 are read from a 1.82 source through these same layouts.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::vrkcvt191 {

// clang-format off
// AN0: 335 bytes
constexpr Field kAN0Fields[] = {
    F("IDO", "STRING(40)"),
    F("ID", "STRING(32)"),
    F("DT", "DATE"),
    F("NS", "LONG"),
    F("NAME", "STRING(255)"),
};
// KIDO orders by IDO ascending, then DT descending, then NS. It is the only key of AN0 flagged
// kDup.
constexpr Key kAN0Keys[] = {
    K("KIDO", "IDO -DT NS", kDup | kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
    K("KDTNS", "-DT NS", kOpt | kNocase),
};
// The record size in the comment is the sum of the field widths, with DATE and LONG at 4 bytes
// each: 40 + 32 + 4 + 4 + 255 = 335.
constexpr Layout kAN0{kAN0Fields, kAN0Keys};

// AN1: 1110 bytes
constexpr Field kAN1Fields[] = {
    F("ID", "STRING(32)"),
    F("PS", "LONG"),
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
// AN1's single key runs over ID, then PS; it carries kOpt and kNocase but not kDup.
constexpr Key kAN1Keys[] = {
    K("KIDPS", "ID PS", kOpt | kNocase),
};
// 1110 bytes = 32 + 4 (LONG) + three STRING(255) (765) + 3 + 3 + 20 + 8 (REAL) + 20 + 255.
constexpr Layout kAN1{kAN1Fields, kAN1Keys};

// AN22: 290 bytes
constexpr Field kAN22Fields[] = {
    F("ID", "STRING(40)"),
    F("NS", "STRING(10)"),
    F("IDMT", "STRING(40)"),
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
// KIDNS has kDup here, while AN21's key of the same name and components does not. NS is a
// STRING(10) in AN22 but a SHORT in AN21.
constexpr Key kAN22Keys[] = {
    K("KIDNS", "ID NS", kDup | kOpt | kNocase),
    K("KIDMT", "IDMT", kOpt | kNocase),
};
// 290 bytes = 40 + 10 + 40 + ten STRING(20) fields G1 to G10 (200).
constexpr Layout kAN22{kAN22Fields, kAN22Keys};

// AO8A: 2992 bytes
constexpr Field kAO8AFields[] = {
    F("ID", "STRING(32)"),
    F("N", "STRING(20)"),
    F("DN", "LONG"),
    F("DNI", "LONG"),
    F("DKI", "LONG"),
    F("OSN", "STRING(60)"),
    F("DOM1", "STRING(200)"),
    F("FIOM1", "STRING(60)"),
    F("DSO", "LONG"),
    F("DOL1", "STRING(200)"),
    F("FIO1", "STRING(60)"),
    F("DOL2", "STRING(200)"),
    F("FIO2", "STRING(60)"),
    F("DOL3", "STRING(200)"),
    F("FIO3", "STRING(60)"),
    F("DOL4", "STRING(200)"),
    F("FIO4", "STRING(60)"),
    F("DOL5", "STRING(200)"),
    F("FIO5", "STRING(60)"),
    F("DOL6", "STRING(200)"),
    F("FIO6", "STRING(60)"),
    F("DOM2", "STRING(200)"),
    F("FIOM2", "STRING(60)"),
    F("DOM3", "STRING(200)"),
    F("FIOM3", "STRING(60)"),
    F("DOM4", "STRING(200)"),
    F("FIOM4", "STRING(60)"),
    F("DOP", "STRING(200)"),
    F("FIOP", "STRING(60)"),
    F("DAP", "LONG"),
};
// These three keys recur in AOC1, AOC1B, AOC2 and AOC3: KID on ID, KN on N with kDup, and KDN on
// DN descending then N. KDN is the only one flagged kPrimary.
constexpr Key kAO8AKeys[] = {
    K("KID", "ID", kOpt | kNocase),
    K("KN", "N", kDup | kOpt | kNocase),
    K("KDN", "-DN N", kOpt | kNocase | kPrimary),
};
// 2992 bytes = 32 (ID) + 20 (N) + 60 (OSN) + five LONGs (20) + eleven STRING(200)/STRING(60) pairs
// (2860).
constexpr Layout kAO8A{kAO8AFields, kAO8AKeys};

// AOC1: 8780 bytes
constexpr Field kAOC1Fields[] = {
    F("ID", "STRING(32)"),
    F("N", "STRING(20)"),
    F("DN", "LONG"),
    F("DOLP", "STRING(200)"),
    F("FIOP", "STRING(60)"),
    F("DMG", "LONG"),
    F("OKPOP", "STRING(11)"),
    F("NAMEP", "STRING(250)"),
    F("ATFP", "STRING(250)"),
    F("BANKP", "STRING(500)"),
    F("SNAMEP", "STRING(250)"),
    F("OKPOC", "STRING(11)"),
    F("NAMEC", "STRING(250)"),
    F("ATFC", "STRING(250)"),
    F("BANKC", "STRING(500)"),
    F("SNAMEC", "STRING(250)"),
    F("OCH", "STRING(250)"),
    F("OCH1", "STRING(250)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("SERNUM", "STRING(20)"),
    F("OOC1", "STRING(200)"),
    F("OOC2", "STRING(200)"),
    F("MESTO", "STRING(100)"),
    F("OKPOZ", "STRING(11)"),
    F("NAMEZ", "STRING(250)"),
    F("K1", "STRING(4)"),
    F("K2", "DATE"),
    F("K3", "DATE"),
    F("K4", "STRING(20)"),
    F("K5", "STRING(20)"),
    F("K6", "STRING(20)"),
    F("K7", "STRING(20)"),
    F("K8", "STRING(20)"),
    F("KP1", "STRING(20)"),
    F("KP2", "STRING(20)"),
    F("KP3", "STRING(30)"),
    F("KP4", "STRING(20)"),
    F("DX1", "STRING(100)"),
    F("DX2", "STRING(100)"),
    F("DX3", "STRING(100)"),
    F("DX4", "STRING(100)"),
    F("DX5", "STRING(100)"),
    F("DX6", "STRING(100)"),
    F("DX7", "STRING(100)"),
    F("DZ", "LONG"),
    F("PN", "STRING(30)"),
    F("SN", "STRING(30)"),
    F("SNS", "STRING(100)"),
    F("DR", "STRING(30)"),
    F("DRS", "STRING(100)"),
    F("ZAKL", "STRING(250)"),
    F("PRILOG", "STRING(500)"),
    F("DOL1", "STRING(200)"),
    F("FIO1", "STRING(60)"),
    F("DOL2", "STRING(200)"),
    F("FIO2", "STRING(60)"),
    F("DOL3", "STRING(200)"),
    F("FIO3", "STRING(60)"),
    F("DOL4", "STRING(200)"),
    F("FIO4", "STRING(60)"),
    F("DOL5", "STRING(200)"),
    F("FIO5", "STRING(60)"),
    F("DOL6", "STRING(200)"),
    F("FIO6", "STRING(60)"),
    F("DOLS", "STRING(200)"),
    F("FIOS", "STRING(60)"),
    F("DS", "LONG"),
    F("TBS", "STRING(60)"),
    F("FIOGBS", "STRING(60)"),
    F("DOP", "STRING(200)"),
    F("FIP", "STRING(60)"),
    F("DP", "LONG"),
    F("DDP", "LONG"),
    F("ND", "STRING(10)"),
    F("FIOV", "STRING(60)"),
    F("DOLH", "STRING(200)"),
    F("FIO\xCD", "STRING(60)"),  // FIOН with Cyrillic Н
    F("DDH", "LONG"),
    F("TBH", "STRING(60)"),
    F("NDOC", "STRING(10)"),
    F("DDS", "LONG"),
    F("FIOGBP", "STRING(60)"),
};
// These are the same keys as AO8A's, and they cover the same leading ID, N and DN fields.
constexpr Key kAOC1Keys[] = {
    K("KID", "ID", kOpt | kNocase),
    K("KN", "N", kDup | kOpt | kNocase),
    K("KDN", "-DN N", kOpt | kNocase | kPrimary),
};
// One field name holds the byte \xCD, so any lookup of that field by name must use that byte
// rather than a Latin H.
constexpr Layout kAOC1{kAOC1Fields, kAOC1Keys};

// AOC11: 792 bytes
constexpr Field kAOC11Fields[] = {
    F("ID", "STRING(32)"),
    F("OKPO", "STRING(11)"),
    F("FOKPO", "STRING(11)"),
    F("INVN", "STRING(20)"),
    F("SERNUM", "STRING(20)"),
    F("NAME", "STRING(255)"),
    F("KOL", "SHORT"),
    F("NN1", "STRING(50)"),
    F("NN2", "STRING(50)"),
    F("NN3", "STRING(50)"),
    F("NN4", "STRING(50)"),
    F("ED1", "STRING(50)"),
    F("ED2", "STRING(50)"),
    F("ED3", "STRING(50)"),
    F("ED4", "STRING(50)"),
    F("KOL1", "SHORT"),
    F("KOL2", "SHORT"),
    F("KOL3", "SHORT"),
    F("KOL4", "SHORT"),
    F("AU", "REAL"),
    F("AG", "REAL"),
    F("PT", "REAL"),
    F("PD", "REAL"),
    F("PRDM", "STRING(1)"),
};
// AOC11's only key joins ID with NAME and takes kDup, unlike the ID PP keys of AOC11B, AOC21,
// AOC31 and AKT1, none of which has kDup.
constexpr Key kAOC11Keys[] = {
    K("KID", "ID NAME", kDup | kOpt | kNocase),
};
// 792 bytes = 32 + 11 + 11 + 20 + 20 + 255 + five SHORTs (10) + eight STRING(50) (400) + four
// REALs (32) + 1.
constexpr Layout kAOC11{kAOC11Fields, kAOC11Keys};

// AOC1B: 7526 bytes
constexpr Field kAOC1BFields[] = {
    F("ID", "STRING(32)"),
    F("N", "STRING(20)"),
    F("DN", "LONG"),
    F("DOLP", "STRING(200)"),
    F("FIOP", "STRING(60)"),
    F("DMG", "LONG"),
    F("OKPOP", "STRING(11)"),
    F("NAMEP", "STRING(250)"),
    F("ATFP", "STRING(250)"),
    F("BANKP", "STRING(250)"),
    F("SNAMEP", "STRING(250)"),
    F("DOLC", "STRING(200)"),
    F("FIOC", "STRING(60)"),
    F("DMC", "LONG"),
    F("OKPOC", "STRING(11)"),
    F("NAMEC", "STRING(250)"),
    F("ATFC", "STRING(250)"),
    F("BANKC", "STRING(250)"),
    F("SNAMEC", "STRING(250)"),
    F("OCH", "STRING(50)"),
    F("OCH1", "STRING(250)"),
    F("CEL1", "STRING(50)"),
    F("CEL2", "STRING(250)"),
    F("CEL3", "STRING(250)"),
    F("NAMEZ", "STRING(250)"),
    F("NAMEZ1", "STRING(250)"),
    F("DOL1", "STRING(200)"),
    F("FIO1", "STRING(60)"),
    F("DOL2", "STRING(200)"),
    F("FIO2", "STRING(60)"),
    F("DOL3", "STRING(200)"),
    F("FIO3", "STRING(60)"),
    F("DOL4", "STRING(200)"),
    F("FIO4", "STRING(60)"),
    F("DOL5", "STRING(200)"),
    F("FIO5", "STRING(60)"),
    F("DOL6", "STRING(200)"),
    F("FIO6", "STRING(60)"),
    F("DZ", "LONG"),
    F("ZAKL", "STRING(150)"),
    F("ZAKL1", "STRING(250)"),
    F("PRILOG", "STRING(500)"),
    F("DOLS", "STRING(200)"),
    F("FIOS", "STRING(60)"),
    F("DS", "LONG"),
    F("TBS", "STRING(60)"),
    F("FIOGBS", "STRING(60)"),
    F("DOP", "STRING(200)"),
    F("FIP", "STRING(60)"),
    F("DP", "LONG"),
    F("DDP", "LONG"),
    F("ND", "STRING(10)"),
    F("FIOV", "STRING(60)"),
    F("DOLH", "STRING(200)"),
    F("FIO\xCD", "STRING(60)"),  // FIOН with Cyrillic Н
    F("DDH", "LONG"),
    F("TBH", "STRING(60)"),
    F("FIOGBP", "STRING(60)"),
};
// AO8A's three keys again, over the same leading ID, N and DN fields.
constexpr Key kAOC1BKeys[] = {
    K("KID", "ID", kOpt | kNocase),
    K("KN", "N", kDup | kOpt | kNocase),
    K("KDN", "-DN N", kOpt | kNocase | kPrimary),
};
// Like AOC1, this layout holds the \xCD-named field and ends with FIOGBP. It adds DOLC, FIOC and
// DMC, which AOC1 lacks.
constexpr Layout kAOC1B{kAOC1BFields, kAOC1BKeys};

// AOC11B: 1063 bytes
constexpr Field kAOC11BFields[] = {
    F("ID", "STRING(32)"),
    F("PP", "LONG"),
    F("NAME", "STRING(255)"),
    F("NAM", "STRING(10)"),
    F("INVN", "STRING(20)"),
    F("KOD", "STRING(10)"),
    F("GOD", "SHORT"),
    F("DV", "DATE"),
    F("KOL", "SHORT"),
    F("FSR", "STRING(10)"),
    F("S1", "STRING(10)"),
    F("S2", "STRING(10)"),
    F("S3", "STRING(10)"),
    F("S4", "STRING(10)"),
    F("S44", "STRING(10)"),
    F("S5", "STRING(10)"),
    F("S6", "STRING(4)"),
    F("S7", "STRING(10)"),
    F("KX", "STRING(100)"),
    F("NN1", "STRING(50)"),
    F("NN2", "STRING(50)"),
    F("NN3", "STRING(50)"),
    F("NN4", "STRING(50)"),
    F("ED1", "STRING(50)"),
    F("ED2", "STRING(50)"),
    F("ED3", "STRING(50)"),
    F("ED4", "STRING(50)"),
    F("KOL1", "SHORT"),
    F("KOL2", "SHORT"),
    F("KOL3", "SHORT"),
    F("KOL4", "SHORT"),
    F("AU", "REAL"),
    F("AG", "REAL"),
    F("PT", "REAL"),
    F("PD", "REAL"),
    F("COMM", "STRING(100)"),
};
// KID runs over ID, then the LONG PP, with kOpt and kNocase only.
constexpr Key kAOC11BKeys[] = {
    K("KID", "ID PP", kOpt | kNocase),
};
// 1063 bytes = 32 + 4 + 255 + 10 + 20 + 10, then GOD 2, DV 4, KOL 2, seven STRING(10) from FSR to
// S5 (70), S6 4, S7 10, KX 100, eight STRING(50) (400), four SHORTs (8), four REALs (32) and COMM
// 100.
constexpr Layout kAOC11B{kAOC11BFields, kAOC11BKeys};

// AOC2: 2647 bytes
constexpr Field kAOC2Fields[] = {
    F("ID", "STRING(32)"),
    F("N", "STRING(20)"),
    F("DN", "LONG"),
    F("OKPO", "STRING(11)"),
    F("NAME", "STRING(250)"),
    F("FOKPOP", "STRING(11)"),
    F("SNAMEP", "STRING(250)"),
    F("FOKPOC", "STRING(11)"),
    F("SNAMEC", "STRING(250)"),
    F("DX1", "STRING(100)"),
    F("DX2", "STRING(100)"),
    F("DX3", "STRING(100)"),
    F("DX4", "STRING(100)"),
    F("DX5", "STRING(100)"),
    F("DX6", "STRING(100)"),
    F("DOLS", "STRING(200)"),
    F("FIOS", "STRING(60)"),
    F("DS", "LONG"),
    F("TBS", "STRING(60)"),
    F("DOP", "STRING(200)"),
    F("FIP", "STRING(60)"),
    F("DP", "LONG"),
    F("TBP", "STRING(60)"),
    F("FIOGBP", "STRING(60)"),
    F("PRILOG", "STRING(500)"),
};
// AOC2 repeats the KID, KN and KDN set of AO8A.
constexpr Key kAOC2Keys[] = {
    K("KID", "ID", kOpt | kNocase),
    K("KN", "N", kDup | kOpt | kNocase),
    K("KDN", "-DN N", kOpt | kNocase | kPrimary),
};
// 2647 bytes = 56 for ID, N and DN + three STRING(11)/STRING(250) pairs (783) + DX1 to DX6 (600) +
// 1208 for DOLS through PRILOG.
constexpr Layout kAOC2{kAOC2Fields, kAOC2Keys};

// AOC21: 493 bytes
constexpr Field kAOC21Fields[] = {
    F("ID", "STRING(32)"),
    F("PP", "LONG"),
    F("SPP", "STRING(20)"),
    F("NAME", "STRING(255)"),
    F("DT", "STRING(100)"),
    F("INVN", "STRING(20)"),
    F("SERNUM", "STRING(20)"),
    F("KOL", "SHORT"),
    F("CENA1", "STRING(20)"),
    F("CENA", "STRING(20)"),
};
// The ID PP key of AOC11B, with the same flags.
constexpr Key kAOC21Keys[] = {
    K("KID", "ID PP", kOpt | kNocase),
};
// 493 bytes = 32 + 4 + 20 + 255 + 100 + 20 + 20 + 2 (SHORT) + 20 + 20. Here CENA is a STRING(20),
// whereas the CENA of AN1 and of AKT is a REAL.
constexpr Layout kAOC21{kAOC21Fields, kAOC21Keys};

// AOC3: 4090 bytes
constexpr Field kAOC3Fields[] = {
    F("ID", "STRING(32)"),
    F("N", "STRING(20)"),
    F("DN", "LONG"),
    F("DOLP", "STRING(200)"),
    F("FIOP", "STRING(60)"),
    F("DTP", "LONG"),
    F("OKPOP", "STRING(11)"),
    F("NAMEP", "STRING(250)"),
    F("SNAMEP", "STRING(250)"),
    F("OKPOC", "STRING(11)"),
    F("NAMEC", "STRING(250)"),
    F("DOGN", "STRING(60)"),
    F("DD", "LONG"),
    F("DKN", "LONG"),
    F("DKK", "LONG"),
    F("DFN", "LONG"),
    F("DFK", "LONG"),
    F("PNP", "STRING(20)"),
    F("NP", "STRING(80)"),
    F("NP1", "STRING(250)"),
    F("REM", "STRING(20)"),
    F("DX1", "STRING(100)"),
    F("DX2", "STRING(100)"),
    F("DX3", "STRING(100)"),
    F("DX4", "STRING(100)"),
    F("DOL1", "STRING(200)"),
    F("FIO1", "STRING(60)"),
    F("DOL2", "STRING(200)"),
    F("FIO2", "STRING(60)"),
    F("DOL3", "STRING(200)"),
    F("FIO3", "STRING(60)"),
    F("DOL4", "STRING(200)"),
    F("FIO4", "STRING(60)"),
    F("DOL5", "STRING(200)"),
    F("FIO5", "STRING(60)"),
    F("DOL6", "STRING(200)"),
    F("FIO6", "STRING(60)"),
    F("DOLS", "STRING(200)"),
    F("FIOS", "STRING(60)"),
    F("DS", "LONG"),
    F("DOP", "STRING(200)"),
    F("FIP", "STRING(60)"),
    F("DP", "LONG"),
    F("FIOGBP", "STRING(60)"),
};
// The AO8A key set once more, over ID, N and DN.
constexpr Key kAOC3Keys[] = {
    K("KID", "ID", kOpt | kNocase),
    K("KN", "N", kDup | kOpt | kNocase),
    K("KDN", "-DN N", kOpt | kNocase | kPrimary),
};
// 4090 bytes, of which the six DOL/FIO pairs take 1560 and the nine LONGs (DN, DTP, DD, DKN, DKK,
// DFN, DFK, DS, DP) take 36.
constexpr Layout kAOC3{kAOC3Fields, kAOC3Keys};

// AOC31: 651 bytes
constexpr Field kAOC31Fields[] = {
    F("ID", "STRING(32)"),
    F("PP", "LONG"),
    F("SPP", "STRING(20)"),
    F("NAME", "STRING(255)"),
    F("INVN", "STRING(20)"),
    F("NPASS", "STRING(20)"),
    F("SERNUM", "STRING(20)"),
    F("CENA", "STRING(20)"),
    F("SROC", "STRING(20)"),
    F("VID", "STRING(20)"),
    F("DCENA", "STRING(20)"),
    F("RDCENA", "STRING(20)"),
    F("MDCENA", "STRING(20)"),
    F("RFCENA", "STRING(20)"),
    F("MFCENA", "STRING(20)"),
    F("TFCENA", "STRING(20)"),
    F("COMM", "STRING(100)"),
};
// The ID PP key is AOC31's only key.
constexpr Key kAOC31Keys[] = {
    K("KID", "ID PP", kOpt | kNocase),
};
// 651 bytes = 32 + 4 + 255 + thirteen STRING(20) (260) + COMM 100.
constexpr Layout kAOC31{kAOC31Fields, kAOC31Keys};

// AN21: 502 bytes
constexpr Field kAN21Fields[] = {
    F("ID", "STRING(40)"),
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
// AN21's only key, ID then NS, with kOpt and kNocase but not kDup.
constexpr Key kAN21Keys[] = {
    K("KIDNS", "ID NS", kOpt | kNocase),
};
// 502 bytes = 40 + 2 (SHORT NS) + 255 + 5 + ten STRING(20) (200).
constexpr Layout kAN21{kAN21Fields, kAN21Keys};

// AN2: 297 bytes
constexpr Field kAN2Fields[] = {
    F("ID", "STRING(40)"),
    F("GOD", "SHORT"),
    F("NAME", "STRING(255)"),
};
// An ID-only key like AN0's KID, but ID is a STRING(40) here, not a STRING(32).
constexpr Key kAN2Keys[] = {
    K("KID", "ID", kOpt | kNocase),
};
// 297 bytes = 40 + 2 + 255.
constexpr Layout kAN2{kAN2Fields, kAN2Keys};

// AOD: 264 bytes
constexpr Field kAODFields[] = {
    F("PP", "LONG"),
    F("FIO", "STRING(60)"),
    F("DOL", "STRING(200)"),
};
// KPP is the only key in this file without kOpt; KFIO keeps kOpt.
constexpr Key kAODKeys[] = {
    K("KPP", "PP", kNocase),
    K("KFIO", "FIO", kOpt | kNocase),
};
// 264 bytes = 4 (LONG PP) + 60 + 200. AOD and AKTS are the two layouts here that have no ID field.
constexpr Layout kAOD{kAODFields, kAODKeys};

// AKT: 4034 bytes
constexpr Field kAKTFields[] = {
    F("ID", "STRING(32)"),
    F("IDMT", "STRING(40)"),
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
// KDNI orders by DAKT descending, then NAME, then INVN. DAKT is a DATE here, while DAKT1 is a
// LONG.
constexpr Key kAKTKeys[] = {
    K("KDNI", "-DAKT NAME INVN", kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
};
// 4034 bytes, of which the six D/F pairs take 1560, F7 to F11 take 300, and the eight REALs, CENA
// among them, take 64.
constexpr Layout kAKT{kAKTFields, kAKTKeys};

// AKT1: 393 bytes
constexpr Field kAKT1Fields[] = {
    F("ID", "STRING(32)"),
    F("PP", "LONG"),
    F("NAME", "STRING(255)"),
    F("MOD", "STRING(100)"),
    F("KOL", "SHORT"),
};
// The one key, ID with PP, with kOpt and kNocase.
constexpr Key kAKT1Keys[] = {
    K("KID", "ID PP", kOpt | kNocase),
};
// 393 bytes = 32 + 4 + 255 + 100 + 2.
constexpr Layout kAKT1{kAKT1Fields, kAKT1Keys};

// AKT2: 393 bytes; the layout of AKT1.

// AKTS: 1763 bytes
constexpr Field kAKTSFields[] = {
    F("IDMT", "STRING(40)"),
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
// KDN here runs over DAKT descending, then N, with no kPrimary, unlike the KDN keys of the AO
// layouts. DAKT is a LONG in AKTS but a DATE in AKT.
constexpr Key kAKTSKeys[] = {
    K("KDN", "-DAKT N", kOpt | kNocase),
};
// 1763 bytes = 40 + 20 + 4 + 20 + 20 + 255 + 50 + 20 + 8 (REAL) + 200 + 2 + 4 + 20 + 200 + 10 + 60
// + 70 + 10 + three STRING(70) (210) + nine STRING(60) (540).
constexpr Layout kAKTS{kAKTSFields, kAKTSKeys};
// clang-format on

}  // namespace vrk::layouts::vrkcvt191
