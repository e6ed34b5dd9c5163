// Backups of the files a run changes in place: each file of the set copied
// to its backup name, the name vrkcvt191 gives its originals ("LPU_MT.OLD",
// or "LPU_MT.o01" ... "LPU_MT.o99" when that is taken; one extension for all
// the files of a run).
//
// A backup is complete or not there: the copy goes to a scratch name
// (BACKUP.part), is synced, and is renamed to the backup name, which is never
// replaced; then the folder is synced.
#pragma once

#include <string>
#include <vector>

namespace vrk::shell {

struct Backups {
  std::string extension;           // "OLD", "o01" ...
  std::vector<std::string> bases;  // "LPU_MT", "REG_MT"

  std::string Name(const std::string& base) const { return base + "." + extension; }
  std::string FileOf(const std::string& base) const { return base + ".TPS"; }
  // "LPU_MT.OLD, REG_MT.OLD".
  std::string Names() const;
};

// The base names of "LPU_MT.TPS" and the like.
std::vector<std::string> BaseNames(const std::vector<std::string>& files);

// The first extension whose backup names are all free; empty when there is
// none.
std::string FreeExtension(const std::vector<std::string>& bases);

// Copies each file to its backup name. Empty, or why not (UTF-8); then no
// copy and no scratch file of this call is left.
std::string MakeBackups(const Backups& backups);

// Removes the backups and their scratch files, those that are there; false
// when one stays.
bool RemoveBackups(const Backups& backups);

}  // namespace vrk::shell
