#!/bin/sh
# The Windows edition's tests: its ctest under wine, then the comparison with
# the Linux edition (scripts/cross-edition.sh) when that is built too.
#
#   scripts/test-windows.sh BUILD_WIN [LINUX_BUILD] [JOBS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
win=$1 lin=${2:-build} jobs=${3:-2}
(cd "$win" && ctest --output-on-failure -j "$jobs")
if [ -x "$lin/bin/vrkcvt191" ] && [ -x "$lin/bin/vrkdb" ]; then
  "$root/scripts/cross-edition.sh" "$lin" "$win"
else
  echo "No Linux build in $lin: the comparison with the Linux edition is left out (make build first)."
fi
