#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art assets/src/skeletons/elements_db_ske
# Writes the game-over screen's art: the "GAME OVER" banner on its beam, the chain the shields
# hang by, and the three shields (exit, try again, store) from one template filled from the
# table SHIELDS below: size, rim, field and the glyph on it. Then the armatures that show them
# (gameOver.json): "gameOver", the banner with a slot per shield, and "shield_<name>" for each.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import INK, FONT, field_defs, glyph_bag, glyph_door, img, keys, outline
import artkit
d = sys.argv[1]
LIP = 7  # the shield's lip shows this far under its face


def svg(name, w, h, body, comment):
    artkit.svg(d, name, w, h, body, comment)


# ---- the shield template ----

def glyph_replay(cx, cy, s):
    # a round arrow whose head, at the upper right, points back over the top: play again
    import math
    r = 30
    a0, a1 = math.radians(-35), math.radians(212)  # from the upper right, clockwise, to the upper left
    x0, y0 = r * math.cos(a0), r * math.sin(a0)
    x1, y1 = r * math.cos(a1), r * math.sin(a1)
    arc = f'M{x0:.1f},{y0:.1f} A{r},{r} 0 1 1 {x1:.1f},{y1:.1f}'
    # the head at the arc's start, its tip on the circle further back, so it follows the curve
    bx, by = r * math.cos(a0 + 0.05), r * math.sin(a0 + 0.05)
    tip = (r * math.cos(a0 - 1.2), r * math.sin(a0 - 1.2))
    ux, uy = tip[0] - bx, tip[1] - by
    n = math.hypot(ux, uy)
    nx, ny = -uy / n, ux / n
    b1 = (bx + 16 * nx, by + 16 * ny)
    b2 = (bx - 16 * nx, by - 16 * ny)
    head = f'M{tip[0]:.1f},{tip[1]:.1f} L{b1[0]:.1f},{b1[1]:.1f} L{b2[0]:.1f},{b2[1]:.1f} Z'
    return f'''  <g transform="translate({cx:.1f},{cy:.1f}) scale({s:.3f})" stroke-linejoin="round" stroke-linecap="round">
    <path d="{arc}" fill="none" stroke="{INK}" stroke-width="22"/>
    <path d="{head}" fill="{INK}" stroke="{INK}" stroke-width="8"/>
    <path d="{arc}" fill="none" stroke="#FFFFFF" stroke-width="13"/>
    <path d="{head}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="1"/>
  </g>
'''


# name, width, height (the texture, lip included), rim light, rim shade, field top, field
# bottom, field pattern, lip colour, glyph and its scale
SHIELDS = [
    ('exit', 176, 163, '#C6CFD8', '#93A3B2', '#7098AB', '#476378', '#3B596F', '#6C7F90',
     glyph_door, 1.15),
    ('tryAgain', 236, 222, '#FFE866', '#FFC400', '#8FD455', '#5FA83A', '#4E8A3C', '#CC6E29',
     glyph_replay, 1.7),
    ('store', 176, 163, '#FFE866', '#FFC400', '#D2487A', '#A32951', '#8F2247', '#CC6E29',
     glyph_bag, 1.25),
]


def shield(name, w, h, rim, rimShade, top, bottom, pattern, lip, glyph, gs):
    sw, sh = w - 8, h - 8 - LIP  # the face, inside a 4 px margin for the outline
    x, y = 4, 4
    rimW = max(10, sw * 0.075)
    fx, fy, fw, fh = x + rimW, y + rimW * 1.1, sw - 2 * rimW, sh - rimW * 2.1
    b = field_defs(top, bottom, inside=outline(fx, fy, fw, fh)) + f'''  <path d="{outline(x, y + LIP, sw, sh)}" fill="{lip}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="{outline(x, y, sw, sh)}" fill="{rimShade}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="{outline(x + 3, y + 2, sw - 6, sh - 9)}" fill="{rim}"/>
  <path d="{outline(fx, fy, fw, fh)}" fill="url(#field)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <g clip-path="url(#inside)">
    <path d="M{x+sw/2:.1f},{fy:.1f} V{fy+fh:.1f}" stroke="{pattern}" stroke-width="{fw*0.16:.1f}" opacity="0.45"/>
    <path d="M{fx:.1f},{fy:.1f} H{fx+fw:.1f} V{fy+fh*0.3:.1f} Q{x+sw/2:.1f},{fy+fh*0.38:.1f} {fx:.1f},{fy+fh*0.3:.1f} Z" fill="#FFFFFF" opacity="0.22"/>
  </g>
  <path d="M{fx+fw*0.1:.1f},{fy+fh*0.3:.1f} Q{fx+fw*0.1:.1f},{fy+fh*0.1:.1f} {fx+fw*0.3:.1f},{fy+fh*0.07:.1f}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.75"/>
'''
    # studs round the rim, and the two rings the chains hold (see CHAIN_X)
    for u, v in ((0.08, 0.2), (0.92, 0.2), (0.1, 0.56), (0.9, 0.56), (0.5, 0.955)):
        b += f'  <circle cx="{x+sw*u:.1f}" cy="{y+sh*v:.1f}" r="3.5" fill="#EEF2F5" stroke="{INK}" stroke-width="2"/>\n'
    for u in (0.5 - CHAIN_X, 0.5 + CHAIN_X):
        b += f'''  <circle cx="{x+sw*u:.1f}" cy="{RING_Y}" r="6.5" fill="none" stroke="{INK}" stroke-width="7"/>
  <circle cx="{x+sw*u:.1f}" cy="{RING_Y}" r="6.5" fill="none" stroke="#C6CFD8" stroke-width="3"/>
'''
    b += glyph(x + sw / 2, fy + fh * 0.46, gs)
    svg(f'elements_gameOver_shield_{name}', w, h, b,
        f'Game over: the {name} shield, hung by two chains from the banner; drawn from its top middle.')


CHAIN_X = 0.22   # the chains' rings lie this far (of the face's width) either side of the middle
RING_Y = 16      # and this far below the texture's top
for row in SHIELDS:
    shield(*row)

# ---- the chain: links from the banner's beam down to a shield's ring (drawn from its bottom) ----
cw, ch = 16, 72
b = ''
for i, yy in enumerate(range(ch - 8, 0, -12)):
    if i % 2 == 0:
        b += f'''  <ellipse cx="8" cy="{yy}" rx="5" ry="7.5" fill="none" stroke="{INK}" stroke-width="6"/>
  <ellipse cx="8" cy="{yy}" rx="5" ry="7.5" fill="none" stroke="#C6CFD8" stroke-width="2.5"/>
'''
    else:
        b += f'  <rect x="6" y="{yy-8}" width="4" height="16" rx="2" fill="#93A3B2" stroke="{INK}" stroke-width="2"/>\n'
svg('elements_gameOver_chain', cw, ch, b, 'Game over: the chain a shield hangs by; its bottom link holds the ring on the shield.')

# ---- the banner: a raspberry ribbon lettered "GAME OVER" over a wooden beam ----
# Drawn on a box 780 x 210 whose middle of the bottom edge lies 15 px above the widget's origin
# (the shields' top line), so X runs -390..390 and Y -225..-15 in the widget's own pixels.
BW, BH, BX, BY = 780, 210, 390, 225


def P(x, y):
    return f'{x + BX:.1f},{y + BY:.1f}'


beamTop, beamBot = -66, -36
b = f'''  <g stroke="{INK}" stroke-linejoin="round" stroke-width="3.5">
    <rect x="{-352+BX}" y="{beamTop+BY}" width="704" height="{beamBot-beamTop}" rx="9" fill="#C98A4B"/>
  </g>
  <path d="M{P(-344, beamBot - 7)} H{P(344, beamBot - 7)}" stroke="#8A4F2A" stroke-width="7" stroke-linecap="round"/>
  <path d="M{P(-340, beamTop + 8)} H{P(-250, beamTop + 8)}" stroke="#E0A15E" stroke-width="4" stroke-linecap="round"/>
  <path d="M{P(250, beamTop + 8)} H{P(340, beamTop + 8)}" stroke="#E0A15E" stroke-width="4" stroke-linecap="round"/>
  <rect x="{-352+BX}" y="{beamTop+BY}" width="704" height="{beamBot-beamTop}" rx="9" fill="none" stroke="{INK}" stroke-width="3.5"/>
'''
for sx in (-1, 1):  # the beam's gold end knobs
    b += f'''  <circle cx="{sx*362+BX}" cy="{(beamTop+beamBot)/2+BY+3}" r="19" fill="#CC6E29" stroke="{INK}" stroke-width="3.5"/>
  <circle cx="{sx*362+BX}" cy="{(beamTop+beamBot)/2+BY}" r="19" fill="#FFCF00" stroke="{INK}" stroke-width="3.5"/>
  <path d="M{sx*362-11+BX},{(beamTop+beamBot)/2+BY-4} Q{sx*362-8+BX},{(beamTop+beamBot)/2+BY-12} {sx*362+BX},{(beamTop+beamBot)/2+BY-13}" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" opacity="0.8"/>
'''
# the ribbon: folded ends behind, the front band in a gentle smile
top, bot, sag = -200, -84, 22
b += f'''  <g stroke="{INK}" stroke-width="4" stroke-linejoin="round">
    <path d="M{P(-382, top + 44)} L{P(-286, top + 36)} L{P(-286, bot + 6)} L{P(-382, bot + 14)} L{P(-352, (top + bot) / 2 + 28)} Z" fill="#A32951"/>
    <path d="M{P(382, top + 44)} L{P(286, top + 36)} L{P(286, bot + 6)} L{P(382, bot + 14)} L{P(352, (top + bot) / 2 + 28)} Z" fill="#A32951"/>
    <path d="M{P(-286, bot + 6)} L{P(-250, bot - 14)} L{P(-286, bot - 14)} Z" fill="#6E1A36"/>
    <path d="M{P(286, bot + 6)} L{P(250, bot - 14)} L{P(286, bot - 14)} Z" fill="#6E1A36"/>
    <path d="M{P(-286, top)} Q{P(0, top + 2 * sag)} {P(286, top)} L{P(286, bot - 14)} Q{P(0, bot - 14 + 2 * sag)} {P(-286, bot - 14)} Z" fill="#C43A66"/>
  </g>
  <path d="M{P(-278, top + 14)} Q{P(0, top + 14 + 2 * sag)} {P(278, top + 14)}" fill="none" stroke="#D2487A" stroke-width="9" stroke-linecap="round"/>
  <path d="M{P(-278, bot - 26)} Q{P(0, bot - 26 + 2 * sag)} {P(278, bot - 26)}" fill="none" stroke="#A32951" stroke-width="9" stroke-linecap="round"/>
  <path d="M{P(-276, top + 8)} Q{P(0, top + 8 + 2 * sag)} {P(276, top + 8)}" fill="none" stroke="#FFE866" stroke-width="2.5" stroke-dasharray="8 8" opacity="0.8"/>
  <path d="M{P(-276, bot - 22)} Q{P(0, bot - 22 + 2 * sag)} {P(276, bot - 22)}" fill="none" stroke="#FFE866" stroke-width="2.5" stroke-dasharray="8 8" opacity="0.8"/>
  <path d="M{P(-262, top + 12)} Q{P(-220, top + 19)} {P(-170, top + 24)}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
'''
# the lettering: white, ink outline under the fill, a soft drop 3 px lower
size, base = 86, (top + bot) / 2 + sag + 28
for dy, fill, stroke, extra in ((3, '#00000055', '#00000055', ''), (0, '#FFFFFF', INK, ' paint-order="stroke"')):
    b += (f'  <text x="{BX}" y="{base + dy + BY:.1f}" {FONT} font-size="{size}" text-anchor="middle" '
          f'letter-spacing="2" fill="{fill}" stroke="{stroke}" stroke-width="{size*0.16:.1f}" '
          f'stroke-linejoin="round"{extra}>GAME OVER</text>\n')
svg('elements_gameOver_banner', BW, BH, b,
    'Game over: the banner over the three shields, a lettered ribbon on the beam the shields hang from.')


# ---- the armatures ----
# "gameOver" has its origin on the top line of the three touch areas; each shield hangs from the
# middle of its top edge, on that line, at the area's centre. Times in frames at 24 per second.
CENTRES = {'exit': -235, 'tryAgain': 0, 'store': 235}
ENTRANCE = {'tryAgain': 9, 'exit': 11, 'store': 13}  # the frame each shield comes down at
SWING = {'tryAgain': -9, 'exit': 12, 'store': -12}   # and the angle it swings in from


def shield_armature(name, w):
    dx = round(CHAIN_X * (w - 8), 1)
    rest = {'y': 0, 'scaleX': 1, 'scaleY': 1}
    pressed = {'y': 8, 'scaleX': 1.02, 'scaleY': 0.93}
    return {
        'name': 'shield_' + name,
        'bones': [{'name': 'root'}, {'name': 'swing', 'parent': 'root'}, {'name': 'face', 'parent': 'swing'}],
        # the chains hang behind the shield, their bottom link on its ring
        'slots': [
            {'name': 'chainL', 'bone': 'swing', 'displays': [img('elements_gameOver_chain', 0.5, 1, x=-dx, y=RING_Y + 8)]},
            {'name': 'chainR', 'bone': 'swing', 'displays': [img('elements_gameOver_chain', 0.5, 1, x=dx, y=RING_Y + 8)]},
            {'name': 'face', 'bone': 'face', 'displays': [img('elements_gameOver_shield_' + name, 0.5, 0)]},
        ],
        'animations': [
            # at rest from its first frame: the banner's entrance brings the shield in
            {'name': 'appear', 'duration': 12, 'playTimes': 1, 'fadeInTime': 0,
             'bones': {'swing': keys((0, {'rotation': 0}), (4, {'rotation': 3}), (8, {'rotation': -2}),
                                     (12, {'rotation': 0}), ease='easeInOut'),
                       'face': keys((0, rest))},
             'slots': {'face': keys((0, {'color': '#FFFFFF'}))}},
            {'name': 'down', 'duration': 3, 'playTimes': 1, 'fadeInTime': 0,
             'bones': {'face': keys((0, rest), (3, pressed), ease='easeOut')},
             'slots': {'face': keys((0, {'color': '#FFFFFF'}), (3, {'color': '#D8D8D8'}))}},
            {'name': 'up', 'duration': 6, 'playTimes': 1, 'fadeInTime': 0,
             'bones': {'face': keys((0, pressed), (3, {'y': -3, 'scaleX': 0.99, 'scaleY': 1.03}), (6, rest),
                                    ease='easeOut')},
             'slots': {'face': keys((0, {'color': '#D8D8D8'}), (3, {'color': '#FFFFFF'}))}},
        ],
    }


def banner_armature():
    # the banner's middle: its bottom edge 15 px above the origin
    bones = [{'name': 'root'}, {'name': 'banner', 'parent': 'root', 'y': -15 - BH / 2}]
    slots = []
    bone_keys, slot_keys = {}, {}
    end = 0
    for name in ('exit', 'store', 'tryAgain'):  # the big one in front of its neighbours
        b = 'button_' + name
        bones.append({'name': b, 'parent': 'root', 'x': CENTRES[name], 'y': 0})
        slots.append({'name': b, 'bone': b, 'displays': [{'type': 'armature', 'name': 'shield_' + name}]})
        f, a = ENTRANCE[name], SWING[name]
        # folded up flat behind the beam, it drops open on its chains and swings to rest
        hidden = {'y': -40, 'scaleY': 0.05, 'rotation': a}
        bone_keys[b] = keys((0, hidden), (f, hidden), (f + 6, {'y': 0, 'scaleY': 1, 'rotation': -a * 0.5}),
                            (f + 10, {'y': 0, 'scaleY': 1, 'rotation': a * 0.25}),
                            (f + 14, {'y': 0, 'scaleY': 1, 'rotation': 0}), ease='easeInOut')
        bone_keys[b][1]['ease'] = 'easeOutBack'
        slot_keys[b] = keys((0, {'alpha': 0}), (f, {'alpha': 0}), (f + 1, {'alpha': 1}), ease='linear')
        end = max(end, f + 14)
    slots.append({'name': 'banner', 'bone': 'banner', 'displays': [img('elements_gameOver_banner')]})
    # the banner drops from above the stage and bounces onto its place
    bone_keys['banner'] = keys((0, {'y': -520}), (12, {'y': 0}), ease='easeOutBounce')
    slot_keys['banner'] = keys((0, {'alpha': 0}), (1, {'alpha': 1}))
    return {'name': 'gameOver', 'bones': bones, 'slots': slots,
            'animations': [{'name': 'appear', 'duration': end + 1, 'playTimes': 1, 'fadeInTime': 0,
                            'bones': bone_keys, 'slots': slot_keys}]}


arms = [banner_armature()] + [shield_armature(row[0], row[1]) for row in SHIELDS]
open(sys.argv[2] + '/gameOver.json', 'w').write(json.dumps({'armatures': arms}, indent=1) + '\n')
