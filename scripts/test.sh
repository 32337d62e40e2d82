#!/usr/bin/env bash
# Builds the sanitizer build and runs every test. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check-layers.sh  # includes that reach up a layer, or outside headers in game code
cmake --preset debug
cmake --build --preset debug
ctest --preset debug "$@"
