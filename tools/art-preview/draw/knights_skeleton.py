#!/usr/bin/env python3
# Usage: python3 THIS assets/src/skeletons/elements_db_ske
# Writes bunntail.json and purrpaw.json: one knight rig per kind (origin at the feet, the rig
# drawn at 0.62 so a knight stands about 54 px tall), its slots dressed in the first starting
# skin (the game dresses every slot from the knight's record) and its animations: the stand,
# dances and dab, the 100-frame charge, the two slides, the jump and its two hits.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import img, keys


def rig(kind, skin, p):
    T = "elements_%s_%s_" % (kind, skin)
    bones = [
        {"name": "root", "scaleX": 0.62, "scaleY": 0.62},
        {"name": "hips", "parent": "root", "x": 0, "y": 0},
        {"name": "body", "parent": "hips", "x": 0, "y": -35},
        {"name": "head", "parent": "body", "x": 0, "y": -30},
        {"name": "ears", "parent": "head", "x": 0, "y": -42},
        {"name": "tail", "parent": "hips", "x": -27, "y": -16},
        {"name": "armR", "parent": "body", "x": 24, "y": -12},
        {"name": "sword", "parent": "armR", "x": 2, "y": 26, "rotation": -20},
        {"name": "armL", "parent": "body", "x": -24, "y": -12},
        {"name": "shield", "parent": "armL", "x": -4, "y": 22},
    ]
    slots = [{"name": "tail", "bone": "tail", "displays": [img(T + "tail", 0.5, 0.5)]}]
    if kind == "purrpaw":
        slots += [
            {"name": "ears_back", "bone": "ears", "displays": [img(T + "ears", 0.5, 1, x=4, y=-2)]},
            {"name": "head_back", "bone": "head", "displays": [img(T + "head", 0.5, 0.8, x=4)]},
        ]
    slots += [
        {"name": "armR", "bone": "armR", "displays": [img(T + "arm", 0.5, 0.12)]},
        {"name": "sword", "bone": "sword", "displays": [img("elements_sword_basic", 0.5, 0.82)]},
        {"name": "body", "bone": "body", "displays": [img(T + "body", 0.5, 0.5)]},
        {"name": "head", "bone": "head", "displays": [img(T + "head", 0.5, 0.8)]},
        {"name": "faceDetail", "bone": "head", "displayIndex": -1,
         "displays": [img(T + "head", 0.5, 0.8)]},
        {"name": "ears", "bone": "ears", "displays": [img(T + "ears", 0.5, 1)]},
        {"name": "armL", "bone": "armL", "displays": [img(T + "arm", 0.5, 0.12)]},
        {"name": "shield", "bone": "shield",
         "displays": [img("elements_shield_basic_" + kind, 0.5, 0.5)]},
    ]
    A = []
    def anim(name, duration, bones, playTimes=1, events=None, fade=None):
        a = {"name": p + name, "duration": duration, "playTimes": playTimes, "bones": bones}
        if events:
            a["events"] = events
        if fade is not None:
            a["fadeInTime"] = fade
        A.append(a)
    still = {"body": keys((0, {"y": 0}))}
    anim("base", 1, still)
    anim("idle_stand", 48, {
        "body": keys((0, {"y": 0}), (24, {"y": -2, "scaleY": 1.03}), (48, {"y": 0}), ease="easeInOut"),
        "ears": keys((0, {"rotation": 0}), (24, {"rotation": 4}), (48, {"rotation": 0}), ease="easeInOut"),
        "tail": keys((0, {"rotation": 0}), (24, {"rotation": -10}), (48, {"rotation": 0}), ease="easeInOut"),
    }, playTimes=0)
    for n, (sway, hop) in enumerate([(10, 6), (-14, 10), (18, 4)], start=1):
        anim("idle_dance%d" % n, 24, {
            "hips": keys((0, {"y": 0}), (6, {"y": -hop}), (12, {"y": 0}), (18, {"y": -hop}), (24, {"y": 0}), ease="easeOut"),
            "body": keys((0, {"rotation": 0}), (6, {"rotation": sway}), (12, {"rotation": 0}), (18, {"rotation": -sway}), (24, {"rotation": 0}), ease="easeInOut"),
            "armR": keys((0, {"rotation": 0}), (12, {"rotation": -60}), (24, {"rotation": 0}), ease="easeInOut"),
            "armL": keys((0, {"rotation": 0}), (12, {"rotation": 60}), (24, {"rotation": 0}), ease="easeInOut"),
        }, playTimes=0)
    anim("idle_dab", 36, {
        "head": keys((0, {"rotation": 0}), (8, {"rotation": 25, "y": 6}), (28, {"rotation": 25, "y": 6}), (36, {"rotation": 0}), ease="easeOut"),
        "armR": keys((0, {"rotation": 0}), (8, {"rotation": -130}), (28, {"rotation": -130}), (36, {"rotation": 0}), ease="easeOut"),
        "armL": keys((0, {"rotation": 0}), (8, {"rotation": -70}), (28, {"rotation": -70}), (36, {"rotation": 0}), ease="easeOut"),
    }, playTimes=0)
    # The charge: held still at the pull (frame = pull in px); the knight crouches on its spring.
    anim("jump_charge", 100, {
        "hips": keys((0, {"y": 0, "scaleY": 1}), (99, {"y": 0, "scaleY": 0.72})),
        "ears": keys((0, {"rotation": 0}), (99, {"rotation": -12})),
        "armR": keys((0, {"rotation": 0}), (99, {"rotation": 35})),
        "armL": keys((0, {"rotation": 0}), (99, {"rotation": -35})),
    }, fade=0)
    if kind == "bunntail":
        # The tutorial's lesson knight: crouched on a well-drawn spring, trembling, held there.
        a = {"name": "tutorial_charge_still", "duration": 12, "playTimes": 0, "fadeInTime": 0, "bones": {
            "hips": keys((0, {"y": 0, "scaleY": 0.8}), (6, {"y": 0, "scaleY": 0.77}), (12, {"y": 0, "scaleY": 0.8}), ease="easeInOut"),
            "ears": keys((0, {"rotation": -9}), (6, {"rotation": -12}), (12, {"rotation": -9}), ease="easeInOut"),
            "armR": keys((0, {"rotation": 28})),
            "armL": keys((0, {"rotation": -28})),
        }}
        A.append(a)
    for side, lean in (("slide_L", -12), ("slide_R", 12)):
        anim(side, 8, {
            "body": keys((0, {"rotation": 0}), (3, {"rotation": lean}), (8, {"rotation": 0}), ease="easeOut"),
            "hips": keys((0, {"y": 0}), (3, {"y": -4}), (8, {"y": 0}), ease="easeOut"),
        })
    anim("jump_shield", 12, {
        "hips": keys((0, {"scaleY": 1.2}), (6, {"scaleY": 1}), ease="easeOut"),
        "armL": keys((0, {"rotation": 0}), (6, {"rotation": 150})),
        "ears": keys((0, {"rotation": 0}), (6, {"rotation": 15}), (12, {"rotation": 0})),
    }, events=[{"frame": 0, "name": "soundEvent", "sound": "jump_swoosh"}])
    anim("jump_shield_hit_normal", 12, {
        "armL": keys((0, {"rotation": 150}), (3, {"rotation": 170}), (12, {"rotation": 0}), ease="easeOut"),
        "shield": keys((0, {"scaleX": 1.2, "scaleY": 1.2}), (6, {"scaleX": 1, "scaleY": 1})),
    }, events=[{"frame": 0, "name": "soundEvent", "sound": "boost"}])
    anim("jump_sword_hit_normal", 12, {
        "armR": keys((0, {"rotation": 0}), (3, {"rotation": -160}), (8, {"rotation": 20}), (12, {"rotation": 0}), ease="easeOut"),
    }, events=[{"frame": 1, "name": "soundEvent", "sound": "sword_swoosh"}])
    return {"armatures": [{"name": kind, "bones": bones, "slots": slots,
                           "defaultAnimation": p + "idle_stand", "animations": A}]}

for kind, skin, p in (("bunntail", "gubby", "b_"), ("purrpaw", "quillon", "p_")):
    out = json.dumps(rig(kind, skin, p), indent=1)
    open(sys.argv[1] + "/" + kind + ".json", "w").write(out + "\n")
