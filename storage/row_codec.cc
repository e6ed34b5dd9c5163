/*
 * Maps a layout's records to the columns of an SQL table: the fields first, then the memos. The
 * constructor fixes the column list and SQL types. Other members build the CREATE TABLE and CREATE
 * INDEX statements, encode fields into statement parameters or function results, and load result
 * columns back while counting misfits. Converted text goes into scratch_, which parameters bound
 * without a copy point into, so a statement must step before the next Bind call clears it.
 */
#include "storage/row_codec.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "storage/byte_words.h"
#include "storage/collation.h"
#include "storage/column_load.h"
#include "storage/date_time.h"
#include "storage/record.h"
#include "storage/sqlite_database.h"
#include "storage/text1251.h"

namespace vrk {

namespace {

// Decimals up to this many digits are exact in a double; wider ones are kept
// as decimal text.
constexpr int kDecimalDigitsInReal = 15;

// Decimals of up to 15 digits are stored as REAL, wider ones as TEXT; DATE and TIME get their own
// declared type names.
const char* SqlType(const Field& f) {
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long: return "INTEGER";
    case FieldType::Real: return "REAL";
    case FieldType::Decimal: return f.digits <= kDecimalDigitsInReal ? "REAL" : "TEXT";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::String:
    case FieldType::CString: return "TEXT";
  }
  return "BLOB";
}

bool IsText(const Field& f) { return f.type == FieldType::String || f.type == FieldType::CString; }

// Reads the four bytes unsigned; all zero means no date or time.
int64_t RawInt32(const uint8_t* at) {
  uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

}  // namespace

RowCodec::RowCodec(const ResolvedLayout& layout) : layout_(layout) {
  size_t scratch = 0;
  for (const Field& f : layout.layout().fields) {
    // all_fields_ is 0..n-1, the field list Load passes to LoadFields.
    all_fields_.push_back(all_fields_.size());
    if (!column_list_.empty()) column_list_ += ",";
    column_list_ += QuoteIdentifier(ToUtf8(f.name));
    types_.push_back(SqlType(f));
    // The worst case per field: text takes up to 3 UTF-8 bytes per Windows-1251 byte plus one, so
    // STRING(10) reserves 31; other fields reserve 40 bytes for decimal or ISO text.
    scratch += IsText(f) ? 3 * size_t(f.width) + 1 : 40;
  }
  for (const Memo& m : layout.layout().memos) {
    if (!column_list_.empty()) column_list_ += ",";
    column_list_ += QuoteIdentifier(ToUtf8(m.name));
    // Memo columns follow the fields in both the column list and types_, matching ColumnNames.
    types_.push_back(m.kind == MemoKind::Memo ? "TEXT" : "BLOB");
  }
  // Bind keeps pointers into the scratch space, so it must never grow.
  scratch_.reserve(scratch);
  memo_scratch_.resize(layout.layout().memos.size());
}

std::vector<std::string> RowCodec::ColumnNames() const {
  std::vector<std::string> names;
  // Fields then memos, the same order as types_, which CreateTableSql pairs by index.
  for (const Field& f : layout_.layout().fields) names.push_back(ToUtf8(f.name));
  for (const Memo& m : layout_.layout().memos) names.push_back(ToUtf8(m.name));
  return names;
}

std::string RowCodec::ColumnList(const std::vector<size_t>& fields) const {
  std::string list;
  // Only the given fields, by field index, in the order given.
  for (size_t f : fields) list += (list.empty() ? "" : ",") + QuoteIdentifier(ToUtf8(layout_.layout().fields[f].name));
  return list;
}

std::string RowCodec::CreateTableSql(const std::string& table) const {
  std::string sql = "CREATE TABLE " + QuoteIdentifier(table) + "(";
  std::vector<std::string> names = ColumnNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) sql += ", ";
    sql += QuoteIdentifier(names[i]) + " " + types_[i];
  }
  return sql + ")";
}

std::string RowCodec::IndexName(int64_t table_id, size_t key) const {
  // Joins the table id and the key's name with a colon, for example "7:ByName".
  return std::to_string(table_id) + ":" + ToUtf8(layout_.layout().keys[key].name);
}

std::string RowCodec::ComponentExpr(size_t key, const KeyComponent& c) const {
  const Field& f = layout_.layout().fields[c.field];
  std::string column = QuoteIdentifier(ToUtf8(f.name));
  if (f.type == FieldType::Date || f.type == FieldType::Time)
    return "coalesce(" + column + ",'')";  // no date sorts first, as zero does
  if (IsText(f)) {
    // Text components collate by the key's NOCASE attribute; other types compare as stored.
    bool nocase = layout_.layout().keys[key].attrs & kNocase;
    return column + " COLLATE " + (nocase ? kCollationNocase : kCollationBinary);
  }
  return column;
}

// Gives the WHERE of a partial index for an OPT key and nothing for other keys. A row is indexed
// when any component carries a value.
std::string RowCodec::OptCondition(size_t key) const {
  const Key& k = layout_.layout().keys[key];
  if (!(k.attrs & kOpt)) return {};
  std::string cond;
  for (const KeyComponent& c : layout_.components(key)) {
    const Field& f = layout_.layout().fields[c.field];
    std::string column = QuoteIdentifier(ToUtf8(f.name));
    if (!cond.empty()) cond += " OR ";
    // Blank dates are stored as NULL and blank text as '' (trailing blanks are trimmed in Encode),
    // so a key on A and B reads ("A"<>'' OR "B"<>0) when A is text and B is a number.
    if (f.type == FieldType::Date || f.type == FieldType::Time)
      cond += column + " IS NOT NULL";
    else if (IsText(f))
      cond += column + "<>''";
    else
      cond += column + "<>0";
  }
  return "(" + cond + ")";
}

std::string RowCodec::CreateIndexSql(const std::string& table, int64_t table_id,
                                     size_t key) const {
  const Key& k = layout_.layout().keys[key];
  // Without DUP the index is UNIQUE, so a second row with the same key values fails to insert.
  std::string sql = (k.attrs & kDup) ? "CREATE INDEX " : "CREATE UNIQUE INDEX ";
  sql += QuoteIdentifier(IndexName(table_id, key)) + " ON " + QuoteIdentifier(table) + "(";
  bool first = true;
  for (const KeyComponent& c : layout_.components(key)) {
    if (!first) sql += ", ";
    first = false;
    sql += ComponentExpr(key, c);
    if (c.descending) sql += " DESC";
  }
  sql += ")";
  std::string opt = OptCondition(key);
  if (!opt.empty()) sql += " WHERE " + opt;
  return sql;
}

// Where an encoded field goes: a statement's parameter, or a function's
// result. A parameter copies its bytes only when `transient` (a key's value,
// bound from an image that may change before the statement steps); a
// record's fields and the codec's scratch stay put until the next Bind.
struct RowCodec::ParameterSink {
  sqlite3_stmt* stmt;
  int index;
  bool transient;
  // SQLITE_STATIC leaves SQLite reading the caller's bytes when the statement steps, so those
  // bytes must stay unchanged until then.
  sqlite3_destructor_type Keep() const { return transient ? SQLITE_TRANSIENT : SQLITE_STATIC; }
  void Integer(int64_t v) { sqlite3_bind_int64(stmt, index, v); }
  void Real(double v) { sqlite3_bind_double(stmt, index, v); }
  void Null() { sqlite3_bind_null(stmt, index); }
  void Text(const char* p, size_t n) { sqlite3_bind_text(stmt, index, p, int(n), Keep()); }
  void Blob(const void* p, size_t n) { sqlite3_bind_blob(stmt, index, p, int(n), Keep()); }
};

struct RowCodec::ResultSink {
  sqlite3_context* context;
  void Integer(int64_t v) { sqlite3_result_int64(context, v); }
  void Real(double v) { sqlite3_result_double(context, v); }
  void Null() { sqlite3_result_null(context); }
  // Results are always copied, since the scratch they come from is cleared by the next call.
  void Text(const char* p, size_t n) { sqlite3_result_text(context, p, int(n), SQLITE_TRANSIENT); }
  void Blob(const void* p, size_t n) { sqlite3_result_blob(context, p, int(n), SQLITE_TRANSIENT); }
};

template <typename Sink>
void RowCodec::Encode(Sink& sink, size_t field, const uint8_t* record, bool for_key) {
  const Field& f = layout_.layout().fields[field];
  const uint8_t* at = record + layout_.offset(field);
  // Appending stays within the reserved capacity, so pointers taken earlier in the same Bind
  // remain valid.
  auto text_of_scratch = [&](const std::string& text) {
    size_t start = scratch_.size();
    scratch_ += text;
    sink.Text(scratch_.data() + start, text.size());
  };
  switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long:
      sink.Integer(GetInteger(f, at));
      return;
    case FieldType::Real: {
      double v;
      std::memcpy(&v, at, 8);
      // NaN and negative zero go as their eight raw bytes, so exactly those bytes are stored
      // rather than a REAL.
      if (std::isnan(v) || (v == 0 && std::signbit(v)))
        sink.Blob(at, 8);
      else
        sink.Real(v);
      return;
    }
    case FieldType::Decimal: {
      std::string text;
      // Only the form that packing writes back is stored as a number: sign
      // nibble 0 or F, and no negative zero.
      int sign = at[0] >> 4;
      // A zero with sign F is a negative zero and is kept as raw bytes.
      bool canonical = DecimalToText(f, at, &text) && (sign == 0 || sign == 0xF) &&
                       !(sign == 0xF && text.find_first_of("123456789") == std::string::npos);
      if (!canonical) {
        sink.Blob(at, f.width);
      } else if (f.digits <= kDecimalDigitsInReal) {
        sink.Real(NumberOfText(text));
      } else {
        text_of_scratch(text);
      }
      return;
    }
    case FieldType::Date:
    case FieldType::Time: {
      // An all-zero date or time is '' in a key, to match the coalesce in ComponentExpr, and NULL
      // in a row.
      if (RawInt32(at) == 0) {
        if (for_key)
          sink.Text("", 0);
        else
          sink.Null();
        return;
      }
      auto iso = f.type == FieldType::Date ? DateFieldIso(at) : TimeFieldIso(at);
      if (iso)
        text_of_scratch(*iso);
      else
        sink.Integer(RawInt32(at));
      return;
    }
    case FieldType::String:
    case FieldType::CString: {
      const size_t n = f.type == FieldType::String
                           ? TrimRight(std::string_view(reinterpret_cast<const char*>(at), f.width)).size()
                           : CStringLength(f, at);
      // A STRING with a zero byte inside its trimmed text goes as a blob, so the byte survives.
      if (f.type == FieldType::String && std::memchr(at, 0, n)) {
        sink.Blob(at, n);
      } else if (words::AllAscii(at, n)) {
        // Pure ASCII is already UTF-8, so it is bound straight from the record without a copy.
        sink.Text(reinterpret_cast<const char*>(at), n);
      } else {
        size_t start = scratch_.size();
        AppendUtf8(std::string_view(reinterpret_cast<const char*>(at), n), &scratch_);
        sink.Text(scratch_.data() + start, scratch_.size() - start);
      }
      return;
    }
  }
}

void RowCodec::BindField(sqlite3_stmt* stmt, int index, size_t field, const uint8_t* record,
                         bool for_key) {
  ParameterSink sink{stmt, index, for_key};
  Encode(sink, field, record, for_key);
}

void RowCodec::ResultField(sqlite3_context* context, size_t field, const uint8_t* record) {
  scratch_.clear();
  ResultSink sink{context};
  Encode(sink, field, record, false);
}

void RowCodec::Bind(sqlite3_stmt* stmt, int first, const uint8_t* record,
                    const std::vector<std::string>& memos) {
  scratch_.clear();
  size_t n = layout_.layout().fields.size();
  // Fields take parameters first..first+n-1 and memo m takes first+n+m: with first 1 and 3 fields,
  // the memos start at 4.
  for (size_t i = 0; i < n; ++i) BindField(stmt, first + int(i), i, record, false);
  const auto& memo_decls = layout_.layout().memos;
  for (size_t m = 0; m < memo_decls.size(); ++m) {
    int index = first + int(n + m);
    const std::string& value = memos[m];
    if (memo_decls[m].kind == MemoKind::Blob) {
      // Blob memos are bound from the caller's strings without a copy, so they must stay unchanged
      // until the statement steps.
      sqlite3_bind_blob(stmt, index, value.data(), int(value.size()), SQLITE_STATIC);
    } else {
      // Each text memo has its own buffer, so earlier memos stay bound while later ones convert.
      memo_scratch_[m].clear();
      AppendUtf8(value, &memo_scratch_[m]);
      sqlite3_bind_text(stmt, index, memo_scratch_[m].data(), int(memo_scratch_[m].size()),
                        SQLITE_STATIC);
    }
  }
}

void RowCodec::BindFields(sqlite3_stmt* stmt, int first, const std::vector<size_t>& fields,
                          const uint8_t* record) {
  scratch_.clear();
  for (size_t i = 0; i < fields.size(); ++i) BindField(stmt, first + int(i), fields[i], record, false);
}

void RowCodec::BindFieldsCopied(sqlite3_stmt* stmt, int first, const std::vector<size_t>& fields,
                                const uint8_t* record) {
  scratch_.clear();
  for (size_t i = 0; i < fields.size(); ++i) {
    // Every field is copied into the statement, so the record may change before it steps.
    ParameterSink sink{stmt, first + int(i), true};
    Encode(sink, fields[i], record, false);
  }
}

void RowCodec::BindKeyValue(sqlite3_stmt* stmt, int index, const KeyComponent& c,
                            const uint8_t* record) {
  // Clearing the scratch here is enough, because key values are copied by the statement
  // (transient).
  scratch_.clear();
  BindField(stmt, index, c.field, record, true);
}

void RowCodec::LoadFields(sqlite3_stmt* stmt, int first, const std::vector<size_t>& fields, uint8_t* record,
                          MisfitTally* misfits) const {
  // Starts a new list of misfits for this record; memo misfits found in Load are added to the same
  // list.
  misfits->StartRecord();
  for (size_t i = 0; i < fields.size(); ++i) {
    const size_t f = fields[i];
    if (auto misfit = LoadField(stmt, first + int(i), layout_.layout().fields[f], record + layout_.offset(f)))
      misfits->Count(f, *misfit);
  }
}

void RowCodec::Load(sqlite3_stmt* stmt, int first, uint8_t* record, std::vector<std::string>* memos,
                    MisfitTally* misfits) const {
  LoadFields(stmt, first, all_fields_, record, misfits);
  const auto& fields = layout_.layout().fields;
  const auto& memo_decls = layout_.layout().memos;
  for (size_t m = 0; m < memo_decls.size(); ++m) {
    sqlite3_value* column = sqlite3_column_value(stmt, first + int(fields.size() + m));
    std::string& value = (*memos)[m];
    value.clear();
    // Blob memos, and any column that holds a blob, are copied byte for byte and count no misfit.
    if (memo_decls[m].kind == MemoKind::Blob || sqlite3_value_type(column) == SQLITE_BLOB) {
      auto* p = static_cast<const char*>(sqlite3_value_blob(column));
      if (p) value.assign(p, size_t(sqlite3_value_bytes(column)));
      continue;
    }
    auto* p = reinterpret_cast<const char*>(sqlite3_value_text(column));
    unsigned loss = 0;
    if (p) AppendCp1251(std::string_view(p, size_t(sqlite3_value_bytes(column))), &value, &loss);
    // Memo m counts under column fields.size() + m, the order MisfitTally gives its names.
    if (auto misfit = TextLoss(loss)) misfits->Count(fields.size() + m, *misfit);
  }
}

}  // namespace vrk
