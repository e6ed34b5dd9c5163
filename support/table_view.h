// The view over a registered table: a second reading position over the same
// records, with an order and a filter of its own, reading into the table's
// own record buffer.
//
// The view reads through a second handle on the table (same declaration, same
// name variable) opened for reading only, so the table itself stays open as
// it is, in its own mode and position. Each record the view reads is made the
// table's current record as well: the table takes up the view's position and
// reads the record again from there, so that a change or delete of the table
// acts on it. A view over a query (Table::SQL) reads the query's rows into the
// buffer instead; they are no stored records and are not read again.
//
// Per thread, like the table it belongs to.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/table.h"

namespace vrk::support {

class TableView {
 public:
  explicit TableView(Table& table) : table_(table) {}

  // Opens the view at its start (closing it first): in the order of `key`,
  // or in stored order without one, passing over the records for which
  // `filter` does not hold (FilterHolds, support/rebuild_table.h; empty: every
  // record). Returns the storage error code.
  int Open(std::optional<KeyNo> key, std::string_view filter);
  // Opens the view over the rows of `select` with its parameters (Table::SQL).
  int OpenQuery(std::string_view select, std::span<const std::string> parameters);
  // Reads the next (previous) record of the view into the table's buffer and
  // makes it the table's current record. 33 past the end; 37 when the view is
  // not open.
  int Read(bool forward);
  void Close();
  bool is_open() const { return reader_ && reader_->is_open(); }

 private:
  int OpenReader();

  Table& table_;
  std::unique_ptr<Table> reader_;
  std::string filter_;
  bool query_ = false;
};

}  // namespace vrk::support
