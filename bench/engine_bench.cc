// The table engine against raw SQLite on the same work: 200,000 records of
// the 1.81 AA15 layout (3518 bytes, 80 fields, 9 keys) added in transactions
// of 1000 records, then read back in stored order.
//
//   engine_bench [RECORDS] [FOLDER]
//
// Both sides write the same table with the same indexes, pragmas and
// collations; the raw side binds ready UTF-8 values, the engine converts
// record buffers. Prints both throughputs and the engine's share of raw, for
// records with full text fields and with typical ones.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "layouts/layouts.h"
#include "storage/collation.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/table.h"
#include "storage/text1251.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBatch = 1000;
constexpr int kPool = 1000;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// How full the text fields of the records are.
struct Profile {
  const char* name;
  int fill_percent;  // of each text field's width
  int blank_every;   // every n-th text field stays blank (0: none)
};
// Every text field 60% full of Cyrillic words: the most text a record can
// plausibly carry, and the hardest case for the Windows-1251 conversion.
constexpr Profile kFull{"full text fields", 60, 0};
// Closer to a real register: a third of the text fields blank, the rest a
// quarter full.
constexpr Profile kTypical{"typical text fields", 25, 3};
const Profile* profile = &kFull;

// A plausible value for field f of pool record r, as Windows-1251 text.
std::string SampleText(const vrk::Field& f, int r, size_t index) {
  static const char* words[] = {"Аппарат", "рентгеновский", "Монитор", "пациента", "ЛПУ",
                                "Тверь", "отделение", "кардиологии", "model-X", "серия"};
  if (f.type != vrk::FieldType::String && f.type != vrk::FieldType::CString) {
    if (f.type == vrk::FieldType::Date) return std::to_string(70000 + (r * 37 + int(index)) % 9000);
    return std::to_string((r * 13 + int(index)) % 1000);
  }
  if (profile->blank_every && index % size_t(profile->blank_every) == 0) return {};
  std::string text;
  for (int w = 0; text.size() < f.width * size_t(profile->fill_percent) / 100; ++w)
    text += (w ? " " : "") + vrk::FromUtf8(words[(r + w + index) % 10]) + std::to_string(r % 97);
  return text;
}

struct Pool {
  std::vector<std::vector<uint8_t>> images;            // for the engine
  std::vector<std::vector<std::string>> utf8;          // for raw SQLite, per column
};

Pool MakePool(vrk::Table& t) {
  Pool pool;
  const auto& fields = t.layout().layout().fields;
  for (int r = 0; r < kPool; ++r) {
    t.Clear();
    std::vector<std::string> row;
    for (size_t i = 0; i < fields.size(); ++i) {
      vrk::SetText(fields[i], t.FieldAt(i), SampleText(fields[i], r, i));
      row.push_back(vrk::ToUtf8(vrk::TrimRight(vrk::GetText(fields[i], t.FieldAt(i)))));
    }
    pool.images.emplace_back(t.record(), t.record() + t.record_size());
    pool.utf8.push_back(std::move(row));
  }
  return pool;
}

std::string UniqueId(int i) {
  char id[24];
  std::snprintf(id, sizeof id, "N%09d", i);
  return id;
}

double WriteEngine(const vrk::Declaration& d, const std::string& file, int records) {
  vrk::Table t{d};
  t.name_variable() = file + "\\!AA15";
  if (t.CREATE() || t.OPEN(vrk::kReadWriteShared)) {
    std::fprintf(stderr, "engine: cannot create the table\n");
    std::exit(1);
  }
  Pool pool = MakePool(t);
  int unique = t.FieldIndex("INVN");
  const vrk::Field& id_field = t.layout().layout().fields[size_t(unique)];
  auto start = Clock::now();
  for (int i = 0; i < records; ++i) {
    if (i % kBatch == 0) vrk::LOGOUT(1, {&t});
    std::copy(pool.images[i % kPool].begin(), pool.images[i % kPool].end(), t.record());
    vrk::SetText(id_field, t.FieldAt(size_t(unique)), UniqueId(i));
    if (t.ADD()) {
      std::fprintf(stderr, "engine: ADD failed with %d\n", vrk::ErrorCode());
      std::exit(1);
    }
    if (i % kBatch == kBatch - 1 || i == records - 1) vrk::COMMIT();
  }
  return records / Seconds(start);
}

double ReadEngine(const vrk::Declaration& d, const std::string& file, int records) {
  vrk::Table t{d};
  t.name_variable() = file + "\\!AA15";
  t.OPEN(vrk::kReadOnlyShared);
  auto start = Clock::now();
  int n = 0;
  t.SET();
  while (t.NEXT() == 0) ++n;
  double read = Seconds(start);
  if (n != records) std::fprintf(stderr, "engine: read %d of %d\n", n, records);
  return records / read;
}

double WriteRaw(const std::string& engine_file, const std::string& file, int records, const Pool& pool,
               const vrk::Layout& layout, int unique) {
  sqlite3* db;
  sqlite3_open(file.c_str(), &db);
  vrk::RegisterCollations(db);
  sqlite3_exec(db, "PRAGMA cache_size=-8192; PRAGMA synchronous=FULL; PRAGMA journal_mode=DELETE",
               nullptr, nullptr, nullptr);
  // The same table and indexes as the engine made.
  sqlite3_exec(db, ("ATTACH '" + engine_file + "' AS e").c_str(), nullptr, nullptr, nullptr);
  std::vector<std::string> ddl;
  sqlite3_stmt* s;
  sqlite3_prepare_v2(db, "SELECT sql FROM e.sqlite_master WHERE tbl_name='AA15' ORDER BY type DESC", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) ddl.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  sqlite3_exec(db, "DETACH e", nullptr, nullptr, nullptr);
  for (const std::string& sql : ddl) sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);

  size_t columns = layout.fields.size();
  std::string insert = "INSERT INTO AA15 VALUES(";
  for (size_t i = 0; i < columns; ++i) insert += i ? ",?" : "?";
  insert += ")";
  sqlite3_prepare_v2(db, insert.c_str(), -1, &s, nullptr);
  auto start = Clock::now();
  for (int i = 0; i < records; ++i) {
    if (i % kBatch == 0) sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const auto& row = pool.utf8[i % kPool];
    std::string id = UniqueId(i);
    for (size_t c = 0; c < columns; ++c) {
      const std::string& v = int(c) == unique ? id : row[c];
      switch (layout.fields[c].type) {
        case vrk::FieldType::String:
        case vrk::FieldType::CString:
          sqlite3_bind_text(s, int(c + 1), v.data(), int(v.size()), SQLITE_STATIC);
          break;
        case vrk::FieldType::Real: sqlite3_bind_double(s, int(c + 1), std::stod(v)); break;
        case vrk::FieldType::Date: sqlite3_bind_text(s, int(c + 1), "2001-02-03", 10, SQLITE_STATIC); break;
        default: sqlite3_bind_int64(s, int(c + 1), std::stoll(v)); break;
      }
    }
    if (sqlite3_step(s) != SQLITE_DONE) {
      std::fprintf(stderr, "raw: insert failed: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    sqlite3_reset(s);
    if (i % kBatch == kBatch - 1 || i == records - 1) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  double write = Seconds(start);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return records / write;
}

double ReadRaw(const std::string& file, int records, const vrk::Layout& layout) {
  sqlite3* db;
  sqlite3_open(file.c_str(), &db);
  vrk::RegisterCollations(db);
  sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
  size_t columns = layout.fields.size();
  sqlite3_stmt* s;
  auto start = Clock::now();
  sqlite3_prepare_v2(db, "SELECT rowid, * FROM AA15 ORDER BY rowid", -1, &s, nullptr);
  size_t bytes = 0;
  int n = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    for (size_t c = 0; c < columns; ++c) {
      switch (layout.fields[c].type) {
        case vrk::FieldType::String:
        case vrk::FieldType::CString:
        case vrk::FieldType::Date: bytes += size_t(sqlite3_column_bytes(s, int(c + 1))); sqlite3_column_text(s, int(c + 1)); break;
        case vrk::FieldType::Real: bytes += size_t(sqlite3_column_double(s, int(c + 1)) != 0); break;
        default: bytes += size_t(sqlite3_column_int64(s, int(c + 1)) & 1); break;
      }
    }
    ++n;
  }
  double read = Seconds(start);
  sqlite3_finalize(s);
  sqlite3_close(db);
  if (n != records) std::fprintf(stderr, "raw: read %d of %d (%zu)\n", n, records, bytes);
  return records / read;
}

}  // namespace

int main(int argc, char** argv) {
  int records = argc > 1 ? std::atoi(argv[1]) : 200000;
  std::filesystem::path dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path() / "vrk-engine-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const vrk::Declaration* d = vrk::layouts::FindDeclaration(vrk::layouts::Program::Vrkcvt191, "AA15O");
  std::string engine_file = (dir / "ENGINE.TPS").string(), raw_file = (dir / "RAW.TPS").string();

  std::printf("%d records of AA15 (1.81 layout: %u bytes, %zu fields, %zu keys), transactions of %d\n",
              records, d->layout->RecordSize(), d->layout->fields.size(), d->layout->keys.size(), kBatch);
  std::printf("%-22s %-20s %12s %12s %8s\n", "", "", "engine rec/s", "raw rec/s", "engine");
  for (const Profile* p : {&kFull, &kTypical}) {
    profile = p;
    std::filesystem::remove(engine_file);
    std::filesystem::remove(raw_file);
    double engine_write = WriteEngine(*d, engine_file, records);
    vrk::Table t{*d};
    Pool pool = MakePool(t);
    double raw_write = WriteRaw(engine_file, raw_file, records, pool, *d->layout, t.FieldIndex("INVN"));
    // Reads alternate, and the best of three counts, so that neither side
    // gains from the other's warming of the file cache.
    double engine_read = 0, raw_read = 0;
    for (int round = 0; round < 3; ++round) {
      engine_read = std::max(engine_read, ReadEngine(*d, engine_file, records));
      raw_read = std::max(raw_read, ReadRaw(raw_file, records, *d->layout));
    }
    std::printf("%-22s %-20s %12.0f %12.0f %7.0f%%\n", "add, 1000 a commit", p->name, engine_write,
                raw_write, 100 * engine_write / raw_write);
    std::printf("%-22s %-20s %12.0f %12.0f %7.0f%%\n", "read in stored order", p->name, engine_read,
                raw_read, 100 * engine_read / raw_read);
  }
  if (!std::getenv("VRK_BENCH_KEEP")) std::filesystem::remove_all(dir);
  return 0;
}
