#!/usr/bin/env python3
"""Turns house-bench's layout file into the gloam scene bench/house/houseBench.json.

Usage: make_scene.py LAYOUT.txt > houseBench.json

Every box of the layout becomes a static BoxCollider (its rotation about Z as the roll), the
waypoints the player's walk, the agents, triggers and tweeners objects with the bench's
components (bench/house/house_components.cpp). Everything lives under one root, "House", so that
the benchmark can lay several houses side by side for its scaling runs.
"""
import json
import math
import sys


def rounded(values):
    return [round(v, 6) for v in values]


def main(path):
    boxes, waypoints, triggers, agents, tweeners = [], [], [], [], []
    for line in open(path):
        f = line.split()
        if not f or f[0].startswith('#'):
            continue
        kind, rest = f[0], f[1:]
        if kind == 'box':
            name, (cx, cy, cz, hx, hy, hz, rz) = rest[0], map(float, rest[1:8])
            boxes.append({"name": name, "layer": "Default", "position": rounded([cx, cy, cz]),
                          "rotation": [0, 0, round(math.degrees(rz), 6)],
                          "components": [{"type": "BoxCollider", "size": rounded([2 * hx, 2 * hy, 2 * hz])}]})
        elif kind == 'waypoint':
            x, z = map(float, rest[1:3])
            waypoints.append(rounded([x, 0, z]))
        elif kind == 'trigger':
            i, (x, y, z) = rest[0], map(float, rest[1:4])
            triggers.append({"name": "Trigger " + i, "layer": "Ignore Raycast", "position": rounded([x, y, z]),
                             "components": [{"type": "BoxCollider", "size": [2, 2, 2], "volume": True},
                                            {"type": "HouseTrigger"}]})
        elif kind == 'agent':
            i, (x, y, z) = rest[0], map(float, rest[1:4])
            agents.append({"name": "Agent " + i, "layer": "Water", "position": rounded([x, y, z]),
                           "components": [{"type": "CharacterMover", "center": [0, 0.9, 0], "radius": 0.4,
                                           "height": 1.8, "stepHeight": 0.3, "maxSlope": 45},
                                          {"type": "HouseAgent", "index": int(i), "target": "House/Player"}]})
        elif kind == 'tweener':
            i, v = rest[0], list(map(float, rest[1:8]))
            tweeners.append({"name": "Tweener " + i, "position": rounded(v[0:3]),
                             "components": [{"type": "HouseTweener", "a": rounded(v[0:3]), "b": rounded(v[3:6]),
                                             "halfPeriod": round(v[6], 6)}]})
    player = {"name": "Player", "tag": "Player", "layer": "TransparentFX", "position": [-12, 0.1, -12],
              "components": [{"type": "CharacterMover", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8,
                              "stepHeight": 0.3, "maxSlope": 45},
                             {"type": "HouseWalker", "waypoints": waypoints, "pivot": "House/Player/Pivot"},
                             {"type": "HouseProbe", "pivot": "House/Player/Pivot"}],
              "children": [{"name": "Pivot", "position": [0, 1.6, 0]}]}
    hud = {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "HouseHud", "player": "House/Player",
                                                                  "pivot": "House/Player/Pivot",
                                                                  "frameText": "Canvas/Frame",
                                                                  "placeText": "Canvas/Place"}],
           "children": [
               {"name": "Frame", "components": [
                   {"type": "UIRect", "anchorFrom": [0, 1], "anchorTo": [0, 1], "pivot": [0, 1],
                    "offset": [20, -20], "size": [400, 40]},
                   {"type": "Text", "fontSize": 24}]},
               {"name": "Place", "components": [
                   {"type": "UIRect", "anchorFrom": [0, 1], "anchorTo": [0, 1], "pivot": [0, 1],
                    "offset": [20, -60], "size": [400, 40]},
                   {"type": "Text", "fontSize": 24}]}]}
    house = {"name": "House", "children": [{"name": "Level", "children": boxes}, player,
                                           {"name": "Agents", "children": agents},
                                           {"name": "Triggers", "children": triggers},
                                           {"name": "Tweeners", "children": tweeners}]}
    scene = {"name": "houseBench", "navigation": {"cellSize": 0.25, "cellHeight": 0.2, "agentHeight": 1.8,
                                                  "agentRadius": 0.4, "agentMaxClimb": 0.4, "agentMaxSlope": 45,
                                                  "regionMinSize": 8, "regionMergeSize": 20, "edgeMaxLength": 12,
                                                  "edgeMaxError": 1.3, "vertsPerPoly": 6,
                                                  "detailSampleDistance": 6, "detailSampleMaxError": 1},
             "objects": [house, hud]}
    sys.stdout.write(Written(scene) + "\n")


def Written(value, depth=0):
    """JSON with one line per leaf object (a box, a trigger, an agent, a tweener), so that the
    file reads like a list of the level's things."""
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(value, dict) and any(isinstance(v, (dict, list)) and k in ("objects", "children")
                                       for k, v in value.items()):
        items = [inner + json.dumps(k) + ": " + Written(v, depth + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and isinstance(value[0], dict):
        return "[\n" + ",\n".join(inner + Written(v, depth + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value)


if __name__ == '__main__':
    main(sys.argv[1])
