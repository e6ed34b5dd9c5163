/*
 * Builds sample database sets for each version listed in Versions(), plus the separate f121-old
 * sample. Tables() describes every table: its file, its labels for 1.81 and 1.82, and two
 * callbacks that give a row count and a row's named values, both drawn from one Model of an
 * institution with its branches and devices. For a chosen version, LayoutOf picks the declaration
 * a table is made with: an older converter's layout with optional value and count overrides, or a
 * vrkcvt191 label read through a member pointer. MakeSampleSet first writes a VERSIA record into
 * each file when the version asks for one. It then creates every table, fills each field with a
 * random plausible value, writes the row's named values over it, and commits in batches.
 */
#include "tools/vrkdb/sample_set.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "layouts/layouts.h"
#include "storage/date_time.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"

namespace vrk::tool {

namespace {

using layouts::Program;

// ---- the things a set describes ----------------------------------------------

struct Device {
  // FOKPO codes come from Model::branches, in turn by device index.
  std::string fokpo;  // branch; blank for the institution itself
  // 1 to 4, from the device index.
  int codo;           // department
  std::string invn;
  std::string name;   // blank on a few: such devices are dropped by the conversion
  std::string invnc;
};

// The shared state every row callback reads. MakeModel fills it; its random engine is drawn only
// for the device names in MakeModel, not by FillField, which gets its own engine per table.
struct Model {
  std::string okpo = "02040608";
  std::vector<std::string> branches;  // FOKPO codes; "" is the institution
  std::vector<Device> devices;
  std::mt19937 random;
};

// Device names; MakeModel picks one with the model's random engine.
const char* const kDeviceNames[] = {
    "Аппарат рентгеновский",     "Монитор пациента",        "Электрокардиограф",
    "Аппарат ИВЛ",               "Дефибриллятор",           "Ультразвуковой сканер",
    "Стерилизатор паровой",      "Центрифуга лабораторная", "Анализатор биохимический",
    "Томограф компьютерный",     "Инкубатор для новорождённых", "Наркозный аппарат",
};
// Words FillField joins into texts for string fields that no row names.
const char* const kWords[] = {"Тверь",   "Москва",  "отделение", "кардиологии", "хирургии",
                              "главный", "врач",    "Иванов",    "Петрова",     "улица",
                              "Ленина",  "дом",     "корпус",    "поверка",     "ремонт",
                              "договор", "поставка", "ООО",      "Медтехника",  "ГБУЗ"};
// AA11 indexes this by i % 4, so it must keep at least four entries.
const char* const kDepartments[] = {"Терапевтическое отделение", "Хирургическое отделение",
                                    "Клинико-диагностическая лаборатория", "Отделение реанимации"};

// The register of a 1.5 set and its reference base. Types (R, T): the
// last has no entry in B2; sections (R, T, D): the last but one has no entry
// in BB5; kinds (R, T, D, V, KOL): one without an entry in BB4, one in the
// section without an entry (so not in F12). "0" everywhere: all the key
// fields empty.
const char* const kTypes[][2] = {{"1", "101"}, {"1", "102"}, {"2", "201"}, {"0", "0"}, {"2", "299"}};
// Sections as (R, T, D); E12 writes one row per entry.
const char* const kSections[][3] = {{"1", "101", "11"}, {"1", "101", "12"}, {"1", "102", "13"},
                                    {"2", "201", "21"}, {"0", "0", "0"},     {"2", "201", "29"}};
// Kinds as (R, T, D, V, KOL); E13 writes one row per entry.
const char* const kKinds[][5] = {{"1", "101", "11", "1001", "5"}, {"1", "101", "12", "1002", "1"},
                                 {"1", "102", "13", "1003", "2"}, {"2", "201", "21", "1004", "7"},
                                 {"1", "101", "11", "1999", "1"}, {"2", "201", "29", "1005", "3"},
                                 {"0", "0", "0", "0", "4"}};
// Type names for B2, keyed by T. The entry "901" is one that no E11 row uses.
const char* const kTypeNames[][2] = {{"101", "Аппараты рентгеновские"}, {"102", "Аппараты ультразвуковые"},
                                     {"201", "Изделия лабораторные"},   {"0", "Прочие изделия"},
                                     {"901", "Изделия без записей"}};
// Section names for BB5, keyed by KOD.
const char* const kSectionNames[][2] = {{"11", "Общего назначения"}, {"12", "Передвижные"}, {"13", "Стационарные"},
                                        {"21", "Анализаторы"},       {"0", "Без раздела"}};
// Kind names for BB4, keyed by V. The kinds 1999 and 0 used in kKinds have no entry here.
const char* const kKindNames[][2] = {{"1001", "Аппарат рентгеновский общего назначения"},
                                     {"1002", "Аппарат рентгеновский передвижной"},
                                     {"1003", "Сканер ультразвуковой"},
                                     {"1004", "Анализатор биохимический"},
                                     {"1005", "Центрифуга лабораторная"}};

// Turns a UTF-8 literal into the program's text with FromUtf8, since that is the form SetText and
// the key fields take.
std::string W(const char* utf8) { return FromUtf8(utf8); }

// Pads with zeros to the given width without cutting: Digits(7, 3) is "007", but Digits(1234, 3)
// is "1234".
std::string Digits(int value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

// Day number of a date.
std::string Day(int y, int m, int d) { return std::to_string(DayNumber(y, m, d)); }

// ---- the tables ------------------------------------------------------------------

// Values a row gives to named fields, as program text; every other field gets
// a plausible value of its type.
using Row = std::vector<std::pair<const char*, std::string>>;

// One table of the set. Each row's values are applied after random filling, so only the fields a
// row names are fixed.
struct TableSpec {
  const char* file;   // LPU_MT, REG_MT, INV_MT
  const char* name;   // in the file
  const char* label_181;  // the declaration of that version's layout; null: not in it
  const char* label_182;
  // The number of rows and each row's own values.
  std::function<int(const Model&, int scale)> count;
  // The named values of row i, from 0 to count-1. A name the table's layout lacks is skipped when
  // the row is written.
  std::function<Row(Model&, int i)> row;
};

// One row per device, matching the indexes that each_device expects.
int PerDevice(const Model& m, int) { return int(m.devices.size()); }

// The four fields that tie a device's rows in many tables together: the institution, branch,
// department and inventory number.
Row DeviceKey(const Device& d, const std::string& okpo) {
  return {{"OKPO", okpo}, {"FOKPO", d.fokpo}, {"CODO", std::to_string(d.codo)}, {"INVN", d.invn}};
}

// The list is rebuilt on each call. MakeSampleSet calls it once and walks it in order, which is
// also the order in which tables are created and reported.
std::vector<TableSpec> Tables() {
  // A count that ignores the scale, so these tables keep the same size in every set.
  auto fixed = [](int n) { return [n](const Model&, int) { return n; }; };
  // Turns a per-device callback into a row callback by passing device i. It is valid only with a
  // count of at most the number of devices, which PerDevice gives.
  auto each_device = [](std::function<Row(Model&, const Device&, int)> f) {
    return [f](Model& m, int i) { return f(m, m.devices[size_t(i)], i); };
  };
  return {
      // ---- LPU_MT: the institution ----
      {"LPU_MT", "AA1", "AA1O", "AA1O", fixed(2),
       [](Model& m, int i) -> Row {
         // The second row is another institution with a blank name, a case the conversion drops.
         if (i == 1) return {{"OKPO", "09999999"}, {"NAME", ""}};  // no name: dropped
         return {{"OKPO", m.okpo},
                 {"NAME", W("ГБУЗ \"Областная клиническая больница\"")},
                 {"LNAME", W("ОКБ")},
                 {"SITY", W("Тверь")},
                 {"ADDR", W("ул. Петербургское шоссе, д. 105")},
                 {"FIOR", W("Иванов Иван Иванович")},
                 {"LIZENS", W("ЛО-69-01-000123")},
                 {"DATBEG", Day(2004, 3, 1)},
                 {"DATEND", Day(2009, 3, 1)},
                 {"GAI", "1"}};
       }},
      {"LPU_MT", "AA1or", "AA1ORO", "AA1ORO", fixed(3),
       [](Model& m, int i) -> Row { return {{"OKPO", i == 2 ? "" : m.okpo}, {"OOKPO", Digits(700 + i, 8)}}; }},
      {"LPU_MT", "AA1ok", nullptr, nullptr, fixed(2),
       [](Model& m, int i) -> Row { return {{"OKPO", m.okpo}, {"OKONH", std::to_string(91511 + i)}}; }},
      {"LPU_MT", "AA10", "AA10O", "AA10O", [](const Model& m, int) { return int(m.branches.size()); },
       [](Model& m, int i) -> Row {
         // One row per branch; MakeModel makes three branches, so i runs over 0, 1 and 2 and each
         // gets its own name.
         return {{"OKPO", m.okpo}, {"FOKPO", m.branches[size_t(i)]},
                 {"NAME", W(i == 0 ? "Главный корпус" : i == 1 ? "Филиал в г. Ржев" : "Филиал в г. Торжок")}};
       }},
      {"LPU_MT", "AA11", "AA11O", "AA11O", [](const Model& m, int) { return int(m.branches.size()) * 4; },
       [](Model& m, int i) -> Row {
         // Four departments per branch. For example, i = 5 gives branch 1, CODO 2 and
         // kDepartments[1].
         return {{"OKPO", m.okpo}, {"FOKPO", m.branches[size_t(i / 4)]}, {"CODO", std::to_string(i % 4 + 1)},
                 {"NAME", W(kDepartments[i % 4])}};
       }},
      {"LPU_MT", "AA1okv", "AA1OKVO", "AA1OKVO", fixed(2),
       [](Model& m, int) -> Row { return {{"OKPO", m.okpo}}; }},
      {"LPU_MT", "AA12", "AA12O", "AA12O", [](const Model& m, int) { return int(m.branches.size()) * 2; },
       [](Model& m, int i) -> Row {
         // Two departments per branch, with CODO 1 and 2.
         return {{"OKPO", m.okpo}, {"FOKPO", m.branches[size_t(i / 2)]}, {"CODO", std::to_string(i % 2 + 1)}};
       }},
      {"LPU_MT", "AA13", "AA13O", "AA13O", fixed(5),
       [](Model&, int i) -> Row { return {{"IDV", i == 4 ? "" : "V" + Digits(i, 3)}}; }},
      {"LPU_MT", "AA131", "AA131O", "AA131O", fixed(4),
       [](Model& m, int i) -> Row {
         // Four rows spread over the branches by i modulo their count, with IDV V000 to V003.
         return {{"OKPO", m.okpo}, {"FOKPO", m.branches[size_t(i) % m.branches.size()]},
                 {"CODO", std::to_string(i % 4 + 1)}, {"IDV", "V" + Digits(i, 3)}};
       }},
      {"LPU_MT", "AA132", "AA132O", "AA132O", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         // IDV cycles through V000 to V003, the four values AA131 defines.
         r.push_back({"IDV", "V" + Digits(i % 4, 3)});
         return r;
       })},
      {"LPU_MT", "AA15", "AA15O", "AA15OO", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         r.push_back({"NAMEMT", d.name});
         r.push_back({"INVNC", d.invnc});
         r.push_back({"MODEL", "MX-" + std::to_string(100 + i % 7)});
         // A six-digit serial from i * 7919 mod 1000000. For example, i = 200 gives 1583800 mod
         // 1000000, which is SN583800.
         r.push_back({"SERNUM", "SN" + Digits(i * 7919 % 1000000, 6)});
         // PERIODP is blank for every device whose index divides by 3.
         r.push_back({"PERIODP", i % 3 ? "12" : ""});
         // For devices whose index divides by 5, OBNAME is a text phrase instead of a day number.
         // Otherwise it is a day: i = 13 gives Day(2006, 2, 14).
         r.push_back({"OBNAME", i % 5 ? Day(2000 + i % 7, 1 + i % 12, 1 + i % 28) : W("нет данных")});
         r.push_back({"GODVYP", std::to_string(1995 + i % 12)});
         return r;
       })},
      // Items kept under another item's inventory number (1.6 and 1.72): every
      // other one names a device that AA15 has, the rest a number it lacks.
      {"LPU_MT", "AA157", nullptr, nullptr, [](const Model& m, int) { return int(m.devices.size()) / 4; },
       [](Model& m, int i) -> Row {
         // Takes every fourth device. Odd rows replace its inventory number with one AA15 lacks,
         // and even rows keep it.
         const Device& d = m.devices[size_t(i * 4)];
         return {{"OKPO", m.okpo}, {"FOKPO", d.fokpo},
                 {"INVN", i % 2 ? W("ИНВ-9") + Digits(i, 5) : d.invn},
                 {"NAMEMT", W("Блок питания")}, {"MODEL", "BP-" + std::to_string(i % 5)},
                 {"REGNUM", W("ФС-") + Digits(2000 + i, 6)}, {"KOL", "1"}};
       }},
      {"LPU_MT", "AA150", "AA150O", "AA150O", PerDevice,
       each_device([](Model& m, const Device& d, int) { return DeviceKey(d, m.okpo); })},
      {"LPU_MT", "AA151", "AA151O", "AA151O", [](const Model& m, int) { return int(m.devices.size()) * 2; },
       [](Model& m, int i) -> Row {
         // Two repairs per device (i / 2), alternating DN between 2005 and 2006 and VIDR among 1
         // to 3.
         Row r = DeviceKey(m.devices[size_t(i / 2)], m.okpo);
         r.push_back({"DN", Day(2005 + i % 2, 2 + i % 9, 10)});
         r.push_back({"VIDR", std::to_string(1 + i % 3)});
         r.push_back({"OOKPO", Digits(500 + i % 3, 8)});
         r.push_back({"ISP", W("ООО \"Медтехника\"")});
         return r;
       }},
      {"LPU_MT", "AA152", "AA152O", "AA152O", [](const Model& m, int) { return int(m.devices.size()) / 2; },
       [](Model& m, int i) -> Row {
         const Device& d = m.devices[size_t(i * 2)];
         // A device of the institution itself, with a blank FOKPO, is written with the
         // institution's OKPO in FOKPO.
         return {{"OKPO", m.okpo}, {"FOKPO", d.fokpo.empty() ? m.okpo : d.fokpo}, {"INVN", d.invn},
                 {"DN", Day(2006, 1 + i % 12, 5)}, {"VIDR", "2"}, {"OOKPO", "00500000"}};
       }},
      {"LPU_MT", "AA153", "AA153O", "AA153O", [](const Model& m, int) { return int(m.devices.size()) / 4; },
       [](Model& m, int i) -> Row {
         const Device& d = m.devices[size_t(i * 4)];
         return {{"OKPO", m.okpo}, {"FOKPO", d.fokpo.empty() ? m.okpo : d.fokpo}, {"INVN", d.invn},
                 {"DN", Day(2007, 1 + i % 12, 20)}, {"VIDR", "3"}};
       }},
      {"LPU_MT", "AA155", "AA155O", "AA155OO", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         r.push_back({"NAME", W("Комплект принадлежностей")});
         r.push_back({"NS", "P_" + std::to_string(i % 9) + "_" + std::to_string(1 + i % 4)});
         r.push_back({"DP", Day(2003, 1 + i % 12, 1)});
         return r;
       })},
      {"LPU_MT", "AA15D", nullptr, "AA15DO", [](const Model& m, int) { return int(m.branches.size()) * 2; },
       [](Model& m, int i) -> Row {
         return {{"OKPO", m.okpo}, {"FOKPO", m.branches[size_t(i / 2)]}, {"CODO", std::to_string(1 + i % 2)},
                 {"NAME", W("Мебель медицинская")}, {"NS", "D_" + std::to_string(i) + "_" + std::to_string(i + 1)},
                 {"DP", Day(2004, 6, 1 + i)}};
       }},
      // Running hours: two periods a device (1 March and 1 June), and on some
      // devices the same period twice, which the conversion renumbers.
      {"LPU_MT", "AA156", "AA156O", "AA156O", [](const Model& m, int) { return int(m.devices.size()) * 2 + int(m.devices.size()) / 10; },
       [](Model& m, int i) -> Row {
         size_t devices = m.devices.size();
         // The first 2 x devices rows are two per device: even rows are March, odd rows June. The
         // devices/10 rows after them repeat the March period of every tenth device. With 40
         // devices the count is 84: row 80 is device 0 and row 83 is device 30, duplicating rows 0
         // and 60.
         size_t device = size_t(i) < devices * 2 ? size_t(i / 2) : (size_t(i) - devices * 2) * 10;
         bool june = size_t(i) < devices * 2 && i % 2 == 1;
         Row r = DeviceKey(m.devices[device], m.okpo);
         r.push_back({"DT", june ? Day(2006, 6, 1) : Day(2006, 3, 1)});
         r.push_back({"NSM", "10"});
         // RNR is blank for devices whose index divides by 3.
         r.push_back({"RNR", device % 3 ? "1" : ""});
         r.push_back({"SUMCLI", std::to_string(100 + i % 50)});
         r.push_back({"TEK", std::to_string(1000 + i)});
         return r;
       }},
      // Stoppages (1.72): every combination of the fault and repair flags, with
      // and without a comment.
      {"LPU_MT", "AA154", nullptr, nullptr, [](const Model& m, int) { return int(m.devices.size()) / 2; },
       [](Model& m, int i) -> Row {
         Row r = DeviceKey(m.devices[size_t(i * 2)], m.okpo);
         r.push_back({"DN", Day(2005, 1 + i % 12, 3)});
         // RNR follows i % 2 and INI follows (i / 2) % 2, so rows 0 to 3 cover all four flag
         // pairs. COMM is blank when i divides by 3, so the pairs meet both comment states over 12
         // rows.
         r.push_back({"RNR", i % 2 ? "1" : "0"});
         r.push_back({"INI", i / 2 % 2 ? "1" : "0"});
         r.push_back({"COMM", i % 3 ? W("Замена датчика давления") : std::string()});
         return r;
       }},
      {"LPU_MT", "AA15S", "AA15SO", "AA15SO", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         r.push_back({"DT", Day(2006, 1 + i % 12, 15)});
         return r;
       })},
      {"LPU_MT", "AA15V", "AA15VO", "AA15VO", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         r.push_back({"ID", "V" + std::to_string(i)});
         return r;
       })},
      {"LPU_MT", "AA16", "AA16O", "AA16O", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         r.push_back({"TYP", std::to_string(1 + i % 5)});
         r.push_back({"CLA", std::to_string(10 + i % 30)});
         r.push_back({"VID", std::to_string(1 + i % 9)});
         return r;
       })},
      {"LPU_MT", "AA17", "AA17O", "AA17O", fixed(6),
       [](Model& m, int i) -> Row {
         // Six contracts, 10 to 15, with DN in months 1 to 6 of 2006.
         return {{"OKPO", m.okpo}, {"OOKPO", Digits(500 + i, 8)}, {"ND", W("Договор №") + std::to_string(10 + i)},
                 {"DN", Day(2006, 1 + i, 12)}, {"MES", W("Договор на сервисное обслуживание оборудования")}};
       }},
      {"LPU_MT", "AA17VD", "AA17VDO", "AA17VDO", fixed(6),
       [](Model& m, int i) -> Row {
         return {{"OKPO", m.okpo}, {"ND", W("Договор №") + std::to_string(10 + i)}, {"DN", Day(2006, 1 + i, 12)}};
       }},
      {"LPU_MT", "AA18", "AA18O", "AA18O", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         // i % 6 picks the number and month together, so each device's ND and DN match one of the
         // six contracts that AA17 and AA17VD write.
         r.push_back({"ND", W("Договор №") + std::to_string(10 + i % 6)});
         r.push_back({"DN", Day(2006, 1 + i % 6, 12)});
         return r;
       })},
      {"LPU_MT", "AA3", "AA3O", "AA3O", PerDevice,
       each_device([](Model& m, const Device& d, int) { return DeviceKey(d, m.okpo); })},

      // ---- REG_MT: the regional register ----
      {"REG_MT", "AA_R1", "AA_R1O", "AA_R1O", fixed(4),
       [](Model&, int i) -> Row {
         // The fourth row gets GAI 0, the case the conversion drops.
         return {{"GAI", std::to_string(i == 3 ? 0 : i + 1)},  // no GAI: dropped
                 {"NAME", W(i == 0 ? "Тверская область" : i == 1 ? "г. Тверь" : "Ржевский район")},
                 {"OKATO1", "28"}};
       }},
      {"REG_MT", "AA_RO1", "AA_RO1O", "AA_RO1O", fixed(5),
       [](Model&, int i) -> Row {
         // The fifth organization has a blank NAME.
         return {{"OKPO", Digits(500 + i, 8)},
                 {"NAME", i == 4 ? std::string() : W("ООО \"Медтехника-") + std::to_string(i) + "\""},
                 {"SITY", W("Тверь")}};
       }},
      {"REG_MT", "AA_RO2", "AA_RO2O", "AA_RO2O", PerDevice,
       each_device([](Model& m, const Device& d, int) { return DeviceKey(d, m.okpo); })},
      {"REG_MT", "F11", "F11O", "F11", fixed(6),
       [](Model&, int i) -> Row { return {{"R", std::to_string(i + 1)}, {"NAME", W("Класс изделия ") + std::to_string(i + 1)}}; }},
      {"REG_MT", "F12", "F12O", "F12", fixed(6),
       [](Model&, int i) -> Row { return {{"R", std::to_string(i + 1)}, {"NAME", W("Группа ") + std::to_string(i + 1)}}; }},
      {"REG_MT", "F13", "F13O", "F13", fixed(6),
       [](Model&, int i) -> Row { return {{"R", std::to_string(i + 1)}, {"NAME", W("Вид ") + std::to_string(i + 1)}}; }},
      {"REG_MT", "AA_RO1LIZ", "AA_RO1LIZ", "AA_RO1LIZ", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"REG_MT", "AA_RO1LIZD", "AA_RO1LIZD", "AA_RO1LIZD", fixed(3),
       [](Model&, int i) -> Row { return {{"OKPO", i == 2 ? "" : Digits(500 + i, 8)}}; }},
      {"REG_MT", "AA_RO1LIZVID", "AA_RO1LIZVID", "AA_RO1LIZVID", fixed(3),
       [](Model&, int i) -> Row { return {{"OKPO", Digits(500 + i, 8)}}; }},
      {"REG_MT", "AA_RO1OK", "AA_RO1OK", "AA_RO1OK", fixed(3),
       [](Model&, int i) -> Row { return {{"OKPO", Digits(500 + i, 8)}}; }},
      {"REG_MT", "AA_RO1OKV", "AA_RO1OKV", "AA_RO1OKV", fixed(3),
       [](Model&, int i) -> Row { return {{"OKPO", Digits(500 + i, 8)}}; }},
      {"REG_MT", "AA_RO1VD", "AA_RO1VD", "AA_RO1VD", fixed(3),
       [](Model&, int i) -> Row { return {{"OKPO", Digits(500 + i, 8)}}; }},
      {"REG_MT", "F121", "F121", "F121", fixed(8), [](Model&, int) -> Row { return {}; }},
      {"REG_MT", "F130", "F130", "F130", fixed(8), [](Model&, int) -> Row { return {}; }},
      {"REG_MT", "F131", "F131", "F131", fixed(8),
       [](Model&, int i) -> Row { return {{"ID", i == 7 ? "" : "F" + std::to_string(i)}}; }},

      // ---- REG_MT (1.5): the register tables stepcvt15 rebuilds, and
      // BASE_MT: the reference base it takes their names from. Types, sections
      // and kinds with and without a reference entry, one of each with all its
      // key fields empty, and a kind whose section has no entry ----
      {"REG_MT", "E11", nullptr, nullptr, fixed(int(std::size(kTypes))),
       [](Model&, int i) -> Row { return {{"R", kTypes[i][0]}, {"T", kTypes[i][1]}}; }},
      {"REG_MT", "E12", nullptr, nullptr, fixed(int(std::size(kSections))),
       [](Model&, int i) -> Row { return {{"R", kSections[i][0]}, {"T", kSections[i][1]}, {"D", kSections[i][2]}}; }},
      {"REG_MT", "E13", nullptr, nullptr, fixed(int(std::size(kKinds))),
       [](Model&, int i) -> Row {
         // One row per entry of kKinds, with all five columns taken as written.
         return {{"R", kKinds[i][0]}, {"T", kKinds[i][1]}, {"D", kKinds[i][2]}, {"V", kKinds[i][3]},
                 {"KOL", kKinds[i][4]}};
       }},
      {"BASE_MT", "B2", nullptr, nullptr, fixed(int(std::size(kTypeNames))),
       [](Model&, int i) -> Row {
         // COD is made from the row index, for example B2-0.
         return {{"T", kTypeNames[i][0]}, {"NAME", W(kTypeNames[i][1])}, {"COD", "B2-" + std::to_string(i)}};
       }},
      {"BASE_MT", "BB5", nullptr, nullptr, fixed(int(std::size(kSectionNames))),
       [](Model&, int i) -> Row { return {{"KOD", kSectionNames[i][0]}, {"NAME", W(kSectionNames[i][1])}}; }},
      {"BASE_MT", "BB4", nullptr, nullptr, fixed(int(std::size(kKindNames))),
       [](Model&, int i) -> Row {
         // GR is always 1, and PGR is the row index.
         return {{"V", kKindNames[i][0]}, {"NAME", W(kKindNames[i][1])}, {"GR", "1"}, {"PGR", std::to_string(i)}};
       }},

      // ---- INV_MT (1.82): inventory acts and the development plan ----
      {"INV_MT", "AN0", nullptr, "AN0O", [](const Model& m, int) { return int(m.branches.size()) * 2; },
       [](Model& m, int i) -> Row {
         // N is built from the index. For example, i = 0 gives "01.01.07_1".
         return {{"OKPO", m.okpo}, {"FOKPO", m.branches[size_t(i / 2)]}, {"CODO", std::to_string(1 + i % 2)},
                 {"N", Digits(1 + i % 28, 2) + ".0" + std::to_string(1 + i % 9) + ".07_" + std::to_string(i + 1)},
                 {"NAME", W("Инвентаризационная опись")}};
       }},
      {"INV_MT", "AN1", nullptr, "AN1O", fixed(6),
       [](Model&, int i) -> Row {
         // The last row has a blank N.
         return {{"N", i == 5 ? "" : "N" + std::to_string(i)}, {"NS", "A_" + std::to_string(i) + "_" + std::to_string(i + 3)},
                 {"NAME", W("Шкаф медицинский")}};
       }},
      {"INV_MT", "AN22", nullptr, "AN22O", PerDevice,
       each_device([](Model& m, const Device& d, int) { return DeviceKey(d, m.okpo); })},
      {"INV_MT", "AO8A", nullptr, "AO8A", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC1", nullptr, "AOC1", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC11", nullptr, "AOC11", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC1B", nullptr, "AOC1B", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC11B", nullptr, "AOC11B", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC2", nullptr, "AOC2", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC21", nullptr, "AOC21", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC3", nullptr, "AOC3", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AOC31", nullptr, "AOC31", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AN2", nullptr, "AN2O", fixed(5),
       [](Model&, int i) -> Row { return {{"NS", std::to_string(i + 1)}, {"NAME", W("Приобретение оборудования")}}; }},
      {"INV_MT", "AOD", nullptr, "AOD", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AKT", nullptr, "AKTO", PerDevice,
       each_device([](Model& m, const Device& d, int i) {
         Row r = DeviceKey(d, m.okpo);
         r.push_back({"ID", "AKT" + std::to_string(i)});
         return r;
       })},
      {"INV_MT", "AKT1", nullptr, "AKT1", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AKT2", nullptr, "AKT2", fixed(3), [](Model&, int) -> Row { return {}; }},
      {"INV_MT", "AKTS", nullptr, "AKTSO", PerDevice,
       each_device([](Model& m, const Device& d, int) { return DeviceKey(d, m.okpo); })},
  };
}

// The layouts of a version's set. 1.81 and 1.82 take the labels of the
// tables above; an older set is what its step converter reads: the tables it
// upgrades in their old layouts, those it only reads in its own, and (1.72)
// every other table as 1.81 has it.
struct OlderLayout {
  // Matched against TableSpec::name.
  const char* table;
  const char* label;  // the step converter's declaration; null: the version has no such table
  // Appended after the row's own values, so a name given here wins over the same name in
  // TableSpec::row.
  std::function<Row(Model&, int)> values = {};  // the version's own values, over the row's
  // When set, this replaces TableSpec::count for the version.
  std::function<int(const Model&, int scale)> count = {};  // the version's own number of rows
  // Left empty, the declaration comes from VersionSet::program.
  std::optional<Program> program = {};  // whose declaration it is, when not the set's converter's
};

// One version a sample can be made of. The older list is checked first; the current member pointer
// applies only to tables not named in it.
struct VersionSet {
  const char* version;
  Program program;                  // whose declarations the older layouts are
  const char* TableSpec::*current;  // the tables in a layout of vrkcvt191; null: none
  bool versia;                      // each file holds its version record
  std::vector<OlderLayout> older;
};

// Built once, on first use, as a static. LayoutOf hands out pointers into its std::function
// members, and these stay valid for the whole run.
const std::vector<VersionSet>& Versions() {
  static const std::vector<VersionSet> versions = {
      {"1.5", Program::Stepcvt15, nullptr, false,
       {{"AA1", "AA1O"},
        {"AA11", "AA11O",
         // the institution's departments, from code 2 on
         [](Model&, int i) -> Row { return {{"CODO", std::to_string(i + 2)}}; },
         [](const Model&, int) { return 4; }},
        {"AA12", "AA12O",
         // the last two of an institution without departments
         [](Model& m, int i) -> Row {
           // Replaces the AA12 rows of the 1.5 set. The first four stay with the institution, with
           // CODO 3 and 4 in turn, and the remaining rows (i = 4 and 5 at six rows) belong to
           // institution 09999999 with CODO 3. CODV numbers every row from 1.
           return {{"OKPO", i < 4 ? m.okpo : "09999999"}, {"CODO", std::to_string(i < 4 ? 3 + i % 2 : 3)},
                   {"CODV", std::to_string(i + 1)}};
         }},
        {"AA15", "AA15O",
         // OBNAME that begins with digits, with a letter, "0", empty (with an
         // empty DBAL on one)
         [](Model&, int i) -> Row {
           // Every fifth device is checked first. Because of that, the i % 10 cases below only
           // happen for indexes ending in 1 or 2.
           if (i % 5 == 0) return {{"OBNAME", W("нет данных")}};
           // Device 1 alone gets DBAL "0"; the others ending in 1 get a real day.
           if (i % 10 == 1) return {{"OBNAME", ""}, {"DBAL", i == 1 ? "0" : Day(2001, 2, 3)}};
           if (i % 10 == 2) return {{"OBNAME", "0"}};
           return {};
         }},
        {"AA150", "AA150O"},
        {"AA151", "AA151O"},
        {"AA152", "AA152O"},
        {"AA153", "AA153O"},
        {"AA154", "AA154O"},
        {"AA155", "AA155O"},
        {"AA156", "AA156O"},
        {"AA16", "AA16O"},
        {"AA18", "AA18O"},
        {"AA3", "AA3O"},
        // left to stepcvt16, in the only layout it has before 1.7
        {"AA157", "AA157O", {}, {}, Program::Stepcvt16},
        {"AA_RO1", "RO"},
        {"E11", "E1"},
        {"E12", "E2"},
        {"E13", "E3"},
        {"B2", "B2"},
        {"BB5", "B5"},
        {"BB4", "BB4"}}},
      {"1.6", Program::Stepcvt16, nullptr, false, {{"AA15", "AA15O"}, {"AA157", "AA157O"}}},
      {"1.72", Program::Stepcvt172, &TableSpec::label_181, false,
       {{"AA1", "AA1OL",
         // the parent institution: the relation table is made from it
         [](Model&, int i) -> Row { return {{"OKPOS", i == 0 ? "00700001" : ""}}; }},
        {"AA1or", nullptr},
        {"AA1ok", "AA1OK"},
        {"AA11", "AA11O"},
        {"AA12", "AA12O"},
        {"AA15", "AA15O"},
        {"AA157", "AA157"},
        {"AA154", "AA154"},
        {"AA155", "AA155O",
         // a count of 0 leaves the price of one without a finite value
         [](Model&, int i) -> Row { return {{"KOL", i % 5 ? std::to_string(1 + i % 3) : "0"}}; }},
        {"AA156", "AA156O"},
        {"AA16", "AA16O"},
        {"AA_RO1", "RO1O"}}},
      {"1.81", Program::Vrkcvt191, &TableSpec::label_181, true, {}},
      {"1.82", Program::Vrkcvt191, &TableSpec::label_182, true, {}},
  };
  return versions;
}

// The declaration a table of the set is made with, and the version's own
// values for it; no declaration when the version has no such table.
struct Layout {
  // Null when the version lacks the table, or when FindDeclaration found no declaration for the
  // label. The caller tells these apart by label.
  const Declaration* declaration = nullptr;
  const char* label = nullptr;
  // These point into the static Versions() entries, and are null when the version gives no
  // override.
  const std::function<Row(Model&, int)>* values = nullptr;
  const std::function<int(const Model&, int)>* count = nullptr;
};

// A matching entry in the older list wins. If its label is null, the table is left out even when
// the current layouts have a label for it. Otherwise the version's current member pointer selects
// label_181 or label_182.
Layout LayoutOf(const VersionSet& v, const TableSpec& spec) {
  for (const OlderLayout& older : v.older) {
    if (std::string(older.table) != spec.name) continue;
    if (!older.label) return {};
    return {layouts::FindDeclaration(older.program.value_or(v.program), older.label), older.label,
            older.values ? &older.values : nullptr, older.count ? &older.count : nullptr};
  }
  const char* label = v.current ? spec.*v.current : nullptr;
  if (!label) return {};
  // count stays null here, so the table's own TableSpec::count applies.
  return {layouts::FindDeclaration(Program::Vrkcvt191, label), label, nullptr};
}

// 40 x scale devices, with branch i % 3, department 1 to 4 from i % 4, and inventory numbers
// numbered from 000001. At scale 1, devices 16 and 33 get no name, and devices 0, 4, 8 and so on
// get an INVNC. The engine is drawn only for named devices, so the seed and scale together fix
// every name.
Model MakeModel(int scale, uint32_t seed) {
  Model m;
  m.random.seed(seed);
  m.branches = {"", "12340001", "12340002"};
  int devices = 40 * scale;
  for (int i = 0; i < devices; ++i) {
    Device d;
    d.fokpo = m.branches[size_t(i) % m.branches.size()];
    d.codo = 1 + i % 4;
    d.invn = W("ИНВ-") + Digits(i + 1, 6);
    d.name = i % 17 == 16 ? std::string() : W(kDeviceNames[m.random() % std::size(kDeviceNames)]);
    d.invnc = i % 4 == 0 ? "C" + Digits(i, 5) : std::string();
    m.devices.push_back(d);
  }
  return m;
}

// A plausible value for a field the row does not name.
void FillField(const Field& f, uint8_t* at, std::mt19937& random) {
  switch (f.type) {
    case FieldType::String:
    case FieldType::CString: {
      if (f.width <= 4) {
        SetText(f, at, std::to_string(random() % 10));
        break;
      }
      std::string text;
      size_t target = std::min<size_t>(f.width / 3 + 1, 48);
      while (text.size() < target) text += (text.empty() ? "" : " ") + W(kWords[random() % std::size(kWords)]);
      SetText(f, at, text);
      break;
    }
    // A day number between 2000 and 2007, with the day kept to 1 to 28 so every month is valid.
    case FieldType::Date: SetInteger(f, at, DayNumber(2000 + int(random() % 8), 1 + int(random() % 12), 1 + int(random() % 28))); break;
    // 1 to kLastTime, never 0, so a filled TIME is never empty.
    case FieldType::Time: SetInteger(f, at, 1 + int(random() % kLastTime)); break;
    case FieldType::Real:
    // 0.00 to 999.99 in hundredths.
    case FieldType::Decimal: SetReal(f, at, double(random() % 100000) / 100); break;
    // A BYTE gets 0 or 1; the other integer types below get 0 to 99.
    case FieldType::Byte: SetInteger(f, at, random() % 2); break;
    default: SetInteger(f, at, random() % 100); break;
  }
}

// The number of rows added between commits within one table.
constexpr int kBatch = 1000;

}  // namespace

bool IsSampleVersion(const std::string& version) {
  if (version == kF121OldSample) return true;
  for (const VersionSet& v : Versions())
    if (version == v.version) return true;
  return false;
}

bool MakeSampleSet(const std::string& dir, const SampleOptions& options, SampleReport* report,
                   std::string* error, const std::function<void(const std::string&, int64_t)>& progress) {
  // f121-old has its own builder and takes no entry from Versions().
  if (options.version == kF121OldSample) return MakeF121Sample(dir, options, report, error, progress);
  const VersionSet* version = nullptr;
  // Version strings are distinct, so at most one entry matches.
  for (const VersionSet& v : Versions())
    if (options.version == v.version) version = &v;
  if (!version) {
    *error = "the version is one of " + std::string(kSampleVersions);
    return false;
  }
  // A scale below 1 is raised to 1.
  Model model = MakeModel(std::max(1, options.scale), options.seed);
  std::string prefix = dir.empty() ? std::string() : FromUtf8(dir) + "/";
  *report = SampleReport{};
  // Builds the message from the storage layer's last error code and text, adding the file system's
  // own text when the code is kFileSystemError.
  auto fail = [&](const std::string& what) {
    *error = what + ": " + ToUtf8(ErrorText()) + " (" + std::to_string(ErrorCode()) + ")" +
             (ErrorCode() == kFileSystemError ? " " + FileErrorText() : "");
    return false;
  };
  const std::vector<TableSpec> tables = Tables();

  // Only versions with versia write a VERSIA table, and it goes only into the files listed here,
  // so BASE_MT never gets one.
  for (const char* file : {"LPU_MT", "REG_MT", "INV_MT"}) {
    if (!version->versia) break;
    bool holds_tables = false;
    for (const TableSpec& spec : tables)
      holds_tables = holds_tables || (spec.file == std::string(file) && LayoutOf(*version, spec).label);
    if (!holds_tables) continue;
    Table versia{*layouts::FindDeclaration(Program::Vrkcvt191, "VERSIA")};
    versia.name_variable() = prefix + file + ".TPS\\!VERSIA";
    if (versia.CREATE() || versia.OPEN(kReadWriteShared)) return fail(std::string(file) + ".TPS");
    versia.Clear();
    // The version string goes into the first field of the VERSIA layout.
    SetText(versia.layout().layout().fields[0], versia.FieldAt(0), options.version);
    versia.ADD();
    // VERSIA tables count in the report, and they also shift the random seed of each table made
    // after them.
    ++report->records;
    ++report->tables;
  }

  for (const TableSpec& spec : tables) {
    Layout layout = LayoutOf(*version, spec);
    if (!layout.label) continue;
    // A label with no declaration behind it stops the whole set with an error naming that label.
    if (!layout.declaration) {
      *error = std::string("no declaration ") + layout.label;
      return false;
    }
    Table t{*layout.declaration};
    std::string where = std::string(spec.file) + ".TPS\\!" + spec.name;
    t.name_variable() = prefix + where;
    if (t.CREATE() || t.OPEN(kReadWriteShared)) return fail(where);
    const auto& fields = t.layout().layout().fields;
    // Caches each name's field index. A name the layout lacks caches a negative index, and its
    // value is skipped on every row.
    std::map<std::string, int> index;  // resolved once per table
    int n = layout.count ? (*layout.count)(model, options.scale) : spec.count(model, options.scale);
    // Each table gets its own engine, seeded from the seed and the number of tables already made.
    // For example, seed 1 with no tables yet gives 7919, so the same options always give the same
    // values.
    std::mt19937 random(options.seed * 7919u + uint32_t(report->tables));
    LOGOUT(10, {&t});
    int64_t added = 0;
    for (int i = 0; i < n; ++i) {
      t.Clear();
      // Every field is first filled at random. The row's named values then overwrite it, so a name
      // given as "" still ends up blank.
      for (size_t k = 0; k < fields.size(); ++k) FillField(fields[k], t.FieldAt(k), random);
      Row row = spec.row(model, i);
      // The version's own values come after the row's, so they take effect last for the same
      // field.
      if (layout.values) std::ranges::copy((*layout.values)(model, i), std::back_inserter(row));
      for (const auto& [name, value] : row) {
        auto it = index.find(name);
        if (it == index.end()) it = index.emplace(name, t.FieldIndex(name)).first;
        if (it->second >= 0) SetText(fields[size_t(it->second)], t.FieldAt(size_t(it->second)), value);
      }
      // Only additions the storage accepts are counted.
      if (t.ADD() == 0) ++added;
      // Commits after rows 999, 1999 and so on, then opens a new transaction, so no transaction
      // holds more than 1000 additions.
      if (i % kBatch == kBatch - 1) {
        COMMIT();
        LOGOUT(10, {&t});
      }
    }
    if (COMMIT()) return fail(where);
    t.CLOSE();
    report->records += added;
    ++report->tables;
    // Reported once per table, with the number of records it received.
    if (progress) progress(ToUtf8(where), added);
  }
  return true;
}

}  // namespace vrk::tool
