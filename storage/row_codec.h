// How a record buffer maps onto a row of its SQL table, and the SQL of the
// table and its keys.
//
// Each field is one column, named by the field name, holding its value the
// way SQLite tools read it naturally:
//   BYTE, SHORT, LONG     INTEGER
//   REAL, DECIMAL         REAL
//   DATE                  'YYYY-MM-DD', NULL for no date
//   TIME                  'HH:MM:SS.cc', NULL for no time
//   STRING                UTF-8 text without its padding blanks
//   CSTRING               UTF-8 text up to its terminator
//   memo MEMO / BLOB      UTF-8 text / bytes, after the fields
// A value that this natural form cannot carry exactly (a text with a zero
// byte, a NaN or negative zero, bytes that are not a date) is stored as its
// raw bytes (BLOB), or for DATE and TIME as the raw 32-bit number (INTEGER),
// so that every record buffer comes back byte for byte.
//
// Internal to storage/.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "storage/declaration.h"
#include "storage/misfit.h"

namespace vrk {

class RowCodec {
 public:
  explicit RowCodec(const ResolvedLayout& layout);

  // "ID","NAME",... then the memo columns.
  const std::string& column_list() const { return column_list_; }
  // The columns of these fields alone, in the order given.
  std::string ColumnList(const std::vector<size_t>& fields) const;
  size_t column_count() const { return types_.size(); }
  // Declared SQL types of the columns, in order.
  const std::vector<std::string>& column_types() const { return types_; }
  std::vector<std::string> ColumnNames() const;

  std::string CreateTableSql(const std::string& table) const;
  std::string IndexName(int64_t table_id, size_t key) const;
  std::string CreateIndexSql(const std::string& table, int64_t table_id, size_t key) const;

  // The SQL expression of a key component as the index holds it, with its
  // collation.
  std::string ComponentExpr(size_t key, const KeyComponent& c) const;
  // The condition that keeps a record in an OPT key (empty for other keys).
  std::string OptCondition(size_t key) const;

  // Binds the fields and memos as parameters first..first+n-1. Text is held
  // in the codec's scratch space until the next Bind.
  void Bind(sqlite3_stmt* stmt, int first, const uint8_t* record,
            const std::vector<std::string>& memos);
  // Binds the given fields only, as parameters first, first+1, ...
  void BindFields(sqlite3_stmt* stmt, int first, const std::vector<size_t>& fields, const uint8_t* record);
  // The same with each value copied by SQLite: parameters that outlive the
  // record and the codec's next use.
  void BindFieldsCopied(sqlite3_stmt* stmt, int first, const std::vector<size_t>& fields, const uint8_t* record);
  // Loads the columns first.. into the record buffer and memos; the values
  // that do not fit their fields are counted in *misfits.
  void Load(sqlite3_stmt* stmt, int first, uint8_t* record, std::vector<std::string>* memos,
            MisfitTally* misfits) const;
  // The same for the given fields only, from the columns of ColumnList(fields).
  void LoadFields(sqlite3_stmt* stmt, int first, const std::vector<size_t>& fields, uint8_t* record,
                  MisfitTally* misfits) const;
  // Gives a function's result the value of one field as a row stores it.
  void ResultField(sqlite3_context* context, size_t field, const uint8_t* record);
  // Binds one key component's value, taken from a record image, as the key
  // expression compares it.
  void BindKeyValue(sqlite3_stmt* stmt, int index, const KeyComponent& c, const uint8_t* record);

 private:
  struct ParameterSink;
  struct ResultSink;
  template <typename Sink>
  void Encode(Sink& sink, size_t field, const uint8_t* record, bool for_key);
  void BindField(sqlite3_stmt* stmt, int index, size_t field, const uint8_t* record, bool for_key);

  const ResolvedLayout& layout_;
  std::string column_list_;
  std::vector<size_t> all_fields_;  // 0, 1, ... for each field
  std::vector<std::string> types_;
  std::string scratch_;        // UTF-8 of the text fields of one Bind
  std::vector<std::string> memo_scratch_;
};

}  // namespace vrk
