#include "storage/file_hold.h"

#include "storage/error.h"
#include "storage/sqlite_database.h"

namespace vrk {

FileHold::FileHold(const std::string& path) {
  const SavedError before;
  db_ = Database::Get(path, false);
  before.Restore();
}

FileHold::~FileHold() = default;
FileHold::FileHold(FileHold&&) noexcept = default;
FileHold& FileHold::operator=(FileHold&&) noexcept = default;

}  // namespace vrk
