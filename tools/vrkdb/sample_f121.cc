// The sample "f121-old": a REG_MT.TPS whose F121 is in its older layout (MAX
// a CSTRING(21)), as convert reads it. Beside ordinary records it holds the
// cases convert treats apart: MAX of 0, 1, 19 and 20 characters, and a pair
// under one ID whose MAX values differ only in a 21st character: a CSTRING(21)
// filled to its last byte, with no room for its zero byte, which the newer
// STRING(20) cannot take whole and whose first 20 characters are the other's.
// The storage writes such a field whole and reads it back whole, as a value
// that does not fit (a CSTRING(21) holds 20 characters).
#include <cstdio>
#include <cstring>
#include <string>

#include "layouts/layouts.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"
#include "tools/vrkdb/sample_set.h"

namespace vrk::tool {

namespace {

struct F121Values {
  const char* max;  // UTF-8
  bool filled = false;  // written to the last byte of the CSTRING, without its zero byte
};

// The cases, first in the table.
constexpr F121Values kCases[] = {
    {""},
    {"5"},
    {"Нагрузка до 150 кг."},             // 19
    {"Нагрузка до 1500 кг."},            // 20
    {"Ток утечки до 0,1 мА"},            // 20 ...
    {"Ток утечки до 0,1 мА.", true},     // ... and the same with a 21st under the same ID
};

constexpr const char* kOrdinary[] = {
    "Класс защиты I",  "Масса 12 кг",      "Питание 220 В",  "Давление 300 мм",
    "Объём 5 л",       "Шум до 55 дБ",     "Частота 50 Гц",  "Мощность 2 кВт",
};

std::string Numbered(const char* prefix, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%06d", prefix, n);
  return buf;
}

}  // namespace

bool MakeF121Sample(const std::string& dir, const SampleOptions& options, SampleReport* report,
                    std::string* error, const std::function<void(const std::string&, int64_t)>& progress) {
  const Declaration* older = layouts::FindDeclaration(layouts::Program::Convert, "IN");
  Table t{*older};
  // IN has no CREATE of its own: the table is made through a declaration
  // that may, with the same layout.
  const Declaration maker{older->label, older->prefix, older->layout, kCreate | kReclaim};
  Table making{maker, t.shared_name()};
  const std::string where = "REG_MT.TPS\\!F121";
  t.name_variable() = (dir.empty() ? std::string() : FromUtf8(dir) + "/") + where;
  auto fail = [&] {
    *error = where + ": " + ToUtf8(ErrorText()) + " (" + std::to_string(ErrorCode()) + ")" +
             (ErrorCode() == kFileSystemError ? " " + FileErrorText() : "");
    return false;
  };
  if (making.CREATE() || t.OPEN(kReadWriteShared) || LOGOUT(10, {&t})) return fail();
  const auto& fields = t.layout().layout().fields;
  const int id = t.FieldIndex("ID"), max = t.FieldIndex("MAX"), idm = t.FieldIndex("IDM");
  const int ordinary = 40 * std::max(1, options.scale);
  int64_t added = 0;
  int n = 0;
  auto add = [&](const std::string& id_value, const F121Values& v, bool with_idm) {
    t.Clear();
    SetText(fields[size_t(id)], t.FieldAt(size_t(id)), id_value);
    std::string text = FromUtf8(v.max);
    if (v.filled) {
      std::memcpy(t.FieldAt(size_t(max)), text.data(), std::min<size_t>(text.size(), fields[size_t(max)].width));
    } else {
      SetText(fields[size_t(max)], t.FieldAt(size_t(max)), text);
    }
    if (with_idm) SetText(fields[size_t(idm)], t.FieldAt(size_t(idm)), FromUtf8(Numbered("ИЗД-", n)));
    if (t.ADD() == 0) ++added;
  };
  for (const F121Values& v : kCases) add(Numbered("F121-", v.filled ? n : ++n), v, !v.filled);
  for (int i = 0; i < ordinary; ++i) {
    ++n;
    add(Numbered("F121-", n), {kOrdinary[(uint32_t(i) * 7 + options.seed) % std::size(kOrdinary)]}, i % 5 != 4);
  }
  if (COMMIT()) return fail();
  t.CLOSE();
  report->records = added;
  report->tables = 1;
  if (progress) progress(ToUtf8(where), added);
  return true;
}

}  // namespace vrk::tool
