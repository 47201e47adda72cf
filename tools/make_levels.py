#!/usr/bin/env python3
"""Writes the 80 level files into content/levels/.

Each level is one course of a driving-school family (lanes, slaloms, gates, bends, a U-turn,
a three-point turn, reversing into a bay, parallel parking, a roundabout, a narrow bridge,
crossings with traffic, mixed finales). A course is laid out from the path a careful driver
takes: the reference route written into the file. The obstacles are then placed beside it,
each pushed back until the car's body, swept along the route, keeps the level's clearance
from it, and the course is closed all round so it cannot be left. Difficulty rises with the
level: less clearance, longer courses, more turning and reversing, with a breather now and
then. Run from the repository root: tools/make_levels.py
"""

import json
import math
import pathlib
import re

LEVELS = 80
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "levels"

# The car's body about its rear axle: 0.55 m behind it, 3.05 m ahead, 0.8 m to each side.
BODY_BACK, BODY_FRONT, BODY_SIDE = 0.55, 3.05, 0.8
CONE_R = 0.225
STEP = 0.5


def r(value):
    return round(value, 2)


def vec(x, z, y=0.0):
    return [r(x), r(y), r(z)]


class Path:
    """The rear axle's way: samples (x, z, heading, reverse, speed); heading 0 is +Z and
    grows clockwise seen from above, as a yaw does."""

    def __init__(self, x=0.0, z=0.0):
        self.x, self.z, self.h = x, z, 0.0
        self.samples = [(x, z, 0.0, False, 0.0)]
        self.stops = []

    def _move(self, length, turn, speed, reverse):
        steps = max(1, int(math.ceil(length / STEP)))
        ds = length / steps
        dh = turn / steps
        sign = -1.0 if reverse else 1.0
        for _ in range(steps):
            self.h += dh / 2
            self.x += sign * math.sin(self.h) * ds
            self.z += sign * math.cos(self.h) * ds
            self.h += dh / 2
            self.samples.append((self.x, self.z, self.h, reverse, speed))

    def straight(self, length, speed, reverse=False):
        self._move(length, 0.0, speed, reverse)
        return self

    def arc(self, radius, degrees, speed, reverse=False):
        """Turns the heading by `degrees` (positive: to the right) on a circle of `radius`."""
        turn = math.radians(degrees)
        length = abs(turn) * radius
        self._move(length, turn, speed, reverse)
        return self

    def shift(self, width, speed, degrees=18.0):
        """Moves over sideways by `width` metres (positive: to the right) on two arcs."""
        turn = math.radians(degrees)
        radius = abs(width) / (2 * (1 - math.cos(turn)))
        side = 1 if width > 0 else -1
        return self.arc(radius, side * degrees, speed).arc(radius, -side * degrees, speed)

    def yield_here(self):
        self.stops.append(len(self.samples) - 1)
        return self

    def route(self):
        """Route points every 2 m or so, with each change of gear and yield kept."""
        out = []
        last = None
        for i, (x, z, h, rev, speed) in enumerate(self.samples):
            nxt = self.samples[i + 1] if i + 1 < len(self.samples) else None
            cusp = nxt is not None and nxt[3] != rev
            if i == 0 or nxt is None or cusp or i in self.stops or \
                    math.hypot(x - last[0], z - last[1]) >= 2.0:
                gear_speed = (nxt[4] if nxt else speed) or 3.0
                gear = nxt[3] if nxt else rev
                point = {"point": vec(x, z), "speed": r(gear_speed)}
                if gear:
                    point["gear"] = "reverse"
                if i in self.stops:
                    point["yield"] = True
                out.append(point)
                last = (x, z)
        return out


def body_gap(path_samples, px, pz, radius):
    """Least room between the car's body at any pose of the path and a circle."""
    best = 1e9
    for x, z, h, _, _ in path_samples:
        dx, dz = px - x, pz - z
        if dx * dx + dz * dz > 49.0:
            continue
        s, c = math.sin(h), math.cos(h)
        along = dx * s + dz * c
        across = dx * c - dz * s
        ea = max(-BODY_BACK - along, 0.0, along - BODY_FRONT)
        ec = max(abs(across) - BODY_SIDE, 0.0)
        best = min(best, math.hypot(ea, ec) - radius)
    return best


class Course:
    def __init__(self, path, clearance):
        self.path = path
        self.clearance = clearance
        self.obstacles = []
        self.traffic = []

    def place(self, kind, x, z, nx=0.0, nz=0.0, radius=CONE_R, push=True, **extra):
        """An obstacle at (x, z); pushed along (nx, nz) until the swept body clears it."""
        for _ in range(60):
            if body_gap(self.path.samples, x, z, radius) >= self.clearance:
                entry = {"kind": kind, "position": vec(x, z)}
                entry.update(extra)
                self.obstacles.append(entry)
                return True
            if not push or (nx == 0.0 and nz == 0.0):
                return False
            x += nx * 0.1
            z += nz * 0.1
        return False

    def walls(self, offset, spacing, start, end):
        """Barriers along both sides of the path from `start` to `end` metres, `offset`
        metres from it: a bridge's railings."""
        samples = self.path.samples
        travelled = 0.0
        next_at = start
        for i, (x, z, h, rev, _) in enumerate(samples):
            if i:
                travelled += math.hypot(x - samples[i - 1][0], z - samples[i - 1][1])
            if travelled < next_at or travelled > end:
                continue
            next_at = travelled + spacing
            for side in (-1, 1):
                nx, nz = math.cos(h) * side, -math.sin(h) * side
                self.place("barrier", x + nx * offset, z + nz * offset, nx, nz, radius=0.7,
                           yaw=r(math.degrees(h) + 90), size=[1.2, 1.0, 0.4])

    def seal(self, offset, kind="cone", skip=None, wide=None):
        """Closes the course all round: obstacles on the edge of the ground within `offset`
        of the path, start and finish included, each near enough to the next that no gap
        lets the car through (cones at most 1.6 m apart, barriers 2.2 m, gaps under the
        car's 1.6 m width). `wide` is (first sample, last sample, offset): a stretch where
        the edge keeps farther off, as a manoeuvre swings the body round."""
        spread = 0.8 if kind == "cone" else 1.1
        # Room behind the spawn: the car may stand a little back before the level starts.
        x0, z0, h0 = self.path.samples[0][:3]
        samples = [(x0 - math.sin(h0) * d, z0 - math.cos(h0) * d, offset) for d in (1.5, 1.0, 0.5)]
        for i, (x, z, *_) in enumerate(self.path.samples):
            o = offset
            if wide is not None:
                # Easing out over 5 m each end keeps the edge smooth, and so without gaps.
                share = min(1.0, max(0.0, min(i - wide[0], wide[1] - i) / 10 + 1))
                o = offset + (wide[2] - offset) * share
            samples.append((x, z, o))
        buckets = {}
        for x, z, o in samples:
            buckets.setdefault((int(math.floor(x / 2)), int(math.floor(z / 2))), []).append((x, z, o))
        reach = int(math.ceil(max(o for _, _, o in samples) / 2)) + 1

        def inside(px, pz):
            """How far inside the ground within reach of the path the point lies."""
            bx, bz = int(math.floor(px / 2)), int(math.floor(pz / 2))
            best = -1e9
            for i in range(bx - reach, bx + reach + 1):
                for j in range(bz - reach, bz + reach + 1):
                    for x, z, o in buckets.get((i, j), ()):
                        best = max(best, o - math.hypot(px - x, pz - z))
            return best

        chosen = {}

        def crowded(px, pz):
            bx, bz = int(math.floor(px)), int(math.floor(pz))
            for i in range(bx - 2, bx + 3):
                for j in range(bz - 2, bz + 3):
                    for x, z in chosen.get((i, j), ()):
                        if (px - x) ** 2 + (pz - z) ** 2 < spread * spread:
                            return True
            return False

        standing = list(self.obstacles)
        for x, z, o in samples:
            for a in range(0, 360, 8):
                nx, nz = math.cos(math.radians(a)), math.sin(math.radians(a))
                px, pz = x + nx * o, z + nz * o
                if crowded(px, pz) or inside(px, pz) > 0.1:
                    continue
                if skip and skip(px, pz):
                    continue
                if any(footprint_gap(o, px, pz) < 0.05 for o in standing):
                    continue
                chosen.setdefault((int(math.floor(px)), int(math.floor(pz))), []).append((px, pz))
                if kind == "cone":
                    self.place("cone", px, pz, nx, nz)
                else:
                    self.place("barrier", px, pz, nx, nz, radius=0.7,
                               yaw=r(math.degrees(math.atan2(nx, nz))), size=[1.2, 1.0, 0.4])

    def box(self, x, z, w, d, yaw=0.0, color=None, push=False):
        extra = {"size": [r(w), 1.0, r(d)], "yaw": r(yaw)}
        if color:
            extra["color"] = color
        return self.place("box", x, z, radius=math.hypot(w, d) / 2, push=push, **extra)

    def box_exact(self, x, z, w, d, yaw=0.0, color=None):
        """A box that must stand where it is: the route is laid to clear it."""
        entry = {"kind": "box", "position": vec(x, z), "size": [r(w), 1.0, r(d)], "yaw": r(yaw)}
        if color:
            entry["color"] = color
        self.obstacles.append(entry)


def footprint_gap(o, px, pz):
    """How far a point is from an obstacle's footprint on the ground."""
    x, z = o["position"][0], o["position"][2]
    if o["kind"] == "cone":
        return math.hypot(px - x, pz - z) - CONE_R
    w, _, d = o.get("size", [2, 1, 0.5] if o["kind"] == "barrier" else [1, 1, 1])
    h = math.radians(o.get("yaw", 0.0))
    dx, dz = px - x, pz - z
    along_x = dx * math.cos(h) - dz * math.sin(h)
    along_z = dx * math.sin(h) + dz * math.cos(h)
    ex, ez = max(abs(along_x) - w / 2, 0.0), max(abs(along_z) - d / 2, 0.0)
    return math.hypot(ex, ez)


def lerp(a, b, t):
    return a + (b - a) * t


# Each family lays its path and obstacles for a difficulty t from 0 to 1.

def lane(t, k):
    if k >= 19:
        # Later lanes cross a road with traffic halfway.
        return crossing(t, k)
    run = lerp(50, 150, t)
    p = Path().straight(10, 4)
    if k == 0:
        p.straight(run, 6)
    else:
        # Changes of lane, more of them later on, so the lane asks for the wheel too.
        changes = 1 + int(t * 2.5)
        side = 1 if k % 2 else -1
        for i in range(changes):
            p.straight(run / changes - 14, lerp(6, 8, t)).shift(side * 2.5, 5)
            side = -side
        p.straight(7, lerp(6, 8, t))
    p.straight(8, 4)
    c = Course(p, lerp(2.4, 0.9, t))
    c.seal(BODY_SIDE + c.clearance + CONE_R)
    return c


def bend(t, k):
    side = 1 if k % 2 else -1
    p = Path().straight(12, 5)
    for i in range(1 + int(t * 4 + 0.3)):
        p.arc(lerp(16, 8, t), side * lerp(45, 80, t), 3.5).straight(lerp(10, 6, t), 5)
        side = -side
    p.straight(8, 4)
    c = Course(p, lerp(1.8, 0.7, t))
    c.seal(BODY_SIDE + c.clearance + CONE_R)
    return c


def slalom(t, k):
    gap = lerp(14, 10, t)
    amp = lerp(2.6, 1.9, t)
    cones = 2 + int(t * 8)
    p = Path().straight(10, 4)
    for i in range(cones):
        sign = 1 if i % 2 == 0 else -1
        # Half a wave each side: out and back round one cone.
        p.arc(gap / 2 / math.sin(math.radians(30)) / 2, sign * 30, 3.0)
        p.arc(gap / 2 / math.sin(math.radians(30)) / 2, -sign * 60, 3.0)
        p.arc(gap / 2 / math.sin(math.radians(30)) / 2, sign * 30, 3.0)
    p.straight(8, 4)
    c = Course(p, lerp(1.4, 0.55, t))
    # A cone inside each swing, as near as the clearance lets it stand.
    wave = len(p.samples) // cones if cones else 1
    for i in range(cones):
        part = p.samples[i * wave:(i + 1) * wave]
        x, z, h = max(part, key=lambda s: abs(s[0]))[:3]
        inward = -1.0 if x > 0 else 1.0
        off = BODY_SIDE + c.clearance + CONE_R
        c.place("cone", x + inward * off, z, inward, 0.0)
    # The edge runs close enough past each cone that the car cannot pass it on the wrong side.
    c.seal(BODY_SIDE + c.clearance + CONE_R + 1.5, kind="barrier" if k % 2 else "cone")
    return c


def gates(t, k):
    p = Path().straight(10, 4)
    n = 2 + int(t * 7)
    side = 1
    for i in range(n):
        shift = lerp(10, 16, t)
        p.arc(lerp(22, 12, t), side * 25, 3.5).arc(lerp(22, 12, t), -side * 25, 3.5)
        p.straight(shift - 8, 4)
        side = -side
    p.straight(8, 4)
    c = Course(p, lerp(1.8, 0.5, t))
    travelled = 0.0
    s = p.samples
    next_gate = 14.0
    for i in range(1, len(s)):
        travelled += STEP
        if travelled >= next_gate and travelled < len(s) * STEP - 10:
            next_gate += lerp(12, 9, t)
            x, z, h = s[i][0], s[i][1], s[i][2]
            for side in (-1, 1):
                nx, nz = math.cos(h) * side, -math.sin(h) * side
                off = BODY_SIDE + c.clearance + CONE_R
                c.place("cone", x + nx * off, z + nz * off, nx, nz, color=[0.2, 0.45, 0.95])
    # Close enough outside the gates that no car fits round one.
    c.seal(BODY_SIDE + c.clearance + 2 * CONE_R + 1.4, kind="barrier")
    return c


def s_bend(t, k):
    radius = lerp(14, 7, t)
    p = Path().straight(10, 4)
    side = 1 if k % 2 else -1
    for i in range(2 + int(t * 3)):
        p.arc(radius, side * lerp(60, 90, t), 3.0)
        side = -side
    p.straight(8, 4)
    c = Course(p, lerp(1.6, 0.6, t))
    c.seal(BODY_SIDE + c.clearance + CONE_R, kind="barrier")
    return c


def u_turn(t, k):
    radius = lerp(9, 5.5, t)
    p = Path().straight(lerp(20, 50, t), 5).arc(radius, -180, 2.5).straight(lerp(20, 50, t), 5)
    c = Course(p, lerp(1.5, 0.6, t))
    c.seal(BODY_SIDE + c.clearance + CONE_R)
    return c


def three_point(t, k):
    # Up a dead-end road, round in three moves (a wide forward turn, a short reverse, then
    # forward) and back down the road beside it; a wall between the two keeps the turn
    # from being skipped.
    run = lerp(16, 30, t)
    p = Path().straight(run, 4)
    turn = len(p.samples)
    p.arc(11, -90, 1.5)
    p.arc(4.2, -90, 1.2, reverse=True)
    turned = len(p.samples)
    p.straight(p.z - 16, 4)
    c = Course(p, lerp(1.3, 0.5, t))

    # Round the turn the edge keeps clear of the body's nose and tail as they swing.
    c.seal(BODY_SIDE + c.clearance + CONE_R, kind="barrier",
           wide=(turn + 10, turned + 6, BODY_FRONT + c.clearance + 1.2))
    return c


def reverse_bay(t, k):
    radius = lerp(6, 4.6, t)
    run = lerp(18, 40, t)
    p = Path().straight(run, 4)
    backing = len(p.samples)
    p.arc(radius, -90, 1.2, reverse=True).straight(lerp(1.5, 2.5, t), 1.0, reverse=True)
    c = Course(p, lerp(0.9, 0.45, t))
    x, z, h = p.samples[-1][:3]
    depth = 5.0
    half = BODY_SIDE + c.clearance + 0.3
    for side in (-1, 1):
        c.place("barrier", x + 1.2, z + side * (half + 0.2), 0, side, radius=0.7, yaw=0,
                size=[depth, 1.0, 0.4], color=[0.95, 0.95, 0.95])
    c.place("barrier", x + BODY_BACK + c.clearance + 0.6, z, 1, 0, radius=0.7,
            size=[0.4, 1.0, 2 * half + 0.4])
    # Backing in, the nose swings out: round the bay the edge keeps clear of it.
    c.seal(BODY_SIDE + c.clearance + CONE_R + 1.0,
           wide=(backing - 8, len(p.samples), BODY_FRONT + c.clearance + 1.2))
    return c


def parked_clear(course, x, z, w=1.8, d=4.3):
    """Whether a parked car at (x, z), facing along Z, keeps the clearance from the body."""
    points = []
    for i in range(7):
        f = i / 6
        points += [(x - w / 2 + w * f, z - d / 2), (x - w / 2 + w * f, z + d / 2)]
    for i in range(15):
        f = i / 14
        points += [(x - w / 2, z - d / 2 + d * f), (x + w / 2, z - d / 2 + d * f)]
    return all(body_gap(course.path.samples, px, pz, 0.0) >= course.clearance
               for px, pz in points)


def parallel(t, k):
    offset = 2.7
    radius = lerp(6.5, 5.2, t)
    phi = math.degrees(math.acos(1 - offset / (2 * radius)))
    run = lerp(22, 44, t)
    p = Path().straight(run, 4)
    backing = len(p.samples)
    p.arc(radius, -phi, 1.0, reverse=True).arc(radius, phi, 1.0, reverse=True)
    p.straight(0.8, 0.8, reverse=True)
    c = Course(p, lerp(1.0, 0.4, t))
    x, z = p.samples[-1][0], p.samples[-1][1]
    # The parked cars close in on the space until only the clearance is left.
    red, blue = [0.85, 0.2, 0.2], [0.25, 0.4, 0.85]
    back = z - BODY_BACK - 2.15
    while not parked_clear(c, x, back):
        back -= 0.1
    front = z + BODY_FRONT + 2.15
    while not parked_clear(c, x, front):
        front += 0.1
    c.box_exact(x, back, 1.8, 4.3, color=red)
    c.box_exact(x, front, 1.8, 4.3, color=blue)
    c.box_exact(x, back - 5.5, 1.8, 4.3, color=blue)
    c.seal(BODY_SIDE + c.clearance + CONE_R + 1.0,
           wide=(backing - 8, len(p.samples), BODY_FRONT + c.clearance + 1.2))
    return c


def roundabout(t, k):
    ring = lerp(11, 8, t)
    exits = 0 if t <= 0.2 else [-90, 90, 180][k % 3] if t <= 0.6 else [90, 180][k % 2]
    p = Path().straight(lerp(14, 24, t), 4.5)
    p.arc(6, 50, 2.5)
    around = 100 + (90 if exits == -90 else 0) + (-90 + 360 if exits == 90 else 0)
    around = {0: 100, -90: 190, 90: 280, 180: 280}[exits]
    p.arc(ring, -around, 2.5)
    p.arc(6, 50 + (around - 100) - {0: 0, -90: 90, 90: 180, 180: 180}[exits] * 0, 2.5)
    p.straight(lerp(14, 24, t), 4.5)
    c = Course(p, lerp(1.3, 0.55, t))
    # The island sits at the centre of the ring's arc.
    start = len(p.samples)
    cx = cz = 0.0
    xs = p.samples
    mid = [s for s in xs if abs(s[2]) > 0]
    i = int(len(xs) * 0.5)
    x, z, h = xs[i][:3]
    cx, cz = x - math.cos(h) * ring, z + math.sin(h) * ring
    island = ring - BODY_SIDE - c.clearance - 0.3
    for a in range(0, 360, 20):
        c.place("box", cx + math.cos(math.radians(a)) * island, cz + math.sin(math.radians(a)) * island,
                -math.cos(math.radians(a)), -math.sin(math.radians(a)), radius=0.7,
                size=[1.0, 0.6, 1.0], color=[0.35, 0.7, 0.35])
    c.seal(BODY_SIDE + c.clearance + CONE_R + 0.4)
    return c


def bridge(t, k):
    # The approach lines the car up with the bridge from one side.
    p = Path().straight(8, 4).shift(2.5 if k % 2 else -2.5, 4).straight(4, 4)
    start = (len(p.samples) - 1) * STEP
    bx, z0 = p.x, p.z
    p.straight(lerp(30, 90, t), lerp(4, 5, t))
    z1 = p.z
    p.straight(8, 4)
    c = Course(p, lerp(0.9, 0.4, t))
    narrow = BODY_SIDE + c.clearance + 0.7
    c.walls(narrow, 1.3, start, start + z1 - z0)
    wide = BODY_SIDE + 1.6 + CONE_R
    # The approach and the far side are wider; cones close them onto the bridge's ends.
    for z in (z0, z1):
        for side in (-1, 1):
            for i in range(4):
                x = bx + side * (narrow + (wide - narrow) * (i + 0.5) / 4)
                c.place("cone", x, z, side, 0.0)
    c.seal(wide, skip=lambda px, pz: z0 - 0.5 < pz < z1 + 0.5 and abs(px - bx) < wide + 0.5)
    return c


def crossing(t, k):
    lanes = 1 + int(t * 2.4)
    p = Path().straight(4, 4).shift(2.5 if k % 2 else -2.5, 4)
    crossings = []
    for i in range(lanes):
        p.straight(lerp(14, 10, t) - (10 if i == 0 else 0), 4.5).yield_here()
        crossings.append(p.z + 9)
        p.straight(24, 4.5)
    p.straight(6, 4)
    c = Course(p, lerp(1.6, 0.8, t))
    cross_traffic(c, crossings, t, k)
    road_edges(c, crossings, p.x, BODY_SIDE + c.clearance + CONE_R)
    return c


def road_edges(c, crossings, x, offset, wide=None):
    """Barriers along both edges of each road, from the course out to the fence, so a road
    leads nowhere but across; then the course's own edge, open where the roads cross."""
    # The traffic turns 44 m out and the fence stands 6 m beyond; the edges run into it.
    reach = 50.2
    for zc in crossings:
        for edge in (-7.5, 7.5):
            for side in (-1, 1):
                length = reach - side * x - offset
                c.obstacles.append({"kind": "barrier",
                                    "position": vec(x + side * (offset + length / 2), zc + edge),
                                    "size": [r(length), 1.0, 0.4]})
    c.seal(offset, skip=lambda px, pz: any(abs(pz - zc) < 7.5 for zc in crossings), wide=wide)


def cross_traffic(c, crossings, t, k):
    """A car on a loop across the course at each of `crossings` (z of the road's middle)."""
    colors = [[0.9, 0.2, 0.2], [0.2, 0.45, 0.9], [0.95, 0.8, 0.15], [0.3, 0.75, 0.35]]
    for i, zc in enumerate(crossings):
        reach = 40.0
        route = [vec(-reach, zc - 4), vec(reach, zc - 4), vec(reach + 4, zc), vec(reach, zc + 4),
                 vec(-reach, zc + 4), vec(-reach - 4, zc)]
        if (i + k) % 2:
            route = route[3:] + route[:3]
        c.traffic.append({"route": route, "speed": r(lerp(5, 8, t)), "turn": 3, "arrival": 2.5,
                          "color": colors[(i + k) % len(colors)]})


def finale(t, k):
    p = Path().straight(10, 4)
    crossings = []
    if t >= 0.95:
        # The last one opens across a road with traffic.
        p.straight(10, 4.5).yield_here()
        crossings.append(p.z + 9)
        p.straight(20, 4.5)
    side = 1 if k % 2 else -1
    p.arc(9, side * 70, 3).straight(8, 4).arc(9, -side * 70, 3).straight(6, 4)
    for i in range(2 + int(t * 4)):
        sign = 1 if i % 2 == 0 else -1
        p.arc(10, sign * 30, 3.0).arc(10, -sign * 60, 3.0).arc(10, sign * 30, 3.0)
    p.straight(10, 4)
    backing = len(p.samples)
    radius = 4.8
    p.arc(radius, -90, 1.1, reverse=True).straight(2.0, 0.9, reverse=True)
    c = Course(p, lerp(0.9, 0.6, t))
    cross_traffic(c, crossings, t, k)
    x, z = p.samples[-1][0], p.samples[-1][1]
    half = BODY_SIDE + c.clearance + 0.3
    for s in (-1, 1):
        c.place("barrier", x + 1.2, z + s * (half + 0.2), 0, s, radius=0.7, yaw=0,
                size=[5.0, 1.0, 0.4])
    offset = BODY_SIDE + c.clearance + CONE_R
    # Backing into the bay the nose swings out: the edge keeps clear of it.
    wide = (backing - 8, len(p.samples), BODY_FRONT + c.clearance + 1.2)
    if crossings:
        road_edges(c, crossings, 0.0, offset, wide)
    else:
        c.seal(offset, wide=wide)
    return c


FAMILIES = {
    "lane": lane, "bend": bend, "slalom": slalom, "gates": gates, "s-bend": s_bend,
    "u-turn": u_turn, "three-point turn": three_point, "reverse bay": reverse_bay,
    "parallel parking": parallel, "roundabout": roundabout, "bridge": bridge,
    "crossing": crossing, "finale": finale,
}
ORDER = ["bend", "reverse bay", "slalom", "s-bend", "gates", "u-turn", "lane", "parallel parking",
         "roundabout", "bridge", "three-point turn", "crossing", "finale"]


def family_of(index):
    if index < 3:
        return ["lane", "s-bend", "gates"][index]
    name = ORDER[(index - 3) % len(ORDER)]
    if name == "crossing" and index < 19:
        return "bend" if ORDER[(index - 4) % len(ORDER)] != "bend" else "lane"
    if name == "finale" and index < 40:
        return "s-bend"
    if index == LEVELS - 1:
        return "finale"
    return name


# The ground each family is driven on; a level shows one of its family's floors at every
# attempt, so families with two get both in turn.
FLOORS = {
    "lane": ["asphalt", "painted_lines"], "bend": ["painted_lines", "asphalt"],
    "slalom": ["concrete"], "gates": ["grass"], "s-bend": ["concrete"],
    "u-turn": ["asphalt", "painted_lines"], "three-point turn": ["sand"],
    "reverse bay": ["parking_bays", "asphalt"], "parallel parking": ["parking_bays", "asphalt"],
    "roundabout": ["grass"], "bridge": ["concrete"], "crossing": ["painted_lines", "asphalt"],
    "finale": ["asphalt", "parking_bays", "painted_lines"],
}


def floor_of(index):
    name = family_of(index)
    seen = sum(1 for i in range(index) if family_of(i) == name)
    return FLOORS[name][seen % len(FLOORS[name])]


# Some families ask more of the driver than others at the same difficulty: a slalom swings
# the wheel at every cone, a lane hardly at all. These even them out, so that time,
# clearance and steering rise with the level whatever its family.
FAMILY_EASE = {"slalom": -0.2, "roundabout": -0.25, "three-point turn": -0.2, "lane": 0.15,
               "bridge": 0.15, "crossing": 0.15}


def difficulty(index):
    t = index / (LEVELS - 1)
    # Every ninth level is a breather.
    if index % 9 == 8:
        t *= 0.6
    if index > 0:
        t += FAMILY_EASE.get(family_of(index), 0.0)
    return min(1.0, max(0.0, t))


def fence_of(course):
    xs = [s[0] for s in course.path.samples]
    zs = [s[1] for s in course.path.samples]
    for o in course.obstacles:
        xs.append(o["position"][0])
        zs.append(o["position"][2])
    for car in course.traffic:
        for x, _, z in car["route"]:
            xs.append(x)
            zs.append(z)
    margin = 6.0
    return [min(xs) - margin, max(xs) + margin], [min(zs) - margin, max(zs) + margin]


def level(index):
    name = family_of(index)
    t = difficulty(index)
    course = FAMILIES[name](t, index)
    floor = floor_of(index)
    path = course.path
    end_x, end_z, end_h, end_reverse = path.samples[-1][:4]
    if end_reverse:
        # Backing in, the car finishes when its rear bumper reaches the back of the space.
        back = BODY_BACK - 0.2
        finish = {"position": vec(end_x - math.sin(end_h) * back, end_z - math.cos(end_h) * back, 1.5),
                  "size": [1.2, 3, 1.0], "yaw": r(math.degrees(end_h))}
    else:
        finish = {"position": vec(end_x + math.sin(end_h) * 1.25, end_z + math.cos(end_h) * 1.25, 1.5),
                  "size": [4.5, 3, 5.5], "yaw": r(math.degrees(end_h))}
    assert math.hypot(finish["position"][0], finish["position"][2]) > 9, f"level {index + 1}"
    fx, fz = fence_of(course)
    span = max(fx[1] - fx[0], fz[1] - fz[0])
    data = {
        "level": index + 1,
        "name": f"{name.capitalize()} {index + 1}",
        "family": name,
        "floor_texture": floor,
        "spawn": vec(0, BODY_FRONT - 1.8, 0.1),
        "map_camera": {"position": vec((fx[0] + fx[1]) / 2, (fz[0] + fz[1]) / 2, span * 1.0 + 12),
                       "rotation": vec(90, 0, 0)},
        "fence": {"min": vec(fx[0], fz[0]), "max": vec(fx[1], fz[1])},
        "obstacles": course.obstacles,
        "finish": finish,
        "route": path.route(),
        "markers": {
            "guide": [{"mesh": "arrow", "position": vec(p["point"][0], p["point"][2], 0.02),
                       "color": [1, 1, 1]} for p in path.route()[1:-1:6]] or
                     [{"mesh": "arrow", "position": vec(0, 8, 0.02)}],
            "guide_alt": [{"mesh": "arrow", "position": vec(0, 8, 0.02), "color": [0.3, 0.9, 0.4]}],
            "completed": [{"mesh": "flag", "position": vec(end_x, end_z, 0.0),
                           "color": [0.3, 0.9, 0.4]}],
        },
    }
    if course.traffic:
        data["traffic"] = course.traffic
    if index == 0:
        data["tutorial_zones"] = [{"position": vec(0, 10, 1.5), "size": [8, 3, 2]},
                                  {"position": vec(0, 40, 1.5), "size": [8, 3, 2]}]
    return data


def to_text(data):
    """JSON with every list of numbers on one line, as a designer would write it."""
    text = json.dumps(data, indent=2)
    numbers = re.compile(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]")
    return numbers.sub(lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                       text) + "\n"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    names = [family_of(i) for i in range(LEVELS)]
    for a, b in zip(names, names[1:]):
        assert a != b, f"two {a} levels in a row"
    for index in range(LEVELS):
        path = OUT / f"level_{index + 1:02d}.json"
        path.write_text(to_text(level(index)))
    print(f"wrote {LEVELS} levels to {OUT}")


if __name__ == "__main__":
    main()
