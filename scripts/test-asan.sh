#!/bin/sh
# make test-asan: every test, with the programs the tests start, built with
# AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of its own
# (-O1, line tables only, no benchmarks). A report ends the process that met it
# with status 23, which fails its test. AddressSanitizer's reports, leaks
# included, also go to sanitizer-logs/ in the build folder, so that one in a
# program whose status a test does not look at fails the run all the same.
set -e
build="$1"
jobs="$2"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DVRK_SANITIZE=ON -DVRK_WITH_BENCH=OFF > /dev/null
logs="$(cd "$build" && pwd)/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
# Set for the build too: it runs the test programs to list their tests.
export ASAN_OPTIONS="exitcode=23:log_path=$logs/asan"
export UBSAN_OPTIONS="exitcode=23:print_stacktrace=1"
cmake --build "$build" -j "$jobs"
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
if [ -n "$(ls "$logs")" ]; then
  cat "$logs"/*
  echo "test-asan: AddressSanitizer reports above (kept in $logs)" >&2
  status=1
fi
exit $status
