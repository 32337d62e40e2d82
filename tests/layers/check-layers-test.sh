#!/usr/bin/env bash
# The layer check passes on the tree and fails, naming file and line, on planted violations.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
check="$repo/scripts/check-layers.sh"
"$check" "$repo" > /dev/null

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/world" "$tmp/src/physics" "$tmp/src/tools" "$tmp/src/platform" "$tmp/bench" "$tmp/src/gadgets"
cp "$repo/src/CMakeLists.txt" "$tmp/src/"
printf '#include "world/Global.h"\n#include "platform/Log.h"\n' > "$tmp/src/physics/Fine.cpp"
printf '#include <box2d/box2d.h>\n' > "$tmp/src/platform/Engine.cpp"
printf '#include <box2d/box2d.h>\n' > "$tmp/bench/Twin.h"
printf '// upward\n#include "tools/ToolBehaviour.h"\n' > "$tmp/src/physics/Up.cpp"
printf '#include "platform/Log.h"\n#  include <SDL2/SDL.h>\n' > "$tmp/src/world/Outside.cpp"
printf '#include "world/Global.h"\n' > "$tmp/src/platform/Down.cpp"
printf 'int x;\n' > "$tmp/src/gadgets/New.cpp"

if out="$("$check" "$tmp" 2>&1)"; then
  echo "expected the planted violations to fail the check"; echo "$out"; exit 1
fi
expect() {
  if ! grep -qF -- "$1" <<< "$out"; then echo "missing: $1"; echo "$out"; exit 1; fi
}
expect "src/physics/Up.cpp:2: game_sim (physics/) includes tools/ToolBehaviour.h of the higher layer game_ui"
expect "src/world/Outside.cpp:2: third-party header <SDL2/SDL.h> outside src/platform/"
expect "src/platform/Down.cpp:1: platform (platform/) includes world/Global.h of the higher layer game_core"
expect "src/gadgets/New.cpp:1: src/gadgets/ is in no layer"
for clean in Fine.cpp Engine.cpp Twin.h; do
  if grep -qF "$clean" <<< "$out"; then echo "flagged a clean file: $clean"; echo "$out"; exit 1; fi
done
echo "ok"
