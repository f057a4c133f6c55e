#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the two tower bodies (left is drawn, right is its mirror with its own emblem).
import random
random.seed(7)
W,H=100,420
def bricks():
    out=[]
    tones=['#AEBBC6','#B9C4CE','#A6B4C0','#C1CBD4']
    y=0; row=0
    while y<H:
        h=22
        off= -18 if row%2 else 0
        x=off
        while x<W:
            w=36 if (row+int(x))%3 else 30
            c=random.choice(tones)
            out.append(f'<rect x="{x+1.5:.1f}" y="{y+1.5:.1f}" width="{w-3:.1f}" height="{h-3:.1f}" rx="4" fill="{c}"/>')
            # a light top edge on each brick
            out.append(f'<path d="M{x+5:.1f},{y+3.2:.1f} H{x+w-6:.1f}" stroke="#D3DBE2" stroke-width="1.6" stroke-linecap="round"/>')
            x+=w
        y+=h; row+=1
    return '\n    '.join(out)

def paw():
    return '''<g fill="#FFCF00" stroke="#8A4F2A" stroke-width="1.5">
      <ellipse cx="0" cy="6" rx="9" ry="7.5"/>
      <ellipse cx="-10" cy="-5" rx="3.8" ry="4.8" transform="rotate(-20 -10 -5)"/>
      <ellipse cx="-3.6" cy="-10" rx="3.8" ry="5"/>
      <ellipse cx="3.6" cy="-10" rx="3.8" ry="5"/>
      <ellipse cx="10" cy="-5" rx="3.8" ry="4.8" transform="rotate(20 10 -5)"/>
    </g>'''
def bunny():
    return '''<g fill="#FFCF00" stroke="#8A4F2A" stroke-width="1.5">
      <path d="M-7,-2 C-12,-12 -11,-22 -7,-24 C-3,-25 -1,-14 -2,-4 Z"/>
      <path d="M7,-2 C12,-12 11,-22 7,-24 C3,-25 1,-14 2,-4 Z"/>
      <ellipse cx="0" cy="5" rx="11" ry="9.5"/>
      <circle cx="-4" cy="3" r="1.6" fill="#8A4F2A" stroke="none"/>
      <circle cx="4" cy="3" r="1.6" fill="#8A4F2A" stroke="none"/>
      <path d="M-1.8,7 h3.6 l-1.8,2 z" fill="#C75560" stroke="none"/>
    </g>'''

def body(emblem, mirror):
    # emblem is drawn un-mirrored on top of the mirrored wall
    wall=f'''
  <defs>
    <linearGradient id="shade" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#3B596F" stop-opacity="0.45"/>
      <stop offset="0.45" stop-color="#3B596F" stop-opacity="0.12"/>
      <stop offset="0.8" stop-color="#3B596F" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="base" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1E405A" stop-opacity="0"/>
      <stop offset="1" stop-color="#1E405A" stop-opacity="0.55"/>
    </linearGradient>
    <linearGradient id="banner" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#B83262"/>
      <stop offset="1" stop-color="#8E2247"/>
    </linearGradient>
    <clipPath id="wallClip"><rect x="0" y="0" width="98" height="{H}"/></clipPath>
  </defs>
  <g transform="{'translate(100,0) scale(-1,1)' if mirror else ''}">
  <g clip-path="url(#wallClip)">
    <rect x="0" y="0" width="98" height="{H}" fill="#7D8FA0"/>
    {bricks()}
    <rect x="0" y="0" width="98" height="{H}" fill="url(#shade)"/>
    <rect x="0" y="250" width="98" height="{H-250}" fill="url(#base)"/>
    <rect x="84" y="0" width="12" height="{H}" fill="#FFFFFF" opacity="0.18"/>
    <!-- moss on the stones -->
    <path d="M0,372 C10,360 26,366 30,356 C38,364 52,358 58,370 C68,366 80,372 86,382 L86,420 L0,420 Z" fill="#4E8A3C" opacity="0.85"/>
    <path d="M4,366 C12,360 20,364 28,358" fill="none" stroke="#7BC043" stroke-width="3" stroke-linecap="round"/>
    <!-- ivy hanging from the battlement, on the outer side -->
    <path d="M10,28 C4,48 16,62 8,84 C2,100 12,112 8,126" fill="none" stroke="#3E7D2C" stroke-width="3" stroke-linecap="round"/>
    <g fill="#5FA83A" stroke="#2F6A2A" stroke-width="1.5">
      <path d="M10,40 c8,-6 14,0 8,6 c-4,4 -10,2 -8,-6 z"/>
      <path d="M8,58 c-8,-4 -12,4 -6,8 c4,2 8,-2 6,-8 z"/>
      <path d="M12,74 c8,-4 14,2 8,8 c-4,3 -10,0 -8,-8 z"/>
      <path d="M5,94 c-7,-4 -11,4 -5,8 c4,2 7,-2 5,-8 z"/>
      <path d="M10,110 c8,-4 13,2 7,7 c-4,3 -9,0 -7,-7 z"/>
    </g>
    <!-- arrow slit -->
    <g>
      <rect x="48" y="52" width="12" height="40" rx="6" fill="#13283A" stroke="#1B2B3A" stroke-width="3"/>
      <rect x="41" y="67" width="26" height="9" rx="4.5" fill="#13283A" stroke="#1B2B3A" stroke-width="3"/>
      <rect x="48.5" y="68.5" width="11" height="6" fill="#13283A"/>
      <path d="M46,95 H62" stroke="#D3DBE2" stroke-width="3" stroke-linecap="round"/>
    </g>
    <!-- banner rod and banner -->
    <path d="M34,284 H82 V334 L58,321 L34,334 Z" fill="url(#banner)" stroke="#1B2B3A" stroke-width="3" stroke-linejoin="round"/>
    <path d="M39,288 H77 V326 L58,315 L39,326 Z" fill="none" stroke="#FFCF00" stroke-width="2" stroke-linejoin="round"/>
    <path d="M40,290 V320" stroke="#C75560" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
    <rect x="26" y="277" width="64" height="8" rx="4" fill="#FFCF00" stroke="#1B2B3A" stroke-width="2.5"/>
    <circle cx="27" cy="281" r="5.5" fill="#FFCF00" stroke="#1B2B3A" stroke-width="2.5"/>
    <circle cx="89" cy="281" r="5.5" fill="#FFCF00" stroke="#1B2B3A" stroke-width="2.5"/>
  </g>
    <!-- the arena-side edge: the one outline of the wall -->
    <path d="M98.5,0 V{H}" stroke="#1B2B3A" stroke-width="3"/>
  </g>
  <g transform="translate({100-58 if mirror else 58},304)">{emblem}</g>'''
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{wall}\n</svg>\n'

import sys
d=sys.argv[1]
open(f'{d}/towerL body.svg','w').write('<!-- Left tower wall: purrpaws score here, so its banner carries a paw. -->\n'+body(paw(),False))
open(f'{d}/towerR body.svg','w').write('<!-- Right tower wall: bunntails score here, so its banner carries a rabbit. -->\n'+body(bunny(),True))
