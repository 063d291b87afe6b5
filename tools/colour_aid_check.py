#!/usr/bin/env python3
"""Measures the colour-vision aid on a picture the game presented.

usage: colour_aid_check.py PAGE_PROGRAM [--before] [--png OUT.png]
       colour_aid_check.py --self-test

PAGE_PROGRAM is the build's colour_aid_page, which plays a scripted frame with the aid on (or
off) and writes the presented picture. For every pair of the five segment looks (red, green,
cyan, amber and the empty slot) this prints the CIEDE2000 distance between their fills as seen
with normal vision and under simulated protanopia, deuteranopia and tritanopia (the model of
Machado, Oliveira and Fernandes, 2009, at severity 1, applied in linear RGB). It then checks in
greyscale that the four colours carry four different marks. Last it measures the red labels of
the score line ("Score", "Lives", "Hi Score") against the blue band behind them, pixel by pixel,
with WCAG 2's contrast ratio, with the aid off and on. It fails (exit status 1) when any
distance is below 20, the marks do not tell the colours apart, or a label pixel with the aid on
falls below 4.5:1.

--before also prints the table for the picture with the aid off; --png writes a picture of the
board with the aid off and on side by side. --self-test checks the colour difference against
published worked examples and the simulation against figures known for the game's colours.
"""

import itertools
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

LOWEST_DISTANCE = 20.0  # CIEDE2000; about the difference between two clearly named colours
MARK_CONTRAST = 30.0  # CIE L*: a mark pixel is this much lighter or darker than its fill
LOOKS = ["red", "green", "cyan", "amber", "empty"]
LOWEST_CONTRAST = 4.5  # WCAG 2's contrast ratio for text (success criterion 1.4.3, level AA)
LABEL_RED = (255, 0, 0)  # the game's red of the labels
LABEL_ROWS = range(16)  # the labels' cells at the top edge
BAND_COLUMN = 150  # a column of the top band that no text crosses

# Machado, Oliveira and Fernandes (2009), table of simulation matrices, severity 1.0: linear
# RGB in, linear RGB out, for dichromats lacking the L, M or S cones.
DEFICIENCIES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.148602),
                   (0.004733, 0.691367, 0.303900)),
}
VISIONS = ["normal"] + list(DEFICIENCIES)


def linear(channel):
    """An sRGB channel 0..255 as linear light 0..1."""
    c = channel / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def seen(rgb, vision):
    """Linear RGB of a colour as this vision sees it, kept within the display's range."""
    lin = [linear(c) for c in rgb]
    if vision != "normal":
        m = DEFICIENCIES[vision]
        lin = [sum(m[i][j] * lin[j] for j in range(3)) for i in range(3)]
    return [min(1.0, max(0.0, v)) for v in lin]


def lab(lin):
    """CIE L*a*b* (D65 white) of a linear sRGB colour."""
    r, g, b = lin
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883
    delta = 6.0 / 29.0

    def f(t):
        return t ** (1.0 / 3.0) if t > delta ** 3 else t / (3 * delta * delta) + 4.0 / 29.0

    fx, fy, fz = f(x), f(y), f(z)
    return (116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz))


def ciede2000(lab1, lab2):
    """The CIEDE2000 colour difference (CIE 142-2001), with kL = kC = kH = 1."""
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2.0
    g = 0.5 * (1.0 - math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25.0 ** 7)))
    a1, a2 = (1.0 + g) * a1, (1.0 + g) * a2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    h1 = math.degrees(math.atan2(b1, a1)) % 360.0 if c1 else 0.0
    h2 = math.degrees(math.atan2(b2, a2)) % 360.0 if c2 else 0.0

    dl = l2 - l1
    dc = c2 - c1
    dh = 0.0
    if c1 * c2:
        dh = h2 - h1
        if dh > 180.0:
            dh -= 360.0
        elif dh < -180.0:
            dh += 360.0
    dh_big = 2.0 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2.0))

    l_mean = (l1 + l2) / 2.0
    c_mean = (c1 + c2) / 2.0
    if c1 * c2 == 0:
        h_mean = h1 + h2
    elif abs(h1 - h2) <= 180.0:
        h_mean = (h1 + h2) / 2.0
    elif h1 + h2 < 360.0:
        h_mean = (h1 + h2 + 360.0) / 2.0
    else:
        h_mean = (h1 + h2 - 360.0) / 2.0
    t = (1.0 - 0.17 * math.cos(math.radians(h_mean - 30.0))
         + 0.24 * math.cos(math.radians(2.0 * h_mean))
         + 0.32 * math.cos(math.radians(3.0 * h_mean + 6.0))
         - 0.20 * math.cos(math.radians(4.0 * h_mean - 63.0)))
    rotation = 30.0 * math.exp(-(((h_mean - 275.0) / 25.0) ** 2))
    rc = 2.0 * math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25.0 ** 7))
    sl = 1.0 + 0.015 * (l_mean - 50.0) ** 2 / math.sqrt(20.0 + (l_mean - 50.0) ** 2)
    sc = 1.0 + 0.045 * c_mean
    sh = 1.0 + 0.015 * c_mean * t
    rt = -math.sin(math.radians(2.0 * rotation)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dh_big / sh) ** 2
                     + rt * (dc / sc) * (dh_big / sh))


class Picture:
    """A binary PPM (P6, 8 bits) as rows of (r, g, b)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = data.split(maxsplit=4)
        if len(fields) < 5 or fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError(f"{path}: not an 8-bit binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        pixels = fields[4]
        if len(pixels) < self.width * self.height * 3:
            raise ValueError(f"{path}: the picture is cut short")
        self.pixels = pixels

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def contains(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height


def present(program, aid, directory):
    """Runs the page program; returns the picture and the point inside each look's wedge."""
    path = os.path.join(directory, f"aid-{aid}.ppm")
    done = subprocess.run([program, aid, path], capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"colour_aid_check: {program} {aid} failed: {done.stderr.strip()}")
    points = {}
    for line in done.stdout.splitlines():
        word, name, x, y = line.split()
        if word == "look":
            points[name] = (int(x), int(y))
    if sorted(points) != sorted(LOOKS):
        sys.exit(f"colour_aid_check: {program} named the looks {sorted(points)}")
    return Picture(path), points


def distances(picture, points):
    """{(look, look): {vision: distance}} for every pair of the five looks' fills."""
    fills = {name: picture.at(*points[name]) for name in LOOKS}
    table = {}
    for a, b in itertools.combinations(LOOKS, 2):
        table[(a, b)] = {v: ciede2000(lab(seen(fills[a], v)), lab(seen(fills[b], v)))
                         for v in VISIONS}
    return fills, table


def print_table(title, fills, table):
    print(title)
    for name in LOOKS:
        print(f"  {name:6} fill #{'%02X%02X%02X' % fills[name]}")
    print(f"  {'pair':15}" + "".join(f"{v:>14}" for v in VISIONS))
    for (a, b), row in table.items():
        print(f"  {a + ' / ' + b:15}" + "".join(f"{row[v]:14.1f}" for v in VISIONS))
    lowest = {v: min(table.items(), key=lambda item: item[1][v]) for v in VISIONS}
    print(f"  {'lowest':15}" + "".join(f"{lowest[v][1][v]:14.1f}" for v in VISIONS))
    print(f"  {'between':15}" + "".join(f"{'/'.join(lowest[v][0]):>14}" for v in VISIONS))
    return min(lowest[v][1][v] for v in VISIONS)


def lightness(rgb):
    return lab(seen(rgb, "normal"))[0]


def mark_of(picture, point):
    """The mark in the wedge around this point, in greyscale: the wedge's pixels whose
    lightness stands out from the fill's, as offsets from their top-left corner."""
    fill = picture.at(*point)
    # Towards the pie's centre (down from a slot 1 wedge) the first other colour is the
    # outline, which closes the wedge; the wedge is what the outline closes in.
    x, y = point
    while picture.contains(x, y + 1) and picture.at(x, y) == fill:
        y += 1
    outline = picture.at(x, y)
    wedge, todo = {point}, [point]
    while todo:
        x, y = todo.pop()
        for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if n not in wedge and picture.contains(*n) and picture.at(*n) != outline:
                if len(wedge) > 5000:
                    return None  # not closed: this is no wedge
                wedge.add(n)
                todo.append(n)
    grey = lightness(fill)
    mark = [p for p in wedge if abs(lightness(picture.at(*p)) - grey) >= MARK_CONTRAST]
    if not mark:
        return frozenset()
    left = min(p[0] for p in mark)
    top = min(p[1] for p in mark)
    return frozenset((px - left, py - top) for px, py in mark)


def check_marks(picture, points):
    """True when the four colours carry four marks that greyscale tells apart."""
    marks = {name: mark_of(picture, points[name]) for name in LOOKS[:4]}
    ok = True
    print("Marks in greyscale (pixels at least %.0f L* from the fill):" % MARK_CONTRAST)
    for name, mark in marks.items():
        size = len(mark) if mark is not None else 0
        print(f"  {name:6} {size:3} pixels")
        if not mark or size < 20:
            print(f"  FAIL: {name} carries no readable mark")
            ok = False
    for a, b in itertools.combinations(LOOKS[:4], 2):
        if marks[a] and marks[b] and len(marks[a] ^ marks[b]) < 10:
            print(f"  FAIL: the marks of {a} and {b} look alike")
            ok = False
    return ok


def relative_luminance(rgb):
    """WCAG 2's relative luminance of an sRGB colour."""
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_ratio(a, b):
    """WCAG 2's contrast ratio of two sRGB colours, 1 to 21."""
    la, lb = sorted((relative_luminance(a), relative_luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def label_contrast(off, on):
    """The lowest contrast of a label pixel against the band behind it, aid off and aid on:
    the label pixels are those in the labels' game red with the aid off."""
    lowest = {"off": (21.0, None), "on": (21.0, None)}
    for y in LABEL_ROWS:
        for x in range(off.width):
            if off.at(x, y) != LABEL_RED:
                continue
            for name, picture in (("off", off), ("on", on)):
                band = picture.at(BAND_COLUMN, y)
                ratio = contrast_ratio(picture.at(x, y), band)
                if ratio < lowest[name][0]:
                    lowest[name] = (ratio, (picture.at(x, y), band, y))
    print("The score line's labels against their band (WCAG contrast ratio, lowest pixel):")
    for name, (ratio, where) in lowest.items():
        if where is None:
            print(f"  aid {name:3}: no label pixels found")
            return 0.0
        text, band, y = where
        print(f"  aid {name:3}: {ratio:.2f}:1  (#{'%02X%02X%02X' % text} on "
              f"#{'%02X%02X%02X' % band}, row {y})")
    return lowest["on"][0]


def write_png(path, width, height, rows):
    """An 8-bit RGB PNG from rows of bytes."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def side_by_side(path, off, on):
    """The board (the ring of pies around the centre) with the aid off and on, at 2x."""
    left, top, size, scale, gap = 140, 70, 360, 2, 16
    rows = []
    for y in range(size * scale):
        row = bytearray()
        for picture in (off, on):
            py = top + y // scale
            for x in range(size):
                i = 3 * (py * picture.width + left + x)
                row += picture.pixels[i:i + 3] * scale
            if picture is off:
                row += b"\x10\x10\x10" * gap
        rows.append(bytes(row))
    write_png(path, 2 * size * scale + gap, size * scale, rows)


def self_test():
    """CIEDE2000 on pairs from the worked examples of Sharma, Wu and Dalal (2005), and the
    simulation on the game's own green against amber and cyan."""
    cases = [((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
             ((50.0, -1.3802, -84.2814), (50.0, 0.0, -82.7485), 1.0000),
             ((50.0, 2.5, 0.0), (50.0, 0.0, -2.5), 4.3065),
             ((2.0776, 0.0795, -1.1350), (0.9033, -0.0636, -0.5514), 0.9082),
             ((22.7233, 20.0904, -46.6940), (23.0331, 14.9730, -42.5619), 2.0373)]
    failures = [f"CIEDE2000 {a} {b}: {ciede2000(a, b):.4f}, expected {want}"
                for a, b, want in cases if abs(ciede2000(a, b) - want) > 5e-5]
    green, amber, cyan = (0, 200, 0), (255, 200, 0), (0, 200, 200)
    for a, b, want in [((255, 255, 255), (0, 0, 0), 21.0), ((255, 0, 0), (0, 0, 0), 5.252),
                       ((255, 0, 0), (0, 0, 120), 4.131)]:
        if abs(contrast_ratio(a, b) - want) > 5e-4:
            failures.append(f"contrast {a} against {b}: {contrast_ratio(a, b):.4f}, expected {want}")
    for vision, a, b, want in [("normal", green, cyan, 32.2), ("protanopia", green, amber, 5.1),
                               ("deuteranopia", green, amber, 12.9),
                               ("tritanopia", green, cyan, 6.8)]:
        got = ciede2000(lab(seen(a, vision)), lab(seen(b, vision)))
        if abs(got - want) > 0.05:
            failures.append(f"{vision}: {a} against {b} is {got:.2f}, expected {want}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("OK: CIEDE2000, the simulation and the contrast ratio give the expected figures")
    return 1 if failures else 0


def main(argv):
    args = argv[1:]
    if args == ["--self-test"]:
        return self_test()
    if not args or args[0].startswith("-"):
        sys.exit(__doc__.strip())
    program, before, png = args[0], "--before" in args, None
    if "--png" in args:
        i = args.index("--png")
        if i + 1 >= len(args):
            sys.exit("colour_aid_check: --png needs a file name")
        png = args[i + 1]
    with tempfile.TemporaryDirectory() as directory:
        on, points = present(program, "on", directory)
        off, off_points = present(program, "off", directory)
        if before:
            print_table("Aid off:", *distances(off, off_points))
            print()
        lowest = print_table("Aid on:", *distances(on, points))
        print()
        marks_ok = check_marks(on, points)
        print()
        contrast = label_contrast(off, on)
        if png:
            side_by_side(png, off, on)
    if lowest < LOWEST_DISTANCE:
        print(f"FAIL: two looks are only {lowest:.1f} apart (at least {LOWEST_DISTANCE:.0f})")
    if contrast < LOWEST_CONTRAST:
        print(f"FAIL: a label stands only {contrast:.2f}:1 against its band "
              f"(at least {LOWEST_CONTRAST}:1)")
    if lowest < LOWEST_DISTANCE or not marks_ok or contrast < LOWEST_CONTRAST:
        return 1
    print(f"OK: every pair at least {lowest:.1f} apart; four marks; labels at least "
          f"{contrast:.2f}:1")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
