#!/usr/bin/env python3
# Usage: python3 THIS assets/src/art
# Writes the title buttons, the title icons and the dialogue buttons in one shared style.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import pill
d=sys.argv[1]
INK='#1B2B3A'
FONT='font-family="Quicksand" font-weight="700"'

def label(x,y,size,text,anchor='middle',shade='#00000055'):
    return f'''  <text x="{x}" y="{y+3}" {FONT} font-size="{size}" text-anchor="{anchor}" fill="{shade}" stroke="{shade}" stroke-width="{size*0.16:.1f}" stroke-linejoin="round">{text}</text>
  <text x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}" fill="#FFFFFF" stroke="{INK}" stroke-width="{size*0.16:.1f}" stroke-linejoin="round" paint-order="stroke">{text}</text>
'''

def svg(name,w,h,body,comment):
    open(f'{d}/{name}.svg','w').write(f'<!-- {comment} -->\n<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')

# ---- play ----
w,h=300,124
b=pill(w,h,'#FFE866','#FFC400','#CC6E29','face')
cy=(h-8)/2
b+=f'''  <circle cx="62" cy="{cy}" r="38" fill="#A32951" stroke="{INK}" stroke-width="4"/>
  <circle cx="62" cy="{cy}" r="30" fill="#C43A66"/>
  <path d="M50,{cy-20} L82,{cy} L50,{cy+20} Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M36,{cy-14} Q44,{cy-28} 58,{cy-30}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
'''
b+=label(188,cy+21,60,'PLAY')
svg('elements_mainMenu_button_play',w,h,b,'Title: the big play button.')

# ---- leaderboard ----
w,h=230,104
cy=(h-8)/2
b=pill(w,h,'#2A8BBE','#0C5175','#1E405A','face')
b+=f'''  <g transform="translate(54,{cy+3})" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round">
    <rect x="-34" y="2" width="23" height="22" rx="3" fill="#C6CFD8"/>
    <rect x="-11" y="-10" width="23" height="34" rx="3" fill="#FFCF00"/>
    <rect x="12" y="8" width="23" height="16" rx="3" fill="#E0A15E"/>
    <path d="M-10,-17 L-10,-31 L-4,-24 L0.5,-33 L5,-24 L11,-31 L11,-17 Z" fill="#FFE800" stroke-width="3"/>
  </g>
  <g {FONT} font-size="16" text-anchor="middle" fill="{INK}">
    <text x="54.5" y="{cy+17}">1</text><text x="31.5" y="{cy+23}">2</text><text x="77.5" y="{cy+27}">3</text>
  </g>
'''
b+=label(155,cy+14,38,'Ranks')
svg('elements_mainMenu_button_leaderboard',w,h,b,'Title: opens the high-score leaderboard.')

# ---- store ----
b=pill(w,h,'#D2487A','#A32951','#6E1A36','face')
b+=f'''  <g transform="translate(52,{cy+3})" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round">
    <path d="M-20,-14 C-20,-34 20,-34 20,-14" fill="none"/>
    <path d="M-26,-14 H26 L22,24 H-22 Z" fill="#FFCF00"/>
    <path d="M-22,-9 H22" stroke="#FFF3A6" stroke-width="3" stroke-linecap="round"/>
    <circle cx="0" cy="6" r="10" fill="#FFE800"/>
  </g>
  <text x="52" y="{cy+15}" {FONT} font-size="15" text-anchor="middle" fill="#CC6E29">$</text>
'''
b+=label(150,cy+14,38,'Store')
svg('elements_mainMenu_button_store',w,h,b,'Title: goes to the store.')

# ---- round icons ----
def disc(top,bot,lip,gid):
    return f'''  <defs>
    <linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bot}"/>
    </linearGradient>
  </defs>
  <circle cx="40" cy="42" r="36" fill="{lip}" stroke="{INK}" stroke-width="4"/>
  <circle cx="40" cy="37" r="35" fill="url(#{gid})" stroke="{INK}" stroke-width="4"/>
  <path d="M15,30 A27,27 0 0 1 40,10" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.55"/>
'''
def gear():
    import math
    pts=[]
    n=8
    for i in range(n*2):
        a0=(i/(n*2))*2*math.pi - math.pi/2
        a1=((i+1)/(n*2))*2*math.pi - math.pi/2
        r=23 if i%2==0 else 17
        pts.append(f'{40+r*math.cos(a0+0.06):.1f},{37+r*math.sin(a0+0.06):.1f}')
        pts.append(f'{40+r*math.cos(a1-0.06):.1f},{37+r*math.sin(a1-0.06):.1f}')
    return f'''  <polygon points="{' '.join(pts)}" fill="#FFFFFF" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>
  <circle cx="40" cy="37" r="8" fill="#476378" stroke="{INK}" stroke-width="3.5"/>
'''
svg('elements_icon_settings',80,80,disc('#6F8CA3','#476378','#1E405A','face')+gear(),'Title: settings.')

star='M40,12 L47,27 L63,29 L51,40 L54,56 L40,48 L26,56 L29,40 L17,29 L33,27 Z'
b=disc('#D2487A','#A32951','#6E1A36','face')
b+=f'''  <path d="M30,46 L24,66 L32,62 L36,70 L40,52 Z M50,46 L56,66 L48,62 L44,70 L40,52 Z" fill="#2A8BBE" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="40" cy="36" r="21" fill="#FFCF00" stroke="{INK}" stroke-width="3.5"/>
  <path d="M40,23 L44,31.5 L53,32.5 L46.5,38.5 L48.5,47.5 L40,43 L31.5,47.5 L33.5,38.5 L27,32.5 L36,31.5 Z" fill="#FFE866" stroke="#CC6E29" stroke-width="2.5" stroke-linejoin="round"/>
'''
svg('elements_icon_achievements',80,80,b,'Title: achievements.')

b=disc('#2FB38F','#138A6B','#0C5175','face')
b+=f'''  <path d="M18,26 H62 Q66,26 66,30 V46 Q66,50 62,50 H36 L26,59 L28,50 H18 Q14,50 14,46 V30 Q14,26 18,26 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>
  <text x="40" y="45" {FONT} font-size="22" text-anchor="middle" fill="#0C5175">tut</text>
'''
svg('elements_icon_playTutorial',80,80,b,'Title: replays the tutorial ("tut").')

def present(box,boxlight,ribbon,ribbonlight,line=INK):
    return f'''  <g stroke="{line}" stroke-width="3.2" stroke-linejoin="round">
    <path d="M40,25 C30,12 18,16 24,24 C27,28 34,27 40,25 Z" fill="{ribbon}"/>
    <path d="M40,25 C50,12 62,16 56,24 C53,28 46,27 40,25 Z" fill="{ribbon}"/>
    <rect x="20" y="33" width="40" height="25" rx="3" fill="{box}"/>
    <rect x="17" y="25" width="46" height="11" rx="3" fill="{boxlight}"/>
    <rect x="35" y="25" width="10" height="33" fill="{ribbon}"/>
  </g>
  <path d="M37.5,28 V55" stroke="{ribbonlight}" stroke-width="2.5" stroke-linecap="round"/>
'''
b=disc('#FFE866','#FFC400','#CC6E29','face')+present('#A32951','#C43A66','#2A8BBE','#7FC6E8')
b+='''  <g fill="#FFFFFF"><path d="M64,12 l2,5 l5,2 l-5,2 l-2,5 l-2,-5 l-5,-2 l5,-2 z"/><path d="M14,52 l1.4,3.4 l3.4,1.4 l-3.4,1.4 l-1.4,3.4 l-1.4,-3.4 l-3.4,-1.4 l3.4,-1.4 z"/></g>
'''
svg('elements_icon_goldRewards_enabled',80,80,b,'Title: the hourly gold gift, ready to collect.')
b=disc('#8FA2B3','#6C7F90','#3B596F','face')+present('#5E7082','#7D8FA0','#9DACBA','#C6CFD8')
b+=f'''  <rect x="12" y="27" width="56" height="24" rx="12" fill="#1E405A" opacity="0.88" stroke="{INK}" stroke-width="2.5"/>
'''
svg('elements_icon_goldRewards_disabled',80,80,b,'Title: the gold gift while it counts down; the game letters the time in the dark band.')

# ---- dialogue buttons: one lettered pill each ----
GREEN=('#8FD455','#5FA83A','#3E7D2C'); RASPBERRY=('#D2487A','#A32951','#6E1A36')
GOLD=('#FFE866','#FFC400','#CC6E29'); SLATE=('#6F8CA3','#476378','#1E405A')
def text_button(name,text,colours,comment,w=210,h=90,size=36):
    # the lip is 7 px; the label sits on the face's centre line
    cy=(h-7)/2
    svg(name,w,h,pill(w,h,*colours,'face',lipdepth=7)+label(w/2,cy+size*0.36,size,text),comment)
text_button('elements_store_btn_yeppers','Yeppers!',GREEN,'Yes of every yes/no question.')
text_button('elements_store_btn_nope','Nope',RASPBERRY,'No of every yes/no question.')
text_button('elements_tutSession_btn_gotIt','Got it!',GOLD,'Closes a message: the gift note and the tutorial captions.')
text_button('elements_tutSession_btn_yup','Yup!',GREEN,'Tutorial: yes, once more.')
text_button('elements_tutSession_btn_nah','Nah',RASPBERRY,'Tutorial: no more tutorial.')
text_button('elements_tutSession_btn_whut','Whut?',SLATE,'Tutorial: explain again.')
text_button('elements_tutSession_btn_exit','Exit',RASPBERRY,'Tutorial: leave for the title (bottom-left corner).',170,76,30)
text_button('elements_tutSession_btn_skip','Skip',SLATE,'Tutorial: skip the explanation (bottom-right corner).',170,76,30)
text_button('elements_gameOver_button_exit','Exit',RASPBERRY,'The store and settings screens: back to the title (in play: back to the picker).')
