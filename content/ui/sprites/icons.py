#!/usr/bin/env python3
# Draws the interface's icons that the built-in sprite shapes do not cover (the settings cog,
# the vibration phone with and without its slash, the restart arrow and an empty star) as white-on-transparent PNG files beside this
# script, so that image colours tint them. Run it again after changing a shape:
#   python3 content/ui/sprites/icons.py
import math
import os
import struct
import zlib

SIZE = 128
SS = 4  # samples per pixel edge


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(inside, grey=lambda x, y: False):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = 0
            greys = 0
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / SIZE * 2 - 1
                    y = 1 - (py + (sy + 0.5) / SS) / SIZE * 2
                    if inside(x, y):
                        hits += 1
                        greys += grey(x, y)
            a = hits * 255 // (SS * SS)
            v = 255 if hits == 0 else int(255 - 90 * greys / hits)
            row += [v, v, v, a]
        rows.append(row)
    return rows


def cog(x, y):
    r = math.hypot(x, y)
    ang = math.atan2(y, x)
    teeth = 8
    phase = (ang / (2 * math.pi) * teeth) % 1.0
    tooth = 0.25 < phase < 0.75
    outer = 0.92 if tooth else 0.70
    return 0.30 < r < outer


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def phone(x, y):
    # A rounded phone body outline with a screen, and buzz marks at both sides.
    w, h, rad, line = 0.34, 0.62, 0.12, 0.09
    qx, qy = max(abs(x) - (w - rad), 0), max(abs(y) - (h - rad), 0)
    d = math.hypot(qx, qy) - rad
    body = -line < d < 0
    marks = any(segment_distance(x, y, sx * 0.55, a, sx * 0.55, b) < 0.05
                for sx in (-1, 1) for a, b in ((-0.25, 0.25),)) or any(
        segment_distance(x, y, sx * 0.75, -0.15, sx * 0.75, 0.15) < 0.05 for sx in (-1, 1))
    return body or marks


def phone_off(x, y):
    slash = segment_distance(x, y, -0.8, -0.8, 0.8, 0.8) < 0.08
    gap = segment_distance(x, y, -0.8, -0.8, 0.8, 0.8) < 0.16
    return slash or (phone(x, y) and not gap)


def restart(x, y):
    r = math.hypot(x, y)
    ang = math.degrees(math.atan2(y, x)) % 360
    ring = 0.48 < r < 0.68 and not (20 < ang < 80)
    # The arrow head at the gap's end (80 degrees), pointing along the turn.
    hx, hy = math.cos(math.radians(20)) * 0.58, math.sin(math.radians(20)) * 0.58
    tip = (hx + 0.02, hy + 0.34)
    a, b = (hx - 0.26, hy + 0.02), (hx + 0.26, hy - 0.02)
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, tip), side(tip, a)
    head = (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return ring or head


def star_outline(x, y):
    # A five-pointed star's rim: inside the outer star and outside a smaller one.
    def inside_star(x, y, outer, inner):
        ang = math.atan2(x, y) % (2 * math.pi / 5)
        half = math.pi / 5
        r = math.hypot(x, y)
        # Radius of the star's edge at this angle, between a tip (outer) and a notch (inner).
        a = abs(ang - half) / half
        tip = (outer * math.cos(0), outer * math.sin(0))
        edge = inner + (outer - inner) * a
        return r < edge * (1.0 - 0.25 * a * (1 - a))
    return inside_star(x, y, 0.95, 0.42) and not inside_star(x, y, 0.72, 0.3)


here = os.path.dirname(os.path.abspath(__file__))
write_png(os.path.join(here, "Cog.png"), render(cog))
write_png(os.path.join(here, "VibrationOff.png"), render(phone_off))
write_png(os.path.join(here, "Vibration.png"), render(phone))
write_png(os.path.join(here, "Restart.png"), render(restart))
write_png(os.path.join(here, "StarEmpty.png"), render(star_outline))
