// The run safety of the programs that change their files in place (the step
// converters, convert): a rollback journal beside a file is played back only
// when it is shown to be the unfinished write of the program's own run that
// was cut short on that very file, as the run left it; any other journal
// (one beside a file restored from a copy, one of another database, one that
// no run record names) is refused, and neither file nor journal is touched.
//
// How it is shown: before its first change a run names each file it changes
// in its run record ("PROGRAM.run") with a fresh run token, and writes that
// token into the file's header (storage/run_token.h); at its end it puts the
// header back and removes the record. A journal belongs when the record
// names the file, and the file's header and the journal's image of page 1
// both carry the record's token, with change counters one transaction apart
// at most.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/run_record.h"

namespace vrk::shell {

// Looks at the journal beside each of `files` that has one. When one is not
// shown to belong, the refusal (UTF-8: the journal named, what to do), with
// nothing touched. Otherwise, with `play`, plays each back and says so in
// `done`, a line each (UTF-8); without it, says there that a run would.
std::string SettleJournals(const std::string& program, const std::vector<std::string>& files, bool play,
                           std::vector<std::string>* done);

// The run's marks on its files: Begin before the first change, ended by End
// or the destructor; a process that dies leaves them for the next run.
class InPlaceRun {
 public:
  InPlaceRun() = default;
  InPlaceRun(const InPlaceRun&) = delete;
  InPlaceRun& operator=(const InPlaceRun&) = delete;
  ~InPlaceRun() { End(); }

  // Writes the record naming each of `files` that exists, then each file's
  // token; the record keeps what `record` says of backups. Empty, or why the
  // run cannot start (UTF-8; the marks are undone).
  std::string Begin(const std::string& program, const std::vector<std::string>& files, RunRecord record = {});
  // Puts the headers back and removes the record, unless `keep_record`; a
  // file that keeps a journal (its write neither finished nor undone) keeps
  // its token, and the record stays for the next run. True when every header
  // is back.
  bool End(bool keep_record = false);

 private:
  struct Marked {
    std::string file;
    uint32_t user_version_after;  // what its header gets back
  };
  std::string record_file_;
  std::vector<Marked> files_;
};

}  // namespace vrk::shell
