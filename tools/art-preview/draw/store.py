#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the store's art: the tab buttons (one template, the table TABS, both states), the store
# sign, the equip button, the gold and price coins, the card picture and its highlight, the power-up pictures and icons (one template,
# the table ITEMS, each drawn at the in-play size and the icon size), and the templates the asset
# compiler fills from tables:
#   knights/<kind>_icon.svg   the skin icons, put together from the knights' own part templates
#                             and filled from the skin tables knights/<kind>.txt;
#   weapons/sword.svg, weapons/shield.svg and their _icon.svg discs, filled from
#                             weapons/swords.txt and weapons/shields.txt.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import coin, gradient, FONT, INK, glyph_bag, knight, lettering, pill, tab, wooden_sign
import artkit
d = sys.argv[1]


def svg(name, w, h, body, comment):
    artkit.svg(d, name, w, h, body, comment)
    print(name, f'{w}x{h}')


def disc(c, r, top, bottom, lip, gid, lipdepth=5, width=4):
    """A round icon's disc on its lip, centred on (c, c - lipdepth / 2), with the gloss stroke."""
    cy = c - lipdepth / 2
    return f'''  <defs>
{gradient(gid, top, bottom)}  </defs>
  <circle cx="{c}" cy="{cy + lipdepth}" r="{r}" fill="{lip}" stroke="{INK}" stroke-width="{width}"/>
  <circle cx="{c}" cy="{cy}" r="{r}" fill="url(#{gid})" stroke="{INK}" stroke-width="{width}"/>
  <path d="M{c - r * 0.72:.1f},{cy - r * 0.2:.1f} A{r * 0.78:.1f},{r * 0.78:.1f} 0 0 1 {c:.1f},{cy - r * 0.78:.1f}" fill="none" stroke="#FFFFFF" stroke-width="{r * 0.14:.1f}" stroke-linecap="round" opacity="0.55"/>
'''


SLATE = ('#8FA2B3', '#6C7F90', '#3B596F')
RASPBERRY = ('#D2487A', '#A32951', '#6E1A36')
GOLD = ('#FFE866', '#FFC400', '#CC6E29')
PURPLE = ('#C27BF0', '#A849E5', '#6E1A36')
BLUE = ('#2A8BBE', '#0C5175', '#1E405A')
STORM = ('#4A5A7A', '#2B3656', '#141C33')
# ---- gold balance and price ----
b = ''
for x, y in ((22, 62), (50, 62), (36, 56)):  # the heap behind: coins lying flat
    b += f'''  <ellipse cx="{x}" cy="{y + 3}" rx="17" ry="7" fill="#CC6E29" stroke="{INK}" stroke-width="3"/>
  <ellipse cx="{x}" cy="{y}" rx="17" ry="7" fill="#FFC400" stroke="{INK}" stroke-width="3"/>
  <ellipse cx="{x}" cy="{y}" rx="10" ry="3.5" fill="none" stroke="#CC6E29" stroke-width="2"/>
'''
b += coin(36, 32, 23)
svg('elements_store_icon_goldEarned', 72, 72, b, 'Store: the gold balance in the bottom bar, left of the figure: a coin on a heap.')
svg('elements_icon_price', 44, 44, coin(22, 20, 17, 3), 'Store: the price in front of a cost, on the cards and in the confirmation row.')


# ---- the tab buttons: one template, a row each (name, label, glyph) ----
def glyph_skins(cx, cy, on):
    # a knight's head with long ears: the skins
    fur, light = ('#FFFFFF', '#FFC7D3') if on else ('#C6CFD8', '#93A3B2')
    return f'''  <g transform="translate({cx},{cy})" stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M-14,-6 Q-20,-30 -12,-42 Q-4,-38 -4,-8 Z M14,-6 Q20,-30 12,-42 Q4,-38 4,-8 Z" fill="{fur}"/>
    <path d="M-11,-12 Q-14,-30 -11,-36 Q-8,-30 -8,-12 Z M11,-12 Q14,-30 11,-36 Q8,-30 8,-12 Z" fill="{light}" stroke="none"/>
    <path d="M-20,6 Q-20,-14 0,-14 Q20,-14 20,6 Q20,24 0,24 Q-20,24 -20,6 Z" fill="{fur}"/>
    <circle cx="-7" cy="4" r="3.2" fill="{INK}" stroke="none"/><circle cx="7" cy="4" r="3.2" fill="{INK}" stroke="none"/>
    <circle cx="-6" cy="3" r="1" fill="#FFFFFF" stroke="none"/><circle cx="8" cy="3" r="1" fill="#FFFFFF" stroke="none"/>
    <path d="M-3,12 Q0,15 3,12" fill="none" stroke-width="2"/>
  </g>
'''


def glyph_arsenal(cx, cy, on):
    # a sword crossed over a shield: swords and shields
    blade, field, guard = ('#EEF2F5', '#0C5175', '#FFCF00') if on else ('#C6CFD8', '#476378', '#93A3B2')
    return f'''  <g transform="translate({cx},{cy})" stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">
    <path d="M-18,-20 Q0,-26 18,-20 L16,4 Q10,18 0,24 Q-10,18 -16,4 Z" fill="#C98A4B"/>
    <path d="M-12,-15 Q0,-19 12,-15 L11,3 Q7,13 0,17 Q-7,13 -11,3 Z" fill="{field}" stroke-width="2"/>
    <g transform="rotate(40)">
      <path d="M0,-40 L5,-31 L5,6 L-5,6 L-5,-31 Z" fill="{blade}"/>
      <rect x="-12" y="6" width="24" height="6" rx="3" fill="{guard}"/>
      <rect x="-3.5" y="12" width="7" height="11" rx="2" fill="#B8733C"/>
    </g>
  </g>
'''


def glyph_items(cx, cy, on):
    # a round potion with a cork and a sparkle: the power-ups
    glass, brew = ('#D4F0F5', '#A849E5') if on else ('#C6CFD8', '#6C7F90')
    spark = '#FFE800' if on else '#EEF2F5'
    return f'''  <g transform="translate({cx},{cy})" stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M-7,-22 H7 V-12 Q20,-6 20,8 Q20,24 0,24 Q-20,24 -20,8 Q-20,-6 -7,-12 Z" fill="{glass}"/>
    <path d="M-17,6 Q0,0 17,6 Q17,21 0,21 Q-17,21 -17,6 Z" fill="{brew}" stroke="none"/>
    <rect x="-9" y="-30" width="18" height="9" rx="3" fill="#C98A4B"/>
    <path d="M-12,-2 Q-14,6 -10,12" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
    <path d="M22,-26 l2,5 l5,2 l-5,2 l-2,5 l-2,-5 l-5,-2 l5,-2 z" fill="{spark}" stroke-width="2"/>
  </g>
'''


TABS = [
    ('skins', 'Skins', glyph_skins),
    ('arsenal', 'Arsenal', glyph_arsenal),
    ('items', 'Items', glyph_items),
]
TW, TH = 190, 90
for key, text, glyph in TABS:
    for state, colours in (('selected', RASPBERRY), ('unselected', SLATE)):
        on = state == 'selected'
        b = tab(TW, TH, colours, on, lambda cy: glyph(40, cy + 1, on), text, 118,
                28 if len(text) > 5 else 30)
        svg(f'elements_store_icon_{key}_{state}', TW, TH, b,
            f'Store: the {key} tab, {state}.')


# ---- the store sign: a wooden board on two posts with the gold bag ----
SW, SH = 420, 120
b = wooden_sign(glyph_bag(72, 52, 1.05), 'STORE')
svg('elements_store_sign', SW, SH, b, 'Store: the sign at the bottom left of the store screen.')


# ---- the equip button ----
w, h = 210, 90
cy = (h - 7) / 2
b = pill(w, h, *BLUE, 'face', lipdepth=7) + glyph_arsenal(46, cy + 2, True)
b += lettering(132, cy + 13, 36, 'Equip')
svg('elements_store_button_equip', w, h, b, 'Store: opens the equip screens, left of the exit button.')


# ---- power-ups: one template (a disc, a glyph, a badge), a row each ----
def g_bridge(full):
    # the drawbridge's deck between two tower stumps: whole, or mended from one side
    n = 4 if full else 2
    deck = ''.join(f'    <rect x="{24 + i * 12}" y="40" width="12" height="14" rx="3" fill="#C6CFD8"/>\n' for i in range(n))
    return f'''  <g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">
    <rect x="12" y="28" width="14" height="40" rx="3" fill="#93A3B2"/>
    <rect x="70" y="28" width="14" height="40" rx="3" fill="#93A3B2"/>
    <path d="M12,28 v-6 h4 v4 h6 v-4 h4 v6 Z M70,28 v-6 h4 v4 h6 v-4 h4 v6 Z" fill="#B4C0CB"/>
{deck}  </g>
'''


def g_head(kind):
    # a knight's head with its ears, and a round arrow bringing it home
    ears = ('M34,40 Q28,16 36,6 Q44,10 42,38 Z M62,40 Q68,16 60,6 Q52,10 54,38 Z' if kind == 'bunntail'
            else 'M30,42 L34,16 L46,34 Z M66,42 L62,16 L50,34 Z')
    fur = '#EEF2F5' if kind == 'bunntail' else '#F08A24'
    return f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="{ears}" fill="{fur}"/>
    <path d="M28,52 Q28,32 48,32 Q68,32 68,52 Q68,70 48,70 Q28,70 28,52 Z" fill="{fur}"/>
    <circle cx="41" cy="50" r="3.5" fill="{INK}" stroke="none"/><circle cx="55" cy="50" r="3.5" fill="{INK}" stroke="none"/>
    <path d="M44,58 Q48,62 52,58" fill="none" stroke-width="2"/>
  </g>
  <path d="M18,64 A32,32 0 0 0 78,64" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>
  <path d="M18,64 A32,32 0 0 0 78,64" fill="none" stroke="#FFE800" stroke-width="4" stroke-linecap="round"/>
  <path d="M70,56 L84,60 L76,72 Z" fill="#FFE800" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>
'''


def g_feather():
    # a golden feather: gold for every creature struck
    return f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">
    <path d="M26,74 Q30,34 68,16 Q74,40 50,60 Q40,68 30,70 Z" fill="#FFE866"/>
    <path d="M28,72 Q44,46 64,22" fill="none" stroke="#CC6E29" stroke-width="2.5"/>
    <path d="M44,50 L56,44 M38,60 L50,56 M50,40 L60,34" fill="none" stroke="#CC6E29" stroke-width="2"/>
    <path d="M22,80 L30,68" fill="none"/>
  </g>
'''


def g_catch():
    # two hands cupped under a falling plinkplink: a creature saved
    return f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <circle cx="48" cy="34" r="15" fill="#FD2951"/>
    <ellipse cx="48" cy="39" rx="8" ry="6" fill="#FFB3C4" stroke="none"/>
    <circle cx="43" cy="30" r="2.5" fill="{INK}" stroke="none"/><circle cx="53" cy="30" r="2.5" fill="{INK}" stroke="none"/>
    <path d="M18,56 Q22,74 48,74 Q74,74 78,56 Q66,62 48,62 Q30,62 18,56 Z" fill="#FFE0B8"/>
  </g>
'''


def g_jeeb():
    # a jeebjeeb's horned frowning face: enemies called in
    return f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M30,28 L24,10 L40,22 Z M66,28 L72,10 L56,22 Z" fill="#FFE0EC"/>
    <circle cx="48" cy="46" r="24" fill="#A849E5"/>
    <path d="M30,54 Q48,72 66,54" fill="#6E1A36" stroke="none" opacity="0.5"/>
    <circle cx="39" cy="42" r="6" fill="#FFE800"/><circle cx="57" cy="42" r="6" fill="#FFE800"/>
    <circle cx="39" cy="43" r="2.5" fill="{INK}" stroke="none"/><circle cx="57" cy="43" r="2.5" fill="{INK}" stroke="none"/>
    <path d="M32,33 L44,37 M64,33 L52,37" fill="none" stroke-linecap="round"/>
    <path d="M40,58 Q48,52 56,58" fill="none" stroke-linecap="round"/>
  </g>
'''


def g_storm():
    # a storm cloud with a bolt: the storm called in
    return f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M44,50 L36,70 L48,66 L42,84 L62,58 L50,62 L56,50 Z" fill="#FFE800"/>
    <path d="M24,50 Q12,50 14,40 Q16,30 28,32 Q30,18 46,18 Q60,18 64,30 Q80,28 82,40 Q82,52 70,52 Z" fill="#B4C0CB"/>
    <path d="M24,46 Q40,52 70,48" fill="none" stroke="#6C7F90" stroke-width="2.5" stroke-linecap="round"/>
  </g>
'''


def badge(text, fill='#FFFFFF'):
    return lettering(48, 86, 22, text, fill)


ITEMS = [  # name, disc colours, glyph, badge
    ('drawbridge20', PURPLE, g_bridge(False), '+20%'),
    ('drawbridge100', PURPLE, g_bridge(True), '100%'),
    ('returnBunntails', PURPLE, g_head('bunntail'), ''),
    ('returnPurrpaws', PURPLE, g_head('purrpaw'), ''),
    ('goldenFeather10', GOLD, g_feather(), '10s'),
    ('savePlink2', PURPLE, g_catch(), 'x2'),
    ('callJeebjeebs', STORM, g_jeeb(), ''),
    ('callStorm', STORM, g_storm(), ''),
]
for key, colours, glyph, text in ITEMS:
    b = disc(48, 40, *colours, 'face', 6) + glyph + (badge(text) if text else '')
    for name, size in ((f'elements_item_{key}', 64), (f'elements_icon_item_{key}', 96)):
        open(f'{d}/{name}.svg', 'w').write(
            f'<!-- The {key} item: in play where it appears, as a store card\'s picture and in the '
            f'equip lists. -->\n<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 96 96">\n{b}</svg>\n')
        print(name, f'{size}x{size}')


# ---- skin icons: the knight's bust in a disc of its kind's colour, a template per kind ----
KIND_DISC = {'bunntail': ('#FF5C7A', '#FD2951', '#A32951'), 'purrpaw': ('#C27BF0', '#A849E5', '#6E1A36')}
IW = 120
for kind, colours in KIND_DISC.items():
    b = disc(60, 52, *colours, 'face', 6)
    b = b.replace('<defs>', f'<defs>\n    <clipPath id="inside"><circle cx="60" cy="57" r="50"/></clipPath>', 1)
    rig = knight(d, kind, None, parts=('armR', 'body', 'head', 'ears', 'armL'), gear=False)
    b += f'  <g clip-path="url(#inside)">\n  <g transform="translate(60,122) scale(0.72)">\n{rig}  </g>\n  </g>\n'
    b += f'  <circle cx="60" cy="57" r="52" fill="none" stroke="{INK}" stroke-width="4"/>\n'
    open(f'{d}/knights/{kind}_icon.svg', 'w').write(
        f'<!-- The {kind} skin icon, filled from knights/{kind}.txt: the knight\'s own parts (written by '
        f'tools/art-preview/draw/store.py from the part templates). -->\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{IW}" height="{IW}" viewBox="0 0 {IW} {IW}">\n{b}</svg>\n')
    print(f'knights/{kind}_icon', f'{IW}x{IW}')


# ---- weapons: the held sword and shield templates and their icon discs ----
SWORD = f'''  <g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round">
    <path d="{{{{blade}}}}" fill="{{{{steel}}}}"/>
    <rect x="3" y="58" width="26" height="7" rx="3" fill="{{{{guard}}}}"/>
    <rect x="12" y="65" width="8" height="12" rx="2" fill="{{{{grip}}}}"/>
    <circle cx="16" cy="79.5" r="3.5" fill="{{{{gem}}}}"/>
  </g>
  <path d="M16,9 L16,54" stroke="{{{{edge}}}}" stroke-width="2" stroke-linecap="round"/>
  <circle cx="16" cy="61.5" r="2.2" fill="{{{{gem}}}}" stroke="{INK}" stroke-width="1.5"/>
'''
SHIELD = f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M4,8 Q26,0 48,8 L46,34 Q40,52 26,58 Q12,52 6,34 Z" fill="{{{{rim}}}}"/>
    <path d="M10,12 Q26,6 42,12 L40,33 Q36,46 26,51 Q16,46 12,33 Z" fill="{{{{field}}}}" stroke-width="2"/>
    <circle cx="26" cy="28" r="{{{{boss}}}}" fill="#FFCF00" stroke-width="2"/>
  </g>
  <path d="{{{{mark}}}}" fill="none" stroke="{INK}" stroke-width="6.5" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="{{{{mark}}}}" fill="none" stroke="{{{{markColour}}}}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M14,44 Q26,54 38,44" fill="none" stroke="{{{{fieldShade}}}}" stroke-width="3" stroke-linecap="round"/>
  <path d="M13,15 Q22,11 30,11" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="2.5" stroke-linecap="round"/>
'''
os.makedirs(f'{d}/weapons', exist_ok=True)
for kind, w, h, body, table in (('sword', 32, 84, SWORD, 'swords'), ('shield', 52, 60, SHIELD, 'shields')):
    open(f'{d}/weapons/{kind}.svg', 'w').write(
        f'<!-- A {kind} held in the knight\'s hand, filled from weapons/{table}.txt; pivot at its '
        f'{"grip" if kind == "sword" else "centre"} (written by tools/art-preview/draw/store.py). -->\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')
    print(f'weapons/{kind}', f'{w}x{h}')
    # the icon: the same weapon on a slate disc, the sword laid across it
    b = disc(50, 44, '#8FA2B3', '#6C7F90', '#3B596F', 'face', 6)
    place = ('translate(50,47) rotate(40) scale(0.95) translate(-16,-44)' if kind == 'sword'
             else 'translate(50,47) scale(1.2) translate(-26,-29)')
    b += f'  <g transform="{place}">\n{body}  </g>\n'
    open(f'{d}/weapons/{kind}_icon.svg', 'w').write(
        f'<!-- A {kind}\'s icon on the store cards and in the equip lists, filled from '
        f'weapons/{table}.txt (written by tools/art-preview/draw/store.py). -->\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n{b}</svg>\n')
    print(f'weapons/{kind}_icon', '100x100')


# ---- the store card: its picture and its down highlight ----
# The face lets a little of the card's tap square through, so an owned card (its square shown
# opaque behind it) reads darker than one for sale.
PW = 300
b = f'''  <defs>
{gradient('face', '#5E7D92', '#3B596F')}  </defs>
  <rect x="4" y="10" width="{PW - 8}" height="{PW - 14}" rx="22" fill="#1E405A" stroke="{INK}" stroke-width="4"/>
  <rect x="4" y="4" width="{PW - 8}" height="{PW - 14}" rx="22" fill="url(#face)" fill-opacity="0.86" stroke="{INK}" stroke-width="4"/>
  <rect x="14" y="14" width="{PW - 28}" height="{PW - 34}" rx="14" fill="none" stroke="#7098AB" stroke-width="3" opacity="0.8"/>
  <path d="M24,30 Q26,16 48,16 H140" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>
  <path d="M20,{PW - 58} H{PW - 20}" stroke="#1E405A" stroke-width="3" stroke-linecap="round" opacity="0.7"/>
'''
svg('elements_equip_panel_item', PW, PW, b, 'Store and equip cards: the card behind a card\'s texts and icon; the status line sits under its lower rule.')
b = f'''  <defs>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FFE866" stop-opacity="0.85"/>
      <stop offset="0.6" stop-color="#FFCF00" stop-opacity="0.45"/>
      <stop offset="1" stop-color="#FFCF00" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <ellipse cx="85" cy="75" rx="84" ry="74" fill="url(#glow)"/>
'''
for x, y in ((26, 36), (146, 30), (34, 118), (142, 124)):
    b += f'  <path d="M{x},{y - 9} l2.4,6.6 l6.6,2.4 l-6.6,2.4 l-2.4,6.6 l-2.4,-6.6 l-6.6,-2.4 l6.6,-2.4 z" fill="#FFFFFF" opacity="0.9"/>\n'
svg('elements_equip_downHighlighter', 170, 150, b, 'Store and equip cards: the gold glow behind a pressed, owned or unaffordable card\'s title and icon.')
