#!/usr/bin/python3
"""Builds the editor's pictures, the maker's logo and the font files.

Everything under resources/images/ and resources/fonts/ plus docs/preview.png
comes out of this script: POV-Ray renders the physical pieces (surface,
enclosure, knobs, lamp, footswitch) from the scenes in pov/, and the
compositor below bakes each moving part over the exact patch of pedal it
sits on, so every film strip frame is fully opaque and lines up with the
body pixel for pixel.

Usage: /usr/bin/python3 resources/artwork/generate.py [--only STEP,...] [--fast] [--scale 2]
Steps: fonts logo print body background knobs lamp footswitch preview icon pack check

With --scale 2 the same scenes are rendered at twice the design resolution
(the cameras still cover the design's pixel window, so only the detail
grows) into files named *_2x, for screens that show the editor enlarged.
"""
import argparse
import io
import math
import struct
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont
from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.dirname(HERE)
REPO = os.path.dirname(RES)
POV_DIR = os.path.join(HERE, "pov")
IMAGES = os.path.join(RES, "images")
FONTS = os.path.join(RES, "fonts")
DOCS = os.path.join(REPO, "docs")
BUILD = os.path.join(tempfile.gettempdir(), "stompkin-artwork-build")

# ---------------------------------------------------------------- layout --
WINDOW = (1400, 1080)
BODY_SIZE = (692, 876)
BODY_POS = (354, 102)                       # body's top-left in the window
FRAME = (213, 181)                          # one knob frame
FRAMES = 128
KNOB_CENTRE = (82, 80)                      # knob axis inside a frame
SWEEP = 300.0                               # degrees, frame 0 .. frame 127
# strip name -> (frame x, frame y in body coordinates, legend)
KNOBS = {
    "level": (44, 70, "VOLUME"),
    "tone": (264, 70, "TONE"),
    "drive": (474, 70, "SUSTAIN"),
}
LAMP_POS, LAMP_SIZE, LAMP_CENTRE = (330, 508), (42, 43), (17, 20)
FOOT_POS, FOOT_SIZE, FOOT_CENTRE = (304, 680), (84, 98), (42, 42)
FOOT_HEIGHT = {"normal": 34, "pressed": 25}
LOGO_VIEWBOX = (722.30582, 134.12806)
LOGO_PNG_SIZE = (165, 32)

CREAM = (240, 233, 222)
DARK = (63, 63, 63)

# Colours handed to POV-Ray (linear light).
PAINT_A = (0.002, 0.030, 0.020)
PAINT_B = (0.006, 0.070, 0.045)
SURF_A = (0.011, 0.0095, 0.0085)
SURF_B = (0.017, 0.015, 0.013)

SYS_FONTS = {
    "script": "/usr/share/fonts/opentype/lobster/lobster.otf",
    "caps": "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
    "caps_light": "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-SemiBold.otf",
    "logo": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
}
TEXT_FONT_DIR = "/usr/share/fonts/truetype/lato"
TEXT_FONT_FILES = ("Lato-Regular.ttf", "Lato-Bold.ttf")
TEXT_FONT_LICENCE = "/usr/share/doc/fonts-lato/copyright"
ICON_FONT = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
ICON_FONT_LICENCE = "/usr/share/doc/fonts-font-awesome/copyright"
ICON_CODEPOINTS = (0xF0D9, 0xF0DA, 0xF0C7, 0xF00D, 0xF074, 0xF01E, 0xF0A2)

FAST = False
REUSE = False
S = 1                                       # pixels per design pixel of the pictures being made


def out(name):
    """The picture's path; at twice the design resolution its name ends in _2x."""
    if S != 1:
        stem, ext = os.path.splitext(name)
        name = "%s_%dx%s" % (stem, S, ext)
    return os.path.join(IMAGES, name)


def px(size):
    """A size in design pixels as pixels of the pictures being made."""
    return (size[0] * S, size[1] * S)


def design_radius(size, centre):
    """Distance of every pixel's centre from `centre`, in design pixels."""
    h, w = size[1] * S, size[0] * S
    yy, xx = np.mgrid[0:h, 0:w]
    return np.sqrt(((xx + 0.5) / S - centre[0]) ** 2 + ((yy + 0.5) / S - centre[1]) ** 2)


def frame_angle(i):
    """Clockwise pointer angle from 12 o'clock, in degrees, of frame i."""
    return -SWEEP / 2 + SWEEP * i / (FRAMES - 1)


def save_png(img, path):
    img.save(path, optimize=True)
    if shutil.which("optipng") and not FAST:
        subprocess.run(["nice", "-n", "15", "optipng", "-quiet", "-o2", path], check=True)


# ------------------------------------------------------------------ fonts --
def step_fonts():
    os.makedirs(FONTS, exist_ok=True)
    for name in TEXT_FONT_FILES:
        shutil.copyfile(os.path.join(TEXT_FONT_DIR, name), os.path.join(FONTS, name))
    shutil.copyfile(TEXT_FONT_LICENCE, os.path.join(FONTS, "Lato-LICENSE.txt"))
    shutil.copyfile(ICON_FONT, os.path.join(FONTS, "fontawesome-webfont.ttf"))
    shutil.copyfile(ICON_FONT_LICENCE, os.path.join(FONTS, "FontAwesome-LICENSE.txt"))


# ------------------------------------------------------------------- logo --
class _Flatten(BasePen):
    """Collects glyph outlines as polygons (curves split into segments)."""

    def __init__(self, glyphset, steps=12):
        super().__init__(glyphset)
        self.contours, self.cur, self.steps = [], [], steps

    def _moveTo(self, p):
        self.cur = [p]

    def _lineTo(self, p):
        self.cur.append(p)

    def _curveToOne(self, p1, p2, p3):
        p0 = self.cur[-1]
        for k in range(1, self.steps + 1):
            t = k / self.steps
            a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
            self.cur.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                             a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))

    def _qCurveToOne(self, p1, p2):
        p0 = self.cur[-1]
        for k in range(1, self.steps + 1):
            t = k / self.steps
            a, b, c = (1 - t) ** 2, 2 * t * (1 - t), t * t
            self.cur.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))

    def _closePath(self):
        if len(self.cur) > 2:
            self.contours.append(self.cur)
        self.cur = []

    _endPath = _closePath


def logo_layout(text="Velmora"):
    """Glyph outlines of the word, spaced so the word fills the view box.

    Returns (font glyph set, [(glyph name, affine transform)]) where each
    transform maps font units straight into view-box coordinates (y down).
    """
    font = TTFont(SYS_FONTS["logo"])
    gs = font.getGlyphSet()
    cmap = font.getBestCmap()
    names = [cmap[ord(ch)] for ch in text]
    hmtx = font["hmtx"]

    def bounds(spacing):
        pen = BoundsPen(gs)
        x = 0
        for n in names:
            gs[n].draw(TransformPen(pen, (1, 0, 0, 1, x, 0)))
            x += hmtx[n][0] + spacing
        return pen.bounds

    # Find the letter spacing whose ink box has the view box's aspect ratio.
    target = LOGO_VIEWBOX[0] / LOGO_VIEWBOX[1]
    lo, hi = -200.0, 600.0
    for _ in range(60):
        mid = (lo + hi) / 2
        b = bounds(mid)
        if (b[2] - b[0]) / (b[3] - b[1]) < target:
            lo = mid
        else:
            hi = mid
    spacing = (lo + hi) / 2
    x0, y0, x1, y1 = bounds(spacing)
    s = LOGO_VIEWBOX[0] / (x1 - x0)
    placed, x = [], 0
    for n in names:
        # font units (y up) -> view box (y down), ink box at the origin
        placed.append((n, (s, 0, 0, -s, (x - x0) * s, y1 * s)))
        x += hmtx[n][0] + spacing
    return gs, placed


def logo_polygons(scale=1.0):
    gs, placed = logo_layout()
    polys = []
    for n, (a, b, c, d, e, f) in placed:
        pen = _Flatten(gs)
        gs[n].draw(TransformPen(pen, (a * scale, b, c, d * scale, e * scale, f * scale)))
        polys.append(pen.contours)
    return polys


def logo_mask(width, height, pad=0.0):
    """Anti-aliased coverage (0..255 'L' image) of the logo fitted into width x height."""
    ss = 8
    avail_w, avail_h = (width - 2 * pad) * ss, (height - 2 * pad) * ss
    scale = min(avail_w / LOGO_VIEWBOX[0], avail_h / LOGO_VIEWBOX[1])
    ox = (width * ss - LOGO_VIEWBOX[0] * scale) / 2
    oy = (height * ss - LOGO_VIEWBOX[1] * scale) / 2
    total = Image.new("L", (width * ss, height * ss), 0)
    for glyph in logo_polygons(scale):
        acc = Image.new("L", total.size, 0)
        for contour in glyph:
            m = Image.new("L", total.size, 0)
            ImageDraw.Draw(m).polygon([(x + ox, y + oy) for x, y in contour], fill=255)
            acc = Image.fromarray(np.bitwise_xor(np.asarray(acc), np.asarray(m)))
        total = Image.fromarray(np.maximum(np.asarray(total), np.asarray(acc)))
    return total.resize((width, height), Image.LANCZOS)


def step_logo():
    gs, placed = logo_layout()
    pen = SVGPathPen(gs, ntos=lambda v: ("%.3f" % v).rstrip("0").rstrip("."))
    for n, t in placed:
        gs[n].draw(TransformPen(pen, t))
    d = pen.getCommands()
    svg = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
           'width="%s" height="%s" viewBox="0 0 %s %s">\n'
           '  <path fill="#000000" d="%s"/>\n</svg>\n'
           % (LOGO_VIEWBOX + LOGO_VIEWBOX + (d,)))
    if S == 1:  # a drawing has no resolution
        with open(out("velmora_logo.svg"), "w") as fh:
            fh.write(svg)
    # The picture sits on the dark about panel, so it is drawn in cream.
    mask = logo_mask(*px(LOGO_PNG_SIZE), pad=0.5 * S)
    img = Image.new("RGBA", px(LOGO_PNG_SIZE), CREAM + (0,))
    img.putalpha(mask)
    save_png(img, out("velmora_logo.png"))


# ---------------------------------------------------------- silk screen --
def spaced_text(draw, centre, text, font, fill, tracking):
    """Draws text with extra letter spacing, centred on centre (x, y)."""
    widths = [draw.textlength(ch, font=font) for ch in text]
    total = sum(widths) + tracking * (len(text) - 1)
    x = centre[0] - total / 2
    asc, desc = font.getmetrics()
    bbox = font.getbbox("H")
    y = centre[1] - (bbox[1] + bbox[3]) / 2
    for ch, w in zip(text, widths):
        draw.text((x, y), ch, font=font, fill=fill)
        x += w + tracking


def step_print():
    """The cream silk-screen layer laid over the enclosure's paint."""
    ss = 4
    W, H = BODY_SIZE[0] * ss, BODY_SIZE[1] * ss
    layer = Image.new("L", (W, H), 0)
    dr = ImageDraw.Draw(layer)
    # Drawn in design pixels on a grid ss times finer, then scaled to the pictures' pixels.
    # inset border line
    inset = 34
    dr.rounded_rectangle([inset * ss, inset * ss, (BODY_SIZE[0] - inset) * ss, (BODY_SIZE[1] - inset) * ss],
                         radius=24 * ss, outline=255, width=int(2.2 * ss))
    caps = ImageFont.truetype(SYS_FONTS["caps"], 21 * ss)
    caps_small = ImageFont.truetype(SYS_FONTS["caps_light"], 15 * ss)
    for name, (fx, fy, legend) in KNOBS.items():
        cx, cy = fx + KNOB_CENTRE[0], fy + KNOB_CENTRE[1]
        # scale dots around the knob, larger at the ends
        for k in range(11):
            a = math.radians(frame_angle(k * (FRAMES - 1) / 10))
            r = 78
            x, y = cx + r * math.sin(a), cy - r * math.cos(a)
            rad = 3.2 if k in (0, 10) else 2.1
            dr.ellipse([(x - rad) * ss, (y - rad) * ss, (x + rad) * ss, (y + rad) * ss], fill=255)
        spaced_text(dr, (cx * ss, 262 * ss), legend, caps, 255, 4 * ss)
    # product name
    script = ImageFont.truetype(SYS_FONTS["script"], 132 * ss)
    name = "Stompkin"
    bb = dr.textbbox((0, 0), name, font=script)
    tw, th = bb[2] - bb[0], bb[3] - bb[1]
    nx, ny = 346 * ss - tw / 2 - bb[0], 388 * ss - th / 2 - bb[1]
    dr.text((nx, ny), name, font=script, fill=255)
    # rule and sub-title
    sub_y = 470
    spaced_text(dr, (346 * ss, sub_y * ss), "VINTAGE  DISTORTION", caps_small, 255, 5 * ss)
    for side in (-1, 1):
        x0 = 346 + side * 142
        x1 = 346 + side * 236
        dr.line([(min(x0, x1) * ss, sub_y * ss), (max(x0, x1) * ss, sub_y * ss)], fill=255, width=int(1.6 * ss))
        dr.ellipse([(x1 - 2.6) * ss, (sub_y - 2.6) * ss, (x1 + 2.6) * ss, (sub_y + 2.6) * ss], fill=255)
    layer = layer.resize(px(BODY_SIZE), Image.LANCZOS)
    # maker's name near the bottom
    lw, lh = 132 * S, 25 * S
    lx, ly = (346 - 132 // 2) * S, 806 * S
    lm = logo_mask(lw, lh)
    layer.paste(Image.fromarray(np.maximum(np.asarray(layer.crop((lx, ly, lx + lw, ly + lh))), np.asarray(lm))), (lx, ly))
    img = Image.new("RGBA", px(BODY_SIZE), CREAM + (0,))
    img.putalpha(layer)
    os.makedirs(BUILD, exist_ok=True)
    img.save(os.path.join(BUILD, "print.png"))


# ----------------------------------------------------------------- render --
def write_params():
    os.makedirs(BUILD, exist_ok=True)
    with open(os.path.join(BUILD, "params.inc"), "w") as fh:
        for k, v in (("PAINT_A", PAINT_A), ("PAINT_B", PAINT_B), ("SURF_A", SURF_A), ("SURF_B", SURF_B)):
            fh.write("#declare %s = <%g, %g, %g>;\n" % ((k,) + tuple(v)))


def povray(scene, outname, size, alpha=False, **declares):
    """Renders pov/<scene> into the build folder and returns it as float RGB(A) 0..1."""
    write_params()
    if S != 1:
        outname = "%dx_%s" % (S, outname)
    size = px(size)
    path = os.path.join(BUILD, outname)
    if REUSE and os.path.exists(path):
        img = Image.open(path).convert("RGBA" if alpha else "RGB")
        return np.asarray(img).astype(np.float64) / 255.0
    aa = ["+A0.3", "+AM1"] if FAST else ["+A0.02", "+AM2", "+R3"]
    cmd = ["nice", "-n", "15", "povray", "+I" + os.path.join(POV_DIR, scene), "+O" + path,
           "+W%d" % size[0], "+H%d" % size[1], "+FN", "+WT1", "-D", "-V", "-GA", "+L" + POV_DIR] + aa
    if alpha:
        cmd.append("+UA")
    for k, v in declares.items():
        cmd.append("Declare=%s=%s" % (k, v))
    r = subprocess.run(cmd, cwd=BUILD, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if r.returncode != 0 or not os.path.exists(path):
        sys.stderr.write(r.stdout.decode(errors="replace")[-3000:])
        raise SystemExit("povray failed on " + scene)
    img = Image.open(path)
    img = img.convert("RGBA" if alpha else "RGB")
    return np.asarray(img).astype(np.float64) / 255.0


def to_image(arr):
    return Image.fromarray(np.clip(arr * 255.0 + 0.5, 0, 255).astype(np.uint8))


def over(dst_rgb, src_rgba):
    a = src_rgba[..., 3:4]
    return dst_rgb * (1 - a) + src_rgba[..., :3] * a


def blur(arr, radius):
    img = Image.fromarray(np.clip(arr * 255, 0, 255).astype(np.uint8))
    return np.asarray(img.filter(ImageFilter.GaussianBlur(radius))).astype(np.float64) / 255.0


def step_body():
    if not os.path.exists(os.path.join(BUILD, "print.png")):
        step_print()
    body = povray("body.pov", "body.png", BODY_SIZE, alpha=True)
    # the key light is a lamp above the upper left: a gentle fall-off across the top
    h, w = body.shape[:2]
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    d = (xx / w * 0.45 + yy / h * 0.55)
    body[..., :3] *= (1.10 - 0.22 * d)[..., None]
    save_png(to_image(body), out("pedal_body.png"))


def background_path():
    # The surface is opaque and has no edge that JPEG would smear: at twice the
    # resolution it is kept as a JPEG, a quarter of the PNG's size.
    return out("background.png") if S == 1 else out("background.jpg")


def save_background(img):
    if S == 1:
        save_png(img, background_path())
    else:
        img.save(background_path(), quality=92, subsampling=0, optimize=True)


def step_background():
    bg = povray("background.pov", "background.png", WINDOW)
    h, w = bg.shape[:2]
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    # the pedal's shadow: a soft cast shadow away from the key light plus a
    # tight contact shadow along the enclosure's foot
    body = np.asarray(Image.open(out("pedal_body.png")).convert("RGBA")).astype(np.float64)[..., 3] / 255
    mask = np.zeros((h, w))
    x0, y0 = px(BODY_POS)
    bw, bh = px(BODY_SIZE)
    mask[y0:y0 + bh, x0:x0 + bw] = body
    cast = blur(np.roll(np.roll(mask, 30 * S, axis=0), 24 * S, axis=1), 16 * S)
    contact = blur(np.roll(np.roll(mask, 4 * S, axis=0), 3 * S, axis=1), 5 * S)
    wide = blur(mask, 45 * S)
    bg *= ((1 - 0.78 * cast) * (1 - 0.6 * contact) * (1 - 0.3 * wide))[..., None]
    # vignette and slightly darker bands behind the header and the bottom row
    cx, cy = w / 2, h * 0.52
    r = np.sqrt(((xx - cx) / (w * 0.62)) ** 2 + ((yy - cy) / (h * 0.7)) ** 2)
    vig = np.clip(1.12 - 0.55 * r ** 2, 0.45, 1.12)
    dy = (yy + 0.5) / S - 0.5  # rows in design pixels
    top = 1 - 0.28 * np.clip((96 - dy) / 30, 0, 1)
    bottom = 1 - 0.22 * np.clip((dy - 985) / 30, 0, 1)
    bg *= (vig * top * bottom)[..., None]
    # thin highlights edging the bands, like the lip of a pedalboard rail
    for y, strength in ((96, 0.05), (985, 0.04)):
        bg[y * S:(y + 1) * S, :, :] += strength
    save_background(to_image(bg))


def base_patch(pos, size):
    """What lies under a moving part: window background with the body over it."""
    bg = np.asarray(Image.open(background_path()).convert("RGB")).astype(np.float64) / 255
    body = np.asarray(Image.open(out("pedal_body.png")).convert("RGBA")).astype(np.float64) / 255
    x, y = px(pos)
    w, h = px(size)
    wx, wy = BODY_POS[0] * S + x, BODY_POS[1] * S + y
    return over(bg[wy:wy + h, wx:wx + w], body[y:y + h, x:x + w])


def shadow_factor(scene, size, **declares):
    """How much a part darkens the floor around it (1 = untouched)."""
    tag = scene.split(".")[0] + "".join("_%s%s" % kv for kv in sorted(declares.items()))
    lit = povray(scene, tag + "_floor.png", size, MODE=2, **declares)[..., 0]
    shaded = povray(scene, tag + "_shadow.png", size, MODE=1, **declares)[..., 0]
    return np.clip(shaded / np.maximum(lit, 1e-3), 0, 1)


def step_knobs():
    kx, ky = KNOB_CENTRE
    shade = shadow_factor("knob.pov", FRAME, KX=kx, KY=ky, ANG=0)
    # a little ambient occlusion right at the skirt
    rr = design_radius(FRAME, KNOB_CENTRE)
    occl = 1 - 0.35 * np.exp(-np.clip(rr - 64, 0, None) / 4.0)
    shade = shade * occl
    frames = []
    for i in range(FRAMES):
        frames.append(povray("knob.pov", "knob_%03d.png" % i, FRAME, alpha=True,
                             KX=kx, KY=ky, ANG="%.6f" % frame_angle(i), MODE=0))
    for name, (fx, fy, _) in KNOBS.items():
        base = base_patch((fx, fy), FRAME) * shade[..., None]
        strip = np.concatenate([over(base, f) for f in frames], axis=0)
        if S == 1:
            save_png(to_image(strip), strip_path(name))
        else:  # only its frames are kept, in the pack (see step_pack)
            to_image(strip).save(strip_path(name))


def step_lamp():
    lx, ly = LAMP_CENTRE
    shade = shadow_factor("lamp.pov", LAMP_SIZE, LX=lx, LY=ly, LIT=0)
    base = base_patch(LAMP_POS, LAMP_SIZE) * shade[..., None]
    rr = design_radius(LAMP_SIZE, LAMP_CENTRE)
    out_frames = []
    for lit in (1, 0):
        lamp = povray("lamp.pov", "lamp_%d.png" % lit, LAMP_SIZE, alpha=True, LX=lx, LY=ly, LIT=lit, MODE=0)
        b = base.copy()
        if lit:
            # warm light spilling onto the paint, fading out well inside the frame
            glow = np.clip(1 - (rr - 14) / 5.0, 0, 1) ** 2 * (rr > 12)
            b = b + glow[..., None] * np.array([0.55, 0.12, 0.03])
        frame = over(b, lamp)
        if lit:
            core = np.exp(-(rr / 5.5) ** 2)[..., None]
            frame = frame + core * np.array([0.35, 0.28, 0.12])
        out_frames.append(frame)
    save_png(to_image(np.concatenate(out_frames, axis=0)), out("lamp.png"))


def step_footswitch():
    fx, fy = FOOT_CENTRE
    for state, top in FOOT_HEIGHT.items():
        shade = shadow_factor("footswitch.pov", FOOT_SIZE, FX=fx, FY=fy, TOP=top)
        rr = design_radius(FOOT_SIZE, FOOT_CENTRE)
        shade = shade * (1 - 0.3 * np.exp(-np.clip(rr - 34, 0, None) / 3.0))
        base = base_patch(FOOT_POS, FOOT_SIZE) * shade[..., None]
        sw = povray("footswitch.pov", "foot_%s.png" % state, FOOT_SIZE, alpha=True, FX=fx, FY=fy, TOP=top, MODE=0)
        save_png(to_image(over(base, sw)), out("footswitch_%s.png" % state))


def strip_path(name):
    """The whole strip of a knob: committed at design size, a build file at 2x."""
    if S == 1:
        return out("knob_%s.png" % name)
    return os.path.join(BUILD, "knob_%s_%dx.png" % (name, S))


# ------------------------------------------------------------------- packs --
PACK_MAGIC = b"SKFP"


def write_pack(path, frames, encode):
    """A frame pack: the frames of a strip, each encoded on its own, so the
    plug-in decodes only the frames it shows. Layout (little-endian):
    "SKFP", u32 frame count, u32 frame width, u32 frame height, then per
    frame u32 offset and u32 size (from the start of the file), then the
    encoded frames one after the other."""
    blobs = [encode(f) for f in frames]
    header = PACK_MAGIC + struct.pack("<III", len(frames), frames[0].width, frames[0].height)
    offset = len(header) + 8 * len(blobs)
    table = b""
    for b in blobs:
        table += struct.pack("<II", offset, len(b))
        offset += len(b)
    with open(path, "wb") as fh:
        fh.write(header + table + b"".join(blobs))


def read_pack(path):
    data = open(path, "rb").read()
    assert data[:4] == PACK_MAGIC, path
    count, w, h = struct.unpack_from("<III", data, 4)
    frames = []
    for i in range(count):
        off, size = struct.unpack_from("<II", data, 16 + 8 * i)
        frames.append(Image.open(io.BytesIO(data[off:off + size])).convert("RGB"))
    return frames, (w, h)


def encode_png(frame):
    buf = io.BytesIO()
    frame.save(buf, format="PNG", optimize=True)
    return buf.getvalue()


def encode_jpeg(frame):
    buf = io.BytesIO()
    frame.save(buf, format="JPEG", quality=92, subsampling=0, optimize=True)
    return buf.getvalue()


def step_pack():
    """The knob strips as frame packs: lossless at design size (the same
    pixels as the committed strips), JPEG at 2x (the frames are opaque)."""
    fw, fh = px(FRAME)
    for name in KNOBS:
        strip = Image.open(strip_path(name)).convert("RGB")
        frames = [strip.crop((0, i * fh, fw, (i + 1) * fh)) for i in range(FRAMES)]
        write_pack(out("knob_%s.frames" % name), frames, encode_png if S == 1 else encode_jpeg)


# ---------------------------------------------------------------- preview --
def strip_frame(path, index, size):
    strip = Image.open(path).convert("RGBA")
    w, h = size
    return strip.crop((0, index * h, w, (index + 1) * h))


def step_preview():
    """A still of the whole editor as the window lays it out."""
    if S != 1:
        return
    win = Image.open(out("background.png")).convert("RGBA")
    win.alpha_composite(Image.open(out("pedal_body.png")).convert("RGBA"), BODY_POS)
    values = {"level": 0.2, "tone": 0.5, "drive": 0.8}
    for name, (fx, fy, _) in KNOBS.items():
        frame = strip_frame(out("knob_%s.png" % name), int(round(values[name] * (FRAMES - 1))), FRAME)
        win.alpha_composite(frame, (BODY_POS[0] + fx, BODY_POS[1] + fy))
    win.alpha_composite(strip_frame(out("lamp.png"), 0, LAMP_SIZE),
                        (BODY_POS[0] + LAMP_POS[0], BODY_POS[1] + LAMP_POS[1]))
    win.alpha_composite(Image.open(out("footswitch_normal.png")).convert("RGBA"),
                        (BODY_POS[0] + FOOT_POS[0], BODY_POS[1] + FOOT_POS[1]))
    dr = ImageDraw.Draw(win)
    regular = lambda s: ImageFont.truetype(os.path.join(FONTS, "Lato-Regular.ttf"), s)
    bold = lambda s: ImageFont.truetype(os.path.join(FONTS, "Lato-Bold.ttf"), s)
    icons = lambda s: ImageFont.truetype(os.path.join(FONTS, "fontawesome-webfont.ttf"), s)
    cream = CREAM + (255,)

    def centred(box, text, font, fill=cream):
        x, y, w, h = box
        dr.text((x + w / 2, y + h / 2), text, font=font, fill=fill, anchor="mm")

    # logo: the drawing is fitted into (24, 24, 0.24 w, 0.24 h)
    lw, lh = int(0.24 * LOGO_VIEWBOX[0]), int(0.24 * LOGO_VIEWBOX[1])
    logo = Image.new("RGBA", (lw, lh), CREAM + (0,))
    logo.putalpha(logo_mask(lw, lh))
    win.alpha_composite(logo, (24, 24))
    # preset bar
    centred((475, 12, 450, 54), "00 - INIT", regular(28))
    for x, y, glyph, size in ((421, 12, 0xF0D9, 36), (925, 12, 0xF0DA, 36), (979, 12, 0xF0C7, 28),
                              (1033, 12, 0xF00D, 28), (313, 12, 0xF074, 24), (367, 12, 0xF01E, 24)):
        centred((x, y, 54, 54), chr(glyph), icons(size))
    centred((259, 10, 54, 54), "HQ", bold(24), CREAM + (0x80,))
    centred((452, 52, 496, 54), "v1.3", regular(18))
    centred((1067, 0, 80, 80), chr(0xF0A2), icons(24))
    # bottom row: captions and the flat colour knobs at their default values
    for caption, x, value in (("GATE", 486, 0.0), ("IN", 596, 0.5), ("OUT", 706, 0.5), ("MIX", 816, 1.0)):
        centred((x, 996, 110, 24), caption, regular(24))
        ss = 8
        k = Image.new("RGBA", (34 * ss, 34 * ss), (0, 0, 0, 0))
        kd = ImageDraw.Draw(k)
        kd.ellipse([0, 0, 34 * ss - 1, 34 * ss - 1], fill=(0xAB, 0xA6, 0x9E, 0xCC))
        r = 17 * ss * value
        if r > 0:
            kd.ellipse([17 * ss - r, 17 * ss - r, 17 * ss + r - 1, 17 * ss + r - 1], fill=cream)
        win.alpha_composite(k.resize((34, 34), Image.LANCZOS), (x + 37, 1026))
    os.makedirs(DOCS, exist_ok=True)
    save_png(win.convert("RGB"), os.path.join(DOCS, "preview.png"))


# ------------------------------------------------------------------- icon --
ICON_SIZES = (48, 128, 256)


def step_icon():
    """The desktop icon of the packaged Standalone: the pedal on a clear
    ground, in the sizes the desktop's icon theme looks for. Made from the
    preview, so it runs after that step."""
    if S != 1:
        return
    # The pedal as the preview shows it, knobs and all, cut out along the body.
    body = Image.open(os.path.join(DOCS, "preview.png")).convert("RGBA").crop(
        (BODY_POS[0], BODY_POS[1], BODY_POS[0] + BODY_SIZE[0], BODY_POS[1] + BODY_SIZE[1]))
    body.putalpha(Image.open(out("pedal_body.png")).convert("RGBA").getchannel("A"))
    folder = os.path.join(RES, "packaging", "icons")
    os.makedirs(folder, exist_ok=True)
    for size in ICON_SIZES:
        w = round(size * BODY_SIZE[0] / BODY_SIZE[1])
        icon = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        icon.alpha_composite(body.resize((w, size), Image.LANCZOS), ((size - w) // 2, 0))
        save_png(icon, os.path.join(folder, "stompkin-%d.png" % size))


# ------------------------------------------------------------------ check --
def pointer_angles(frames, centre=KNOB_CENTRE):
    """Clockwise angle (degrees from 12 o'clock) of the cream pointer in each frame.

    The pointer is the only cream part of the cap: reddish-warm (R - B large)
    and bright, between radius 18 and 44 (design pixels) around the knob's axis.
    """
    w, h = px(FRAME)
    a = np.stack([np.asarray(f.convert("RGB")).astype(np.int32) for f in frames])
    yy, xx = np.mgrid[0:h, 0:w]
    dx, dy = (xx + 0.5) / S - centre[0], (yy + 0.5) / S - centre[1]
    rr = np.sqrt(dx ** 2 + dy ** 2)
    ring = (rr > 18) & (rr < 44)
    angles = []
    for f in a:
        m = ring & (f[..., 0] > 150) & (f[..., 0] - f[..., 2] > 18)
        if m.sum() < 20 * S * S:
            angles.append(float("nan"))
            continue
        angles.append(math.degrees(math.atan2(dx[m].mean(), -dy[m].mean())))
    return np.array(angles)


def step_check():
    problems = []

    def expect(cond, what):
        if not cond:
            problems.append(what)

    sizes = {
        background_path(): WINDOW, out("pedal_body.png"): BODY_SIZE,
        out("lamp.png"): (42, 86), out("footswitch_normal.png"): FOOT_SIZE, out("footswitch_pressed.png"): FOOT_SIZE,
        out("velmora_logo.png"): LOGO_PNG_SIZE,
    }
    if S == 1:
        sizes.update({out("knob_%s.png" % k): (213, 23168) for k in KNOBS})
    for path, size in sizes.items():
        name = os.path.basename(path)
        expect(os.path.exists(path), name + " missing")
        if os.path.exists(path):
            got = Image.open(path).size
            expect(got == px(size), "%s is %s, wants %s" % (name, got, px(size)))
    for name in KNOBS:
        frames, frame_size = read_pack(out("knob_%s.frames" % name))
        expect(len(frames) == FRAMES and frame_size == px(FRAME), "knob_%s.frames: %d frames of %s"
               % (name, len(frames), frame_size))
        if S == 1:  # the pack holds exactly the committed strip's pixels
            strip = np.asarray(Image.open(out("knob_%s.png" % name)).convert("RGB"))
            expect(np.array_equal(np.concatenate([np.asarray(f) for f in frames], axis=0), strip),
                   "knob_%s.frames differs from its strip" % name)
        ang = pointer_angles(frames)
        want = np.array([frame_angle(i) for i in range(FRAMES)])
        expect(not np.isnan(ang).any(), "knob_%s: pointer not found in some frames" % name)
        if not np.isnan(ang).any():
            expect(np.all(np.diff(ang) > 0), "knob_%s: pointer angle not increasing" % name)
            err = np.abs(ang - want).max()
            expect(err < 3.0, "knob_%s: pointer off by %.2f degrees" % (name, err))
            print("knob_%s: first %.1f, last %.1f, worst error %.2f deg" % (name, ang[0], ang[-1], err))
    lamp = np.asarray(Image.open(out("lamp.png")).convert("L")).astype(np.float64)
    expect(lamp[:43 * S].mean() > lamp[43 * S:].mean() + 5, "lamp: top frame not brighter than bottom frame")
    fa = np.asarray(Image.open(out("footswitch_normal.png")).convert("RGB")).astype(np.int32)
    fb = np.asarray(Image.open(out("footswitch_pressed.png")).convert("RGB")).astype(np.int32)
    expect(np.abs(fa - fb).mean() > 1.0, "footswitch pictures hardly differ")
    for name in ["lamp.png", "footswitch_normal.png", "footswitch_pressed.png"]:
        img = Image.open(out(name))
        expect(img.mode == "RGB" or np.asarray(img.convert("RGBA"))[..., 3].min() == 255,
               name + " is not fully opaque")
    svg = open(os.path.join(IMAGES, "velmora_logo.svg")).read()  # one vector logo for every scale
    expect(svg.count("<path") == 1, "logo SVG must hold exactly one path")
    expect('viewBox="0 0 722.30582 134.12806"' in svg, "logo SVG view box")
    icon = TTFont(os.path.join(FONTS, "fontawesome-webfont.ttf")).getBestCmap()
    for cp in ICON_CODEPOINTS:
        expect(cp in icon, "icon font lacks U+%04X" % cp)
    for name in TEXT_FONT_FILES:
        cmap = TTFont(os.path.join(FONTS, name)).getBestCmap()
        for ch in "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789":
            expect(ord(ch) in cmap, "%s lacks %r" % (name, ch))
    if problems:
        print("\n".join("FAIL: " + p for p in problems))
        raise SystemExit(1)
    print("all checks passed")


STEPS = ["fonts", "logo", "print", "body", "background", "knobs", "lamp", "footswitch", "preview", "icon", "pack",
         "check"]


def main():
    global FAST, REUSE, S
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="comma-separated steps (default: all): " + " ".join(STEPS))
    ap.add_argument("--fast", action="store_true", help="draft quality, no PNG optimisation")
    ap.add_argument("--reuse", action="store_true",
                    help="reuse renders left in the build folder (only the compositing reruns)")
    ap.add_argument("--scale", type=int, default=1, choices=(1, 2),
                    help="pixels per design pixel: 2 makes the *_2x pictures")
    args = ap.parse_args()
    FAST = args.fast
    REUSE = args.reuse
    S = args.scale
    steps = args.only.split(",") if args.only else STEPS
    os.makedirs(IMAGES, exist_ok=True)
    for s in steps:
        if s not in STEPS:
            raise SystemExit("unknown step " + s)
        print("==", s, flush=True)
        globals()["step_" + s]()


if __name__ == "__main__":
    main()
