#!/usr/bin/env bash
# Builds everything and runs every test. Used by CI as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

# The fuzz target over markup and key scripts, built with clang's libFuzzer and run
# for a bounded time (20 s under CI=true).
fuzz_status=0
if command -v clang++ >/dev/null; then
  ( cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSUITE_FUZZ=ON \
          -DSUITE_AREAS=runtime -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build build/fuzz -j "$jobs" --target screen_fuzz >/dev/null &&
    ctest --test-dir build/fuzz -R screen_fuzz_run --output-on-failure ) || fuzz_status=1
fi

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 300
exit $fuzz_status
