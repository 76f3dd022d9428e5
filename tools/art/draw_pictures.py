#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws every picture of Tavrin and writes them as 32 x 32 XPM files.

Run from anywhere: python3 tools/art/draw_pictures.py [output folder]
The default output folder is store/art beside this tool. The XPM files are
what the game compiles in; this script only makes redrawing them easy.

Which pictures there are, and the note at the head of each file, come from
store/art/pictures.tsv; each one listed there has its drawing in DRAWINGS.
A new picture is a line there and a drawing here.

Pictures use the 16 colours of the standard palette and None. Each colour
is written as one letter, mostly its initial ('e' for grey, 'a' for aqua);
'#' is black and '.' is transparent.
"""

import math
import os
import sys

SIZE = 32
CLEAR = "."

# Letter, hex value and name of the 16 palette colours, in palette order.
PALETTE = [
    ("#", "#000000", "black"),
    ("m", "#800000", "maroon"),
    ("g", "#008000", "green"),
    ("o", "#808000", "olive"),
    ("n", "#000080", "navy"),
    ("p", "#800080", "purple"),
    ("t", "#008080", "teal"),
    ("e", "#808080", "grey"),
    ("s", "#C0C0C0", "silver"),
    ("r", "#FF0000", "red"),
    ("l", "#00FF00", "lime"),
    ("y", "#FFFF00", "yellow"),
    ("b", "#0000FF", "blue"),
    ("f", "#FF00FF", "fuchsia"),
    ("a", "#00FFFF", "aqua"),
    ("w", "#FFFFFF", "white"),
]
LETTERS = {letter for letter, _, _ in PALETTE}

K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, GREY = "#", "m", "g", "o", "n", "p", "t", "e"
SILVER, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = "s", "r", "l", "y", "b", "f", "a", "w"


class Picture:
    """A 32 x 32 grid of palette letters; pixel (x, y) has its centre at (x, y)."""

    def __init__(self, name, note):
        self.name = name
        self.note = note
        self.px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            assert c == CLEAR or c in LETTERS, c
            self.px[y][x] = c

    def paint(self, mask, c):
        for x, y in mask:
            self.put(x, y, c)

    def sprite(self, x0, y0, rows):
        """Pastes hand-drawn rows; a space leaves the pixel as it is."""
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c != " ":
                    self.put(x0 + dx, y0 + dy, c)

    def xpm(self):
        used = {c for row in self.px for c in row}
        lines = ["/* XPM */", "/* %s */" % self.note,
                 "static const char *%s[] = {" % self.name]
        colours = [(CLEAR, "None")] if CLEAR in used else []
        colours += [(letter, value) for letter, value, _ in PALETTE if letter in used]
        lines.append('"%d %d %d 1",' % (SIZE, SIZE, len(colours)))
        lines += ['"%s c %s",' % (letter, value) for letter, value in colours]
        rows = ['"%s"' % "".join(row) for row in self.px]
        lines += [r + "," for r in rows[:-1]] + [rows[-1], "};", ""]
        return "\n".join(lines)


# ---- masks: sets of (x, y) pixels -------------------------------------------

ALL = [(x, y) for y in range(SIZE) for x in range(SIZE)]


def where(test):
    return {(x, y) for x, y in ALL if test(x, y)}


def rect(x0, y0, x1, y1):
    return where(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1)


def disc(cx, cy, r):
    return where(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def ellipse(cx, cy, rx, ry):
    return where(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0)


def ring(cx, cy, r_out, r_in):
    return disc(cx, cy, r_out) - disc(cx, cy, r_in)


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y):
                if x < xa + (y - ya) * (xb - xa) / (yb - ya):
                    hit = not hit
        return hit
    return where(inside)


def segment(xa, ya, xb, yb, width=1.0):
    """Pixels within width/2 of the segment."""
    dx, dy = xb - xa, yb - ya
    length2 = dx * dx + dy * dy

    def near(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / length2))
        px, py = xa + t * dx - x, ya + t * dy - y
        return px * px + py * py <= (width / 2.0) ** 2
    return where(near)


def path(points, width=1.0):
    mask = set()
    for a, b in zip(points, points[1:]):
        mask |= segment(a[0], a[1], b[0], b[1], width)
    return mask


def sector(cx, cy, r_out, r_in, centre_deg, span_deg):
    """Part of a ring within span/2 of the direction centre (degrees, y down)."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not (r_in * r_in <= d2 <= r_out * r_out):
            return False
        a = math.degrees(math.atan2(y - cy, x - cx))
        diff = (a - centre_deg + 180.0) % 360.0 - 180.0
        return abs(diff) <= span_deg / 2.0
    return where(inside)


def edge(mask):
    """Pixels of the mask that touch the outside (4-way) or the picture's border."""
    out = set()
    for x, y in mask:
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n not in mask:
                out.add((x, y))
                break
    return out


def shifted(mask, dx, dy):
    return {(x + dx, y + dy) for x, y in mask}


def filled(pic, mask, fill, line=K):
    """A shape with a one-pixel outline drawn on its own edge."""
    pic.paint(mask, fill)
    pic.paint(edge(mask), line)


# ---- application icon ----------------------------------------------------------

def draw_app(p):
    # Along the diagonal d = x - y stays constant; the stick spans five diagonals.
    def head_at(shift):
        c = 2 * (6.5 + shift)
        return where(lambda x, y: ((x + y - c) / 7.8) ** 2 + ((x - y) / 5.9) ** 2 <= 1.0)
    stick = where(lambda x, y: -2 <= x - y <= 2 and 16 <= x + y <= 55)
    head = head_at(0.0)
    match = stick | head
    p.paint(shifted(match, 0, 3) - match, SILVER)
    for x, y in stick:
        d = x - y
        p.put(x, y, OLIVE if d == 2 else K if d == -2 else YELLOW)
    p.paint(head, MAROON)
    p.paint(head & head_at(1.3), RED)
    p.paint({(8, 6), (9, 6), (9, 7)}, WHITE)


# ---- traffic lights --------------------------------------------------------------

LAMP_CENTRES = [(15.5, 6.0), (15.5, 15.5), (15.5, 25.0)]
LAMP_RADIUS = 4.3


def draw_light(p, lit):
    """One housing for all three lights; lit is the index of the lamp that shines."""
    body = rect(9, 1, 22, 30) - {(9, 1), (22, 1), (9, 30), (22, 30)}
    # A visor beside each lamp on either side, a staircase narrowing downwards.
    visors = set()
    for _, cy in LAMP_CENTRES:
        top = int(cy) - 4
        for step in range(5):
            visors |= rect(4 + step, top + step, 8, top + step) | rect(23, top + step, 27 - step, top + step)
    p.paint(visors, K)
    p.paint(body, K)
    p.paint({(x, y) for x, y in edge(body) if (x + y) % 2 == 0}, GREY)
    dark = [MAROON, OLIVE, GREEN]
    bright = [RED, YELLOW, LIME]
    for i, (cx, cy) in enumerate(LAMP_CENTRES):
        lamp = disc(cx, cy, LAMP_RADIUS)
        if i == lit:
            p.paint(lamp, bright[i])
            p.paint(edge(lamp), WHITE)
            p.put(int(cx) - 2, int(cy) - 2, WHITE)
        else:
            p.paint(lamp, dark[i])


# ---- the 21 faces ----------------------------------------------------------------

def face01(p):
    body = polygon([(7.5, 10.5), (22.5, 10.5), (28.5, 28.5), (1.5, 28.5)])
    filled(p, body, WHITE)
    p.paint(rect(3, 26, 27, 27) & body - edge(body), GREY)
    # Cradle posts the handset rests on.
    filled(p, rect(9, 8, 11, 11), GREY)
    filled(p, rect(19, 8, 21, 11), GREY)
    handset = (rect(5, 3, 25, 6) | ellipse(5, 6.5, 4.0, 4.0) | ellipse(25, 6.5, 4.0, 4.0)) - rect(0, 9, 31, 31)
    handset -= rect(9, 7, 21, 8)
    filled(p, handset, GREY)
    p.paint(rect(6, 4, 24, 4) & handset - edge(handset), SILVER)
    p.paint(rect(10, 13, 20, 24), SILVER)
    p.paint(edge(rect(10, 13, 20, 24)), K)
    for row in range(4):
        for col in range(3):
            x, y = 12 + col * 3, 15 + row * 2
            p.put(x, y, K)
            p.put(x + 1, y, K)


def floppy_colour(u, v):
    """One small disk in its own coordinates, u and v in -8..8; None outside it."""
    if abs(u) > 8.0 or abs(v) > 8.0:
        return None
    if abs(u) > 7.0 or abs(v) > 7.0:
        return K
    if -3.5 <= u <= 4.5 and v <= -2.5:          # the metal shutter
        if 1.0 <= u <= 3.0 and -6.0 <= v <= -3.5:
            return K
        return SILVER
    if -5.0 <= u <= 5.0 and v >= 1.5:            # the label
        return WHITE
    return GREY


def face02(p):
    # Spread from the top left; upright disks keep clean edges at this size.
    for cx, cy in ((8.5, 8.5), (14.5, 14.5), (20.5, 20.5)):
        for x, y in ALL:
            c = floppy_colour(x - cx, y - cy)
            if c:
                p.put(x, y, c)


def face03(p):
    body = rect(0, 0, 30, 30) - {(0, 0), (1, 0), (0, 1), (30, 0), (29, 0), (30, 1),
                                 (0, 30), (1, 30), (0, 29), (30, 30), (29, 30), (30, 29)}
    filled(p, body, SILVER)
    shutter = rect(7, 1, 23, 12)
    p.paint(shutter, GREY)
    p.paint(rect(18, 3, 21, 10), K)
    p.paint(rect(8, 2, 8, 11), SILVER)
    label = rect(4, 16, 26, 29)
    p.paint(label, WHITE)
    p.paint(edge(label), GREY)
    for y in (20, 23, 26):
        p.paint(rect(7, y, 23, y), GREY)
    p.paint(rect(2, 26, 3, 27), K)
    p.paint(rect(27, 26, 28, 27), K)


def trefoil(cx, cy, r_out, r_in, r_hub, up=True):
    """The three black blades and hub of a radiation sign."""
    first = -90.0 if up else 90.0
    blades = set()
    for k in range(3):
        blades |= sector(cx, cy, r_out, r_in, first + 120.0 * k, 60.0)
    return blades | disc(cx, cy, r_hub)


def face04(p):
    flames = polygon([(6.0, 15.0), (5.0, 8.0), (9.0, 11.0), (10.0, 2.0), (14.0, 9.0), (17.0, 0.0),
                      (19.0, 9.0), (23.0, 3.0), (23.0, 11.0), (26.0, 7.0), (25.0, 15.0)])
    p.paint(flames, RED)
    p.paint(polygon([(9.0, 15.0), (10.0, 10.0), (12.0, 12.0), (14.0, 6.0), (16.0, 11.0), (18.0, 5.0),
                     (20.0, 12.0), (22.0, 9.0), (22.0, 15.0)]), YELLOW)
    barrel = where(lambda x, y: 13 <= y <= 30 and abs(x - 15) <= 9.3 - ((y - 22.0) / 9.0) ** 2 * 2.0)
    filled(p, barrel, LIME)
    top = ellipse(15, 13.5, 8.0, 1.6) & barrel
    p.paint(top, GREEN)
    for y in (17, 27):
        p.paint({(x, yy) for x, yy in barrel if yy == y}, GREEN)
    p.paint(trefoil(15, 22, 5.3, 1.9, 1.0), K)


def face05(p):
    head = disc(15, 15, 14.6)
    filled(p, head, YELLOW)
    p.paint(ellipse(10.5, 10.5, 1.6, 2.9), K)
    p.paint(ellipse(19.5, 10.5, 1.6, 2.9), K)
    mouth = ellipse(15, 17, 8.0, 7.5) & rect(0, 18, 31, 31)
    p.paint(mouth, K)
    p.paint(ellipse(15, 23.5, 5.2, 3.2) & mouth - edge(mouth), RED)


def face06(p):
    sign = disc(15, 15, 15.2)
    filled(p, sign, YELLOW)
    p.paint(trefoil(15, 15, 12.6, 4.4, 2.6, up=False), K)


def face07(p):
    p.paint(ALL, BLUE)
    figure = set()
    figure |= disc(13, 4, 2.5)
    figure |= path([(12.0, 9.0), (13.0, 18.0), (21.0, 18.0), (24.0, 25.5)], 2.6)
    figure |= segment(24.0, 25.5, 27.5, 25.5, 2.4)
    figure |= segment(12.5, 12.5, 19.0, 12.5, 2.2)
    figure |= ring(13, 20, 8.3, 6.0) - sector(13, 20, 9, 0, -60.0, 80.0)
    p.paint(figure, WHITE)


def face08(p):
    p.paint(disc(15, 15, 15.3), BLUE)
    p.paint(rect(12, 5, 18, 25) | rect(5, 12, 25, 18), WHITE)


def face09(p):
    p.paint(disc(15, 15, 15.3), RED)
    p.paint(rect(5, 12, 25, 18), WHITE)


def face10(p):

    def half_width(y):
        if y < 4:
            return -1.0
        if y <= 9:
            return 7.0 * math.sqrt(max(0.0, 1.0 - ((9.5 - y) / 6.0) ** 2))
        if y <= 20:
            return 7.0 + (y - 9) * 0.3
        if y <= 24:
            return 10.3 + (y - 20) * 1.0
        return -1.0
    bell = where(lambda x, y: abs(x - 15) <= half_width(y))
    loop = ring(15, 3, 2.6, 1.1)
    clapper = disc(15, 26.5, 2.3)
    filled(p, clapper, GREY)
    filled(p, loop, SILVER)
    filled(p, bell, SILVER)
    inner = bell - edge(bell)
    p.paint({(x, y) for x, y in inner if x - 15 < -0.35 * half_width(y) - 1 and x - 15 > -0.75 * half_width(y)}, WHITE)
    p.paint({(x, y) for x, y in inner if x - 15 > 0.55 * half_width(y)}, GREY)
    p.paint(rect(3, 21, 27, 21) & inner, K)


def face11(p):
    arch = (disc(15, 12, 12.4) - disc(15, 12, 5.0)) & rect(0, 0, 31, 12)
    legs = rect(3, 12, 9, 22) | rect(21, 12, 27, 22)
    magnet = arch | legs
    filled(p, magnet, RED)
    poles = rect(3, 19, 9, 22) | rect(21, 19, 27, 22)
    p.paint(poles - edge(magnet), SILVER)
    p.paint(rect(4, 19, 8, 19) | rect(22, 19, 26, 19), K)
    # Field lines spread from each pole.
    for cx in (6, 24):
        for i in range(4):
            p.put(cx, 25 + i, K)
            p.put(cx - 2 - i // 2 - (i % 2), 25 + i, K)
            p.put(cx + 2 + i // 2 + (i % 2), 25 + i, K)


def face12(p):
    cig = rect(4, 17, 26, 20)
    filled(p, cig, WHITE)
    p.paint(rect(5, 18, 9, 19), SILVER)
    p.paint(rect(23, 18, 25, 19), GREY)
    smoke = path([(24.0, 15.0), (22.0, 12.5), (24.0, 10.0), (22.0, 7.5), (23.5, 5.0)], 1.4)
    p.paint(smoke, GREY)
    sign = ring(15, 15, 15.3, 12.2) | (segment(5.0, 5.0, 25.0, 25.0, 3.4) & disc(15, 15, 13))
    p.paint(sign, RED)


def face13(p):
    can = rect(2, 15, 13, 29) | ellipse(7.5, 15.5, 5.5, 3.5)
    filled(p, can, GREY)
    inner = can - edge(can)
    p.paint({(x, y) for x, y in inner if 4 <= x <= 5}, SILVER)
    p.paint(rect(3, 20, 12, 20) | rect(3, 26, 12, 26), K)
    filled(p, rect(6, 9, 9, 12), K)
    filled(p, rect(4, 11, 11, 12), K)
    nozzle = path([(7.5, 10.0), (9.5, 6.0), (17.5, 6.0)], 2.2)
    p.paint(nozzle, GREY)
    p.paint(edge(nozzle), K)
    p.paint(rect(17, 4, 19, 8), K)
    flame = where(lambda x, y: 20 <= x <= 30 and abs(y - 6.0) <= 4.2 * math.sqrt(max(0.0, 1.0 - ((x - 20.0) / 11.0) ** 2)) + 0.2
                  and abs(y - 6.0) <= 1.0 + (x - 19) * 1.1)
    p.paint(flame, RED)
    core = where(lambda x, y: 20 <= x <= 26 and abs(y - 6.0) <= 2.0 * math.sqrt(max(0.0, 1.0 - ((x - 20.0) / 7.0) ** 2)) + 0.2)
    p.paint(core, YELLOW)


def face14(p):

    def half_width(y):
        if y < 6:
            return -1.0
        return 10.5 * math.sqrt(max(0.0, 1.0 - ((23.0 - y) / 17.5) ** 2)) + 0.2
    hive = where(lambda x, y: y <= 26 and abs(x - 15) <= half_width(y))
    filled(p, hive, GREY)
    for y in (10, 14, 18, 22):
        p.paint({(x, yy) for x, yy in hive if yy == y}, K)
    p.paint({(x, y) for x, y in hive - edge(hive) if y in (8, 12, 16, 20, 24) and x < 12}, SILVER)
    p.paint(ellipse(15, 26, 2.6, 3.6) & hive, K)
    p.paint(rect(2, 27, 28, 28), K)
    bee = ["ss ",
           "###",
           "## "]
    for x, y in ((2, 2), (24, 1), (26, 10), (1, 12), (27, 20)):
        p.sprite(x, y, bee)


def face15(p):
    canopy = ellipse(15, 15, 14.5, 12.5) & rect(0, 0, 31, 15)
    for cx in (4.3, 11.6, 18.4, 25.7):
        canopy -= ellipse(cx, 17.0, 3.4, 3.2)
    p.paint(canopy, K)
    p.paint(rect(15, 0, 15, 2), K)
    ribs = set()
    for bx in (8.0, 22.0):
        ribs |= segment(15.0, 3.5, bx, 13.5, 1.0)
    ribs |= segment(15.0, 3.5, 15.0, 13.0, 1.0)
    p.paint(ribs & canopy - edge(canopy), GREY)
    shaft = rect(15, 15, 15, 26)
    p.paint(shaft, K)
    hook = ring(12.5, 26.0, 3.3, 1.7) & rect(0, 26, 31, 31)
    p.paint(hook, K)


def face16(p):
    for y in (5, 10, 15, 20, 25):
        p.paint(rect(1, y, 29, y), K)
    # The sharp's bars sit in the spaces, thicker than the staff lines.
    p.sprite(1, 8, ["  #  #  ",
                    "  #  #  ",
                    "  #  #  ",
                    "  #  #  ",
                    "  ######",
                    "######  ",
                    "  #  #  ",
                    "  #  #  ",
                    "  #  #  ",
                    "  ######",
                    "######  ",
                    "  #  #  ",
                    "  #  #  ",
                    "  #  #  "])
    # Two eighth notes joined by a beam.
    head = ["  ###",
            " ####",
            "#####",
            "#### ",
            " ##  "]
    p.sprite(12, 20, head)
    p.sprite(22, 15, head)
    p.paint(rect(16, 4, 16, 21) | rect(26, 1, 26, 16), K)
    p.paint(polygon([(15.5, 2.6), (26.5, -0.4), (26.5, 2.6), (15.5, 5.6)]), K)


def face17(p):
    p.paint(ALL, MAROON)
    for cx, cy, sx, sy in ((0, 0, 1, 1), (31, 0, -1, 1), (0, 31, 1, -1), (31, 31, -1, -1)):
        p.paint({(cx, cy), (cx + sx, cy), (cx, cy + sy)}, CLEAR)
    p.paint(polygon([(16.0, 2.0), (16.0, 21.5), (27.5, 21.5)]), WHITE)
    p.paint(polygon([(14.0, 5.0), (14.0, 21.5), (4.5, 21.5)]), WHITE)
    p.paint(rect(15, 2, 15, 23), WHITE)
    p.paint(polygon([(3.0, 23.5), (28.0, 23.5), (24.0, 27.5), (7.0, 27.5)]), WHITE)


def face18(p):
    horizon = 19
    bands = [(0, NAVY), (6, FUCHSIA), (13, RED)]
    for x, y in ALL:
        if y < horizon:
            c = NAVY
            for start, colour in bands:
                if y >= start:
                    c = colour
            # A chequered row blends each band into the next.
            for start, colour in bands[1:]:
                if y == start and (x + y) % 2 == 0:
                    c = [b for s, b in bands if s < start][-1]
            p.put(x, y, c)
        else:
            p.put(x, y, BLUE)
    p.paint(disc(15, horizon, 7.5) & rect(0, 0, 31, horizon - 1), YELLOW)
    flecks = [(11, 20, 19, YELLOW), (12, 22, 18, YELLOW), (13, 24, 17, YELLOW), (14, 26, 16, YELLOW),
              (3, 21, 7, RED), (22, 21, 27, RED), (6, 25, 9, RED), (20, 27, 24, RED),
              (1, 23, 4, NAVY), (25, 24, 29, NAVY), (2, 28, 6, NAVY), (9, 29, 13, NAVY),
              (18, 29, 21, NAVY), (27, 28, 30, NAVY), (16, 23, 18, NAVY)]
    for x0, y, x1, c in flecks:
        p.paint(rect(x0, y, x1, y), c)


def face19(p):
    horizon = 20
    for x, y in ALL:
        p.put(x, y, AQUA if y < horizon else BLUE)
    p.paint(disc(25, 5, 3.8), YELLOW)
    for x0, y, x1 in ((2, 24, 6), (22, 23, 27), (9, 27, 14), (19, 28, 24), (3, 29, 6)):
        p.paint(rect(x0, y, x1, y), WHITE)
    island = ellipse(13, 22.5, 10.0, 4.5) & rect(0, 0, 31, 22)
    p.paint(island, MAROON)
    trunk = path([(12.0, 21.0), (13.0, 15.0), (15.0, 11.0), (17.0, 8.0)], 1.7)
    p.paint(trunk, MAROON)
    fronds = set()
    for points in ([(17, 8), (12, 5), (7, 7)], [(17, 8), (11, 9), (8, 13)], [(17, 8), (20, 3), (25, 6)],
                   [(17, 8), (23, 9), (26, 13)], [(17, 8), (15, 3), (11, 1)], [(17, 8), (19, 12), (19, 15)]):
        fronds |= path([(float(a), float(b)) for a, b in points], 1.8)
    p.paint(fronds, GREEN)
    p.paint(disc(17, 8.5, 1.3), MAROON)


def face20(p):
    head = disc(15, 10, 9.4) | rect(6, 10, 24, 16)
    column = rect(9, 16, 21, 28)
    base = rect(7, 28, 23, 30)
    case = head | column | base
    filled(p, case, RED)
    p.paint(rect(8, 29, 22, 29) & case - edge(case), MAROON)
    dial = disc(15, 10, 6.4)
    filled(p, dial, WHITE)
    for x, y in ((15, 5), (20, 10), (15, 15), (10, 10)):
        p.put(x, y, K)
    p.paint(segment(15, 10, 15, 6.5, 1.0) | segment(15, 10, 18.5, 10, 1.0), K)
    window = rect(11, 18, 19, 26)
    p.paint(window, K)
    p.paint(segment(15, 17.0, 15, 23.0, 1.0), SILVER)
    p.paint(disc(15, 23.5, 1.9), SILVER)
    p.put(14, 23, WHITE)


def face21(p):
    books = [(1, 5, 6, AQUA, TEAL), (6, 10, 2, YELLOW, OLIVE), (10, 15, 8, GREY, K),
             (15, 19, 4, BLUE, NAVY), (19, 24, 7, YELLOW, OLIVE), (24, 29, 3, AQUA, TEAL)]
    for x0, x1, top, colour, band in books:
        book = rect(x0, top, x1, 28)
        filled(p, book, colour)
        p.paint(rect(x0 + 1, top + 2, x1 - 1, top + 3) | rect(x0 + 1, 24, x1 - 1, 25), band)
    p.paint(rect(0, 29, 30, 29), K)


# ---- level markers -----------------------------------------------------------------

def draw_level(p, n):
    cx, cy = 15.5, 15.5
    outer = disc(cx, cy, 10.3)
    filled(p, outer, WHITE)
    if n >= 1:
        p.paint(disc(cx, cy, 6.3), K if n == 1 else RED)
    if n == 2:
        for k in range(8):
            a = math.radians(45.0 * k)
            p.paint(segment(cx + 12.2 * math.cos(a), cy + 12.2 * math.sin(a),
                            cx + 14.2 * math.cos(a), cy + 14.2 * math.sin(a), 2.0), RED)


# Each picture of the list by its name: its drawing, given the Picture to paint.
DRAWINGS = {
    "app": draw_app,
    "go": lambda p: draw_light(p, 2),
    "caution": lambda p: draw_light(p, 1),
    "stop": lambda p: draw_light(p, 0),
    "face01": face01, "face02": face02, "face03": face03, "face04": face04, "face05": face05,
    "face06": face06, "face07": face07, "face08": face08, "face09": face09, "face10": face10,
    "face11": face11, "face12": face12, "face13": face13, "face14": face14, "face15": face15,
    "face16": face16, "face17": face17, "face18": face18, "face19": face19, "face20": face20,
    "face21": face21,
    "level0": lambda p: draw_level(p, 0),
    "level1": lambda p: draw_level(p, 1),
    "level2": lambda p: draw_level(p, 2),
}


def read_manifest(path):
    """(name, description) of every line of store/art/pictures.tsv, in order."""
    listed = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 4:
                sys.exit("%s:%d: not four fields separated by tabs" % (path, number))
            name, _ground, _spoken, description = fields
            listed.append((name, description))
    return listed


def all_pictures(manifest):
    listed = read_manifest(manifest)
    names = [name for name, _ in listed]
    unlisted = sorted(set(DRAWINGS) - set(names))
    undrawn = [name for name in names if name not in DRAWINGS]
    if unlisted or undrawn:
        sys.exit("drawn but not in %s: %s; listed but not drawn: %s"
                 % (manifest, ", ".join(unlisted) or "none", ", ".join(undrawn) or "none"))
    pictures = []
    for name, description in listed:
        p = Picture(name, description)
        DRAWINGS[name](p)
        pictures.append(p)
    return pictures


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    art = os.path.join(here, "..", "..", "store", "art")
    out = sys.argv[1] if len(sys.argv) > 1 else art
    for pic in all_pictures(os.path.join(art, "pictures.tsv")):
        with open(os.path.join(out, pic.name + ".xpm"), "w", encoding="ascii") as f:
            f.write(pic.xpm())


if __name__ == "__main__":
    main()
