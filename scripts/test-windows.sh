#!/bin/sh
# The Windows edition's tests: its ctest under wine, then the comparison with
# the Linux edition (scripts/cross-edition.sh) when that is built too.
#
#   scripts/test-windows.sh BUILD_WIN [LINUX_BUILD] [JOBS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
win=$1 lin=${2:-build} jobs=${3:-2}
# The window tests draw on wine's null display driver, so that no X server
# is needed; the prefix takes the setting once its wineserver has ended.
"$root/scripts/wine-run.sh" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/vrk-wine-prefix}"
wineserver -w
# One wineserver for the whole run: left to itself it ends a moment after
# its last program, and a program starting just then is cut off ("wine
# client error: recvmsg: Connection reset by peer").
# Its services start with the first program, which is not a test's: they
# would hold that test's output open until the end.
wineserver -p
trap 'wineserver -k 2> /dev/null || true' EXIT
"$root/scripts/wine-run.sh" cmd /c exit < /dev/null > /dev/null 2>&1
(cd "$win" && ctest --output-on-failure -j "$jobs")
if [ -x "$lin/bin/vrkcvt191" ] && [ -x "$lin/bin/vrkdb" ]; then
  "$root/scripts/cross-edition.sh" "$lin" "$win"
else
  echo "No Linux build in $lin: the comparison with the Linux edition is left out (make build first)."
fi
