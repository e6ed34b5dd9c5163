#!/bin/sh
# make bench: every benchmark of bench/, one after the other.
set -e
bin="$(cd "$1/bin" && pwd)"
"$bin/engine_bench"
"$bin/convert_bench"
"$bin/follow_up_bench"
