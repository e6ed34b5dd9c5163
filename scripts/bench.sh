#!/bin/sh
# make bench: every benchmark of bench/, one after the other. BENCH_SIZE=1m
# measures the programs against plain SQL at about a million records (300k
# by default).
set -e
bin="$(cd "$1/bin" && pwd)"
"$(dirname "$0")/../bench/plain_sql_bench.sh" "$bin"
"$bin/engine_bench"
[ -x "$bin/convert_bench" ] && "$bin/convert_bench"
"$bin/follow_up_bench"
"$bin/stored_form_bench"
