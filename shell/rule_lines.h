// What the rules did to a table, in Russian, for the log: a short line under
// the table's line for the records a rule dropped and one for the records
// kept aside, with the count and the reason from the report.
#pragma once

#include <string>

#include "shell/run_report.h"

namespace vrk::shell {

// The reason of the report (dropped_by, kept_by) in Russian: a text of the
// table, or for the key-field rules ("empty OKPO or NAME") and the rebuild's
// filters ("ALD:OKPO") the field names in a Russian frame. A reason without
// a text stays as it is.
std::string RussianReason(const std::string& reason);

// "    отброшено 3 зап.: пустое поле OKPO или NAME" and
// "    отложено 2 зап. (ждут в REG_MT.TPS\!E11): нет записи ...", each with
// CR LF, Windows-1251; empty when the table dropped and kept nothing.
std::string RuleLines(const TableReport& table);

}  // namespace vrk::shell
