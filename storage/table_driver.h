// The driver behind a Table: the SQLite engine for database tables, the
// plain-file drivers for text-line and fixed-record files.
//
// Internal to storage/. A driver is made with its Table and lives as long as
// it; the Table checks the generic preconditions (open or not, buffer sizes)
// and sets the error state from the codes the driver returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "storage/table.h"

namespace vrk {

class Database;

class TableDriver {
 public:
  explicit TableDriver(Table& table) : table_(table) {}
  virtual ~TableDriver() = default;

  virtual int Open(int mode) = 0;
  virtual int Create() = 0;
  virtual int Close() = 0;
  virtual int Rename(std::string_view new_name) = 0;
  virtual int Remove() = 0;
  virtual int SetOrder(int key, bool from_value) = 0;  // key -1: stored order
  virtual int Next(bool forward) = 0;
  virtual int Get(int key) = 0;
  virtual int Add() = 0;
  virtual int Put() = 0;
  virtual int Delete() = 0;
  virtual int64_t Records() = 0;
  virtual int64_t Records(int key) { (void)key; return Records(); }  // drivers without keys
  virtual int Query(std::string_view select, std::span<const std::string> parameters);
  virtual int GetByNumber(int64_t record);
  virtual int RecordNumbers(int key, std::vector<int64_t>* numbers);
  virtual int ReadFields(std::vector<size_t> fields);
  virtual int Empty() = 0;
  virtual int Pack() = 0;
  virtual int Build() = 0;
  virtual std::string Send(std::string_view option) = 0;
  virtual ReadPosition Position() const = 0;
  virtual int Reset(const ReadPosition& position) = 0;
  virtual bool is_open() const = 0;
  // The database file of an open SQLite table, for transactions.
  virtual std::shared_ptr<Database> database() const { return nullptr; }
  // The SQL name of an open SQLite table inside its file; empty otherwise.
  virtual std::string sql_name() const { return {}; }
  // The key whose index the last open found missing or different (46).
  virtual std::string key_to_rebuild() const { return {}; }
  // Tells readers of the table that its rows changed under them.
  virtual void Changed() {}

 protected:
  Table& table_;
  const std::string& name() const { return *table_.name_; }
  uint8_t* record() { return table_.record_.data(); }
  std::vector<std::string>& memos() { return table_.memos_; }
  MisfitTally& misfits() { return table_.misfits_; }
};

std::unique_ptr<TableDriver> MakeSqliteDriver(Table& table);
std::unique_ptr<TableDriver> MakePlainFileDriver(Table& table);

// "FILE\!TABLE" split at the last "\!"; a name without one names the file
// alone. Backslashes in the file part are folder separators. The name is
// Windows-1251 text, like every text of the programs; the parts come out in
// UTF-8, as the file system and the database files take them.
struct PhysicalName {
  std::string file;
  std::string table;  // empty when the name has no "\!"
};
PhysicalName SplitPhysicalName(std::string_view name);

}  // namespace vrk
