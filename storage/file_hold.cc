/*
 * Lets a held database connection go, either at once or on an async thread that makes the keys
 * left for later and then closes it. Each thread's shared future goes into one process-wide map,
 * keyed by the database's path and guarded by its mutex. AwaitLetGo and AwaitAllLetGo wait on
 * those futures before the file is used again. Waiters copy a future under the lock and wait
 * outside it.
 */
#include "storage/file_hold.h"

#include <map>
#include <mutex>

#include "storage/sqlite_database.h"

namespace vrk {

namespace {

struct LettingGo {
  std::mutex lock;
  std::map<std::string, std::shared_future<LetGoOutcome>> files;  // by canonical name
};
LettingGo& Aside() {
  static LettingGo aside;
  return aside;
}

// Takes the connection by value, so the reset closes it on this thread when no other reference
// remains. A failed key leaves its table name in outcome.table, and the error state of that moment
// in outcome.error.
LetGoOutcome MakeKeysAndClose(std::shared_ptr<Database> db) {
  LetGoOutcome outcome;
  if (db->MakeLaterKeys(&outcome.table) != 0) outcome.error.emplace();
  db.reset();
  return outcome;
}

}  // namespace

FileHold::FileHold(const std::string& path) {
  const SavedError before;
  db_ = Database::Get(path, false);
  before.Restore();
}

FileHold::~FileHold() = default;
FileHold::FileHold(FileHold&&) noexcept = default;
FileHold& FileHold::operator=(FileHold&&) noexcept = default;

std::shared_future<LetGoOutcome> FileHold::LetGoAside() {
  std::shared_ptr<Database> db = std::move(db_);
  // db_ is emptied first, so held() is false from here on. A use count of one means nothing else
  // of this process holds the connection; only then is the close put on a thread.
  if (!db || db.use_count() != 1 || !db->HasLaterKeys()) {
    // The inline close may change the error state; it is restored so that only the outcome carries
    // what happened.
    const SavedError before;
    std::promise<LetGoOutcome> now;
    now.set_value(db ? MakeKeysAndClose(std::move(db)) : LetGoOutcome{});
    before.Restore();
    return now.get_future().share();
  }
  const std::string name = db->path();
  LettingGo& aside = Aside();
  const std::lock_guard held(aside.lock);
  // The future is entered under the same lock the waiters take, and it replaces any earlier entry
  // for this path.
  std::shared_future<LetGoOutcome> done = std::async(std::launch::async, MakeKeysAndClose, std::move(db)).share();
  aside.files[name] = done;
  return done;
}

void AwaitLetGo(const std::string& path) {
  LettingGo& aside = Aside();
  std::shared_future<LetGoOutcome> done;
  {
    const std::lock_guard held(aside.lock);
    auto it = aside.files.find(path);
    if (it == aside.files.end()) return;
    done = it->second;
  }
  done.wait();
  // A newer LetGoAside for the same path may have replaced the entry while this call waited, so
  // the entry is erased only when it is already ready.
  const std::lock_guard held(aside.lock);
  if (auto it = aside.files.find(path); it != aside.files.end() && it->second.wait_for(std::chrono::seconds(0)) ==
                                                                       std::future_status::ready)
    aside.files.erase(it);
}

// Names are copied under the lock and waited for one by one; files let go after the copy are not
// waited for.
void AwaitAllLetGo() {
  std::vector<std::string> names;
  {
    const std::lock_guard held(Aside().lock);
    for (const auto& [name, done] : Aside().files) names.push_back(name);
  }
  for (const std::string& name : names) AwaitLetGo(name);
}

}  // namespace vrk
