#include "support/system_info.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "storage/text1251.h"

namespace vrk::support {

namespace fs = std::filesystem;

std::string ProgramPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : FromUtf8(exe.string());
}

std::string CommandLineParameters() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  size_t start = all.find('\0');  // after the program's own name
  while (start != std::string::npos && start + 1 < all.size()) {
    size_t end = all.find('\0', start + 1);
    std::string arg = all.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    if (!out.empty()) out += ' ';
    out += arg.find(' ') == std::string::npos ? arg : '"' + arg + '"';
    start = end;
  }
  return FromUtf8(out);
}

std::string OsVersion() {
  utsname u;
  if (uname(&u) != 0) return {};
  return FromUtf8(std::string(u.sysname) + " " + u.release);
}

std::string TempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = dir && *dir ? dir : "/tmp";
  if (path.back() != '/') path += '/';
  return FromUtf8(path);
}

std::string UserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return FromUtf8(found->pw_name);
}

namespace {

// Magic numbers of statfs(2).
constexpr struct {
  unsigned long magic;
  int type;
} kFileSystemTypes[] = {
    {0x6969, kNetworkDrive},      // NFS
    {0xFF534D42, kNetworkDrive},  // CIFS
    {0xFE534D42, kNetworkDrive},  // SMB2
    {0x517B, kNetworkDrive},      // SMB
    {0x564C, kNetworkDrive},      // NCP
    {0x6B414653, kNetworkDrive},  // AFS
    {0x01021997, kNetworkDrive},  // 9P
    {0x00C36400, kNetworkDrive},  // Ceph
    {0x9660, kOpticalDrive},      // ISO 9660
    {0x15013346, kOpticalDrive},  // UDF
    {0x01021994, kRamDisk},       // tmpfs
    {0x858458F6, kRamDisk},       // ramfs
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

int DriveTypeOf(std::string_view path) {
  std::string p = IsBlank(path) ? std::string(".") : ToUtf8(TrimRight(path));
  struct statfs fs_info;
  struct stat st;
  if (statfs(p.c_str(), &fs_info) != 0 || stat(p.c_str(), &st) != 0) return kNoSuchPath;
  for (const auto& t : kFileSystemTypes)
    if (static_cast<unsigned long>(fs_info.f_type) == t.magic) return t.type;
  return Removable(st.st_dev) ? kRemovableDrive : kFixedDrive;
}

}  // namespace vrk::support
