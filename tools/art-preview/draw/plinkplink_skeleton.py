#!/usr/bin/env python3
# Usage: python3 THIS assets/src/skeletons/elements_db_ske
# Writes plinkplink.json: the armature "plinkplink" (origin at the feet, ball centre 19 px up),
# its slots dressed in the red kind's textures (the game swaps the colour) and its animations.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import img, keys, sq, flap
R='elements_plink_basic_red_'
arm={
 "name":"plinkplink",
 "bones":[
  {"name":"root"},
  {"name":"squash","parent":"root","x":0,"y":0},
  {"name":"body","parent":"squash","x":0,"y":-19},
  {"name":"wing","parent":"body","x":-14,"y":-2},
  {"name":"eyes","parent":"body","x":7,"y":-5},
  {"name":"beak","parent":"body","x":16,"y":3},
  {"name":"crown","parent":"body","x":-1,"y":-17,"rotation":-10},
 ],
 "slots":[
  {"name":"wing_up","bone":"wing","displays":[img(R+"wing_up",0.89,0.88)]},
  {"name":"wing_down","bone":"wing","displayIndex":-1,"displays":[img(R+"wing_down",0.89,0.18)]},
  {"name":"body","bone":"body","displays":[img(R+"body",0.5,0.6)]},
  {"name":"eye_open","bone":"eyes","displays":[img(R+"eye_open",0.5,0.5)]},
  {"name":"eye_closed","bone":"eyes","displayIndex":-1,"displays":[img(R+"eye_closed",0.5,0.5)]},
  {"name":"beak_open","bone":"beak","displayIndex":-1,"displays":[img(R+"beak_open",0.12,0.5)]},
  {"name":"beak_closed","bone":"beak","displays":[img(R+"beak_closed",0.12,0.5)]},
  {"name":"crown_outline","bone":"crown","displays":[img("elements_common_plink_crown1_outline",0.5,0.77)]},
  {"name":"crown","bone":"crown","displays":[img("elements_common_plink_crown1",0.5,0.77)]},
 ],
 "animations":[]
}
def show(f,on): return (f,{"displayIndex":0 if on else -1})
def pose(wing_up=True, eyes_open=True, beak_open=False):
    return {
      "wing_up":[{"frame":0,"displayIndex":0 if wing_up else -1}],
      "wing_down":[{"frame":0,"displayIndex":-1 if wing_up else 0}],
      "eye_open":[{"frame":0,"displayIndex":0 if eyes_open else -1}],
      "eye_closed":[{"frame":0,"displayIndex":-1 if eyes_open else 0}],
      "beak_open":[{"frame":0,"displayIndex":0 if beak_open else -1}],
      "beak_closed":[{"frame":0,"displayIndex":-1 if beak_open else 0}],
    }
def blink(slots, a, b):
    slots["eye_open"]=[{"frame":0,"displayIndex":0},{"frame":a,"displayIndex":-1},{"frame":b,"displayIndex":0}]
    slots["eye_closed"]=[{"frame":0,"displayIndex":-1},{"frame":a,"displayIndex":0},{"frame":b,"displayIndex":-1}]
def anim(name,duration,playTimes,bones,slots,fade=0.1):
    arm["animations"].append({"name":name,"duration":duration,"playTimes":playTimes,"fadeInTime":fade,"bones":bones,"slots":slots})

# hop up: squash, then stretch on the way up, wings raised
anim("c_bounce_ascend",6,1,
 {"squash":keys(sq(0,1.1,0.88),sq(3,0.92,1.1),sq(6,1,1),ease="easeOut"),
  "wing":keys((0,{"rotation":12}),(3,{"rotation":-18}),(6,{"rotation":0}),ease="easeOut")},
 pose(wing_up=True))
# touch down: squash and spring back, wings down, a blink
s=pose(wing_up=False); blink(s,2,4)
anim("c_bounce_land",6,1,
 {"squash":keys(sq(0,1,1),sq(2,1.14,0.84),sq(6,1,1),ease="easeOut"),
  "wing":keys((0,{"rotation":-10}),(6,{"rotation":0}),ease="easeOut")},
 s, fade=0.2)
# crouch for the take-off and hold it
s=pose(wing_up=False); s["eye_open"]=[{"frame":0,"displayIndex":0},{"frame":4,"displayIndex":-1}]
s["eye_closed"]=[{"frame":0,"displayIndex":-1},{"frame":4,"displayIndex":0}]
anim("c_jump_charge",12,1,
 {"squash":keys(sq(0,1,1),sq(8,1.16,0.8),sq(12,1.17,0.79),ease="easeOut"),
  "body":keys((0,{"rotation":0}),(12,{"rotation":-7}),ease="easeOut"),
  "wing":keys((0,{"rotation":0}),(12,{"rotation":14}),ease="easeOut")},
 s)
# climbing: steady flapping
s=pose(); flap(s,8,8)
anim("c_fly_ascend",8,0,
 {"squash":keys(sq(0,0.96,1.06),sq(4,1,1),sq(8,0.96,1.06),ease="easeInOut"),
  "body":keys((0,{"y":0}),(4,{"y":1.5}),(8,{"y":0}),ease="easeInOut"),
  "wing":keys((0,{"rotation":-6}),(4,{"rotation":10}),(8,{"rotation":-6}),ease="easeInOut")},
 s)
# falling fast and frightened: frantic flaps, beak open, a wobble
s=pose(beak_open=True); flap(s,6,3)
anim("c_fly_scared",6,0,
 {"body":keys((0,{"rotation":-5}),(3,{"rotation":5}),(6,{"rotation":-5}),ease="easeInOut"),
  "wing":keys((0,{"rotation":-14}),(3,{"rotation":14}),(6,{"rotation":-14}),ease="easeInOut")},
 s)
# drifting down: wings held up like a parachute, a slow sway
s=pose(wing_up=True)
anim("c_fly_descend",16,0,
 {"squash":keys(sq(0,1.03,0.98),sq(8,0.98,1.02),sq(16,1.03,0.98),ease="easeInOut"),
  "body":keys((0,{"y":0}),(8,{"y":-1.5}),(16,{"y":0}),ease="easeInOut"),
  "wing":keys((0,{"rotation":-6}),(8,{"rotation":9}),(16,{"rotation":-6}),ease="easeInOut")},
 s)
# gliding: wings spread back, leaning into the push
s=pose(wing_up=False)
anim("c_glide",24,0,
 {"body":keys((0,{"rotation":6}),(12,{"rotation":8}),(24,{"rotation":6}),ease="easeInOut"),
  "wing":keys((0,{"rotation":-16}),(12,{"rotation":-8}),(24,{"rotation":-16}),ease="easeInOut"),
  "squash":keys(sq(0,1.06,0.96),sq(24,1.06,0.96))},
 s)
# bumped a wall: eyes shut, beak open, a shake that settles
s=pose(wing_up=False, eyes_open=False, beak_open=True)
# the eyes open again before the end, so the pose it keeps afterwards is awake
for slot,on in (("eye_open",True),("eye_closed",False),("beak_open",False),("beak_closed",True)):
    s[slot]=s[slot]+[{"frame":10,"displayIndex":0 if on else -1}]
anim("c_hurt",14,1,
 {"body":keys((0,{"rotation":0}),(2,{"rotation":-14}),(4,{"rotation":12}),(6,{"rotation":-9}),(8,{"rotation":6}),(10,{"rotation":-3}),(14,{"rotation":0}),ease="easeInOut"),
  "squash":keys(sq(0,1.15,0.85),sq(6,1,1),ease="easeOut")},
 s)
# landed softly on the bridge: settle and blink
s=pose(wing_up=False); blink(s,10,12)
anim("c_stand",16,1,
 {"squash":keys(sq(0,1.1,0.9),sq(5,0.97,1.03),sq(10,1,1),ease="easeOut"),
  "wing":keys((0,{"rotation":-8}),(6,{"rotation":0}),ease="easeOut")},
 s)
# learning to fly: eyes shut with effort, the fastest flapping, lifting a little
s=pose(eyes_open=False); flap(s,30,2)
sqk=[]
for f in range(0,31,3):
    sqk.append(sq(f,0.95,1.07) if (f//3)%2==0 else sq(f,1.05,0.95))
anim("c_trying",30,1,
 {"squash":keys(*sqk,ease="easeInOut"),
  "body":keys((0,{"y":0}),(30,{"y":-4}),ease="easeInOut"),
  "wing":keys((0,{"rotation":-12}),(1,{"rotation":12}),(30,{"rotation":12}))},
 s)
# hopping off the tower after a goal: a happy stretch, eyes closed
s=pose(wing_up=True, eyes_open=False)
anim("c_bounce",10,1,
 {"squash":keys(sq(0,0.9,1.12),sq(5,1.05,0.95),sq(10,1,1),ease="easeOut"),
  "wing":keys((0,{"rotation":-20}),(5,{"rotation":8}),(10,{"rotation":0}),ease="easeOut")},
 s)
data={"armatures":[arm]}
out=json.dumps(data,indent=1)
open(sys.argv[1] + '/plinkplink.json', 'w').write(out+"\n")
