// The stored form (storage/stored_form.h) of a source table's values,
// checked ahead of a copy on a thread of its own, so that the copy need not
// check the rows the thread has passed. The thread only reads, over a
// read-only connection of its own, front to back in stored order; it stops
// at the first row with a value out of its stored form, at any failure, or
// when told to, and the copy checks every row from there on itself.
//
// Internal to storage/.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "storage/declaration.h"

namespace vrk {

class ChecksAhead {
 public:
  struct Column {
    std::string name;    // the SQL column
    const Field* field;  // the field its values must be in the stored form of
  };
  // `uri` opens the source's file read-only; nobody may write the table
  // while the checks run. `table` is its SQL name.
  ChecksAhead(const std::string& uri, const std::string& table, std::vector<Column> columns);
  // Stops the thread and waits for it.
  ~ChecksAhead();
  ChecksAhead(const ChecksAhead&) = delete;
  ChecksAhead& operator=(const ChecksAhead&) = delete;

  // Whether every row numbered up to `last` is known to hold its values in
  // their stored form.
  bool Passed(int64_t last) const { return passed_.load(std::memory_order_acquire) >= last; }
  // Waits until the thread has gone as far as it goes.
  void Await();

 private:
  void Run(const std::string& uri, const std::string& table);

  const std::vector<Column> columns_;
  std::atomic<int64_t> passed_{0};  // the number of the last row passed; INT64_MAX: all of them
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace vrk
