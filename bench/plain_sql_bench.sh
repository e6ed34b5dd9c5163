#!/bin/sh
# Every program against plain SQL doing its work, in one run: the program's
# time, the time of the sqlite3 shell doing the same table work on a copy of
# the same sample, and the ratio. One line a program.
#
#   bench/plain_sql_bench.sh BIN_DIR [SIZE]     SIZE: 300k (default) or 1m
#
# BENCH_SIZE in the environment stands for SIZE. BENCH_ONLY="stepcvt172
# convert" runs only those programs. BENCH_RUNS=5 times each side five times,
# the program and plain SQL by turns (the one that goes first in a turn
# alternating), each on a fresh copy of the sample, and prints the median of
# each (on a machine whose timings wander, one run each can be 30% off);
# BENCH_TURNS=1 also prints every turn's times.
#
# Plain SQL of vrkcvt191: the old file attached, every table the program
# wrote made with its indexes and filled by INSERT ... SELECT of the columns
# the old table of that name has, one transaction per file. Plain SQL of an
# in-place program: for every table whose layout the program changed, in one
# transaction per table, the rename, the new table with its indexes, INSERT
# ... SELECT of the shared columns and the rule's expressions, the drop.
set -eu
bin=$(cd "$1" && pwd)
size=${2:-${BENCH_SIZE:-300k}}
only=${BENCH_ONLY:-"vrkcvt191 stepcvt172 stepcvt15 stepcvt16 convert"}
runs=${BENCH_RUNS:-1}
work=${BENCH_DIR:-$(mktemp -d)}
trap 'rm -rf "$work"' EXIT

# The sample's version and scale for each program and size (records about
# 300 thousand, or a million).
scale_of() { # PROGRAM SIZE
  case "$1:$2" in
    vrkcvt191:300k) echo "1.82 440" ;;   vrkcvt191:1m) echo "1.82 1420" ;;
    stepcvt172:300k) echo "1.72 500" ;;  stepcvt172:1m) echo "1.72 1650" ;;
    stepcvt15:300k) echo "1.5 650" ;;    stepcvt15:1m) echo "1.5 2170" ;;
    stepcvt16:300k) echo "1.6 6000" ;;   stepcvt16:1m) echo "1.6 20000" ;;
    convert:300k) echo "f121-old 7500" ;; convert:1m) echo "f121-old 25000" ;;
    *) echo "unknown size $2 (300k or 1m)" >&2; exit 2 ;;
  esac
}

# The rule's own expression of a column, where it is not the old column of
# the same name: PROGRAM TABLE COLUMN EXPRESSION.
rules() {
  cat <<'EOF'
stepcvt172 AA155 CENA1 CASE WHEN "KOL"<>0 THEN "CENA"*1.0/"KOL" ELSE 0 END
stepcvt172 AA11 PP "CODO"
convert F121 MAX substr(rtrim("MAX"),1,20)
EOF
}

now() { date +%s.%N; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
q() { sqlite3 -batch -noheader -cmd ".load $bin/vrk_collation" "$@"; }

# The plain-SQL script of an in-place program, from the original file and the
# program's result: the tables whose layout changed, and those it removed.
in_place_sql() { # PROGRAM ORIGINAL CONVERTED
  echo "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
  for t in $(q "$3" "ATTACH '$2' AS o; SELECT m.name FROM main.sqlite_master m JOIN o.sqlite_master p
               ON p.name=m.name AND p.type='table' WHERE m.type='table' AND m.name<>'vrk_catalog'
               AND (m.sql<>p.sql OR (SELECT layout FROM main.vrk_catalog WHERE name=m.name) IS NOT
                                    (SELECT layout FROM o.vrk_catalog WHERE name=m.name)) ORDER BY p.rootpage"); do
    echo "BEGIN;"
    echo "ALTER TABLE \"$t\" RENAME TO \"TMP\";"
    q "$3" "SELECT sql || ';' FROM sqlite_master WHERE tbl_name='$t' AND sql IS NOT NULL ORDER BY type DESC"
    cols=""; exprs=""
    for c in $(q "$3" "ATTACH '$2' AS o; SELECT n.name FROM pragma_table_info('$t') n
                       WHERE n.name IN (SELECT name FROM pragma_table_info('$t','o'))
                          OR n.name IN ($(rules | awk -v p="$1" -v t="$t" '$1==p && $2==t {printf "%s\x27%s\x27", s, $3; s=","}' ; echo "''"))"); do
      e=$(rules | awk -v p="$1" -v t="$t" -v c="$c" '$1==p && $2==t && $3==c {$1=$2=$3=""; sub(/^ +/, ""); print}')
      cols="$cols${cols:+,}\"$c\""; exprs="$exprs${exprs:+,}${e:-\"$c\"}"
    done
    echo "INSERT OR IGNORE INTO \"$t\"($cols) SELECT $exprs FROM \"TMP\" ORDER BY rowid;"
    echo "DROP TABLE \"TMP\";"
    echo "COMMIT;"
  done
  for t in $(q "$2" "ATTACH '$3' AS c; SELECT name FROM main.sqlite_master WHERE type='table'
               AND name NOT IN (SELECT name FROM c.sqlite_master)"); do
    echo "BEGIN; DROP TABLE \"$t\"; COMMIT;"
  done
}

# vrkcvt191's: each file the program wrote, made anew from the old one.
copy_sql() { # OLD NEW_FILE CONVERTED
  echo "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
  echo "ATTACH '$1' AS old; BEGIN;"
  for t in $(q "$3" "SELECT name FROM sqlite_master WHERE type='table' AND name NOT IN ('vrk_catalog','VERSIA')"); do
    q "$3" "SELECT sql || ';' FROM sqlite_master WHERE tbl_name='$t' AND sql IS NOT NULL ORDER BY type DESC"
    cols=$(q "$3" "ATTACH '$1' AS o; SELECT group_concat('\"' || name || '\"', ',') FROM pragma_table_info('$t')
                   WHERE name IN (SELECT name FROM pragma_table_info('$t','o'))")
    [ -n "$cols" ] && echo "INSERT OR IGNORE INTO main.\"$t\"($cols) SELECT $cols FROM old.\"$t\" ORDER BY rowid;"
  done
  echo "COMMIT;"
}

run_program() { # PROGRAM DIR
  case "$1" in
    vrkcvt191) (cd "$2" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/vrkcvt191" > /dev/null 2>&1) ;;
    *) (cd "$2" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$1" --no-backup > /dev/null 2>&1) ;;
  esac
}

printf '%-11s %9s %10s %10s %7s\n' program records program plain-SQL ratio
for p in $only; do
  set -- $(scale_of "$p" "$size")
  version=$1; scale=$2
  rm -rf "$work/$p" "$work/$p.sql"
  "$bin/vrkdb" sample "$work/$p/sample" --version "$version" --scale "$scale" --seed 1 > /dev/null 2>&1
  records=0
  for f in "$work/$p/sample"/*.TPS; do
    records=$((records + $(q "$f" "SELECT total(n) FROM (SELECT 0 n $(q "$f" "SELECT ' UNION ALL SELECT count(*) FROM \"' || name || '\"' FROM sqlite_master WHERE type='table' AND name<>'vrk_catalog'" | tr -d '\n'))" | cut -d. -f1)))
  done
  programs="" plains=""
  time_program() {
    sync
    start=$(now); run_program "$p" "$work/$p/run" || true; programs="$programs $(echo "$(now) - $start" | bc)"
  }
  # The plain SQL's scripts are made once, from the first run's result; only
  # their run is timed.
  time_plain() {
    for f in "$work/$p/plain"/*.TPS; do
      name=$(basename "$f")
      if [ "$p" = vrkcvt191 ]; then
        [ -f "$work/$p/run/$name" ] || continue
        mv "$f" "${f%.TPS}.OLD"
        [ -f "$work/$p/$name.sql" ] || copy_sql "${f%.TPS}.OLD" "$f" "$work/$p/run/$name" > "$work/$p/$name.sql"
      else
        [ -f "$work/$p/$name.sql" ] || in_place_sql "$p" "$f" "$work/$p/run/$name" > "$work/$p/$name.sql"
      fi
    done
    sync
    start=$(now)
    for s in "$work/$p"/*.sql; do
      f="$work/$p/plain/$(basename "${s%.sql}")"
      [ -f "$f" ] || [ -f "${f%.TPS}.OLD" ] || continue
      q "$f" < "$s" > /dev/null || true
    done
    plains="$plains $(echo "$(now) - $start" | bc)"
  }
  for run in $(seq "$runs"); do
    rm -rf "$work/$p/run" "$work/$p/plain"
    cp -r "$work/$p/sample" "$work/$p/run"; cp -r "$work/$p/sample" "$work/$p/plain"
    # Which side goes first changes from turn to turn: the first one after
    # the copies meets the disk still busy with the last turn's removals.
    if [ $((run % 2)) = 1 ]; then
      time_program; time_plain
    else
      time_plain; time_program
    fi
  done
  [ -n "${BENCH_TURNS:-}" ] && echo "$p turns: program$programs; plain SQL$plains" >&2
  program=$(median $programs); plain=$(median $plains)
  printf '%-11s %9d %9.2fs %9.2fs %6.2fx\n' "$p" "$records" "$program" "$plain" "$(echo "$program / $plain" | bc -l)"
  rm -rf "$work/$p"
done
