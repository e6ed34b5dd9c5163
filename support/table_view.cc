/*
 * Walks a table through a second, read-only Table over the same declaration and shared name, so
 * the table's own open is left as it is. Open positions that reader by key, and OpenQuery runs a
 * query on it. Read steps the reader, copies each record and its memos into the table's buffer,
 * and skips the records the filter rejects. For key reads the table is then moved to the reader's
 * position and read, so the record becomes the table's current one.
 */
#include "support/table_view.h"

#include <cstring>

#include "storage/error.h"
#include "support/rebuild_table.h"

namespace vrk::support {

int TableView::OpenReader() {
  Close();
  // The reader is made on first use and kept for later opens.
  if (!reader_) reader_ = std::make_unique<Table>(table_.declaration(), table_.shared_name());
  // Reading only: the process's own open of the table, whatever its mode,
  // leaves room for it.
  return reader_->OPEN(kReadOnlyShared);
}

int TableView::Open(std::optional<KeyNo> key, std::string_view filter) {
  if (OpenReader() != 0) return ErrorCode();
  filter_ = filter;
  query_ = false;
  // ErrorCode is read before Close, and that code is the one returned.
  if ((key ? reader_->SET(*key) : reader_->SET()) != 0) {
    int code = ErrorCode();
    Close();
    return SetError(code);
  }
  return 0;
}

int TableView::OpenQuery(std::string_view select, std::span<const std::string> parameters) {
  if (OpenReader() != 0) return ErrorCode();
  filter_.clear();
  query_ = true;
  if (reader_->SQL(select, parameters) != 0) {
    // SavedError keeps the query's error across Close, so the caller sees it rather than anything
    // Close sets.
    SavedError failure;
    Close();
    failure.Restore();
  }
  return ErrorCode();
}

int TableView::Read(bool forward) {
  if (!is_open()) return SetError(kFileNotOpen);
  const size_t memos = table_.layout().layout().memos.size();
  for (;;) {
    if ((forward ? reader_->NEXT() : reader_->PREVIOUS()) != 0) return ErrorCode();
    std::memcpy(table_.record(), reader_->record(), table_.record_size());
    for (size_t i = 0; i < memos; ++i) table_.memo(i) = reader_->memo(i);
    // The filter reads the table's bound fields, which now hold the record.
    if (FilterHolds(filter_)) break;
  }
  // For a query the copied buffer is the whole result; the table is not repositioned.
  if (query_) return SetError(0);
  if (table_.RESET(reader_->POSITION()) != 0) return ErrorCode();
  return table_.NEXT();
}

void TableView::Close() {
  if (reader_) reader_->CLOSE();
}

}  // namespace vrk::support
