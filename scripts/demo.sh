#!/usr/bin/env bash
# Builds the suite, creates the demo company (once) and starts the suite menu on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/demo -j "$(nproc)"
programs="$PWD/build/demo/programs"
data="${SUITE_DEMO_DATA:-$PWD/build/demo/data}"
[ -f "$data/COMP.D@@" ] || "$programs/suite-setup" demo "$data"
cd "$data"
exec "$programs/suite-start" "$programs" "$data"
