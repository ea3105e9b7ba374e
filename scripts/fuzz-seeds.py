#!/usr/bin/env python3
"""Writes the seed corpus of one fuzz target from the test fixtures:
    fuzz-seeds.py TARGET FOLDER"""
import glob
import io
import os
import struct
import sys
import warnings
import zipfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ARCHIVES = [os.path.join(ROOT, "examples", "Beispiel.velt")]
TEMPLATES = sorted(glob.glob(os.path.join(ROOT, "resources", "Formulare", "*.rtn")) +
                   glob.glob(os.path.join(ROOT, "tests", "data", "reports", "*.rtn")))
SETTINGS = [os.path.join(ROOT, "tests", "data", "Veltaris.ini")]
# The table target reads its first two bytes as encoding and separator choice.
ENCODINGS = {"utf8": 0, "utf16le": 1, "utf16be": 2, "ansi": 3}


def members(archive):
    with zipfile.ZipFile(archive) as z:
        for info in z.infolist():
            yield info.filename, z.read(info)


def stored_copy(archive):
    """The archive with uncompressed members, so that mutations reach the tables."""
    return zipped(members(archive))


def small_tables():
    """The fixture tables cut to a header and three records, as text without the mark."""
    for archive in ARCHIVES:
        for name, data in members(archive):
            yield name, "".join(data.decode("utf-8-sig").splitlines(True)[:4])


def fields(line):
    """The fields of one line, quotes kept, split where a separator is outside quotes."""
    out, field, quoted = [], "", False
    for c in line:
        if c == '"':
            quoted = not quoted
        if c == ";" and not quoted:
            out.append(field)
            field = ""
        else:
            field += c
    return out + [field]


def reordered(text):
    return "".join(";".join(reversed(fields(line))) + "\r\n" for line in text.splitlines())


def id_no_number(text):
    """Course ids (first column of the course and index tables) that are no number."""
    lines = text.splitlines()
    if not lines or fields(lines[0])[0] not in ('"Id"', '"Index"'):
        return text
    return "".join(line + "\r\n" for line in lines[:1] + ["K" + l for l in lines[1:]])


def in_first_value(data, insert):
    """The bytes put in front of the first record's first quoted value (or the record)."""
    record = data.find(b"\n") + 1
    quote = data.find(b'"', record)
    at = quote + 1 if quote >= 0 else record
    return data[:at] + insert + data[at:]


def hostile_tables(text):
    """The shapes of a table other programs write, or a broken file shows: (label, bytes)."""
    utf8 = text.encode("utf-8")
    yield "lf", text.replace("\r\n", "\n").encode("utf-8")
    yield "ohne-anfuehrungszeichen", text.replace('"', "").encode("utf-8")
    yield "spalten-gedreht", reordered(text).encode("utf-8")
    yield "id-keine-zahl", id_no_number(text).encode("utf-8")
    yield "utf16le-ohne-marke", text.encode("utf-16-le")
    yield "utf16be-ohne-marke", text.encode("utf-16-be")
    yield "utf32le", b"\xff\xfe\x00\x00" + text.encode("utf-32-le")
    yield "utf32be-ohne-marke", text.encode("utf-32-be")
    yield "doppelte-marke", b"\xef\xbb\xbf" * 2 + utf8
    # The header is plain ASCII; the first letter beyond it tells the code page.
    yield "ansi", text.encode("cp1252", errors="replace")
    # The five bytes windows-1252 leaves undefined, inside a value.
    yield "ansi-undefiniert", in_first_value(text.encode("cp1252", errors="replace"),
                                             b"\x81\x8d\x8f\x90\x9d")
    # A windows-1252 "ä" among UTF-8.
    yield "streubyte", in_first_value(utf8, b"\xe4")


def odd_tables():
    """Tables no tool writes on purpose; each is one line or none."""
    yield "nur-zeilenenden-crlf", b"\r\n" * 500
    yield "nur-zeilenenden-lf", b"\n" * 500
    yield "trenner-4000", b";" * 4000


def zipped(tables, compression=zipfile.ZIP_STORED):
    buffer = io.BytesIO()
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # zipfile warns of a duplicate name, which is wanted
        with zipfile.ZipFile(buffer, "w", compression) as out:
            for name, data in tables:
                if isinstance(name, zipfile.ZipInfo):
                    name.compress_type = compression
                out.writestr(name, data)
    return buffer.getvalue()


def lying_size(data, name, size):
    """The archive with the sizes of member NAME (stored) set to SIZE in both headers."""
    raw = name.encode()
    local = data.find(b"PK\x03\x04")
    while data[local + 30:local + 30 + len(raw)] != raw:
        local = data.find(b"PK\x03\x04", local + 1)
    central = data.find(b"PK\x01\x02")
    while data[central + 46:central + 46 + len(raw)] != raw:
        central = data.find(b"PK\x01\x02", central + 1)
    out = bytearray(data)
    struct.pack_into("<II", out, local + 18, size, size)
    struct.pack_into("<II", out, central + 20, size, size)
    return bytes(out)


def counted_members(data, count):
    """The archive with its end record claiming COUNT members."""
    end = data.rfind(b"PK\x05\x06")
    out = bytearray(data)
    struct.pack_into("<HH", out, end + 8, count, count)
    return bytes(out)


def symlink(name, target):
    info = zipfile.ZipInfo(name)
    info.create_system = 3  # Unix, whose mode bits say "link"
    info.external_attr = 0o120777 << 16
    return info, target


def replaced(tables, name, data):
    return [(n, data if n == name else d) for n, d in tables]


def hostile_archives():
    tables = [(name, b"\xef\xbb\xbf" + text.encode("utf-8")) for name, text in small_tables()]
    pupils = dict(tables)["Beispiel_Schueler.txt"]
    yield "klein", zipped(tables)
    yield "doppelter-name", zipped(tables + [("Beispiel_Schueler.txt", pupils)])
    yield "aufwaerts", zipped(tables + [("../x", b"x")])
    yield "absolut", zipped(tables + [("/x", b"x")])
    yield "absolut-backslash", zipped(tables + [("\\x", b"x")])
    yield "link", zipped(tables + [symlink("Beispiel_Kurse.txt", b"/etc/passwd")])
    # Many table sets; 40 rather than thousands keeps the seed small.
    yield "viele-saetze", zipped(tables + [(f"S{i}_Header.txt", b"") for i in range(40)])
    stored = zipped(tables)
    for label, size in (("kleiner", 10), ("groesser", 100000), ("ueber-64mib", 0x4000001)):
        yield "groesse-" + label, lying_size(stored, "Beispiel_Schueler.txt", size)
    yield "zaehlt-10001", counted_members(stored, 10001)
    yield "trenner-100000", zipped(replaced(tables, "Beispiel_Index.txt", b";" * 100000),
                                   zipfile.ZIP_DEFLATED)
    # One line a byte over the 4 MB a table line may have; deflated it is 4 KB.
    yield "zeile-ueber-4mb", zipped([("Beispiel_Index.txt", b";" * (4 * 1024 * 1024 + 1))],
                                    zipfile.ZIP_DEFLATED)
    shapes = {}
    for name, text in small_tables():
        for label, data in hostile_tables(text):
            shapes.setdefault(label, []).append((name, data))
    for label, shaped in shapes.items():
        yield label, zipped(shaped)
    for label, data in odd_tables():
        yield label, zipped(replaced(tables, "Beispiel_Index.txt", data))


def hostile_encoding(label):
    """The encoding the table target is told to expect for a shape."""
    for prefix in ("utf16le", "utf16be", "ansi"):
        if label.startswith(prefix):
            return ENCODINGS[prefix]
    return ENCODINGS["utf8"]


def seeds(target):
    if target == "tabelle":
        for name, text in small_tables():
            for label, data in hostile_tables(text):
                yield f"{name}.{label}", bytes([hostile_encoding(label), 1]) + data
        for label, data in odd_tables():
            yield label, bytes([ENCODINGS["utf8"], 1]) + data
        for archive in ARCHIVES:
            for name, data in members(archive):
                text = data.decode("utf-8-sig")
                yield name + ".utf8", bytes([ENCODINGS["utf8"], 1]) + data
                yield name + ".utf16le", bytes([ENCODINGS["utf16le"], 1]) + \
                    b"\xff\xfe" + text.encode("utf-16-le")
                yield name + ".ansi", bytes([ENCODINGS["ansi"], 1]) + \
                    text.encode("cp1252", errors="replace")
    elif target == "zeile":
        for archive in ARCHIVES:
            for name, data in members(archive):
                lines = data.decode("utf-8-sig").splitlines()
                for i, line in enumerate(lines[:3]):
                    yield f"{name}.{i}", bytes([1]) + line.encode("latin-1", errors="replace")
        # Quotes that never close, the shape that once made the split quadratic.
        yield "offene-anfuehrungszeichen", bytes([1]) + b'"a;' * 20000
        yield "trenner-100000", bytes([1]) + b";" * 100000
    elif target == "notendatei":
        for archive in ARCHIVES:
            with open(archive, "rb") as f:
                yield os.path.basename(archive), f.read()
            yield "stored-" + os.path.basename(archive), stored_copy(archive)
        yield from hostile_archives()
    elif target == "kodierung":
        for name, text in small_tables():
            yield name + ".utf8", b"\xef\xbb\xbf" + text.encode("utf-8")
            yield name + ".utf16le", b"\xff\xfe" + text.encode("utf-16-le")
            yield name + ".utf16be", b"\xfe\xff" + text.encode("utf-16-be")
            for label, data in hostile_tables(text):
                yield f"{name}.{label}", data
        yield from odd_tables()
        yield "alle-bytes", bytes(range(256))
    else:
        for path in TEMPLATES if target == "vorlage" else SETTINGS:
            with open(path, "rb") as f:
                yield os.path.basename(path), f.read()


def main():
    target, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds(target):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
