#!/bin/sh
# A picture of the Windows edition's vrkcvt191 window after a failed run (the
# sample set lacks the table AA16), taken under Wine and Xvfb. It builds
# nothing: WINBIN is a folder with vrkdb.exe and vrkcvt191.exe (a Windows
# build's bin folder, or the unpacked zip).
#   scripts/screenshot-win32.sh WINBIN [PNG]   (wine, xvfb, x11-apps, netpbm, sqlite3, bsdutils)
set -eu
bin=$(cd "$1" && pwd)
out=${2:-docs/images/failed-run-win32.png}
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
display=:96
Xvfb $display -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
program=
trap 'kill $program $xvfb 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# No window manager runs here: Wine draws the frames and captions itself.
DISPLAY=$display wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f > /dev/null 2>&1
mkdir "$work/set"
cd "$work/set"
wine "$bin/vrkdb.exe" sample . --version 1.82 > /dev/null 2>&1
sqlite3 LPU_MT.TPS "DROP TABLE AA16; DELETE FROM vrk_catalog WHERE name = 'AA16';"
# The program shows its window only when its input is a console: a
# pseudo-terminal is one to Wine.
DISPLAY=$display script -qec "wine '$bin/vrkcvt191.exe'" /dev/null < /dev/null > /dev/null 2>&1 &
program=$!
# The run is over when its verdict, the log's last line, is written.
for i in $(seq 1 300); do
  cat vrkcvt191-*.log 2>/dev/null | grep -q "^Конвертация" && break
  sleep 0.2
done
sleep 2
cd - > /dev/null
xwd -root -display $display -silent | xwdtopnm 2> /dev/null | pnmcrop -black 2> /dev/null | pnmtopng > "$out"
echo "window picture: $out"
