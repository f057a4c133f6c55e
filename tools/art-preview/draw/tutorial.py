#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art assets/src/skeletons/elements_db_ske
# Writes the guided tutorial's art and the multiplier alerts' shouts: every lettered caption from
# one template and the table CAPTIONS below (text, size, colour, rim, tilt), the arrows from the
# table ARROWS, the bridge sign, the now-you-know pictures of a bunntail and a purrpaw (put
# together from the knights' own part templates, filled from their skin tables), the lesson
# props (hand, touch ring, pull arrow, walk) and the armature "tutorial" (tutorial.json) that
# plays the lessons with a bunntail, a purrpaw and a plinkplink of its own.
import json, math, os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import INK, img, keys, lettering, text_width
import artkit
d = sys.argv[1]
SIZES = {}  # texture name -> (w, h), for the armature below


def svg(name, w, h, body, comment):
    SIZES[name] = (w, h)
    artkit.svg(d, name, w, h, body, comment)


# ---- captions: one template, a row each ----
GOLD = 'url(#gold)'
# name, text, font size, fill, white rim (exclamations), tilt in degrees
CAPTIONS = [
    ('elements_tutSession_copy1', 'Touch a row and pull down to charge a knight', 40, '#FFFFFF', False, 0),
    ('elements_tutSession_copy2', 'Now let go to launch it!', 40, '#FFFFFF', False, 0),
    ('elements_tutSession_copy3', 'Nice launches! Got it?', 44, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_launchBunntails1', 'Use the bunntails', 36, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_launchBunntails2', 'to send it right!', 36, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_launchPurrpaws1', 'Use the purrpaws', 36, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_launchPurrpaws2', 'to send it left!', 36, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_bunntailsRight', 'Bunntails send plinkplinks right!', 44, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_purrpawsLeft', 'Purrpaws send plinkplinks left!', 44, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_repeatTut', 'Play the tutorial once more?', 44, '#FFFFFF', False, 0),
    ('elements_tutSession_copy_jeebjeeb', 'A jeebjeeb! Strike it with a knight!', 40, '#FFFFFF', False, 0),
    ('elements_tutorialAnimation_copy_nowUKnow', 'Now you know!', 64, GOLD, True, 0),
    ('elements_tutorialAnimation_copy_pull', 'Touch a row and pull down', 40, '#FFFFFF', False, 0),
    ('elements_tutorialAnimation_copy_release', 'Let go to launch!', 40, '#FFFFFF', False, 0),
    ('elements_tutorialAnimation_copy_aim', 'Slide sideways to pick your spot', 40, '#FFFFFF', False, 0),
    ('elements_tutorialAnimation_copy_help', 'Bounce plinkplinks up to the towers!', 40, '#FFFFFF', False, 0),
    ('elements_multiplier_copy_kaching', 'Ka-ching!', 52, GOLD, True, -4),
    ('elements_multiplier_copy_gohohold', 'Go-ho-hold!', 52, GOLD, True, 4),
    ('elements_multiplier_copy_moGold', 'Mo&#8217; gold!', 52, GOLD, True, -5),
    ('elements_multiplier_copy_goldBonus', 'Gold bonus!', 52, GOLD, True, 3),
    ('elements_multiplier_copy_uBallin', 'U ballin&#8217;!', 52, GOLD, True, -3),
]


def caption(name, text, size, fill, rim, tilt):
    pad = 4 + (3 if rim else 0) + size * 0.08
    tw, th = text_width(text, size) + 2 * pad, size * 1.22 + 2 * pad + 3
    a = math.radians(abs(tilt))
    w, h = math.ceil(tw * math.cos(a) + th * math.sin(a)), math.ceil(tw * math.sin(a) + th * math.cos(a))
    b = '''  <defs>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0.2" stop-color="#FFE866"/>
      <stop offset="0.8" stop-color="#FFC400"/>
    </linearGradient>
  </defs>
''' if fill == GOLD else ''
    b += f'  <g transform="rotate({tilt} {w / 2:.1f} {h / 2:.1f})">\n'
    b += lettering(w / 2, h / 2 - th / 2 + pad + size * 0.93, size, text, fill, rim=rim)
    b += '  </g>\n'
    kind = 'exclamation' if rim else 'caption'
    svg(name, w, h, b, f'Lettered {kind}: "{text}".')


for row in CAPTIONS:
    caption(*row)


# ---- arrows: one template, a row each (all drawn pointing right; `left` mirrors) ----
# name, pointing left, face top, face bottom, lip
ARROWS = [
    ('elements_tutSession_arrow', True, '#4FD1AC', '#2FB38F', '#138A6B'),
    ('elements_tutSession_arrowR_roof', False, '#FFE866', '#FFC400', '#CC6E29'),
    ('elements_tutSession_arrowR_window', False, '#FFE866', '#FFC400', '#CC6E29'),
    ('elements_tutSession_arrowL_roof', True, '#FFE866', '#FFC400', '#CC6E29'),
    ('elements_tutSession_arrowL_window', True, '#FFE866', '#FFC400', '#CC6E29'),
]
AW, AH, ALIP = 92, 72, 6


def arrow(name, left, top, bottom, lip):
    shape = 'M6,22 H44 V6 L86,33 L44,60 V44 H6 Z'
    flip = f' transform="translate({AW},0) scale(-1,1)"' if left else ''
    b = f'''  <defs>
    <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
  </defs>
  <g{flip} stroke="{INK}" stroke-width="4" stroke-linejoin="round">
    <path d="{shape}" fill="{lip}" transform="translate(0,{ALIP})"/>
    <path d="{shape}" fill="url(#face)"/>
    <path d="M12,27 H48 V16" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
  </g>
'''
    where = 'left' if left else 'right'
    svg(name, AW, AH, b, f'Tutorial: an arrow pointing {where}.')


for row in ARROWS:
    arrow(*row)


# ---- the bridge sign: a lettered board on two posts, planted in the middle of the deck ----
SW, SH = 232, 100
b = f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <rect x="50" y="50" width="16" height="48" rx="4" fill="#8A4F2A"/>
    <rect x="166" y="50" width="16" height="48" rx="4" fill="#8A4F2A"/>
    <rect x="6" y="4" width="220" height="58" rx="10" fill="#B8733C" transform="translate(0,6)"/>
    <rect x="6" y="4" width="220" height="58" rx="10" fill="#E0A15E"/>
  </g>
  <path d="M14,34 H218" stroke="#C98A4B" stroke-width="3" stroke-linecap="round"/>
  <path d="M18,14 Q20,9 40,9" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" opacity="0.7"/>
'''
for x, y in ((18, 15), (214, 15), (18, 52), (214, 52)):
    b += f'  <circle cx="{x}" cy="{y}" r="3.5" fill="#93A3B2" stroke="{INK}" stroke-width="2"/>\n'
b += lettering(SW / 2, 45, 31, 'TUTORIAL')
svg('elements_tutSession_tutBridgeSign', SW, SH, b,
    'Tutorial: the sign planted on the drawbridge while the tutorial runs; its posts reach into the deck.')


# ---- a knight from its part templates, filled from its skin table ----
def knight(kind, row):
    return artkit.knight(d, kind, row)


def knight_picture(name, kind, row, right):
    # the knight at 1.2 on the left (bunntail) or right (purrpaw), a plinkplink bounced the other
    # way along a big curved arrow
    w, h = 340, 220
    kx = 80 if right else w - 80
    face = 1 if right else -1
    b = f'  <g transform="translate({kx},{h - 8}) scale({1.2 * face},1.2)">\n{knight(kind, row)}  </g>\n'
    sx = lambda x: x if right else w - x
    arc = f'M{sx(140)},{150} Q{sx(220)},{20} {sx(300)},{96}'
    b += f'''  <path d="{arc}" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>
  <path d="{arc}" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-dasharray="14 12"/>
  <path d="M{sx(286)},{70} L{sx(326)},{112} L{sx(276)},{116} Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
'''
    svg(name, w, h, b, f'Tutorial: a {kind} knight sending a plinkplink {"right" if right else "left"}.')


knight_picture('elements_tutSession_bunntail', 'bunntail', 'gubby', True)
knight_picture('elements_tutSession_purrpaw', 'purrpaw', 'quillon', False)


# ---- lesson props ----
b = f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">
    <path d="M20,34 V12 Q20,4 27,4 Q34,4 34,12 V36 Q38,30 44,32 Q50,34 48,40 Q54,38 57,44 Q62,44 62,52 V62 Q62,80 46,84 H30 Q16,82 12,68 L6,52 Q4,44 11,43 Q16,42 20,50 Z" fill="#FFFFFF"/>
  </g>
  <path d="M34,40 V50 M48,42 V52" stroke="#C6CFD8" stroke-width="2.5" stroke-linecap="round"/>
  <path d="M24,12 Q24,8 28,8" fill="none" stroke="#C6CFD8" stroke-width="2.5" stroke-linecap="round"/>
  <path d="M14,70 Q22,82 40,82" fill="none" stroke="#C6CFD8" stroke-width="3" stroke-linecap="round"/>
'''
svg('elements_tutorialAnimation_hand', 66, 88, b, 'Tutorial lessons: the player\'s hand; its fingertip at the top.')
b = f'''  <circle cx="32" cy="32" r="26" fill="none" stroke="{INK}" stroke-width="9"/>
  <circle cx="32" cy="32" r="26" fill="none" stroke="#FFFFFF" stroke-width="4"/>
  <circle cx="32" cy="32" r="12" fill="#2FB38F" stroke="{INK}" stroke-width="3"/>
'''
svg('elements_tutorialAnimation_touch', 64, 64, b, 'Tutorial lessons: the ring where the finger touches.')
b = f'''  <g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">
    <path d="M16,6 H32 V56 H44 L24,82 L4,56 H16 Z" fill="#FFFFFF"/>
  </g>
  <path d="M22,12 V50" stroke="#C6CFD8" stroke-width="3" stroke-linecap="round"/>
'''
svg('elements_tutorialAnimation_arrowPull', 48, 88, b, 'Tutorial lessons: pull down to charge.')
b = f'''  <g stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <rect x="4" y="14" width="552" height="30" rx="12" fill="#93A3B2"/>
    <rect x="4" y="4" width="552" height="22" rx="10" fill="#7BC043"/>
  </g>
  <path d="M16,12 H540" stroke="#8BD14A" stroke-width="4" stroke-linecap="round"/>
  <path d="M60,36 H120 M200,36 H290 M380,36 H470" stroke="#6C7F90" stroke-width="2.5" stroke-linecap="round"/>
'''
svg('elements_tutorialAnimation_walk', 560, 48, b, 'Tutorial lessons: the walk a lesson knight stands on; its top edge under the feet.')


# ---- the armature "tutorial" ----
# Its origin is the top middle of what it shows. The lessons ("start", "aim", "help_plinkplink")
# fill the overlay below it; the hints of the two steps ("use_bunntails", "use_purrpaws") keep
# within 930 x 121 px under it. Times in frames at 24 per second.
WALK = 400      # the lesson walk's top line (the knight's feet)
BIG = 2         # the lesson knight and creature, drawn larger than in play
CAP = 70        # the lesson caption's middle
SLOTS = ['walk', 'pull', 'bunntail', 'purrpaw', 'plinkplink', 'goal', 'touch', 'hand', 'caption']
CAPTION_INDEX = {'pull': 0, 'release': 1, 'aim': 2, 'help': 3}


def pose(x=0, y=0, s=1, sx=None, sy=None, r=0):
    return {'x': x, 'y': y, 'rotation': r, 'scaleX': s if sx is None else sx, 'scaleY': s if sy is None else sy}


def lesson(name, duration, bones, shown, slot_keys=None, playTimes=0):
    slots = {n: keys((0, {'alpha': 1 if n in shown else 0})) for n in SLOTS}
    for n, ks in (slot_keys or {}).items():  # a key without an alpha would take the setup's 1
        for k in ks:
            k.setdefault('alpha', 1 if n in shown else 0)
        slots[n] = ks
    return {'name': name, 'duration': duration, 'playTimes': playTimes, 'bones': bones, 'slots': slots}


def launch(t, x, feet, peak, s):
    """A knight at x pulled down from t to t + 20, let go at t + 24, up to `peak` and back."""
    return keys((0, pose(x, feet, s)), (t, pose(x, feet, s)), (t + 20, pose(x, feet, sx=s * 1.06, sy=s * 0.8)),
                (t + 24, pose(x, feet, sx=s * 0.9, sy=s * 1.15)), (t + 36, pose(x, peak, s)),
                (t + 52, pose(x, feet, s)), (t + 55, pose(x, feet, sx=s * 1.1, sy=s * 0.85)), (t + 60, pose(x, feet, s)),
                ease='easeOut')


def hand_pull(t, x, y):
    """The hand comes to (x, y), presses, pulls 90 px down by t + 20 and lifts at t + 24."""
    return (keys((0, pose(x + 160, y + 140)), (t - 12, pose(x + 160, y + 140)), (t, pose(x, y)),
                 (t + 4, pose(x, y, 0.92)), (t + 20, pose(x, y + 90, 0.92)), (t + 26, pose(x + 10, y + 70)),
                 (t + 34, pose(x + 60, y + 100)), ease='easeInOut'),
            keys((0, {'alpha': 0}), (t - 12, {'alpha': 0}), (t - 4, {'alpha': 1}), (t + 26, {'alpha': 1}),
                 (t + 34, {'alpha': 0})))


def touch_at(t, x, y):
    return (keys((0, pose(x, y, 0.3)), (t, pose(x, y, 0.3)), (t + 8, pose(x, y, 1.3)), ease='easeOut'),
            keys((0, {'alpha': 0}), (t, {'alpha': 0}), (t + 1, {'alpha': 1}), (t + 8, {'alpha': 0})))


def start():
    # touch the knight, pull down (the arrow shows the pull), let go: it jumps and lands
    t, hy = 22, WALK - 40
    hand, handA = hand_pull(t, 30, hy)
    touch, touchA = touch_at(t, 20, hy - 30)
    return lesson('start', 96, {
        'walk': keys((0, pose(0, WALK))),
        'bunntail': launch(t, 0, WALK, WALK - 150, BIG),
        'pull': keys((0, pose(90, WALK - 60)), (t + 4, pose(90, WALK - 60)), (t + 20, pose(90, WALK - 10)), ease='easeOut'),
        'hand': hand, 'touch': touch, 'caption': keys((0, pose(0, CAP))),
    }, {'walk', 'bunntail', 'hand', 'caption', 'touch', 'pull'}, {
        'hand': handA, 'touch': touchA,
        'pull': keys((0, {'alpha': 0}), (t + 4, {'alpha': 0}), (t + 10, {'alpha': 1}), (t + 24, {'alpha': 1}), (t + 28, {'alpha': 0})),
        'caption': keys((0, {'displayIndex': 0}), (t + 24, {'displayIndex': 1}), (90, {'displayIndex': 0})),
    })


def aim():
    # the knight held charged follows the finger left and right (the game starts it at frame 30)
    hy = WALK - 40 + 90
    slide = lambda dx: pose(dx, WALK, BIG)
    hand = lambda dx: pose(dx + 30, hy, 0.92)
    return lesson('aim', 120, {
        'walk': keys((0, pose(0, WALK))),
        'bunntail': keys((0, slide(0)), (30, slide(0)), (60, slide(-180)), (90, slide(180)), (120, slide(0)), ease='easeInOut'),
        'hand': keys((0, pose(190, hy + 140)), (20, hand(0)), (30, hand(0)), (60, hand(-180)), (90, hand(180)), (120, hand(0)), ease='easeInOut'),
        'caption': keys((0, pose(0, CAP))),
    }, {'walk', 'bunntail', 'hand', 'caption'}, {
        'hand': keys((0, {'alpha': 0}), (16, {'alpha': 1})),
        'caption': keys((0, {'displayIndex': CAPTION_INDEX['aim']})),
    })


def help_plinkplink():
    # a plinkplink drops toward the walk; the knight is launched into it and bounces it up and
    # over to a tower (the arrow on the right)
    t, hy = 6, WALK - 40
    hand, handA = hand_pull(t, 30, hy)
    touch, touchA = touch_at(t, 20, hy - 30)
    meet = t + 34   # the knight near its peak, under the creature
    return lesson('help_plinkplink', 96, {
        'walk': keys((0, pose(0, WALK))),
        'bunntail': launch(t, 0, WALK, WALK - 150, BIG),
        'plinkplink': keys((0, pose(-300, -20, BIG)), (meet, pose(0, WALK - 230, BIG, r=30)),
                           (meet + 26, pose(350, 160, BIG, r=80)), (96, pose(350, 160, BIG, r=80)), ease='easeOut'),
        'goal': keys((0, pose(430, 160)), (48, pose(440, 160)), (96, pose(430, 160)), ease='easeInOut'),
        'hand': hand, 'touch': touch, 'caption': keys((0, pose(0, CAP))),
    }, {'walk', 'bunntail', 'plinkplink', 'goal', 'hand', 'touch', 'caption'}, {
        'hand': handA, 'touch': touchA,
        'plinkplink': keys((0, {'alpha': 0}), (4, {'alpha': 1}), (meet + 22, {'alpha': 1}), (meet + 30, {'alpha': 0})),
        'goal': keys((0, {'displayIndex': 0})),
        'caption': keys((0, {'displayIndex': CAPTION_INDEX['help']})),
    })


def use(kind, side):
    # the step's hint under the top board: its knight bounces a plinkplink to the tower it sends
    # creatures to (right for bunntails, left for purrpaws), where the arrow points
    k = side  # +1 right, -1 left
    feet = 118
    knight = lambda y, sy=1.0: pose(-k * 330, y, sx=0.9 * k, sy=0.9 * sy)
    return lesson('use_' + kind + 's', 48, {
        kind: keys((0, knight(feet)), (4, knight(feet, 0.85)), (10, knight(feet - 40)), (18, knight(feet)), ease='easeOut'),
        'plinkplink': keys((0, pose(-k * 300, 30, sx=k, sy=1)), (10, pose(-k * 300, 30, sx=k, sy=1)),
                           (36, pose(k * 340, 50, sx=k, sy=1, r=k * 60)), (48, pose(k * 340, 50, sx=k, sy=1, r=k * 60)), ease='easeOut'),
        'goal': keys((0, pose(k * 400, 55)), (24, pose(k * 410, 55)), (48, pose(k * 400, 55)), ease='easeInOut'),
    }, {kind, 'plinkplink', 'goal'}, {
        'plinkplink': keys((0, {'alpha': 0}), (8, {'alpha': 0}), (10, {'alpha': 1}), (34, {'alpha': 1}), (40, {'alpha': 0})),
        'goal': keys((0, {'displayIndex': 0 if side > 0 else 1})),
    })


def tutorial_armature():
    bones = [{'name': 'root'}] + [{'name': n, 'parent': 'root'} for n in SLOTS]
    displays = {
        'walk': [img('elements_tutorialAnimation_walk', 0.5, 4 / 48)],
        'pull': [img('elements_tutorialAnimation_arrowPull', 0.5, 0)],
        'bunntail': [{'type': 'armature', 'name': 'bunntail'}],
        'purrpaw': [{'type': 'armature', 'name': 'purrpaw'}],
        'plinkplink': [{'type': 'armature', 'name': 'plinkplink'}],
        'goal': [img('elements_tutSession_arrowR_roof'), img('elements_tutSession_arrowL_roof')],
        'touch': [img('elements_tutorialAnimation_touch')],
        'hand': [img('elements_tutorialAnimation_hand', 0.36, 0.04)],
        'caption': [img('elements_tutorialAnimation_copy_' + c) for c in CAPTION_INDEX],
    }
    slots = [{'name': n, 'bone': n, 'displays': displays[n]} for n in SLOTS]
    return {'name': 'tutorial', 'bones': bones, 'slots': slots,
            'animations': [start(), aim(), help_plinkplink(), use('bunntail', 1), use('purrpaw', -1)]}


arm = tutorial_armature()
open(sys.argv[2] + '/tutorial.json', 'w').write(json.dumps({'armatures': [arm]}, indent=1) + '\n')
for n, (w, h) in SIZES.items():
    print(n, f'{w}x{h}')
