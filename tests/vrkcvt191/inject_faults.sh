#!/bin/bash
# Injects I/O errors (ENOSPC, EIO) into the writes, syncs, renames and
# removals of one vrkcvt191 run, at positions spread over the whole run, and
# holds every outcome to the rule an operator relies on:
#   exit 0      the new files are complete (equal to an undisturbed run's,
#               generated identifiers aside) and no backup is left;
#   any other   the originals are whole under one of their names (or, once the
#               run has converted everything, the new files are complete), the
#               log says what failed, and the next run, undisturbed, ends with
#               the complete result.
# Usage: inject_faults.sh BIN_DIR [POSITIONS]   (POSITIONS per syscall and error, default 6)
set -u
bin=$(cd "$1" && pwd)
positions=${2:-6}
base=/dev/shm; [ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/vrk-faults-XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export -n DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# In a sanitized build: LeakSanitizer cannot work in a process traced by strace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
files="LPU_MT REG_MT INV_MT"
syscalls="pwrite64 fdatasync fsync renameat2 rename unlink"

"$bin/vrkdb" sample "$work/sample" --version 1.82 > /dev/null 2>&1 || exit 1

# The contents of the new files: every table in stored order, and the
# indexes, whatever the order they were made in (a key walked while a table
# is made anew after a failed write is made before the others).
result() {
  for f in $files; do
    sqlite3 -readonly "$1/$f.TPS" .dump 2>&1 | grep -v '^CREATE INDEX'
    sqlite3 -readonly "$1/$f.TPS" .dump 2>&1 | grep '^CREATE INDEX' | sort
  done | sed -E "s/'[0-9A-F]{32}'/'<id>'/g"
}
fresh() { rm -rf "$work/run"; cp -r "$work/sample" "$work/run"; }
convert() { (cd "$work/run" && "$@" "$bin/vrkcvt191" < /dev/null > "$work/run.log" 2>&1); }

fresh
convert env || { echo "an undisturbed run failed"; cat "$work/run.log"; exit 1; }
result "$work/run" > "$work/reference"

# How often each call is made in a whole run.
fresh
(cd "$work/run" && strace -f -c -o "$work/counts" -e trace=$(echo $syscalls | tr ' ' ,) \
  "$bin/vrkcvt191" < /dev/null > /dev/null 2>&1)

failures=0 injected=0 complete=0 refused=0 kept=0 lost=0
fail() { echo "FAIL: $*"; sed 's/^/    /' "$work/run.log" | tail -8; failures=$((failures + 1)); }
originals_whole() {
  for f in $files; do
    local found=no
    for candidate in "$work/run/$f".*; do
      case "$candidate" in *-journal) continue ;; esac
      cmp -s "$candidate" "$work/sample/$f.TPS" && found=yes
    done
    [ $found = yes ] || return 1
  done
}

for call in $syscalls; do
  total=$(awk -v c="$call" '$NF == c { print $4 }' "$work/counts")
  [ -n "$total" ] && [ "$total" -gt 0 ] || continue
  for error in ENOSPC EIO; do
    step=$(( total / positions )); [ $step -gt 0 ] || step=1
    for (( at = 1; at <= total; at += step )); do
      what="$call:$error at $at of $total"
      injected=$((injected + 1))
      fresh
      convert strace -f -o /dev/null -e trace=$call -e inject=$call:error=$error:when=$at
      status=$?
      if [ $status -eq 0 ]; then
        complete=$((complete + 1))
        [ "$(result "$work/run")" = "$(cat "$work/reference")" ] || fail "$what: exit 0 with a different result"
        ls "$work/run" | grep -qE '\.(OLD|o[0-9][0-9])$|vrkcvt191\.run' && fail "$what: exit 0 left backups"
        continue
      fi
      [ $status -eq 1 ] && refused=$((refused + 1)) || kept=$((kept + 1))
      [ -s "$work/run.log" ] || fail "$what: exit $status with an empty log"
      if ! originals_whole; then
        if grep -q "phase finishing" "$work/run/vrkcvt191.run" 2>/dev/null &&
           [ "$(result "$work/run")" = "$(cat "$work/reference")" ]; then :
        else
          lost=$((lost + 1)); fail "$what: exit $status and an original is not whole"
        fi
      fi
      cp "$work/run.log" "$work/faulty.log"
      convert env
      again=$?
      [ $again -eq 0 ] || fail "$what: the next run ended with $again"
      [ "$(result "$work/run")" = "$(cat "$work/reference")" ] || fail "$what: the next run's result differs"
    done
  done
done
echo "faults injected: $injected; complete: $complete; refused, originals intact: $refused;" \
     "failed, originals kept: $kept; lost: $lost; rule broken: $failures"
[ $failures -eq 0 ]
