#!/usr/bin/env python3
"""Draws the program's pictures (resources/pictures/*.svg).

Every picture is a flat line drawing in one style: a 64 x 64 box (70 x 56 for
the command buttons), rounded strokes of 3 to 4 units, flat fills from the
small palette below, plain SVG attributes only (what Qt's SVG Tiny renderer
draws: no style sheets, masks, filters or gradients). Text appears only where
a glyph is the picture itself ("½", "0", "P", "REF").

Every picture is drawn over a white halo of itself (each shape once more in
white, widened), so that it reads on a coloured tile, a light list row and
the dark buttons of the dark style alike. The instruments of one kind share
a drawing; small round badges mark wireless and wired products, the two-axis
products and the instrument an adapter serves.

The pictures are committed; the build only embeds them. Run this again after
a change to a drawing:

    tools/make-pictures/make-pictures.py [output-folder]   (default: resources/pictures)

Needs nothing but Python 3.
"""

import math
import pathlib
import sys
from functools import partial

# The palette.
SLATE = "#2F3A45"   # lines
BLUE = "#1E78C8"    # accent, displays
GREEN = "#2E9E44"   # OK
AMBER = "#E0A000"   # warning
RED = "#D03030"     # error
LIGHT = "#DDE3E9"   # light grey fills
GREY = "#8A96A3"    # dimmed lines
WHITE = "#FFFFFF"

LINE = 3.0          # the usual stroke width
HALO = 4.0          # extra stroke width of the white halo
FONT = "DejaVu Sans"


def number(value):
    """A coordinate as short text: 12, 12.5, 12.25."""
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return "0" if text in ("", "-0") else text
    return str(value)


def attributes(values):
    parts = []
    for key, value in values.items():
        if value is None:
            continue
        parts.append(f'{key.replace("_", "-")}="{number(value)}"')
    return " ".join(parts)


class Pen:
    """Writes SVG elements; as a halo pen it writes every element in white,
    widened, so that a second pass with the plain pen sits on a white rim."""

    def __init__(self, halo=False):
        self.halo = halo

    def element(self, tag, geometry, fill="none", stroke=SLATE, width=LINE, content=None):
        if self.halo:
            values = dict(geometry, fill=WHITE if fill != "none" else "none", stroke=WHITE,
                          stroke_width=(width if stroke != "none" else 0) + HALO)
        else:
            values = dict(geometry, fill=fill, stroke=stroke,
                          stroke_width=width if stroke != "none" else None)
        if values["stroke"] != "none":
            values.update(stroke_linecap="round", stroke_linejoin="round")
        text = attributes(values)
        if content is None:
            return f"<{tag} {text}/>"
        return f"<{tag} {text}>{content}</{tag}>"

    def rect(self, x, y, w, h, rx=None, **style):
        return self.element("rect", dict(x=x, y=y, width=w, height=h, rx=rx), **style)

    def circle(self, cx, cy, r, **style):
        return self.element("circle", dict(cx=cx, cy=cy, r=r), **style)

    def ellipse(self, cx, cy, rx, ry, **style):
        return self.element("ellipse", dict(cx=cx, cy=cy, rx=rx, ry=ry), **style)

    def line(self, x1, y1, x2, y2, **style):
        return self.element("line", dict(x1=x1, y1=y1, x2=x2, y2=y2), **style)

    def polygon(self, points, **style):
        return self.element("polygon", dict(points=point_list(points)), **style)

    def polyline(self, points, **style):
        return self.element("polyline", dict(points=point_list(points)), **style)

    def path(self, d, **style):
        return self.element("path", dict(d=d), **style)

    def text(self, x, y, glyphs, size, fill=SLATE, anchor="middle", **style):
        style.setdefault("stroke", "none")
        geometry = dict(x=x, y=y, font_family=FONT, font_weight="bold", font_size=size,
                        text_anchor=anchor)
        return self.element("text", geometry, fill=fill, content=glyphs, **style)


def point_list(points):
    return " ".join(f"{number(float(x))},{number(float(y))}" for x, y in points)


def on_circle(cx, cy, r, degrees):
    """The point at that angle; 0 is to the right, angles grow clockwise (y is down)."""
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_path(cx, cy, r, start, end):
    """An arc from start to end degrees, clockwise."""
    x0, y0 = on_circle(cx, cy, r, start)
    x1, y1 = on_circle(cx, cy, r, end)
    large = 1 if (end - start) % 360 > 180 else 0
    return (f"M{number(float(x0))} {number(float(y0))} A{number(r)} {number(r)} 0 {large} 1 "
            f"{number(float(x1))} {number(float(y1))}")


def arrow_head(tip, degrees, length, half_width):
    """The triangle of an arrow head whose tip points in that direction."""
    tx, ty = tip
    a = math.radians(degrees)
    bx, by = tx - length * math.cos(a), ty - length * math.sin(a)
    nx, ny = -math.sin(a) * half_width, math.cos(a) * half_width
    return [(tx, ty), (bx + nx, by + ny), (bx - nx, by - ny)]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            f"{body}\n</svg>\n")


def haloed(drawing):
    """The drawing over its white halo."""
    return drawing(Pen(halo=True)) + "\n" + drawing(Pen())


# ---------------------------------------------------------------------------
# Instruments (64 x 64). Each takes the display colour where it has a display.

def caliper(p, screen=BLUE):
    return "\n".join([
        p.rect(4, 14, 56, 8, rx=1, fill=LIGHT),                                    # beam
        *[p.line(x, 15.5, x, 18, width=1.5) for x in (50, 54, 58)],                # scale
        p.polygon([(4, 14), (16, 14), (16, 56), (13, 56), (4, 36)], fill=LIGHT),   # fixed jaw
        p.polygon([(16, 14), (16, 5), (12, 14)], fill=LIGHT),
        p.polygon([(22, 28), (22, 52), (25, 52), (33, 28)], fill=LIGHT),           # sliding jaw
        p.polygon([(22, 10), (22, 4), (26, 10)], fill=LIGHT),
        p.rect(22, 10, 26, 18, rx=2, fill=LIGHT),                                  # slider
        p.rect(27, 14, 16, 8, rx=1, fill=screen, stroke="none"),
    ])


def micrometer(p, screen=BLUE):
    frame = "M4 18 H14 V34 A10 10 0 0 0 34 34 V16 H44 V34 A20 20 0 0 1 4 34 Z"
    return "\n".join([
        p.path(frame, fill=LIGHT),
        p.rect(18, 46.5, 12, 5, rx=1, fill=screen, stroke="none"),
        p.rect(14, 21, 5, 7, fill=LIGHT),            # anvil
        p.rect(26, 21, 8, 7, fill=LIGHT),            # spindle
        p.rect(44, 20, 8, 9, fill=LIGHT),            # sleeve
        p.line(45, 24.5, 51, 24.5, width=1.5),
        p.rect(52, 15, 8, 19, rx=1.5, fill=LIGHT),   # thimble
        p.line(56, 17, 56, 32, width=1.5),
        p.rect(60, 20, 3, 9, rx=1, fill=LIGHT),      # ratchet
    ])


def three_point_micrometer(p, screen=BLUE):
    cx, cy = 15, 32
    pins = [p.line(*on_circle(cx, cy, 9, a), *on_circle(cx, cy, 14, a), width=4)
            for a in (180, 300, 60)]
    return "\n".join([
        *pins,
        p.circle(cx, cy, 9, fill=LIGHT),
        p.rect(24, 24, 19, 16, rx=1.5, fill=LIGHT),
        p.rect(27, 28, 13, 8, rx=1, fill=screen, stroke="none"),
        p.rect(43, 21, 12, 22, rx=2, fill=LIGHT),
        p.line(47, 23, 47, 41, width=1.5),
        p.line(51, 23, 51, 41, width=1.5),
        p.rect(55, 27, 6, 10, rx=1, fill=LIGHT),
    ])


def indicator(p, screen=BLUE):
    return "\n".join([
        p.rect(28, 3, 8, 6, rx=1, fill=LIGHT),
        p.rect(28.5, 46, 7, 7, fill=LIGHT),
        p.line(32, 53, 32, 57),
        p.circle(32, 59, 2.5, fill=SLATE, width=1.5),
        p.circle(32, 28, 19, fill=LIGHT),
        p.rect(20, 21, 24, 11, rx=1.5, fill=screen, stroke="none"),
        p.circle(26, 39, 2, fill=SLATE, stroke="none"),
        p.circle(38, 39, 2, fill=SLATE, stroke="none"),
    ])


def test_indicator(p, screen=None):
    cx, cy = 45, 27
    ticks = [p.line(*on_circle(cx, cy, 7.5, a), *on_circle(cx, cy, 10, a), width=1.5)
             for a in range(-150, -20, 30)]
    return "\n".join([
        p.line(13, 37, 5, 49),                                               # stylus
        p.circle(4.5, 50, 3, fill=SLATE, width=1.5),
        p.polygon([(22, 31), (12, 37), (22, 43)], fill=LIGHT),               # nose
        p.rect(20, 30, 42, 14, rx=5, fill=LIGHT),                            # case
        p.circle(cx, cy, 14, fill=LIGHT),
        p.circle(cx, cy, 10.5, fill=WHITE, width=2),
        *ticks,
        p.line(cx, cy, *on_circle(cx, cy, 8, -60), stroke=screen or SLATE, width=2.5),
        p.circle(cx, cy, 2, fill=SLATE, stroke="none"),
    ])


def level(p, screen=BLUE):
    return "\n".join([
        p.line(2, 50, 62, 50, stroke=GREY),
        p.rect(4, 24, 56, 20, rx=2, fill=LIGHT),
        p.rect(9, 30, 16, 8, rx=4, fill=WHITE, width=2),
        p.ellipse(18, 34, 3.5, 2.2, fill=GREEN, stroke="none"),
        p.rect(30, 28, 25, 12, rx=1, fill=screen, stroke="none"),
    ])


def compact_level(p, screen=BLUE):
    return "\n".join([
        p.line(6, 52, 58, 52, stroke=GREY),
        p.rect(14, 18, 36, 28, rx=3, fill=LIGHT),
        p.rect(19, 23, 26, 11, rx=1, fill=screen, stroke="none"),
        p.rect(22, 37.5, 20, 5, rx=2.5, fill=WHITE, width=1.5),
        p.ellipse(32, 40, 3, 1.5, fill=GREEN, stroke="none"),
    ])


def level_with_indicator(p, screen=BLUE):
    return "\n".join([
        p.path("M40 43 C50 43 49 32 49 24", width=2.5),
        p.line(2, 54, 44, 54, stroke=GREY),
        p.rect(4, 36, 36, 14, rx=2, fill=LIGHT),
        p.rect(8, 40, 14, 6, rx=3, fill=WHITE, width=1.5),
        p.ellipse(15, 43, 2.5, 1.5, fill=GREEN, stroke="none"),
        p.rect(26, 40, 10, 6, rx=1, fill=GREY, stroke="none"),
        p.rect(36, 6, 24, 18, rx=3, fill=LIGHT),
        p.rect(40, 10, 16, 10, rx=1, fill=screen, stroke="none"),
    ])


def angle_meter(p, screen=BLUE):
    cx, cy, r = 32, 46, 24
    ticks = [p.line(*on_circle(cx, cy, r - 5, -a), *on_circle(cx, cy, r, -a), width=2)
             for a in (30, 60, 90, 120, 150)]
    return "\n".join([
        p.path(f"M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r} {cy} Z", fill=WHITE),
        *ticks,
        p.rect(4, 46, 56, 12, rx=1.5, fill=LIGHT),
        p.rect(9, 49, 16, 6, rx=1, fill=screen, stroke="none"),
        p.line(cx, cy, *on_circle(cx, cy, 30, -50), width=4),
        p.circle(cx, cy, 3, fill=SLATE, stroke="none"),
    ])


def slant_block(p, screen=BLUE):
    return "\n".join([
        p.polygon([(6, 54), (58, 54), (58, 24)], fill=LIGHT),
        p.rect(42, 40, 12, 8, rx=1, fill=screen, stroke="none"),
        p.path(arc_path(6, 54, 16, -30, 0), width=2),
    ])


def height_gauge(p, screen=BLUE):
    return "\n".join([
        p.rect(40, 4, 8, 48, rx=1, fill=LIGHT),
        p.rect(20, 52, 40, 8, rx=1.5, fill=LIGHT),
        p.polygon([(32, 28), (12, 28), (4, 33), (32, 33)], fill=LIGHT),
        p.rect(32, 20, 24, 18, rx=2, fill=LIGHT),
        p.rect(36, 24, 16, 8, rx=1, fill=screen, stroke="none"),
    ])


def adapter(p, screen=None):
    return "\n".join([
        p.path("M40 32 C45 32 45 32 50 32", width=3),
        p.rect(4, 26, 7, 12, rx=1, fill=SLATE),
        p.rect(10, 18, 30, 28, rx=6, fill=LIGHT),
        p.circle(19, 26, 2.5, fill=GREEN, stroke="none"),
        p.rect(17, 33, 16, 6, rx=1, fill=GREY, stroke="none"),
        p.rect(50, 27, 9, 10, rx=1.5, fill=LIGHT),
        p.rect(59, 29, 4, 6, fill=GREY, width=1.5),
    ])


def display_unit(p, screen=BLUE):
    return "\n".join([
        p.rect(6, 12, 52, 40, rx=4, fill=LIGHT),
        p.rect(12, 18, 40, 16, rx=1.5, fill=screen, stroke="none"),
        *[p.rect(x, 28, 5, 2, fill=WHITE, stroke="none") for x in (27, 35, 43)],
        p.rect(24, 30, 2, 2, fill=WHITE, stroke="none"),
        *[p.rect(x - 4, 40, 8, 5, rx=1.5, fill=SLATE, stroke="none") for x in (20, 32, 44)],
    ])


# ---------------------------------------------------------------------------
# Marks on product pictures: small round badges in a corner the drawing leaves free.

BADGE_R = 8.5


def badge(p, cx, cy, glyph):
    return p.circle(cx, cy, BADGE_R, fill=WHITE, width=2) + "\n" + glyph(p, cx, cy)


def wireless_glyph(p, cx, cy):
    ox, oy = cx - 4, cy + 4
    return "\n".join([
        p.circle(ox, oy, 1.6, fill=BLUE, stroke="none"),
        p.path(arc_path(ox, oy, 4.5, -90, 0), stroke=BLUE, width=2),
        p.path(arc_path(ox, oy, 8, -90, 0), stroke=BLUE, width=2),
    ])


def wired_glyph(p, cx, cy):
    return "\n".join([
        p.line(cx - 2, cy - 2.5, cx - 2, cy - 5.5, width=1.5),
        p.line(cx + 2, cy - 2.5, cx + 2, cy - 5.5, width=1.5),
        p.rect(cx - 3.5, cy - 3, 7, 5, rx=1, fill=SLATE, width=1),
        p.line(cx, cy + 2, cx, cy + 5.5, width=2),
    ])


def axes_glyph(p, cx, cy):
    ox, oy = cx - 4, cy + 4
    return "\n".join([
        p.line(ox, oy, ox + 7, oy, stroke=BLUE, width=2),
        p.line(ox, oy, ox, oy - 7, stroke=BLUE, width=2),
        p.polygon(arrow_head((ox + 9, oy), 0, 3.5, 2.5), fill=BLUE, stroke="none"),
        p.polygon(arrow_head((ox, oy - 9), -90, 3.5, 2.5), fill=BLUE, stroke="none"),
    ])


def mini_caliper_glyph(p, cx, cy):
    return "\n".join([
        p.line(cx - 5, cy - 3, cx + 5, cy - 3, width=2),
        p.polyline([(cx - 4, cy - 3), (cx - 4, cy + 5)], width=2),
        p.polyline([(cx - 0.5, cy - 3), (cx - 0.5, cy + 3)], width=2),
    ])


def mini_vial_glyph(p, cx, cy):
    return "\n".join([
        p.rect(cx - 5.5, cy - 2.5, 11, 5, rx=2.5, width=1.5),
        p.ellipse(cx, cy, 2, 1.2, fill=GREEN, stroke="none"),
    ])


TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT = (9.5, 9.5), (54.5, 9.5), (54.5, 54.5)

# Instrument kinds: drawing, corner for the connection mark, corner for the axes mark.
KINDS = {
    "caliper": (caliper, BOTTOM_RIGHT, None),
    "micrometer": (micrometer, BOTTOM_RIGHT, None),
    "three-point": (three_point_micrometer, TOP_RIGHT, None),
    "indicator": (indicator, TOP_RIGHT, None),
    "test-indicator": (test_indicator, BOTTOM_RIGHT, None),
    "level": (level, TOP_RIGHT, TOP_LEFT),
    "compact-level": (compact_level, TOP_RIGHT, TOP_LEFT),
    "level-with-indicator": (level_with_indicator, TOP_LEFT, None),
    "angle": (angle_meter, TOP_RIGHT, TOP_LEFT),
    "slant-block": (slant_block, TOP_RIGHT, TOP_LEFT),
    "height-gauge": (height_gauge, TOP_LEFT, None),
    "adapter": (adapter, TOP_RIGHT, None),
    "display-unit": (display_unit, None, None),
}


def instrument(kind, screen=BLUE, link=None, axes=False, corner_glyph=None):
    """A product picture: the kind's drawing, with its display in that colour,
    and its marks (link "wireless" or "wired", the axes of two-axis products,
    or a glyph of the instrument an adapter serves)."""
    draw, link_corner, axes_corner = KINDS[kind]

    def drawing(p):
        parts = [draw(p, screen)]
        if link:
            glyph = wireless_glyph if link == "wireless" else wired_glyph
            parts.append(badge(p, *link_corner, glyph))
        if axes:
            parts.append(badge(p, *axes_corner, axes_glyph))
        if corner_glyph:
            parts.append(badge(p, *link_corner, corner_glyph))
        return "\n".join(parts)
    return drawing


# ---------------------------------------------------------------------------
# Receive and record icons, battery, device-list status (64 x 64).

def download_tray(p, active):
    tray, arrow = (SLATE, BLUE) if active else (GREY, GREY)
    head = [(19, 26), (45, 26), (32, 41)]
    if active:
        arrow_parts = [p.line(32, 6, 32, 30, stroke=arrow, width=7),
                       p.polygon(head, fill=arrow, stroke=arrow, width=2)]
    else:
        arrow_parts = [p.polygon([(27, 6), (37, 6), (37, 26), (45, 26), (32, 41), (19, 26), (27, 26)],
                                 stroke=arrow, width=3)]
    return "\n".join([p.polyline([(8, 36), (8, 54), (56, 54), (56, 36)], stroke=tray, width=5),
                      *arrow_parts])


def document(p, x=12, y=4, w=34, h=54, lines=True):
    fold = 10
    d = f"M{x} {y} H{x + w - fold} L{x + w} {y + fold} V{y + h} H{x} Z"
    parts = [p.path(d, fill=WHITE, width=3.5),
             p.polyline([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)], width=2.5)]
    if lines:
        parts += [p.line(x + 6, ly, x + w - 8, ly, stroke=GREY, width=2.5)
                  for ly in (y + 18, y + 26, y + 34)]
    return "\n".join(parts)


def check_glyph(p, cx, cy, size=7):
    return p.polyline([(cx - size, cy), (cx - size / 3, cy + size * 0.7), (cx + size, cy - size * 0.7)],
                      stroke=WHITE, width=4)


def cross_glyph(p, cx, cy, size=5.5, width=4):
    return "\n".join([p.line(cx - size, cy - size, cx + size, cy + size, stroke=WHITE, width=width),
                      p.line(cx + size, cy - size, cx - size, cy + size, stroke=WHITE, width=width)])


def plus_glyph(p, cx, cy, size=6.5, width=4):
    return "\n".join([p.line(cx - size, cy, cx + size, cy, stroke=WHITE, width=width),
                      p.line(cx, cy - size, cx, cy + size, stroke=WHITE, width=width)])


def record_written(p):
    return "\n".join([document(p), p.circle(45, 45, 15, fill=GREEN, stroke=WHITE, width=2.5),
                      check_glyph(p, 45, 45)])


def record_failed(p):
    return "\n".join([document(p), p.circle(45, 45, 15, fill=RED, stroke=WHITE, width=2.5),
                      cross_glyph(p, 45, 45)])


def battery(p, bars=0, fill=None, bar_colour=GREEN):
    parts = [p.rect(54, 25, 6, 14, rx=1.5, fill=SLATE, stroke="none"),
             p.rect(4, 17, 50, 30, rx=4, fill=WHITE, width=4)]
    if fill:
        parts.append(p.rect(9.5, 22.5, 39, 19, rx=1.5, fill=fill, stroke="none"))
    for i in range(bars):
        parts.append(p.rect(9.5 + i * 13.5, 22.5, 12, 19, rx=1.5, fill=bar_colour, stroke="none"))
    return "\n".join(parts)


def status_help(p):
    return "\n".join([
        p.circle(32, 32, 27, fill=BLUE, stroke="none"),
        p.path("M22.5 24.5 A9.5 9.5 0 1 1 36 33 Q32 35 32 39.5 V41", stroke=WHITE, width=6),
        p.circle(32, 50, 3.8, fill=WHITE, stroke="none"),
    ])


def status_connected(p):
    return "\n".join([
        p.circle(32, 32, 27, fill=GREEN, stroke="none"),
        p.line(10, 32, 20, 32, stroke=WHITE, width=4),
        p.rect(19, 24, 9, 16, rx=2, fill=WHITE, stroke="none"),
        p.line(28, 28, 35, 28, stroke=WHITE, width=3.5),
        p.line(28, 36, 35, 36, stroke=WHITE, width=3.5),
        p.rect(34, 22, 10, 20, rx=2, fill=WHITE, stroke="none"),
        p.line(44, 32, 54, 32, stroke=WHITE, width=4),
    ])


def status_stopped(p):
    octagon = [on_circle(32, 32, 28, 22.5 + 45 * i) for i in range(8)]
    return "\n".join([
        p.polygon(octagon, fill=GREY, stroke="none"),
        p.rect(16, 28, 32, 8, rx=2, fill=WHITE, stroke="none"),
    ])


def status_error(p):
    return "\n".join([
        p.circle(32, 32, 27, fill=RED, stroke="none"),
        p.line(32, 15, 32, 37, stroke=WHITE, width=7),
        p.circle(32, 48, 4.2, fill=WHITE, stroke="none"),
    ])


# ---------------------------------------------------------------------------
# Operation header (64 x 64) and the logo.

def header_list(p):
    parts = []
    for y in (17, 32, 47):
        parts += [p.circle(13, y, 4.5, fill=BLUE, stroke="none"),
                  p.line(24, y, 55, y, width=5)]
    return "\n".join(parts)


def header_real_time(p):
    ticks = [p.line(*on_circle(32, 34, 19, a), *on_circle(32, 34, 22, a), width=2.5)
             for a in (0, 90, 180, 270)]
    return "\n".join([
        p.circle(32, 34, 25, fill=WHITE, width=4),
        *ticks,
        p.line(32, 34, 32, 19, width=4),
        p.line(32, 34, 43, 40, width=4),
        p.circle(32, 34, 2.5, fill=SLATE, stroke="none"),
        p.circle(53, 11, 7, fill=RED, stroke=WHITE, width=2.5),
    ])


def header_windows(p):

    def window(x, y, fill):
        return "\n".join([p.rect(x, y, 36, 28, rx=3, fill=fill, width=3.5),
                          p.path(f"M{x} {y + 9} V{y + 3} Q{x} {y} {x + 3} {y} H{x + 33} "
                                 f"Q{x + 36} {y} {x + 36} {y + 3} V{y + 9} Z",
                                 fill=BLUE, width=3.5)])
    return "\n".join([window(6, 8, LIGHT), window(22, 27, WHITE)])


def header_gauge(p):
    cx, cy, r = 32, 42, 25
    ticks = [p.line(*on_circle(cx, cy, r - 6, -a), *on_circle(cx, cy, r - 2, -a), width=2.5)
             for a in (0, 45, 90, 135, 180)]
    return "\n".join([
        p.path(f"M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r} {cy} Z", fill=WHITE, width=4),
        *ticks,
        p.line(cx, cy, *on_circle(cx, cy, 18, -55), stroke=BLUE, width=4.5),
        p.circle(cx, cy, 4, fill=SLATE, stroke="none"),
        p.rect(18, 48, 28, 8, rx=2, fill=SLATE, stroke="none"),
    ])


def logo(p):
    ticks = [p.line(x, 5.5, x, 8.5 if i % 5 else 10, stroke=WHITE, width=1.2)
             for i, x in enumerate(range(28, 188, 8))]
    return "\n".join([
        p.rect(4, 4, 212, 8, rx=2, fill=BLUE, stroke="none"),                  # beam
        *ticks,
        p.polygon([(4, 4), (17, 4), (17, 50), (14, 50), (4, 27)], fill=BLUE, stroke="none"),
        p.rect(190, 2, 26, 16, rx=2.5, fill=BLUE, stroke="none"),              # slider
        p.rect(196, 5, 14, 6, rx=1, fill=WHITE, stroke="none"),
        p.polygon([(190, 11), (190, 50), (193, 50), (203, 27), (203, 11)], fill=BLUE, stroke="none"),
        p.text(103.5, 49, "DAVRO", 40, fill=SLATE),
    ])


# ---------------------------------------------------------------------------
# Command buttons (70 x 56).

def cmd_hold(p):
    return "\n".join([
        p.path("M25 25 V18 A10 10 0 0 1 45 18 V25", width=5),
        p.rect(19, 24, 32, 26, rx=4, fill=BLUE, width=3),
        p.circle(35, 34.5, 3.5, fill=WHITE, stroke="none"),
        p.rect(33.5, 35, 3, 8, rx=1, fill=WHITE, stroke="none"),
    ])


def min_max(p):
    return "\n".join([
        p.polygon([(6, 22), (18, 22), (12, 11)], fill=BLUE, stroke="none"),
        p.polygon([(6, 34), (18, 34), (12, 45)], fill=BLUE, stroke="none"),
        p.text(42, 24, "MAX", 17),
        p.text(42, 46, "MIN", 17),
    ])


def cmd_mode_clear(p):
    return "\n".join([min_max(p),
                      p.line(9, 7, 61, 49, stroke=WHITE, width=9),
                      p.line(9, 7, 61, 49, stroke=RED, width=5)])


def sheet(p, x, y, w, h, cols=3, rows=3, first=None):
    parts = [p.rect(x, y, w, h, rx=2, fill=WHITE, width=3)]
    cw, rh = w / cols, h / rows
    if first:
        parts.append(p.rect(x + 1.5, y + 1.5, cw - 1.5, rh - 1.5, fill=first, stroke="none"))
    parts += [p.line(x + cw * i, y, x + cw * i, y + h, width=2) for i in range(1, cols)]
    parts += [p.line(x, y + rh * i, x + w, y + rh * i, width=2) for i in range(1, rows)]
    parts.append(p.rect(x, y, w, h, rx=2, width=3))
    return "\n".join(parts)


def cmd_record(p):
    return "\n".join([
        sheet(p, 14, 24, 42, 28),
        p.line(35, 4, 35, 26, stroke=WHITE, width=11),
        p.polygon(arrow_head((35, 40), 90, 14, 12), fill=WHITE, stroke=WHITE, width=5),
        p.line(35, 4, 35, 27, stroke=BLUE, width=6),
        p.polygon(arrow_head((35, 40), 90, 14, 11), fill=BLUE, stroke=BLUE, width=1.5),
    ])


def cmd_eraser(p):
    return "\n".join([
        p.line(8, 50, 40, 50, stroke=GREY, width=3),
        f'<g transform="translate(37 27) rotate(-35)">',
        p.rect(-22, -11, 44, 22, rx=3, fill=WHITE, width=3),
        p.rect(-22, -11, 17, 22, rx=3, fill=RED, width=3),
        p.rect(-22, -11, 44, 22, rx=3, width=3),
        "</g>",
    ])


def cmd_preset(p):
    return "\n".join([
        p.rect(5, 9, 60, 38, rx=4, fill=WHITE, width=3),
        p.text(20, 41, "P", 30, fill=BLUE),
        p.line(34, 28, 42, 28, width=3.5),
        p.polygon(arrow_head((48, 28), 0, 7, 5.5), fill=SLATE, stroke=SLATE, width=1.5),
        p.rect(50, 17, 9, 22, rx=1.5, fill=SLATE, stroke="none"),
    ])


def cmd_zero(p):
    return "\n".join([
        p.text(35, 40, "0", 34),
        p.line(3, 28, 14, 28, stroke=BLUE, width=4),
        p.polygon(arrow_head((21, 28), 0, 8, 6.5), fill=BLUE, stroke=BLUE, width=1.5),
        p.line(67, 28, 56, 28, stroke=BLUE, width=4),
        p.polygon(arrow_head((49, 28), 180, 8, 6.5), fill=BLUE, stroke=BLUE, width=1.5),
    ])


def cmd_half(p):
    return p.text(35, 42, "½", 40)


def cmd_reference(p):
    return "\n".join([
        p.text(35, 25, "REF", 20),
        p.polygon([(26, 32), (44, 32), (35, 44)], fill=BLUE, stroke=BLUE, width=2),
        p.line(14, 48, 56, 48, width=4),
    ])


def cmd_direction(p):
    return "\n".join([
        p.line(16, 38, 54, 38, stroke=BLUE, width=4),
        p.polygon(arrow_head((6, 38), 180, 11, 8), fill=BLUE, stroke=BLUE, width=1.5),
        p.polygon(arrow_head((64, 38), 0, 11, 8), fill=BLUE, stroke=BLUE, width=1.5),
        p.line(8, 16, 22, 16, width=4.5),
        p.line(48, 16, 62, 16, width=4.5),
        p.line(55, 9, 55, 23, width=4.5),
    ])


def cmd_calculator(p):
    keys = [p.rect(24 + 8 * c, 22 + 8 * r, 6, 6, rx=1, fill=SLATE, stroke="none")
            for r in range(3) for c in range(3)]
    return "\n".join([
        p.rect(19, 4, 32, 48, rx=4, fill=LIGHT, width=3),
        p.rect(24, 9, 22, 9, rx=1, fill=BLUE, stroke="none"),
        *keys,
        p.rect(24, 46, 22, 2, fill=LIGHT, stroke="none"),
    ])


def cmd_unit(p):
    return p.text(35, 37, "mm/°", 22)


def cmd_resolution(p):
    return "\n".join([
        p.text(2, 38, "0.01", 19, anchor="start"),
        p.line(61, 32, 67, 39, width=5),
        p.circle(55.5, 26, 8, fill=WHITE, width=3.5),
        p.line(51, 26, 60, 26, stroke=BLUE, width=2),
        p.line(55.5, 21.5, 55.5, 30.5, stroke=BLUE, width=2),
    ])


def cmd_reset(p):
    cx, cy, r = 35, 29, 17
    end = -100
    tip = on_circle(cx, cy, r, end)
    return "\n".join([
        p.path(arc_path(cx, cy, r, -55, end + 360 - 12), width=5),
        p.polygon(arrow_head((tip[0] + 4, tip[1]), 0, 11, 8), fill=SLATE, stroke=SLATE, width=1.5),
    ])


def cmd_delete_all(p):
    return "\n".join([
        sheet(p, 8, 6, 44, 36),
        p.circle(50, 40, 13, fill=RED, stroke=WHITE, width=2.5),
        cross_glyph(p, 50, 40, 5.5),
    ])


def cmd_write_position_reset(p):
    return "\n".join([
        sheet(p, 8, 5, 54, 45, first=BLUE),
        p.path("M51 42 Q51 21 32 17", stroke=WHITE, width=9),
        p.path("M51 42 Q51 21 32 17", stroke=SLATE, width=4),
        p.polygon(arrow_head((24, 15.5), 190, 11, 7.5), fill=SLATE, stroke=WHITE, width=1.5),
    ])


def cmd_new_file(p):
    return "\n".join([
        document(p, x=17, y=3, w=30, h=48),
        p.circle(47, 40, 13, fill=GREEN, stroke=WHITE, width=2.5),
        plus_glyph(p, 47, 40),
    ])


# ---------------------------------------------------------------------------
# The table: picture name -> (width, height, drawing).

PICTURES = {
    # Receive and record icons.
    "PngImage_32_download": (64, 64, partial(download_tray, active=True)),
    "PngImage_5": (64, 64, partial(download_tray, active=False)),
    "PngImage_34_rec": (64, 64, record_written),
    "PngImage_60": (64, 64, record_failed),
    # Battery.
    "Png_bat_low": (64, 64, partial(battery, bars=1, bar_colour=RED)),
    "Png_bat_normal": (64, 64, partial(battery, bars=2)),
    "Png_bat_full": (64, 64, partial(battery, bars=3)),
    "Png_bat_red": (64, 64, partial(battery, fill=RED)),
    "Png_bat_yellow": (64, 64, partial(battery, fill=AMBER)),
    "Png_bat_green": (64, 64, partial(battery, fill=GREEN)),
    # Series, by series code.
    "PngImage_20": (64, 64, instrument("caliper")),
    "PngImage_21": (64, 64, instrument("micrometer")),
    "PngImage_22": (64, 64, instrument("three-point")),
    "PngImage_23": (64, 64, instrument("indicator")),
    "PngImage_24": (64, 64, instrument("test-indicator")),
    "PngImage_25": (64, 64, instrument("level")),
    "PngImage_26": (64, 64, instrument("angle")),
    # Device-list status.
    "Png_16_help": (64, 64, status_help),
    "Png_17_connection": (64, 64, status_connected),
    "Png_18_stop": (64, 64, status_stopped),
    "Png_19_error": (64, 64, status_error),
    # Command buttons.
    "3-hold": (70, 56, cmd_hold),
    "4-mode": (70, 56, min_max),
    "5-20-download": (70, 56, cmd_record),
    "6-eraser": (70, 56, cmd_eraser),
    "7-preset": (70, 56, cmd_preset),
    "8": (70, 56, cmd_zero),
    "9-half": (70, 56, cmd_half),
    "10-reference": (70, 56, cmd_reference),
    "11-33-cursor": (70, 56, cmd_direction),
    "12-calculator": (70, 56, cmd_calculator),
    "13_unitdeg": (70, 56, cmd_unit),
    "14-unit": (70, 56, cmd_resolution),
    "14_clear": (70, 56, cmd_mode_clear),
    "15_rest": (70, 56, cmd_reset),
    "61_alldel": (70, 56, cmd_delete_all),
    "62_wposrst": (70, 56, cmd_write_position_reset),
    "63_newfile": (70, 56, cmd_new_file),
    # Operation header.
    "PngImage_28": (64, 64, header_list),
    "PngImage_29": (64, 64, header_real_time),
    "PngImage_30_window": (64, 64, header_windows),
    "PngImage_31s": (64, 64, header_gauge),
    # Logo.
    "PngImage_27logo": (220, 56, logo),
}

# Products of the catalogue: picture name -> instrument kind and marks.
PRODUCTS = {
    # Calipers and height gauges.
    "53_caliper": dict(kind="caliper"),
    "wireless_caliper": dict(kind="caliper", link="wireless"),
    "Verlocaliper": dict(kind="caliper"),
    "verlowireless": dict(kind="caliper", link="wireless"),
    "verlowired": dict(kind="caliper", link="wired"),
    "Vexasノギス": dict(kind="caliper"),
    "LinkPodLPD-C01": dict(kind="adapter", corner_glyph=mini_caliper_glyph),
    "Cハイトゲージ": dict(kind="height-gauge", link="wired"),
    "HGT-75C": dict(kind="height-gauge"),
    # Micrometers.
    "54_micrometer": dict(kind="micrometer"),
    "wireless_micrometer": dict(kind="micrometer", link="wireless"),
    "Verlomicro": dict(kind="micrometer"),
    "verlorwmicro": dict(kind="micrometer", link="wireless"),
    "Verlothreemicro": dict(kind="three-point"),
    # Indicators and the display unit.
    "55_indicator": dict(kind="indicator"),
    "wireless_indicator": dict(kind="indicator", link="wireless"),
    "KTI-410A1": dict(kind="indicator"),
    "KTI-PRA1": dict(kind="indicator"),
    "KTI121RH": dict(kind="indicator", link="wireless"),
    "KTI122RW": dict(kind="indicator", link="wireless"),
    "KTI-RH": dict(kind="indicator", link="wired"),
    "KDM-2080RF_Wireless": dict(kind="indicator", link="wireless"),
    "KDM-2080RF_Wired": dict(kind="indicator", link="wired"),
    "KPD-LCD": dict(kind="display-unit"),
    # Test indicators.
    "KTT-520A1": dict(kind="test-indicator"),
    "KTT-RF_Wireless": dict(kind="test-indicator", link="wireless"),
    "KTT-RF": dict(kind="test-indicator", link="wired"),
    # Levels.
    "25_tiltara": dict(kind="level"),
    "TL-Q2R": dict(kind="level"),
    "TL-Q3": dict(kind="level"),
    "TL-Q4R": dict(kind="level"),
    "TL-QXY": dict(kind="level", axes=True),
    "TL-c": dict(kind="level"),
    "TL-cXY": dict(kind="level", axes=True),
    "TL-nano": dict(kind="compact-level"),
    "TL-V5": dict(kind="level-with-indicator"),
    "LinkPodLPD-L01": dict(kind="adapter", corner_glyph=mini_vial_glyph),
    # Angle meters.
    "26_protractor": dict(kind="angle"),
    "AG-45XY": dict(kind="angle", axes=True),
    "AG-15XY": dict(kind="angle", axes=True),
    "AGRXY_Wired": dict(kind="angle", axes=True, link="wired"),
    "AGRXY_Wireless": dict(kind="angle", axes=True, link="wireless"),
    "AG-270 ABS表示赤色": dict(kind="angle", screen=RED),
    "AG-270 ABS表示黄色": dict(kind="angle", screen=AMBER),
    "SB-270R": dict(kind="slant-block", link="wireless"),
}

for product_name, marks in PRODUCTS.items():
    PICTURES[product_name] = (64, 64, instrument(**marks))


def main(arguments):
    root = pathlib.Path(__file__).resolve().parents[2]
    folder = pathlib.Path(arguments[1]) if len(arguments) > 1 else root / "resources" / "pictures"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (width, height, draw) in sorted(PICTURES.items()):
        (folder / f"{name}.svg").write_text(svg(width, height, haloed(draw)), encoding="utf-8")
    print(f"{len(PICTURES)} pictures in {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
