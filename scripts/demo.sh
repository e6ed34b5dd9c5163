#!/bin/sh
# make demo: a sample 1.82 database set in a scratch folder, converted by
# vrkcvt191 as an operator would run it, then looked into with vrkdb.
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
for file in *.TPS *.OLD; do
  [ -f "$file" ] || continue
  echo
  echo "\$ vrkdb tables $file"
  "$bin/vrkdb" tables "$file"
done
