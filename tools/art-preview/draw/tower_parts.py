#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the tower roofs, windows and window frames; the right tower's are mirrors.
import sys
d=sys.argv[1]
INK='#1B2B3A'
def svg(w,h,body,mirror,comment):
    g=f'<g transform="translate({w},0) scale(-1,1)">' if mirror else '<g>'
    return f'<!-- {comment} -->\n<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{g}\n{body}\n</g>\n</svg>\n'

roof=f'''  <!-- walkway behind the merlons: creatures stand on its top edge (y 7 here) -->
  <rect x="-4" y="7" width="110" height="14" fill="#6C7F90"/>
  <path d="M-4,8.5 H106" stroke="#8E9DAD" stroke-width="3"/>
  <!-- merlons -->
  <g fill="#C6CFD8" stroke="{INK}" stroke-width="3" stroke-linejoin="round">
    <path d="M-6,22 V5 Q-6,1.5 -2,1.5 H17 Q21,1.5 21,5 V22 Z"/>
    <path d="M33,22 V5 Q33,1.5 37,1.5 H58 Q62,1.5 62,5 V22 Z"/>
    <path d="M74,22 V5 Q74,1.5 78,1.5 H102 Q106,1.5 106,5 V22 Z"/>
  </g>
  <g stroke="#EEF2F5" stroke-width="3" stroke-linecap="round">
    <path d="M-2,6 H15"/><path d="M38,6 H56"/><path d="M79,6 H99"/>
  </g>
  <g fill="#93A3B2">
    <rect x="-4" y="16" width="23" height="4"/><rect x="34.5" y="16" width="26" height="4"/><rect x="75.5" y="16" width="29" height="4"/>
  </g>
  <!-- parapet band -->
  <rect x="-6" y="19" width="114" height="17" rx="3" fill="#B4C0CB" stroke="{INK}" stroke-width="3"/>
  <path d="M-2,23.5 H104" stroke="#E3E8EC" stroke-width="3" stroke-linecap="round"/>
  <path d="M22,22 V34 M56,22 V34 M88,22 V34" stroke="#8E9DAD" stroke-width="2"/>
  <!-- raspberry trim with gold studs -->
  <rect x="-6" y="30" width="114" height="6" fill="#A32951"/>
  <g fill="#FFCF00" stroke="{INK}" stroke-width="1.5"><circle cx="14" cy="33" r="2.6"/><circle cx="40" cy="33" r="2.6"/><circle cx="66" cy="33" r="2.6"/><circle cx="92" cy="33" r="2.6"/></g>
  <rect x="-6" y="19" width="114" height="17" rx="3" fill="none" stroke="{INK}" stroke-width="3"/>
  <!-- corbels -->
  <g fill="#93A3B2" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">
    <path d="M6,36 V40 Q13,47 20,40 V36"/>
    <path d="M30,36 V40 Q37,47 44,40 V36"/>
    <path d="M54,36 V40 Q61,47 68,40 V36"/>
    <path d="M78,36 V40 Q85,47 92,40 V36"/>
  </g>'''

window=f'''  <defs>
    <linearGradient id="inside" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#0A1626"/>
      <stop offset="1" stop-color="#1C3550"/>
    </linearGradient>
    <radialGradient id="glow" cx="0.5" cy="0.8" r="0.6">
      <stop offset="0" stop-color="#FF9F4A" stop-opacity="0.22"/>
      <stop offset="1" stop-color="#FF9F4A" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <path d="M1.5,120 V32 A30.5,30.5 0 0 1 62.5,32 V120 Z" fill="url(#inside)" stroke="{INK}" stroke-width="3"/>
  <path d="M1.5,120 V32 A30.5,30.5 0 0 1 62.5,32 V120 Z" fill="url(#glow)"/>
  <!-- the wall's thickness seen inside the opening -->
  <path d="M3,118 V33 A29,29 0 0 1 20,7 C14,20 12,30 12,44 V112 Z" fill="#4E6A7E"/>
  <path d="M12,112 L3,118 H62 L54,112 Z" fill="#3B596F"/>'''

frame=f'''  <path id="ring" d="M8.5,134 V37 A28.5,28.5 0 0 1 65.5,37 V134" fill="none" stroke="{INK}" stroke-width="17"/>
  <path d="M8.5,134 V37 A28.5,28.5 0 0 1 65.5,37 V134" fill="none" stroke="#C6CFD8" stroke-width="11"/>
  <path d="M5.5,128 V37 A31.5,31.5 0 0 1 20,10.5" fill="none" stroke="#EEF2F5" stroke-width="3" stroke-linecap="round"/>
  <path d="M11.5,130 V40" fill="none" stroke="#93A3B2" stroke-width="3"/>
  <!-- joints between the arch stones -->
  <g stroke="{INK}" stroke-width="2.5" stroke-linecap="round">
    <path d="M3,60 H14"/><path d="M3,92 H14"/><path d="M60,60 H71"/><path d="M60,92 H71"/>
    <path d="M8,24 L17,29"/><path d="M66,24 L57,29"/>
  </g>
  <!-- keystone -->
  <path d="M28,1.5 H46 L43,20 H31 Z" fill="#FFCF00" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M31,5 H43" stroke="#FFF3A6" stroke-width="2.5" stroke-linecap="round"/>
  <!-- sill -->
  <rect x="1.5" y="128" width="71" height="13" rx="3" fill="#B4C0CB" stroke="{INK}" stroke-width="3"/>
  <path d="M5,132 H69" stroke="#EEF2F5" stroke-width="2.5" stroke-linecap="round"/>
  <!-- flower box under the sill -->
  <path d="M9,141 H65 L62,157 H12 Z" fill="#B8733C" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M12,146 H62" stroke="#8A4F2A" stroke-width="2"/>
  <g stroke="{INK}" stroke-width="1.5">
    <path d="M14,142 c-6,4 -6,10 -2,12 c2,-4 4,-8 2,-12 z" fill="#5FA83A"/>
    <path d="M60,142 c6,4 6,10 2,12 c-2,-4 -4,-8 -2,-12 z" fill="#5FA83A"/>
    <circle cx="22" cy="145" r="4.5" fill="#FD2951"/><circle cx="37" cy="146" r="4.5" fill="#FFFFFF"/><circle cx="52" cy="145" r="4.5" fill="#FFCF00"/>
  </g>
  <g fill="#FFE800"><circle cx="22" cy="145" r="1.6"/><circle cx="37" cy="146" r="1.6"/><circle cx="52" cy="145" r="1.6"/></g>'''

for side,m in (('L',False),('R',True)):
    open(f'{d}/tower{side} roof.svg','w').write(svg(110,48,roof,m,'Battlement on top of the tower; creatures stand on the walkway behind the merlons.'))
    open(f'{d}/tower{side} window.svg','w').write(svg(64,120,window,m,'The dark opening of the tower window, drawn behind the creatures.'))
    open(f'{d}/tower{side} windowFrame.svg','w').write(svg(74,160,frame,m,'Stone arch, sill and flower box drawn in front of a creature in the window.'))
