#!/bin/sh
# Whether two builds of vrkcvt191 convert the same sets to the same result:
# every table's records (stored order, key fields included) and the log,
# with run times and generated identifiers masked.
#
#   scripts/same-results.sh REFERENCE_BIN_DIR NEW_BIN_DIR [SCALE]
#
# Each BIN_DIR holds vrkcvt191 and vrkdb. Exit 0 when both agree on the 1.81
# and 1.82 samples.
set -eu
ref=$(cd "$1" && pwd); new=$(cd "$2" && pwd); scale=${3:-20}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

# A run's log and every table's dump, made comparable.
snapshot() { # BIN_DIR DIR OUT
  (cd "$2" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1/vrkcvt191" > /dev/null 2>&1) || true
  for f in LPU_MT REG_MT INV_MT; do
    [ -f "$2/$f.TPS" ] || continue
    "$1/vrkdb" tables "$2/$f.TPS" | tail -n +2 | awk '{print $1}' | while read -r t; do
      echo "== $f.TPS $t"
      "$1/vrkdb" dump "$2/$f.TPS" "$t" --format jsonl --lenient
    done
  done > "$3"
  cat "$2"/vrkcvt191-*.log | grep -v '^Журнал:' >> "$3"
  # Times, and the identifiers that each run draws anew (32 hex digits).
  sed -i -E -e 's/Время=[0-9:]*/Время=T/g' -e 's/[0-9A-F]{32}/ID/g' "$3"
}

status=0
for version in 1.81 1.82; do
  "$ref/vrkdb" sample "$work/sample-$version" --version "$version" --scale "$scale" > /dev/null 2>&1
  for side in ref new; do
    rm -rf "$work/$side"; cp -r "$work/sample-$version" "$work/$side"
  done
  snapshot "$ref" "$work/ref" "$work/ref-$version.txt"
  snapshot "$new" "$work/new" "$work/new-$version.txt"
  if cmp -s "$work/ref-$version.txt" "$work/new-$version.txt"; then
    echo "$version: same ($(wc -l < "$work/new-$version.txt") lines)"
  else
    echo "$version: DIFFERENT"; diff "$work/ref-$version.txt" "$work/new-$version.txt" | head -20
    status=1
  fi
done
exit $status
