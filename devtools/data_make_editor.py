#!/usr/bin/env python3
"""Writes the map editor's bundled data under data/base.

- "UI/Dialogs/*.xml": one layout per editor dialog, from the table below (caption, size and the
  controls the editor looks up by name: kind, name, rectangle, caption). Dialogs whose tools are
  not built yet get a least row: their window and one label.

Everything comes out the same on every run; run from anywhere with Debian's Python:
/usr/bin/python3 devtools/data_make_editor.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")


def control(tag, name, x, y, w, h, caption=None):
    out = '  <%s name="%s"' % (tag, name)
    if caption is not None:
        out += ' caption="%s"' % caption.replace("&", "&amp;").replace('"', "&quot;")
    return out + ' active="1" x="%d" y="%d" w="%d" h="%d"/>\n' % (x, y, w, h)


def dialog(w, h, controls):
    return ('<?xml version="1.0"?>\n<dialog version="0.1" w="%d" h="%d" help="">\n' % (w, h) +
            "".join(control(*c) for c in controls) + "</dialog>\n")


# file -> (width, height, controls); a control is (kind, name, x, y, w, h[, caption]).
LAYOUTS = {
    "undo.xml": (330, 300, [
        ("label", "UndoLabel", 5, 5, 150, 15, "Undo"),
        ("listbox", "UndoList", 5, 22, 155, 210),
        ("label", "RedoLabel", 165, 5, 150, 15, "Redo"),
        ("listbox", "RedoList", 165, 22, 155, 210),
        ("button", "Undo", 5, 240, 100, 22, "Undo"),
        ("button", "Redo", 110, 240, 100, 22, "Redo"),
        ("button", "Clear", 215, 240, 100, 22, "Clear"),
    ]),
}

# The dialogs of tools that are not built yet: their file names.
LEAST = [
    "prototypes.xml", "childeditor.xml", "childactivator.xml", "PhysicsEditor.xml", "FireChildEditor.xml",
    "HouseEditor.xml", "VehicleEditor.xml", "mapprops.xml", "animationseteditor.xml", "conditions.xml",
    "material.xml", "messages.xml", "nav.xml", "radar.xml", "ResetToPrototype.xml", "terrain.xml", "polygon.xml",
    "fireobject.xml", "liquid.xml", "detailpoly.xml", "vobject.xml", "burning.xml", "path.xml", "trigger.xml",
    "street.xml", "spawn.xml", "lights.xml", "bridgeedit.xml", "WaitingEditor.xml", "WaitingPointEditor.xml",
    "ambientpoly.xml", "BridgeIpEditor.xml", "stoppoint.xml", "objectview.xml", "newmod.xml", "decals.xml",
    "routertest.xml", "protreplace.xml", "importtex.xml", "about.xml",
]


def write(relative, text):
    path = os.path.join(BASE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    for name, (w, h, controls) in sorted(LAYOUTS.items()):
        write("UI/Dialogs/" + name, dialog(w, h, controls))
    for name in LEAST:
        if name in LAYOUTS:
            continue
        write("UI/Dialogs/" + name, dialog(320, 120, [("label", "Info", 5, 5, 300, 15, "")]))


if __name__ == "__main__":
    main()
