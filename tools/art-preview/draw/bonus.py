#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art assets/src/skeletons/elements_db_ske
# Writes the bonus-level pictures and armatures (bonusLevel.json):
# - per bonus-level type (table TYPES: colours, glyph, caption) the icon's gauge pair, an empty
#   shield window "_icon" (rim and glyph, the inside left clear) over its coloured "_fill", and
#   the card picture "elements_icon_bonusLevel_shield_" + type (the full shield);
# - the captions "elements_bonusLevel_copy_" + type and the six exclamations of the alert;
# - the plates "BONUS LEVEL!" and "BONUS COMPLETE!" of the two pop-ups;
# - the armatures "icon_bonusLevel" ("base", the 101-frame gauge "disabled" whose frame n shows
#   a fill of n, "activated"), "bonusLevel_popUp" ("base", "appear", "disappear") and
#   "bonusComplete_popUp" ("appear").
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import INK, img, keys, lettering
import artkit
d, ske = sys.argv[1], sys.argv[2]

IW, IH = 80, 90  # the icon's pictures; the shield's window fills most of it


def shield_path(x, y, w, h):
    return artkit.outline(x, y, w, h)


def glyph_drawbridge(cx, cy, s=1.0):
    return f'''  <g transform="translate({cx},{cy}) scale({s})" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">
    <rect x="-24" y="-14" width="10" height="30" rx="2" fill="#93A3B2"/>
    <rect x="14" y="-14" width="10" height="30" rx="2" fill="#93A3B2"/>
    <path d="M-24,-14 v-5 h3 v3 h4 v-3 h3 v5 Z M14,-14 v-5 h3 v3 h4 v-3 h3 v5 Z" fill="#B4C0CB"/>
    <rect x="-14" y="-2" width="9.5" height="9" rx="2" fill="#E0A15E"/>
    <rect x="-4.5" y="-2" width="9.5" height="9" rx="2" fill="#C98A4B"/>
    <rect x="5" y="-2" width="9" height="9" rx="2" fill="#E0A15E"/>
  </g>
'''


def glyph_jeebjeeb(cx, cy, s=1.0, crown=False):
    out = f'''  <g transform="translate({cx},{cy}) scale({s})" stroke="{INK}" stroke-linejoin="round">
    <path d="M-13,-12 L-17,-25 L-6,-16 Z M13,-12 L17,-25 L6,-16 Z" fill="#FFE866" stroke-width="2"/>
    <circle cx="0" cy="0" r="17" fill="#A849E5" stroke-width="2.5"/>
    <path d="M-12,8 Q0,15 12,8" fill="none" stroke="#6E1A36" stroke-width="3" opacity="0.6"/>
    <ellipse cx="-6" cy="-2" rx="4.5" ry="5" fill="#FFE800" stroke-width="2"/>
    <ellipse cx="6" cy="-2" rx="4.5" ry="5" fill="#FFE800" stroke-width="2"/>
    <circle cx="-5.5" cy="-1" r="2" fill="{INK}" stroke="none"/>
    <circle cx="6.5" cy="-1" r="2" fill="{INK}" stroke="none"/>
    <path d="M-11,-9 L-3,-6 M11,-9 L3,-6" stroke-width="2.5" stroke-linecap="round"/>
    <path d="M-6,9 Q0,5 6,9" fill="none" stroke-width="2.5" stroke-linecap="round"/>
'''
    if crown:
        out += '    <path d="M-10,-16 L-10,-28 L-4,-22 L0,-30 L4,-22 L10,-28 L10,-16 Z" fill="#FFCF00" stroke-width="2"/>\n'
    return out + '  </g>\n'


def glyph_head(cx, cy, s, kind):
    ears = ('<path d="M-10,-10 Q-14,-34 -6,-36 Q0,-34 -2,-12 Z M10,-10 Q14,-34 6,-36 Q0,-34 2,-12 Z" fill="#FFFFFF"/>'
            if kind == 'bunntail' else
            '<path d="M-15,-6 L-14,-26 L-3,-14 Z M15,-6 L14,-26 L3,-14 Z" fill="#F2A65A"/>')
    fur = '#FFFFFF' if kind == 'bunntail' else '#F2A65A'
    return f'''  <g transform="translate({cx},{cy + 4}) scale({s})" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">
    {ears}
    <ellipse cx="0" cy="0" rx="16" ry="14" fill="{fur}"/>
    <circle cx="-6" cy="-2" r="3" fill="{INK}" stroke="none"/>
    <circle cx="6" cy="-2" r="3" fill="{INK}" stroke="none"/>
    <circle cx="-9" cy="5" r="3" fill="#FD2951" stroke="none" opacity="0.45"/>
    <circle cx="9" cy="5" r="3" fill="#FD2951" stroke="none" opacity="0.45"/>
    <path d="M-3,4 Q0,7 3,4" fill="none" stroke-width="2"/>
  </g>
'''


def glyph_heart(cx, cy, s=1.0):
    return f'''  <g transform="translate({cx},{cy}) scale({s})" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">
    <path d="M0,-20 L3,-4 L0,14 L-3,-4 Z" fill="#EEF2F5"/>
    <path d="M0,16 C-22,2 -20,-16 -8,-16 C-3,-16 0,-12 0,-9 C0,-12 3,-16 8,-16 C20,-16 22,2 0,16 Z" fill="#FD2951"/>
    <path d="M-11,-9 Q-13,-4 -10,0" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
  </g>
'''


# type, fill top, fill bottom, glyph, caption, card file (the catalogue's own name)
TYPES = [
    ('drawbridge', '#8FD455', '#5FA83A', lambda x, y, s: glyph_drawbridge(x, y, s), 'Bring the plinkplinks home!', 'drawbridge'),
    ('jeebjeeb', '#C27BF0', '#A849E5', lambda x, y, s: glyph_jeebjeeb(x, y, s), 'Strike down the jeebjeebs!', 'jeebjeeb'),
    ('bunntail', '#FF8FB8', '#D2487A', lambda x, y, s: glyph_head(x, y, s, 'bunntail'), 'Bunntails to the rescue!', 'bunntail'),
    ('purrpaw', '#FFC46B', '#E0A15E', lambda x, y, s: glyph_head(x, y, s, 'purrpaw'), 'Purrpaws to the rescue!', 'purrpaw'),
    ('warriorOfWuv', '#FF8FB8', '#FD2951', lambda x, y, s: glyph_heart(x, y, s), 'The warrior of wuv is here!', 'warriorOfLove'),
    ('bossjeeb', '#7098AB', '#3B596F', lambda x, y, s: glyph_jeebjeeb(x, y, s, crown=True), 'The boss jeeb is coming!', 'bossjeeb'),
]

SX, SY, SW, SH = 6, 4, 68, 80  # the shield's box in the icon's pictures
WIN = (SX + 9, SY + 9, SW - 18, SH - 18)  # its window


def icon_pictures(t, top, bottom, glyph):
    # "_fill": the coloured inside of the window; the gauge scales it up from the bottom.
    fill = f'''  <defs>{artkit.gradient('g', top, bottom)}  </defs>
  <path d="{shield_path(*WIN)}" fill="url(#g)"/>
  <path d="M{WIN[0] + 6},{WIN[1] + 12} Q{WIN[0] + 12},{WIN[1] + 4} {WIN[0] + 24},{WIN[1] + 4}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
'''
    artkit.svg(d, f'elements_icon_bonusLevel_{t}_fill', IW, IH, fill,
               f'Bonus-level icon ({t}): the gauge\'s fill, scaled up from the bottom as the icon fills.')
    # "_icon": the slate back of the empty window is its own bottom layer (drawn first in the
    # armature), so here the rim with the inside cut out, and the glyph over all.
    rim = f'''  <defs>
    <mask id="rim"><rect width="{IW}" height="{IH}" fill="#FFFFFF"/><path d="{shield_path(*WIN)}" fill="#000000"/></mask>
  </defs>
  <path d="{shield_path(SX, SY + 5, SW, SH)}" fill="#CC6E29" stroke="{INK}" stroke-width="3" stroke-linejoin="round" mask="url(#rim)"/>
  <path d="{shield_path(SX, SY, SW, SH)}" fill="#FFCF00" stroke="{INK}" stroke-width="3" stroke-linejoin="round" mask="url(#rim)"/>
  <path d="{shield_path(*WIN)}" fill="none" stroke="{INK}" stroke-width="2.5"/>
  <path d="M{SX + 8},{SY + 20} Q{SX + 10},{SY + 6} {SX + 26},{SY + 4}" fill="none" stroke="#FFE866" stroke-width="3" stroke-linecap="round"/>
'''
    rim += glyph(IW / 2, SY + SH * 0.46, 0.95)
    artkit.svg(d, f'elements_icon_bonusLevel_{t}_icon', IW, IH, rim,
               f'Bonus-level icon ({t}): the gold rim round the gauge\'s window and the level\'s glyph.')


def card_picture(t, top, bottom, glyph, name):
    b = f'''  <defs>{artkit.gradient('g', top, bottom)}  </defs>
  <path d="{shield_path(SX, SY + 5, SW, SH)}" fill="#CC6E29" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="{shield_path(SX, SY, SW, SH)}" fill="#FFCF00" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="{shield_path(*WIN)}" fill="url(#g)" stroke="{INK}" stroke-width="2.5"/>
  <path d="M{SX + 8},{SY + 20} Q{SX + 10},{SY + 6} {SX + 26},{SY + 4}" fill="none" stroke="#FFE866" stroke-width="3" stroke-linecap="round"/>
'''
    b += glyph(IW / 2, SY + SH * 0.46, 0.95)
    artkit.svg(d, f'elements_icon_bonusLevel_shield_{name}', IW, IH, b,
               f'The {t} bonus level as a card picture (level-up screen): its full shield.')


back = f'''  <path d="{shield_path(*WIN)}" fill="#3B596F"/>
  <path d="{shield_path(WIN[0] + 4, WIN[1] + 5, WIN[2] - 8, WIN[3] - 8)}" fill="#476378"/>
'''
artkit.svg(d, 'elements_icon_bonusLevel_back', IW, IH, back,
           'Bonus-level icon: the slate of the empty gauge behind the fill.')
glow = f'''  <defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0.55" stop-color="#FFE866" stop-opacity="0.9"/>
    <stop offset="1" stop-color="#FFCF00" stop-opacity="0"/>
  </radialGradient></defs>
  <ellipse cx="55" cy="60" rx="55" ry="60" fill="url(#g)"/>
'''
artkit.svg(d, 'elements_icon_bonusLevel_glow', 110, 120, glow,
           'Bonus-level icon: the gold glow behind a full icon waiting for a tap.')

for t, top, bottom, glyph, caption, card in TYPES:
    icon_pictures(t, top, bottom, glyph)
    card_picture(t, top, bottom, glyph, card)
    w, h, size = 420, 70, 34
    while artkit.text_width(caption, size) > w - 24:
        size -= 1
    artkit.svg(d, f'elements_bonusLevel_copy_{t}', w, h, lettering(w / 2, h / 2 + size * 0.36, size, caption),
               f'Bonus-level alert: the {t} bonus level\'s caption, "{caption}".')

WORDS = [('woah', 'Woah!', -4), ('getReady', 'Get ready!', 3), ('boom', 'Boom!', -5),
         ('bam', 'Bam!', 5), ('dundundunn', 'Dun dun dunn!', -3), ('whutwhut', 'Whut whut!', 4)]
for word, text, tilt in WORDS:
    w, h, size = 320, 90, 56
    while artkit.text_width(text, size) > w - 40:
        size -= 2
    body = f'  <g transform="rotate({tilt} {w / 2} {h / 2})">\n'
    body += lettering(w / 2, h / 2 + size * 0.36, size, text, fill='#FFFFFF', rim=False)
    body += '  </g>\n'
    artkit.svg(d, f'elements_bonusLevel_message_{word}', w, h, body,
               f'Bonus-level alert: the exclamation "{text}" on the slot "message1".')


def plate(name, text, face, light, lip, comment):
    PW, PH = 560, 130
    b = f'''  <path d="M34,30 Q280,6 526,30 L540,104 Q280,82 20,104 Z" fill="{lip}" stroke="{INK}" stroke-width="4" stroke-linejoin="round" transform="translate(0,8)"/>
  <path d="M34,30 Q280,6 526,30 L540,104 Q280,82 20,104 Z" fill="{face}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M50,40 Q280,18 510,40" fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>
'''
    size = 52
    while artkit.text_width(text, size) > PW - 90:
        size -= 2
    b += lettering(280, 66 + size * 0.36, size, text, fill='#FFE866')
    artkit.svg(d, name, PW, PH, b, comment)


plate('elements_bonusLevel_plate', 'BONUS LEVEL!', '#138A6B', '#2FB38F', '#0C5175',
      'Bonus-level alert: the BONUS LEVEL plate of the armature "bonusLevel_popUp".')
plate('elements_bonusComplete_plate', 'BONUS COMPLETE!', '#A849E5', '#C27BF0', '#6E1A36',
      'Bonus results: the plate of the armature "bonusComplete_popUp".')

# ---- armatures ----
HIDDEN, SHOWN = {'alpha': 0}, {'alpha': 1}
icon = {
    'name': 'icon_bonusLevel',
    # The fill's bone sits on the window's bottom, so its scale grows the fill upward.
    'bones': [{'name': 'root'}, {'name': 'glow', 'parent': 'root'},
              {'name': 'fill', 'parent': 'root', 'y': round(WIN[1] + WIN[3] - IH / 2, 1)},
              {'name': 'icon', 'parent': 'root'}],
    'slots': [{'name': 'glow', 'bone': 'glow', 'displays': [img('elements_icon_bonusLevel_glow')]},
              {'name': 'back', 'bone': 'icon', 'displays': [img('elements_icon_bonusLevel_back')]},
              {'name': 'fill', 'bone': 'fill',
               'displays': [img('elements_icon_bonusLevel_drawbridge_fill', 0.5, round((WIN[1] + WIN[3]) / IH, 4))]},
              {'name': 'icon', 'bone': 'icon', 'displays': [img('elements_icon_bonusLevel_drawbridge_icon')]}],
    'animations': [
        {'name': 'base', 'duration': 1, 'playTimes': 1, 'fadeInTime': 0,
         'bones': {'fill': keys((0, {'scaleY': 0})), 'icon': keys((0, {'scaleX': 1, 'scaleY': 1}))},
         'slots': {'glow': keys((0, HIDDEN))}},
        # Frame n of 0..100 shows a fill of n: linear keys at the two ends.
        {'name': 'disabled', 'duration': 100, 'playTimes': 1, 'fadeInTime': 0,
         'bones': {'fill': keys((0, {'scaleY': 0}), (100, {'scaleY': 1}), ease='linear'),
                   'icon': keys((0, {'scaleX': 1, 'scaleY': 1}))},
         'slots': {'glow': keys((0, HIDDEN))}},
        {'name': 'activated', 'duration': 18, 'playTimes': 1, 'fadeInTime': 0,
         'bones': {'fill': keys((0, {'scaleY': 1})),
                   'icon': keys((0, {'scaleX': 1, 'scaleY': 1}), (5, {'scaleX': 1.25, 'scaleY': 1.25}),
                                (11, {'scaleX': 0.95, 'scaleY': 0.95}), (18, {'scaleX': 1.08, 'scaleY': 1.08}),
                                ease='easeOut'),
                   'glow': keys((0, {'scaleX': 0.5, 'scaleY': 0.5}), (10, {'scaleX': 1.1, 'scaleY': 1.1}),
                                (18, {'scaleX': 1, 'scaleY': 1}), ease='easeOut')},
         'slots': {'glow': keys((0, HIDDEN), (6, SHOWN), ease='linear')}},
    ],
}


def popup(name, plate_texture, with_message):
    slots = [{'name': 'burst', 'bone': 'burst', 'displays': [img('elements_levelUp_burst')]},
             {'name': 'plate', 'bone': 'plate', 'displays': [img(plate_texture)]}]
    bones = [{'name': 'root'}, {'name': 'burst', 'parent': 'root'}, {'name': 'plate', 'parent': 'root'}]
    appear_bones = {
        'plate': keys((0, {'scaleX': 0.2, 'scaleY': 0.2, 'rotation': 8}), (9, {'scaleX': 1.12, 'scaleY': 1.12, 'rotation': -2}),
                      (14, {'scaleX': 1, 'scaleY': 1, 'rotation': 0}), ease='easeOutBack'),
        'burst': keys((0, {'scaleX': 0.3, 'scaleY': 0.3, 'rotation': 0}), (24, {'scaleX': 0.9, 'scaleY': 0.9, 'rotation': 60}),
                      ease='easeOut')}
    appear_slots = {'burst': keys((0, HIDDEN), (6, {'alpha': 0.8}), ease='linear'),
                    'plate': keys((0, HIDDEN), (3, SHOWN), ease='linear')}
    if with_message:
        bones.append({'name': 'message', 'parent': 'root', 'y': 86})
        slots.append({'name': 'message1', 'bone': 'message', 'displays': [img('elements_bonusLevel_message_woah')]})
        appear_bones['message'] = keys((0, {'y': 50, 'scaleX': 0.4, 'scaleY': 0.4}), (8, {'y': 50, 'scaleX': 0.4, 'scaleY': 0.4}),
                                       (16, {'y': 86, 'scaleX': 1, 'scaleY': 1}), (36, {'y': 86, 'scaleX': 1, 'scaleY': 1}),
                                       ease='easeOutBack')
        appear_slots['message1'] = keys((0, HIDDEN), (8, HIDDEN), (11, SHOWN), ease='linear')
    parts = [s['name'] for s in slots]
    anims = [{'name': 'appear', 'duration': 36, 'playTimes': 1, 'fadeInTime': 0,
              'bones': appear_bones, 'slots': appear_slots}]
    if with_message:
        anims.insert(0, {'name': 'base', 'duration': 1, 'playTimes': 1, 'fadeInTime': 0,
                         'slots': {p: keys((0, HIDDEN)) for p in parts}})
        anims.append({'name': 'disappear', 'duration': 10, 'playTimes': 1, 'fadeInTime': 0,
                      'bones': {b['name']: keys((0, {'scaleX': 1, 'scaleY': 1}), (10, {'scaleX': 0.1, 'scaleY': 0.1}),
                                                ease='easeIn') for b in bones[1:]},
                      'slots': {p: keys((0, SHOWN), (10, HIDDEN), ease='linear') for p in parts}})
    return {'name': name, 'bones': bones, 'slots': slots, 'animations': anims}


arms = [icon, popup('bonusLevel_popUp', 'elements_bonusLevel_plate', True),
        popup('bonusComplete_popUp', 'elements_bonusComplete_plate', False)]
open(ske + '/bonusLevel.json', 'w').write(json.dumps({'armatures': arms}, indent=1) + '\n')
