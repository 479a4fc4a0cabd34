"""Writers for BMP (8-bit run-length, 4-bit), PNG and WAVE files."""
import struct
import zlib


def _rle8_row(row):
    out = bytearray()
    i = 0
    n = len(row)
    while i < n:
        j = i
        while j + 1 < n and row[j + 1] == row[i] and j + 1 - i < 254:
            j += 1
        run = j - i + 1
        if run >= 2:
            out += bytes((run, row[i]))
            i = j + 1
            continue
        # Gather a literal stretch up to the next run of two or more.
        k = i
        while k < n and k - i < 255 and not (k + 1 < n and row[k + 1] == row[k]):
            k += 1
        lit = row[i:k]
        if len(lit) < 3:
            for v in lit:
                out += bytes((1, v))
        else:
            out += bytes((0, len(lit))) + bytes(lit)
            if len(lit) & 1:
                out += b"\0"
        i = k
    return out


def bmp_rle8(indices, palette):
    """indices: rows from the top, values 0..255; palette: 256 (r, g, b)."""
    h = len(indices)
    w = len(indices[0])
    data = bytearray()
    for y in range(h - 1, -1, -1):
        data += _rle8_row([int(v) for v in indices[y]])
        data += b"\0\0"
    data += b"\0\1"
    return _bmp(w, h, 8, 1, palette, bytes(data), len(data))


def bmp_4bit(indices, palette):
    """An uncompressed 16-colour bitmap, rows stored bottom-up."""
    h = len(indices)
    w = len(indices[0])
    stride = (w * 4 + 31) // 32 * 4
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            v = int(indices[y][x]) & 15
            row[x // 2] |= v << 4 if x % 2 == 0 else v
        data += row
    return _bmp(w, h, 4, 0, palette, bytes(data), len(data))


def _bmp(w, h, bits, compression, palette, data, image_size):
    colours = len(palette)
    offset = 14 + 40 + 4 * colours
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, compression, image_size,
                       2835, 2835, colours, colours)
    table = b"".join(bytes((int(b), int(g), int(r), 0)) for r, g, b in palette)
    return header + info + table + data


def png(rgb_rows, width, height):
    """rgb_rows: bytes of height rows of width * 3 bytes each."""
    raw = b"".join(b"\0" + rgb_rows[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def wave(pcm, rate, bits):
    """Mono PCM: 8-bit unsigned or 16-bit signed little-endian bytes."""
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(pcm)) + pcm
    if len(pcm) & 1:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body
