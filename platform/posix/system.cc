#include "platform/system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vrk::platform {

namespace fs = std::filesystem;

std::string ProgramPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::vector<std::string> CommandLineArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  size_t start = all.find('\0');  // after the program's own name
  while (start != std::string::npos && start + 1 < all.size()) {
    size_t end = all.find('\0', start + 1);
    args.push_back(all.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
    start = end;
  }
  return args;
}

std::string OsVersion() {
  utsname u;
  if (uname(&u) != 0) return {};
  return std::string(u.sysname) + " " + u.release;
}

std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = dir && *dir ? dir : "/tmp";
  if (path.back() != '/') path += '/';
  return path;
}

std::string UserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return found->pw_name;
}

namespace {

// Magic numbers of statfs(2), and the drive type each stands for.
constexpr struct {
  unsigned long magic;
  int type;
} kFileSystemTypes[] = {
    {0x6969, 4},      // NFS
    {0xFF534D42, 4},  // CIFS
    {0xFE534D42, 4},  // SMB2
    {0x517B, 4},      // SMB
    {0x564C, 4},      // NCP
    {0x6B414653, 4},  // AFS
    {0x01021997, 4},  // 9P
    {0x00C36400, 4},  // Ceph
    {0x9660, 5},      // ISO 9660
    {0x15013346, 5},  // UDF
    {0x01021994, 6},  // tmpfs
    {0x858458F6, 6},  // ramfs
};

// Whether the kernel marks the disk (or the disk of the partition) that
// holds device `dev` as removable.
bool Removable(dev_t dev) {
  std::string base = "/sys/dev/block/" + std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
  for (const char* file : {"/removable", "/../removable"}) {
    std::ifstream in(base + file);
    char flag = 0;
    if (in >> flag) return flag == '1';
  }
  return false;
}

}  // namespace

int DriveType(const std::string& path) {
  struct statfs fs_info;
  struct stat st;
  if (statfs(path.c_str(), &fs_info) != 0 || stat(path.c_str(), &st) != 0) return 1;
  for (const auto& t : kFileSystemTypes)
    if (static_cast<unsigned long>(fs_info.f_type) == t.magic) return t.type;
  return Removable(st.st_dev) ? 2 : 3;
}

// libuuid keeps the bytes in the order of the text form.
void NewUuid(uint8_t bytes[16]) {
  uuid_t id;
  uuid_generate(id);
  std::memcpy(bytes, id, 16);
}

}  // namespace vrk::platform
