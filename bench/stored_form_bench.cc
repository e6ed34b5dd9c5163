// The stored-form check that every text value of a batch copy passes, on
// texts of the kinds the registers hold: Cyrillic words, plain ASCII codes,
// and the two mixed.
//
//   stored_form_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "storage/declaration.h"
#include "storage/stored_form.h"

namespace {

const char* const kCyrillic = "договор хирургии ООО Ленина кардиологии хирургии корпус ГБУЗ врач Ленина";
const char* const kAscii = "F121-000001 INV-0042/7 S/N 12345-ABCDEF 220V 50Hz";
const char* const kMixed = "Монитор пациента MX-450, сер. № 12345-ABC, 2019 г.";

// Checks `text` as a STRING(width) value, as the batch copy does; a field
// narrower than the text's bytes has its characters counted.
void CheckText(benchmark::State& state, const char* text, uint32_t width = 255) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, text, -1, SQLITE_STATIC);
  sqlite3_step(s);
  sqlite3_value* value = sqlite3_column_value(s, 0);
  const vrk::Field field{"T", vrk::FieldType::String, width};
  for (auto _ : state) benchmark::DoNotOptimize(vrk::InStoredForm(field, value));
  state.SetBytesProcessed(int64_t(state.iterations()) * sqlite3_value_bytes(value));
  sqlite3_finalize(s);
  sqlite3_close(db);
}

BENCHMARK_CAPTURE(CheckText, cyrillic, kCyrillic);
BENCHMARK_CAPTURE(CheckText, cyrillic_counted, kCyrillic, 100);
BENCHMARK_CAPTURE(CheckText, ascii, kAscii);
BENCHMARK_CAPTURE(CheckText, mixed, kMixed);

}  // namespace

BENCHMARK_MAIN();
