// The declarations of each program, in the program's own order, and the
// look-up functions over them.
#include <array>

#include "layouts/layout_data.h"
#include "layouts/layouts.h"
#include "storage/text1251.h"

namespace vrk::layouts {

namespace {

// A table stored in its database file under a name other than the label:
// old layouts, the step converters' own labels and mixed-case names.
constexpr Declaration Stored(std::string_view label, std::string_view prefix, const Layout& layout,
                             std::string_view table_name) {
  // Plain brace entries give only label, prefix and layout; Stored also spells out kStandardAttrs,
  // the Tps driver and the name the table is stored under. Label, prefix and stored name may all
  // differ: AA17VDO has prefix AA17VO and is stored under AA17VD. Several labels can reach one
  // stored table: AA1OKVO and AA1OKV both give AA1okv, and in stepcvt172 RO1O and RO1 both give
  // AA_RO1. The stored name is kept as written, mixed case included, and Find and FindDeclaration
  // never look at it because they compare labels only.
  return Declaration{label, prefix, &layout, kStandardAttrs, Driver::Tps, table_name};
}

// A second declaration of the partner's table under another label and prefix;
// it shares the partner's layout and NAME variable.
constexpr Declaration Alias(std::string_view label, std::string_view prefix, const Layout& layout,
                            std::string_view partner) {
  // The partner label is passed twice: once in the slot Stored uses for the stored table name, and
  // once in one more trailing field. ProgramTables treats a declaration with a non-empty alias_of
  // as an alias and finds its partner by label with case ignored. It throws std::logic_error when
  // no label matches, so each partner named here must be a label of the same array; AAA18, for
  // example, needs AA18 in kVrkcvt191. The alias keeps its own label and prefix: ABB4 has prefix
  // AB4, while BB4 has BB4.
  return Declaration{label, prefix, &layout, kStandardAttrs, Driver::Tps, partner, partner};
}

// clang-format off
// vrkcvt191: the application's tables in registry order (ordinals 1 to 212),
// then the nine work tables of the support library.
constexpr Declaration kVrkcvt191[] = {
    {"S6NSKAT", "S6", &vrkcvt191::kS6NSKAT},
    {"AA1L", "AL1L", &vrkcvt191::kAA1L},
    Stored("AA1O", "AA1O", vrkcvt191::kAA1O, "AA1"),
    Stored("AA10O", "AA10O", vrkcvt191::kAA10O, "AA10"),
    {"VERSIA", "VER", &vrkcvt191::kVERSIA},
    Stored("AA11O", "AA11O", vrkcvt191::kAA11O, "AA11"),
    {"AA10", "AA10", &vrkcvt191::kAA10},
    {"AA15D", "AA15D", &vrkcvt191::kAA15D},
    Stored("AA12O", "AA12O", vrkcvt191::kAA12O, "AA12"),
    Stored("AA13O", "AA13O", vrkcvt191::kAA13O, "AA13"),
    {"AA_RO1", "RO1", &vrkcvt191::kAA_RO1},
    Stored("AA131O", "AA131O", vrkcvt191::kAA131O, "AA131"),
    {"AA13", "AA13", &vrkcvt191::kAA13},
    Stored("AA132O", "AA132O", vrkcvt191::kAA132O, "AA132"),
    {"AA131", "AA131", &vrkcvt191::kAA131},
    {"AA15", "AA154", &vrkcvt191::kAA15},
    Stored("AA15OO", "AA15OO", vrkcvt191::kAA15OO, "AA15"),
    {"AA132", "AA132", &vrkcvt191::kAA132},
    {"AA1", "AA1", &vrkcvt191::kAA1},
    Stored("AA150O", "AA150O", vrkcvt191::kAA150O, "AA150"),
    Stored("AA15O", "AA15O", vrkcvt191::kAA15O, "AA15"),
    {"AA150", "AA150", &vrkcvt191::kAA150},
    {"AA155", "AA155", &vrkcvt191::kAA155},
    Stored("AA152O", "AA152O", vrkcvt191::kAA152O, "AA152"),
    Stored("AA151O", "AA151O", vrkcvt191::kAA151O, "AA151"),
    Stored("AA153O", "AA153O", vrkcvt191::kAA152O, "AA153"),
    Stored("AA155OO", "AA155OO", vrkcvt191::kAA155OO, "AA155"),
    Stored("AA155O", "AA155O", vrkcvt191::kAA155O, "AA155"),
    {"AA152", "AA152", &vrkcvt191::kAA152},
    Stored("AA156O", "AA156O", vrkcvt191::kAA156O, "AA156"),
    Stored("AA15DO", "AA15DO", vrkcvt191::kAA15DO, "AA15D"),
    {"AA156", "AA156", &vrkcvt191::kAA156},
    {"RASH", "RAS", &vrkcvt191::kRASH},
    Stored("AA15SO", "AA15SO", vrkcvt191::kAA15SO, "AA15S"),
    {"AA153", "AA153", &vrkcvt191::kAA152},
    Stored("AA15VO", "AA15VO", vrkcvt191::kAA15VO, "AA15V"),
    {"AA17", "AA17", &vrkcvt191::kAA17},
    Stored("AA16O", "AA16O", vrkcvt191::kAA16O, "AA16"),
    {"AA15S", "AA15S", &vrkcvt191::kAA15S},
    Stored("AA17O", "AA17O", vrkcvt191::kAA17O, "AA17"),
    {"AA15V", "AA15V", &vrkcvt191::kAA15V},
    Stored("AA17VDO", "AA17VO", vrkcvt191::kAA17VDO, "AA17VD"),
    {"AA17VD", "AA17V", &vrkcvt191::kAA17VD},
    Stored("AA18O", "AA18O", vrkcvt191::kAA18O, "AA18"),
    {"AA151", "AA151", &vrkcvt191::kAA151},
    {"AA18", "AA18", &vrkcvt191::kAA18},
    Stored("AA1OKVO", "AA1OK1O", vrkcvt191::kAA1OKVO, "AA1okv"),
    Stored("AA1OKV", "AA1OK1", vrkcvt191::kAA1OKV, "AA1okv"),
    Stored("AA1ORO", "AA1ORO", vrkcvt191::kAA1ORO, "AA1or"),
    {"P5OKVED", "P5VED", &vrkcvt191::kP5OKVED},
    {"AA3", "AA3", &vrkcvt191::kAA3},
    Stored("AA3O", "AA3O", vrkcvt191::kAA3O, "AA3"),
    {"STAT", "ST", &vrkcvt191::kSTAT},
    Stored("AA_R1O", "AAR1O", vrkcvt191::kAA_R1O, "AA_R1"),
    {"AA11", "AA11", &vrkcvt191::kAA11},
    Stored("AA_RO1O", "RO1O", vrkcvt191::kAA_RO1O, "AA_RO1"),
    {"AA12", "AA12", &vrkcvt191::kAA12},
    {"AA16", "AA16", &vrkcvt191::kAA16},
    {"AA_RO1LIZ", "AL", &vrkcvt191::kAA_RO1LIZ},
    {"AA_RO1LIZD", "ALD", &vrkcvt191::kAA_RO1LIZD},
    {"AA_RO1VD", "AV", &vrkcvt191::kAA_RO1VD},
    {"AA_RO1LIZVID", "ALV", &vrkcvt191::kAA_RO1LIZVID},
    {"AA_RO1OKV", "AA1ROKV", &vrkcvt191::kAA_RO1OKV},
    Stored("AA_RO2O", "RO2O", vrkcvt191::kAA_RO2O, "AA_RO2"),
    Stored("AA1OR", "AA1OR", vrkcvt191::kAA1OR, "AA1or"),
    Stored("AKTO", "AKTO", vrkcvt191::kAKTO, "AKT"),
    {"AKT1", "AKT1", &vrkcvt191::kAKT1},
    {"AKT2", "AKT2", &vrkcvt191::kAKT1},
    {"AKTS", "AKTS", &vrkcvt191::kAKTS},
    Stored("AKTSO", "AKTSO", vrkcvt191::kAKTSO, "AKTS"),
    {"AN0", "AN0", &vrkcvt191::kAN0},
    Stored("AN0O", "AN0O", vrkcvt191::kAN0O, "AN0"),
    {"AN1", "AN1", &vrkcvt191::kAN1},
    Stored("AN1O", "AN1O", vrkcvt191::kAN1O, "AN1"),
    {"AN2", "AN2", &vrkcvt191::kAN2},
    {"AN21", "AN21", &vrkcvt191::kAN21},
    Stored("AN2O", "AN2O", vrkcvt191::kAN2O, "AN2"),
    {"AN22", "AN22", &vrkcvt191::kAN22},
    Stored("AN22O", "AN22O", vrkcvt191::kAN22O, "AN22"),
    {"AO8A", "A8A", &vrkcvt191::kAO8A},
    {"AOC1", "AOC1", &vrkcvt191::kAOC1},
    {"AOC11", "AOC11", &vrkcvt191::kAOC11},
    {"AOC11B", "AOC11B", &vrkcvt191::kAOC11B},
    {"AOC1B", "AOC1B", &vrkcvt191::kAOC1B},
    {"AOC2", "AOC2", &vrkcvt191::kAOC2},
    {"AOC21", "AOC21", &vrkcvt191::kAOC21},
    {"AOC3", "AOC3", &vrkcvt191::kAOC3},
    {"AOC31", "AOC31", &vrkcvt191::kAOC31},
    {"AOD", "AOD", &vrkcvt191::kAOD},
    {"AA_RO2", "RO2", &vrkcvt191::kAA_RO2},
    {"B2P", "B2P", &vrkcvt191::kB2P},
    {"F121", "F121", &vrkcvt191::kF121},
    {"R2COMPL", "COM", &vrkcvt191::kR2COMPL},
    {"B2", "B2", &vrkcvt191::kB2},
    {"BB4G", "BB4G", &vrkcvt191::kBB4G},
    {"BB4P", "BB4P", &vrkcvt191::kBB4P},
    {"FIN", "F1", &vrkcvt191::kFIN},
    {"BB4X", "B4X", &vrkcvt191::kBB4X},
    {"BB5R", "B5R", &vrkcvt191::kBB5R},
    {"BB5P", "B5P", &vrkcvt191::kBB5P},
    {"BX", "BX", &vrkcvt191::kBX},
    {"BB6", "B6", &vrkcvt191::kBB6},
    {"BB8", "B8", &vrkcvt191::kBB8},
    {"R1R1", "R1", &vrkcvt191::kR1R1},
    {"BB6P", "B6P", &vrkcvt191::kBB6P},
    {"BB7P", "B7P", &vrkcvt191::kBB7P},
    {"BGX", "BGX", &vrkcvt191::kBGX},
    {"BB7", "B7", &vrkcvt191::kBB6},
    {"D1", "D1", &vrkcvt191::kD1},
    {"S1OKSM", "S1", &vrkcvt191::kS1OKSM},
    {"SMU1", "SMU1", &vrkcvt191::kSMU1},
    {"CL1", "CL1", &vrkcvt191::kCL1},
    {"BB4", "BB4", &vrkcvt191::kBB4},
    {"P4GOBOROT", "GOBR", &vrkcvt191::kP4GOBOROT},
    {"D1T", "D1T", &vrkcvt191::kD1T},
    {"PP5GOBJEM", "GOBM", &vrkcvt191::kPP5GOBJEM},
    {"DS1", "DS1", &vrkcvt191::kDS1},
    {"DP3", "DP3", &vrkcvt191::kDP3},
    Stored("F11O", "F11O", vrkcvt191::kF11O, "F11"),
    {"CL2", "CL2", &vrkcvt191::kCL2},
    Stored("F12O", "F12O", vrkcvt191::kF12O, "F12"),
    {"CL3", "CL3", &vrkcvt191::kCL3},
    {"DP", "DP", &vrkcvt191::kDP},
    Stored("F13O", "F13O", vrkcvt191::kF13O, "F13"),
    {"F130", "F130", &vrkcvt191::kF130},
    {"F11", "F11", &vrkcvt191::kF11},
    {"F12", "F12", &vrkcvt191::kF12},
    {"F13", "F13", &vrkcvt191::kF13},
    {"DVHIST", "DVH", &vrkcvt191::kDVHIST},
    {"CL5", "CL5", &vrkcvt191::kCL5},
    {"F131", "F131", &vrkcvt191::kF131},
    {"R1X", "R1X", &vrkcvt191::kR1X},
    {"FIN2", "F2", &vrkcvt191::kFIN2},
    {"K1", "K1", &vrkcvt191::kK1},
    {"B2M", "B2M", &vrkcvt191::kF121},
    {"LM", "LM", &vrkcvt191::kLM},
    {"LV", "LV", &vrkcvt191::kLV},
    {"LOV", "LOV", &vrkcvt191::kLOV},
    {"P1LIZD", "P1LD", &vrkcvt191::kP1LIZD},
    {"CL4", "CL4", &vrkcvt191::kCL4},
    {"P1LIZ", "P1L", &vrkcvt191::kP1LIZ},
    {"DS2", "DS2", &vrkcvt191::kDS2},
    {"DV", "DV", &vrkcvt191::kDV},
    {"P5VIDD", "P5V", &vrkcvt191::kP5VIDD},
    {"S4VIDD", "S4", &vrkcvt191::kS4VIDD},
    {"AA_RO1OK", "AA1ROK", &vrkcvt191::kAA_RO1OK},
    {"P5OKVEDO", "P5VEDO", &vrkcvt191::kP5OKVED},
    {"R1VIDD", "R1V", &vrkcvt191::kR1VIDD},
    {"P5LIZVIDD", "P5LV", &vrkcvt191::kP5LIZVIDD},
    {"S2OKATO", "S2", &vrkcvt191::kS2OKATO},
    {"R1R2", "R2", &vrkcvt191::kR1R2},
    {"S3OKP", "S3", &vrkcvt191::kS3OKP},
    {"R1REGCI", "RCI", &vrkcvt191::kR1REGCI},
    {"P1PRED", "P1P", &vrkcvt191::kP1PRED},
    {"R2IMAGE", "R2I", &vrkcvt191::kR2IMAGE},
    {"R1REG", "RG", &vrkcvt191::kR1REG},
    {"R2CIZM", "VC", &vrkcvt191::kR2CIZM},
    {"AKT", "AKT", &vrkcvt191::kAKT},
    {"PP1SERT", "PR1", &vrkcvt191::kPP1SERT},
    {"S11KOPF", "S11P", &vrkcvt191::kS11KFC},
    {"P2CONCERN", "CON", &vrkcvt191::kP2CONCERN},
    {"P2IMAGE", "P2I", &vrkcvt191::kP2IMAGE},
    {"S11KFC", "S11K", &vrkcvt191::kS11KFC},
    {"PPROST", "PP", &vrkcvt191::kPPROST},
    {"R2PMU", "R2P", &vrkcvt191::kR2PMU},
    {"S5RISK", "S5", &vrkcvt191::kR1CP},
    {"R1PROD", "PRO", &vrkcvt191::kR1PROD},
    {"S11OKOGU", "S11U", &vrkcvt191::kS11OKOGU},
    {"S11OKVED", "S11V", &vrkcvt191::kS11OKVED},
    {"S7ED", "S7", &vrkcvt191::kS7ED},
    {"S23OKATOR", "S23", &vrkcvt191::kS23OKATOR},
    {"S21OKER", "S21", &vrkcvt191::kS21OKER},
    {"S9GO", "S9", &vrkcvt191::kS9GO},
    {"S3OKOFG", "S311", &vrkcvt191::kS3OKOFG},
    {"S3OKOF", "S31", &vrkcvt191::kS3OKOF},
    {"BB5", "B5", &vrkcvt191::kBB5},
    {"BB3", "BB3", &vrkcvt191::kBB3},
    {"R1CP", "CP", &vrkcvt191::kR1CP},
    {"S4VIDDOC", "S41", &vrkcvt191::kS4VIDD},
    {"S4SP", "S4S", &vrkcvt191::kS4SP},
    {"P2ORGAN", "P2R", &vrkcvt191::kP2ORGAN},
    {"PP3UPOST", "UPO", &vrkcvt191::kPP3UPOST},
    {"S7EDG", "S71", &vrkcvt191::kS7EDG},
    {"S10SOST", "S10", &vrkcvt191::kS10SOST},
    {"SVAL", "V", &vrkcvt191::kSVAL},
    {"S9PC", "PC", &vrkcvt191::kS9PC},
    {"SMU2", "SMU2", &vrkcvt191::kSMU2},
    {"SVIZ", "SVIZ", &vrkcvt191::kSVIZ},
    {"SMU3", "SMU3", &vrkcvt191::kSMU3},
    {"PP4GAROBSL", "GAR", &vrkcvt191::kPP4GAROBSL},
    {"XASCI", "XAS", &vrkcvt191::kXASCI, kCreate | kThread, Driver::Ascii},
    {"XTEMP", "X", &vrkcvt191::kXTEMP, kCreate | kThread},
    {"ZGUSER", "ZGU", &vrkcvt191::kZGUSER},
    {"ZG2", "ZG2", &vrkcvt191::kZG2},
    {"ZF00", "ZF00", &vrkcvt191::kZF00},
    {"ZG1", "ZG1", &vrkcvt191::kZG1},
    {"ZF2", "ZF2", &vrkcvt191::kZF2},
    {"ZF1", "ZF1", &vrkcvt191::kZF1},
    {"ZF0", "ZF0", &vrkcvt191::kZF0},
    {"ZG12", "ZG12", &vrkcvt191::kZG12},
    {"ZUSER", "ZUS", &vrkcvt191::kZUSER},
    {"AA_R1", "AAR1", &vrkcvt191::kAA_R1},
    Alias("AAA18", "AAA18", vrkcvt191::kAA18, "AA18"),
    Alias("AAA17", "AAA17", vrkcvt191::kAA17, "AA17"),
    Alias("AAA11", "AAA11", vrkcvt191::kAA11, "AA11"),
    Alias("AAA10", "AAA10", vrkcvt191::kAA10, "AA10"),
    Alias("ABB5", "ABB5", vrkcvt191::kBB5, "BB5"),
    Alias("ABB4", "AB4", vrkcvt191::kBB4, "BB4"),
    Alias("AP2ORGAN", "AP2", vrkcvt191::kP2ORGAN, "P2ORGAN"),
    Alias("APROD", "AP", vrkcvt191::kR1PROD, "R1PROD"),
    Alias("AAA1", "AAA1", vrkcvt191::kAA1, "AA1"),
    Alias("APRED", "APR", vrkcvt191::kP1PRED, "P1PRED"),
    // Work tables of the support library.
    {"PROPS", "P_", &vrkcvt191::kPROPS, kCreate | kThread},
    {"ZOBJ", "ZOBJ", &vrkcvt191::kZOBJ},
    {"SYSTAB", "SS_", &vrkcvt191::kSYSTAB},
    {"ZDOS", "ZDO", &vrkcvt191::kZDOS, kCreate | kThread, Driver::Dos},
    {"ZASCI", "ZAS", &vrkcvt191::kZASCI, kCreate | kThread, Driver::Ascii},
    {"ZSQG", "ZSQG", &vrkcvt191::kZSQG},
    {"ZSQGP", "ZSQP", &vrkcvt191::kZSQGP},
    {"ZFF", "ZFF", &vrkcvt191::kZFF},
    {"ZSQL", "ZSQ", &vrkcvt191::kZSQL},
};

// stepcvt15: the 1.5 (old) and 1.6 (new) layouts, table by table.
constexpr Declaration kStepcvt15[] = {
    Stored("AA1O", "AA1O", stepcvt15::kAA1O, "AA1"),
    {"AA1", "AA1", &stepcvt15::kAA1},
    {"AA10", "AA10", &vrkcvt191::kAA10O},
    Stored("AA11O", "AA11O", stepcvt15::kAA11O, "AA11"),
    {"AA11", "AA11", &stepcvt15::kAA11},
    Stored("AA12O", "AA12O", stepcvt15::kAA12O, "AA12"),
    {"AA12", "AA12", &stepcvt15::kAA12},
    Stored("AA15O", "AA15O", stepcvt15::kAA15O, "AA15"),
    {"AA15", "AA15", &stepcvt15::kAA15},
    Stored("AA150O", "AA150O", stepcvt15::kAA150O, "AA150"),
    {"AA150", "AA150", &vrkcvt191::kAA150O},
    Stored("AA151O", "AA151O", stepcvt15::kAA151O, "AA151"),
    {"AA151", "AA151", &vrkcvt191::kAA151O},
    Stored("AA152O", "AA152O", stepcvt15::kAA152O, "AA152"),
    {"AA152", "AA152", &vrkcvt191::kAA152O},
    Stored("AA153O", "AA153O", stepcvt15::kAA152O, "AA153"),
    {"AA153", "AA153", &vrkcvt191::kAA152O},
    Stored("AA154O", "AA154O", stepcvt15::kAA154O, "AA154"),
    {"AA154", "AA154", &stepcvt15::kAA154},
    Stored("AA155O", "AA155O", stepcvt15::kAA155O, "AA155"),
    {"AA155", "AA155", &stepcvt15::kAA155},
    Stored("AA156O", "AA156O", stepcvt15::kAA156O, "AA156"),
    {"AA156", "AA156", &stepcvt15::kAA156},
    Stored("AA16O", "AA16O", stepcvt15::kAA16O, "AA16"),
    {"AA16", "AA16", &stepcvt15::kAA16},
    Stored("AA18O", "AA18O", stepcvt15::kAA18O, "AA18"),
    {"AA18", "AA18", &vrkcvt191::kAA18O},
    Stored("AA3O", "AA3O", stepcvt15::kAA3O, "AA3"),
    {"AA3", "AA3", &vrkcvt191::kAA3O},
    Stored("RO", "RO", stepcvt15::kRO, "AA_RO1"),
    Stored("RO1", "RO1", stepcvt15::kRO1, "AA_RO1"),
    Stored("E1", "E1", stepcvt15::kE1, "E11"),
    Stored("E2", "E2", stepcvt15::kE2, "E12"),
    Stored("E3", "E3", stepcvt15::kE3, "E13"),
    {"F11", "F11", &vrkcvt191::kF11O},
    {"F12", "F12", &vrkcvt191::kF12O},
    {"F121", "F121", &stepcvt15::kF121},
    {"F13", "F13", &vrkcvt191::kF13O},
    {"F131", "F131", &vrkcvt191::kF131},
    {"BB4", "BB4", &stepcvt15::kBB4},
    Stored("B5", "B5", stepcvt15::kB5, "BB5"),
    {"B2", "B2", &stepcvt15::kB2},
};

// stepcvt172: the 1.72 (old) and 1.81 (new) layouts, table by table.
constexpr Declaration kStepcvt172[] = {
    Stored("AA1OL", "AA1OL", stepcvt172::kAA1OL, "AA1"),
    {"AA1", "AA1", &vrkcvt191::kAA1O},
    Stored("AA11O", "AA11O", stepcvt15::kAA11, "AA11"),
    {"AA11", "AA11", &vrkcvt191::kAA11O},
    Stored("AA12O", "AA12O", stepcvt15::kAA12, "AA12"),
    {"AA12", "AA12", &vrkcvt191::kAA12O},
    Stored("AA15O", "AA15O", stepcvt16::kAA15, "AA15"),
    {"AA15", "AA15", &vrkcvt191::kAA15O},
    {"AA154", "AA154", &stepcvt15::kAA154},
    Stored("AA155O", "AA155O", stepcvt15::kAA155, "AA155"),
    {"AA155", "AA155", &vrkcvt191::kAA155O},
    Stored("AA156O", "AA156O", stepcvt15::kAA156, "AA156"),
    {"AA156", "AA156", &vrkcvt191::kAA156O},
    {"AA157", "AA157", &stepcvt16::kAA157},
    Stored("AA16O", "AA16O", stepcvt15::kAA16, "AA16"),
    {"AA16", "AA16", &vrkcvt191::kAA16O},
    Stored("AA1OK", "AA1OK", stepcvt172::kAA1OK, "AA1ok"),
    Stored("AA1OR", "AA1OR", vrkcvt191::kAA1ORO, "AA1or"),
    Stored("RO1O", "RO1O", stepcvt15::kRO1, "AA_RO1"),
    Stored("RO1", "RO1", vrkcvt191::kAA_RO1O, "AA_RO1"),
    Stored("VER", "VER", vrkcvt191::kVERSIA, "VERSIA"),
};

// stepcvt16: the 1.6 (old) and 1.7 (new) layouts.
constexpr Declaration kStepcvt16[] = {
    Stored("AA15O", "AA15O", stepcvt15::kAA15, "AA15"),
    {"AA15", "AA15", &stepcvt16::kAA15},
    Stored("AA157O", "AA157O", stepcvt16::kAA157O, "AA157"),
    {"AA157", "AA157", &stepcvt16::kAA157},
};

// convert: F121 of REG_MT.TPS, read in the older layout that stepcvt15
// writes and written in the newer one of the 1.81, 1.82 and 1.91 sets; neither
// declaration is THREAD, and IN cannot create its table.
constexpr Declaration kConvert[] = {
    {"IN", "IN", &stepcvt15::kF121, kReclaim, Driver::Tps, "F121"},
    {"F121", "F121", &vrkcvt191::kF121, kCreate | kReclaim},
};
// clang-format on

struct ProgramEntry {
  // The enumerator that Entry compares against; because Entry returns the first matching row, a
  // value listed twice would only ever reach its first row.
  Program program;
  // ProgramByName matches this byte for byte, so unlike labels it is case-sensitive; ProgramName
  // hands out a view of this literal, which stays valid for the whole run.
  std::string_view name;
  // Views one of the constexpr arrays above, which have static storage, so the span stays valid
  // after Entry returns. Its order is the order in which ProgramTables builds tables and the index
  // that at() counts by. An alias and its partner may point at the same Layout, as AAA18 and AA18
  // both use kAA18.
  std::span<const Declaration> declarations;
};

// Entry and ProgramByName scan this front to back; each Program enumerator needs a row here, and
// the array size 5 equals the rows listed. Program values are matched, not used as indexes, so the
// rows need not follow the enumeration: stepcvt16 sits after stepcvt172 and Entry still finds it.
constexpr std::array<ProgramEntry, 5> kPrograms = {{
    {Program::Vrkcvt191, "vrkcvt191", kVrkcvt191},
    {Program::Stepcvt15, "stepcvt15", kStepcvt15},
    {Program::Stepcvt172, "stepcvt172", kStepcvt172},
    {Program::Stepcvt16, "stepcvt16", kStepcvt16},
    {Program::Convert, "convert", kConvert},
}};

// Linear search over the five rows; it returns a reference into kPrograms rather than a copy, so
// the name and span that ProgramName and Declarations take from it stay valid.
const ProgramEntry& Entry(Program program) {
  for (const ProgramEntry& e : kPrograms)
    if (e.program == program) return e;
  // Keeps a valid reference on every path; a Program value with no row would get vrkcvt191's name
  // and declarations.
  return kPrograms[0];  // not reached: every enumerator has an entry
}

}  // namespace

// Goes through Entry, so ProgramName(Program::Stepcvt16) gives "stepcvt16". The view points at a
// string literal, so it needs no owner and outlives any later call.
std::string_view ProgramName(Program program) { return Entry(program).name; }

// Inverse of ProgramName over the same rows, matching the whole name exactly: "stepcvt172" gives
// Program::Stepcvt172, while "Stepcvt172" and "stepcvt17" both give std::nullopt.
std::optional<Program> ProgramByName(std::string_view name) {
  // std::string_view equality needs the same length and the same bytes, so neither a prefix nor a
  // case-folded match counts.
  for (const ProgramEntry& e : kPrograms)
    if (e.name == name) return e.program;
  return std::nullopt;
}

// Returns the program's array in declaration order as a view, not a copy: stepcvt16 yields four
// declarations and convert two. ProgramTables reads it once in its constructor and makes one Table
// per element, so this count is what its size() reports. Entries may carry attributes and a driver
// beyond label, prefix and layout: XASCI passes kCreate | kThread with Driver::Ascii, and
// convert's IN passes kReclaim with Driver::Tps.
std::span<const Declaration> Declarations(Program program) { return Entry(program).declarations; }

// Compares labels only, never stored table names, with letter case ignored, and returns a pointer
// into the static array. In convert, IN is stored under F121, yet
// FindDeclaration(Program::Convert, "f121") returns the second entry, whose label is F121. In
// stepcvt15, "aa1" finds the AA1 entry rather than AA1O, although AA1O is stored under AA1. A
// label of another program gives nullptr: "VERSIA" is found in vrkcvt191 but not in stepcvt172,
// which declares that table as VER.
const Declaration* FindDeclaration(Program program, std::string_view label) {
  // Declaration order decides ties: a label present twice resolves to its earlier entry, just as
  // in ProgramTables::Find.
  for (const Declaration& d : Declarations(program))
    if (EqualsIgnoreCase1251(d.label, label)) return &d;
  // Callers must test for nullptr, because nothing here throws on an unknown label, whereas
  // ProgramTables::operator[] throws std::out_of_range.
  return nullptr;
}

}  // namespace vrk::layouts
