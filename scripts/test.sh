#!/usr/bin/env bash
# Builds the sanitizer build and runs every test. Installs what is missing first.
# In CI (CI=true) it also builds the fuzz targets with clang and runs each for a minute, before
# the tests, so that the test runner's summary is what the run ends on.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check-layers.sh  # includes that reach up a layer, or outside headers in game code
if [ "${CI:-}" = "true" ]; then
  FUZZ_RUNS=ci ./scripts/fuzz.sh 60
fi
cmake --preset debug
cmake --build --preset debug
ctest --preset debug "$@"
