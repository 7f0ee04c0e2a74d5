#!/usr/bin/env python3
"""Writes the seed corpora of the game screens' fuzzers: save-game headers for the save list
(tests/Gui/fuzz/savelist: sound ones of 3 and 4 bytes a pixel, a short thumbnail, a damaged size,
an old version), a key and Specs files for the integrity check (tests/Gui/fuzz/xmlkey) and credits
files (tests/Gui/fuzz/credits: with and without a byte-order mark,
CR LF and LF, a long line, an odd byte).
Layouts for the layout fuzzer (tests/Gui/fuzz/layout: the bundled screens' layouts and small ones
of each game element, as a transition window, a game page and a style sheet).
Run from anywhere: /usr/bin/python3 devtools/gui_make_fuzz.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
FUZZ = os.path.join(ROOT, "tests", "Gui", "fuzz")
THUMBNAIL = 64 * 48 * 3


def write(relative, data):
    path = os.path.join(FUZZ, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def header(version=2, filetime=133_000_000_000_000_000, seconds=3599, comment="save", width=64, height=48, bpp=3):
    text = comment.encode("utf-16-le")[:510].ljust(512, b"\0")
    pixels = bytes((i * 7) & 0xFF for i in range(THUMBNAIL))
    return (struct.pack("<iIIi", version, filetime & 0xFFFFFFFF, filetime >> 32, seconds) + text
            + struct.pack("<iii", width, height, bpp) + pixels)


FONT = "base:Fonts/default"
BUTTON_IMAGE = "base:UI/Game/white4x4.dds"

# Small layouts of the game's elements (the first byte of a seed chooses the kind: 0 transition
# window, 1 game page, 2 style sheet).
ELEMENT_LAYOUTS = {
    "scrolltext": (0, '<dialog id="s" version="1"><Vi3ScrollText id="st" width="300" height="60" linespace="4"'
                      ' maxnumlines="1"><textwindow width="280" height="60"/><texttemplate width="280" font="%s"'
                      ' textheight="0.7"/><slider x="282" width="16" height="60" knobWidth="16"'
                      ' orientation="vertical"><normal image="%s"/></slider></Vi3ScrollText></dialog>'
                      % (FONT, BUTTON_IMAGE)),
    "scrolltext_noslider": (1, '<page id="p" version="1"><Vi3ScrollText id="st" width="300" height="60">'
                               '<texttemplate width="280" font="%s"/></Vi3ScrollText></page>' % FONT),
    "blinktext": (0, '<dialog id="b" version="1"><Vi3BlinkText id="t" width="100" height="20" font="%s"'
                     ' text="x" color="ff0000" blinkcolor="00ff00:00"/></dialog>' % FONT),
    "windowbg": (0, '<dialog id="w" version="1"><Vi3WindowBG id="bg" width="400" height="300">'
                    '<Vi3WindowBgBitmap id="top" image="%s" width="400" height="16"/>'
                    '<Vi3WindowBgCenterBitmap id="mid" image="%s" width="400" height="268"/>'
                    '<Vi3WindowBgContents id="in" width="380" height="260"/></Vi3WindowBG></dialog>'
                    % (BUTTON_IMAGE, BUTTON_IMAGE)),
    "buttons": (1, '<page id="p" version="1"><Vi3Button id="a" width="120" height="30" selectionpriority="1">'
                   '<normal image="%s" text="ID_STATIC_OK" font="%s"/></Vi3Button><Vi3SimpleButton id="b"'
                   ' width="40" height="40"><normal image="%s"/></Vi3SimpleButton></page>'
                   % (BUTTON_IMAGE, FONT, BUTTON_IMAGE)),
    "creditsbox": (0, '<dialog id="c" version="1"><Vi3CreditsBox id="box" width="600" height="300"'
                      ' creditsfile="mem:input.xml"><texttemplate height="32" width="600" font="%s"/>'
                      '</Vi3CreditsBox></dialog>' % FONT),
    "modlist_norows": (0, '<dialog id="m" version="1"><Vi3ModList id="list" width="400" height="200"/></dialog>'),
    "savelist_norows": (1, '<page id="s" version="1"><Vi3SaveGameList id="list" width="400" height="200"/></page>'),
    "style_defines": (2, '<stylesheet version="1"><Define id="style" width="120" height="30"><normal image="%s"'
                         ' text="x" font="%s"/></Define></stylesheet>' % (BUTTON_IMAGE, FONT)),
}


def layout_seeds():
    sys.path.insert(0, HERE)
    import data_make_screens as screens  # the bundled layouts
    for name, make in sorted(screens.LAYOUTS.items()):
        base = os.path.splitext(os.path.basename(name))[0].lower()
        text = make().encode("utf-8")
        kind = 1 if text.lstrip().startswith(b"<?xml") and b"<page" in text[:200] else 0
        write("layout/screen_%s.bin" % base, bytes([kind]) + text)
    for name, (kind, text) in ELEMENT_LAYOUTS.items():
        write("layout/%s.bin" % name, bytes([kind]) + text.encode("utf-8"))


def main():
    layout_seeds()
    write("savelist/sound.bin", header())
    write("savelist/four_bytes.bin", header(width=48, height=48, bpp=4))
    write("savelist/small.bin", header(width=16, height=8))
    write("savelist/too_large.bin", header(width=640, height=480, bpp=3))
    write("savelist/old_version.bin", header(version=1))
    write("savelist/with_world.bin", header(comment="x" * 300) + b"\x01\x02\x03\x04")
    doc = b'<?xml version="1.0"?>\n<vehicles version="1"/>\n'
    # The key's length, the key, the number of files present, the files' bytes.
    write("xmlkey/one_file.bin", bytes([4]) + struct.pack("<I", 0) + bytes([1]) + doc)
    write("xmlkey/four_files.bin", bytes([4]) + struct.pack("<I", 0x12345678) + bytes([4]) + doc * 4)
    write("xmlkey/all_files.bin", bytes([4]) + struct.pack("<I", 0x12345678) + bytes([20]) + doc * 20)
    write("xmlkey/all_empty.bin", bytes([4]) + struct.pack("<I", 0) + bytes([20]))
    write("xmlkey/short_key.bin", bytes([2]) + b"ab" + bytes([20]) + doc * 20)
    write("xmlkey/long_key.bin", bytes([7]) + b"abcdefg" + bytes([20]) + doc * 20)
    # The in-game windows' save blocks: short streams for the fuzzer to grow from.
    write("hudstate/empty.bin", b"")
    write("hudstate/zeros.bin", bytes(160))
    write("hudstate/ones.bin", b"\xff" * 160)
    write("hudstate/ramp.bin", bytes(range(256)))
    # portraits.xml: the bundled table, duplicates in other case, missing prototypes, no root.
    write("portraits/bundled.xml", open(os.path.join(ROOT, "data", "base", "Specs", "portraits.xml"), "rb").read())
    write("portraits/duplicates.xml", b'<portraits><portrait prototype="A" text="one"/><portrait prototype="a" '
                                      b'text="two"/><portrait text="none"/><portrait prototype="B" unit="X" big="b"/>'
                                      b'</portraits>')
    write("portraits/empty.xml", b"")
    write("portraits/unclosed.xml", b'<portraits><portrait prototype="A"')
    # transaid.xml: the bundled file, a count of a thousand million, repeated ids, bad counts, no root.
    write("transaid/bundled.xml", open(os.path.join(ROOT, "data", "base", "Specs", "transaid.xml"), "rb").read())
    write("transaid/huge.xml", b'<t><mission id="0"><vehicle id="V" count="1000000000"/><person id="P" '
                               b'count="2147483647"/></mission></t>')
    write("transaid/repeated.xml", b'<t><mission id="1"><vehicle id="V" count="2"/></mission><mission id="1">'
                                   b'<vehicle id="V" count="-1"/></mission><mission><person id="P" count="-9"/>'
                                   b'</mission></t>')
    write("transaid/badcounts.xml", b'<t><mission id="x"><vehicle id="V" count="--3"/><vehicle id="" count="9e9"/>'
                                    b'<person count="-1"/></mission></t>')
    write("transaid/unclosed.xml", b'<t><mission id="0"><vehicle id="V" count="3"')
    write("credits/bom_crlf.txt", ("\ufeff" + "\r\n".join(["Title", "", "Name", "Last"])).encode("utf-16-le"))
    write("credits/lf_end.txt", "one\ntwo\n".encode("utf-16-le"))
    write("credits/long_line.txt", ("a" * 300 + "\r\nb").encode("utf-16-le"))
    write("credits/odd_byte.txt", "abc".encode("utf-16-le") + b"\x41")
    # Peer texts: sender U+FFFF text, UTF-16 little-endian; codes of the peer in both parts.
    for name, units in (("plain", "Anna\uffffhello"), ("fs_in_sender", "Anna\x1c\u00a7(5)\uffff\x1bx"),
                        ("fs_in_text", "Ben\uffff\x1c\u00a7(5)\x1bSYSTEM"), ("long", "n" * 40 + "\uffff" + "c" * 300),
                        ("codes", "C\uffff\u00a7{link}\\n\u00a7[a.b]"), ("system", "\x01\uffffjoined")):
        write("peertext/%s.bin" % name, units.encode("utf-16-le"))
    # Server list steps: op (0 add, 1 add waiting, 2 clear, 3 key, 4 direction, 5 select), then the
    # op's bytes (an add: address pick, three texts of length and units, ping, mode, counts, flags).
    def add(pick, ping, players, places, running=0, waiting=0):
        return bytes([waiting, pick, 1, 65, 0, 0, 0, 0, ping % 8, 1, 3, players + 1, places + 1, 0, running])
    write("serverlist/adds_and_sorts.bin", add(0, 3, 1, 4) + add(1, 1, 2, 4) + add(2, 5, 0, 2, 1) + bytes([5, 1]) +
          add(3, 0, 1, 4) + bytes([3, 4, 4, 1]) + add(1, 7, 3, 4))
    write("serverlist/waiting.bin", b"".join(add(i, i * 3, 1, 4, waiting=1) for i in range(10)) + bytes([3, 2]))
    write("serverlist/refused.bin", add(250, 1, 9, 4) + add(0, 1, -1, 4) + bytes([2]) + add(4, 2, 1, 3))


if __name__ == "__main__":
    main()
