#!/usr/bin/env bash
# Rasterises the SVG art in assets/src/art and composes preview screens of the 1334 x 750
# stage from it, placing every piece where the game places it (arena backdrop, title
# buttons, splash and sign-in screens). A look at the art before the game draws it.
#
#   tools/art-preview/preview.sh [--docs]
#
# Pictures go to build/art-preview/; with --docs the button sheet is also copied into docs/
# (the screens in docs/ are headless engine shots made by tools/art-scene/shoot.sh).
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
src="$root/assets/src/art"
out="$root/build/art-preview"
mkdir -p "$out/tex" "$out/native"
W=1334
H=750

for svg in "$src"/*.svg "$src"/native/*.svg; do
  [ -e "$svg" ] || continue
  rel=${svg#"$src"/}
  png="$out/tex/${rel%.svg}.png"
  [[ $rel == native/* ]] && png="$out/${rel%.svg}.png"
  if [ ! -e "$png" ] || [ "$svg" -nt "$png" ]; then
    rsvg-convert "$svg" -o "$png"
  fi
done

tex() { echo "$out/tex/$1.png"; }
w_of() { identify -format '%w' "$1"; }
h_of() { identify -format '%h' "$1"; }
calc() { awk "BEGIN { printf \"%.0f\", $* }"; }

layers=()
# place FILE X Y [SCALE [ALPHA]]: X and Y are the top-left corner in stage pixels.
place() {
  local file=$1 x=$2 y=$3 scale=${4:-1} alpha=${5:-1}
  local part=("(" "$file")
  if [ "$scale" != 1 ]; then part+=(-resize "$(calc "$scale * 100")%"); fi
  if [ "$alpha" != 1 ]; then part+=(-alpha set -channel A -evaluate multiply "$alpha" +channel); fi
  part+=(")" -geometry "+$(calc "$x")+$(calc "$y")" -composite)
  layers+=("${part[@]}")
}
compose() { convert -size ${W}x${H} xc:black "${layers[@]}" -alpha off "$1"; layers=(); }

F=460                               # floor line
B=$(calc "($F - 100) / 3")          # tower band height
ROWY=550

arena() {
  local storm=${1:-0}
  local bg; bg=$(tex background)
  local s; s=$(awk "BEGIN { print $H / $(h_of "$bg") }")
  local bgw; bgw=$(calc "$(w_of "$bg") * $s")
  place "$bg" "-($bgw - $W) / 2" 0 "$s"
  if [ "$storm" != 0 ]; then
    local st; st=$(tex storm_atmosphere)
    place "$st" "-($bgw - $W) / 2" 0 "$(awk "BEGIN { print $H / $(h_of "$st") }")" "$storm"
  fi
  local fence; fence=$(tex "back fence")
  place "$fence" 0 "$F - 35 * 460 / 750" "$(awk "BEGIN { print $W / $(w_of "$fence") }")"
  for side in L R; do
    local body; body=$(tex "tower$side body")
    local bw; bw=$(w_of "$body")
    local win; win=$(tex "tower$side window")
    local ws; ws=$(awk "BEGIN { print $B / $(h_of "$win") }")
    local ww; ww=$(calc "$(w_of "$win") * $ws")
    local frame; frame=$(tex "tower$side windowFrame")
    local fw; fw=$(calc "$(w_of "$frame") * $ws")
    if [ $side = L ]; then
      place "$body" 0 103
      place "$win" "$bw - 5 - $ww" "100 + $B" "$ws"
    else
      place "$body" "$W - $bw" 103
      place "$win" "$W - $bw + 5" "100 + $B" "$ws"
    fi
  done
  # group 4: roofs and window frames, in front of the creatures
  for side in L R; do
    local body; body=$(tex "tower$side body")
    local bw; bw=$(w_of "$body")
    local win; win=$(tex "tower$side window")
    local ws; ws=$(awk "BEGIN { print $B / $(h_of "$win") }")
    local frame; frame=$(tex "tower$side windowFrame")
    local fw; fw=$(calc "$(w_of "$frame") * $ws")
    local roof; roof=$(tex "tower$side roof")
    if [ $side = L ]; then
      place "$roof" 0 93
      place "$frame" "$bw - 2 - $fw" "100 + $B - 15 * $ws" "$ws"
    else
      place "$roof" "$W - $(w_of "$roof")" 93
      place "$frame" "$W - $bw + 2" "100 + $B - 15 * $ws" "$ws"
    fi
  done
  local mist; mist=$(tex "pit smoke")
  place "$mist" 0 "$F - 35 * 460 / 750" "$(awk "BEGIN { print $W / $(w_of "$mist") }")"
  local plat; plat=$(tex platform)
  local ps; ps=$(awk "BEGIN { print ($H - ($ROWY - 50)) / $(h_of "$plat") }")
  place "$plat" "-($(w_of "$plat") * $ps - $W) / 2" "$ROWY - 50" "$ps"
}

# Title buttons as the title screen places them (the gate held: a player who has played).
title_buttons() {
  local gift=${1:-enabled}
  local ad=25
  local row; row=$(calc "2 * $H / 3 - $ad")
  local b
  b=$(tex elements_mainMenu_button_play);        place "$b" "$W / 2 - $(w_of "$b") / 2" "$row"
  b=$(tex elements_mainMenu_button_leaderboard); place "$b" "$W / 4 + 20 - $(w_of "$b") / 2" "$row"
  b=$(tex elements_mainMenu_button_store);       place "$b" "3 * $W / 4 - 20 - $(w_of "$b") / 2" "$row"
  local set; set=$(tex elements_icon_settings)
  local cx; cx=$(awk "BEGIN { print $W - 10 - $(w_of "$set") / 2 }")
  local y=10
  for icon in settings achievements playTutorial "goldRewards_$gift"; do
    b=$(tex "elements_icon_$icon")
    place "$b" "$cx - $(w_of "$b") / 2" "$y"
    y=$(calc "$y + $(h_of "$b") + 30")
  done
}

arena;                compose "$out/arena.png"
arena 0.75;           compose "$out/arena-storm.png"
if [ -e "$(tex elements_mainMenu_button_play)" ]; then
  arena; title_buttons enabled;  compose "$out/title.png"
  arena; title_buttons disabled; compose "$out/title-countdown.png"
  # the countdown text over the waiting gift button: white, centred, 2 px below its centre
  gift=$(tex elements_icon_goldRewards_disabled)
  gy=$(calc "10 + 3 * ($(h_of "$(tex elements_icon_settings)") + 30)")
  gcx=$(calc "$W - 10 - $(w_of "$(tex elements_icon_settings)") / 2")
  gcy=$(calc "$gy + $(h_of "$gift") / 2 + 2")
  convert "$out/title-countdown.png" -font Lato-Black -pointsize 25 -fill white -gravity NorthWest \
    -annotate "+$(calc "$gcx - 22")+$(calc "$gcy - 15")" "60m" "$out/title-countdown.png"
fi

# The dialogue as the title shows it: backdrop #476378 at 0.9, a 600 x 300 box, buttons in a row.
if [ -e "$(tex elements_store_btn_yeppers)" ]; then
  cp "$out/title.png" "$out/dialogue.png"
  yes=$(tex elements_store_btn_yeppers); no=$(tex elements_store_btn_nope)
  total=$(calc "$(w_of "$yes") + 50 + $(w_of "$no")")
  x0=$(calc "$W / 2 - $total / 2")
  convert "$out/dialogue.png" \( -size ${W}x${H} xc:"#476378" -alpha set -channel A -evaluate set 90% +channel \) -composite \
    -font Quicksand-Bold -pointsize 40 -fill white -gravity North -annotate +0+$(calc "$H / 2 - 150 + 30") "Start game with tutorial?" -gravity NorthWest \
    "$yes" -geometry "+$x0+$(calc "$H / 2 + 50 - $(h_of "$yes") / 2")" -composite \
    "$no" -geometry "+$(calc "$x0 + $(w_of "$yes") + 50")+$(calc "$H / 2 + 50 - $(h_of "$no") / 2")" -composite \
    "$out/dialogue.png"
fi

# Every title and dialogue button alone, on the dialogue colour, for a close look.
sheet=()
for name in elements_mainMenu_button_play elements_mainMenu_button_leaderboard elements_mainMenu_button_store \
  elements_icon_settings elements_icon_achievements elements_icon_playTutorial elements_icon_goldRewards_enabled \
  elements_icon_goldRewards_disabled elements_store_btn_yeppers elements_store_btn_nope elements_tutSession_btn_gotIt \
  elements_tutSession_btn_yup elements_tutSession_btn_nah elements_tutSession_btn_whut elements_tutSession_btn_exit \
  elements_tutSession_btn_skip; do
  [ -e "$(tex $name)" ] && sheet+=("$(tex $name)")
done
if ((${#sheet[@]})); then
  montage "${sheet[@]}" -background "#476378" -geometry +16+16 -tile 4x "$out/buttons.png"
fi

# Native layer: on the desktop (not iOS) both screens draw their pictures at twice their size.
if [ -e "$out/native/splash_logo.png" ]; then
  # place_native FILE DY: centred across, its centre DY below the stage's centre (twice its size)
  place_native() {
    place "$1" "$W / 2 - $(w_of "$1")" "$H / 2 - $(h_of "$1") + $2" 2
  }
  place_native "$out/native/splash_logo.png" 0
  copy="$out/native/splash_copy.png"
  place "$copy" "$W / 2 - $(w_of "$copy")" "$H - 2 * $(h_of "$copy") - 20" 2
  compose "$out/splash.png"
  place_native "$out/native/signIn_text.png" -100
  place_native "$out/native/signIn_button.png" 100
  compose "$out/signin.png"
fi

if [ "${1:-}" = --docs ]; then
  mkdir -p "$root/docs"
  for shot in buttons; do
    [ -e "$out/$shot.png" ] || continue
    convert "$out/$shot.png" +dither -colors 256 -strip "PNG8:$root/docs/art-$shot.png"
  done
fi
echo "$out"
