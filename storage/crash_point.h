// Crash points, for the tests that prove a run loses nothing when the
// process dies: with VRK_CRASH_AT="kind:n" in the environment, the n-th
// passing of a point of that kind (counted from 1) kills the process at once
// with SIGKILL, as a power cut or kill -9 would; "kind:n:signal" raises that
// signal instead (15: an operator's kill). Without the variable a point costs
// one comparison.
//
// Kinds in use: "commit" (before a transaction is committed), "rename" and
// "unlink" (before a file or a scratch table is renamed or removed), "table"
// (before a table of a run is started, or convert makes F121), "create"
// (before a step converter makes a table in place of one renamed) and
// "record" (before a record moves into its new table), "backup" (before the
// copy of a file is given its backup name), "keys" (before the keys that
// copies left for later are made, on whichever thread makes them).
#pragma once

namespace vrk {

void CrashPoint(const char* kind);

}  // namespace vrk
