"""The pixels of a PNG file as red, green, blue bytes, read with nothing
but Python's zlib: 8-bit palette, RGB or RGBA pictures without interlace,
which is what the golden pictures, the browser's screenshots and canvas
PNGs are. Anything else is refused."""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_CHANNELS = {2: 3, 3: 1, 6: 4}  # colour type: bytes per pixel at 8 bits


class Picture:
    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb  # 3 bytes a pixel, row by row

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at:at + 3])


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(data, width, height, channels):
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = data[at]
        row = bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                raise ValueError("PNG row filter %d" % kind)
        rows.append(row)
        previous = row
    return rows


def read_png(data):
    if not data.startswith(_SIGNATURE):
        raise ValueError("not a PNG file")
    at = len(_SIGNATURE)
    header = palette = None
    compressed = b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in _CHANNELS or interlace:
        raise ValueError("PNG of depth %d, colour type %d, interlace %d" % (depth, colour_type, interlace))
    channels = _CHANNELS[colour_type]
    rows = _unfilter(zlib.decompress(compressed), width, height, channels)
    rgb = bytearray()
    for row in rows:
        if colour_type == 3:
            for index in row:
                rgb += palette[3 * index:3 * index + 3]
        else:
            for x in range(width):
                rgb += row[x * channels:x * channels + 3]
    return Picture(width, height, bytes(rgb))


def read_png_file(path):
    with open(path, "rb") as f:
        return read_png(f.read())
