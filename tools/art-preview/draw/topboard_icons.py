#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the top board's gold coin and XP icons and the game-over line's bonus gold (the multipliers are a template filled from
# assets/src/art/topboard/multipliers.txt by the asset compiler).
import sys
d=sys.argv[1]
INK='#1B2B3A'
FONT='font-family="Quicksand" font-weight="700"'

# Drawn on a 64 px grid, shown at `size` px: the icons fit the 55 px high board.
def svg(name,w,h,body,comment,size=50):
    open(f'{d}/{name}.svg','w').write(f'<!-- {comment} -->\n<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')

def disc(size,r,top,bottom,lip,gid,lipdepth):
    c=size/2
    cy=c-lipdepth/2
    return cy,f'''  <defs>
    <linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
  </defs>
  <circle cx="{c}" cy="{cy+lipdepth}" r="{r}" fill="{lip}" stroke="{INK}" stroke-width="4"/>
  <circle cx="{c}" cy="{cy}" r="{r}" fill="url(#{gid})" stroke="{INK}" stroke-width="4"/>
  <path d="M{c-r*0.72:.1f},{cy-r*0.2:.1f} A{r*0.78:.1f},{r*0.78:.1f} 0 0 1 {c:.1f},{cy-r*0.78:.1f}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.6"/>
'''

def label(x,y,size,text,fill='#FFFFFF'):
    return f'''  <text x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="middle" fill="{fill}" stroke="{INK}" stroke-width="{size*0.16:.1f}" stroke-linejoin="round" paint-order="stroke">{text}</text>
'''

# the gold coin: a gold disc with a raised rim and a star stamp
cy,b=disc(64,26,'#FFE866','#FFC400','#CC6E29','face',5)
b+=f'''  <circle cx="32" cy="{cy}" r="17" fill="none" stroke="#CC6E29" stroke-width="2.5"/>
  <path d="M32,{cy-10} L34.9,{cy-3.5} L42,{cy-3} L36.6,{cy+1.8} L38.2,{cy+8.8} L32,{cy+5.2} L25.8,{cy+8.8} L27.4,{cy+1.8} L22,{cy-3} L29.1,{cy-3.5} Z" fill="#FFE800" stroke="#CC6E29" stroke-width="2" stroke-linejoin="round"/>
'''
svg('elements_gamePlay_icon_goldCoin',64,64,b,'Top board: the gold total.')

# the XP star: a raspberry disc carrying "XP"
cy,b=disc(64,26,'#D2487A','#A32951','#6E1A36','face',5)
b+=label(32,cy+8,22,'XP','#FFE800')
svg('elements_gamePlay_icon_xp',64,64,b,'Top board: the experience bar.')

# the game-over line's bonus gold: three coins stacked, the front one with the star stamp
b=''
for cx,cy,r in ((22,38,17),(42,38,17)):
    b+=f'''  <circle cx="{cx}" cy="{cy+4}" r="{r}" fill="#CC6E29" stroke="{INK}" stroke-width="3"/>
  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFC400" stroke="{INK}" stroke-width="3"/>
  <circle cx="{cx}" cy="{cy}" r="{r-6}" fill="none" stroke="#CC6E29" stroke-width="2"/>
'''
cy,front=disc(64,19,'#FFE866','#FFC400','#CC6E29','front',4)
front=front.replace(f'cy="{cy}"',f'cy="{cy-6}"').replace(f'cy="{cy+4}"',f'cy="{cy-2}"')
b+=front
s=cy-6
b+=f'''  <path d="M32,{s-8} L34.3,{s-2.8} L40,{s-2.4} L35.7,{s+1.4} L37,{s+7} L32,{s+4.2} L27,{s+7} L28.3,{s+1.4} L24,{s-2.4} L29.7,{s-2.8} Z" fill="#FFE800" stroke="#CC6E29" stroke-width="2" stroke-linejoin="round"/>
'''
svg('elements_gameOver_bonusGold',64,64,b,'Game over: the bonus gold banked at the end of the run.',size=64)
