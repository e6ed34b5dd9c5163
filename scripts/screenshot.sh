#!/bin/sh
# A picture of vrkcvt191's window at the end of a run on a sample set, taken
# under Xvfb (packages xvfb, x11-apps, netpbm):
#   scripts/screenshot.sh [BUILD] [PNG] [STEP]
# STEP, a shell command, runs in the sample folder before the run (to break
# the set, say).
set -eu
build=${1:-build}
out=${2:-docs/window.png}
step=${3:-}
bin=$(cd "$build/bin" && pwd)
work=$(mktemp -d)
display=:97
Xvfb $display -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
program=
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
"$bin/vrkdb" sample "$work" --version 1.82 > /dev/null 2>&1
[ -z "$step" ] || (cd "$work" && sh -ec "$step")
(cd "$work" && exec env DISPLAY=$display "$bin/vrkcvt191" > /dev/null 2>&1) &
program=$!
# The run is over when its verdict, the log's last line, is written.
for i in $(seq 1 300); do
  cat "$work"/vrkcvt191-*.log 2>/dev/null | grep -q "^Конвертация" && break
  sleep 0.2
done
sleep 1
xwd -root -display $display -silent | xwdtopnm 2> /dev/null | pnmcrop -black 2> /dev/null | pnmtopng > "$out"
echo "window picture: $out"
