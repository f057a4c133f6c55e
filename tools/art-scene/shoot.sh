#!/usr/bin/env bash
# Headless screenshots of the art through the engine: builds art_scene in the given build tree
# (default build/debug, as scripts/test configures it) and writes the backdrop with the title
# buttons, the gift countdown, the tutorial prompt, the storm, the six plinkplinks in their
# poses over the arena, jeebjeebs in theirs (two met by bunntails), the run's top board, the game-over screen, the pause screen, the
# tutorial's pieces over the arena, its first lesson and its bunntail screen, the gold streak's
# alerts, the store root on its three pages (the arsenal page with the confirmation row open),
# every picture the store's cards show, the settings screen, the one-shot effects over the arena, and the splash and sign-in screens on the native layer into docs/.
#
#   tools/art-scene/shoot.sh [BUILD_DIR [SCENE...]]     (default: every scene)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/debug}
shift || true
scenes=${*:-title countdown dialogue storm plinkplinks jeebjeebs topboard gameover pause tutorial lesson nowuknow popups store storearsenal storeitems storeicons settings effects splash signin}
[ -f "$build/build.ninja" ] || build=$("$root/scripts/setup" debug)
cmake --build "$build" --target art_scene >&2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$root/docs"
for scene in $scenes; do
  "$build/tools/art-scene/art_scene" "$scene" --headless --screenshot "1:$tmp/$scene.png" --log "$tmp/$scene.log" >/dev/null
  # recompressed by ImageMagick when it is there, else the engine's own PNG as it stands
  convert "$tmp/$scene.png" -strip -define png:compression-level=9 "$root/docs/art-$scene.png" 2>/dev/null ||
    cp "$tmp/$scene.png" "$root/docs/art-$scene.png"
  echo "$root/docs/art-$scene.png"
done
