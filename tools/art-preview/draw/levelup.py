#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art assets/src/skeletons/elements_db_ske
# Writes the level-up pictures and the armature "levelUp" (levelUp.json): the two ribbons (the
# raspberry one carries a line of the game's text, the gold one says that things were
# unlocked), the resume button, the six exclamations from one template and its table WORDS,
# and the LEVEL UP banner over a gold burst that the armature pops in.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import INK, FONT, img, keys, lettering, pill
import artkit
d, ske = sys.argv[1], sys.argv[2]


# ---- ribbons: a band with folded, notched tails behind its ends ----

def ribbon(w, h, face, light, lip, tail):
    band_h = h - 14
    y0 = 4
    tw = 44  # a tail's width, tucked 16 px under the band
    notch = 10
    tails = ''
    for side in (-1, 1):
        x_in = w / 2 + side * (w / 2 - tw - 4)
        x_out = w / 2 + side * (w / 2 - 2)
        ty = y0 + 8
        tails += (f'  <path d="M{x_in:.1f},{ty} L{x_out:.1f},{ty} L{x_out - side * notch:.1f},{ty + band_h / 2:.1f} '
                  f'L{x_out:.1f},{ty + band_h} L{x_in:.1f},{ty + band_h} Z" fill="{tail}" stroke="{INK}" '
                  f'stroke-width="3" stroke-linejoin="round"/>\n')
        # the fold where the band turns under
        xf = w / 2 + side * (w / 2 - tw - 4)
        tails += (f'  <path d="M{xf:.1f},{ty + band_h} L{xf + side * 12:.1f},{y0 + band_h} L{xf + side * 12:.1f},{ty + band_h} Z" '
                  f'fill="{lip}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n')
    bx0, bx1 = tw - 8, w - tw + 8
    band = (f'  <path d="M{bx0},{y0} Q{w / 2:.1f},{y0 + 8} {bx1},{y0} L{bx1},{y0 + band_h} '
            f'Q{w / 2:.1f},{y0 + band_h + 8} {bx0},{y0 + band_h} Z" fill="{face}" stroke="{INK}" '
            f'stroke-width="3" stroke-linejoin="round"/>\n')
    gloss = (f'  <path d="M{bx0 + 8},{y0 + 7} Q{w / 2:.1f},{y0 + 14} {bx1 - 8},{y0 + 7}" fill="none" '
             f'stroke="{light}" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n')
    seam = (f'  <path d="M{bx0 + 6},{y0 + band_h - 5} Q{w / 2:.1f},{y0 + band_h + 3} {bx1 - 6},{y0 + band_h - 5}" '
            f'fill="none" stroke="{lip}" stroke-width="3" stroke-dasharray="6 6" opacity="0.7"/>\n')
    return tails + band + gloss + seam


W_R, H_R = 420, 44
artkit.svg(d, 'elements_levelUp_ribbon_normal', W_R, H_R,
           ribbon(W_R, H_R, '#A32951', '#D2487A', '#6E1A36', '#C43A66'),
           'Level-up: the ribbon under one line of white text (the line sits 3 px below its middle).')
artkit.svg(d, 'elements_levelUp_ribbon_unlockedStuff', W_R, H_R,
           ribbon(W_R, H_R, '#FFCF00', '#FFE866', '#CC6E29', '#FFC400') +
           lettering(W_R / 2, 30, 22, 'New stuff unlocked!'),
           'Level-up screen: the gold ribbon over the cards of what the level unlocked.')

# ---- the resume button: a play triangle and the word on green ----
w, h = 180, 72
cy = (h - 8) / 2
b = pill(w, h, '#8FD455', '#5FA83A', '#3E7D2C', 'face')
b += (f'  <path d="M20,{cy - 14:.1f} L42,{cy:.1f} L20,{cy + 14:.1f} Z" fill="#FFFFFF" stroke="{INK}" '
      f'stroke-width="3.5" stroke-linejoin="round"/>\n')
b += lettering(108, cy + 10, 30, "Resume")
# The picture keeps 16 px clear under the pill: both screens stand its bottom 8 px lower than the
# exit button's (H - 25 against H - 33), and so the two faces share one centre line.
artkit.svg(d, 'elements_levelUp_btn_resume', w, h + 16, b,
           'Level-up and bonus results: the resume button (16 px clear below its lip).')

# ---- the exclamations: gold, rimmed, tilted by up to 6 degrees ----
WORDS = [  # texture word, what it says, tilt
    ('yayy', 'Yayy!', -5), ('noice', 'Noice!', 4), ('whuuut', 'Whuuut!', -3),
    ('woohoo', 'Woohoo!', 5), ('yiiyii', 'Yiiyii!', -4), ('booyah', 'Booyah!', 3),
]


def exclamation(prefix, word, text, tilt, w=320, h=90, size=56, fill='#FFCF00'):
    while artkit.text_width(text, size) > w - 40:
        size -= 2
    body = f'  <g transform="rotate({tilt} {w / 2} {h / 2})">\n'
    body += lettering(w / 2, h / 2 + size * 0.36, size, text, fill=fill, rim=True)
    body += '  </g>\n'
    artkit.svg(d, prefix + word, w, h, body, f'An exclamation on the slot "message1": "{text}".')


for word, text, tilt in WORDS:
    exclamation('elements_levelUp_message_', word, text, tilt)

# ---- the banner and its burst ----
BW, BH = 560, 150
b = f'''  <defs>
    <linearGradient id="plate" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#C43A66"/>
      <stop offset="1" stop-color="#A32951"/>
    </linearGradient>
  </defs>
  <path d="M40,34 Q280,8 520,34 L536,112 Q280,88 24,112 Z" fill="#6E1A36" stroke="{INK}" stroke-width="4" stroke-linejoin="round" transform="translate(0,8)"/>
  <path d="M40,34 Q280,8 520,34 L536,112 Q280,88 24,112 Z" fill="url(#plate)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M56,44 Q280,22 504,44" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.45"/>
'''
for sx in (1, -1):  # studs at the plate's corners
    for y in (50, 96):
        x = 280 + sx * 226
        b += f'  <circle cx="{x}" cy="{y}" r="6" fill="#FFE866" stroke="{INK}" stroke-width="2.5"/>\n'
b += f'  <path d="M280,2 L289,22 L311,24 L294,38 L299,60 L280,48 L261,60 L266,38 L249,24 L271,22 Z" fill="#FFE800" stroke="{INK}" stroke-width="3" stroke-linejoin="round" transform="translate(0,-2) scale(1) "/>\n'
b += lettering(280, 98, 62, 'LEVEL UP!', fill='#FFE866')
artkit.svg(d, 'elements_levelUp_banner', BW, BH, b,
           'Level-up: the LEVEL UP plate with its star, in the armature "levelUp".')

R = 230
rays = ''
import math
for i in range(16):
    a0 = math.radians(i * 22.5 - 5)
    a1 = math.radians(i * 22.5 + 5)
    rays += (f'M{R},{R} L{R + R * math.cos(a0):.1f},{R + R * math.sin(a0):.1f} '
             f'L{R + R * math.cos(a1):.1f},{R + R * math.sin(a1):.1f} Z ')
b = f'''  <defs>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FFE866" stop-opacity="0.95"/>
      <stop offset="0.6" stop-color="#FFCF00" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#FFC400" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <path d="{rays}" fill="url(#glow)"/>
  <circle cx="{R}" cy="{R}" r="{R * 0.42:.1f}" fill="url(#glow)"/>
'''
artkit.svg(d, 'elements_levelUp_burst', 2 * R, 2 * R, b,
           'Level-up: the gold burst behind the banner (its rays turn in the armature).')

# ---- the armature "levelUp": origin at the banner's middle ----
# Slots back to front: "burst", "banner", "message1" (an exclamation under the banner, the game
# puts the drawn word there). "base" is the rest pose before the entrance: nothing shows;
# "appear" (24 frames) pops the banner in over the turning burst and drops the word; "disappear"
# (10 frames) shrinks everything away.
HIDDEN = {'alpha': 0}
SHOWN = {'alpha': 1}
levelUp = {
    'name': 'levelUp',
    'bones': [{'name': 'root'},
              {'name': 'burst', 'parent': 'root'},
              {'name': 'banner', 'parent': 'root', 'y': -25},
              {'name': 'message', 'parent': 'root', 'x': 262, 'y': -58, 'rotation': 10}],
    'slots': [{'name': 'burst', 'bone': 'burst', 'displays': [img('elements_levelUp_burst')]},
              {'name': 'banner', 'bone': 'banner', 'displays': [img('elements_levelUp_banner')]},
              {'name': 'message1', 'bone': 'message', 'displays': [img('elements_levelUp_message_yayy')]}],
    'animations': [
        {'name': 'base', 'duration': 1, 'playTimes': 1, 'fadeInTime': 0,
         'slots': {s: keys((0, HIDDEN)) for s in ('burst', 'banner', 'message1')}},
        {'name': 'appear', 'duration': 24, 'playTimes': 1, 'fadeInTime': 0,
         'bones': {
             'banner': keys((0, {'scaleX': 0.16, 'scaleY': 0.16, 'rotation': -8}),
                            (9, {'scaleX': 0.9, 'scaleY': 0.9, 'rotation': 2}),
                            (14, {'scaleX': 0.8, 'scaleY': 0.8, 'rotation': 0}), ease='easeOutBack'),
             'burst': keys((0, {'scaleX': 0.3, 'scaleY': 0.3, 'rotation': 0}),
                           (12, {'scaleX': 1, 'scaleY': 1, 'rotation': 30}),
                           (24, {'scaleX': 1, 'scaleY': 1, 'rotation': 45}), ease='easeOut'),
             'message': keys((0, {'scaleX': 0.2, 'scaleY': 0.2}), (8, {'scaleX': 0.2, 'scaleY': 0.2}),
                             (16, {'scaleX': 0.7, 'scaleY': 0.7}), ease='easeOutBack')},
         'slots': {'burst': keys((0, HIDDEN), (6, {'alpha': 0.9}), ease='linear'),
                   'banner': keys((0, HIDDEN), (3, SHOWN), ease='linear'),
                   'message1': keys((0, HIDDEN), (8, HIDDEN), (11, SHOWN), ease='linear')}},
        {'name': 'disappear', 'duration': 10, 'playTimes': 1, 'fadeInTime': 0,
         'bones': {b: keys((0, {'scaleX': s, 'scaleY': s}), (10, {'scaleX': 0.1, 'scaleY': 0.1}), ease='easeIn')
                   for b, s in (('banner', 0.8), ('burst', 1), ('message', 0.7))},
         'slots': {'burst': keys((0, {'alpha': 0.9}), (6, HIDDEN), ease='linear'),
                   'banner': keys((0, SHOWN), (10, HIDDEN), ease='linear'),
                   'message1': keys((0, SHOWN), (10, HIDDEN), ease='linear')}},
    ],
}
open(ske + '/levelUp.json', 'w').write(json.dumps({'armatures': [levelUp]}, indent=1) + '\n')
