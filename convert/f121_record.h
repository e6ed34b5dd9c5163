// How a record of F121 in its older layout (IN: MAX a CSTRING(21)) becomes
// one in its newer layout (F121: MAX a STRING(20)): ID and IDM as they are,
// MAX up to its zero byte, padded with blanks.
//
// A record that would change on the way is not converted: one whose MAX holds
// 21 characters besides its trailing blanks (a CSTRING(21) filled to its last
// byte, with no room for its zero byte, which reads as a value that does not
// fit), whose 21st would be cut off and whose first 20 may well be another
// record's MAX; and one with another value that did not fit its field when it
// was read (storage/misfit.h).
#pragma once

#include <optional>
#include <string>

#include "storage/table.h"

namespace vrk::convert {

class F121Record {
 public:
  // The fields are resolved here, once for the run.
  F121Record(const Table& in, Table& out);

  // Fills the buffer of `out` from the record in `in`'s buffer. Nothing when
  // done; otherwise why the record cannot be converted (UTF-8).
  std::optional<std::string> Convert();

  // "ID=..., MAX=..., IDM=..." of the record in `in`'s buffer, UTF-8, for the log.
  std::string Describe() const;

 private:
  const Table& in_;
  Table& out_;
  int in_id_, in_max_, in_idm_;
  int out_id_, out_max_, out_idm_;
};

}  // namespace vrk::convert
