#!/bin/sh
# Whether the Windows edition, run under wine, and the Linux edition agree:
#  - the samples made by vrkdb.exe and by vrkdb (same version, scale, seed)
#    hold the same tables, and each edition reads the other's files;
#  - the conversions of a sample made by vrkdb.exe (1.82 by vrkcvt191, the
#    chains 1.72 -> 1.81 -> 1.91 and 1.5 -> 1.6 -> 1.7, and convert) give the
#    same tables, log lines and report on both (times, the folder and
#    generated identifiers masked);
#  - what the programs say at the console (--help, --check) reads the same,
#    Russian in UTF-8, on both;
#  - the Windows programs and vrkdb.exe give the same in a folder named
#    "Реестр ЛПУ" as in an ASCII one;
#  - a Windows run of each program killed at crash points, then run
#    again, ends with the same tables as a run that was never stopped.
#
#   scripts/cross-edition.sh LINUX_BUILD WINDOWS_BUILD [SCALE]
#
# wine runs as scripts/wine-run.sh sets it up. Ends with "N passed, N
# failed"; exit 0 when nothing differs.
set -eu
lin=$(cd "$1/bin" && pwd); win=$(cd "$2/bin" && pwd); scale=${3:-5}
wine="$(cd "$(dirname "$0")" && pwd)/wine-run.sh"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
passed=0 failed=0
differed="$work/differed.txt"; : > "$differed"

# A difference is told where it is found and again at the end, where a
# log cut to its last lines still shows it.
same() { # WHAT A B
  if cmp -s "$2" "$3"; then
    passed=$((passed + 1)); echo "same: $1 ($(wc -l < "$3") lines)"
  else
    failed=$((failed + 1))
    { echo "DIFFERENT: $1"; diff "$2" "$3" | head -20; } | tee -a "$differed"
  fi
}

# A program of one edition in a folder, with the console, no display. A
# refusal (exit status 1) is not expected of any run here: what the program
# said is kept for the end.
run() { # lin|win DIR PROGRAM [VAR=VALUE]
  status=0
  if [ "$1" = lin ]; then
    (cd "$2" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${4:-} "$lin/$3" < /dev/null > "$work/said" 2>&1) || status=$?
  else
    (cd "$2" && env ${4:-} "$wine" "$win/$3.exe" < /dev/null > "$work/said" 2>&1) || status=$?
  fi
  if [ "$status" = 1 ]; then
    { echo "REFUSED: $1 $3 in $2:"; tr -d '\r' < "$work/said" | head -5; } | tee -a "$differed"
  fi
}

# Every table of every file in DIR, as the vrkdb of one edition dumps it.
tables() { # lin|win DIR
  if [ "$1" = lin ]; then vrkdb="$lin/vrkdb"; else vrkdb="$wine $win/vrkdb.exe"; fi
  for f in $(cd "$2" && ls *.TPS *.tps 2>/dev/null | sort); do
    # Under wine, as a dump below can, the list of tables now and then
    # comes out empty: it is asked for again after a pause.
    for try in 1 2 3; do
      if list=$($vrkdb tables "$2/$f") && [ -n "$list" ]; then break; fi
      sleep 1
    done
    printf '%s\n' "$list" | tail -n +2 | tr -d '\r' | while read -r t records; do
      echo "== $f $t"
      # A vrkdb.exe started the moment the one before it ended now and then
      # dumps nothing under wine: a dump that fails, or gives fewer lines
      # than the table has records, is tried again after a pause.
      for try in 1 2 3; do
        if out=$($vrkdb dump "$2/$f" "$t" --format jsonl --lenient) &&
           [ "$(printf '%s' "$out" | grep -c '')" = "$records" ]; then break; fi
        sleep 1
      done
      [ -z "$out" ] || printf '%s\n' "$out" | tr -d '\r'
    done
  done
}

# Run times, stamps, the folder (as either edition names it) and the
# identifiers each run draws anew.
mask() { # [DIR]
  tr -d '\r' |
  MASK_DIR=${1:-/nowhere} MASK_WINDIR="Z:$(printf '%s' "${1:-/nowhere}" | tr / '\\\\')" awk '{
    for (n = 0; n < 2; n++) {
      d = n ? ENVIRON["MASK_WINDIR"] : ENVIRON["MASK_DIR"]
      while ((i = index($0, d)) > 0) $0 = substr($0, 1, i - 1) "DIR" substr($0, i + length(d))
    }
    print }' |
  sed -E -e 's/Время=[0-9:]*/Время=T/g' -e 's/[0-9A-F]{32}/ID/g' \
    -e 's/[0-9]{8}-[0-9]{6}(-[0-9]+)?/STAMP/g' -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/TIME/g' \
    -e 's/^Папка: .*/Папка: DIR/' -e 's|DIR\\|DIR/|g'
}

# The tables after the programs ran, their logs and reports, masked.
snapshot() { # lin|win DIR OUT PROGRAM...
  edition=$1 dir=$2 out=$3; shift 3
  for p in "$@"; do run "$edition" "$dir" "$p"; done
  { tables lin "$dir"; for f in $(cd "$dir" && ls *.log *.json 2>/dev/null | sort); do cat "$dir/$f"; done; } | mask "$dir" > "$out"
}

sample() { # lin|win VERSION DIR
  if [ "$1" = lin ]; then
    "$lin/vrkdb" sample "$3" --version "$2" --scale "$scale" --seed 7 > /dev/null 2>&1
  else
    "$wine" "$win/vrkdb.exe" sample "$3" --version "$2" --scale "$scale" --seed 7 > /dev/null 2>&1
  fi
}

# Wine now and then cuts a program or a vrkdb.exe short (see tables above):
# a check that differs is made once more, from the start, and fails only
# when it differs again. What differed at the first try is told at the end
# all the same.
once_more() { # CHECK ARGS...
  failed_before=$failed
  cp "$differed" "$work/differed-before"
  "$@"
  [ "$failed" != "$failed_before" ] || return 0
  { echo "Differed at the first try, then made again:"
    tail -n +$(($(wc -l < "$work/differed-before") + 1)) "$differed"; } >> "$work/first-tries"
  cp "$work/differed-before" "$differed"
  failed=$failed_before
  "$@"
}

same_sample() { # VERSION
  for side in lin win; do rm -rf "$work/$side-$1"; sample "$side" "$1" "$work/$side-$1"; done
  tables lin "$work/lin-$1" > "$work/lin-$1.txt"
  tables lin "$work/win-$1" > "$work/win-$1.txt"
  same "sample $1: vrkdb.exe and vrkdb write the same tables" "$work/lin-$1.txt" "$work/win-$1.txt"
}
for version in 1.5 1.6 1.72 1.81 1.82 f121-old; do once_more same_sample "$version"; done
read_by_win() {
  tables win "$work/lin-1.82" > "$work/lin-1.82-read-by-win.txt"
  same "sample 1.82 made on Linux, read by vrkdb.exe" "$work/lin-1.82.txt" "$work/lin-1.82-read-by-win.txt"
}
once_more read_by_win

convert_both() { # WHAT VERSION PROGRAM...
  what=$1 version=$2; shift 2
  for side in lin win; do
    rm -rf "$work/run-$side"; cp -r "$work/win-$version" "$work/run-$side"
    snapshot "$side" "$work/run-$side" "$work/run-$side.txt" "$@"
  done
  same "$what" "$work/run-lin.txt" "$work/run-win.txt"
}
once_more convert_both "1.82 -> 1.91 by vrkcvt191" 1.82 vrkcvt191
tables lin "$work/run-win" | mask > "$work/clean.txt"
once_more convert_both "1.72 -> 1.81 -> 1.91 by stepcvt172, vrkcvt191" 1.72 stepcvt172 vrkcvt191
once_more convert_both "1.5 -> 1.6 -> 1.7 by stepcvt15, stepcvt16" 1.5 stepcvt15 stepcvt16
once_more convert_both "the single table by convert" f121-old convert

# A folder with a Cyrillic name and a blank: the Windows programs, and
# vrkdb.exe's tables, dumps and checks (by absolute and by relative names),
# the same as in an ASCII folder. After a program the Linux vrkdb reads the
# tables: a vrkdb.exe started the moment a program under wine has ended now
# and then finds a table still locked and dumps nothing.
in_folder() { # DIR OUT PROGRAM...
  dir=$1 out=$2; shift 2
  for p in "$@"; do run win "$dir" "$p"; done
  { if [ $# = 0 ]; then
      tables win "$dir"
      for f in $(cd "$dir" && ls *.TPS | sort); do
        "$wine" "$win/vrkdb.exe" check "$dir/$f" 2>&1
        (cd "$dir" && "$wine" "$win/vrkdb.exe" check "$f" 2>&1)
      done
    else
      tables lin "$dir"
    fi
    for f in $(cd "$dir" && ls *.log *.json 2>/dev/null | sort); do cat "$dir/$f"; done
  } | mask "$dir" > "$out"
}
named() { # WHAT VERSION PROGRAM...
  what=$1 version=$2; shift 2
  for d in "$work/ascii" "$work/Реестр ЛПУ"; do rm -rf "$d"; done
  cp -r "$work/win-$version" "$work/ascii"
  sample win "$version" "$work/Реестр ЛПУ"
  in_folder "$work/ascii" "$work/ascii.txt" "$@"
  in_folder "$work/Реестр ЛПУ" "$work/cyrillic.txt" "$@"
  same "$what in a folder named \"Реестр ЛПУ\"" "$work/ascii.txt" "$work/cyrillic.txt"
}
once_more named "the sample 1.82 by vrkdb.exe" 1.82
once_more named "1.82 -> 1.91 by vrkcvt191" 1.82 vrkcvt191
once_more named "1.72 -> 1.81 by stepcvt172" 1.72 stepcvt172
once_more named "the single table by convert" f121-old convert

# The console: the programs' answers in Russian, the same on both but for
# the line ends Windows gives its console.
say() { # PROGRAM ARGUMENT
  (cd "$work/win-1.82" && "$lin/$1" $2 < /dev/null 2>&1 | mask "$work/win-1.82") > "$work/say-lin.txt" || true
  (cd "$work/win-1.82" && "$wine" "$win/$1.exe" $2 < /dev/null 2>&1 | mask "$work/win-1.82") > "$work/say-win.txt" || true
  same "$1 $2 at the console" "$work/say-lin.txt" "$work/say-win.txt"
}
for p in vrkcvt191 stepcvt15 stepcvt16 stepcvt172 convert; do
  for args in --help --check; do once_more say "$p" "$args"; done
done

# A kill at a crash point of a Windows run, then a rerun: the tables of a
# clean run, nothing lost.
crash_at() { # PROGRAM SAMPLE CLEAN POINT
  rm -rf "$work/crash"; cp -r "$work/$2" "$work/crash"
  status=0
  (cd "$work/crash" && VRK_CRASH_AT=$4 "$wine" "$win/$1.exe" < /dev/null > /dev/null 2>&1) || status=$?
  if [ "$status" = 0 ]; then failed=$((failed + 1)); echo "NOT KILLED at $4" | tee -a "$differed"; fi
  run win "$work/crash" "$1"
  tables lin "$work/crash" | mask > "$work/crash.txt"
  same "$1.exe killed at $4, then run again" "$3" "$work/crash.txt"
}
crash() { # PROGRAM SAMPLE CLEAN POINT...
  program=$1 from=$2 clean=$3; shift 3
  for point in "$@"; do once_more crash_at "$program" "$from" "$clean" "$point"; done
}
crash vrkcvt191 win-1.82 "$work/clean.txt" table:3 table:10 rename:1 rename:3 commit:5 commit:20 unlink:2
# The in-place programs: the tables of an undisturbed Windows run first.
crash_in_place() { # PROGRAM SAMPLE POINT...
  program=$1 from=$2; shift 2
  rm -rf "$work/clean-$program"; cp -r "$work/$from" "$work/clean-$program"
  run win "$work/clean-$program" "$program"
  tables lin "$work/clean-$program" | mask > "$work/clean-$program.txt"
  crash "$program" "$from" "$work/clean-$program.txt" "$@"
}
crash_in_place stepcvt172 win-1.72 backup:1 create:2 record:40 commit:3 rename:2 unlink:1
crash_in_place stepcvt15 win-1.5 backup:1 create:2 record:40 commit:2 rename:1
crash_in_place stepcvt16 win-1.6 backup:1 record:40 commit:1 unlink:1
crash_in_place convert win-f121-old backup:1 record:40 commit:1

[ ! -f "$work/first-tries" ] || cat "$work/first-tries"
[ ! -s "$differed" ] || { echo "What differed:"; cat "$differed"; }
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
