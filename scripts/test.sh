#!/usr/bin/env bash
# Builds the sanitizer build and runs every test. Installs what is missing first.
# In CI (CI=true) it also builds the fuzz targets with clang and runs each for a minute, before
# the tests, so that the test runner's summary is what the run ends on.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check-layers.sh  # includes that reach up a layer, or outside headers in game code
if [ "${CI:-}" = "true" ]; then
  # A fresh machine gains nothing from a compiler cache, and a full copy of every object
  # costs disk that a small machine has not got; nor does it need the fuzz build once it passed.
  export CCACHE_DISABLE=1
  FUZZ_RUNS=ci ./scripts/fuzz.sh 60
  rm -rf build/fuzz
fi
cmake --preset debug
cmake --build --preset debug
ctest --preset debug "$@"
