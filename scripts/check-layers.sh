#!/usr/bin/env bash
# Fails, naming FILE:LINE, when
#  - a file outside src/platform/ includes a third-party header (Box2D, SDL, OpenGL/epoxy,
#    OpenAL, ImGui, libzip, sndfile, stb, nlohmann): the engine layer is the only code that
#    sees them;
#  - a file of a game layer includes a folder of a layer above it, or src/platform/ includes
#    the game; or a folder under src/ belongs to no layer.
# The layers and their folders are read from the game_layer(...) lines of src/CMakeLists.txt,
# lowest first, so the build and this check share one table.
#
# Exempt from the third-party rule, because their work is the outside library itself:
#   tests/platform/  tests of the engine layer, which look at what it drives (Box2D bodies, GL)
#   tests/content/   checks of the committed content files with the readers that made them
#   bench/           every bench has a raw-Box2D twin of its scene
#   tools/           content generators: standalone programs, not linked into the game
# tests/, bench/, fuzz/ and app/ sit above every layer and may include any of them.
#
# Usage: scripts/check-layers.sh [root]   (root defaults to the repository)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

table="src/CMakeLists.txt"
if [ ! -f "$table" ]; then
  echo "$table: not found (run from the repository or pass its root)" >&2
  exit 2
fi

# "folder rank layer" lines: platform is 0, then each game_layer in order.
layers="$(awk '
  BEGIN { print "platform 0 platform" }
  /^game_layer\(/ {
    line = $0
    sub(/^game_layer\(/, "", line); sub(/\).*$/, "", line)
    n = split(line, w, /[ \t]+/)
    rank++; folders = 0
    for (i = 2; i <= n; i++) {
      if (w[i] == "FOLDERS") { folders = 1; continue }
      if (w[i] ~ /^[A-Z_]+$/) { folders = 0; continue }
      if (folders) print w[i], rank, w[1]
    }
  }' "$table")"
if [ "$(echo "$layers" | wc -l)" -lt 2 ]; then
  echo "$table: no game_layer(...) lines found" >&2
  exit 2
fi

dirs=()
for d in src app tests bench fuzz tools; do [ -d "$d" ] && dirs+=("$d"); done
files="$(find "${dirs[@]}" -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.inl' \) | sort)"

echo "$files" | xargs awk -v layers="$layers" '
  BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
      split(rows[i], f, " ")
      rank[f[1]] = f[2]; layer[f[1]] = f[3]
    }
    thirdParty = "^(box2d/|SDL|GL/|GLES|epoxy/|AL/|imgui|zip\\.h|zipconf\\.h|sndfile|stb_|stb/|nlohmann/)"
    bad = 0
  }
  FNR == 1 {
    path = FILENAME
    sub(/^\.\//, "", path)
    split(path, part, "/")
    mine = -1; myFolder = ""
    if (part[1] == "src" && split(path, tmp, "/") > 2) {
      myFolder = part[2]
      if (myFolder in rank) mine = rank[myFolder]
      else if (!(myFolder in warned)) {
        print path ":1: src/" myFolder "/ is in no layer: add it to a game_layer(...) in src/CMakeLists.txt"
        warned[myFolder] = 1; bad = 1
      }
    }
    exempt = (path ~ /^(tests\/platform\/|tests\/content\/|bench\/|tools\/)/)
  }
  /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    inc = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", inc)
    sub(/[>"].*$/, "", inc)
    if (inc ~ thirdParty && !exempt && !(part[1] == "src" && myFolder == "platform")) {
      print path ":" FNR ": third-party header <" inc "> outside src/platform/: reach it through the platform"
      bad = 1
    }
    if (mine >= 0 && $0 ~ /"/ && split(inc, ip, "/") > 1 && (ip[1] in rank) && rank[ip[1]] > mine) {
      print path ":" FNR ": " layer[myFolder] " (" myFolder "/) includes " inc " of the higher layer " layer[ip[1]]
      bad = 1
    }
  }
  END { exit bad }
' || { echo "check-layers: failed (see above)" >&2; exit 1; }
echo "check-layers: ok"
