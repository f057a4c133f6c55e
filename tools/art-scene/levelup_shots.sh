#!/usr/bin/env bash
# Headless pictures of the level-up and bonus-level overlays as the game itself shows them, from
# a guest record edited between runs (the game's own SQLite back-end in a temporary data folder):
#   docs/art-levelup-alert.png     level 1 with the XP of level 2: the alert after the run's start
#   docs/art-levelup-screen.png    level 4 with the XP of level 5: the screen with its cards
#   docs/art-bonus-icons.png       level 5 in normal play: the drawbridge bonus icon
#   docs/art-bonus-alert.png       the console's drawbridge bonus level: its alert and caption
#   docs/art-bonus-level.png       the same bonus level in play with its countdown
#   docs/art-bonus-results.png     its results screen
#
#   tools/art-scene/levelup_shots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/debug}
game="$build/game/plinkplink"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Sets fields of the guest's stored record (key=value, numbers as JSON).
edit() {
  python3 - "$tmp/data/backend.sqlite" "$@" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for table in ('entity', 'queue', 'cache'):
    for rowid, data in db.execute(f"select rowid, data from {table} where type = 'SaveGame'").fetchall():
        record = json.loads(data)
        for kv in sys.argv[2:]:
            k, v = kv.split('=', 1)
            record[k] = json.loads(v)
        db.execute(f"update {table} set data = ? where rowid = ?", (json.dumps(record), rowid))
db.commit()
EOF
}

# A run from the title's play button (pressed at frame 200), with more script lines and shots.
shoot() {
  local frames=$1 script=$2
  shift 2
  printf '200 touch began 667 562\n202 touch ended 667 562\n%b' "$script" >"$tmp/script.txt"
  "$game" --headless --frames "$frames" --script "$tmp/script.txt" --data-dir "$tmp/data" \
    --log "$tmp/log.txt" "$@" >/dev/null
}

mkdir -p "$tmp/data" "$root/docs"
"$game" --headless --frames 200 --data-dir "$tmp/data" >/dev/null  # a guest record
edit tutorialSessions=3 currentLevel=1 currentXP=4
shoot 560 "" --screenshot "440:$root/docs/art-levelup-alert.png"
edit currentLevel=4 currentXP=10 currentSession='"normal"'
shoot 560 "" --screenshot "470:$root/docs/art-levelup-screen.png"
edit currentLevel=5 currentXP=0 currentSession='"normal"'
shoot 520 "" --screenshot "500:$root/docs/art-bonus-icons.png"
edit currentSession='"normal"'
shoot 3000 "360 console bonusLevel\n" --screenshot "405:$root/docs/art-bonus-alert.png" \
  --screenshot "640:$root/docs/art-bonus-level.png" --screenshot "2950:$root/docs/art-bonus-results.png"
ls "$root"/docs/art-levelup-*.png "$root"/docs/art-bonus-*.png
