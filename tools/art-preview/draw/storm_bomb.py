#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art assets/src/skeletons/elements_db_ske
# Writes the storm cloud's parts (the cloud, two sheets of rain, a bolt) and the jeebomb, then
# the armature "stormCloud" (stormCloud.json): its origin is the top centre of the storm's box (the tower-top line), the
# cloud hangs over it and the rain falls from under it to below the floor line. "storm" loops
# every two seconds (the cloud breathes, the two sheets of rain fall out of step, the bolt
# flickers once); "endStorm" plays once: the rain stops and the cloud shrinks away.
# The rain's streaks come from a seeded random pick.
import json, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import INK, img, keys, svg

art, ske = sys.argv[1], sys.argv[2]
rnd = random.Random(23)

STORM_DARK, STORM_MID, STORM_LIGHT, RAIN = '#141C33', '#2B3656', '#3B4A66', '#A8C4E0'
RIM = '#7098AB'

# ---- the cloud: puffs on a flat-bottomed base, ink outline round the whole, a darker belly ----
CW, CH = 240, 150
PUFFS = [(62, 86, 40), (104, 62, 46), (152, 66, 42), (190, 90, 34), (126, 98, 44), (40, 104, 26),
         (206, 108, 22)]


def cloud_shape(dx=0, dy=0, grow=0):
    out = ''.join(f'<circle cx="{x+dx}" cy="{y+dy}" r="{r+grow}"/>' for x, y, r in PUFFS)
    return out + f'<rect x="{24+dx-grow}" y="{96+dy-grow}" width="{192+2*grow}" height="{34+2*grow}" rx="{17+grow}"/>'


cloud = f'''  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{STORM_LIGHT}"/>
      <stop offset="0.65" stop-color="{STORM_MID}"/>
      <stop offset="1" stop-color="{STORM_DARK}"/>
    </linearGradient>
    <clipPath id="inside">{cloud_shape()}</clipPath>
  </defs>
  <g fill="{INK}">{cloud_shape(grow=4)}</g>
  <g fill="url(#body)">{cloud_shape()}</g>
  <g clip-path="url(#inside)">
    <g fill="{STORM_DARK}" opacity="0.75">{''.join(f'<circle cx="{x}" cy="{y+18}" r="{r*0.8:.1f}"/>' for x, y, r in PUFFS[:5])}</g>
    <g fill="{STORM_LIGHT}">{''.join(f'<circle cx="{x-4}" cy="{y-6}" r="{r*0.72:.1f}"/>' for x, y, r in PUFFS[1:4])}</g>
  </g>
  <g fill="none" stroke="{RIM}" stroke-width="4" stroke-linecap="round" opacity="0.8">
    <path d="M76,40 Q92,22 114,20"/><path d="M140,30 Q156,24 170,32"/><path d="M34,86 Q38,74 48,68"/>
  </g>
'''
svg(art, 'elements_stormCloud_cloud', CW, CH, cloud,
    'The storm cloud: puffs of storm blue on a flat base, outlined in ink, its belly darker.')

# ---- rain: slanted streaks, two sheets so that one can fall while the other comes in ----
RW, RH = 130, 330
for sheet in (1, 2):
    streaks = []
    for _ in range(34):
        x = rnd.uniform(8, RW - 8)
        y = rnd.uniform(-10, RH - 40)
        n = rnd.uniform(18, 38)
        streaks.append(f'<path d="M{x:.1f},{y:.1f} l{-n*0.26:.1f},{n:.1f}"/>')
    body = (f'  <g stroke="{RAIN}" stroke-width="3" stroke-linecap="round" opacity="0.9">'
            + ''.join(streaks) + '</g>\n')
    svg(art, f'elements_stormCloud_rain{sheet}', RW, RH, body,
        f'A sheet of the storm\'s rain ({sheet} of 2): streaks in the rain colour, slanting left.')

# ---- the bolt: a gold zigzag with an ink outline and a white core ----
BW, BH = 48, 110
bolt_pts = [(30, 4), (10, 52), (24, 52), (12, 106), (40, 40), (26, 40), (38, 4)]
bolt_d = 'M' + ' L'.join(f'{x},{y}' for x, y in bolt_pts) + ' Z'
bolt = f'''  <path d="{bolt_d}" fill="#FFE866" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M30,12 L17,48 L28,48" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.85"/>
'''
svg(art, 'elements_stormCloud_bolt', BW, BH, bolt, 'The flicker of lightning under the storm cloud.')

# ---- the jeebomb: a round bomb of the jeebs' purple with horns, a frown and yellow eyes, a
#      stone cap and a short wick; its ball centre lies 3 px under the picture's centre ----
bomb = f'''  <defs>
    <linearGradient id="ball" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#B866EE"/>
      <stop offset="1" stop-color="#8A36C2"/>
    </linearGradient>
  </defs>
  <path d="M20,24 Q12,14 14,6 Q22,12 27,19 Z" fill="#EEF2F5" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M44,24 Q52,14 50,6 Q42,12 37,19 Z" fill="#EEF2F5" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>
  <circle cx="32" cy="38" r="22" fill="url(#ball)" stroke="{INK}" stroke-width="3"/>
  <path d="M13,44 A20,20 0 0 0 51,44 A22,18 0 0 1 13,44 Z" fill="#6E1A36" opacity="0.55"/>
  <path d="M17,30 Q21,21 30,19" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.75"/>
  <path d="M22,33 L29,36" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>
  <path d="M42,33 L35,36" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>
  <circle cx="26" cy="39.5" r="3.6" fill="#FFCF00" stroke="{INK}" stroke-width="2"/>
  <circle cx="38" cy="39.5" r="3.6" fill="#FFCF00" stroke="{INK}" stroke-width="2"/>
  <path d="M26,50 Q32,45 38,50" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>
  <rect x="26" y="12" width="12" height="7" rx="2.5" fill="#A6B4C0" stroke="{INK}" stroke-width="2.5"/>
  <path d="M32,12 Q31,6 35,3" fill="none" stroke="#8A4F2A" stroke-width="3.5" stroke-linecap="round"/>
'''
svg(art, 'elements_jeebomb', 64, 64, bomb,
    'The jeebomb: a purple bomb with horns, yellow eyes and a frown, a stone cap and a wick.')

# ---- the armature ----
LOOP = 48
RAIN_TOP, RAIN_FALL = 40, 110


def rain_keys(phase):
    """Keys of a rain sheet that falls RAIN_FALL px twice a loop, fading in and out, `phase` a
    fraction of a fall ahead; a key every frame, so that the jump back up after a fall takes
    one frame, unseen at the end of the fade."""
    ys, alphas = [], []
    for f in range(0, LOOP + 1):
        t = (f / LOOP * 2 + phase) % 1  # two falls a loop
        ys.append((f, {'y': RAIN_FALL * t}))
        alphas.append((f, {'alpha': round(min(1, t / 0.2, (1 - t) / 0.25), 3)}))
    return keys(*ys, ease='linear'), keys(*alphas, ease='linear')


rain1_y, rain1_a = rain_keys(0)
rain2_y, rain2_a = rain_keys(0.5)
arm = {
    'name': 'stormCloud',
    'bones': [{'name': 'root'},
              {'name': 'rain1', 'parent': 'root', 'x': -4, 'y': RAIN_TOP},
              {'name': 'rain2', 'parent': 'root', 'x': 6, 'y': RAIN_TOP},
              {'name': 'bolt', 'parent': 'root', 'x': -22, 'y': 52},
              {'name': 'cloud', 'parent': 'root', 'x': 0, 'y': 0}],
    'slots': [
        {'name': 'rain1', 'bone': 'rain1', 'displays': [img('elements_stormCloud_rain1', 0.5, 0)]},
        {'name': 'rain2', 'bone': 'rain2', 'displays': [img('elements_stormCloud_rain2', 0.5, 0)]},
        {'name': 'bolt', 'bone': 'bolt', 'alpha': 0, 'displays': [img('elements_stormCloud_bolt', 0.5, 0)]},
        {'name': 'cloud', 'bone': 'cloud', 'displays': [img('elements_stormCloud_cloud')]},
    ],
    'defaultAnimation': 'storm',
    'animations': [
        {'name': 'storm', 'frameRate': 24, 'duration': LOOP, 'playTimes': 0, 'fadeInTime': 0,
         'bones': {
             'cloud': keys((0, {'y': 0, 'scaleX': 1, 'scaleY': 1}), (LOOP // 2, {'y': -5, 'scaleX': 1.03, 'scaleY': 0.98}),
                           (LOOP, {'y': 0, 'scaleX': 1, 'scaleY': 1}), ease='easeInOut'),
             'rain1': rain1_y, 'rain2': rain2_y,
         },
         'slots': {
             'rain1': rain1_a, 'rain2': rain2_a,
             'bolt': keys((0, {'alpha': 0}), (30, {'alpha': 0}), (31, {'alpha': 1}), (33, {'alpha': 0.3}),
                          (34, {'alpha': 1}), (37, {'alpha': 0}), (LOOP, {'alpha': 0})),
         }},
        {'name': 'endStorm', 'frameRate': 24, 'duration': 12, 'playTimes': 1, 'fadeInTime': 0,
         'bones': {'cloud': keys((0, {'scaleX': 1, 'scaleY': 1, 'y': 0}), (12, {'scaleX': 0.5, 'scaleY': 0.5, 'y': -20}),
                                 ease='easeIn')},
         'slots': {'cloud': keys((0, {'alpha': 1}), (12, {'alpha': 0}), ease='easeIn'),
                   'rain1': keys((0, {'alpha': 1}), (6, {'alpha': 0})),
                   'rain2': keys((0, {'alpha': 1}), (6, {'alpha': 0})),
                   'bolt': keys((0, {'alpha': 0}))}},
    ],
}
open(ske + '/stormCloud.json', 'w').write(json.dumps({'armatures': [arm]}, indent=1) + '\n')
