#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the equip screens' art: the two tabs (one template, the table TABS, both states), the
# EQUIP sign, the character card, the captions (one template, the table CAPTIONS), the buttons
# (one template, the table BUTTONS), and the two in-play equip buttons with their shadow and the
# "new stuff" tag.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import gradient, INK, lettering, pill, tab, wooden_sign
import artkit
d = sys.argv[1]


def svg(name, w, h, body, comment):
    artkit.svg(d, name, w, h, body, comment)
    print(name, f'{w}x{h}')


SLATE = ('#8FA2B3', '#6C7F90', '#3B596F')
RASPBERRY = ('#FD2951', '#A32951', '#6E1A36')
PURPLE = ('#C27BF0', '#A849E5', '#6E1A36')
GRASS = ('#8BD14A', '#5FA83A', '#3E7D2C')
GOLD = ('#FFE866', '#FFC400', '#CC6E29')
BLUE = ('#2A8BBE', '#0C5175', '#1E405A')


# ---- the two knight heads: long upright ears, or pointed ears and whiskers ----
def head(cx, cy, kind, fur, light, s=1.0):
    if kind == 'bunntails':
        ears = f'''    <path d="M-14,-6 Q-22,-34 -12,-46 Q-2,-40 -4,-8 Z M14,-6 Q22,-34 12,-46 Q2,-40 4,-8 Z" fill="{fur}"/>
    <path d="M-11,-12 Q-15,-32 -11,-40 Q-7,-32 -8,-12 Z M11,-12 Q15,-32 11,-40 Q7,-32 8,-12 Z" fill="{light}" stroke="none"/>
'''
        extra = ''
    else:
        ears = f'''    <path d="M-19,-4 L-16,-30 L-2,-13 Z M19,-4 L16,-30 L2,-13 Z" fill="{fur}"/>
    <path d="M-15,-10 L-14,-22 L-7,-14 Z M15,-10 L14,-22 L7,-14 Z" fill="{light}" stroke="none"/>
'''
        extra = '''    <path d="M-24,10 H-12 M-24,16 L-12,13 M24,10 H12 M24,16 L12,13" fill="none" stroke-width="1.6"/>
'''
    return f'''  <g transform="translate({cx},{cy}) scale({s})" stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">
{ears}    <path d="M-20,6 Q-20,-14 0,-14 Q20,-14 20,6 Q20,24 0,24 Q-20,24 -20,6 Z" fill="{fur}"/>
    <circle cx="-7" cy="4" r="3.4" fill="{INK}" stroke="none"/><circle cx="7" cy="4" r="3.4" fill="{INK}" stroke="none"/>
    <circle cx="-6" cy="3" r="1.1" fill="#FFFFFF" stroke="none"/><circle cx="8" cy="3" r="1.1" fill="#FFFFFF" stroke="none"/>
    <path d="M-3,12 Q0,15 3,12" fill="none" stroke-width="2"/>
{extra}  </g>
'''


def sword_and_shield(cx, cy, s=1.0):
    """A small sword crossed over a round shield: what the knights wear."""
    return f'''  <g transform="translate({cx},{cy}) scale({s})" stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">
    <circle cx="6" cy="4" r="16" fill="#A32951" stroke-width="3"/>
    <circle cx="6" cy="4" r="10" fill="none" stroke="#FFCF00" stroke-width="2.5"/>
    <circle cx="6" cy="4" r="3.5" fill="#FFCF00" stroke-width="2"/>
    <g transform="rotate(-40)">
      <path d="M-3,-30 L3,-30 L3,6 L-3,6 Z" fill="#EEF2F5" stroke-width="2.5"/>
      <path d="M-9,6 H9" stroke="#FFCF00" stroke-width="5"/>
      <path d="M-9,6 H9" fill="none" stroke-width="1.5"/>
      <path d="M0,9 V17" stroke="#B8733C" stroke-width="5"/>
    </g>
  </g>
'''


# ---- the tabs: one template, a row each (tab, label, selected colours) ----
TABS = [
    ('bunntails', 'Bunntails', RASPBERRY),
    ('purrpaws', 'Purrpaws', PURPLE),
]
TW, TH = 230, 90
for key, text, on_colours in TABS:
    for state, colours in (('selected', on_colours), ('unselected', SLATE)):
        on = state == 'selected'
        fur, light = ('#FFFFFF', '#FFC7D3') if on else ('#C6CFD8', '#93A3B2')
        b = tab(TW, TH, colours, on, lambda cy: head(44, cy + 8, key, fur, light, 0.92), text, 140, 30)
        svg(f'elements_equip_icon_{key}_{state}', TW, TH, b,
            f'Equip: the {key} tab, {state}.')


# ---- the EQUIP sign: the store's wooden board, with a sword and shield ----
SW, SH = 420, 120
b = wooden_sign(sword_and_shield(70, 52, 1.15), 'EQUIP')
svg('elements_equip_sign', SW, SH, b, 'Equip: the sign at the bottom left of the equip root and the weapon pickers.')


# ---- the character card: the skin area above, the sword and shield halves below ----
CW, CH, SPLIT = 300, 410, 185.5
b = f'''  <defs>
{gradient('face', '#5E7D92', '#3B596F')}  </defs>
  <rect x="4" y="10" width="{CW - 8}" height="{CH - 14}" rx="22" fill="#1E405A" stroke="{INK}" stroke-width="4"/>
  <rect x="4" y="4" width="{CW - 8}" height="{CH - 14}" rx="22" fill="url(#face)" stroke="{INK}" stroke-width="4"/>
  <rect x="14" y="14" width="{CW - 28}" height="{CH - 34}" rx="14" fill="none" stroke="#7098AB" stroke-width="3" opacity="0.8"/>
  <path d="M24,30 Q26,16 48,16 H140" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>
  <ellipse cx="{CW / 2}" cy="138" rx="62" ry="9" fill="#1E405A" opacity="0.55"/>
  <path d="M20,{SPLIT} H{CW - 20}" stroke="#1E405A" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
  <path d="M{CW / 2},{SPLIT + 16} V{CH - 30}" stroke="#1E405A" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
  <ellipse cx="{CW * 0.25 + 4}" cy="{SPLIT + 118}" rx="44" ry="7" fill="#1E405A" opacity="0.45"/>
  <ellipse cx="{CW * 0.75 - 2}" cy="{SPLIT + 118}" rx="44" ry="7" fill="#1E405A" opacity="0.45"/>
'''
svg('elements_equip_panel_character', CW, CH, b,
    'Equip: a knight\'s card on the root\'s pages; the skin area above the rule, the sword and shield halves below it.')


# ---- the captions: one template, a row each (name, text, size) ----
CAPTIONS = [
    ('selectSword', 'Select a sword', 52),
    ('selectShield', 'Select a shield', 52),
    ('selectSkin', 'Select a skin', 52),
    ('enterNewName', 'Enter a new name', 50),
]
for key, text, size in CAPTIONS:
    w = int(artkit.text_width(text, size) + 40)
    b = lettering(w / 2, 58, size, text, '#FFCF00', rim=True)
    svg(f'elements_equip_copy_{key}', w, 76, b, f'Equip: the caption "{text}" at the top of its screen.')


# ---- the buttons: one template, a row each (name, label, colours, price) ----
BUTTONS = [
    ('done', 'Done', GRASS, False),
    ('like', 'Like it', GRASS, False),
    ('eww', 'Eww', RASPBERRY, False),
    ('changeName', 'Rename', GOLD, True),
]
BW, BH = 200, 80
for key, text, colours, price in BUTTONS:
    b = pill(BW, BH, *colours, 'face', lipdepth=7)
    cy = (BH - 7) / 2
    ink = '#FFFFFF'
    if price:  # the price under the label: a coin and 500
        b += lettering(BW / 2, cy + 2, 30, text, ink)
        b += artkit.coin(BW / 2 - 31, cy + 19, 10, 2, 1.5)
        b += lettering(BW / 2 + 8, cy + 28, 22, '500', ink)
    else:
        b += lettering(BW / 2, cy + 12, 34, text, ink)
    svg(f'elements_equip_btn_{key}', BW, BH, b, f'Equip: the button "{text}".')


# ---- the in-play equip buttons: a disc of the kind's colour with its head and gear ----
R = 80
for key, colours in (('Bunntails', RASPBERRY), ('Purrpaws', PURPLE)):
    top, face, lip = colours
    c = R / 2
    b = f'''  <defs>
{gradient('face', top, face)}  </defs>
  <circle cx="{c}" cy="{c + 3}" r="35" fill="{lip}" stroke="{INK}" stroke-width="4"/>
  <circle cx="{c}" cy="{c - 2}" r="35" fill="url(#face)" stroke="{INK}" stroke-width="4"/>
  <path d="M{c - 25:.1f},{c - 9:.1f} A27,27 0 0 1 {c:.1f},{c - 29:.1f}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.55"/>
'''
    b += head(c - 6, c + 4, key.lower(), '#FFFFFF', '#FFC7D3', 0.72)
    b += sword_and_shield(c + 18, c + 14, 0.62)
    svg(f'elements_equip_btn_equip{key}', R, R, b,
        f'Run: the {key.lower()} equip button over its tower; opens the equip screens on that tab.')
b = '  <ellipse cx="40" cy="12" rx="36" ry="10" fill="#1B2B3A" opacity="0.35"/>\n'
svg('elements_equip_btn_shadow', 80, 24, b, 'Run: the shadow under an equip button.')
b = pill(120, 44, '#FFE866', '#FFC400', '#CC6E29', 'face', lipdepth=5)
b += lettering(60, 28, 22, 'NEW!', '#A32951')
svg('elements_equip_copy_newStuff', 120, 44, b,
    'Run: the tag that bounces over an equip button when a weapon of its kind was won.')
