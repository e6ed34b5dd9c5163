#!/bin/sh
# make demo: sample database sets in scratch folders, converted as an
# operator would run the programs, then looked into with vrkdb: a 1.82 set by
# vrkcvt191, a 1.72 set by stepcvt172 and then vrkcvt191, and a 1.5 set by
# stepcvt15 and then stepcvt16; and a
# register whose F121 convert moves to its newer layout.
set -e
bin="$(cd "$1/bin" && pwd)"
demo="$(mktemp -d /tmp/vrk-demo-XXXXXX)"
cd "$demo"

# Runs a program of the kit in the current folder as an operator would,
# without a terminal to answer on, and shows its exit status with what it
# means ($2).
run() {
  status=0
  "$bin/$1" < /dev/null || status=$?
  echo "(exit status $status${2:-})"
}

echo "Scratch folder: $demo"
echo
echo "== A sample 1.82 set: vrkdb sample . --version 1.82"
"$bin/vrkdb" sample . --version 1.82 2>&1 | tail -1
ls -l
echo
echo "== vrkcvt191 (the window opens when a display is present; here it runs in the terminal)"
run vrkcvt191
echo
echo "== The folder afterwards"
ls -l
echo
echo "\$ vrkdb tables LPU_MT.TPS"
"$bin/vrkdb" tables LPU_MT.TPS
echo
echo "\$ vrkdb dump LPU_MT.TPS AA15 --key KIDMT --format csv | head -3 | cut -c1-160"
"$bin/vrkdb" dump LPU_MT.TPS AA15 --key KIDMT --format csv | head -3 | cut -c1-160

chain="$demo/from-1.72"
mkdir "$chain"
cd "$chain"
echo
echo "== The older chain in $chain: a sample 1.72 set, vrkdb sample . --version 1.72"
"$bin/vrkdb" sample . --version 1.72 2>&1 | tail -1
echo
echo "== stepcvt172 --check, then stepcvt172: 1.72 to 1.81 in place"
"$bin/stepcvt172" --check
run stepcvt172
echo
echo "\$ vrkdb dump LPU_MT.TPS VERSIA"
"$bin/vrkdb" dump LPU_MT.TPS VERSIA
echo
echo "== vrkcvt191: 1.81 to 1.91"
run vrkcvt191

oldest="$demo/from-1.5"
mkdir "$oldest"
cd "$oldest"
echo
echo "== The oldest chain in $oldest: a sample 1.5 set with its reference base, vrkdb sample . --version 1.5"
"$bin/vrkdb" sample . --version 1.5 2>&1 | tail -1
echo
echo "== stepcvt15: 1.5 to 1.6 in place; BASE_MT.TPS is taken from the folder (no terminal to ask on)"
run stepcvt15 "; 2: records wait aside, here register records without a reference entry in E11, E12, E13"
echo
echo "\$ vrkdb dump REG_MT.TPS F11 --format csv"
"$bin/vrkdb" dump REG_MT.TPS F11 --format csv
echo
echo "== stepcvt16: 1.6 to 1.7"
run stepcvt16

register="$demo/f121"
mkdir "$register"
cd "$register"
echo
echo "== convert on a register with F121 in its older layout: vrkdb sample . --version f121-old"
"$bin/vrkdb" sample . --version f121-old 2>&1 | tail -1
run convert ": one record cannot move unchanged and waits in TMP"
# Its MAX fills the older field to the last byte, which is what keeps it there:
# a value that does not fit, which dump shows only when told to.
echo "\$ vrkdb dump REG_MT.TPS TMP --lenient"
"$bin/vrkdb" dump REG_MT.TPS TMP --lenient
echo
echo "The sets are in $demo, $chain, $oldest and $register; look around with $bin/vrkdb."
