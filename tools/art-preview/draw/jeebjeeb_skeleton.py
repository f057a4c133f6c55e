#!/usr/bin/env python3
# Usage: python3 THIS assets/src/skeletons/elements_db_ske
# Writes jeebjeeb.json: the armature "jeebjeeb" (origin at the feet, ball centre 19 px up, as
# the plinkplink's), its slots dressed in the textures of assets/src/art/jeebjeeb/ and its
# animations. Three of them carry the enemy's own sound events: "j_hurt" ("jeebjeeb_die"),
# "j_jump_sword" ("sword_swoosh") and "j_jump_shield" ("jeebjeeb_shield_block").
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import img, keys, sq, flap
T='elements_jeeb_basic_'
arm={
 "name":"jeebjeeb",
 "bones":[
  {"name":"root"},
  {"name":"squash","parent":"root","x":0,"y":0},
  {"name":"foot_L","parent":"squash","x":-7,"y":1},
  {"name":"foot_R","parent":"squash","x":7,"y":1},
  {"name":"body","parent":"squash","x":0,"y":-19},
  {"name":"wing","parent":"body","x":-14,"y":-2},
  {"name":"eyes","parent":"body","x":7,"y":-4},
  {"name":"mouth","parent":"body","x":13,"y":7},
 ],
 "slots":[
  {"name":"foot_L","bone":"foot_L","displays":[img(T+"foot",0.5,0.5)]},
  {"name":"foot_R","bone":"foot_R","displays":[img(T+"foot",0.5,0.5)]},
  {"name":"wing_up","bone":"wing","displays":[img(T+"wing_up",0.89,0.85)]},
  {"name":"wing_down","bone":"wing","displayIndex":-1,"displays":[img(T+"wing_down",0.89,0.18)]},
  {"name":"body","bone":"body","displays":[img(T+"body",0.5,0.625)]},
  {"name":"eyes_open","bone":"eyes","displays":[img(T+"eyes_open",0.5,0.5)]},
  {"name":"eyes_closed","bone":"eyes","displayIndex":-1,"displays":[img(T+"eyes_closed",0.5,0.5)]},
  {"name":"mouth_frown","bone":"mouth","displays":[img(T+"mouth_frown",0.5,0.5)]},
  {"name":"mouth_open","bone":"mouth","displayIndex":-1,"displays":[img(T+"mouth_open",0.5,0.4)]},
 ],
 "animations":[]
}
def rot(f,r): return (f,{"rotation":r})
def pose(wing_up=True, eyes_open=True, mouth_open=False):
    return {
      "wing_up":[{"frame":0,"displayIndex":0 if wing_up else -1}],
      "wing_down":[{"frame":0,"displayIndex":-1 if wing_up else 0}],
      "eyes_open":[{"frame":0,"displayIndex":0 if eyes_open else -1}],
      "eyes_closed":[{"frame":0,"displayIndex":-1 if eyes_open else 0}],
      "mouth_open":[{"frame":0,"displayIndex":0 if mouth_open else -1}],
      "mouth_frown":[{"frame":0,"displayIndex":-1 if mouth_open else 0}],
    }
def then(slots, frame, **on):
    # from `frame` on, each named slot shows (True) or hides its display
    for slot,shown in on.items():
        slots[slot]=slots[slot]+[{"frame":frame,"displayIndex":0 if shown else -1}]
def anim(name,duration,playTimes,bones,slots,fade=0.1,sound=None):
    a={"name":name,"duration":duration,"playTimes":playTimes,"fadeInTime":fade,"bones":bones,"slots":slots}
    # on frame 1: playback fires the events it passes, never the very first frame
    if sound: a["events"]=[{"frame":1,"name":"soundEvent","sound":sound}]
    arm["animations"].append(a)

# hop up behind the tower: squash, stretch, wings raised, the frown kept
anim("j_bounce_ascend",6,1,
 {"squash":keys(sq(0,1.12,0.86),sq(3,0.9,1.12),sq(6,1,1),ease="easeOut"),
  "wing":keys(rot(0,14),rot(3,-20),rot(6,0),ease="easeOut"),
  "foot_L":keys((0,{"y":0}),(3,{"y":-3}),(6,{"y":0}),ease="easeOut"),
  "foot_R":keys((0,{"y":0}),(3,{"y":-2}),(6,{"y":0}),ease="easeOut")},
 pose(wing_up=True))
# thump down: a heavier squash than the creature's, wings down, a snarl on impact
s=pose(wing_up=False, mouth_open=True); then(s,4,mouth_open=False,mouth_frown=True)
anim("j_bounce_land",6,1,
 {"squash":keys(sq(0,1,1),sq(2,1.18,0.8),sq(6,1,1),ease="easeOut"),
  "wing":keys(rot(0,-12),rot(6,0),ease="easeOut")},
 s, fade=0.2)
# crouch and glare before the leap, holding the pose
s=pose(wing_up=False, mouth_open=True); then(s,5,eyes_open=False,eyes_closed=True)
anim("j_jump_charge",12,1,
 {"squash":keys(sq(0,1,1),sq(8,1.18,0.78),sq(12,1.2,0.77),ease="easeOut"),
  "body":keys(rot(0,0),rot(12,-9),ease="easeOut"),
  "wing":keys(rot(0,0),rot(12,18),ease="easeOut")},
 s)
# climbing: hard, fast bat flaps
s=pose(); flap(s,8,4)
anim("j_jump_ascend",8,0,
 {"squash":keys(sq(0,0.94,1.08),sq(4,1,1),sq(8,0.94,1.08),ease="easeInOut"),
  "body":keys((0,{"y":0}),(4,{"y":1.5}),(8,{"y":0}),ease="easeInOut"),
  "wing":keys(rot(0,-10),rot(4,12),rot(8,-10),ease="easeInOut"),
  "foot_L":keys(rot(0,-10),rot(8,-10)),
  "foot_R":keys(rot(0,10),rot(8,10))},
 s)
# coming down: wings held up, mouth open in a growl, feet reaching for the ground
s=pose(wing_up=True, mouth_open=True)
anim("j_jump_descend",12,0,
 {"squash":keys(sq(0,1.04,0.97),sq(6,0.97,1.03),sq(12,1.04,0.97),ease="easeInOut"),
  "body":keys(rot(0,-3),rot(6,3),rot(12,-3),ease="easeInOut"),
  "wing":keys(rot(0,-8),rot(6,10),rot(12,-8),ease="easeInOut"),
  "foot_L":keys((0,{"y":2}),(6,{"y":3}),(12,{"y":2}),ease="easeInOut"),
  "foot_R":keys((0,{"y":3}),(6,{"y":2}),(12,{"y":3}),ease="easeInOut")},
 s)
# knocked by a shield (or bumped on a wall): a flat jolt, eyes shut, shaking it off
s=pose(wing_up=False, eyes_open=False, mouth_open=True)
then(s,8,eyes_open=True,eyes_closed=False,mouth_open=False,mouth_frown=True)
anim("j_jump_shield",12,1,
 {"squash":keys(sq(0,1.22,0.8),sq(4,0.92,1.08),sq(8,1,1),ease="easeOut"),
  "body":keys(rot(0,0),rot(2,-10),rot(4,8),rot(6,-5),rot(8,2),rot(12,0),ease="easeInOut"),
  "wing":keys(rot(0,-18),rot(12,0),ease="easeOut")},
 s, sound="jeebjeeb_shield_block")
# knocked by a sword: a whole turn about the ball's centre, wings flung up, a yelp
s=pose(wing_up=True, mouth_open=True); then(s,10,mouth_open=False,mouth_frown=True)
anim("j_jump_sword",12,1,
 {"body":keys(rot(0,0),rot(6,-180),rot(12,-360),ease="easeOut"),
  "squash":keys(sq(0,0.88,1.12),sq(6,1.05,0.96),sq(12,1,1),ease="easeOut"),
  "wing":keys(rot(0,-24),rot(12,0),ease="easeOut")},
 s, sound="sword_swoosh")
# struck down: squashed flat, eyes shut for good, a shudder, wings limp
s=pose(wing_up=False, eyes_open=False, mouth_open=True)
anim("j_hurt",16,1,
 {"squash":keys(sq(0,1.3,0.7),sq(4,0.9,1.1),sq(8,1.05,0.95),sq(16,1,1),ease="easeOut"),
  "body":keys(rot(0,0),rot(2,-16),rot(4,14),rot(6,-12),rot(8,9),rot(10,-6),rot(12,3),rot(16,20),ease="easeInOut"),
  "wing":keys(rot(0,-20),rot(16,30),ease="easeOut"),
  "foot_L":keys(rot(0,0),rot(16,-30)),
  "foot_R":keys(rot(0,0),rot(16,30))},
 s, sound="jeebjeeb_die")
# hopping on the bridge: one foot stamps, the body leans onto it
def trample(name, foot, lean):
    other="foot_R" if foot=="foot_L" else "foot_L"
    anim(name,8,1,
     {foot:keys((0,{"y":-5}),(3,{"y":1}),(8,{"y":0}),ease="easeIn"),
      other:keys((0,{"y":0}),(8,{"y":0})),
      "body":keys(rot(0,0),rot(3,lean),rot(8,0),ease="easeOut"),
      "squash":keys(sq(0,1,1),sq(3,1.1,0.9),sq(8,1,1),ease="easeOut")},
     pose(wing_up=False))
trample("j_trample_leftFoot","foot_L",-8)
trample("j_trample_rightFoot","foot_R",8)
data={"armatures":[arm]}
out=json.dumps(data,indent=1)
open(sys.argv[1] + '/jeebjeeb.json', 'w').write(out+"\n")
