#!/bin/sh
# A picture of vrkcvt191's window after a failed run: the sample set lacks
# the table AA16, which the run logs as " Не вижу файл !".
#   scripts/screenshot-failed-run.sh [BUILD] [PNG]   (xvfb, x11-apps, netpbm, sqlite3)
set -eu
here=$(dirname "$0")
mkdir -p "$(dirname "${2:-docs/images/failed-run.png}")"
exec "$here/screenshot.sh" "${1:-build}" "${2:-docs/images/failed-run.png}" \
  "sqlite3 LPU_MT.TPS \"DROP TABLE AA16; DELETE FROM vrk_catalog WHERE name = 'AA16';\""
