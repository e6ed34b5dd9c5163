#!/bin/sh
# wine as the tests of the Windows edition use it: a scratch prefix of the
# kit's own (WINEPREFIX, default vrk-wine-prefix in the temporary folder),
# and without wine's debugging chatter.
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/vrk-wine-prefix}" WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
