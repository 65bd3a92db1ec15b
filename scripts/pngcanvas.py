"""A small drawing canvas for the program's bundle pictures, shared by the
scripts that draw them (standard library only: zlib + struct).

Coordinates are in points; a canvas of w x h points at `scale` is
round(w * scale) x round(h * scale) pixels. Colours are (r, g, b, a) with
r, g, b from 0 to 255 and a from 0 to 1. Shapes are filled by testing
samples x samples points in every pixel, so their edges are smooth. Text
is laid out by the pango-view program (it comes with libpango1.0-dev) in
the program's own face.
"""

import math
import os
import struct
import subprocess
import tempfile
import zlib

# The face of the program's texts (platform/ui/Font.cpp).
TEXT_FAMILY = "Noto Sans CJK SC"


def png_bytes(width, height, rgba):
    """A PNG file of 8-bit RGBA pixels given row by row."""
    stride = width * 4
    raw = b"".join(b"\x00" + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def read_png(path):
    """(width, height, pixels) of an 8-bit RGBA PNG that is not interlaced,
    as Cairo writes it; pixels are bytes, 4 a pixel, row by row."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, kind, interlace) != (8, 6, 0):
                raise ValueError(path + ": not 8-bit RGBA without interlacing")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    out = bytearray(stride * height)
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, bytes(out)


# The colours the program's pictures share: white, the accent red of its
# controls, its text greys (the grey and the light grey), its green and the
# orange of its loading pictures.
WHITE = (255, 255, 255, 1)
RED = (255, 60, 60, 1)
GREY = (136, 136, 136, 1)
LIGHT = (187, 187, 187, 1)
GREEN = (110, 174, 45, 1)
ORANGE = (240, 120, 40, 1)

# The program's bundle pictures.
RESOURCES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")


def at2x(name, folder=RESOURCES):
    """The path of the picture "name" drawn at scale 2 ("name@2x.png")."""
    base, ext = os.path.splitext(name)
    return os.path.join(folder, base + "@2x" + ext)


class Canvas:
    def __init__(self, w, h, scale=2, background=(0, 0, 0, 0), samples=4):
        self.w, self.h, self.scale, self.samples = w, h, scale, samples
        self.pw, self.ph = int(round(w * scale)), int(round(h * scale))
        r, g, b, a = background
        self.px = [(float(r), float(g), float(b), float(a))] * (self.pw * self.ph)

    def shape(self, inside, box=None, color=(0, 0, 0, 1)):
        """Fills the points where inside(x, y) holds; only pixels within
        box = (x0, y0, x1, y1) (points; the whole canvas when None) are tested."""
        if box is None:
            box = (0, 0, self.w, self.h)
        s, n = self.scale, self.samples
        x0 = max(0, int(math.floor(box[0] * s)))
        y0 = max(0, int(math.floor(box[1] * s)))
        x1 = min(self.pw, int(math.ceil(box[2] * s)) + 1)
        y1 = min(self.ph, int(math.ceil(box[3] * s)) + 1)
        offsets = [(k + 0.5) / n for k in range(n)]
        r, g, b, a = color
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for oy in offsets:
                    y = (py + oy) / s
                    for ox in offsets:
                        if inside((px + ox) / s, y):
                            hits += 1
                if not hits:
                    continue
                self.blend(py * self.pw + px, (r, g, b), a * hits / (n * n))

    def blend(self, i, rgb, cover):
        """Lays `rgb` over pixel i with the coverage `cover` (0 to 1)."""
        r, g, b = rgb
        dr, dg, db, da = self.px[i]
        oa = cover + da * (1 - cover)
        if oa > 0:
            self.px[i] = ((r * cover + dr * da * (1 - cover)) / oa,
                          (g * cover + dg * da * (1 - cover)) / oa,
                          (b * cover + db * da * (1 - cover)) / oa, oa)

    def rect(self, x0, y0, w, h, color, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x0 + w and y0 <= y <= y0 + h):
                return False
            if radius <= 0:
                return True
            cx = min(max(x, x0 + radius), x0 + w - radius)
            cy = min(max(y, y0 + radius), y0 + h - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        self.shape(inside, (x0, y0, x0 + w, y0 + h), color)

    def circle(self, cx, cy, rad, color):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad,
                   (cx - rad, cy - rad, cx + rad, cy + rad), color)

    def ellipse(self, cx, cy, rx, ry, color):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                   (cx - rx, cy - ry, cx + rx, cy + ry), color)

    def ring(self, cx, cy, rad, width, color):
        """A ring of `width` centred on the circle of radius `rad`."""
        lo, hi = max(0, rad - width / 2) ** 2, (rad + width / 2) ** 2
        outer = rad + width / 2
        self.shape(lambda x, y: lo <= (x - cx) ** 2 + (y - cy) ** 2 <= hi,
                   (cx - outer, cy - outer, cx + outer, cy + outer), color)

    def arc(self, cx, cy, rad, width, a0, a1, color):
        """Arc from angle a0 to a1 (degrees, 0 = right, clockwise on screen)."""
        lo, hi = max(0, rad - width / 2) ** 2, (rad + width / 2) ** 2
        outer = rad + width / 2

        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if not lo <= d <= hi:
                return False
            ang = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return (ang - a0) % 360 <= (a1 - a0) % 360
        self.shape(inside, (cx - outer, cy - outer, cx + outer, cy + outer), color)

    def line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2.0

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            qx, qy = x0 + t * dx - x, y0 + t * dy - y
            return qx * qx + qy * qy <= half * half
        self.shape(inside, (min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half), color)

    def polygon(self, pts, color):
        def inside(x, y):
            odd = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    odd = not odd
                j = i
            return odd
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), color)

    def text(self, x, y, text, size, color, weight="Light"):
        """Draws `text` (one line) in the program's face at `size` points, its
        box's top left at (x, y); gives the box's (width, height) in points."""
        s = self.scale
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "text.png")
            subprocess.run(["pango-view", "--no-display", "--pixels", "--margin=0", "--hinting=none",
                            "--background=transparent", "--foreground=#ffffff",
                            "--font=%s %s %d" % (TEXT_FAMILY, weight, round(size * s)),
                            "--output=" + out, "--text", text], check=True)
            tw, th, pixels = read_png(out)
        x0, y0 = int(round(x * s)), int(round(y * s))
        for py in range(th):
            for px in range(tw):
                cover = color[3] * pixels[(py * tw + px) * 4 + 3] / 255
                cx, cy = x0 + px, y0 + py
                if cover > 0 and 0 <= cx < self.pw and 0 <= cy < self.ph:
                    self.blend(cy * self.pw + cx, color[:3], cover)
        return tw / s, th / s

    def png(self):
        data = bytearray()
        for r, g, b, a in self.px:
            data.extend((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
        return png_bytes(self.pw, self.ph, data)

    def save(self, path):
        """Writes the PNG to `path` (made whole by a rename)."""
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(self.png())
        os.replace(tmp, path)
