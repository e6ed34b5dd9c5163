/*
 * Checks the generic preconditions for each storage operation (table open or closed, key index in
 * range, keys resolved) and forwards it to the driver the declaration chose, SQLite or plain file;
 * a failed check sets the thread's error state and returns that code without calling the driver.
 * The second half keeps one thread-local transaction: LOGOUT or LogoutFile begins it on each
 * distinct database file, and COMMIT or ROLLBACK ends it on all of them. COMMIT or ROLLBACK
 * without a prior LOGOUT fails with kNoLogout, and a second LOGOUT before they run fails with
 * kTransactionActive.
 */
#include "storage/table.h"

#include <algorithm>
#include <optional>

#include "storage/crash_point.h"
#include "storage/error.h"
#include "storage/record.h"
#include "storage/sqlite_database.h"
#include "storage/table_driver.h"

namespace vrk {

// The record buffer and memo strings are sized before the driver is made, since the driver reaches
// them through this Table; Clear then gives the buffer its blank starting state.
Table::Table(const Declaration& declaration, std::shared_ptr<std::string> name)
    : declaration_(&declaration),
      layout_(*declaration.layout),
      name_(name ? std::move(name) : std::make_shared<std::string>()),
      record_(layout_.record_size()),
      memos_(declaration.layout->memos.size()),
      misfits_(*declaration.layout) {
  driver_ = declaration.driver == Driver::Tps ? MakeSqliteDriver(*this) : MakePlainFileDriver(*this);
  Clear();
}

Table::~Table() = default;

void Table::Clear() {
  ClearRecord(layout_, record_.data());
  for (std::string& m : memos_) m.clear();
}

// An unknown name becomes size_t(-1), which no keys vector can reach, so ValidKey rejects it:
// Key("XX") then GET fails with kInvalidRecordDeclaration.
KeyNo Table::Key(std::string_view name) const {
  int k = layout_.FindKey(name);
  return KeyNo{k < 0 ? size_t(-1) : size_t(k)};
}

bool Table::is_open() const { return driver_->is_open(); }
std::string Table::KeyToRebuild() const { return driver_->key_to_rebuild(); }

// Only columns with a nonzero count are listed, in the tally's column order.
std::vector<Table::Misfit> Table::misfits() const {
  std::vector<Misfit> out;
  for (size_t c = 0; c < misfits_.columns(); ++c)
    if (misfits_.count(c) > 0) out.push_back({std::string(misfits_.name(c)), misfits_.count(c)});
  return out;
}

namespace {
bool ValidKey(const Table& t, KeyNo k) { return k.index < t.declaration().layout->keys.size(); }
}  // namespace

// The open mode is recorded and the misfit counts restart only when the driver's Open returns 0;
// the result is read back from the thread's error state, not taken from Open's return value.
int Table::OPEN(int mode) {
  if (is_open()) return SetError(kFileAlreadyOpen);
  if (!layout_.keys_resolved()) return SetError(kInvalidRecordDeclaration);
  if (driver_->Open(mode) == 0) {
    open_mode_ = mode;
    misfits_.Reset();
  }
  return ErrorCode();
}

int Table::CREATE() {
  if (is_open()) return SetError(kFileAlreadyOpen);
  if (!layout_.keys_resolved()) return SetError(kInvalidRecordDeclaration);
  return driver_->Create();
}

// Closing a table that is not open still succeeds, with code 0.
int Table::CLOSE() {
  if (!is_open()) return SetError(0);
  open_mode_ = 0;
  return driver_->Close();
}

int Table::RENAME(std::string_view new_name) {
  if (is_open()) return SetError(kFileAlreadyOpen);
  return driver_->Rename(new_name);
}

int Table::REMOVE() {
  if (is_open()) return SetError(kFileAlreadyOpen);
  return driver_->Remove();
}

int Table::SET() { return is_open() ? driver_->SetOrder(-1, false) : SetError(kFileNotOpen); }

int Table::SET(KeyNo key) {
  if (!is_open()) return SetError(kFileNotOpen);
  if (!ValidKey(*this, key)) return SetError(kInvalidRecordDeclaration);
  return driver_->SetOrder(int(key.index), false);
}

int Table::SET(KeyNo key, KeyNo value) {
  if (!is_open()) return SetError(kFileNotOpen);
  // The value key must be the same key as the order key; SET(k1, k2) with different keys is
  // refused.
  if (!ValidKey(*this, key) || key.index != value.index) return SetError(kInvalidRecordDeclaration);
  return driver_->SetOrder(int(key.index), true);
}

int Table::NEXT() { return is_open() ? driver_->Next(true) : SetError(kFileNotOpen); }
int Table::PREVIOUS() { return is_open() ? driver_->Next(false) : SetError(kFileNotOpen); }

int Table::GET(KeyNo key) {
  if (!is_open()) return SetError(kFileNotOpen);
  if (!ValidKey(*this, key)) return SetError(kInvalidRecordDeclaration);
  return driver_->Get(int(key.index));
}

int Table::ADD() { return is_open() ? driver_->Add() : SetError(kFileNotOpen); }
int Table::PUT() { return is_open() ? driver_->Put() : SetError(kFileNotOpen); }
int Table::DELETE() { return is_open() ? driver_->Delete() : SetError(kFileNotOpen); }

int64_t Table::RECORDS() {
  if (!is_open()) {
    SetError(kFileNotOpen);
    return 0;
  }
  return driver_->Records();
}

int64_t Table::RECORDS(KeyNo key) {
  if (!is_open()) {
    SetError(kFileNotOpen);
    return 0;
  }
  if (!ValidKey(*this, key)) {
    SetError(kInvalidRecordDeclaration);
    return 0;
  }
  return driver_->Records(int(key.index));
}

int Table::SQL(std::string_view select, std::span<const std::string> parameters) {
  return is_open() ? driver_->Query(select, parameters) : SetError(kFileNotOpen);
}

// Default for drivers without queries; each of these fallbacks only reports kUnsupportedFunction.
int TableDriver::Query(std::string_view, std::span<const std::string>) { return SetError(kUnsupportedFunction); }

int Table::GetByNumber(int64_t record) { return is_open() ? driver_->GetByNumber(record) : SetError(kFileNotOpen); }

// On a failed check the list comes back empty and the error stays set, so an empty result alone
// does not mean a table without records.
std::vector<int64_t> Table::RecordNumbers(KeyNo key) {
  std::vector<int64_t> numbers;
  if (!is_open())
    SetError(kFileNotOpen);
  else if (!ValidKey(*this, key))
    SetError(kInvalidRecordDeclaration);
  else
    driver_->RecordNumbers(int(key.index), &numbers);
  return numbers;
}

// Every index is checked before the driver sees the list; a nonempty list is refused for tables
// with memo fields, while an empty list passes.
int Table::ReadFields(std::vector<size_t> fields) {
  if (!is_open()) return SetError(kFileNotOpen);
  for (size_t f : fields)
    if (f >= layout_.layout().fields.size()) return SetError(kInvalidRecordDeclaration);
  if (!fields.empty() && !memos_.empty()) return SetError(kUnsupportedFunction);
  return driver_->ReadFields(std::move(fields));
}

int TableDriver::GetByNumber(int64_t) { return SetError(kUnsupportedFunction); }
int TableDriver::RecordNumbers(int, std::vector<int64_t>*) { return SetError(kUnsupportedFunction); }
int TableDriver::ReadFields(std::vector<size_t>) { return SetError(kUnsupportedFunction); }

int Table::EMPTY() { return is_open() ? driver_->Empty() : SetError(kFileNotOpen); }
int Table::PACK() { return is_open() ? driver_->Pack() : SetError(kFileNotOpen); }
// Unlike the other operations, this one does not require the table to be open.
int Table::BUILD() {
  if (!layout_.keys_resolved()) return SetError(kInvalidRecordDeclaration);
  return driver_->Build();
}
std::string Table::SEND(std::string_view option) { return driver_->Send(option); }
std::string Table::NAME() const { return *name_; }

ReadPosition Table::POSITION() const { return driver_->Position(); }

// Key -1 (stored order) passes the check; any key at or past the key count is refused.
int Table::RESET(const ReadPosition& position) {
  if (!is_open()) return SetError(kFileNotOpen);
  if (position.key >= int(declaration_->layout->keys.size())) return SetError(kInvalidRecordDeclaration);
  return driver_->Reset(position);
}

// ---- transactions -----------------------------------------------------------

namespace {

// Thread-local, so each thread has at most one transaction, holding the files it began on.
struct Transaction {
  bool active = false;
  std::vector<std::shared_ptr<Database>> files;
};
thread_local Transaction transaction;

constexpr int kDefaultBusyMs = 1000;

// Runs the statement on every file even after a failure; only the first failure is saved, and that
// file is also rolled back. Each file leaves the transaction with the default busy timeout, and
// the state is cleared before the saved error is restored and returned.
int EndTransaction(const char* sql) {
  if (!transaction.active) return SetError(kNoLogout);
  std::optional<SavedError> failure;  // the first, with the engine's message
  for (auto& db : transaction.files) {
    int rc = db->Exec(sql);
    if (rc != 0 && !failure) {
      failure.emplace();
      db->Exec("ROLLBACK");
    }
    db->set_in_transaction(false);
    db->SetBusyTimeout(kDefaultBusyMs);
  }
  transaction = Transaction{};
  if (!failure) return SetError(0);
  failure->Restore();
  return failure->code();
}

// The busy timeout is given in milliseconds: 5 seconds becomes 5000. If file 2 fails, files 0
// through 2 are rolled back. The error is saved before those rollbacks so that their own results
// cannot replace it, and the transaction is marked active only when every file has begun.
int BeginTransaction(int seconds, std::vector<std::shared_ptr<Database>> files) {
  for (size_t i = 0; i < files.size(); ++i) {
    files[i]->SetBusyTimeout(seconds * 1000);
    if (files[i]->Exec("BEGIN IMMEDIATE") != 0 || files[i]->JournalPageOneFirst() != 0) {
      const SavedError failure;
      for (size_t j = 0; j <= i; ++j) {  // file i too: its begin may have gone through
        files[j]->Exec("ROLLBACK");
        files[j]->SetBusyTimeout(kDefaultBusyMs);
      }
      files[i]->SetBusyTimeout(kDefaultBusyMs);
      failure.Restore();
      return failure.code();
    }
    files[i]->set_in_transaction(true);
  }
  transaction.active = true;
  transaction.files = std::move(files);
  return SetError(0);
}

}  // namespace

// Tables that share a database file give one entry, and tables whose driver has no database (plain
// files) add none; a closed table refuses the whole call before any file begins.
int LOGOUT(int seconds, std::initializer_list<Table*> tables) {
  if (transaction.active) return SetError(kTransactionActive);
  std::vector<std::shared_ptr<Database>> files;
  for (Table* t : tables) {
    if (!t->is_open()) return SetError(kFileNotOpen);
    if (auto db = t->driver_->database(); db && std::find(files.begin(), files.end(), db) == files.end())
      files.push_back(db);
  }
  return BeginTransaction(seconds, std::move(files));
}

int LogoutFile(int seconds, const std::string& file) {
  if (transaction.active) return SetError(kTransactionActive);
  // A null result returns the error left by Database::Get.
  std::shared_ptr<Database> db = Database::Get(file, false);
  if (!db) return ErrorCode();
  return BeginTransaction(seconds, {db});
}

int COMMIT() {
  CrashPoint("commit");
  return EndTransaction("COMMIT");
}
int ROLLBACK() { return EndTransaction("ROLLBACK"); }

}  // namespace vrk
