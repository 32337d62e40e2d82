#!/usr/bin/env bash
# Builds the release build and starts the game. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release --target sandbox
exec ./build/release/app/sandbox "$@"
