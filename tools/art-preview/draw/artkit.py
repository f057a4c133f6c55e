# Shared pieces of the drawing scripts: the ink and lettering of assets/STYLE.md, the SVG writer,
# the skeleton helpers (image displays, key lists), the chunky pill button, the knights' rig put
# together from its part templates, and the heater shield with the glyphs the game-over and
# pause shields carry. Import it from a script in this folder.
import math
import re

INK = '#1B2B3A'
FONT = 'font-family="Quicksand" font-weight="700"'
QUICKSAND = '/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf'


def svg(folder, name, w, h, body, comment):
    open(f'{folder}/{name}.svg', 'w').write(
        f'<!-- {comment} -->\n<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def keys(*ks, ease=None):
    """Skeleton keys from (frame, values) pairs; `ease` on every key but the last."""
    out = []
    for i, (f, v) in enumerate(ks):
        k = {'frame': f}
        k.update(v)
        if ease and i < len(ks) - 1:
            k['ease'] = ease
        out.append(k)
    return out


def img(name, px=0.5, py=0.5, **kw):
    out = {'type': 'image', 'name': name, 'pivotX': px, 'pivotY': py}
    out.update(kw)
    return out


def sq(f, sx, sy):
    """A squash-and-stretch key: frame `f` at scale (sx, sy)."""
    return (f, {'scaleX': sx, 'scaleY': sy})


def flap(slots, frames, period):
    """The wing beat of the slots "wing_up" and "wing_down" over `frames`: up on the first
    half of each `period`, down on the second."""
    up, down = [], []
    for f in range(0, frames, period):
        up += [{'frame': f, 'displayIndex': 0}, {'frame': f + period // 2, 'displayIndex': -1}]
        down += [{'frame': f, 'displayIndex': -1}, {'frame': f + period // 2, 'displayIndex': 0}]
    slots['wing_up'] = up
    slots['wing_down'] = down


def gradient(gid, top, bottom):
    """A top-to-bottom linear gradient `gid` for a face or a disc (inside <defs>)."""
    return f'''    <linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
'''


def field_defs(top, bottom, **clips):
    """The defs of a shield's field: its top-to-bottom gradient "field" and a clip path per
    keyword (id = path data)."""
    out = '  <defs>\n' + gradient('field', top, bottom)
    for cid, path in clips.items():
        out += f'    <clipPath id="{cid}"><path d="{path}"/></clipPath>\n'
    return out + '  </defs>\n'


# ---- the chunky pill button (assets/STYLE.md): a face on a lip of its own darker colour ----

def pill(w, h, face_top, face_bot, lip, gid, lipdepth=8):
    r = (h - lipdepth) * 0.42
    fh = h - lipdepth - 4
    return f'''  <defs>
{gradient(gid, face_top, face_bot)}  </defs>
  <rect x="2" y="{2+lipdepth}" width="{w-4}" height="{fh}" rx="{r:.1f}" fill="{lip}" stroke="{INK}" stroke-width="4"/>
  <rect x="2" y="2" width="{w-4}" height="{fh}" rx="{r:.1f}" fill="url(#{gid})" stroke="{INK}" stroke-width="4"/>
  <rect x="12" y="8" width="{w-24}" height="{fh*0.36:.1f}" rx="{fh*0.18:.1f}" fill="#FFFFFF" opacity="0.28"/>
  <path d="M{r*0.55+4:.1f},{fh*0.22+4:.1f} Q{r*0.6+6:.1f},{8:.1f} {r+10:.1f},8" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.85"/>
'''


def tab(w, h, colours, on, picture, text, text_x, size):
    # a tab of a screen's tab bar: a pill of the tab's colours (face top, face bottom, lip), the
    # `picture(cy)` drawn about the face's middle height cy, and the label at text_x; the tab that
    # is shown (`on`) wears a gold ring round its face and a white label
    b = pill(w, h, *colours, 'face', lipdepth=7)
    if on:
        b += f'  <rect x="5" y="5" width="{w - 10}" height="{h - 17}" rx="{(h - 21) * 0.42:.1f}" fill="none" stroke="#FFCF00" stroke-width="3"/>\n'
    cy = (h - 7) / 2
    b += picture(cy)
    return b + lettering(text_x, cy + 10, size, text, '#FFFFFF' if on else '#DDE4EA')


# ---- the knights' rig: the part templates in assets/src/art/knights/ laid out as the armature
#      lays them, feet at (0, 0) ----

KNIGHT_RIG = {  # part: (template, top-left corner in the rig's own pixels)
    'tail': ('knights/{kind}_tail.svg', (-43, -32)),
    'armR': ('knights/arm.svg', (12, -51.3)),
    'body': ('knights/body.svg', (-30, -70)),
    'head': ('knights/head.svg', (-36, -113)),
    'ears': ('knights/{kind}_ears.svg', (-28, -155)),
    'armL': ('knights/arm.svg', (-36, -51.3)),
}


def skin(art, kind, row):
    """The colours of one row of the kind's skin table (knights/<kind>.txt) by token."""
    lines = [l.split() for l in open(f'{art}/knights/{kind}.txt') if l.strip() and not l.startswith('#')]
    head = lines[0][1:]
    return dict(zip(head, next(l[1:] for l in lines[1:] if l[0] == row)))


def part_svg(art, path, colours, x, y):
    """The part template `path` as a nested picture at (x, y), its tokens filled from
    `colours` (tokens missing there stay in place for the asset compiler to fill)."""
    s = open(f'{art}/{path}').read()
    s = re.sub(r'<!--.*?-->\s*', '', s, flags=re.S)
    for k, v in colours.items():
        s = s.replace('{{' + k + '}}', v)
    return re.sub(r'<svg xmlns="http://www.w3.org/2000/svg"', f'<svg x="{x}" y="{y}"', s, count=1) + '\n'


def knight(art, kind, row, parts=('tail', 'armR', 'body', 'head', 'ears', 'armL'), gear=True):
    """The knight of `kind` in the skin `row` (None: the tokens left for the compiler), with the
    basic sword behind the body and the basic shield on the left arm when `gear`."""
    c = skin(art, kind, row) if row else {}
    out = ''
    for part in parts:
        path, (x, y) = KNIGHT_RIG[part]
        out += part_svg(art, path.format(kind=kind), c, x, y)
        if part == 'armR' and gear:  # the sword behind the body, its grip (0.82 down) held 20 degrees back
            out += '<g transform="rotate(-20 26 -21)">' + part_svg(art, 'elements_sword_basic.svg', {}, 10, -89.9) + '</g>\n'
    if gear:
        out += part_svg(art, f'elements_shield_basic_{kind}.svg', {}, -54, -55)  # on the left arm
    return out


# ---- lettering ----

class Face:
    """Advance widths of a TrueType face, read from its tables (cmap format 4, hmtx), so that a
    lettered picture is sized to its text without a rasteriser."""

    def __init__(self, path):
        import struct
        data = open(path, 'rb').read()
        tables = {}
        for i in range(struct.unpack('>H', data[4:6])[0]):
            tag, _, off, ln = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode()] = off
        self.em = struct.unpack('>H', data[tables['head'] + 18:tables['head'] + 20])[0]
        metrics = struct.unpack('>H', data[tables['hhea'] + 34:tables['hhea'] + 36])[0]
        h = tables['hmtx']
        self.adv = [struct.unpack('>H', data[h + 4 * i:h + 4 * i + 2])[0] for i in range(metrics)]
        c = tables['cmap']
        self.glyph = {}
        for i in range(struct.unpack('>H', data[c + 2:c + 4])[0]):
            plat, enc, off = struct.unpack('>HHI', data[c + 4 + 8 * i:c + 12 + 8 * i])
            t = c + off
            if (plat, enc) != (3, 1) or struct.unpack('>H', data[t:t + 2])[0] != 4:
                continue
            n = struct.unpack('>H', data[t + 6:t + 8])[0] // 2
            arr = lambda k: [struct.unpack('>H', data[k + 2 * j:k + 2 * j + 2])[0] for j in range(n)]
            ends, starts = arr(t + 14), arr(t + 16 + 2 * n)
            deltas, ro = arr(t + 16 + 4 * n), t + 16 + 6 * n
            ranges = arr(ro)
            for j in range(n):
                for ch in range(starts[j], min(ends[j], 0xFFFE) + 1):
                    if ranges[j] == 0:
                        g = (ch + deltas[j]) & 0xFFFF
                    else:
                        p = ro + 2 * j + ranges[j] + 2 * (ch - starts[j])
                        g = struct.unpack('>H', data[p:p + 2])[0]
                        g = (g + deltas[j]) & 0xFFFF if g else 0
                    self.glyph[ch] = g

    def width(self, text, size):
        import html
        units = sum(self.adv[min(self.glyph.get(ord(ch), 0), len(self.adv) - 1)] for ch in html.unescape(text))
        return units * size / self.em


_quicksand = None


def text_width(text, size):
    """The advance of `text` in Quicksand Bold at `size` px (no kerning)."""
    global _quicksand
    _quicksand = _quicksand or Face(QUICKSAND)
    return _quicksand.width(text, size)


def lettering(x, y, size, text, fill='#FFFFFF', anchor='middle', rim=False):
    """A caption line (assets/STYLE.md): a soft drop 3 px lower, the ink outline under the fill
    and, for exclamations, a white rim 3 px beyond the ink."""
    ink = size * 0.16
    common = f'x="{x:.1f}" {FONT} font-size="{size}" text-anchor="{anchor}" stroke-linejoin="round"'
    out = ''
    if rim:
        out += f'  <text y="{y + 3:.1f}" {common} fill="#00000055" stroke="#00000055" stroke-width="{ink + 6:.1f}">{text}</text>\n'
        out += f'  <text y="{y:.1f}" {common} fill="#FFFFFF" stroke="#FFFFFF" stroke-width="{ink + 6:.1f}">{text}</text>\n'
    else:
        out += f'  <text y="{y + 3:.1f}" {common} fill="#00000055" stroke="#00000055" stroke-width="{ink:.1f}">{text}</text>\n'
    out += f'  <text y="{y:.1f}" {common} fill="{fill}" stroke="{INK}" stroke-width="{ink:.1f}" paint-order="stroke">{text}</text>\n'
    return out


# ---- the heater shield ----

def outline(x, y, w, h):
    """A heater shield in the box (x, y, w, h): a gently arched top, straight upper sides and a
    round point at the bottom middle."""
    t = 0.12 * h
    return (f'M{x:.1f},{y+t:.1f} Q{x+w/2:.1f},{y-0.02*h:.1f} {x+w:.1f},{y+t:.1f} '
            f'C{x+w:.1f},{y+0.42*h:.1f} {x+w*0.98:.1f},{y+0.62*h:.1f} {x+w*0.86:.1f},{y+0.76*h:.1f} '
            f'C{x+w*0.74:.1f},{y+0.9*h:.1f} {x+w*0.6:.1f},{y+0.96*h:.1f} {x+w/2:.1f},{y+h:.1f} '
            f'C{x+w*0.4:.1f},{y+0.96*h:.1f} {x+w*0.26:.1f},{y+0.9*h:.1f} {x+w*0.14:.1f},{y+0.76*h:.1f} '
            f'C{x+w*0.02:.1f},{y+0.62*h:.1f} {x:.1f},{y+0.42*h:.1f} {x:.1f},{y+t:.1f} Z')


def outline_points(x, y, w, h, n=48):
    """The same outline as a polygon, `n` points a curve, clockwise from the upper left."""
    t = 0.12 * h
    P = lambda u, v: (x + w * u, y + v * h)
    curves = [
        [P(0, t / h), P(0.5, -0.02), P(1, t / h)],
        [P(1, t / h), P(1, 0.42), P(0.98, 0.62), P(0.86, 0.76)],
        [P(0.86, 0.76), P(0.74, 0.9), P(0.6, 0.96), P(0.5, 1)],
        [P(0.5, 1), P(0.4, 0.96), P(0.26, 0.9), P(0.14, 0.76)],
        [P(0.14, 0.76), P(0.02, 0.62), P(0, 0.42), P(0, t / h)],
    ]
    pts = []
    for c in curves:
        for i in range(n):
            s = i / n
            if len(c) == 3:
                k = [(1 - s) ** 2, 2 * s * (1 - s), s * s]
            else:
                k = [(1 - s) ** 3, 3 * s * (1 - s) ** 2, 3 * s * s * (1 - s), s ** 3]
            pts.append((sum(a * p[0] for a, p in zip(k, c)), sum(a * p[1] for a, p in zip(k, c))))
    return pts


def clip_quarter(pts, sx, sy, g):
    """The part of the polygon `pts` with sx * x >= g and sy * y >= g (Sutherland-Hodgman)."""
    def cut(poly, inside, cross):
        out = []
        for i, p in enumerate(poly):
            q = poly[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(q, p):
        s = (sx * g - q[0]) / (p[0] - q[0])
        return (sx * g, q[1] + s * (p[1] - q[1]))

    def at_y(q, p):
        s = (sy * g - q[1]) / (p[1] - q[1])
        return (q[0] + s * (p[0] - q[0]), sy * g)

    pts = cut(pts, lambda p: sx * p[0] >= sx * sx * g, at_x)
    return cut(pts, lambda p: sy * p[1] >= sy * sy * g, at_y)


def round_corner(pts, corner, r):
    """Replaces the vertex `corner` of the polygon by a quarter circle of radius r."""
    out = []
    for i, p in enumerate(pts):
        if abs(p[0] - corner[0]) > 1e-6 or abs(p[1] - corner[1]) > 1e-6:
            out.append(p)
            continue
        prev, nxt = pts[i - 1], pts[(i + 1) % len(pts)]
        def toward(q):
            d = math.hypot(q[0] - p[0], q[1] - p[1])
            return (p[0] + (q[0] - p[0]) * r / d, p[1] + (q[1] - p[1]) * r / d)
        a, b = toward(prev), toward(nxt)
        for k in range(9):
            s = k / 8  # a quadratic curve through the corner, sampled
            out.append(((1 - s) ** 2 * a[0] + 2 * s * (1 - s) * p[0] + s * s * b[0],
                        (1 - s) ** 2 * a[1] + 2 * s * (1 - s) * p[1] + s * s * b[1]))
    return out


def poly_path(pts, dx=0, dy=0):
    return 'M' + ' L'.join(f'{x + dx:.1f},{y + dy:.1f}' for x, y in pts) + ' Z'


def centroid(pts):
    a = cx = cy = 0
    for i, p in enumerate(pts):
        q = pts[i - 1]
        c = q[0] * p[1] - p[0] * q[1]
        a += c
        cx += (q[0] + p[0]) * c
        cy += (q[1] + p[1]) * c
    return cx / (3 * a), cy / (3 * a)


# ---- glyphs a shield carries, drawn round (cx, cy) at scale s ----

def glyph_door(cx, cy, s):
    # an arched doorway, dark inside, with a fat arrow leaving it to the left: back to the title
    return f'''  <g transform="translate({cx:.1f},{cy:.1f}) scale({s:.3f})" stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">
    <path d="M-6,38 V-18 Q-6,-42 18,-42 Q42,-42 42,-18 V38 Z" fill="#EEF2F5" stroke-width="4"/>
    <path d="M4,38 V-14 Q4,-32 18,-32 Q32,-32 32,-14 V38 Z" fill="#002544" stroke-width="3"/>
    <path d="M32,-14 L20,-8 V44 L32,38 Z" fill="#C98A4B" stroke-width="3"/>
    <circle cx="24" cy="14" r="2.5" fill="#FFCF00" stroke-width="1.5"/>
    <path d="M-44,4 L-18,-20 V-8 H12 V16 H-18 V28 Z" fill="#FFFFFF" stroke-width="4"/>
  </g>
'''


def glyph_bag(cx, cy, s):
    # the store's gold bag with a coin on it, as on the title's store button
    return f'''  <g transform="translate({cx:.1f},{cy:.1f}) scale({s:.3f})" stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">
    <path d="M-20,-14 C-20,-36 20,-36 20,-14" fill="none" stroke-width="4"/>
    <path d="M-27,-14 H27 L23,26 H-23 Z" fill="#FFCF00" stroke-width="4"/>
    <path d="M-22,-8 H22" stroke="#FFF3A6" stroke-width="3"/>
    <path d="M-21,22 H21" stroke="#CC6E29" stroke-width="3" opacity="0.8"/>
    <circle cx="0" cy="7" r="11" fill="#FFE800" stroke-width="3"/>
  </g>
  <text x="{cx:.1f}" y="{cy+13*s:.1f}" {FONT} font-size="{16*s:.1f}" text-anchor="middle" fill="#CC6E29">$</text>
'''


def glyph_play(cx, cy, s):
    # a fat, round-cornered play triangle: carry on
    return f'''  <g transform="translate({cx:.1f},{cy:.1f}) scale({s:.3f})" stroke-linejoin="round">
    <path d="M-22,-34 L36,0 L-22,34 Z" fill="#00000040" stroke="#00000040" stroke-width="14" transform="translate(0,3)"/>
    <path d="M-22,-34 L36,0 L-22,34 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="14"/>
    <path d="M-22,-34 L36,0 L-22,34 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6"/>
  </g>
'''


def glyph_friends(cx, cy, s):
    # two friends side by side and a gold plus badge: ask a friend to play
    person = lambda x, y, k, fill: f'''    <g transform="translate({x},{y}) scale({k})">
      <path d="M-26,34 Q-26,4 0,4 Q26,4 26,34 Z" fill="{fill}" stroke-width="4"/>
      <circle cx="0" cy="-14" r="15" fill="{fill}" stroke-width="4"/>
    </g>
'''
    return (f'  <g transform="translate({cx:.1f},{cy:.1f}) scale({s:.3f})" stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">\n'
            + person(-16, -2, 0.82, '#C6CFD8') + person(8, 4, 1, '#FFFFFF') +
            f'''    <circle cx="34" cy="-22" r="15" fill="#FFCF00" stroke-width="3.5"/>
    <path d="M34,-30 V-14 M26,-22 H42" stroke="{INK}" stroke-width="8"/>
    <path d="M34,-30 V-14 M26,-22 H42" stroke="#FFFFFF" stroke-width="3.5"/>
  </g>
''')


# ---- the wooden sign at the bottom left of the store and equip screens (420 x 120) ----

def wooden_sign(glyph, text):
    """The board on two posts, with `glyph` (SVG) at its left and `text` in gold lettering."""
    b = f'''  <g stroke="{INK}" stroke-linejoin="round">
    <rect x="40" y="86" width="14" height="32" rx="3" fill="#8A4F2A" stroke-width="3"/>
    <rect x="366" y="86" width="14" height="32" rx="3" fill="#8A4F2A" stroke-width="3"/>
    <rect x="6" y="14" width="408" height="84" rx="14" fill="#8A4F2A" stroke-width="4"/>
    <rect x="6" y="8" width="408" height="84" rx="14" fill="#C98A4B" stroke-width="4"/>
  </g>
  <path d="M14,36 H406 M14,64 H406" stroke="#B8733C" stroke-width="3"/>
  <path d="M70,22 q12,3 24,0 M300,78 q14,3 28,0 M200,50 q10,2 20,0" fill="none" stroke="#B8733C" stroke-width="2" stroke-linecap="round"/>
  <rect x="16" y="16" width="388" height="68" rx="9" fill="none" stroke="#E0A15E" stroke-width="3" opacity="0.8"/>
  <path d="M24,22 Q60,16 110,16" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
'''
    for x in (22, 398):
        b += f'  <circle cx="{x}" cy="50" r="4" fill="#93A3B2" stroke="{INK}" stroke-width="2"/>\n'
    return b + glyph + lettering(246, 72, 56, text, '#FFCF00')


STAR = 'M0,-10 L2.9,-3.5 L10,-3 L4.6,1.8 L6.2,8.8 L0,5.2 L-6.2,8.8 L-4.6,1.8 L-10,-3 L-2.9,-3.5 Z'


def coin(cx, cy, r, lip=4, line=3):
    """A gold coin standing face on: rim, inner ring and the star stamp; `line` is the rim's ink
    width (thinner on a small coin, where the full width would ink it over)."""
    k = r / 26
    f = line / 3
    return f'''  <circle cx="{cx}" cy="{cy + lip}" r="{r}" fill="#CC6E29" stroke="{INK}" stroke-width="{line:g}"/>
  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFC400" stroke="{INK}" stroke-width="{line:g}"/>
  <circle cx="{cx}" cy="{cy}" r="{r * 0.68:.1f}" fill="#FFE866" stroke="#CC6E29" stroke-width="{2 * f:g}"/>
  <path d="{STAR}" transform="translate({cx},{cy}) scale({k * 1.05:.2f})" fill="#FFE800" stroke="#CC6E29" stroke-width="{2 * f / k:.1f}" stroke-linejoin="round"/>
  <path d="M{cx - r * 0.62:.1f},{cy - r * 0.3:.1f} A{r * 0.7:.1f},{r * 0.7:.1f} 0 0 1 {cx - r * 0.1:.1f},{cy - r * 0.7:.1f}" fill="none" stroke="#FFFFFF" stroke-width="{2.5 * f:g}" stroke-linecap="round" opacity="0.8"/>
'''
