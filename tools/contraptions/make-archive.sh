#!/bin/sh
# Rebuilds content/Contraptions.mz, the ready-made contraptions the game unpacks into its data
# folder on the first start. Run it from anywhere after a build, again whenever the object file,
# the metadata or an item the contraptions use changes:
#   tools/contraptions/make-archive.sh [path/to/sandbox]
# It runs contraptions.txt in a hidden window (the thumbnails are drawn), then zips the saved
# Contraptions/ folder; the entries are paths below the data folder (Contraptions/NAME/NAME.*).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
sandbox=${1:-$repo/build/debug/app/sandbox}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT INT TERM

SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$sandbox" --window --content-dir "$repo/content" \
  --data-dir "$data" --script "$here/contraptions.txt"
# Fixed times and order, so the archive differs only where the files do (the object files still
# change from run to run: every capture gives the objects new identities).
find "$data/Contraptions" -exec touch -d 2026-01-01T00:00:00Z {} +
rm -f "$repo/content/Contraptions.mz"
(cd "$data" && find Contraptions -type f | LC_ALL=C sort | zip -X -9 -q "$repo/content/Contraptions.mz" -@)
unzip -l "$repo/content/Contraptions.mz"
