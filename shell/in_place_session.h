// The run of a program that changes its files in place, from its first
// change to its end: the backups of the files, then the run's marks on them
// (support/in_place_run.h), all named in the run record ("PROGRAM.run").
//
// Before the first change each file is copied to its backup name
// (shell/backups.h), as it was before the run, header included: the record
// says "copying" while the copies are made, and names them. A clean end
// removes the copies (or keeps them on request) and the record; any other
// end keeps both, so that the next run and --restore know the originals.
// A run that follows one left unfinished keeps that run's copies, the
// originals, and makes none of the files as that run left them.
#pragma once

#include <string>
#include <vector>

#include "shell/backups.h"
#include "shell/originals.h"
#include "shell/program_options.h"
#include "shell/in_place_run.h"

namespace vrk::shell {

struct BackupChoice {
  bool make = true;   // false: --no-backup
  bool keep = false;  // --keep-backups
};

inline BackupChoice BackupChoiceOf(const ProgramOptions& options) {
  return {!options.no_backup, options.keep_backups};
}

// What a run would do with the originals of `files`, for --check: the
// header's words (InPlaceOriginals), with the copies an unfinished run left
// or those a new run would make. Empty, with `refusal` set (UTF-8), when a
// run could not make its copies.
std::string PlannedOriginals(const std::string& program, const std::vector<std::string>& files, BackupChoice choice,
                             std::string* refusal);

class InPlaceSession {
 public:
  InPlaceSession() = default;
  InPlaceSession(const InPlaceSession&) = delete;
  InPlaceSession& operator=(const InPlaceSession&) = delete;
  // An end not said is not a clean one: the copies and the record stay.
  ~InPlaceSession() { End(false); }

  // The backups, then the marks. Empty, or why the run cannot start (UTF-8),
  // with the set as it was.
  std::string Begin(const std::string& program, const std::vector<std::string>& files, BackupChoice choice);
  // Lines for the top of the run's log (UTF-8): the copies of an earlier run
  // cut short while copying, removed.
  const std::vector<std::string>& lines() const { return lines_; }
  // The end of the run; `clean` when nothing failed and nothing waits.
  // Lines for the log (UTF-8): the copies kept, and where; none when they
  // were removed.
  std::vector<std::string> End(bool clean);
  // The words about the originals of `files` for the run's header and
  // verdict, once Begin has made or found the copies.
  OriginalsWords Originals(const std::vector<std::string>& files) const {
    return InPlaceOriginals(files, backups_, choice_.keep, program_);
  }

 private:
  std::string program_;
  BackupChoice choice_;
  Backups backups_;
  bool begun_ = false;
  std::vector<std::string> lines_;
  InPlaceRun marks_;
};

}  // namespace vrk::shell
