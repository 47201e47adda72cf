#!/usr/bin/env python3
"""Writes the starter set of level files into content/levels/.

Four simple course families take turns (a lane, a slalom, gates, a box field); each level
is a little longer and narrower than the one before. Hand-made levels can replace any file:
the game only reads the JSON. Run from the repository root: tools/make_levels.py
"""

import json
import math
import pathlib
import re

LEVELS = 80
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "levels"
FLOORS = ["asphalt", "concrete", "sand", "grass"]


def r(value):
    return round(value, 2)


def vec(x, y, z):
    return [r(x), r(y), r(z)]


def lane_walls(length, half_width, kind="cone", start=4.0, gap=None):
    """Two rows of cones (or barriers) along the lane edges, open over `gap` (z from, to)."""
    spacing = 4.0 if kind == "cone" else 2.2
    spans = [(start, length)] if gap is None else [(start, gap[0]), (gap[1], length)]
    walls = []
    for begin, end in spans:
        count = max(2, int((end - begin) / spacing) + 1)
        for side in (-1, 1):
            walls.append({
                "kind": kind,
                "row": {"from": vec(side * half_width, 0, begin),
                        "to": vec(side * half_width, 0, end),
                        "count": count},
                **({"yaw": 90} if kind == "barrier" else {}),
            })
    return walls


# Lanes from the third one on have a crossing halfway: a car loops through both walls'
# gaps, across the lane one way and back the other, and the player times the dash.
TRAFFIC_FROM = 8
TRAFFIC_COLORS = [[0.9, 0.2, 0.2], [0.2, 0.45, 0.9], [0.95, 0.8, 0.15], [0.3, 0.75, 0.35]]


def crossing(index, t, z):
    reach = 16.0
    route = [vec(-reach, 0, z - 4), vec(reach, 0, z - 4), vec(reach + 4, 0, z),
             vec(reach, 0, z + 4), vec(-reach, 0, z + 4), vec(-reach - 4, 0, z)]
    return {"route": route, "speed": r(4 + 4 * t), "turn": 3, "arrival": 2.5,
            "color": TRAFFIC_COLORS[(index // 4) % len(TRAFFIC_COLORS)]}


def lane(index, t):
    length = 40 + 140 * t
    half = 4.0 - 1.6 * t
    if index < TRAFFIC_FROM:
        return length, lane_walls(length, half), "Straight lane"
    z = round(length / 2)
    return (length, lane_walls(length, half, gap=(z - 7, z + 7)), "Crossing",
            [crossing(index, t, z)])


def slalom(index, t):
    length = 50 + 130 * t
    half = 5.0 - 1.5 * t
    gates = max(3, int(length / 14))
    obstacles = lane_walls(length, half, "barrier" if index % 2 else "cone")
    obstacles.append({
        "kind": "cone",
        "row": {"from": vec(0, 0, 14), "to": vec(0, 0, length - 8), "count": gates,
                "zigzag": r(half * 0.35)},
    })
    return length, obstacles, "Slalom"


def gates(index, t):
    length = 60 + 120 * t
    half = 5.0 - 1.2 * t
    obstacles = lane_walls(length, half, "barrier")
    gap = 3.6 - 1.0 * t
    z = 14.0
    side = 1
    while z < length - 8:
        centre = side * (half - gap / 2 - 0.3) * 0.6
        left_edge, right_edge = centre - gap / 2, centre + gap / 2
        obstacles.append({"kind": "box", "position": vec((-half + left_edge) / 2, 0, z),
                          "size": vec(max(0.5, left_edge + half - 0.4), 1.0, 0.6)})
        obstacles.append({"kind": "box", "position": vec((half + right_edge) / 2, 0, z),
                          "size": vec(max(0.5, half - right_edge - 0.4), 1.0, 0.6)})
        z += 18 - 4 * t
        side = -side
    return length, obstacles, "Gates"


def box_field(index, t):
    length = 60 + 110 * t
    half = 5.5 - 1.0 * t
    obstacles = lane_walls(length, half)
    z = 16.0
    k = 0
    while z < length - 10:
        x = math.sin(k * 2.3 + index) * (half - 1.5)
        obstacles.append({"kind": "box", "position": vec(x, 0, z), "yaw": (k * 37) % 90,
                          "size": vec(1.2, 1.2, 1.2)})
        z += 12 - 3 * t
        k += 1
    return length, obstacles, "Box field"


FAMILIES = [lane, slalom, gates, box_field]


def level(index):
    t = index / (LEVELS - 1)
    length, obstacles, family, *traffic = FAMILIES[index % len(FAMILIES)](index, t)
    finish_z = length + 4
    data = {
        "level": index + 1,
        "name": f"{family} {index // len(FAMILIES) + 1}",
        "floor_texture": FLOORS[index % len(FLOORS)],
        "spawn": vec(0, 0.1, 0),
        "map_camera": {"position": vec(0, max(35, 0.75 * finish_z), finish_z / 2),
                       "rotation": vec(90, 0, 0)},
        "obstacles": obstacles,
        "finish": {"position": vec(0, 1.5, finish_z), "size": vec(8, 3, 4)},
        "markers": {
            "guide": [{"mesh": "arrow", "position": vec(0, 0.02, z), "color": [1, 1, 1]}
                      for z in (8, finish_z / 2)],
            "guide_alt": [{"mesh": "arrow", "position": vec(0, 0.02, 8),
                           "color": [0.3, 0.9, 0.4]}],
            "completed": [{"mesh": "flag", "position": vec(0, 0, finish_z + 3),
                           "color": [0.3, 0.9, 0.4]}],
        },
    }
    if traffic:
        data["traffic"] = traffic[0]
    if index < 3:
        data["tutorial_zones"] = [{"position": vec(0, 1.5, 10), "size": vec(8, 3, 2)}]
    return data


def to_text(data):
    """JSON with every list of numbers on one line, as a designer would write it."""
    text = json.dumps(data, indent=2)
    numbers = re.compile(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]")
    return numbers.sub(lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                       text) + "\n"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for index in range(LEVELS):
        path = OUT / f"level_{index + 1:02d}.json"
        path.write_text(to_text(level(index)))
    print(f"wrote {LEVELS} levels to {OUT}")


if __name__ == "__main__":
    main()
