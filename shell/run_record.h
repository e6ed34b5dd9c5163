// The record of a run in progress, a small text file in the working folder.
// A program writes it before it moves or changes the first file of the set
// and removes it as the very last step; a program that finds one at start
// knows that the run it describes was interrupted (power cut, kill, halt) and
// what it had moved, so it can put the originals back.
//
// Every change of the record is durable before the call returns: the text
// goes to a scratch file that is synced and renamed over the record, and the
// folder is synced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vrk::shell {

// A file that a run changes in place, with the run token it wrote into the
// file's header (storage/run_token.h).
struct MarkedFile {
  std::string name;  // "LPU_MT.TPS"
  uint32_t token = 0;
};

struct RunRecord {
  // What the run had got to. "converting": the originals bear backup names
  // and the new files may be half-written. "finishing": the new files are
  // complete and the backups are being removed. "changing": the files marked
  // are being changed in place. "copying": the files are being copied to
  // their backup names (still unchanged).
  std::string phase;
  std::string extension;            // of the backup names
  std::vector<std::string> moved;   // base names moved to their backup names ("LPU_MT")
  std::vector<std::string> created; // base names whose .TPS file the run writes anew
  std::vector<MarkedFile> marked = {};
  // Base names copied to their backup names before a change in place: the
  // files as they were before the run ("LPU_MT" in LPU_MT.OLD).
  std::vector<std::string> copied = {};
};

// The record's file name for a program ("vrkcvt191.run").
std::string RunRecordFile(const std::string& program);

// False when there is no record. A record that cannot be read or parsed is
// reported through `problem` (and false returned), so that a damaged record
// never passes for no record.
bool ReadRunRecord(const std::string& file, RunRecord* record, std::string* problem);
// 0, or an errno value.
int WriteRunRecord(const std::string& file, const RunRecord& record);
int RemoveRunRecord(const std::string& file);

// Makes the working folder's entries (renames, new and removed files)
// durable. 0, or an errno value.
int SyncWorkingFolder();

// Takes the working folder for this process, so that no second program of the
// kit works in it at the same time; held until the process ends (or, without
// `hold`, let go at once: a check that no program works there). False when
// another program holds it.
bool LockWorkingFolder(bool hold = true);

}  // namespace vrk::shell
