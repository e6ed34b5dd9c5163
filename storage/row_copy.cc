#include "storage/row_copy.h"

#include <sqlite3.h>

#include <cstdint>
#include <exception>
#include <utility>

#include "storage/checks_ahead.h"
#include "storage/column_load.h"
#include "storage/error.h"
#include "storage/row_codec.h"
#include "storage/sqlite_database.h"
#include "storage/stored_form.h"
#include "storage/table_driver.h"

namespace vrk {

namespace {

constexpr const char* kSchema = "vrk_source";

}  // namespace

struct RowCopy::Statements {
  Statement insert;  // the batch itself, its rows counted by vrk_row as it goes
  Statement insert_loaded;  // the same for rows whose values were checked ahead
  Statement next;    // the first record number after a range that held none
  Statement count;   // the rows of a batch that failed: how many, and the last one's rowid
  Statement erase;   // a move's batch, out of the source
  std::string refill;  // KeepOnly's statements, ?1 the kept rows' numbers as a JSON array
  std::exception_ptr failure;  // thrown by the rule inside SQLite, rethrown outside
};

RowCopy::RowCopy(Table& source, Table& destination, Plan plan)
    : source_(source), destination_(destination), plan_(std::move(plan)) {
  const SavedError before;
  ready_ = Prepare();
  before.Restore();
}

bool RowCopy::Prepare() {
  if (!source_.driver_ || !destination_.driver_) return false;
  std::shared_ptr<Database> from = source_.driver_->database();
  db_ = destination_.driver_->database();
  const std::string source_name = source_.driver_->sql_name(), destination_name = destination_.driver_->sql_name();
  if (!from || !db_ || (from == db_) != plan_.move || (plan_.keep_refused && !plan_.move) || source_name.empty() || destination_name.empty())
    return false;
  if (!plan_.move && db_->in_transaction()) return false;
  const Layout& in = source_.layout().layout();
  const Layout& out = destination_.layout().layout();
  if (!in.memos.empty() || !out.memos.empty() || plan_.same_as.size() != out.fields.size()) return false;

  sqlite3* h = db_->handle();
  const std::string schema = plan_.move ? "main" : kSchema;
  if (!plan_.move) {
    // Read-only, so that the transactions of the destination's file (which
    // begin IMMEDIATE) take no write lock on the source.
    Statement attach = db_->Prepare(std::string("ATTACH ?1 AS ") + kSchema);
    if (!attach) return false;
    const std::string uri = FileUri(from->path(), "mode=ro");
    sqlite3_bind_text(attach.get(), 1, uri.data(), int(uri.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(attach.get()) != SQLITE_DONE) return false;
  }
  if (!plan_.move) {
    attached_ = true;
    // Read once, front to back: a small cache of its own will do.
    if (db_->Exec(std::string("PRAGMA ") + kSchema + ".cache_size=-" + std::to_string(kPageCacheKiB / 4)) != 0)
      return false;
  }
  const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
  if (sqlite3_create_function(h, "vrk_row", -1, flags, this, RowFunction, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_create_function(h, "vrk_row_loaded", -1, flags, this, LoadedRowFunction, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_create_function(h, "vrk_field", 1, flags, this, FieldFunction, nullptr, nullptr) != SQLITE_OK)
    return false;

  // The arguments of vrk_row: each source field it reads or checks, once.
  std::vector<int> argument_of(in.fields.size(), -1);
  auto argument = [&](size_t field) -> Argument& {
    if (argument_of[field] < 0) {
      argument_of[field] = int(arguments_.size());
      arguments_.push_back({});
    }
    return arguments_[size_t(argument_of[field])];
  };
  for (size_t f : plan_.loaded) argument(f).load = int(f);
  for (int f : plan_.same_as)
    if (f >= 0) argument(size_t(f)).check = f;
  if (plan_.move)
    for (size_t f = 0; f < in.fields.size(); ++f)
      if (argument_of[f] < 0) argument(f).check = int(f);

  codec_ = std::make_unique<RowCodec>(destination_.layout());
  const RowCodec source_codec(source_.layout());
  const std::vector<std::string> in_names = source_codec.ColumnNames(), out_names = codec_->ColumnNames();
  std::string values, row_arguments;
  // The fixed values are parameters after the two of the batch's range.
  std::vector<size_t> fixed;
  for (size_t f = 0; f < out.fields.size(); ++f) {
    const int from_field = plan_.same_as[f];
    values += f ? ", " : "";
    if (from_field >= 0) {
      values += "s." + QuoteIdentifier(in_names[size_t(from_field)]);
    } else if (from_field == kFixed) {
      fixed.push_back(f);
      values += "?" + std::to_string(2 + fixed.size());
    } else {
      values += "vrk_field(" + std::to_string(f) + ")";
    }
  }
  std::string loaded_arguments;
  std::vector<ChecksAhead::Column> checked;
  for (const Argument& a : arguments_) {
    row_arguments += "s." + QuoteIdentifier(in_names[size_t(a.load >= 0 ? a.load : a.check)]) + ", ";
    if (a.check >= 0) checked.push_back({in_names[size_t(a.check)], &in.fields[size_t(a.check)]});
    if (a.load < 0) continue;
    loaded_arguments_.push_back({a.load, -1});
    loaded_arguments += "s." + QuoteIdentifier(in_names[size_t(a.load)]) + ", ";
  }
  // The row's own number last: the batch's rows are counted by it, and a
  // move keeps refused rows under it.
  row_arguments += "s.rowid";
  loaded_arguments += "s.rowid";
  const std::string from_table = schema + "." + QuoteIdentifier(source_name);
  statements_ = std::make_unique<Statements>();
  // A batch is a range of record numbers that holds at most the rows asked
  // for, read once: counting its rows first would read each of them twice
  // wherever a batch outgrows the source's page cache.
  auto insert = [&](const std::string& row_function) {
    return db_->Prepare("INSERT INTO main." + QuoteIdentifier(destination_name) + "(" + codec_->column_list() +
                        ") SELECT " + values + " FROM " + from_table + " AS s WHERE s.rowid > ?1 AND s.rowid <= ?2 AND " +
                        row_function + " ORDER BY s.rowid");
  };
  statements_->insert = insert("vrk_row(" + row_arguments + ")");
  if (!plan_.move && !checked.empty()) statements_->insert_loaded = insert("vrk_row_loaded(" + loaded_arguments + ")");
  for (sqlite3_stmt* s : {statements_->insert.get(), statements_->insert_loaded.get()})
    if (s) codec_->BindFieldsCopied(s, 3, fixed, destination_.record());
  statements_->next = db_->Prepare("SELECT min(rowid) FROM " + from_table + " WHERE rowid > ?1");
  statements_->count = db_->Prepare("SELECT count(*), max(rowid) FROM (SELECT rowid FROM " + from_table +
                                    " WHERE rowid > ?1 ORDER BY rowid LIMIT ?2)");
  if (plan_.move) {
    statements_->erase = db_->Prepare("DELETE FROM " + from_table + " WHERE rowid > ?1 AND rowid <= ?2");
    if (!statements_->erase) return false;
    // A DELETE without a condition clears the table and its indexes page by
    // page instead of row by row.
    std::string columns;
    for (const std::string& name : in_names) columns += ", " + QuoteIdentifier(name);
    statements_->refill = "CREATE TEMP TABLE vrk_kept AS SELECT rowid AS vrk_rowid" + columns + " FROM " +
                          from_table + " WHERE rowid IN (SELECT value FROM json_each(?1));"
                          "DELETE FROM " + from_table + ";"
                          "INSERT INTO " + from_table + "(rowid" + columns + ") SELECT vrk_rowid" + columns +
                          " FROM temp.vrk_kept ORDER BY vrk_rowid;"
                          "DROP TABLE temp.vrk_kept";
  }
  if (!statements_->insert || !statements_->next || !statements_->count || !LeaveOutKeys(destination_name))
    return false;
  // Where the source is another file, nobody writes it while the copy runs:
  // its values can be checked on a thread of their own while the copy goes
  // on, and the batches they have passed go without the checks.
  if (statements_->insert_loaded)
    checks_ahead_ = std::make_unique<ChecksAhead>(FileUri(from->path(), "mode=ro"), source_name, std::move(checked));
  return true;
}

bool RowCopy::LeaveOutKeys(const std::string& table) {
  if (!plan_.keys_at_end) return true;
  Statement any = db_->Prepare("SELECT 1 FROM main." + QuoteIdentifier(table) + " LIMIT 1");
  Database::CatalogEntry entry;
  if (!any || sqlite3_step(any.get()) != SQLITE_DONE || !db_->FindCatalog(table, &entry)) return true;
  any = Statement();
  const auto& keys = destination_.layout().layout().keys;
  std::string drop;
  std::vector<Database::LaterKey> later;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (!(keys[k].attrs & kDup)) continue;
    const std::string index = codec_->IndexName(entry.id, k);
    drop += "DROP INDEX main." + QuoteIdentifier(index) + ";";
    std::string sql = codec_->CreateIndexSql(table, entry.id, k);
    sql.insert(std::string_view("CREATE INDEX ").size(), "IF NOT EXISTS ");
    later.push_back({table, index, std::move(sql)});
  }
  if (later.empty()) return true;
  if (db_->Exec("SAVEPOINT vrk_keys;" + drop + "RELEASE vrk_keys") != 0) {
    db_->Exec("ROLLBACK TO vrk_keys; RELEASE vrk_keys");
    return true;  // the keys stay, kept up row by row
  }
  db_->AddLaterKeys(std::move(later));
  return true;
}

void RowCopy::AwaitChecksAhead() {
  if (checks_ahead_) checks_ahead_->Await();
}

RowCopy::~RowCopy() {
  if (!db_) return;
  const SavedError before;
  checks_ahead_.reset();
  statements_.reset();
  sqlite3* h = db_->handle();
  sqlite3_create_function(h, "vrk_row", -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
  sqlite3_create_function(h, "vrk_row_loaded", -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
  sqlite3_create_function(h, "vrk_field", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
  if (attached_) db_->Exec(std::string("DETACH ") + kSchema);
  before.Restore();
}

RowCopy::Batch RowCopy::Copy(int64_t after, int rows, bool keep_source) {
  Batch batch;
  if (!ready_) return batch;
  const SavedError before;
  // The batch is all or nothing, whatever failed inside it.
  if (db_->Exec("SAVEPOINT vrk_rows") != 0) {
    CountFailed(after, rows, batch);
    before.Restore();
    return batch;
  }
  kept_.clear();
  int rc = SQLITE_DONE;
  // Record numbers need not follow on from each other: a range that held
  // none goes on from the next number there is.
  for (bool more = true; more;) {
    seen_ = {0, after};
    const int64_t last = after > INT64_MAX - rows ? INT64_MAX : after + rows;
    sqlite3_stmt* insert =
        (checks_ahead_ && checks_ahead_->Passed(last) ? statements_->insert_loaded : statements_->insert).get();
    sqlite3_bind_int64(insert, 1, after);
    sqlite3_bind_int64(insert, 2, last);
    rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    more = rc == SQLITE_DONE && seen_.rows == 0 && (rc = NextAfter(&after)) == SQLITE_ROW;
    if (rc == SQLITE_ROW) rc = SQLITE_DONE;
  }
  batch.read = seen_.rows;
  batch.last = seen_.last;
  if (rc == SQLITE_DONE && batch.read == 0) {
    batch.copied = db_->Exec("RELEASE vrk_rows") == 0;  // the end: nothing to copy
  } else if (rc == SQLITE_DONE) {
    batch.written = sqlite3_changes64(db_->handle());
    batch.copied = !plan_.move || (batch.written + int64_t(kept_.size()) == batch.read &&
                                   (keep_source || Erase(after, batch.last, kept_)));
    batch.copied = batch.copied && db_->Exec("RELEASE vrk_rows") == 0;
  }
  if (!batch.copied) {
    db_->Exec("ROLLBACK TO vrk_rows; RELEASE vrk_rows");
    batch.written = 0;
    CountFailed(after, rows, batch);
  } else {
    batch.kept = std::move(kept_);
    if (batch.written > 0) destination_.driver_->Changed();
  }
  before.Restore();
  if (std::exception_ptr failure = std::exchange(statements_->failure, nullptr)) std::rethrow_exception(failure);
  return batch;
}

int RowCopy::NextAfter(int64_t* after) {
  sqlite3_stmt* next = statements_->next.get();
  sqlite3_bind_int64(next, 1, *after);
  int rc = sqlite3_step(next);
  if (rc == SQLITE_ROW && sqlite3_column_type(next, 0) == SQLITE_NULL) rc = SQLITE_DONE;
  if (rc == SQLITE_ROW) *after = sqlite3_column_int64(next, 0) - 1;
  sqlite3_reset(next);
  return rc;
}

void RowCopy::CountFailed(int64_t after, int rows, Batch& batch) {
  sqlite3_stmt* count = statements_->count.get();
  sqlite3_bind_int64(count, 1, after);
  sqlite3_bind_int(count, 2, rows);
  if (sqlite3_step(count) == SQLITE_ROW) {
    batch.read = sqlite3_column_int64(count, 0);
    batch.last = sqlite3_column_int64(count, 1);
  } else {
    batch.read = rows;  // a damaged file, say: the reading record by record finds out
  }
  sqlite3_reset(count);
}

bool RowCopy::Erase(int64_t after, int64_t last, const std::vector<int64_t>& kept) {
  for (int64_t stays : kept) {
    if (stays > last) break;
    if (stays <= after) continue;
    if (stays > after + 1 && !EraseRange(after, stays - 1)) return false;
    after = stays;
  }
  return last <= after || EraseRange(after, last);
}

bool RowCopy::KeepOnly(const std::vector<int64_t>& kept) {
  if (!statements_ || !statements_->erase) return false;
  Statement rows = db_->Prepare("SELECT count(*) FROM main." + QuoteIdentifier(source_.driver_->sql_name()));
  if (!rows || sqlite3_step(rows.get()) != SQLITE_ROW) return false;
  const int64_t to_go = sqlite3_column_int64(rows.get(), 0) - int64_t(kept.size());
  rows = Statement();
  if (to_go <= int64_t(kept.size())) return Erase(0, INT64_MAX, kept);
  // A read of the source still under way would lock the table against the
  // clearing.
  source_.SET();
  std::string numbers = "[";
  for (int64_t k : kept) numbers += (numbers.size() > 1 ? "," : "") + std::to_string(k);
  numbers += "]";
  // Each statement of the script in turn, the first one bound to the list.
  const std::string& script = statements_->refill;
  for (const char* at = script.c_str(); *at;) {
    sqlite3_stmt* s = nullptr;
    const char* next = nullptr;
    int rc = sqlite3_prepare_v2(db_->handle(), at, -1, &s, &next);
    if (rc == SQLITE_OK && at == script.c_str()) rc = sqlite3_bind_text(s, 1, numbers.data(), int(numbers.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && s) rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_->handle());
    sqlite3_finalize(s);
    // The caller rolls the transaction back, the scratch table with it.
    if (rc != SQLITE_OK) return db_->Fail(rc), false;
    at = next;
  }
  source_.driver_->Changed();
  return true;
}

bool RowCopy::EraseRange(int64_t after, int64_t last) {
  if (!statements_ || !statements_->erase) return false;
  sqlite3_stmt* erase = statements_->erase.get();
  sqlite3_bind_int64(erase, 1, after);
  sqlite3_bind_int64(erase, 2, last);
  const int rc = sqlite3_step(erase);
  sqlite3_reset(erase);
  if (rc != SQLITE_DONE) {
    db_->Fail(rc);  // with the file's own reason, a full disk say
    return false;
  }
  source_.driver_->Changed();
  return true;
}

void RowCopy::RowFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  auto* self = static_cast<RowCopy*>(sqlite3_user_data(context));
  self->Row(context, argc, argv, self->arguments_);
}

void RowCopy::LoadedRowFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  auto* self = static_cast<RowCopy*>(sqlite3_user_data(context));
  self->Row(context, argc, argv, self->loaded_arguments_);
}

void RowCopy::Row(sqlite3_context* context, int argc, sqlite3_value** argv, const std::vector<Argument>& arguments) {
  const auto& fields = source_.layout().layout().fields;
  const bool keep_refused = plan_.keep_refused;
  // The row's number, after the fields: the rows must come in stored order.
  const int64_t rowid = sqlite3_value_int64(argv[--argc]);
  if (rowid <= seen_.last) {
    sqlite3_result_error(context, "rows out of their stored order", -1);
    return;
  }
  seen_ = {seen_.rows + 1, rowid};
  if (keep_refused) source_.misfits_.StartRecord();
  // The row stays where it is: 0, and its number noted.
  auto keep = [&] {
    kept_.push_back(rowid);
    sqlite3_result_int(context, 0);
  };
  for (int i = 0; i < argc; ++i) {
    const Argument& a = arguments[size_t(i)];
    if (a.check >= 0 && !InStoredForm(fields[size_t(a.check)], argv[i])) {
      sqlite3_result_error(context, "a value not in its stored form", -1);
      return;
    }
    if (a.load >= 0 &&
        LoadValue(argv[i], fields[size_t(a.load)], source_.FieldAt(size_t(a.load))).has_value()) {
      if (keep_refused) return keep();
      sqlite3_result_error(context, "a value that does not fit its field", -1);
      return;
    }
  }
  try {
    const bool taken = plan_.row(rowid);
    if (!taken && keep_refused) return keep();
    sqlite3_result_int(context, taken ? 1 : 0);
  } catch (...) {
    statements_->failure = std::current_exception();
    sqlite3_result_error(context, "the rule failed", -1);
  }
}

void RowCopy::FieldFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* self = static_cast<RowCopy*>(sqlite3_user_data(context));
  self->codec_->ResultField(context, size_t(sqlite3_value_int(argv[0])), self->destination_.record());
}

}  // namespace vrk
