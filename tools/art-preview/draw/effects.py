#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art assets/src/skeletons/elements_db_ske
# Writes the arena's one-shot pictures (the two trail dots, the cloud puff, the sword clash, the
# wall bump, the storm water drop, the jeeb blob) and the parts of the four effect armatures
# (lightning bolt, wing, blast, teleport swirl), and the armatures "lightning", "fx_wings",
# "flightBlast" and "teleport" themselves into effects.json.
import json
import math
import sys

from artkit import INK, img, keys, svg

art, ske = sys.argv[1], sys.argv[2]

# ---- trail dots: a soft dot in the colours of the knights that sent the creature ----
TRAILS = {  # kind: (base, light, shade), the kinds' own colours (the knights' skin icons)
    'bunntail': ('#FD2951', '#FF8FB8', '#A32951'),
    'purrpaw': ('#A849E5', '#C98BF0', '#7A2FB0'),
}
for kind, (base, light, shade) in TRAILS.items():
    svg(art, f'elements_plink_trail_{kind}', 20, 20, f'''  <circle cx="10" cy="10" r="8.5" fill="{shade}"/>
  <circle cx="10" cy="9.2" r="7.2" fill="{base}"/>
  <circle cx="10" cy="8.6" r="4.6" fill="{light}"/>
  <path d="M6.4,7.4 A4,4 0 0 1 9.4,4.8" fill="none" stroke="#FFFFFF" stroke-width="1.8" stroke-linecap="round" opacity="0.85"/>
''', f'Trail dot behind a creature the {kind}s sent; shrinks away in half a second.')

# ---- the cloud puff: three round lobes on a flat base, white with a pale blue underside ----
LOBES = ((22, 34, 14), (38, 26, 17), (54, 34, 13))
def lobes(dy=0, grow=0):
    return ''.join(f'<circle cx="{x}" cy="{y+dy}" r="{r+grow}"/>' for x, y, r in LOBES)
svg(art, 'elements_cloud_puff', 76, 54, f'''  <g fill="{INK}">{lobes(0, 3)}<rect x="9" y="33" width="58" height="17" rx="8.5"/></g>
  <g fill="#D6EEF8">{lobes()}<rect x="12" y="34" width="52" height="13" rx="6.5"/></g>
  <g fill="#FFFFFF">{lobes(-3, -1)}</g>
  <path d="M28,20 A11,11 0 0 1 38,13" fill="none" stroke="#EEF2F5" stroke-width="3" stroke-linecap="round"/>
''', 'A puff of cloud: knights grabbed, launched and back in their row, rescues, shadow jumps.')

# ---- spiky bursts (clash, bump) ----
def star(cx, cy, points, outer, inner, turn=0.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points + turn
        pts.append(f'{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}')
    return 'M' + ' L'.join(pts) + ' Z'

svg(art, 'elements_slash_swordClash', 112, 96, f'''  <path d="M8,78 L104,18" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>
  <path d="M8,78 L104,18" stroke="#EEF2F5" stroke-width="5" stroke-linecap="round"/>
  <path d="{star(56, 48, 8, 40, 17, 0.2)}" fill="#FFCF00" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="{star(56, 48, 8, 26, 11, 0.2)}" fill="#FFE866"/>
  <circle cx="56" cy="48" r="9" fill="#FFFFFF"/>
  <path d="M14,30 L26,36 M98,66 L86,60 M30,88 L36,78 M82,8 L76,18" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.85"/>
''', 'Steel on a jeebjeeb: the sword clash, opened sideways over the knock.')

svg(art, 'elements_hit_wallBump', 60, 60, f'''  <path d="{star(30, 30, 6, 26, 12)}" fill="#FFFFFF" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="{star(30, 30, 6, 16, 8)}" fill="#FFE866"/>
  <circle cx="30" cy="30" r="5" fill="#FFFFFF"/>
''', 'A creature bumps a wall or the bridge: the stub, popped on the contact point.')

# ---- particles: the storm water drop and the jeeb blob (tinted white by their settings) ----
svg(art, 'elements_stormWaterDrop', 24, 24, f'''  <path d="M12,2 C15,8 19,12 19,16 A7,7 0 0 1 5,16 C5,12 9,8 12,2 Z" fill="#A8C4E0" stroke="#3B4A66" stroke-width="1.5" stroke-linejoin="round"/>
  <path d="M9,15 A3.5,3.5 0 0 0 11,19" fill="none" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round" opacity="0.85"/>
''', 'One drop of storm water shaken off a creature caught in the storm.')

svg(art, 'elements_jeeb_blob', 24, 24, f'''  <path d="M12,3 C17,3 21,6 21,11 C21,14 22,17 19,19 C16,21 14,20 12,21 C8,22 3,19 3,14 C3,9 6,3 12,3 Z" fill="#6E1A36"/>
  <path d="M12,3 C17,3 20,6 20,10 C20,13 20,15 18,17 C15,19 13,18 11,19 C7,19 4,17 4,13 C4,8 7,3 12,3 Z" fill="#A849E5"/>
  <path d="M8,9 A4,4 0 0 1 11,6" fill="none" stroke="#FFFFFF" stroke-width="1.8" stroke-linecap="round" opacity="0.8"/>
''', 'A blob of jeeb goo from a corrupted chest.')

# ---- armature parts ----
# The bolt: a zigzag from the top of the stage down, white with a gold rim and an ink line.
BOLT = [(46, 0), (70, 0), (56, 96), (84, 100), (46, 214), (74, 218), (30, 396), (44, 236),
        (16, 232), (36, 120), (8, 116)]
bolt = 'M' + ' L'.join(f'{x},{y}' for x, y in BOLT) + ' Z'
svg(art, 'elements_fx_lightning_bolt', 92, 400, f'''  <path d="{bolt}" fill="#FFE866" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="{bolt}" fill="#FFFFFF" transform="translate(46 200) scale(0.62 0.97) translate(-46 -200)"/>
''', 'The lightning bolt of the armature "lightning", hanging from its top middle.')

svg(art, 'elements_fx_wing', 60, 44, f'''  <path d="M4,30 C10,10 30,2 56,4 C52,12 46,14 40,15 C48,17 50,22 46,26 C40,26 36,26 32,27 C36,31 34,36 28,38 C20,40 10,38 4,30 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M12,30 C20,30 28,28 32,27 M16,24 C26,20 34,17 40,15" fill="none" stroke="#D6EEF8" stroke-width="2.5" stroke-linecap="round"/>
''', 'One wing of the armature "fx_wings", its root on the left.')

svg(art, 'elements_fx_blast', 100, 64, f'''  <path d="M96,32 C80,6 40,2 6,10 C26,18 30,24 30,32 C30,40 26,46 6,54 C40,62 80,58 96,32 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M84,32 C70,18 52,16 34,18 C42,24 44,28 44,32 C44,36 42,40 34,46 C52,48 70,46 84,32 Z" fill="#D6EEF8"/>
  <path d="M4,24 L20,26 M2,32 L22,32 M4,40 L20,38" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
''', 'The swoosh of the armature "flightBlast": behind a creature that flies off to the right.')

# The swirl: a dusky spiral of the storm's and the magic colours.
def spiral(cx, cy, turns, r0, r1, steps=60):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = t * turns * 2 * math.pi
        r = r0 + (r1 - r0) * t
        pts.append(f'{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}')
    return 'M' + ' L'.join(pts)
svg(art, 'elements_fx_teleport_swirl', 120, 120, f'''  <circle cx="60" cy="60" r="52" fill="#2B3656" stroke="{INK}" stroke-width="4"/>
  <circle cx="60" cy="60" r="40" fill="#3B4A66"/>
  <path d="{spiral(60, 60, 2.2, 4, 46)}" fill="none" stroke="#A849E5" stroke-width="7" stroke-linecap="round"/>
  <path d="{spiral(60, 60, 2.2, 2, 40)}" fill="none" stroke="#C497B0" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
''', 'The swirl of the armature "teleport" that swallows a black creature.')


# ---- the armatures ----
def armature(name, bones, slots, animations):
    return {'name': name, 'bones': [{'name': 'root'}] + bones, 'slots': slots,
            'animations': animations}

lightning = armature('lightning', [
    {'name': 'bolt', 'parent': 'root'},
    {'name': 'glow', 'parent': 'root', 'y': 20},
    {'name': 'tip', 'parent': 'root', 'y': 396},
], [
    {'name': 'glow', 'bone': 'glow', 'alpha': 0, 'color': '#FFE866',
     'displays': [img('elements_commonParticle', scaleX=7, scaleY=4)]},
    {'name': 'bolt', 'bone': 'bolt', 'alpha': 0,
     'displays': [img('elements_fx_lightning_bolt', 0.5, 0)]},
    {'name': 'tip', 'bone': 'tip', 'alpha': 0,
     'displays': [img('elements_hit_wallBump', scaleX=1.4, scaleY=1.4)]},
], [{
    'name': 'strike', 'frameRate': 24, 'duration': 14, 'playTimes': 1, 'fadeInTime': 0,
    'bones': {
        'bolt': keys((0, {'scaleY': 0.15}), (2, {'scaleY': 1}), (14, {'scaleY': 1, 'scaleX': 0.7}), ease='easeOut'),
        'tip': keys((0, {'scaleX': 0.2, 'scaleY': 0.2}), (2, {'scaleX': 0.2, 'scaleY': 0.2}),
                    (5, {'scaleX': 1.2, 'scaleY': 1.2}), (12, {'scaleX': 0.6, 'scaleY': 0.6}), ease='easeOut'),
    },
    'slots': {
        'bolt': keys((0, {'alpha': 1}), (4, {'alpha': 1}), (5, {'alpha': 0.3}), (6, {'alpha': 1}),
                     (8, {'alpha': 0.4}), (9, {'alpha': 1}), (14, {'alpha': 0}), ease='linear'),
        'glow': keys((0, {'alpha': 0.9}), (14, {'alpha': 0}), ease='easeIn'),
        'tip': keys((0, {'alpha': 0}), (2, {'alpha': 1}), (12, {'alpha': 0}), ease='linear'),
    },
}])

wings = armature('fx_wings', [
    {'name': 'wingL', 'parent': 'root', 'x': -8, 'scaleX': -1},
    {'name': 'wingR', 'parent': 'root', 'x': 8},
], [
    {'name': 'wingL', 'bone': 'wingL', 'alpha': 0, 'displays': [img('elements_fx_wing', 0.05, 0.7)]},
    {'name': 'wingR', 'bone': 'wingR', 'alpha': 0, 'displays': [img('elements_fx_wing', 0.05, 0.7)]},
], [{
    'name': 'fly', 'frameRate': 24, 'duration': 24, 'playTimes': 1, 'fadeInTime': 0.1,
    # The left wing's bone is mirrored, and a bone turns after its scale: its turns are negated.
    'bones': {w: keys((0, {'scaleX': 0.4, 'scaleY': 0.4, 'rotation': 0, 'y': 6}),
                      (4, {'scaleX': 1.1, 'scaleY': 1.1, 'rotation': -25 * sign, 'y': 0}),
                      (8, {'rotation': 20 * sign}), (12, {'rotation': -25 * sign}), (16, {'rotation': 20 * sign}),
                      (24, {'rotation': -10 * sign, 'y': -24}), ease='easeInOut')
              for w, sign in (('wingL', -1), ('wingR', 1))},
    'slots': {w: keys((0, {'alpha': 0}), (3, {'alpha': 1}), (16, {'alpha': 1}), (24, {'alpha': 0}), ease='linear')
              for w in ('wingL', 'wingR')},
}])

blast = armature('flightBlast', [
    {'name': 'swoosh', 'parent': 'root', 'x': -20},
    {'name': 'ring', 'parent': 'root', 'x': -6},
], [
    {'name': 'ring', 'bone': 'ring', 'alpha': 0,
     'displays': [img('elements_cloud_puff', scaleX=0.6, scaleY=0.6)]},
    {'name': 'swoosh', 'bone': 'swoosh', 'alpha': 0, 'displays': [img('elements_fx_blast', 1, 0.5)]},
], [{
    'name': 'blast', 'frameRate': 24, 'duration': 12, 'playTimes': 1, 'fadeInTime': 0,
    'bones': {
        'swoosh': keys((0, {'scaleX': 0.3, 'scaleY': 0.7}), (3, {'scaleX': 1.1, 'scaleY': 1}),
                       (12, {'scaleX': 1.3, 'scaleY': 0.8, 'x': -18}), ease='easeOut'),
        'ring': keys((0, {'scaleX': 0.5, 'scaleY': 0.5}), (12, {'scaleX': 1.4, 'scaleY': 1.4, 'x': -24}), ease='easeOut'),
    },
    'slots': {
        'swoosh': keys((0, {'alpha': 1}), (6, {'alpha': 1}), (12, {'alpha': 0}), ease='linear'),
        'ring': keys((0, {'alpha': 0.9}), (12, {'alpha': 0}), ease='easeIn'),
    },
}])

SPARKS = [(math.cos(a) * 80, math.sin(a) * 80) for a in (i * math.pi / 3 + 0.3 for i in range(6))]
teleport = armature('teleport', [
    {'name': 'swirl', 'parent': 'root', 'y': -40},
] + [{'name': f'spark{i}', 'parent': 'root', 'y': -40} for i in range(len(SPARKS))], [
    {'name': 'swirl', 'bone': 'swirl', 'alpha': 0, 'displays': [img('elements_fx_teleport_swirl')]},
] + [{'name': f'spark{i}', 'bone': f'spark{i}', 'alpha': 0,
      'displays': [img('elements_spark_star', scaleX=1.6, scaleY=1.6)]} for i in range(len(SPARKS))], [{
    'name': 'disappear', 'frameRate': 24, 'duration': 36, 'playTimes': 1, 'fadeInTime': 0,
    'bones': dict({'swirl': keys((0, {'scaleX': 0.1, 'scaleY': 0.1, 'rotation': 0}),
                                 (6, {'scaleX': 1.2, 'scaleY': 1.2, 'rotation': -240}),
                                 (16, {'scaleX': 1, 'scaleY': 1, 'rotation': -600}),
                                 (24, {'scaleX': 0.05, 'scaleY': 0.05, 'rotation': -900}), ease='easeInOut')},
                  **{f'spark{i}': keys((0, {'x': 0, 'y': 0, 'rotation': 0}), (18, {'x': 0, 'y': 0}),
                                       (32, {'x': sx, 'y': sy, 'rotation': 180}), ease='easeOut')
                     for i, (sx, sy) in enumerate(SPARKS)}),
    'slots': dict({'swirl': keys((0, {'alpha': 0}), (3, {'alpha': 1}), (20, {'alpha': 1}), (24, {'alpha': 0}), ease='linear')},
                  **{f'spark{i}': keys((0, {'alpha': 0}), (18, {'alpha': 0}), (20, {'alpha': 1}), (36, {'alpha': 0}), ease='linear')
                     for i in range(len(SPARKS))}),
}])

with open(f'{ske}/effects.json', 'w') as f:
    json.dump({'armatures': [lightning, wings, blast, teleport]}, f, indent=1)
    f.write('\n')
