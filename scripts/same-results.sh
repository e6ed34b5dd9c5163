#!/bin/sh
# Whether two builds of the programs convert the same sets to the same
# result: every table's records (stored order, key fields included), the log
# and the report, with run times, dates, folders and generated identifiers
# masked.
#
#   scripts/same-results.sh REFERENCE_BIN_DIR NEW_BIN_DIR [SCALE]
#
# Each BIN_DIR holds the programs and vrkdb. vrkcvt191 converts the 1.81 and
# 1.82 samples, stepcvt172 the 1.72 one, stepcvt15 the 1.5 one, stepcvt16
# the 1.6 one and convert the f121-old one; SAME_ONLY="stepcvt15 convert"
# compares only those programs. Exit 0 when both builds agree on all of them.
set -eu
ref=$(cd "$1" && pwd); new=$(cd "$2" && pwd); scale=${3:-20}
only=${SAME_ONLY:-"vrkcvt191 stepcvt172 stepcvt15 stepcvt16 convert"}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

# A run's log, report and every table's dump, made comparable.
snapshot() { # BIN_DIR PROGRAM DIR OUT
  (cd "$3" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1/$2" > /dev/null 2>&1) || true
  for f in "$3"/*.TPS; do
    "$1/vrkdb" tables "$f" | tail -n +2 | awk '{print $1}' | while read -r t; do
      echo "== $(basename "$f") $t"
      "$1/vrkdb" dump "$f" "$t" --format jsonl --lenient
    done
  done > "$4"
  for f in "$3/$2"-*.log "$3/$2"-*.json; do
    [ -f "$f" ] && grep -v -e '^Журнал:' -e '^Папка:' -e '^Начало:' "$f" >> "$4"
  done
  # Times, dates, and the identifiers that each run draws anew (32 hex digits).
  sed -i -E -e 's/Время=[0-9:]*/Время=T/g' -e 's/[0-9A-F]{32}/ID/g' \
    -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}[ T][0-9:]{8}/DATE/g' -e 's/[0-9]{8}-[0-9]{6}/STAMP/g' \
    -e 's/"(seconds|started|ended|elapsed)": *[0-9.]+/"\1": T/g' -e "s|$3|DIR|g" "$4"
}

status=0
for program in $only; do
  case $program in
    vrkcvt191) versions="1.81 1.82" ;;
    stepcvt172) versions=1.72 ;;
    stepcvt15) versions=1.5 ;;
    stepcvt16) versions=1.6 ;;
    convert) versions=f121-old ;;
    *) echo "unknown program $program" >&2; exit 2 ;;
  esac
  for version in $versions; do
    rm -rf "$work/sample"
    "$ref/vrkdb" sample "$work/sample" --version "$version" --scale "$scale" > /dev/null 2>&1
    for side in ref new; do
      rm -rf "$work/$side"; cp -r "$work/sample" "$work/$side"
    done
    snapshot "$ref" "$program" "$work/ref" "$work/ref.txt"
    snapshot "$new" "$program" "$work/new" "$work/new.txt"
    if cmp -s "$work/ref.txt" "$work/new.txt"; then
      echo "$program $version: same ($(wc -l < "$work/new.txt") lines)"
    else
      echo "$program $version: DIFFERENT"; diff "$work/ref.txt" "$work/new.txt" | head -20
      status=1
    fi
  done
done
exit $status
