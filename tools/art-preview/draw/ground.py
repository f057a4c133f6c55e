#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the back fence, the pit mist, the platform and the storm tint.
import sys, random
d=sys.argv[1]
random.seed(11)
INK='#1B2B3A'
W=1334

# ---------------- back fence ----------------
posts=[]
x=-10
while x<W+20:
    h=random.choice([0,1,2])
    posts.append(f'<path d="M{x-5},{30} V{7+h} Q{x},{1+h} {x+5},{7+h} V30 Z" fill="#C98A4B" stroke="#6B3F22" stroke-width="2.2" stroke-linejoin="round"/>')
    posts.append(f'<path d="M{x-2},{8+h} V27" stroke="#E0A15E" stroke-width="1.8" stroke-linecap="round"/>')
    x+=50
tufts=[]
for i in range(70):
    tx=random.uniform(0,W); ty=random.uniform(24,29)
    tufts.append(f'<path d="M{tx:.0f},{ty+4:.0f} l2.5,-7 l2,5 l2.5,-8 l2,10 z" fill="#5FA83A"/>')
rocks=[]
for i in range(40):
    rx=random.uniform(0,W); ry=random.uniform(44,90); r=random.uniform(5,13)
    rocks.append(f'<ellipse cx="{rx:.0f}" cy="{ry:.0f}" rx="{r*1.6:.0f}" ry="{r:.0f}" fill="#1E405A" opacity="0.55"/>')
fence=f'''<!-- Fence on the far rim of the pit, and the pit's far wall falling away into the dark. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="96" viewBox="0 0 {W} 96">
  <defs>
    <linearGradient id="pit" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3B596F"/>
      <stop offset="0.5" stop-color="#1E405A"/>
      <stop offset="1" stop-color="#0A1A28"/>
    </linearGradient>
  </defs>
  <rect x="0" y="28" width="{W}" height="68" fill="url(#pit)"/>
  {''.join(rocks)}
  <rect x="0" y="9" width="{W}" height="6" rx="3" fill="#B8733C" stroke="#6B3F22" stroke-width="2.2"/>
  <rect x="0" y="19" width="{W}" height="6" rx="3" fill="#B8733C" stroke="#6B3F22" stroke-width="2.2"/>
  <path d="M0,11 H{W} M0,21 H{W}" stroke="#E0A15E" stroke-width="1.4"/>
  {''.join(posts)}
  <path d="M0,27 C80,24 160,29 240,27 C320,24 400,29 480,27 C560,24 640,29 720,27 C800,24 880,29 960,27 C1040,24 1120,29 1200,27 C1260,25 1300,28 {W},27 V34 H0 Z" fill="#6DB83C"/>
  {''.join(tufts)}
  <path d="M0,34 H{W}" stroke="#2F5A2A" stroke-width="3"/>
  <path d="M0,37 H{W}" stroke="#0A1A28" stroke-width="3" opacity="0.5"/>
</svg>
'''
open(f'{d}/back fence.svg','w').write(fence)

# ---------------- pit mist ----------------
puffs=[]
for i in range(34):
    px=random.uniform(-40,W+40); py=random.uniform(50,74); rx=random.uniform(40,90); ry=random.uniform(8,16)
    puffs.append(f'<ellipse cx="{px:.0f}" cy="{py:.0f}" rx="{rx:.0f}" ry="{ry:.0f}"/>')
wisps=[]
for i in range(22):
    px=random.uniform(0,W); py=random.uniform(26,40); rx=random.uniform(40,80); ry=random.uniform(6,10)
    wisps.append(f'<ellipse cx="{px:.0f}" cy="{py:.0f}" rx="{rx:.0f}" ry="{ry:.0f}"/>')
mist=f'''<!-- Mist rising out of the pit; soft, with no outline. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="96" viewBox="0 0 {W} 96">
  <defs>
    <filter id="soft" x="-10%" y="-60%" width="120%" height="220%"><feGaussianBlur stdDeviation="7"/></filter>
    <linearGradient id="fade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#E4F2F7" stop-opacity="0"/>
      <stop offset="0.55" stop-color="#E4F2F7" stop-opacity="0.22"/>
      <stop offset="1" stop-color="#E4F2F7" stop-opacity="0.45"/>
    </linearGradient>
  </defs>
  <rect x="0" y="30" width="{W}" height="66" fill="url(#fade)"/>
  <g fill="#F4FAFC" opacity="0.5" filter="url(#soft)">{''.join(puffs)}</g>
  <g fill="#FFFFFF" opacity="0.45" filter="url(#soft)">{''.join(wisps)}</g>
</svg>
'''
open(f'{d}/pit smoke.svg','w').write(mist)

# ---------------- platform ----------------
def blocks(y0,y1,h,w0,tones,seam):
    out=[]; y=y0; row=0
    while y<y1:
        x=-(row%2)*w0/2
        while x<W:
            w=w0+random.choice([-8,0,0,8])
            out.append(f'<rect x="{x+2:.0f}" y="{y+2:.0f}" width="{w-4:.0f}" height="{min(h,y1-y)-4:.0f}" rx="5" fill="{random.choice(tones)}"/>')
            out.append(f'<path d="M{x+7:.0f},{y+4.5:.0f} H{x+w-9:.0f}" stroke="#D3DBE2" stroke-width="2" stroke-linecap="round" opacity="0.8"/>')
            x+=w
        y+=h; row+=1
    return ''.join(out)
grass_top=[]
for i in range(120):
    gx=random.uniform(0,W); gy=random.uniform(12,44)
    grass_top.append(f'<path d="M{gx:.0f},{gy:.0f} q2,-6 5,-7 q-1,4 0,7 z" fill="#A7DC7E"/>')
for i in range(40):
    gx=random.uniform(0,W); gy=random.uniform(90,124)
    grass_top.append(f'<path d="M{gx:.0f},{gy:.0f} q2,-6 5,-7 q-1,4 0,7 z" fill="#8BD14A"/>')
flowers=[]
for cx in (40,230,470,760,1010,1280):
    cx+=random.uniform(-20,20)
    flowers.append(f'<path d="M{cx-22:.0f},128 C{cx-18:.0f},112 {cx-4:.0f},110 {cx:.0f},116 C{cx+6:.0f},108 {cx+20:.0f},112 {cx+24:.0f},128 Z" fill="#4E8A3C" stroke="{INK}" stroke-width="2"/>')
    for j in range(3):
        fx=cx+(j-1)*13+random.uniform(-2,2); fy=118+random.uniform(-3,3)
        c=random.choice(['#FFFFFF','#FFCF00','#FD2951','#A849E5'])
        petals=''.join(f'<circle cx="{4*__import__("math").cos(k*1.2566):.1f}" cy="{4*__import__("math").sin(k*1.2566):.1f}" r="3.2"/>' for k in range(5))
        flowers.append(f'<g transform="translate({fx:.0f},{fy:.0f})" fill="{c}" stroke="{INK}" stroke-width="1.2">{petals}<circle r="2.4" fill="#FFE800"/></g>')
# bunting along the lower wall
bunting=[]
cols=['#A32951','#FFCF00','#0C5175','#FFFFFF']
k=0
for x in range(-10,W+111,111):
    for j in range(3):
        t=(j+1)/4
        # a point on the quadratic sag
        px=x+111*t; py=138+ (2*t*(1-t))*18
        c=cols[k%4]; k+=1
        bunting.append(f'<path d="M{px-11:.1f},{py-0.5:.1f} L{px+11:.1f},{py+0.5:.1f} L{px:.1f},{py+22:.1f} Z" fill="{c}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
ivy=[]
for ix in (150,610,1080):
    ix+=random.uniform(-30,30)
    y=134; path=f'M{ix:.0f},{y}'
    leaves=[]
    for k in range(5):
        nx=ix+random.uniform(-10,10); ny=y+14
        path+=f' Q{ix+random.uniform(-12,12):.0f},{y+7} {nx:.0f},{ny}'
        side=-1 if k%2 else 1
        leaves.append(f'<path d="M{nx:.0f},{ny} c{side*12},-10 {side*22},-2 {side*14},9 c{-side*6},6 {-side*14},3 {-side*14},-9 z" fill="#5FA83A" stroke="{INK}" stroke-width="2"/>')
        leaves.append(f'<path d="M{nx+side*3:.0f},{ny} q{side*5},-2 {side*9},1" fill="none" stroke="#8BD14A" stroke-width="2" stroke-linecap="round"/>')
        ix=nx; y=ny
    ivy.append(f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="5.5" stroke-linecap="round"/><path d="{path}" fill="none" stroke="#3E7D2C" stroke-width="3" stroke-linecap="round"/>'+''.join(leaves))
def bush(cx,flip):
    sx=-1 if flip else 1
    return f'''<g transform="translate({cx},250) scale({sx},1)">
    <path d="M-60,0 C-70,-30 -40,-50 -20,-40 C-14,-70 30,-74 40,-46 C60,-60 90,-40 80,-16 C96,-10 96,0 90,0 Z" fill="#4E8A3C" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
    <path d="M-40,-30 C-34,-40 -24,-42 -16,-38 M4,-58 C14,-62 26,-58 32,-50 M52,-44 C62,-46 72,-40 74,-32" fill="none" stroke="#7BC043" stroke-width="4" stroke-linecap="round"/>
    <g stroke="{INK}" stroke-width="1.2"><circle cx="-26" cy="-18" r="4" fill="#FD2951"/><circle cx="20" cy="-34" r="4" fill="#FFFFFF"/><circle cx="58" cy="-20" r="4" fill="#FD2951"/></g>
  </g>'''
bushes=bush(20,False)+bush(W-20,True)
platform=f'''<!-- The ground the knights stand on: the bunntails on the upper walk (feet at y 40 here),
     the purrpaws on the lower terrace (feet at y 114), the rampart wall in front. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="250" viewBox="0 0 {W} 250">
  <defs>
    <linearGradient id="walk" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7BC043"/>
      <stop offset="1" stop-color="#95D25A"/>
    </linearGradient>
    <linearGradient id="terrace" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#5C9E38"/>
      <stop offset="0.25" stop-color="#72B845"/>
      <stop offset="1" stop-color="#86C950"/>
    </linearGradient>
    <linearGradient id="wallShade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1E405A" stop-opacity="0"/>
      <stop offset="1" stop-color="#1E405A" stop-opacity="0.6"/>
    </linearGradient>
  </defs>
  <!-- lower rampart wall -->
  <rect x="0" y="128" width="{W}" height="122" fill="#6C7F90"/>
  {blocks(128,250,30,92,['#93A3B2','#8A9AAA','#9DACBA'],'#6C7F90')}
  <rect x="0" y="128" width="{W}" height="122" fill="url(#wallShade)"/>
  <path d="M-10,138 {' '.join(f'Q{x+55.5},{156} {x+111},{138}' for x in range(-10,W+111,111))}" fill="none" stroke="#6B3F22" stroke-width="2.5"/>
  {''.join(bunting)}
  <!-- ivy and moss on the rampart, bushes framing the bottom corners -->
  {''.join(ivy)}
  {bushes}
  <!-- lower terrace, where the purrpaws stand -->
  <rect x="0" y="76" width="{W}" height="54" fill="url(#terrace)"/>
  <path d="M0,128 H{W}" stroke="#4E8A3C" stroke-width="4"/>
  <path d="M0,131 H{W}" stroke="{INK}" stroke-width="3"/>
  {''.join(grass_top[120:])}
  {''.join(flowers)}
  <!-- front face of the upper walk -->
  <rect x="0" y="50" width="{W}" height="32" fill="#6C7F90"/>
  {blocks(50,82,32,70,['#A6B4C0','#B4C0CB','#9DACBA'],'#6C7F90')}
  <rect x="0" y="74" width="{W}" height="8" fill="#3B596F" opacity="0.5"/>
  <path d="M0,83 H{W}" stroke="{INK}" stroke-width="3"/>
  <!-- upper walk, where the bunntails stand -->
  <path d="M0,6 C60,2 120,8 180,4 C260,0 320,7 400,4 C480,1 540,8 620,5 C700,2 760,8 840,4 C920,1 980,7 1060,4 C1140,1 1200,7 1270,4 C1300,3 1320,5 {W},4 V52 H0 Z" fill="url(#walk)"/>
  {''.join(grass_top[:120])}
  <path d="M0,6 C60,2 120,8 180,4 C260,0 320,7 400,4 C480,1 540,8 620,5 C700,2 760,8 840,4 C920,1 980,7 1060,4 C1140,1 1200,7 1270,4 C1300,3 1320,5 {W},4" fill="none" stroke="{INK}" stroke-width="3"/>
  <path d="M0,9 C60,5 120,11 180,7 C260,3 320,10 400,7 C480,4 540,11 620,8 C700,5 760,11 840,7 C920,4 980,10 1060,7 C1140,4 1200,10 1270,7 C1300,6 1320,8 {W},7" fill="none" stroke="#B7E58E" stroke-width="3"/>
  <path d="M0,49 H{W}" stroke="#4E8A3C" stroke-width="4"/>
  <path d="M0,52 H{W}" stroke="{INK}" stroke-width="3"/>
</svg>
'''
open(f'{d}/platform.svg','w').write(platform)

# ---------------- storm tint ----------------
rain=[]
for i in range(160):
    rx=random.uniform(-40,W); ry=random.uniform(0,750); l=random.uniform(18,40)
    rain.append(f'<path d="M{rx:.0f},{ry:.0f} l{-l*0.3:.1f},{l:.0f}"/>')
clouds=[]
for i in range(24):
    cx=random.uniform(-60,W+60); cy=random.uniform(-10,70); r=random.uniform(50,100)
    clouds.append(f'<ellipse cx="{cx:.0f}" cy="{cy:.0f}" rx="{r*1.4:.0f}" ry="{r*0.7:.0f}"/>')
storm=f'''<!-- The sky during a storm: laid over the backdrop and faded in by the game. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="750" viewBox="0 0 {W} 750">
  <defs>
    <linearGradient id="dark" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#141C33"/>
      <stop offset="0.5" stop-color="#2B3656"/>
      <stop offset="1" stop-color="#3B4A66"/>
    </linearGradient>
    <filter id="soft" x="-20%" y="-50%" width="140%" height="200%"><feGaussianBlur stdDeviation="10"/></filter>
  </defs>
  <rect width="{W}" height="750" fill="url(#dark)"/>
  <g fill="#0B1022" opacity="0.7" filter="url(#soft)">{''.join(clouds)}</g>
  <g stroke="#A8C4E0" stroke-width="2" stroke-linecap="round" opacity="0.35">{''.join(rain)}</g>
</svg>
'''
open(f'{d}/storm_atmosphere.svg','w').write(storm)
