#!/usr/bin/env python3
# Usage: python3 THIS assets/src/skeletons/elements_db_ske
# Writes bridge.json: the drawbridge's sections "deckL", "deckR" (two bricks each) and "pillar"
# (one column), origin at the middle of the section's top edge, each damage slot listing its
# base display then its cracks; their animations "base", "tremble", "collapse" (the bricks drop
# and fade) and "repair" (they rise back whole); and "springGauge", the coil held at a frame of
# "charge" (0 loose to 99 fully drawn).
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import img, keys


def section(name, slots, cracks, collapseSound, repairSound):
    bones = [{"name": "root"}]
    S = []
    for slot, x in slots:
        bones.append({"name": slot, "parent": "root", "x": x, "y": 0})
        base = slot if name == "pillar" else name + "_" + slot
        S.append({"name": slot, "bone": slot,
                  "displays": [img(base + ("" if c == 0 else "_crack%d" % c), 0.5, 0)
                               for c in range(cracks + 1)]})
    drop = {s: keys((0, {"y": 0, "rotation": 0}), (14, {"y": 120, "rotation": (8 if x > 0 else -8)}), ease="easeIn")
            for s, x in slots}
    fade = {s: keys((0, {"alpha": 1}), (10, {"alpha": 1}), (14, {"alpha": 0})) for s, _ in slots}
    rise = {s: keys((0, {"y": 60}), (18, {"y": 0}), ease="easeOutBack") for s, _ in slots}
    show = {s: keys((0, {"alpha": 0}), (6, {"alpha": 1})) for s, _ in slots}
    shake = {s: keys((0, {"x": 0}), (2, {"x": -2}), (4, {"x": 2}), (6, {"x": -1}), (8, {"x": 0})) for s, _ in slots}
    still = {s: keys((0, {"y": 0})) for s, _ in slots}
    A = [
        {"name": "base", "duration": 1, "bones": still,
         "slots": {s: keys((0, {"alpha": 1})) for s, _ in slots}},
        {"name": "tremble", "duration": 8, "bones": shake},
        {"name": "collapse", "duration": 14, "bones": drop, "slots": fade,
         "events": [{"frame": 0, "name": "soundEvent", "sound": collapseSound}]},
        {"name": "repair", "duration": 18, "bones": rise, "slots": show,
         "events": [{"frame": 0, "name": "soundEvent", "sound": repairSound},
                    {"frame": 16, "name": "soundEvent", "sound": "bridge_stub"}]},
    ]
    return {"name": name, "bones": bones, "slots": S, "defaultAnimation": "base", "animations": A}

arms = [
    section("deckL", [("brickL", -28.35), ("brickR", 28.35)], 3, "bridge_collapse_deck", "bridge_repair_deck"),
    section("deckR", [("brickL", -28.35), ("brickR", 28.35)], 3, "bridge_collapse_deck", "bridge_repair_deck"),
    section("pillar", [("pillar", 0)], 2, "bridge_collapse_pillar", "bridge_repair"),
    {"name": "springGauge",
     "bones": [{"name": "root"}, {"name": "coil", "parent": "root"}, {"name": "cap", "parent": "root", "y": -48}],
     "slots": [
         {"name": "coil", "bone": "coil", "displays": [img("elements_elements_spring_gauge_coil", 0.5, 1)]},
         {"name": "cap", "bone": "cap", "displays": [img("elements_elements_spring_gauge_cap", 0.5, 1)]},
     ],
     "animations": [{"name": "charge", "duration": 100, "playTimes": 1, "fadeInTime": 0, "bones": {
         "coil": keys((0, {"scaleY": 1}), (99, {"scaleY": 0.35})),
         "cap": keys((0, {"y": 0}), (99, {"y": 31})),
     }}]},
]
out = json.dumps({"armatures": arms}, indent=1)
open(sys.argv[1] + "/bridge.json", "w").write(out + "\n")
