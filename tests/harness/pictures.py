"""Pictures of the screen: a screenshot as PNG (GetImage, written with zlib), and whether another
program has drawn anything in a part of a window."""
import struct
import zlib

from Xlib import X, error


def _rgb(x, window, left, top, width, height):
    """The area's pixels as RGB bytes, or None when it cannot be read (unmapped, gone)."""
    try:
        image = x.window(window).get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
    except error.XError:
        return None
    data = image.data
    if len(data) != width * height * 4:
        return None
    # 24-bit colour in 32-bit pixels, blue first (the server's byte order here).
    rgb = bytearray(width * height * 3)
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return bytes(rgb)


def grab(x, area=None):
    """The screen's pixels, or area's (left, top, width, height), as RGB bytes row after row;
    None if they cannot be read."""
    left, top, width, height = area or (0, 0, x.screen.width_in_pixels, x.screen.height_in_pixels)
    return _rgb(x, x.root, left, top, width, height)


def grab_window(x, window, area):
    """The pixels of area (left, top, width, height) inside window, as grab gives the screen's."""
    return _rgb(x, window, *area)


def screenshot(x, path, area=None):
    """Saves the screen, or area (left, top, width, height) of it, as a PNG file."""
    left, top, width, height = area or (0, 0, x.screen.width_in_pixels, x.screen.height_in_pixels)
    rgb = _rgb(x, x.root, left, top, width, height)
    if rgb is None:
        return False
    write_png(path, width, height, rgb, level=6)
    return True


def painted(x, window, left, top, width, height):
    """Whether that part of the window shows more than one colour (some program has drawn
    something there); None if it cannot be read."""
    rgb = _rgb(x, window, left, top, width, height)
    if rgb is None:
        return None
    return rgb != rgb[:3] * (width * height)


def read_png(path):
    """(width, height, pixels) of an 8-bit RGB or RGBA PNG file, the pixels as RGB(A) bytes row
    after row."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG file")
    position, compressed, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA PNG files without interlacing are read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(compressed)
    stride = width * channels
    pixels = bytearray(height * stride)
    previous = bytearray(stride)
    for row in range(height):
        kind = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride if kind else 0):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + nearest[2]) & 0xFF
        pixels[row * stride:(row + 1) * stride] = line
        previous = line
    return width, height, bytes(pixels)


def pixels(x, window, area):
    """The pixels of area (left, top, width, height) of a window as RGB bytes, or None."""
    return _rgb(x, window, *area)


def write_png(path, width, height, rgb, level=9):
    """RGB bytes, width x height, as a PNG file."""
    stride = width * 3
    raw = b"".join(b"\0" + rgb[row * stride:(row + 1) * stride] for row in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, level)))
        f.write(chunk(b"IEND", b""))
