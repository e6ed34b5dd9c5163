// Checks the compiled-in declarations of the five programs against the layout
// tables they were transcribed from: the record size and field count that each
// layout table states, its number of keys, the program order, the prefixes,
// the layouts that the tables call identical, attributes, drivers and the
// names of the tables in their database files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "layouts/layouts.h"
#include "storage/declaration.h"
#include "storage/text1251.h"

namespace vrk::layouts {
namespace {

// One declaration as its layout table states it. -1: not stated, for a
// declaration that takes the fields and keys of another one.
struct Stated {
  // Label the program knows the declaration by. It is compared with Declaration::label position by
  // position in program order.
  std::string_view label;
  // Prefix as the table states it. It need not derive from the label: AA15 has prefix AA154, and
  // AA1L has AL1L.
  std::string_view prefix;
  // Byte length of one record. Both Layout::RecordSize() and ResolvedLayout::record_size() must
  // give this number, so the two computations have to agree, e.g. 65520 for ZASCI.
  uint32_t record_size;
  // Count of fields, or -1 where the table does not state it. A negative value skips the
  // comparison rather than failing it.
  int fields;
  // Count of keys, -1 likewise. Zero is a real count and is checked: VERSIA, XASCI, ZDOS and ZASCI
  // have no key.
  int keys;
};

// clang-format off
// vrkcvt191: the registry order, ordinals 1 to 212, then the nine work tables.
constexpr Stated kVrkcvt191[] = {
    {"S6NSKAT", "S6", 257, 2, 1},
    {"AA1L", "AL1L", 6470, 12, 2},
    {"AA1O", "AA1O", 4600, 46, 5},
    {"AA10O", "AA10O", 4506, 47, 5},
    {"VERSIA", "VER", 130, 1, 0},
    {"AA11O", "AA11O", 730, 11, 3},
    {"AA10", "AA10", 3791, 29, 3},
    {"AA15D", "AA15D", 566, 12, 2},
    {"AA12O", "AA12O", 68, 7, 1},
    {"AA13O", "AA13O", 497, 12, 2},
    {"AA_RO1", "RO1", 2522, 37, 4},
    {"AA131O", "AA131O", 337, 12, 3},
    {"AA13", "AA13", 537, 13, 2},
    {"AA132O", "AA132O", 317, 5, 3},
    {"AA131", "AA131", 453, 12, 3},
    {"AA15", "AA154", 4885, 99, 9},
    {"AA15OO", "AA15OO", 3597, 85, 9},
    {"AA132", "AA132", 379, 5, 4},
    {"AA1", "AA1", 4446, 42, 6},
    {"AA150O", "AA150O", 1428, 30, 3},
    {"AA15O", "AA15O", 3518, 80, 9},
    {"AA150", "AA150", 1426, 28, 3},
    {"AA155", "AA155", 829, 15, 3},
    {"AA152O", "AA152O", 194, 8, 1},
    {"AA151O", "AA151O", 574, 12, 3},
    {"AA153O", "AA153O", 194, -1, -1},
    {"AA155OO", "AA155OO", 586, 16, 2},
    {"AA155O", "AA155O", 530, 15, 1},
    {"AA152", "AA152", 193, 3, 1},
    {"AA156O", "AA156O", 729, 18, 2},
    {"AA15DO", "AA15DO", 568, 16, 2},
    {"AA156", "AA156", 731, 15, 1},
    {"RASH", "RAS", 825, 11, 1},
    {"AA15SO", "AA15SO", 374, 9, 1},
    {"AA153", "AA153", 193, -1, -1},
    {"AA15VO", "AA15VO", 76, 5, 2},
    {"AA17", "AA17", 1177, 8, 3},
    {"AA16O", "AA16O", 52, 7, 2},
    {"AA15S", "AA15S", 372, 7, 1},
    {"AA17O", "AA17O", 1088, 7, 2},
    {"AA15V", "AA15V", 112, 3, 3},
    {"AA17VDO", "AA17VO", 69, 4, 2},
    {"AA17VD", "AA17V", 64, 2, 2},
    {"AA18O", "AA18O", 238, 9, 2},
    {"AA151", "AA151", 746, 14, 4},
    {"AA18", "AA18", 242, 6, 2},
    {"AA1OKVO", "AA1OK1O", 31, 2, 1},
    {"AA1OKV", "AA1OK1", 60, 2, 1},
    {"AA1ORO", "AA1ORO", 22, 2, 1},
    {"P5OKVED", "P5VED", 24, 2, 1},
    {"AA3", "AA3", 1382, 16, 1},
    {"AA3O", "AA3O", 1620, 17, 1},
    {"STAT", "ST", 226, 4, 1},
    {"AA_R1O", "AAR1O", 260, 6, 3},
    {"AA11", "AA11", 826, 11, 3},
    {"AA_RO1O", "RO1O", 2482, 36, 3},
    {"AA12", "AA12", 144, 6, 2},
    {"AA16", "AA16", 84, 3, 2},
    {"AA_RO1LIZ", "AL", 6389, 10, 1},
    {"AA_RO1LIZD", "ALD", 173, 6, 1},
    {"AA_RO1VD", "AV", 15, 2, 2},
    {"AA_RO1LIZVID", "ALV", 69, 4, 1},
    {"AA_RO1OKV", "AA1ROKV", 31, 2, 1},
    {"AA_RO2O", "RO2O", 809, 9, 1},
    {"AA1OR", "AA1OR", 51, 2, 2},
    {"AKTO", "AKTO", 4016, 53, 2},
    {"AKT1", "AKT1", 393, 5, 1},
    {"AKT2", "AKT2", 393, -1, -1},
    {"AKTS", "AKTS", 1763, 30, 1},
    {"AKTSO", "AKTSO", 1745, 31, 1},
    {"AN0", "AN0", 335, 5, 3},
    {"AN0O", "AN0O", 319, 5, 2},
    {"AN1", "AN1", 1110, 11, 1},
    {"AN1O", "AN1O", 1154, 11, 2},
    {"AN2", "AN2", 297, 3, 1},
    {"AN21", "AN21", 502, 14, 1},
    {"AN2O", "AN2O", 462, 13, 1},
    {"AN22", "AN22", 290, 13, 2},
    {"AN22O", "AN22O", 252, 14, 2},
    {"AO8A", "A8A", 2992, 30, 3},
    {"AOC1", "AOC1", 8780, 83, 3},
    {"AOC11", "AOC11", 792, 24, 1},
    {"AOC11B", "AOC11B", 1063, 36, 1},
    {"AOC1B", "AOC1B", 7526, 58, 3},
    {"AOC2", "AOC2", 2647, 25, 3},
    {"AOC21", "AOC21", 493, 10, 1},
    {"AOC3", "AOC3", 4090, 44, 3},
    {"AOC31", "AOC31", 651, 17, 1},
    {"AOD", "AOD", 264, 3, 2},
    {"AA_RO2", "RO2", 817, 7, 1},
    {"B2P", "B2P", 42, 3, 4},
    {"F121", "F121", 84, 3, 2},
    {"R2COMPL", "COM", 267, 5, 3},
    {"B2", "B2", 543, 9, 3},
    {"BB4G", "BB4G", 257, 2, 1},
    {"BB4P", "BB4P", 259, 3, 1},
    {"FIN", "F1", 83, 3, 2},
    {"BB4X", "B4X", 8, 3, 3},
    {"BB5R", "B5R", 4, 2, 2},
    {"BB5P", "B5P", 8, 4, 2},
    {"BX", "BX", 410, 5, 3},
    {"BB6", "B6", 357, 3, 2},
    {"BB8", "B8", 357, 3, 1},
    {"R1R1", "R1", 6, 2, 2},
    {"BB6P", "B6P", 12, 8, 2},
    {"BB7P", "B7P", 6, 2, 2},
    {"BGX", "BGX", 204, 3, 2},
    {"BB7", "B7", 357, -1, -1},
    {"D1", "D1", 3006, 6, 3},
    {"S1OKSM", "S1", 450, 6, 4},
    {"SMU1", "SMU1", 512, 3, 1},
    {"CL1", "CL1", 257, 2, 1},
    {"BB4", "BB4", 3467, 25, 4},
    {"P4GOBOROT", "GOBR", 24, 6, 1},
    {"D1T", "D1T", 8, 4, 4},
    {"PP5GOBJEM", "GOBM", 12, 3, 1},
    {"DS1", "DS1", 610, 6, 2},
    {"DP3", "DP3", 8, 4, 2},
    {"F11O", "F11O", 259, 3, 3},
    {"CL2", "CL2", 259, 3, 1},
    {"F12O", "F12O", 238, 5, 3},
    {"CL3", "CL3", 261, 4, 1},
    {"DP", "DP", 8, 4, 2},
    {"F13O", "F13O", 295, 6, 4},
    {"F130", "F130", 289, 3, 1},
    {"F11", "F11", 262, 4, 3},
    {"F12", "F12", 240, 5, 3},
    {"F13", "F13", 584, 10, 4},
    {"DVHIST", "DVH", 14, 4, 1},
    {"CL5", "CL5", 474, 11, 3},
    {"F131", "F131", 66, 3, 2},
    {"R1X", "R1X", 414, 7, 4},
    {"FIN2", "F2", 793, 11, 3},
    {"K1", "K1", 193, 6, 1},
    {"B2M", "B2M", 84, -1, -1},
    {"LM", "LM", 68, 4, 2},
    {"LV", "LV", 4, 2, 2},
    {"LOV", "LOV", 38, 4, 6},
    {"P1LIZD", "P1LD", 166, 6, 1},
    {"CL4", "CL4", 267, 6, 3},
    {"P1LIZ", "P1L", 6382, 10, 1},
    {"DS2", "DS2", 4, 2, 2},
    {"DV", "DV", 6, 2, 2},
    {"P5VIDD", "P5V", 8, 2, 2},
    {"S4VIDD", "S4", 627, 5, 2},
    {"AA_RO1OK", "AA1ROK", 17, 2, 1},
    {"P5OKVEDO", "P5VEDO", 24, -1, -1},
    {"R1VIDD", "R1V", 40, 3, 3},
    {"P5LIZVIDD", "P5LV", 94, 5, 3},
    {"S2OKATO", "S2", 260, 6, 4},
    {"R1R2", "R2", 6, 2, 2},
    {"S3OKP", "S3", 523, 6, 1},
    {"R1REGCI", "RCI", 1996, 18, 1},
    {"P1PRED", "P1P", 2769, 42, 2},
    {"R2IMAGE", "R2I", 188, 4, 1},
    {"R1REG", "RG", 3475, 27, 4},
    {"R2CIZM", "VC", 293, 5, 2},
    {"AKT", "AKT", 4034, 52, 2},
    {"PP1SERT", "PR1", 707, 29, 7},
    {"S11KOPF", "S11P", 444, -1, -1},
    {"P2CONCERN", "CON", 8, 2, 1},
    {"P2IMAGE", "P2I", 188, 4, 1},
    {"S11KFC", "S11K", 444, 7, 2},
    {"PPROST", "PP", 259, 2, 1},
    {"R2PMU", "R2P", 10, 4, 2},
    {"S5RISK", "S5", 1259, -1, -1},
    {"R1PROD", "PRO", 2658, 38, 5},
    {"S11OKOGU", "S11U", 626, 6, 1},
    {"S11OKVED", "S11V", 881, 5, 1},
    {"S7ED", "S7", 209, 8, 2},
    {"S23OKATOR", "S23", 415, 9, 3},
    {"S21OKER", "S21", 420, 5, 1},
    {"S9GO", "S9", 50, 1, 1},
    {"S3OKOFG", "S311", 512, 3, 1},
    {"S3OKOF", "S31", 2020, 7, 2},
    {"BB5", "B5", 725, 9, 3},
    {"BB3", "BB3", 152, 2, 1},
    {"R1CP", "CP", 1259, 3, 1},
    {"S4VIDDOC", "S41", 627, -1, -1},
    {"S4SP", "S4S", 124, 2, 1},
    {"P2ORGAN", "P2R", 2273, 35, 2},
    {"PP3UPOST", "UPO", 594, 12, 1},
    {"S7EDG", "S71", 152, 2, 2},
    {"S10SOST", "S10", 178, 2, 1},
    {"SVAL", "V", 20, 1, 1},
    {"S9PC", "PC", 20, 1, 1},
    {"SMU2", "SMU2", 514, 4, 1},
    {"SVIZ", "SVIZ", 380, 2, 1},
    {"SMU3", "SMU3", 516, 5, 1},
    {"PP4GAROBSL", "GAR", 8, 2, 2},
    {"XASCI", "XAS", 4000, 1, 0},
    {"XTEMP", "X", 10375, 20, 5},
    {"ZGUSER", "ZGU", 88, 8, 1},
    {"ZG2", "ZG2", 1030, 9, 3},
    {"ZF00", "ZF00", 1261, 4, 1},
    {"ZG1", "ZG1", 1030, 9, 3},
    {"ZF2", "ZF2", 1771, 9, 2},
    {"ZF1", "ZF1", 1771, 9, 2},
    {"ZF0", "ZF0", 1272, 7, 2},
    {"ZG12", "ZG12", 1126, 9, 4},
    {"ZUSER", "ZUS", 30, 4, 2},
    {"AA_R1", "AAR1", 260, 6, 3},
    {"AAA18", "AAA18", 242, 6, 2},       // alias of AA18
    {"AAA17", "AAA17", 1177, 8, 3},      // alias of AA17
    {"AAA11", "AAA11", 826, 11, 3},      // alias of AA11
    {"AAA10", "AAA10", 3791, 29, 3},     // alias of AA10
    {"ABB5", "ABB5", 725, 9, 3},         // alias of BB5
    {"ABB4", "AB4", 3467, 25, 4},        // alias of BB4
    {"AP2ORGAN", "AP2", 2273, 35, 2},    // alias of P2ORGAN
    {"APROD", "AP", 2658, 38, 5},        // alias of R1PROD
    {"AAA1", "AAA1", 4446, 42, 6},       // alias of AA1
    {"APRED", "APR", 2769, 42, 2},       // alias of P1PRED
    {"PROPS", "P_", 8129, 7, 1},
    {"ZOBJ", "ZOBJ", 8288, 3, 1},
    {"SYSTAB", "SS_", 8423, 11, 1},
    {"ZDOS", "ZDO", 64000, 1, 0},
    {"ZASCI", "ZAS", 65520, 1, 0},
    {"ZSQG", "ZSQG", 134, 2, 1},
    {"ZSQGP", "ZSQP", 138, 3, 1},
    {"ZFF", "ZFF", 225, 10, 2},
    {"ZSQL", "ZSQ", 12152, 8, 1},
};

// stepcvt15 in program order. The -1 rows take their layout from another declaration listed in
// kSameLayouts, e.g. AA10 reuses vrkcvt191's AA10O, both 4506 bytes.
constexpr Stated kStepcvt15[] = {
    {"AA1O", "AA1O", 4471, 44, 4},
    {"AA1", "AA1", 4495, 46, 5},
    {"AA10", "AA10", 4506, -1, -1},
    {"AA11O", "AA11O", 335, 5, 2},
    {"AA11", "AA11", 726, 9, 2},
    {"AA12O", "AA12O", 21, 6, 1},
    {"AA12", "AA12", 32, 7, 1},
    {"AA15O", "AA15O", 2600, 59, 5},
    {"AA15", "AA15", 2854, 67, 7},
    {"AA150O", "AA150O", 1417, 29, 3},
    {"AA150", "AA150", 1428, -1, -1},
    {"AA151O", "AA151O", 563, 11, 3},
    {"AA151", "AA151", 574, -1, -1},
    {"AA152O", "AA152O", 183, 7, 1},
    {"AA152", "AA152", 194, -1, -1},
    {"AA153O", "AA153O", 183, -1, -1},
    {"AA153", "AA153", 194, -1, -1},
    {"AA154O", "AA154O", 291, 7, 2},
    {"AA154", "AA154", 302, 8, 2},
    {"AA155O", "AA155O", 511, 13, 1},
    {"AA155", "AA155", 522, 14, 1},
    {"AA156O", "AA156O", 293, 6, 1},
    {"AA156", "AA156", 304, 7, 1},
    {"AA16O", "AA16O", 41, 6, 2},
    {"AA16", "AA16", 52, 7, 2},
    {"AA18O", "AA18O", 227, 8, 2},
    {"AA18", "AA18", 238, -1, -1},
    {"AA3O", "AA3O", 1609, 16, 1},
    {"AA3", "AA3", 1620, -1, -1},
    {"RO", "RO", 2353, 34, 3},
    {"RO1", "RO1", 2377, 36, 3},
    {"E1", "E1", 4, 2, 2},
    {"E2", "E2", 6, 3, 2},
    {"E3", "E3", 265, 6, 2},
    {"F11", "F11", 259, -1, -1},
    {"F12", "F12", 238, -1, -1},
    {"F121", "F121", 85, 3, 2},
    {"F13", "F13", 295, -1, -1},
    {"F131", "F131", 66, -1, -1},
    {"BB4", "BB4", 2465, 23, 4},
    {"B5", "B5", 457, 3, 2},
    {"B2", "B2", 534, 7, 3},
};

// stepcvt172 states only AA1OL and AA1OK in full. Every other row borrows a layout, mostly from
// vrkcvt191 or stepcvt15, so only the record size is checked for it here.
constexpr Stated kStepcvt172[] = {
    {"AA1OL", "AA1OL", 4495, 46, 5},
    {"AA1", "AA1", 4600, -1, -1},
    {"AA11O", "AA11O", 726, -1, -1},
    {"AA11", "AA11", 730, -1, -1},
    {"AA12O", "AA12O", 32, -1, -1},
    {"AA12", "AA12", 68, -1, -1},
    {"AA15O", "AA15O", 3014, -1, -1},
    {"AA15", "AA15", 3518, -1, -1},
    {"AA154", "AA154", 302, -1, -1},
    {"AA155O", "AA155O", 522, -1, -1},
    {"AA155", "AA155", 530, -1, -1},
    {"AA156O", "AA156O", 304, -1, -1},
    {"AA156", "AA156", 729, -1, -1},
    {"AA157", "AA157", 1457, -1, -1},
    {"AA16O", "AA16O", 52, -1, -1},
    {"AA16", "AA16", 52, -1, -1},
    {"AA1OK", "AA1OK", 17, 2, 1},
    {"AA1OR", "AA1OR", 22, -1, -1},
    {"RO1O", "RO1O", 2377, -1, -1},
    {"RO1", "RO1", 2482, -1, -1},
    {"VER", "VER", 130, -1, -1},
};

// stepcvt16's AA15O is stepcvt15's AA15 (2854 bytes). Its AA15 in turn is reused by stepcvt172 as
// AA15O.
constexpr Stated kStepcvt16[] = {
    {"AA15O", "AA15O", 2854, -1, -1},
    {"AA15", "AA15", 3014, 71, 7},
    {"AA157O", "AA157O", 1456, 33, 3},
    {"AA157", "AA157", 1457, 34, 3},
};

// The two tables differ by one byte: IN has stepcvt15's F121 layout (85 bytes) and F121 has
// vrkcvt191's (84 bytes). kTableNames stores IN under the table name F121 as well.
constexpr Stated kConvert[] = {
    {"IN", "IN", 85, 3, 2},
    {"F121", "F121", 84, 3, 2},
};
// clang-format on

struct ProgramCase {
  // Registry that Declarations() and FindDeclaration() consult for this case.
  Program program;
  // Must equal ProgramName(program) exactly and be accepted by ProgramByName.
  std::string_view name;
  // Expected registry size. It is checked against both Declarations() and stated, so a declaration
  // added to the registry must also get a row in its stated table.
  size_t count;
  // Rows in registry order, compared index by index with Declarations(program).
  std::span<const Stated> stated;
};

// vrkcvt191's 221 is the 212 registry ordinals plus the nine work tables.
const ProgramCase kProgramCases[] = {
    {Program::Vrkcvt191, "vrkcvt191", 221, kVrkcvt191},
    {Program::Stepcvt15, "stepcvt15", 42, kStepcvt15},
    {Program::Stepcvt172, "stepcvt172", 21, kStepcvt172},
    {Program::Stepcvt16, "stepcvt16", 4, kStepcvt16},
    {Program::Convert, "convert", 2, kConvert},
};

// Gives "program label", e.g. "vrkcvt191 AA1". OnlyTheListedKidKeysHaveAnExternalName compares
// these strings literally, so the single-space format matters beyond traces.
std::string Where(Program program, std::string_view label) {
  return std::string(ProgramName(program)) + " " + std::string(label);
}

// Calls check(program, declaration) for every declaration of the kit, with
// the declaration named in any failure.
template <typename Check>
void ForEachDeclaration(Check check) {
  for (const ProgramCase& c : kProgramCases) {
    // d is bound by reference to the registry element itself, so its address can be compared with
    // what FindDeclaration returns and with a partner's address.
    for (const Declaration& d : Declarations(c.program)) {
      // The trace lives until the end of this loop body, so it names only the declaration being
      // checked.
      SCOPED_TRACE(Where(c.program, d.label));
      check(c.program, d);
    }
  }
}

// For declarations the test expects to exist: a missing one becomes a non-fatal failure rather
// than a crash, and the test goes on.
const Declaration& Find(Program program, std::string_view label) {
  const Declaration* d = FindDeclaration(program, label);
  if (d == nullptr) {
    ADD_FAILURE() << "no declaration " << Where(program, label);
    // Sentinel with a null layout, shared by every failed lookup.
    // IdenticalLayoutsAreOneLayoutObject asserts the layout is non-null before using it.
    static const Declaration kNone{"", "", nullptr};
    return kNone;
  }
  return *d;
}

TEST(ProgramsTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProgramName(c.program), c.name);
    std::optional<Program> found = ProgramByName(c.name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, c.program);
  }
  // Near misses: empty, the names stepcvt172 and vrkcvt191 cut short by one character, a trailing
  // space, and an unrelated word. ProgramByName must match whole names exactly, without trimming
  // or prefix matching.
  for (std::string_view name : {"", "stepcvt17", "vrkcvt19", "convert ", "layouts"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_FALSE(ProgramByName(name).has_value());
  }
}

TEST(DeclarationsTest, EachProgramHasItsCountOfDeclarations) {
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.name);
    // The registry must hold exactly the stated number of declarations for the program.
    EXPECT_EQ(Declarations(c.program).size(), c.count);
    EXPECT_EQ(c.stated.size(), c.count);  // the table below covers every declaration
  }
}

// Every declaration, in program order, against its stated label, prefix,
// record size (computed from the field widths) and counts of fields and keys.
TEST(DeclarationsTest, EveryDeclarationHasItsStatedSizeAndCounts) {
  // Stops at the shorter of the two sequences, so a size mismatch (reported by the test above)
  // cannot index past either end here.
  for (const ProgramCase& c : kProgramCases) {
    std::span<const Declaration> decls = Declarations(c.program);
    for (size_t i = 0; i < c.stated.size() && i < decls.size(); ++i) {
      const Stated& s = c.stated[i];
      const Declaration& d = decls[i];
      // The trace counts from 1, so the position lines up with the registry ordinals of vrkcvt191.
      SCOPED_TRACE(Where(c.program, s.label) + " (position " + std::to_string(i + 1) + ")");
      EXPECT_EQ(d.label, s.label);
      EXPECT_EQ(d.prefix, s.prefix);
      // ASSERT ends the whole test here, because the lines below dereference layout.
      ASSERT_NE(d.layout, nullptr);
      EXPECT_EQ(d.layout->RecordSize(), s.record_size);
      // The resolved view computes the size on its own; both paths must land on the stated number,
      // e.g. 4446 for AA1.
      EXPECT_EQ(ResolvedLayout(*d.layout).record_size(), s.record_size);
      // -1 means the table states no count. That declaration's fields and keys are checked through
      // kSameLayouts against its partner instead.
      if (s.fields >= 0) {
        EXPECT_EQ(d.layout->fields.size(), size_t(s.fields));
      }
      if (s.keys >= 0) {
        EXPECT_EQ(d.layout->keys.size(), size_t(s.keys));
      }
    }
  }
}

TEST(DeclarationsTest, KeyComponentsNameFieldsOfTheirDeclaration) {
  ForEachDeclaration([](Program, const Declaration& d) {
    // components(k) is indexed in parallel with layout->keys and lists the fields each key
    // resolves to.
    ResolvedLayout resolved(*d.layout);
    for (size_t k = 0; k < d.layout->keys.size(); ++k) {
      const Key& key = d.layout->keys[k];
      // key.components holds Windows-1251 text, converted so the trace reads as the layout tables
      // write it.
      SCOPED_TRACE("key " + std::string(key.name) + " on \"" + ToUtf8(key.components) + "\"");
      // A key whose component text resolves to nothing would come back empty, which is rejected.
      EXPECT_FALSE(resolved.components(k).empty());
      // Each component's index must be below the field count, i.e. name an existing field of this
      // same layout.
      for (const KeyComponent& part : resolved.components(k))
        EXPECT_LT(part.field, d.layout->fields.size()) << "a component names no field";
    }
  });
}

// Field names, key names, labels and prefixes are found ignoring letter case,
// so each must be unique in that sense.
template <typename T, typename Name>
void ExpectUniqueIgnoringCase(std::span<const T> items, Name name, const std::string& what) {
  // Every pair is compared once with the Windows-1251 case-insensitive comparison from text1251. A
  // clash is reported under the first item's name.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(EqualsIgnoreCase1251(name(items[i]), name(items[j])))
          << what << " \"" << ToUtf8(name(items[i])) << "\" stands twice";
}

TEST(DeclarationsTest, LabelsAndPrefixesAreUniqueWithinAProgram) {
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.name);
    // Uniqueness holds per program only: the same label, such as F121, appears in three programs.
    ExpectUniqueIgnoringCase(
        Declarations(c.program), [](const Declaration& d) { return d.label; }, "label");
    ExpectUniqueIgnoringCase(
        Declarations(c.program), [](const Declaration& d) { return d.prefix; }, "prefix");
  }
}

TEST(DeclarationsTest, FieldAndKeyNamesAreUniqueAndAtMostOneKeyIsPrimary) {
  ForEachDeclaration([](Program, const Declaration& d) {
    ExpectUniqueIgnoringCase(
        d.layout->fields, [](const Field& f) { return f.name; }, "field");
    ExpectUniqueIgnoringCase(
        d.layout->keys, [](const Key& k) { return k.name; }, "key");
    // Counts keys with the kPrimary bit set. Zero is allowed, since several layouts have no key at
    // all.
    int primary = 0;
    for (const Key& k : d.layout->keys) primary += (k.attrs & kPrimary) ? 1 : 0;
    EXPECT_LE(primary, 1);
  });
}

// Declarations that take their fields and keys from another one, the layouts
// that the single-table converter shares with stepcvt15 and the 1.91 set, and
// the ten alias pairs.
struct SameLayout {
  // Declaration whose layout pointer must be the very object that other_label's has. The two may
  // sit in different programs.
  Program program;
  std::string_view label;
  Program other_program;
  std::string_view other_label;
};

// clang-format off
constexpr SameLayout kSameLayouts[] = {
    {Program::Vrkcvt191, "AA153", Program::Vrkcvt191, "AA152"},
    {Program::Vrkcvt191, "AKT2", Program::Vrkcvt191, "AKT1"},
    {Program::Vrkcvt191, "AA153O", Program::Vrkcvt191, "AA152O"},
    {Program::Vrkcvt191, "B2M", Program::Vrkcvt191, "F121"},
    {Program::Vrkcvt191, "BB7", Program::Vrkcvt191, "BB6"},
    {Program::Vrkcvt191, "P5OKVEDO", Program::Vrkcvt191, "P5OKVED"},
    {Program::Vrkcvt191, "S11KOPF", Program::Vrkcvt191, "S11KFC"},
    {Program::Vrkcvt191, "S4VIDDOC", Program::Vrkcvt191, "S4VIDD"},
    {Program::Vrkcvt191, "S5RISK", Program::Vrkcvt191, "R1CP"},
    {Program::Stepcvt15, "AA10", Program::Vrkcvt191, "AA10O"},
    {Program::Stepcvt15, "AA150", Program::Vrkcvt191, "AA150O"},
    {Program::Stepcvt15, "AA151", Program::Vrkcvt191, "AA151O"},
    {Program::Stepcvt15, "AA152", Program::Vrkcvt191, "AA152O"},
    {Program::Stepcvt15, "AA153O", Program::Stepcvt15, "AA152O"},
    {Program::Stepcvt15, "AA153", Program::Vrkcvt191, "AA152O"},
    {Program::Stepcvt15, "AA18", Program::Vrkcvt191, "AA18O"},
    {Program::Stepcvt15, "AA3", Program::Vrkcvt191, "AA3O"},
    {Program::Stepcvt15, "F11", Program::Vrkcvt191, "F11O"},
    {Program::Stepcvt15, "F12", Program::Vrkcvt191, "F12O"},
    {Program::Stepcvt15, "F13", Program::Vrkcvt191, "F13O"},
    {Program::Stepcvt15, "F131", Program::Vrkcvt191, "F131"},
    {Program::Stepcvt16, "AA15O", Program::Stepcvt15, "AA15"},
    {Program::Stepcvt172, "AA1", Program::Vrkcvt191, "AA1O"},
    {Program::Stepcvt172, "AA11O", Program::Stepcvt15, "AA11"},
    {Program::Stepcvt172, "AA11", Program::Vrkcvt191, "AA11O"},
    {Program::Stepcvt172, "AA12O", Program::Stepcvt15, "AA12"},
    {Program::Stepcvt172, "AA12", Program::Vrkcvt191, "AA12O"},
    {Program::Stepcvt172, "AA15O", Program::Stepcvt16, "AA15"},
    {Program::Stepcvt172, "AA15", Program::Vrkcvt191, "AA15O"},
    {Program::Stepcvt172, "AA154", Program::Stepcvt15, "AA154"},
    {Program::Stepcvt172, "AA155O", Program::Stepcvt15, "AA155"},
    {Program::Stepcvt172, "AA155", Program::Vrkcvt191, "AA155O"},
    {Program::Stepcvt172, "AA156O", Program::Stepcvt15, "AA156"},
    {Program::Stepcvt172, "AA156", Program::Vrkcvt191, "AA156O"},
    {Program::Stepcvt172, "AA157", Program::Stepcvt16, "AA157"},
    {Program::Stepcvt172, "AA16O", Program::Stepcvt15, "AA16"},
    {Program::Stepcvt172, "AA16", Program::Vrkcvt191, "AA16O"},
    {Program::Stepcvt172, "AA1OR", Program::Vrkcvt191, "AA1ORO"},
    {Program::Stepcvt172, "RO1O", Program::Stepcvt15, "RO1"},
    {Program::Stepcvt172, "RO1", Program::Vrkcvt191, "AA_RO1O"},
    {Program::Stepcvt172, "VER", Program::Vrkcvt191, "VERSIA"},
    {Program::Convert, "IN", Program::Stepcvt15, "F121"},
    {Program::Convert, "F121", Program::Vrkcvt191, "F121"},
    {Program::Vrkcvt191, "APRED", Program::Vrkcvt191, "P1PRED"},
    {Program::Vrkcvt191, "AAA1", Program::Vrkcvt191, "AA1"},
    {Program::Vrkcvt191, "APROD", Program::Vrkcvt191, "R1PROD"},
    {Program::Vrkcvt191, "AP2ORGAN", Program::Vrkcvt191, "P2ORGAN"},
    {Program::Vrkcvt191, "ABB4", Program::Vrkcvt191, "BB4"},
    {Program::Vrkcvt191, "ABB5", Program::Vrkcvt191, "BB5"},
    {Program::Vrkcvt191, "AAA10", Program::Vrkcvt191, "AA10"},
    {Program::Vrkcvt191, "AAA11", Program::Vrkcvt191, "AA11"},
    {Program::Vrkcvt191, "AAA17", Program::Vrkcvt191, "AA17"},
    {Program::Vrkcvt191, "AAA18", Program::Vrkcvt191, "AA18"},
};
// clang-format on

TEST(DeclarationsTest, IdenticalLayoutsAreOneLayoutObject) {
  for (const SameLayout& s : kSameLayouts) {
    SCOPED_TRACE(Where(s.program, s.label) + " ~ " + Where(s.other_program, s.other_label));
    // Find may hand back the null-layout sentinel, hence the two assertions before any
    // dereference.
    const Declaration& a = Find(s.program, s.label);
    const Declaration& b = Find(s.other_program, s.other_label);
    ASSERT_NE(a.layout, nullptr);
    ASSERT_NE(b.layout, nullptr);
    // Comparing the canonical texts first makes a failure print both layouts. The pointer check
    // below is the rule itself: shared layouts must be one object, not two equal copies.
    EXPECT_EQ(CanonicalLayoutText(*a.layout), CanonicalLayoutText(*b.layout));
    EXPECT_EQ(a.layout, b.layout);
  }
}

// The converse: two declarations anywhere in the kit with the same fields and
// keys point to one layout object, so no layout is written twice.
TEST(DeclarationsTest, NoLayoutIsWrittenTwice) {
  // Keyed by canonical layout text. The value is the first layout object seen with that text and
  // where it was seen.
  std::map<std::string, std::pair<const Layout*, std::string>> seen;
  ForEachDeclaration([&](Program program, const Declaration& d) {
    // try_emplace inserts only on first sight. On a repeat, added is false and it points at the
    // earlier entry.
    auto [it, added] =
        seen.try_emplace(CanonicalLayoutText(*d.layout), d.layout, Where(program, d.label));
    if (!added) {
      // vrkcvt191 is visited first, so for stepcvt15's AA10 the earlier entry is vrkcvt191 AA10O.
      // The two must carry the same pointer.
      EXPECT_EQ(it->second.first, d.layout) << "repeats the layout of " << it->second.second;
    }
  });
}

TEST(DeclarationsTest, AliasesShareTheirPartnersTableAndLayout) {
  // Each alias maps to its partner's label; every pair is in vrkcvt191.
  const std::map<std::string_view, std::string_view> aliases = {
      {"APRED", "P1PRED"}, {"AAA1", "AA1"},  {"APROD", "R1PROD"}, {"AP2ORGAN", "P2ORGAN"},
      {"ABB4", "BB4"},     {"ABB5", "BB5"},  {"AAA10", "AA10"},   {"AAA11", "AA11"},
      {"AAA17", "AA17"},   {"AAA18", "AA18"}};
  ForEachDeclaration([&](Program program, const Declaration& d) {
    auto it = aliases.find(d.label);
    // Any declaration outside the map, or in another program, must have an empty alias_of, so a
    // stepcvt label like AA11 is never an alias.
    if (program != Program::Vrkcvt191 || it == aliases.end()) {
      EXPECT_TRUE(d.alias_of.empty());
      return;
    }
    EXPECT_EQ(d.alias_of, it->second);
    // Find returns a reference into the registry, which lets the address comparison below order
    // the two by registry position.
    const Declaration& partner = Find(program, it->second);
    EXPECT_TRUE(partner.alias_of.empty());
    EXPECT_EQ(partner.layout, d.layout);
    // An alias is stored in its partner's table: the partner's table_name if it has one, else its
    // label. AA1 has no table_name, so AAA1 must carry "AA1".
    EXPECT_EQ(d.table_name, partner.table_name.empty() ? partner.label : partner.table_name);
    // The alias comes after its partner in the registry.
    EXPECT_LT(&partner, &d);
  });
}

// Names of tables in their database files that differ from the label: the
// old layouts, the step converters' labels, the mixed-case names, and the
// aliases. Every other declaration is stored under its label, or placed in no
// file at all.
struct TableName {
  Program program;
  std::string_view label;
  // Name in the database file, compared exactly, so mixed case such as AA1or must be kept even
  // though label lookup ignores case.
  std::string_view table_name;
};

// clang-format off
constexpr TableName kTableNames[] = {
    {Program::Stepcvt172, "VER", "VERSIA"},
    {Program::Vrkcvt191, "AA1O", "AA1"},
    {Program::Stepcvt15, "AA1O", "AA1"},
    {Program::Stepcvt172, "AA1OL", "AA1"},
    {Program::Vrkcvt191, "AA1OR", "AA1or"},
    {Program::Vrkcvt191, "AA1ORO", "AA1or"},
    {Program::Stepcvt172, "AA1OR", "AA1or"},
    {Program::Vrkcvt191, "AA10O", "AA10"},
    {Program::Vrkcvt191, "AA11O", "AA11"},
    {Program::Stepcvt15, "AA11O", "AA11"},
    {Program::Stepcvt172, "AA11O", "AA11"},
    {Program::Vrkcvt191, "AA1OKV", "AA1okv"},
    {Program::Vrkcvt191, "AA1OKVO", "AA1okv"},
    {Program::Vrkcvt191, "AA12O", "AA12"},
    {Program::Stepcvt15, "AA12O", "AA12"},
    {Program::Stepcvt172, "AA12O", "AA12"},
    {Program::Vrkcvt191, "AA13O", "AA13"},
    {Program::Vrkcvt191, "AA131O", "AA131"},
    {Program::Vrkcvt191, "AA132O", "AA132"},
    {Program::Vrkcvt191, "AA15O", "AA15"},
    {Program::Vrkcvt191, "AA15OO", "AA15"},
    {Program::Stepcvt15, "AA15O", "AA15"},
    {Program::Stepcvt16, "AA15O", "AA15"},
    {Program::Stepcvt172, "AA15O", "AA15"},
    {Program::Vrkcvt191, "AA150O", "AA150"},
    {Program::Stepcvt15, "AA150O", "AA150"},
    {Program::Vrkcvt191, "AA151O", "AA151"},
    {Program::Stepcvt15, "AA151O", "AA151"},
    {Program::Vrkcvt191, "AA152O", "AA152"},
    {Program::Stepcvt15, "AA152O", "AA152"},
    {Program::Vrkcvt191, "AA153O", "AA153"},
    {Program::Stepcvt15, "AA153O", "AA153"},
    {Program::Vrkcvt191, "AA155O", "AA155"},
    {Program::Vrkcvt191, "AA155OO", "AA155"},
    {Program::Stepcvt15, "AA155O", "AA155"},
    {Program::Stepcvt172, "AA155O", "AA155"},
    {Program::Vrkcvt191, "AA156O", "AA156"},
    {Program::Stepcvt15, "AA156O", "AA156"},
    {Program::Stepcvt172, "AA156O", "AA156"},
    {Program::Vrkcvt191, "AA15SO", "AA15S"},
    {Program::Vrkcvt191, "AA15VO", "AA15V"},
    {Program::Vrkcvt191, "AA16O", "AA16"},
    {Program::Stepcvt15, "AA16O", "AA16"},
    {Program::Stepcvt172, "AA16O", "AA16"},
    {Program::Vrkcvt191, "AA17O", "AA17"},
    {Program::Vrkcvt191, "AA17VDO", "AA17VD"},
    {Program::Vrkcvt191, "AA18O", "AA18"},
    {Program::Stepcvt15, "AA18O", "AA18"},
    {Program::Vrkcvt191, "AA3O", "AA3"},
    {Program::Stepcvt15, "AA3O", "AA3"},
    {Program::Vrkcvt191, "AA_R1O", "AA_R1"},
    {Program::Vrkcvt191, "AA_RO1O", "AA_RO1"},
    {Program::Stepcvt15, "RO", "AA_RO1"},
    {Program::Stepcvt15, "RO1", "AA_RO1"},
    {Program::Stepcvt172, "RO1O", "AA_RO1"},
    {Program::Stepcvt172, "RO1", "AA_RO1"},
    {Program::Vrkcvt191, "AA_RO2O", "AA_RO2"},
    {Program::Vrkcvt191, "F11O", "F11"},
    {Program::Vrkcvt191, "F12O", "F12"},
    {Program::Convert, "IN", "F121"},
    {Program::Vrkcvt191, "F13O", "F13"},
    {Program::Vrkcvt191, "AN0O", "AN0"},
    {Program::Vrkcvt191, "AN1O", "AN1"},
    {Program::Vrkcvt191, "AN2O", "AN2"},
    {Program::Vrkcvt191, "AN22O", "AN22"},
    {Program::Vrkcvt191, "AKTO", "AKT"},
    {Program::Vrkcvt191, "AKTSO", "AKTS"},
    {Program::Vrkcvt191, "AA15DO", "AA15D"},
    {Program::Stepcvt15, "AA154O", "AA154"},
    {Program::Stepcvt15, "E1", "E11"},
    {Program::Stepcvt15, "E2", "E12"},
    {Program::Stepcvt15, "E3", "E13"},
    {Program::Stepcvt15, "B5", "BB5"},
    {Program::Stepcvt16, "AA157O", "AA157"},
    {Program::Stepcvt172, "AA1OK", "AA1ok"},
    // Aliases address their partner's table.
    {Program::Vrkcvt191, "APRED", "P1PRED"},
    {Program::Vrkcvt191, "AAA1", "AA1"},
    {Program::Vrkcvt191, "APROD", "R1PROD"},
    {Program::Vrkcvt191, "AP2ORGAN", "P2ORGAN"},
    {Program::Vrkcvt191, "ABB4", "BB4"},
    {Program::Vrkcvt191, "ABB5", "BB5"},
    {Program::Vrkcvt191, "AAA10", "AA10"},
    {Program::Vrkcvt191, "AAA11", "AA11"},
    {Program::Vrkcvt191, "AAA17", "AA17"},
    {Program::Vrkcvt191, "AAA18", "AA18"},
};
// clang-format on

TEST(DeclarationsTest, TablesStoredUnderAnotherNameCarryIt) {
  // Remembers each listed (program, label) so the second pass can require an empty table_name from
  // every other declaration.
  std::set<std::pair<Program, std::string_view>> listed;
  for (const TableName& t : kTableNames) {
    SCOPED_TRACE(Where(t.program, t.label));
    // Exact string comparison, so "AA1or" and "AA1OR" count as different names here.
    EXPECT_EQ(Find(t.program, t.label).table_name, t.table_name);
    listed.insert({t.program, t.label});
  }
  ForEachDeclaration([&](Program program, const Declaration& d) {
    // Unlisted declarations must have an empty table_name, i.e. be stored under their label or in
    // no file at all.
    if (!listed.count({program, d.label})) {
      EXPECT_EQ(d.table_name, "");
    }
  });
}

TEST(DeclarationsTest, AttributesAndDriversDifferOnlyWhereListed) {
  struct Exception {
    Program program;
    std::string_view label;
    uint8_t attrs;
    Driver driver;
  };
  // Each row states the full attributes and driver for that declaration. IN, for instance, carries
  // kReclaim without kCreate, while convert's F121 carries both.
  const Exception exceptions[] = {
      {Program::Vrkcvt191, "XASCI", kCreate | kThread, Driver::Ascii},
      {Program::Vrkcvt191, "XTEMP", kCreate | kThread, Driver::Tps},
      {Program::Vrkcvt191, "PROPS", kCreate | kThread, Driver::Tps},
      {Program::Vrkcvt191, "ZDOS", kCreate | kThread, Driver::Dos},
      {Program::Vrkcvt191, "ZASCI", kCreate | kThread, Driver::Ascii},
      {Program::Convert, "IN", kReclaim, Driver::Tps},
      {Program::Convert, "F121", kCreate | kReclaim, Driver::Tps},
  };
  ForEachDeclaration([&](Program program, const Declaration& d) {
    // Every declaration not in the exceptions must carry kStandardAttrs and the Tps driver.
    uint8_t attrs = kStandardAttrs;
    Driver driver = Driver::Tps;
    for (const Exception& e : exceptions)
      if (e.program == program && e.label == d.label) attrs = e.attrs, driver = e.driver;
    EXPECT_EQ(d.attrs, attrs);
    EXPECT_EQ(d.driver, driver);
  });
}

TEST(DeclarationsTest, OnlyZobjAndZsqlCarryAMemo) {
  ForEachDeclaration([](Program program, const Declaration& d) {
    std::string memos;
    // Appends "name text" for each memo with no separator between memos. Each expected string
    // therefore describes exactly one memo.
    for (const Memo& m : d.layout->memos) memos += std::string(m.name) + " " + MemoText(m);
    std::string expected;
    // Only vrkcvt191's ZOBJ and ZSQL expect a memo. Every other layout must give the empty string,
    // i.e. have no memo.
    if (program == Program::Vrkcvt191 && d.label == "ZOBJ") expected = "BOBJ BLOB";
    if (program == Program::Vrkcvt191 && d.label == "ZSQL") expected = "FIELDS MEMO(64000)";
    EXPECT_EQ(memos, expected);
  });
}

// Only the KID keys of AA1, its alias AAA1, LM and F131 carry a name of
// their own in the stored file; stepcvt15 declares F131 in the 1.91 layout.
TEST(DeclarationsTest, OnlyTheListedKidKeysHaveAnExternalName) {
  // Strings in the Where() format. stepcvt15's F131 shares vrkcvt191's F131 layout object
  // (kSameLayouts), so its key carries the name too.
  const std::set<std::string> expected = {"vrkcvt191 AA1", "vrkcvt191 AAA1", "vrkcvt191 LM",
                                          "vrkcvt191 F131", "stepcvt15 F131"};
  std::set<std::string> found;
  ForEachDeclaration([&](Program program, const Declaration& d) {
    for (const Key& k : d.layout->keys) {
      // Keys with no external name are skipped; each named one must be KID, stored as Kid.
      if (k.external_name.empty()) continue;
      EXPECT_EQ(k.name, "KID");
      EXPECT_EQ(k.external_name, "Kid");
      found.insert(Where(program, d.label));
    }
  });
  // Set equality catches a missing declaration as well as an extra one.
  EXPECT_EQ(found, expected);
}

// Three field names mix Cyrillic letters into Latin ones. They are held in
// Windows-1251 like every text of the kit; the Latin look-alike is another
// name and finds nothing.
TEST(DeclarationsTest, NamesWithCyrillicLettersAreWindows1251) {
  struct Case {
    Program program;
    std::string_view label;
    std::string_view utf8_name;   // as the layout tables write it
    std::string_view look_alike;  // all-Latin spelling
  };
  const Case cases[] = {
      {Program::Vrkcvt191, "AA15", "СPO", "CPO"},
      {Program::Vrkcvt191, "AA15O", "СPO", "CPO"},
      {Program::Stepcvt15, "AA15", "СPO", "CPO"},
      {Program::Vrkcvt191, "AA_R1", "ОKER", "OKER"},
      {Program::Vrkcvt191, "S21OKER", "ОKER", "OKER"},
      {Program::Vrkcvt191, "S2OKATO", "ОKER", "OKER"},
      {Program::Vrkcvt191, "AOC1", "FIOН", "FIOH"},
      {Program::Vrkcvt191, "AOC1B", "FIOН", "FIOH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Where(c.program, c.label) + " " + std::string(c.utf8_name));
    ResolvedLayout layout(*Find(c.program, c.label).layout);
    // FromUtf8 turns the UTF-8 spelling into Windows-1251, one byte per letter. That is why its
    // size equals that of the all-Latin look-alike, e.g. 3 for CPO.
    std::string cp1251 = FromUtf8(c.utf8_name);
    ASSERT_EQ(cp1251.size(), c.look_alike.size());  // one byte a letter
    // FindField gives the field index, or -1 when no field matches.
    int field = layout.FindField(cp1251);
    ASSERT_GE(field, 0);
    // Converting the stored name back to UTF-8 confirms the field holds the Windows-1251 bytes of
    // the mixed spelling.
    EXPECT_EQ(ToUtf8(layout.layout().fields[size_t(field)].name), c.utf8_name);
    // The look-alike differs in the byte of the Cyrillic letter, so it finds no field even though
    // field lookup ignores letter case.
    EXPECT_EQ(layout.FindField(c.look_alike), -1);
  }
  // The keys on those fields resolve to them.
  ResolvedLayout aa15o(*Find(Program::Vrkcvt191, "AA15O").layout);
  // KCPO of AA15O is keyed on the mixed-letter field, so its single component must resolve to the
  // same index.
  int kcpo = aa15o.FindKey("KCPO");
  ASSERT_GE(kcpo, 0);
  ASSERT_EQ(aa15o.components(size_t(kcpo)).size(), 1u);
  EXPECT_EQ(aa15o.components(size_t(kcpo))[0].field, uint32_t(aa15o.FindField(FromUtf8("СPO"))));
}

TEST(FindDeclarationTest, FindsByLabelIgnoringLetterCase) {
  ForEachDeclaration([](Program program, const Declaration& d) {
    // Exact label lookup yields the registry element itself, compared by address.
    EXPECT_EQ(FindDeclaration(program, d.label), &d);
    std::string lower(d.label);
    // Passing the byte as unsigned char keeps std::tolower defined for values above 127.
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(FindDeclaration(program, lower), &d);
  });
  // Mixed case finds the same element; AA1OR is also stored as AA1or, but lookup goes by label.
  EXPECT_EQ(FindDeclaration(Program::Vrkcvt191, "Aa1Or"), &Find(Program::Vrkcvt191, "AA1OR"));
}

TEST(FindDeclarationTest, FindsNothingForPrefixesOrOtherProgramsLabels) {
  struct Case {
    Program program;
    std::string_view label;
  };
  // The cases cover prefixes that are not labels, other programs' labels, and the empty string;
  // none of them may match.
  const Case cases[] = {
      {Program::Vrkcvt191, "VER"},      // a prefix, not a label
      {Program::Vrkcvt191, "AA154"},    // the prefix of AA15
      {Program::Vrkcvt191, "RO1O"},     // a stepcvt172 label
      {Program::Stepcvt172, "VERSIA"},  // the vrkcvt191 label of the same table
      {Program::Stepcvt16, "AA1"},      // declared by the other steps only
      {Program::Convert, "AA15"},       // likewise
      {Program::Convert, ""},           // no label at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Where(c.program, c.label));
    // Not found is reported as nullptr, not as a failure or a sentinel.
    EXPECT_EQ(FindDeclaration(c.program, c.label), nullptr);
  }
}

}  // namespace
}  // namespace vrk::layouts
