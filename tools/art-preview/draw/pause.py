#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art assets/src/skeletons/elements_db_ske
# Writes the pause screen's shield: one gold-rimmed heater shield cut into four quarters along
# the two lines through its origin, each quarter its own texture from one template filled from
# the table QUARTERS below (which quarter, field colours, glyph). The boss in the middle carries
# the pause bars, cut with the shield. Then the armatures (pausedShield.json): "paused_shield",
# whose slots "quad1" to "quad4" show "paused_shield_quad1" to "_quad4".
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import (INK, centroid, clip_quarter, field_defs, glyph_bag, glyph_door, glyph_friends, glyph_play, img,
                    keys, outline_points, poly_path, round_corner)
import artkit
d = sys.argv[1]

# The shield's face in the widget's own pixels (origin where the quarters meet): the upper
# quarters fill the touch areas x -240..240, y -260..0, the lower ones narrow to the point.
BOX = (-236, -262, 472, 516)
LIP = 7      # the lip shows this far under the face
GAP = 3      # each quarter stops this far short of the cutting lines
RIM = 20     # the gold rim's width
BOSS = 46    # the boss's radius
M = 5        # margin round a quarter's outline in its texture
RIM_LIGHT, RIM_SHADE, LIP_COLOUR = '#FFE866', '#FFC400', '#CC6E29'

# name, sides (sx, sy), field top, field bottom, field stripe, glyph and its scale
QUARTERS = [
    ('quad1', (-1, -1), '#8FD455', '#5FA83A', '#4E8A3C', glyph_play, 1.15),
    ('quad2', (1, -1), '#5EC0EA', '#2A8BBE', '#0C5175', glyph_friends, 1.25),
    ('quad3', (-1, 1), '#7098AB', '#476378', '#3B596F', glyph_door, 1.05),
    ('quad4', (1, 1), '#D2487A', '#A32951', '#8F2247', glyph_bag, 1.2),
]


def inset(box, k):
    x, y, w, h = box
    return (x + k, y + k * 1.1, w - 2 * k, h - k * 2.2)


def part(pts, sx, sy, g, r=12):
    return round_corner(clip_quarter(pts, sx, sy, g), (sx * g, sy * g), r)


def quarter(name, sides, top, bottom, stripe, glyph, gs):
    sx, sy = sides
    face = part(outline_points(*BOX), sx, sy, GAP)
    rimLight = part(outline_points(*inset(BOX, 3)), sx, sy, GAP + 2)
    field = part(outline_points(*inset(BOX, RIM)), sx, sy, GAP + 1.5)
    xs = [p[0] for p in face]
    ys = [p[1] for p in face]
    x0, y0 = min(xs) - M, min(ys) - M
    w, h = round(max(xs) + M - x0), round(max(ys) + LIP + M - y0)
    T = lambda pts, dy=0: poly_path(pts, -x0, -y0 + dy)
    cx, cy = centroid(field)
    b = field_defs(top, bottom, inside=T(field), piece=T(face)) + f'''  <path d="{T(face, LIP)}" fill="{LIP_COLOUR}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="{T(face)}" fill="{RIM_SHADE}"/>
  <path d="{T(rimLight)}" fill="{RIM_LIGHT}"/>
  <path d="{T(field)}" fill="url(#field)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <g clip-path="url(#inside)">
    <path d="M{-x0 + sx * 150:.1f},{-y0 - 300:.1f} L{-x0 + sx * 40:.1f},{-y0 + 300:.1f}" stroke="{stripe}" stroke-width="46" opacity="0.35"/>
'''
    if sy < 0:  # the gloss over the upper third of the shield
        b += f'    <path d="M{-x0 - 300:.1f},{-y0 - 300:.1f} H{-x0 + 300:.1f} V{-y0 - 175:.1f} Q{-x0:.1f},{-y0 - 150:.1f} {-x0 - 300:.1f},{-y0 - 175:.1f} Z" fill="#FFFFFF" opacity="0.22"/>\n'
    b += '  </g>\n'
    if sx < 0 and sy < 0:
        b += f'  <path d="M{-x0 - 200:.1f},{-y0 - 150:.1f} Q{-x0 - 198:.1f},{-y0 - 206:.1f} {-x0 - 140:.1f},{-y0 - 218:.1f}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.75"/>\n'
    # studs on the rim, at a fifth of the way along each side of the quarter
    studs = outline_points(*inset(BOX, RIM / 2), n=4)
    for px, py in studs:
        if sx * px > GAP + 14 and sy * py > GAP + 14:
            b += f'  <circle cx="{px - x0:.1f}" cy="{py - y0:.1f}" r="4" fill="#EEF2F5" stroke="{INK}" stroke-width="2"/>\n'
    b += glyph(cx - x0, cy - y0, gs)
    # the boss and its pause bars, cut with the shield, then the quarter's outline over all
    b += f'''  <g clip-path="url(#piece)" stroke="{INK}" stroke-linejoin="round">
    <circle cx="{-x0:.1f}" cy="{-y0 + 4:.1f}" r="{BOSS}" fill="{LIP_COLOUR}" stroke-width="4"/>
    <circle cx="{-x0:.1f}" cy="{-y0:.1f}" r="{BOSS}" fill="{RIM_SHADE}" stroke-width="4"/>
    <circle cx="{-x0 - 3:.1f}" cy="{-y0 - 3:.1f}" r="{BOSS - 8}" fill="{RIM_LIGHT}" stroke="none"/>
    <rect x="{-x0 - 22:.1f}" y="{-y0 - 20:.1f}" width="14" height="40" rx="5" fill="#FFFFFF" stroke-width="3.5"/>
    <rect x="{-x0 + 8:.1f}" y="{-y0 - 20:.1f}" width="14" height="40" rx="5" fill="#FFFFFF" stroke-width="3.5"/>
  </g>
  <path d="{T(face)}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
'''
    artkit.svg(d, 'elements_pausedShield_' + name, w, h, b,
               f'Pause: the {name} quarter of the pause shield; its corner at the shield\'s middle.')
    return name, (w, h), (x0, y0), (cx, cy)


pieces = [quarter(*row) for row in QUARTERS]

# ---- the armatures ----
# A quarter's armature draws it in the shield's own pixels (its origin where the quarters meet);
# its bone sits on the quarter's middle so that a press squeezes it in place. Frame 0 of "up" is
# the pressed pose, so a quarter held there before the entrance springs out with it.
REST = {'x': 0, 'y': 0, 'scaleX': 1, 'scaleY': 1}
PRESSED = {'x': 0, 'y': 5, 'scaleX': 0.94, 'scaleY': 0.94}


def quarter_armature(name, size, corner, mid):
    (w, h), (x0, y0), (cx, cy) = size, corner, mid
    return {
        'name': 'paused_shield_' + name,
        'bones': [{'name': 'root'}, {'name': 'piece', 'parent': 'root', 'x': round(cx, 1), 'y': round(cy, 1)}],
        'slots': [{'name': 'piece', 'bone': 'piece',
                   'displays': [img('elements_pausedShield_' + name, round((cx - x0) / w, 4), round((cy - y0) / h, 4))]}],
        'animations': [
            {'name': 'down', 'duration': 3, 'playTimes': 1, 'fadeInTime': 0,
             'bones': {'piece': keys((0, REST), (3, PRESSED), ease='easeOut')},
             'slots': {'piece': keys((0, {'color': '#FFFFFF'}), (3, {'color': '#D0D0D0'}))}},
            {'name': 'up', 'duration': 6, 'playTimes': 1, 'fadeInTime': 0,
             'bones': {'piece': keys((0, PRESSED), (3, {'x': 0, 'y': -2, 'scaleX': 1.03, 'scaleY': 1.03}), (6, REST),
                                     ease='easeOut')},
             'slots': {'piece': keys((0, {'color': '#D0D0D0'}), (3, {'color': '#FFFFFF'}))}},
        ],
    }


def shield_armature():
    # "appear": the quarters fly in from their own corners one after the other, spinning, and
    # close into the shield, which then rings once; at frame 0 nothing shows.
    bones, slots, bone_keys, slot_keys = [{'name': 'root'}], [], {}, {}
    for i, (name, (sx, sy), *_) in enumerate(QUARTERS):
        bones.append({'name': name, 'parent': 'root'})
        slots.append({'name': name, 'bone': name, 'displays': [{'type': 'armature', 'name': 'paused_shield_' + name}]})
        f = 2 * i
        away = {'x': sx * 420, 'y': sy * 380, 'rotation': sx * sy * 40, 'scaleX': 0.5, 'scaleY': 0.5}
        home = {'x': 0, 'y': 0, 'rotation': 0, 'scaleX': 1, 'scaleY': 1}
        bone_keys[name] = keys((0, away), (f, away), (f + 9, home), (16, home),
                               (18, {'x': sx * 4, 'y': sy * 4, 'rotation': 0, 'scaleX': 1.03, 'scaleY': 1.03}),
                               (22, home))
        bone_keys[name][1]['ease'] = 'easeOutBack'
        bone_keys[name][3]['ease'] = 'easeOut'
        bone_keys[name][4]['ease'] = 'easeInOut'
        slot_keys[name] = keys((0, {'alpha': 0}), (f, {'alpha': 0}), (f + 4, {'alpha': 1}), ease='linear')
    return {'name': 'paused_shield', 'bones': bones, 'slots': slots,
            'animations': [{'name': 'appear', 'duration': 22, 'playTimes': 1, 'fadeInTime': 0,
                            'bones': bone_keys, 'slots': slot_keys}]}


arms = [shield_armature()] + [quarter_armature(*p) for p in pieces]
open(sys.argv[2] + '/pausedShield.json', 'w').write(json.dumps({'armatures': arms}, indent=1) + '\n')
for name, (w, h), *_ in pieces:
    print(f'elements_pausedShield_{name} {w}x{h}')
