#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the settings screen's art: the credits column's header picture, the four mute toggles
# (music and effects, each on and off: one template and the table TOGGLES), the two slider
# thumbs (one template, the table THUMBS) and the level reset button.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import gradient, INK, lettering, pill
import artkit
d = sys.argv[1]


def svg(name, w, h, body, comment):
    artkit.svg(d, name, w, h, body, comment)
    print(name, f'{w}x{h}')


GRASS = ('#8FD455', '#5FA83A', '#3E7D2C')
GOLD = ('#FFE866', '#FFC400', '#CC6E29')
SLATE = ('#8FA2B3', '#6C7F90', '#3B596F')


# ---- glyphs, drawn round (cx, cy) at scale s ----

def glyph_music(cx, cy, s, fill='#FFFFFF'):
    # two beamed notes
    return f'''  <g transform="translate({cx},{cy}) scale({s})" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round">
    <path d="M-8,12 V-20 L20,-26 V6" fill="none" stroke-width="10" stroke-linecap="round"/>
    <path d="M-8,12 V-20 L20,-26 V6" fill="none" stroke="{fill}" stroke-width="4" stroke-linecap="round"/>
    <ellipse cx="-14" cy="13" rx="9" ry="7" transform="rotate(-20 -14 13)" fill="{fill}"/>
    <ellipse cx="14" cy="7" rx="9" ry="7" transform="rotate(-20 14 7)" fill="{fill}"/>
  </g>
'''


def glyph_speaker(cx, cy, s, fill='#FFFFFF', waves=True):
    # a loudspeaker with its sound waves
    out = f'''  <g transform="translate({cx},{cy}) scale({s})" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M-24,-8 H-14 L0,-22 V22 L-14,8 H-24 Z" fill="{fill}"/>
'''
    if waves:
        for r in (10, 19):
            out += f'''    <path d="M{6 + r * 0.2:.1f},-{r} Q{8 + r:.1f},0 {6 + r * 0.2:.1f},{r}" fill="none" stroke-width="9"/>
    <path d="M{6 + r * 0.2:.1f},-{r} Q{8 + r:.1f},0 {6 + r * 0.2:.1f},{r}" fill="none" stroke="{fill}" stroke-width="3.5"/>
'''
    return out + '  </g>\n'


def slash(cx, cy, r):
    # the raspberry "off" bar across a glyph
    return f'''  <path d="M{cx - r},{cy - r} L{cx + r},{cy + r}" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>
  <path d="M{cx - r},{cy - r} L{cx + r},{cy + r}" stroke="#FD2951" stroke-width="6" stroke-linecap="round"/>
'''


# ---- the mute toggles: one template (a tall chunky button), a row each ----
TOGGLES = [  # name, face colours, glyph, on
    ('elements_settings_btn_bgMusicON', GRASS, glyph_music, True),
    ('elements_settings_btn_bgMusicOFF', SLATE, glyph_music, False),
    ('elements_settings_btn_soundFXON', GOLD, glyph_speaker, True),
    ('elements_settings_btn_soundFXOFF', SLATE, glyph_speaker, False),
]
TW, TH, LIP = 94, 142, 8
for name, (top, bottom, lip), glyph, on in TOGGLES:
    fh = TH - LIP - 4
    b = f'''  <defs>
{gradient('face', top, bottom)}  </defs>
  <rect x="2" y="{2 + LIP}" width="{TW - 4}" height="{fh}" rx="22" fill="{lip}" stroke="{INK}" stroke-width="4"/>
  <rect x="2" y="2" width="{TW - 4}" height="{fh}" rx="22" fill="url(#face)" stroke="{INK}" stroke-width="4"/>
  <rect x="10" y="8" width="{TW - 20}" height="{fh * 0.3:.1f}" rx="14" fill="#FFFFFF" opacity="0.28"/>
  <path d="M12,30 Q12,12 28,10" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.85"/>
'''
    gy = 56
    if glyph is glyph_music:
        b += glyph_music(TW / 2, gy, 1.05, '#FFFFFF' if on else '#C6CFD8')
    else:
        b += glyph_speaker(TW / 2 + 4, gy, 1.0, '#FFFFFF' if on else '#C6CFD8', waves=on)
    if not on:
        b += slash(TW / 2, gy, 22)
    b += lettering(TW / 2, 114, 26, 'ON' if on else 'OFF', '#FFFFFF' if on else '#DDE4EA')
    what = 'music' if 'Music' in name else 'sound effects'
    svg(name, TW, TH, b, f'Settings: the {what} toggle, {"playing" if on else "muted"}.')


# ---- the slider thumbs: a disc carrying the column's glyph, a row each ----
THUMBS = [
    ('elements_settings_sliderThumb_bgMusic', GRASS, lambda: glyph_music(30, 29, 0.62)),
    ('elements_settings_sliderThumb_soundFX', GOLD, lambda: glyph_speaker(32, 28, 0.6)),
]
for name, (top, bottom, lip), glyph in THUMBS:
    b = f'''  <defs>
{gradient('face', top, bottom)}  </defs>
  <circle cx="30" cy="32" r="26" fill="{lip}" stroke="{INK}" stroke-width="4"/>
  <circle cx="30" cy="28" r="26" fill="url(#face)" stroke="{INK}" stroke-width="4"/>
  <path d="M12,24 A19,19 0 0 1 30,9" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
''' + glyph()
    what = 'music' if 'bgMusic' in name else 'sound effects'
    svg(name, 60, 60, b, f'Settings: the thumb of the {what} volume slider.')


# ---- the level reset button: a gold pill with a round arrow back to the start ----
w, h = 240, 96
cy = (h - 7) / 2
b = pill(w, h, *GOLD, 'face', lipdepth=7)
b += f'''  <g transform="translate(50,{cy})" stroke-linecap="round" stroke-linejoin="round">
    <path d="M16,-14 A20,20 0 1 0 20,6" fill="none" stroke="{INK}" stroke-width="12"/>
    <path d="M16,-14 A20,20 0 1 0 20,6" fill="none" stroke="#FFFFFF" stroke-width="6"/>
    <path d="M6,-24 L26,-22 L20,-4 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3.5"/>
  </g>
'''
b += lettering(150, cy + 13, 36, 'Reset')
svg('elements_settings_btn_resetLVL', w, h, b, 'Settings: asks to set the player level back to the start.')


# ---- the credits header: a gold-rimmed raspberry ribbon under a trumpet and confetti; the
#      screen letters "Shout-outs!" over the ribbon's middle ----
CW, CH = 334, 192
b = f'''  <defs>
{gradient('ribbon', '#D2487A', '#A32951')}{gradient('horn', '#FFE866', '#FFC400')}  </defs>
  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M8,92 L40,84 L40,140 L8,148 L22,116 Z" fill="#6E1A36"/>
    <path d="M326,92 L294,84 L294,140 L326,148 L312,116 Z" fill="#6E1A36"/>
    <rect x="30" y="70" width="274" height="74" rx="10" fill="#FFCF00" stroke-width="4"/>
    <rect x="38" y="77" width="258" height="60" rx="7" fill="url(#ribbon)"/>
  </g>
  <path d="M46,86 Q120,80 200,82" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>
  <path d="M46,131 H288" stroke="#6E1A36" stroke-width="3" stroke-linecap="round" opacity="0.6"/>
  <g transform="translate(167,40) rotate(-8)" stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M-40,-4 L12,-12 Q30,-26 38,-20 L38,20 Q30,26 12,12 L-40,4 Z" fill="url(#horn)"/>
    <rect x="-52" y="-6" width="14" height="12" rx="4" fill="#CC6E29"/>
    <path d="M-20,-3 L-20,10 Q-6,22 4,8" fill="none" stroke="#CC6E29" stroke-width="3"/>
    <path d="M-30,-4 Q-10,-10 10,-10" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
  </g>
'''
for x, y, c, r in ((58, 30, '#FFE800', 0), (96, 52, '#4FB3E3', 25), (246, 26, '#7BC043', -20),
                   (278, 54, '#FFE800', 10), (36, 166, '#7BC043', 30), (298, 170, '#4FB3E3', -15),
                   (130, 170, '#FFE800', 40), (212, 174, '#FD2951', -30)):
    b += f'  <rect x="{x - 5}" y="{y - 3}" width="10" height="6" rx="2" transform="rotate({r} {x} {y})" fill="{c}" stroke="{INK}" stroke-width="1.5"/>\n'
for x, y in ((28, 56), (306, 36), (82, 170), (254, 164)):
    b += f'  <path d="M{x},{y - 8} l2,6 l6,2 l-6,2 l-2,6 l-2,-6 l-6,-2 l6,-2 z" fill="#FFFFFF"/>\n'
svg('elements_settings_creditsHeader', CW, CH, b,
    'Settings: the credits column\'s header picture; the screen letters its title over the ribbon.')
