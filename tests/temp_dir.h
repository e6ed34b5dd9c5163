// A scratch folder for one test, removed with everything in it afterwards
// (write permission is given back first, for tests that take it away).
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace vrk::testing {

class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    // A fresh name, made by this process alone (as mkdtemp does, on every
    // platform).
    std::random_device random;
    for (;;) {
      path_ = base / ("vrk-test-" + std::to_string(random()));
      std::error_code ec;
      if (std::filesystem::create_directory(path_, ec)) break;
      if (ec) throw std::filesystem::filesystem_error("TempDir", path_, ec);
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vrk::testing
