#!/bin/sh
# make demo: a sample 1.82 database set in a scratch folder, converted by
# vrkcvt191 as an operator would run it, then looked into with vrkdb; and a
# register whose F121 convert moves to its newer layout.
set -e
bin="$(cd "$1/bin" && pwd)"
demo="$(mktemp -d /tmp/vrk-demo-XXXXXX)"
cd "$demo"
echo "Scratch folder: $demo"
echo
echo "== A sample 1.82 set: vrkdb sample . --version 1.82"
"$bin/vrkdb" sample . --version 1.82 2>&1 | tail -1
ls -l
echo
echo "== vrkcvt191 (the window opens when a display is present; here it runs in the terminal)"
status=0
"$bin/vrkcvt191" < /dev/null || status=$?
echo "(exit status $status)"
echo
echo "== The folder afterwards"
ls -l
echo
echo "\$ vrkdb tables LPU_MT.TPS"
"$bin/vrkdb" tables LPU_MT.TPS
echo
echo "\$ vrkdb dump LPU_MT.TPS AA15 --key KIDMT --format csv | head -3 | cut -c1-160"
"$bin/vrkdb" dump LPU_MT.TPS AA15 --key KIDMT --format csv | head -3 | cut -c1-160
echo
echo "== convert on a register with F121 in its older layout: vrkdb sample f121 --version f121-old"
"$bin/vrkdb" sample f121 --version f121-old 2>&1 | tail -1
cd f121
status=0
"$bin/convert" < /dev/null || status=$?
echo "(exit status $status: one record cannot move unchanged and waits in TMP)"
echo "\$ vrkdb dump REG_MT.TPS TMP"
"$bin/vrkdb" dump REG_MT.TPS TMP
cd ..
echo
echo "The set is in $demo; look around with $bin/vrkdb."
