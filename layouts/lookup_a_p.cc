// Look-up tables of vrkcvt191, AA15D to PPROST.
//
// Tables that vrkcvt191 declares only to reach them by name, in alphabetical
// order of their labels; R1CP to ZUSER follow in lookup_r_z.cc. B2M uses the
// layout of F121.
// The aliases APRED, AP2ORGAN, ABB4 and ABB5 use the layouts of P1PRED,
// P2ORGAN, BB4 and BB5.
// One field per line in declaration order; keys in declaration order with
// their components ("-" before a descending one). The comment above each
// layout names the table and its record size.
#include "layouts/layout_data.h"

namespace vrk::layouts::vrkcvt191 {

// clang-format off
// AA15D: 566 bytes
constexpr Field kAA15DFields[] = {
    F("IDO", "STRING(40)"),
    F("DP", "DATE"),
    F("NAME", "STRING(255)"),
    F("MODEL", "STRING(50)"),
    F("OKCM", "STRING(2)"),
    F("NAMEPR", "STRING(125)"),
    F("ED", "STRING(20)"),
    F("KOL", "STRING(20)"),
    F("CENA1", "REAL"),
    F("CENA", "REAL"),
    F("NS", "STRING(30)"),
    F("PS", "LONG"),
};
// KIDO lists its four components as IDO, DP, NS, NAME, which is not the order the fields are
// declared in; each component is a field label from kAA15DFields, separated by spaces. KNS has the
// same flags as KIDO plus kDup.
constexpr Key kAA15DKeys[] = {
    K("KIDO", "IDO DP NS NAME", kOpt | kNocase),
    K("KNS", "NS PS", kDup | kOpt | kNocase),
};
// Pairs the field and key arrays above into one constexpr object, so the layout is fixed at
// compile time and cannot change while the program runs.
constexpr Layout kAA15D{kAA15DFields, kAA15DKeys};

// B2: 543 bytes
constexpr Field kB2Fields[] = {
    F("T", "STRING(8)"),
    F("NAME", "STRING(255)"),
    F("U", "SHORT"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("COMM", "STRING(255)"),
    F("COD", "STRING(8)"),
    F("DEL", "STRING(1)"),
    F("TZ", "STRING(8)"),
};
// B2 has three keys on single fields, and only KU carries kDup.
constexpr Key kB2Keys[] = {
    K("KTYP", "T", kOpt | kNocase),
    K("KCOD", "COD", kOpt | kNocase),
    K("KU", "U", kDup | kOpt | kNocase),
};
constexpr Layout kB2{kB2Fields, kB2Keys};

// B2M: 84 bytes; the layout of F121.

// B2P: 42 bytes
constexpr Field kB2PFields[] = {
    F("T", "STRING(8)"),
    F("KOD", "SHORT"),
    F("ID", "STRING(32)"),
};
// KTOT and KOTT cover the same two fields in opposite orders, T then KOD and KOD then T. KOTT and
// KID are the only keys here without kOpt, and KID is the only one without kNocase.
constexpr Key kB2PKeys[] = {
    K("KTOT", "T KOD", kOpt | kNocase),
    K("KOTT", "KOD T", kNocase),
    K("KID", "ID", kDup),
    K("KOT", "KOD", kDup | kOpt | kNocase),
};
// The stated 42 bytes add up as STRING(8) 8, SHORT 2 and STRING(32) 32. With the same widths,
// BB5R's two SHORT give its 4 bytes and P2CONCERN's two LONG give its 8.
constexpr Layout kB2P{kB2PFields, kB2PKeys};

// BB3: 152 bytes
constexpr Field kBB3Fields[] = {
    F("RM", "SHORT"),
    F("NAME", "STRING(150)"),
};
constexpr Key kBB3Keys[] = {
    K("KRM", "RM", kOpt | kNocase),
};
constexpr Layout kBB3{kBB3Fields, kBB3Keys};

// BB4: 3467 bytes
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
    F("CODZAM", "SHORT"),
    F("DESC", "STRING(1000)"),
};
// KGR starts with GR and PGR, the same pair that forms BB4P's KGR, and adds NAME. KRISK is the
// only key here with kDup.
constexpr Key kBB4Keys[] = {
    K("KVID", "V", kOpt | kNocase),
    K("KNAME", "NAME", kOpt | kNocase),
    K("KRISK", "KODRISC", kDup | kOpt | kNocase),
    K("KGR", "GR PGR NAME", kOpt | kNocase),
};
// The alias ABB4 uses this layout as well, so adding, removing or reordering a field or key here
// changes both declarations.
constexpr Layout kBB4{kBB4Fields, kBB4Keys};

// BB4G: 257 bytes
constexpr Field kBB4GFields[] = {
    F("GR", "SHORT"),
    F("NAME", "STRING(255)"),
};
// Key labels such as KGR appear again in BB4, BB4G and BB4P with different components. Each label
// names a key of its own layout only.
constexpr Key kBB4GKeys[] = {
    K("KGR", "GR", kOpt | kNocase),
};
constexpr Layout kBB4G{kBB4GFields, kBB4GKeys};

// BB4P: 259 bytes
constexpr Field kBB4PFields[] = {
    F("GR", "SHORT"),
    F("PGR", "SHORT"),
    F("NAME", "STRING(255)"),
};
constexpr Key kBB4PKeys[] = {
    K("KGR", "GR PGR", kOpt | kNocase),
};
constexpr Layout kBB4P{kBB4PFields, kBB4PKeys};

// BB4X: 8 bytes
constexpr Field kBB4XFields[] = {
    F("V", "SHORT"),
    F("PP", "SHORT"),
    F("SYSID", "LONG"),
};
// KSYS carries kDup on SYSID alone. KSYSSYS, which puts V before SYSID, does not.
constexpr Key kBB4XKeys[] = {
    K("KXPP", "V PP", kOpt | kNocase),
    K("KSYSSYS", "V SYSID", kOpt | kNocase),
    K("KSYS", "SYSID", kDup | kOpt | kNocase),
};
// The stated 8 bytes are two SHORT of 2 each and one LONG of 4.
constexpr Layout kBB4X{kBB4XFields, kBB4XKeys};

// BB5: 725 bytes
constexpr Field kBB5Fields[] = {
    F("KOD", "SHORT"),
    F("NAME", "STRING(200)"),
    F("COMM", "STRING(255)"),
    F("DEL", "STRING(1)"),
    F("STSTAT", "STRING(255)"),
    F("KODZAM", "SHORT"),
    F("PP", "LONG"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
};
// KNUM is one of the two keys in this file flagged kPrimary; the other is CL1's KNUM. Like CL1's,
// it has no kOpt.
constexpr Key kBB5Keys[] = {
    K("KNUM", "KOD", kNocase | kPrimary),
    K("KNAME", "NAME", kOpt | kNocase),
    K("KPP", "PP", kOpt | kNocase),
};
// The alias ABB5 uses this layout too, so a change here also changes that declaration.
constexpr Layout kBB5{kBB5Fields, kBB5Keys};

// BB5P: 8 bytes
constexpr Field kBB5PFields[] = {
    F("KOD", "SHORT"),
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
};
// KSMU3 is KNUM without its leading KOD, with kDup added.
constexpr Key kBB5PKeys[] = {
    K("KNUM", "KOD TYP CLA VID", kOpt | kNocase),
    K("KSMU3", "TYP CLA VID", kDup | kOpt | kNocase),
};
constexpr Layout kBB5P{kBB5PFields, kBB5PKeys};

// BB5R: 4 bytes
constexpr Field kBB5RFields[] = {
    F("KOD", "SHORT"),
    F("RM", "SHORT"),
};
// KNUM spans both fields. KRM, which starts from the second field RM, carries kDup.
constexpr Key kBB5RKeys[] = {
    K("KNUM", "KOD RM", kOpt | kNocase),
    K("KRM", "RM", kDup | kOpt | kNocase),
};
constexpr Layout kBB5R{kBB5RFields, kBB5RKeys};

// BB6: 357 bytes
constexpr Field kBB6Fields[] = {
    F("NUM", "SHORT"),
    F("NAME", "STRING(100)"),
    F("COMM", "STRING(255)"),
};
constexpr Key kBB6Keys[] = {
    K("KNUM", "NUM", kOpt | kNocase),
    K("KNAME", "NAME", kOpt | kNocase),
};
// BB7 has no layout of its own and uses this one. BB8 repeats these three fields in its own layout
// because its keys differ: it has only KNUM, flagged kNocase without kOpt, and no KNAME.
constexpr Layout kBB6{kBB6Fields, kBB6Keys};

// BB6P: 12 bytes
constexpr Field kBB6PFields[] = {
    F("NUM", "SHORT"),
    F("SYSMT", "LONG"),
    F("TYP1", "BYTE"),
    F("TYP2", "BYTE"),
    F("TYP3", "BYTE"),
    F("TYP4", "BYTE"),
    F("TYP5", "BYTE"),
    F("TYP6", "BYTE"),
};
// KSYS orders by SYSMT and then NUM. KNUM uses NUM alone and is the key here that carries kDup.
constexpr Key kBB6PKeys[] = {
    K("KSYS", "SYSMT NUM", kOpt | kNocase),
    K("KNUM", "NUM", kDup | kOpt | kNocase),
};
// The stated 12 bytes are SHORT 2, LONG 4 and six BYTE of 1 each.
constexpr Layout kBB6P{kBB6PFields, kBB6PKeys};

// BB7: 357 bytes; the layout of BB6.

// BB7P: 6 bytes
constexpr Field kBB7PFields[] = {
    F("NUM", "SHORT"),
    F("SYSMT", "LONG"),
};
// The keys match BB6P's exactly; the fields are BB6P's first two only, which gives 6 bytes instead
// of 12.
constexpr Key kBB7PKeys[] = {
    K("KSYS", "SYSMT NUM", kOpt | kNocase),
    K("KNUM", "NUM", kDup | kOpt | kNocase),
};
constexpr Layout kBB7P{kBB7PFields, kBB7PKeys};

// BB8: 357 bytes
constexpr Field kBB8Fields[] = {
    F("NUM", "SHORT"),
    F("NAME", "STRING(100)"),
    F("COMM", "STRING(255)"),
};
constexpr Key kBB8Keys[] = {
    K("KNUM", "NUM", kNocase),
};
constexpr Layout kBB8{kBB8Fields, kBB8Keys};

// BGX: 204 bytes
constexpr Field kBGXFields[] = {
    F("NAME", "STRING(100)"),
    F("ENAME", "STRING(100)"),
    F("SYSGR", "LONG"),
};
// Neither key carries kDup. SYSGR is also a field of BX, where it leads KGRID.
constexpr Key kBGXKeys[] = {
    K("KNAME", "NAME", kOpt | kNocase),
    K("KSYS", "SYSGR", kOpt | kNocase),
};
constexpr Layout kBGX{kBGXFields, kBGXKeys};

// BX: 410 bytes
constexpr Field kBXFields[] = {
    F("PP", "SHORT"),
    F("NAME", "STRING(200)"),
    F("ENAME", "STRING(200)"),
    F("SYSID", "LONG"),
    F("SYSGR", "LONG"),
};
constexpr Key kBXKeys[] = {
    K("KGRID", "SYSGR PP", kOpt | kNocase),
    K("KSYS", "SYSID", kOpt | kNocase),
    K("KNAME", "NAME", kOpt | kNocase),
};
// The stated 410 bytes are SHORT 2, two STRING(200) of 200 each and two LONG of 4 each.
constexpr Layout kBX{kBXFields, kBXKeys};

// CL1: 257 bytes
constexpr Field kCL1Fields[] = {
    F("CLA", "SHORT"),
    F("NAME", "STRING(255)"),
};
// KNUM is flagged kPrimary and, like every KNUM from CL1 to CL5, has no kOpt.
constexpr Key kCL1Keys[] = {
    K("KNUM", "CLA", kNocase | kPrimary),
};
constexpr Layout kCL1{kCL1Fields, kCL1Keys};

// CL2: 259 bytes
constexpr Field kCL2Fields[] = {
    F("CLA", "SHORT"),
    F("PCLA", "SHORT"),
    F("NAME", "STRING(255)"),
};
// From CL1 to CL5, KNUM grows by one leading field at each level: CLA, then adding PCLA, GRU, PGRU
// and finally TYP in CL5.
constexpr Key kCL2Keys[] = {
    K("KNUM", "CLA PCLA", kNocase),
};
constexpr Layout kCL2{kCL2Fields, kCL2Keys};

// CL3: 261 bytes
constexpr Field kCL3Fields[] = {
    F("CLA", "SHORT"),
    F("PCLA", "SHORT"),
    F("GRU", "SHORT"),
    F("NAME", "STRING(255)"),
};
constexpr Key kCL3Keys[] = {
    K("KNUM", "CLA PCLA GRU", kNocase),
};
constexpr Layout kCL3{kCL3Fields, kCL3Keys};

// CL4: 267 bytes
constexpr Field kCL4Fields[] = {
    F("CLA", "SHORT"),
    F("PCLA", "SHORT"),
    F("GRU", "SHORT"),
    F("PGRU", "SHORT"),
    F("NAME", "STRING(255)"),
    F("ID", "LONG"),
};
constexpr Key kCL4Keys[] = {
    K("KNUM", "CLA PCLA GRU PGRU", kNocase),
    K("KID", "ID", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
// The stated 267 bytes are four SHORT of 2 (8), STRING(255) 255 and LONG 4.
constexpr Layout kCL4{kCL4Fields, kCL4Keys};

// CL5: 474 bytes
constexpr Field kCL5Fields[] = {
    F("CLA", "SHORT"),
    F("PCLA", "SHORT"),
    F("GRU", "SHORT"),
    F("PGRU", "SHORT"),
    F("TYP", "SHORT"),
    F("SYSMT", "LONG"),
    F("NAME", "STRING(255)"),
    F("LNAME", "STRING(25)"),
    F("TU", "STRING(30)"),
    F("PREDADDR", "STRING(125)"),
    F("REGNUM", "STRING(25)"),
};
// KNUM spans five fields. KNAME and KSYSMT each carry kDup.
constexpr Key kCL5Keys[] = {
    K("KNUM", "CLA PCLA GRU PGRU TYP", kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
    K("KSYSMT", "SYSMT", kDup | kOpt | kNocase),
};
constexpr Layout kCL5{kCL5Fields, kCL5Keys};

// D1: 3006 bytes
constexpr Field kD1Fields[] = {
    F("RM", "SHORT"),
    F("PP", "SHORT"),
    F("VID", "SHORT"),
    F("U1", "STRING(1000)"),
    F("U2", "STRING(1000)"),
    F("U3", "STRING(1000)"),
};
// KRMPP carries kDup even though it spans two fields, while KRMVID on RM and VID does not.
constexpr Key kD1Keys[] = {
    K("KRMPP", "RM PP", kDup | kOpt | kNocase),
    K("KRMVID", "RM VID", kOpt | kNocase),
    K("KVID", "VID", kDup | kOpt | kNocase),
};
constexpr Layout kD1{kD1Fields, kD1Keys};

// D1T: 8 bytes
constexpr Field kD1TFields[] = {
    F("RM", "SHORT"),
    F("VID", "SHORT"),
    F("TLPU", "SHORT"),
    F("KOL", "SHORT"),
};
// KRMVID here spans RM, VID and TLPU, unlike the two-field KRMVID of D1. Each of those three
// fields also has its own single-field key flagged kDup.
constexpr Key kD1TKeys[] = {
    K("KRMVID", "RM VID TLPU", kOpt | kNocase),
    K("KRM", "RM", kDup | kOpt | kNocase),
    K("KVID", "VID", kDup | kOpt | kNocase),
    K("KTLPU", "TLPU", kDup | kOpt | kNocase),
};
constexpr Layout kD1T{kD1TFields, kD1TKeys};

// DP: 8 bytes
constexpr Field kDPFields[] = {
    F("V", "SHORT"),
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
};
// Both keys carry kDup. KV puts V in front of the three components of KTYP.
constexpr Key kDPKeys[] = {
    K("KV", "V TYP CLA VID", kDup | kOpt | kNocase),
    K("KTYP", "TYP CLA VID", kDup | kOpt | kNocase),
};
constexpr Layout kDP{kDPFields, kDPKeys};

// DP3: 8 bytes
constexpr Field kDP3Fields[] = {
    F("COD", "SHORT"),
    F("TYP", "SHORT"),
    F("CLA", "SHORT"),
    F("VID", "SHORT"),
};
// The keys follow DP's pattern with COD in place of V, but KVP has no kDup.
constexpr Key kDP3Keys[] = {
    K("KVP", "COD TYP CLA VID", kOpt | kNocase),
    K("KTYP", "TYP CLA VID", kDup | kOpt | kNocase),
};
constexpr Layout kDP3{kDP3Fields, kDP3Keys};

// DS1: 610 bytes
constexpr Field kDS1Fields[] = {
    F("COD", "SHORT"),
    F("NAME", "STRING(100)"),
    F("SPEC", "STRING(250)"),
    F("COMM", "STRING(255)"),
    F("PP", "SHORT"),
    F("DEL", "STRING(1)"),
};
constexpr Key kDS1Keys[] = {
    K("KNUM", "COD", kOpt | kNocase),
    K("KPP", "PP", kDup | kOpt | kNocase),
};
// The stated 610 bytes are SHORT 2, STRING(100) 100, STRING(250) 250, STRING(255) 255, SHORT 2 and
// STRING(1) 1.
constexpr Layout kDS1{kDS1Fields, kDS1Keys};

// DS2: 4 bytes
constexpr Field kDS2Fields[] = {
    F("COD", "SHORT"),
    F("RM", "SHORT"),
};
constexpr Key kDS2Keys[] = {
    K("KNUM", "COD RM", kOpt | kNocase),
    K("KRM", "RM", kDup | kOpt | kNocase),
};
constexpr Layout kDS2{kDS2Fields, kDS2Keys};

// DV: 6 bytes
constexpr Field kDVFields[] = {
    F("V", "SHORT"),
    F("SYSMT", "LONG"),
};
// Neither key carries kDup, even though KSYSMT uses SYSMT alone.
constexpr Key kDVKeys[] = {
    K("KNUM", "V SYSMT", kOpt | kNocase),
    K("KSYSMT", "SYSMT", kOpt | kNocase),
};
constexpr Layout kDV{kDVFields, kDVKeys};

// DVHIST: 14 bytes
constexpr Field kDVHISTFields[] = {
    F("SYSMT", "LONG"),
    F("D", "DATE"),
    F("T", "TIME"),
    F("V", "SHORT"),
};
// DVHIST's only key orders by SYSMT, then D, then T.
constexpr Key kDVHISTKeys[] = {
    K("KSYSMT", "SYSMT D T", kOpt | kNocase),
};
constexpr Layout kDVHIST{kDVHISTFields, kDVHISTKeys};

// FIN: 83 bytes
constexpr Field kFINFields[] = {
    F("COD", "SHORT"),
    F("NAME", "STRING(80)"),
    F("DEL", "STRING(1)"),
};
constexpr Key kFINKeys[] = {
    K("KCOD", "COD", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
constexpr Layout kFIN{kFINFields, kFINKeys};

// FIN2: 793 bytes
constexpr Field kFIN2Fields[] = {
    F("COD", "SHORT"),
    F("PP", "LONG"),
    F("NAME", "STRING(255)"),
    F("DN", "DATE"),
    F("DK", "DATE"),
    F("OBF", "DECIMAL(13,3)"),
    F("COMM", "STRING(255)"),
    F("LVL", "LONG"),
    F("NS", "SHORT"),
    F("DEL", "STRING(1)"),
    F("OSN", "STRING(255)"),
};
// KCOD and KPP each use a single field without kDup. Only KNAME carries kDup, as it does in FIN.
constexpr Key kFIN2Keys[] = {
    K("KCOD", "COD", kOpt | kNocase),
    K("KPP", "PP", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
constexpr Layout kFIN2{kFIN2Fields, kFIN2Keys};

// K1: 193 bytes
constexpr Field kK1Fields[] = {
    F("NS", "LONG"),
    F("PP", "LONG"),
    F("KOL", "LONG"),
    F("NAME", "STRING(80)"),
    F("PATH", "STRING(100)"),
    F("ADDMANUAL", "BYTE"),
};
// K_NS orders by NS and then PP, and is flagged kNocase alone.
constexpr Key kK1Keys[] = {
    K("K_NS", "NS PP", kNocase),
};
// The stated 193 bytes are three LONG of 4 each (12), STRING(80) 80, STRING(100) 100 and BYTE 1.
constexpr Layout kK1{kK1Fields, kK1Keys};

// LM: 68 bytes
constexpr Field kLMFields[] = {
    F("IDM", "STRING(32)"),
    F("IDV", "STRING(32)"),
    F("KOL", "SHORT"),
    F("KOLP", "SHORT"),
};
// KID is the only key in this file given a fourth argument, "Kid". KIDV puts IDV before IDM.
constexpr Key kLMKeys[] = {
    K("KID", "IDM", kDup | kNocase, "Kid"),
    K("KIDV", "IDV IDM", kOpt | kNocase),
};
// The stated 68 bytes are two STRING(32) of 32 each and two SHORT of 2 each.
constexpr Layout kLM{kLMFields, kLMKeys};

// LOV: 38 bytes
constexpr Field kLOVFields[] = {
    F("TLPU", "SHORT"),
    F("KOD", "SHORT"),
    F("VID", "SHORT"),
    F("ID", "STRING(32)"),
};
// KTKRV and KKVT order TLPU, KOD and VID in two different sequences. KKVT is passed 0, so it is
// the only key here with no flag set. Each field also has its own kDup key except ID, whose KID
// has no kDup.
constexpr Key kLOVKeys[] = {
    K("KTKRV", "TLPU KOD VID", kOpt | kNocase),
    K("KKVT", "KOD VID TLPU", 0),
    K("KVID", "VID", kDup | kOpt | kNocase),
    K("KTLPU", "TLPU", kDup | kOpt | kNocase),
    K("KKOD", "KOD", kDup | kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
};
// The stated 38 bytes are three SHORT of 2 each plus STRING(32) 32.
constexpr Layout kLOV{kLOVFields, kLOVKeys};

// LV: 4 bytes
constexpr Field kLVFields[] = {
    F("KOD", "SHORT"),
    F("VID", "SHORT"),
};
// KKV and KVK cover the same two fields in opposite orders, with the same flags.
constexpr Key kLVKeys[] = {
    K("KKV", "KOD VID", kOpt | kNocase),
    K("KVK", "VID KOD", kOpt | kNocase),
};
constexpr Layout kLV{kLVFields, kLVKeys};

// P1LIZ: 6382 bytes
constexpr Field kP1LIZFields[] = {
    F("SYSPR", "LONG"),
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
// KSYSPR orders by SYSPR, DATLIC and REGNOM. P1LIZD's key adds DATP after these three, and
// P5LIZVIDD's KKL adds KOD after them.
constexpr Key kP1LIZKeys[] = {
    K("KSYSPR", "SYSPR DATLIC REGNOM", kOpt | kNocase),
};
constexpr Layout kP1LIZ{kP1LIZFields, kP1LIZKeys};

// P1LIZD: 166 bytes
constexpr Field kP1LIZDFields[] = {
    F("SYSPR", "LONG"),
    F("REGNOM", "STRING(50)"),
    F("DATLIC", "LONG"),
    F("DATP", "LONG"),
    F("DATAN", "LONG"),
    F("OCN", "STRING(100)"),
};
constexpr Key kP1LIZDKeys[] = {
    K("KSYSPR", "SYSPR DATLIC REGNOM DATP", kOpt | kNocase),
};
constexpr Layout kP1LIZD{kP1LIZDFields, kP1LIZDKeys};

// P1PRED: 2769 bytes
constexpr Field kP1PREDFields[] = {
    F("SYSPR", "LONG"),
    F("OKPO", "STRING(11)"),
    F("OKOHX", "STRING(10)"),
    F("KFC", "STRING(10)"),
    F("KOPF", "STRING(10)"),
    F("OKOGU", "STRING(10)"),
    F("NAME", "STRING(125)"),
    F("ENAME", "STRING(125)"),
    F("LNAME", "STRING(25)"),
    F("ELNAME", "STRING(25)"),
    F("OKCM", "STRING(2)"),
    F("REGION", "STRING(4)"),
    F("ROION", "STRING(6)"),
    F("SITY", "STRING(50)"),
    F("INDEX", "STRING(6)"),
    F("ADDR", "STRING(120)"),
    F("EADDR", "STRING(120)"),
    F("FIOR", "STRING(120)"),
    F("TLR", "STRING(60)"),
    F("FIOK", "STRING(120)"),
    F("TL", "STRING(60)"),
    F("TT", "STRING(22)"),
    F("ML", "STRING(22)"),
    F("FX", "STRING(60)"),
    F("EML", "STRING(60)"),
    F("HTML", "STRING(60)"),
    F("BANK", "STRING(150)"),
    F("GODOSN", "STRING(25)"),
    F("DOP", "STRING(1000)"),
    F("REGNOM", "STRING(50)"),
    F("NUMLIC", "STRING(50)"),
    F("SERIA", "STRING(10)"),
    F("DATLIC", "LONG"),
    F("DATENDLIC", "LONG"),
    F("USERID", "STRING(20)"),
    F("DAT", "DATE"),
    F("INN", "STRING(50)"),
    F("ADDRF", "STRING(120)"),
    F("KG", "STRING(10)"),
    F("KPP", "STRING(20)"),
    F("SYSPRNEW", "LONG"),
    F("DEL", "STRING(1)"),
};
constexpr Key kP1PREDKeys[] = {
    K("KSYSPR", "SYSPR", kOpt | kNocase),
    K("KNAME", "NAME", kDup | kOpt | kNocase),
};
// The alias APRED uses this layout as well, so field or key changes here reach that declaration
// too.
constexpr Layout kP1PRED{kP1PREDFields, kP1PREDKeys};

// P2CONCERN: 8 bytes
constexpr Field kP2CONCERNFields[] = {
    F("SYSPRE", "LONG"),
    F("SYSPR", "LONG"),
};
// KCC spans both LONG fields, SYSPRE first, which accounts for the stated 8 bytes.
constexpr Key kP2CONCERNKeys[] = {
    K("KCC", "SYSPRE SYSPR", kOpt | kNocase),
};
constexpr Layout kP2CONCERN{kP2CONCERNFields, kP2CONCERNKeys};

// P2IMAGE: 188 bytes
constexpr Field kP2IMAGEFields[] = {
    F("SYSPR", "LONG"),
    F("ID", "LONG"),
    F("NAME", "STRING(100)"),
    F("FILENAME", "STRING(80)"),
};
constexpr Key kP2IMAGEKeys[] = {
    K("KNUM", "SYSPR ID", kOpt | kNocase),
};
// The stated 188 bytes are two LONG of 4 each, STRING(100) 100 and STRING(80) 80.
constexpr Layout kP2IMAGE{kP2IMAGEFields, kP2IMAGEKeys};

// P2ORGAN: 2273 bytes
constexpr Field kP2ORGANFields[] = {
    F("DAT", "LONG"),
    F("SYSNUM", "LONG"),
    F("OKPO", "STRING(11)"),
    F("KFC", "STRING(10)"),
    F("KOPF", "STRING(10)"),
    F("OKOGU", "STRING(10)"),
    F("NAME", "STRING(125)"),
    F("ENAME", "STRING(125)"),
    F("LNAME", "STRING(25)"),
    F("ELNAME", "STRING(25)"),
    F("OKCM", "STRING(2)"),
    F("REGION", "STRING(4)"),
    F("ROION", "STRING(6)"),
    F("SITY", "STRING(50)"),
    F("INDEX", "STRING(6)"),
    F("ADDR", "STRING(60)"),
    F("EADDR", "STRING(60)"),
    F("FIOR", "STRING(120)"),
    F("TLR", "STRING(60)"),
    F("FIOK", "STRING(120)"),
    F("TL", "STRING(60)"),
    F("TT", "STRING(22)"),
    F("ML", "STRING(22)"),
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
    F("USERID", "STRING(20)"),
    F("KG", "STRING(10)"),
};
// KNAME has no kDup here, while P1PRED's KNAME carries it.
constexpr Key kP2ORGANKeys[] = {
    K("KSYSNUM", "SYSNUM", kOpt | kNocase),
    K("KNAME", "NAME", kOpt | kNocase),
};
// The alias AP2ORGAN uses this layout, so a change here also changes that declaration.
constexpr Layout kP2ORGAN{kP2ORGANFields, kP2ORGANKeys};

// P4GOBOROT: 24 bytes
constexpr Field kP4GOBOROTFields[] = {
    F("SYSPR", "LONG"),
    F("GOD", "LONG"),
    F("OB", "LONG"),
    F("OBMT", "LONG"),
    F("RAB", "LONG"),
    F("RABMT", "LONG"),
};
constexpr Key kP4GOBOROTKeys[] = {
    K("KKOD", "SYSPR GOD", kOpt | kNocase),
};
constexpr Layout kP4GOBOROT{kP4GOBOROTFields, kP4GOBOROTKeys};

// P5LIZVIDD: 94 bytes
constexpr Field kP5LIZVIDDFields[] = {
    F("SYSPR", "LONG"),
    F("DATLIC", "LONG"),
    F("REGNOM", "STRING(50)"),
    F("KOD", "LONG"),
    F("IDLD", "STRING(32)"),
};
constexpr Key kP5LIZVIDDKeys[] = {
    K("KKL", "SYSPR DATLIC REGNOM KOD", kOpt | kNocase),
    K("KKOD", "KOD", kDup | kOpt | kNocase),
    K("KIDVD", "IDLD", kOpt | kNocase),
};
// The stated 94 bytes are LONG 4, LONG 4, STRING(50) 50, LONG 4 and STRING(32) 32.
constexpr Layout kP5LIZVIDD{kP5LIZVIDDFields, kP5LIZVIDDKeys};

// P5OKVED: 24 bytes
constexpr Field kP5OKVEDFields[] = {
    F("SYSPR", "LONG"),
    F("OKVED", "STRING(20)"),
};
constexpr Key kP5OKVEDKeys[] = {
    K("KID", "SYSPR OKVED", kOpt | kNocase),
};
// P5OKVEDO uses this layout as well. The stated 24 bytes are LONG 4 plus STRING(20) 20.
constexpr Layout kP5OKVED{kP5OKVEDFields, kP5OKVEDKeys};

// P5OKVEDO: 24 bytes; the layout of P5OKVED.

// P5VIDD: 8 bytes
constexpr Field kP5VIDDFields[] = {
    F("SYSPR", "LONG"),
    F("KOD", "LONG"),
};
constexpr Key kP5VIDDKeys[] = {
    K("KID", "SYSPR KOD", kOpt | kNocase),
    K("KKOD", "KOD", kDup | kOpt | kNocase),
};
constexpr Layout kP5VIDD{kP5VIDDFields, kP5VIDDKeys};

// PP1SERT: 707 bytes
constexpr Field kPP1SERTFields[] = {
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
    F("SYSMT", "LONG"),
    F("NUMSORT", "STRING(50)"),
    F("DATSORT", "LONG"),
    F("DATEND", "LONG"),
    F("SYSPRVID", "LONG"),
    F("NUMLISH", "STRING(50)"),
    F("DATLISH", "LONG"),
    F("DATSTART", "LONG"),
    F("SALES", "LONG"),
    F("NUMCAT", "STRING(30)"),
    F("NUMISO", "STRING(50)"),
    F("DATISO", "LONG"),
    F("DATENDISO", "LONG"),
    F("SYSPRISO", "LONG"),
    F("KODRISC", "STRING(4)"),
    F("NADZOR", "BYTE"),
    F("KODSP", "LONG"),
    F("NUMREG", "STRING(50)"),
    F("DATREG", "LONG"),
    F("DOP", "STRING(150)"),
    F("USERID", "STRING(4)"),
    F("DAT", "LONG"),
    F("NUMC", "STRING(50)"),
    F("DATENDC", "LONG"),
    F("SYSPRC", "LONG"),
    F("EKPAR1", "STRING(100)"),
    F("EKPAR2", "STRING(100)"),
};
// Of the seven keys, KPREPRO and KID have no kDup; the other five each carry kDup.
constexpr Key kPP1SERTKeys[] = {
    K("KPRED", "SYSPR", kDup | kOpt | kNocase),
    K("KPROD", "SYSMT", kDup | kOpt | kNocase),
    K("KPREPRO", "SYSPR SYSMT", kOpt | kNocase),
    K("KID", "ID", kOpt | kNocase),
    K("KRISC", "KODRISC", kDup | kOpt | kNocase),
    K("KVIDAN", "SYSPRVID", kDup | kOpt | kNocase),
    K("KSYSC", "SYSPRC", kDup | kOpt | kNocase),
};
constexpr Layout kPP1SERT{kPP1SERTFields, kPP1SERTKeys};

// PP3UPOST: 594 bytes
constexpr Field kPP3UPOSTFields[] = {
    F("ID", "LONG"),
    F("DATCENA", "LONG"),
    F("CENA", "REAL"),
    F("CENAUE", "REAL"),
    F("UPAK", "LONG"),
    F("PART", "LONG"),
    F("PPART", "REAL"),
    F("PRCENA", "STRING(20)"),
    F("OPLATA", "STRING(255)"),
    F("DOPUSL", "STRING(255)"),
    F("DAT", "LONG"),
    F("VL", "STRING(20)"),
};
// The "-" before DATCENA marks that component as descending, the only one in this file. For
// example, two records with ID 5 and DATCENA 100 and 200 come in the order 200, then 100.
constexpr Key kPP3UPOSTKeys[] = {
    K("KKOD", "ID -DATCENA", kDup | kOpt | kNocase),
};
constexpr Layout kPP3UPOST{kPP3UPOSTFields, kPP3UPOSTKeys};

// PP4GAROBSL: 8 bytes
constexpr Field kPP4GAROBSLFields[] = {
    F("ID", "LONG"),
    F("SYSPR", "LONG"),
};
// KKOD spans both fields and still carries kDup. KSERV uses SYSPR alone and has no kDup.
constexpr Key kPP4GAROBSLKeys[] = {
    K("KKOD", "ID SYSPR", kDup | kOpt | kNocase),
    K("KSERV", "SYSPR", kOpt | kNocase),
};
constexpr Layout kPP4GAROBSL{kPP4GAROBSLFields, kPP4GAROBSLKeys};

// PP5GOBJEM: 12 bytes
constexpr Field kPP5GOBJEMFields[] = {
    F("ID", "LONG"),
    F("GOD", "LONG"),
    F("OB", "LONG"),
};
constexpr Key kPP5GOBJEMKeys[] = {
    K("KKOD", "ID GOD", kOpt | kNocase),
};
constexpr Layout kPP5GOBJEM{kPP5GOBJEMFields, kPP5GOBJEMKeys};

// PPROST: 259 bytes
constexpr Field kPPROSTFields[] = {
    F("PP", "LONG"),
    F("NAME", "STRING(255)"),
};
constexpr Key kPPROSTKeys[] = {
    K("KPP", "PP", kOpt | kNocase),
};
// The stated 259 bytes are LONG 4 plus STRING(255) 255.
constexpr Layout kPPROST{kPPROSTFields, kPPROSTKeys};
// clang-format on

}  // namespace vrk::layouts::vrkcvt191
