#!/usr/bin/env python3
"""Writes the map editor's bundled data under data/base.

- "Textures/wmrlogo.dds": the about window's logo, 128 x 128 (a red cross on white in a ring);
- "Textures/Brushes/*.tga": the terrain brushes (a 3 x 3 white, radial 5 x 5 and 64 x 64, a
  32-bit radial 16 x 16); "Textures/radar_nos3tc.jpg": the map overview's picture;
- "Textures/Timegradients/dusk.tga": a second time-of-day gradient for the map properties;
- "UI/Dialogs/*.xml": one layout per editor dialog, from the table below (caption, size and the
  controls the editor looks up by name: kind, name, rectangle, caption). Dialogs whose tools are
  not built yet get a least row: their window and one label.

Everything comes out the same on every run; run from anywhere with Debian's Python:
/usr/bin/python3 devtools/data_make_editor.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)


def control(tag, name, x, y, w, h, caption=None):
    out = '  <%s name="%s"' % (tag, name)
    if caption is not None:
        out += ' caption="%s"' % caption.replace("&", "&amp;").replace('"', "&quot;")
    return out + ' active="1" x="%d" y="%d" w="%d" h="%d"/>\n' % (x, y, w, h)


# A dialog's size is its window's: the title bar (bold line and 3) and the 2-pixel frame come on
# top of the rows' area, so the bottom row stays inside the client area.
FRAME_W = 4
FRAME_H = 24


def dialog(w, h, controls):
    return ('<?xml version="1.0"?>\n<dialog version="0.1" w="%d" h="%d" help="">\n' % (w + FRAME_W, h + FRAME_H) +
            "".join(control(*c) for c in controls) + "</dialog>\n")


# The object editors' preview (the editor's own control at 5, 20) is 400 x 300; their rows are
# written beside a 512 x 384 one and move left by the difference, so that every window fits an
# 800 x 600 screen.
PREVIEW_NARROWING = 512 - 400


def beside_preview(w, h, controls):
    moved = [(c[0], c[1], c[2] - PREVIEW_NARROWING if c[2] >= 400 else c[2]) + tuple(c[3:]) for c in controls]
    return (w - PREVIEW_NARROWING, h, moved)


# The voice locations' tags, in tag order.
VOICE_TAGS = [
    "None", "Train station", "Base", "Soccer ground", "Harbor", "Power plant", "Market place", "Parking block",
    "Beach", "Tennis court", "Woods", "Camping ground", "Container", "Mountain", "Mountains", "Well", "City Well",
    "Graveyard", "Hotel", "Church", "Lighthouse", "Villa", "Refinery", "Wanderer parking place", "Parking place",
    "East bridge", "West bridge", "Village", "Log cabins", "Huts", "Post office", "Post", "Skyscraper", "Cinema",
    "City Park", "Park", "Supermarket", "Isle",
]

# file -> (width, height, controls); a control is (kind, name, x, y, w, h[, caption]).
LAYOUTS = {
    "polygon.xml": (210, 150, [
        ("togglebutton", "Add", 5, 5, 45, 20, "Add"),
        ("togglebutton", "Insert", 55, 5, 45, 20, "Insert"),
        ("togglebutton", "Move", 105, 5, 45, 20, "Move"),
        ("togglebutton", "Delete", 155, 5, 45, 20, "Delete"),
        ("button", "Subdivide", 5, 30, 95, 20, "Subdivide"),
        ("button", "SubdivideSmooth", 105, 30, 95, 20, "Subdivide smooth"),
        ("button", "Optimize", 5, 55, 95, 20, "Optimize"),
        ("button", "Flatten", 105, 55, 95, 20, "Flatten"),
        ("button", "ToFloor", 5, 80, 95, 20, "To floor"),
        ("button", "ToGround", 105, 80, 95, 20, "To ground"),
        ("checkbox", "Closed", 5, 105, 95, 15, "Closed"),
        ("label", "Status", 105, 105, 95, 15, "Points: 0"),
    ]),
    "ambientpoly.xml": (230, 270, [
        ("button", "New", 5, 5, 70, 20, "New"),
        ("button", "Delete", 80, 5, 70, 20, "Delete"),
        ("button", "Recalc", 155, 5, 70, 20, "Recalc"),
        ("listbox", "AmbientPolylist", 5, 30, 220, 120),
        ("label", "NameLabel", 5, 155, 50, 15, "Name"),
        ("editbox", "Name", 60, 155, 165, 18),
        ("label", "SoundLabel", 5, 178, 50, 15, "Sound"),
        ("droplist", "AmbientSound", 60, 176, 165, 20),
        ("button", "Play", 5, 202, 70, 20, "Play"),
        ("button", "Stop", 80, 202, 70, 20, "Stop"),
        ("label", "Warning", 5, 228, 220, 15, ""),
    ]),
    "liquid.xml": (250, 330, [
        ("button", "New", 5, 5, 70, 20, "New"),
        ("button", "Delete", 80, 5, 70, 20, "Delete"),
        ("listbox", "Liquidlist", 5, 30, 240, 100),
        ("label", "NameLabel", 5, 136, 60, 15, "Name"),
        ("editbox", "Liquidname", 70, 135, 175, 18),
        ("radiogroup", "TypeGroup", 5, 158, 240, 40, "Type"),
        ("label", "WidthLabel", 5, 205, 80, 15, "Width"),
        ("button", "WidthMinus", 90, 203, 20, 20, "-"),
        ("editbox", "WidthEdit", 115, 204, 100, 18),
        ("button", "WidthPlus", 220, 203, 20, 20, "+"),
        ("label", "BorderLabel", 5, 228, 80, 15, "Border width"),
        ("button", "BorderWidthMinus", 90, 226, 20, 20, "-"),
        ("editbox", "BorderWidthEdit", 115, 227, 100, 18),
        ("button", "BorderWidthPlus", 220, 226, 20, 20, "+"),
        ("label", "DistortLabel", 5, 251, 80, 15, "Distortion"),
        ("button", "DistortFactorM", 90, 249, 20, 20, "-"),
        ("editbox", "DistortFactorEdit", 115, 250, 100, 18),
        ("button", "DistortFactorP", 220, 249, 20, 20, "+"),
        ("droplist", "ShaderList", 5, 274, 240, 20),
        ("checkbox", "Activated", 5, 300, 110, 15, "Activated"),
        ("checkbox", "UpdateHeight", 120, 300, 120, 15, "Update height"),
    ]),
    "detailpoly.xml": (250, 340, [
        ("button", "New", 5, 5, 70, 20, "New"),
        ("button", "Delete", 80, 5, 70, 20, "Delete"),
        ("listbox", "Detailpolylist", 5, 30, 240, 100),
        ("label", "NameLabel", 5, 136, 60, 15, "Name"),
        ("editbox", "Detailpolyname", 70, 135, 175, 18),
        ("radiogroup", "TypeGroup", 5, 158, 115, 40, "Type"),
        ("radiogroup", "Blendmode", 125, 158, 120, 55, "Blend mode"),
        ("label", "WidthLabel", 5, 220, 80, 15, "Width"),
        ("button", "WidthMinus", 90, 218, 20, 20, "-"),
        ("editbox", "WidthEdit", 115, 219, 100, 18),
        ("button", "WidthPlus", 220, 218, 20, 20, "+"),
        ("label", "BorderLabel", 5, 243, 80, 15, "Border width"),
        ("button", "BorderWidthMinus", 90, 241, 20, 20, "-"),
        ("editbox", "BorderWidthEdit", 115, 242, 100, 18),
        ("button", "BorderWidthPlus", 220, 241, 20, 20, "+"),
        ("label", "RepeatLabel", 5, 266, 80, 15, "Repeat"),
        ("button", "R-", 90, 264, 20, 20, "-"),
        ("editbox", "Repeat", 115, 265, 100, 18),
        ("button", "R+", 220, 264, 20, 20, "+"),
        ("droplist", "Texture", 5, 292, 240, 20),
    ]),
    "decals.xml": (250, 400, [
        ("treeview", "Decals", 5, 5, 240, 150),
        ("listbox", "List", 5, 160, 240, 130),
        ("button", "Delete", 5, 295, 115, 20, "Delete"),
        ("button", "Clone", 130, 295, 115, 20, "Clone"),
        ("label", "WidthLabel", 5, 322, 50, 15, "Width"),
        ("button", "WM", 60, 320, 20, 20, "-"),
        ("label", "Width", 85, 322, 60, 15, ""),
        ("button", "WP", 150, 320, 20, 20, "+"),
        ("label", "HeightLabel", 5, 345, 50, 15, "Height"),
        ("button", "HM", 60, 343, 20, 20, "-"),
        ("label", "Height", 85, 345, 60, 15, ""),
        ("button", "HP", 150, 343, 20, 20, "+"),
        ("checkbox", "KeepAspect", 5, 370, 150, 15, "Keep aspect"),
    ]),
    "vobject.xml": (250, 400, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Clone", 85, 5, 75, 20, "Clone"),
        ("button", "Delete", 165, 5, 75, 20, "Delete"),
        ("listbox", "Objectlist", 5, 30, 240, 100),
        ("label", "NameLabel", 5, 136, 60, 15, "Name"),
        ("editbox", "Objectname", 70, 135, 175, 18),
        ("label", "HeightLabel", 5, 160, 60, 15, "Height"),
        ("button", "Height-", 70, 158, 20, 20, "-"),
        ("editbox", "HeightEdit", 95, 159, 120, 18),
        ("button", "Height+", 220, 158, 20, 20, "+"),
        ("checkbox", "FootPrint", 5, 184, 120, 15, "Footprints"),
        ("checkbox", "SnowEffects", 125, 184, 120, 15, "Snow effects"),
        ("checkbox", "DustEffects", 5, 204, 120, 15, "Dust effects"),
        ("droplist", "DustEffectFile", 125, 202, 120, 20),
        ("label", "TerrainLabel", 5, 228, 120, 15, "Terrain"),
        ("listbox", "TerrainProperty", 5, 245, 240, 145),
    ]),
    "trigger.xml": (250, 330, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Delete", 85, 5, 75, 20, "Delete"),
        ("listbox", "Triggerlist", 5, 30, 240, 100),
        ("label", "NameLabel", 5, 136, 60, 15, "Name"),
        ("editbox", "Triggername", 70, 135, 175, 18),
        ("label", "HeightLabel", 5, 160, 60, 15, "Height"),
        ("button", "Height-", 70, 158, 20, 20, "-"),
        ("editbox", "HeightEdit", 95, 159, 120, 18),
        ("button", "Height+", 220, 158, 20, 20, "+"),
        ("checkbox", "TObjects", 5, 184, 115, 15, "Objects"),
        ("checkbox", "TVehicles", 125, 184, 115, 15, "Vehicles"),
        ("checkbox", "TPersons", 5, 204, 115, 15, "Persons"),
        ("checkbox", "TByName", 125, 204, 115, 15, "By name"),
        ("checkbox", "TVehicleSquads", 5, 224, 115, 15, "Squad vehicles"),
        ("checkbox", "TPersonSquads", 125, 224, 115, 15, "Squad persons"),
        ("label", "FilterLabel", 5, 248, 60, 15, "Name filter"),
        ("editbox", "ByName", 70, 247, 175, 18),
    ]),
    "stoppoint.xml": (250, 300, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Delete", 85, 5, 75, 20, "Delete"),
        ("button", "Goto", 165, 5, 75, 20, "Goto"),
        ("listbox", "StopPointsList", 5, 30, 240, 100),
        ("label", "NameLabel", 5, 136, 60, 15, "Name"),
        ("editbox", "Name", 70, 135, 175, 18),
        ("label", "PathLabel", 5, 160, 60, 15, "Path"),
        ("droplist", "PathList", 70, 158, 175, 20),
        ("radiogroup", "Type", 5, 185, 240, 70, "Type"),
        ("checkbox", "RandomHalt", 5, 262, 150, 15, "Random halt"),
    ]),
    "spawn.xml": (300, 470, [
        ("listbox", "SpawnList", 5, 5, 200, 90),
        ("button", "New", 210, 5, 85, 20, "New"),
        ("button", "Delete", 210, 30, 85, 20, "Delete"),
        ("button", "Goto", 210, 55, 85, 20, "Goto"),
        ("label", "NameLabel", 5, 101, 60, 15, "Name"),
        ("editbox", "SpawnName", 70, 100, 225, 18),
        ("radiogroup", "Type", 5, 124, 290, 40, "Type"),
        ("label", "TargetLabel", 5, 172, 60, 15, "Path"),
        ("droplist", "targetpath", 70, 170, 225, 20),
        ("label", "EscapeLabel", 5, 196, 60, 15, "Escape"),
        ("droplist", "escapepath", 70, 194, 225, 20),
        ("checkbox", "OnPath", 5, 220, 140, 15, "Spawn at path"),
        ("checkbox", "Enabled", 150, 220, 140, 15, "Enabled"),
        ("droplist", "Group", 5, 242, 140, 20),
        ("droplist", "Object", 150, 242, 145, 20),
        ("button", "AddObj", 5, 266, 90, 20, "Add object"),
        ("columnlist", "SpawnObjs", 5, 290, 290, 90, "Object|Probability|x"),
        ("label", "IntervalLabel", 5, 388, 60, 15, "Interval"),
        ("editbox", "Interval", 70, 387, 70, 18),
        ("label", "TimeVarLabel", 150, 388, 60, 15, "Variation"),
        ("editbox", "TimeVar", 215, 387, 80, 18),
        ("label", "SpeedLabel", 5, 412, 60, 15, "Speed"),
        ("editbox", "Speed", 70, 411, 70, 18),
        ("droplist", "CivilianBehaviour", 5, 438, 290, 20,
         "Normal|Gazer|Hostage|Taxi User|Bus User|Driver|Panic|Zombie"),
    ]),
    "WaitingEditor.xml": (250, 230, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Delete", 85, 5, 75, 20, "Delete"),
        ("button", "Goto", 165, 5, 75, 20, "Goto"),
        ("listbox", "PointList", 5, 30, 240, 160),
        ("label", "NameLabel", 5, 198, 60, 15, "Name"),
        ("editbox", "PointName", 70, 197, 175, 18),
    ]),
    "WaitingPointEditor.xml": (260, 250, [
        ("button", "MoveToFloor", 5, 5, 120, 20, "Move to floor"),
        ("button", "MoveCenterToFloor", 135, 5, 120, 20, "Center to floor"),
        ("label", "CenterLabel", 5, 30, 250, 15, "Center: "),
        ("label", "RadiusLabel", 5, 48, 250, 15, "Radius: "),
        ("label", "CatchmentRadiusLabel", 5, 66, 250, 15, "Catchment Radius: "),
        ("checkbox", "Active", 5, 86, 120, 15, "Active"),
        ("droplist", "Types", 5, 106, 250, 20, "Civil wait|Gazer location|Taxi station|Bus stop|Gazer target|"
         "Gangster stop|TFMB Landing stage|FMB Landing stage|Seating"),
        ("label", "ProbabilityLabel", 5, 134, 90, 15, "Probability"),
        ("button", "ProbM", 100, 132, 20, 20, "-"),
        ("label", "Probability", 125, 134, 60, 15, "1.00"),
        ("button", "ProbP", 190, 132, 20, 20, "+"),
        ("label", "DurationLabel", 5, 160, 90, 15, "Duration"),
        ("editbox", "Duration", 100, 159, 110, 18),
        ("label", "DuraVarianceLabel", 5, 184, 90, 15, "Variance"),
        ("editbox", "DuraVariance", 100, 183, 110, 18),
    ]),
    "BridgeIpEditor.xml": (250, 180, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Delete", 85, 5, 75, 20, "Delete"),
        ("listbox", "BridgeIPList", 5, 30, 240, 110),
        ("label", "NameLabel", 5, 148, 60, 15, "Name"),
        ("editbox", "Name", 70, 147, 175, 18),
    ]),
    "path.xml": (250, 300, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Delete", 85, 5, 75, 20, "Delete"),
        ("listbox", "PathList", 5, 30, 240, 110),
        ("label", "NameLabel", 5, 146, 60, 15, "Name"),
        ("editbox", "PathName", 70, 145, 175, 18),
        ("radiogroup", "Type", 5, 170, 240, 60, "Type"),
        ("label", "SpeedLabel", 5, 240, 60, 15, "Speed"),
        ("button", "S-", 70, 238, 20, 20, "-"),
        ("editbox", "Speed", 95, 239, 120, 18),
        ("button", "S+", 220, 238, 20, 20, "+"),
        ("checkbox", "DeleteAtEnd", 5, 264, 150, 15, "Delete at end"),
    ]),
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

LAYOUTS.update({
    "nav.xml": (170, 130, [
        ("button", "Up", 5, 5, 50, 22, "Up"),
        ("button", "Fwd", 60, 5, 50, 22, "Fwd"),
        ("button", "Dn", 115, 5, 50, 22, "Down"),
        ("button", "Left", 5, 32, 50, 22, "Left"),
        ("button", "Bwd", 60, 32, 50, 22, "Bwd"),
        ("button", "Right", 115, 32, 50, 22, "Right"),
        ("button", "TurnLeft", 5, 59, 75, 22, "Turn left"),
        ("button", "TurnRight", 90, 59, 75, 22, "Turn right"),
        ("checkbox", "Fast", 5, 86, 100, 15, "Fast"),
    ]),
    "objectview.xml": (360, 420, [
        ("treeview", "ObjectList", 5, 5, 345, 250),
        ("label", "ObjectsLabel", 5, 262, 90, 15, "Objects:"),
        ("label", "Objects", 100, 262, 80, 15, "0"),
        ("label", "PersonsLabel", 5, 279, 90, 15, "Persons:"),
        ("label", "Persons", 100, 279, 80, 15, "0"),
        ("label", "VehiclesLabel", 5, 296, 90, 15, "Vehicles:"),
        ("label", "Vehicles", 100, 296, 80, 15, "0"),
        ("label", "HousesLabel", 5, 313, 90, 15, "Houses:"),
        ("label", "Houses", 100, 313, 80, 15, "0"),
        ("label", "OverallLabel", 5, 330, 90, 15, "Overall:"),
        ("label", "Overall", 100, 330, 80, 15, "0"),
        ("label", "ModelCounter", 190, 262, 160, 15, "0"),
        ("label", "TexMem", 190, 279, 160, 15, ""),
        ("label", "ModelMem", 190, 296, 160, 15, ""),
        ("button", "DumpInfo", 5, 355, 120, 22, "Dump info"),
        ("button", "ToggleView", 135, 355, 120, 22, "By Name"),
    ]),
    "importtex.xml": (300, 60, [
        ("label", "progresslabel", 10, 10, 280, 20, ""),
    ]),
    "LoadProto.xml": (300, 60, [
        ("label", "progresslabel", 10, 10, 280, 20, ""),
    ]),
    # The menu bar ("&Brush", "&Floor") takes the top 20 pixels.
    "terrain.xml": (210, 150, [
        ("togglebutton", "Raise", 5, 25, 47, 20, "Raise"),
        ("togglebutton", "Lower", 56, 25, 47, 20, "Lower"),
        ("togglebutton", "Set", 107, 25, 47, 20, "Set"),
        ("togglebutton", "Soften", 158, 25, 47, 20, "Soften"),
        ("label", "StrengthLabel", 5, 52, 60, 15, "Strength"),
        ("editbox", "StrengthEdit", 70, 50, 70, 20),
        ("button", "Strength-", 145, 50, 28, 20, "-"),
        ("button", "Strength+", 177, 50, 28, 20, "+"),
        ("label", "SizeLabel", 5, 77, 60, 15, "Size"),
        ("editbox", "SizeEdit", 70, 75, 70, 20),
        ("button", "Size-", 145, 75, 28, 20, "-"),
        ("button", "Size+", 177, 75, 28, 20, "+"),
        ("togglebutton", "Masks", 5, 102, 200, 20, "Masks"),
    ]),
    "masks.xml": (200, 230, [
        ("listbox", "MaskList", 5, 5, 190, 120),
        ("editbox", "MaskName", 5, 130, 190, 20),
        ("togglebutton", "Active", 5, 155, 92, 20, "Active"),
        ("togglebutton", "Exclude", 103, 155, 92, 20, "Exclude"),
        ("button", "New", 5, 180, 60, 20, "New"),
        ("button", "Delete", 70, 180, 60, 20, "Delete"),
        ("button", "GotoMask", 135, 180, 60, 20, "Go to"),
    ]),
    "newmod.xml": (260, 80, [
        ("label", "NameLabel", 5, 7, 50, 15, "Name"),
        ("editbox", "Name", 60, 5, 195, 20),
        ("button", "Create", 60, 32, 90, 22, "Create"),
        ("button", "Cancel", 165, 32, 90, 22, "Cancel"),
    ]),
    "scoring.xml": (330, 300, [
        ("label", "MinLabel", 110, 5, 65, 15, "Minimum"),
        ("label", "MaxLabel", 180, 5, 65, 15, "Maximum"),
        ("label", "FacLabel", 250, 5, 65, 15, "Factor"),
    ] + [
        row for i, (key, text) in enumerate([("Inj", "Injured"), ("Death", "Dead"), ("BurntH", "Burnt houses"),
                                               ("BurntV", "Burnt vehicles"), ("BurntO", "Burnt objects"),
                                               ("Time", "Time"), ("Budget", "Budget")])
        for row in [("label", key + "Label", 5, 27 + 25 * i, 100, 15, text),
                    ("editbox", key + "Min", 110, 25 + 25 * i, 65, 20),
                    ("editbox", key + "Max", 180, 25 + 25 * i, 65, 20),
                    ("editbox", key + "Fac", 250, 25 + 25 * i, 65, 20)]
    ] + [
        ("label", "MedalLabel", 5, 204, 100, 15, "Medal"),
        ("droplist", "MedalType", 110, 202, 135, 20),
        ("editbox", "MedalScore", 250, 202, 65, 20),
        ("button", "Ok", 110, 240, 100, 22, "Ok"),
        ("button", "Cancel", 215, 240, 100, 22, "Cancel"),
    ]),
    "messages.xml": (360, 260, [
        ("label", "PoolsLabel", 5, 5, 150, 15, "Pools"),
        ("listbox", "Pools", 5, 22, 160, 150),
        ("editbox", "Poolname", 5, 177, 160, 20),
        ("checkbox", "DefaultPool", 5, 202, 160, 15, "Default pool"),
        ("label", "MessagesLabel", 175, 5, 150, 15, "Messages"),
        ("listbox", "Messages", 175, 22, 180, 150),
        ("editbox", "Message", 175, 177, 180, 20),
        ("button", "AddPool", 5, 225, 78, 22, "Add pool"),
        ("button", "DeletePool", 87, 225, 78, 22, "Delete pool"),
        ("button", "AddMsg", 175, 225, 58, 22, "Add"),
        ("button", "DeleteMsg", 236, 225, 58, 22, "Delete"),
        ("button", "Close", 297, 225, 58, 22, "Close"),
    ]),
    # The picture fills the window.
    "radar.xml": (256, 256, []),
    "about.xml": (230, 220, [
        ("label", "Text", 5, 140, 220, 15, "Map editor"),
        ("button", "Ok", 5, 165, 100, 22, "Ok"),
        ("button", "Website", 115, 165, 100, 22, "Website"),
    ]),
})


def logo_at(x, y):
    """White, a red ring and a red cross, opaque."""
    dx, dy = x - 63.5, y - 63.5
    r = (dx * dx + dy * dy) ** 0.5
    red = (200, 30, 30, 255)
    if 54 <= r <= 60:
        return red
    if (abs(dx) < 10 and abs(dy) < 40) or (abs(dy) < 10 and abs(dx) < 40):
        return red
    return (255, 255, 255, 255)


# The prototype list dialog (its gallery pages fill the window below y 150; it lies below the menu
# bar and above a toolbar of two rows on an 800 x 600 screen) and "New group".
LAYOUTS.update({
    "prototypes.xml": (420, 500, [
        ("togglebutton", "Objects", 5, 5, 97, 22, "Objects"),
        ("togglebutton", "Houses", 107, 5, 97, 22, "Houses"),
        ("togglebutton", "Vehicles", 209, 5, 97, 22, "Vehicles"),
        ("togglebutton", "Persons", 311, 5, 97, 22, "Persons"),
        ("listbox", "Grouplist", 5, 32, 403, 85),
        ("button", "NewGrp", 5, 122, 120, 22, "New group"),
    ]),
    "newgrp.xml": (260, 80, [
        ("label", "NameLabel", 5, 5, 60, 15, "Name:"),
        ("editbox", "Name", 70, 5, 180, 18),
        ("button", "Ok", 5, 35, 100, 22, "Ok"),
        ("button", "Cancel", 150, 35, 100, 22, "Cancel"),
    ]),
})

# The missing-prototype replacer; the editor adds the actions' buttons and the thumbnail at 440, 19.
LAYOUTS.update({
    "protreplace.xml": (640, 330, [
        ("label", "missing", 5, 5, 425, 15, "Missing: "),
        ("radiogroup", "actions", 5, 25, 425, 130, "Action"),
        ("droplist", "classlist", 5, 165, 140, 20, "Houses|Objects|Open houses|Persons|Vehicles"),
        ("droplist", "grouplist", 150, 165, 140, 20, ""),
        ("listbox", "protlist", 5, 190, 425, 100),
        ("editbox", "protreplace", 440, 190, 189, 18),
        ("button", "execute", 440, 265, 189, 25, "Execute"),
    ]),
})

# The animation set editor; the editor adds the three mode buttons.
LAYOUTS.update({
    "animationseteditor.xml": (330, 260, [
        ("listbox", "AnimationList", 5, 5, 180, 245),
        ("radiogroup", "AnimMode", 195, 5, 130, 80, "Mode"),
        ("label", "SpeedLabel", 195, 95, 50, 15, "Speed:"),
        ("label", "AnimSpeed", 250, 95, 40, 15, "1.0"),
        ("button", "SpeedM", 195, 115, 60, 22, "-"),
        ("button", "SpeedP", 265, 115, 60, 22, "+"),
        ("button", "Save", 195, 200, 130, 22, "Save"),
        ("button", "ResetProtos", 195, 228, 130, 22, "Reset prototypes"),
    ]),
})

# The command editor of a prototype.
LAYOUTS.update({
    "proto_cmd.xml": (420, 300, [
        ("label", "KnownLabel", 5, 5, 150, 15, "Commands"),
        ("listbox", "CommandList", 5, 22, 150, 200),
        ("button", "Add", 165, 22, 90, 22, "Add >>"),
        ("button", "Remove", 165, 49, 90, 22, "<< Remove"),
        ("button", "Up", 165, 76, 90, 22, "Up"),
        ("button", "Down", 165, 103, 90, 22, "Down"),
        ("label", "AssignedLabel", 265, 5, 150, 15, "Assigned"),
        ("listbox", "AssignedList", 265, 22, 150, 200),
        ("editbox", "NewCommand", 5, 230, 150, 18),
        ("button", "AssignNew", 165, 228, 90, 22, "Add new"),
        ("button", "assigntoall", 265, 228, 150, 22, "Assign to all objects"),
        ("button", "Ok", 5, 265, 100, 22, "Ok"),
        ("button", "Cancel", 315, 265, 100, 22, "Cancel"),
    ]),
})

# The bridge editor; the editor adds its preview at 5, 5 (420 x 315).
def bridge_rows():
    rows = []
    fields = [("GXP", "Centre x"), ("GYP", "Centre y"), ("GZP", "Centre z"), ("GXR", "Angle 1"),
              ("GYR", "Angle 2"), ("GZR", "Angle 3"), ("Width", "Width"), ("Length", "Length"), ("Height", "Height")]
    for i, (key, caption) in enumerate(fields):
        y = 5 + i * 30
        sizes = key in ("Width", "Length", "Height")
        rows.append(("label", "Label_" + key if sizes else key + "Label", 435, y + 3, 70, 15, caption))
        rows.append(("button", key + "-", 505, y, 22, 22, "-"))
        rows.append(("editbox", key + "E", 530, y + 2, 70, 18))
        rows.append(("button", key + "+", 603, y, 22, 22, "+"))
    rows.append(("button", "Ok", 435, 290, 90, 25, "Ok"))
    rows.append(("button", "Cancel", 535, 290, 90, 25, "Cancel"))
    return rows


LAYOUTS.update({
    "bridgeedit.xml": (630, 325, bridge_rows()),
})

# The fire child editor; the editor adds its preview at 5, 20 (512 x 384) and the mode buttons.
LAYOUTS.update({
    "FireChildEditor.xml": (760, 430, [
        ("listbox", "FireChildList", 525, 20, 110, 110),
        ("editbox", "FireChildName", 525, 135, 110, 18),
        ("button", "AddFireChild", 640, 20, 110, 20, "Add"),
        ("button", "RemoveFireChild", 640, 45, 110, 20, "Remove"),
        ("button", "Copy", 640, 70, 110, 20, "Copy"),
        ("button", "CopyAll", 640, 95, 110, 20, "Copy all"),
        ("button", "Paste", 640, 120, 110, 20, "Paste"),
        ("button", "DefaultSize", 640, 145, 110, 20, "Default size"),
        ("label", "MaterialLabel", 525, 160, 110, 15, "Material"),
        ("droplist", "Material", 525, 175, 110, 20),
        ("label", "SmuttexLabel", 640, 170, 110, 15, "Smut texture"),
        ("droplist", "Smuttex", 640, 185, 110, 20),
        ("radiogroup", "EditMode", 525, 205, 110, 90, "Mode"),
        ("label", "ShowModelLabel", 640, 210, 110, 15, "Model"),
        ("droplist", "ShowModel", 640, 225, 110, 20),
        ("droplist", "Effects", 640, 250, 110, 20),
        ("listbox", "EffectList", 525, 300, 110, 70),
        ("button", "AddEffect", 640, 275, 110, 20, "Add effect"),
        ("button", "RemoveEffect", 640, 300, 110, 20, "Remove effect"),
        ("label", "SmutRadiusLabel", 640, 325, 50, 15, "Radius"),
        ("editbox", "SmutRadius", 690, 325, 60, 18),
        ("checkbox", "InhouseFire", 525, 375, 110, 15, "In house"),
        ("checkbox", "Unlink", 640, 348, 110, 15, "Unlink"),
        ("checkbox", "AngleSnap", 640, 366, 110, 15, "Angle snap"),
        ("checkbox", "ShowChildren", 525, 392, 110, 15, "Show children"),
        ("button", "Preview", 640, 384, 110, 20, "Preview"),
        ("button", "Ok", 5, 407, 100, 20, "Ok"),
        ("button", "Cancel", 417, 407, 100, 20, "Cancel"),
    ]),
})


def smut_textures():
    # Two soot pictures: a round and a streaked one, dark with the alpha falling off outwards.
    out = {}
    size = 32
    for name, streak in (("soot_round.tga", 0), ("soot_streaks.tga", 1)):
        pixels = []
        for y in range(size):
            row = []
            for x in range(size):
                dx, dy = (x - 15.5) / 15.5, (y - 15.5) / 15.5
                d = min(1.0, (dx * dx + dy * dy) ** 0.5)
                alpha = int(255 * (1.0 - d))
                if streak and (x // 4) % 2:
                    alpha //= 2
                row.append((20, 18, 16, alpha))
            pixels.append(row)
        out[name] = fx.tga(size, size, pixels, components=4)
    return out

# The reset traits dialog over the selected objects.
LAYOUTS.update({
    "ResetToPrototype.xml": (330, 300, [
        ("droplist", "TraitsList", 5, 5, 320, 20),
        ("button", "SelectDifferent", 5, 30, 155, 22, "Select different"),
        ("button", "SelectActivated", 170, 30, 155, 22, "Select activated"),
        ("button", "ResetToPrototype", 5, 57, 320, 22, "Reset to Prototype State"),
        ("listbox", "SelectionList", 5, 85, 320, 180),
        ("button", "RemoveFromSelection", 5, 270, 320, 22, "Remove from selection"),
    ]),
})

# The object properties dialog; the editor adds its preview at 5, 20 (400 x 300), the placement
# and burn status buttons and the lists' columns.
LAYOUTS.update({
    "childactivator.xml": beside_preview(900, 440, [
        ("label", "ViewLabel", 5, 3, 300, 15, ""),
        ("checkbox", "HideCeiling", 320, 3, 150, 15, "Hide ceiling"),
        ("columnlist", "ChildList", 525, 20, 180, 120, "x|Child"),
        ("button", "ChildEnableAll", 525, 145, 88, 20, "Enable all"),
        ("button", "ChildDisableAll", 617, 145, 88, 20, "Disable all"),
        ("columnlist", "LightsList", 525, 170, 180, 80, "x|Light"),
        ("columnlist", "FireList", 525, 255, 180, 80, "A|B|FireChild"),
        ("radiogroup", "BurnStatus", 525, 340, 180, 70, "Burn status"),
        ("label", "NameLabel", 715, 20, 60, 15, "Name"),
        ("editbox", "Objname", 715, 37, 180, 18),
        ("listbox", "Animations", 715, 60, 180, 60),
        ("listbox", "CommandList", 715, 125, 180, 60),
        ("droplist", "AvailCommands", 715, 190, 180, 20),
        ("button", "AddCommand", 715, 215, 43, 20, "Add"),
        ("button", "RemoveCommand", 761, 215, 43, 20, "Del"),
        ("button", "CommandUp", 807, 215, 43, 20, "Up"),
        ("button", "CommandDown", 852, 215, 43, 20, "Down"),
        ("radiogroup", "Placement", 715, 240, 180, 100, "Placement"),
        ("checkbox", "EnablePhysics", 715, 345, 180, 15, "Enable physics"),
        ("checkbox", "PhysicsFreezedAtStartup", 715, 362, 180, 15, "Frozen at start-up"),
        ("checkbox", "PhysicsStayFreezed", 715, 379, 180, 15, "Stays frozen"),
        ("label", "TerrainClassLabel", 715, 396, 80, 15, "Terrain class"),
        ("droplist", "TerrainClass", 795, 394, 100, 20),
        ("button", "TraitsEditor", 525, 415, 180, 20, "Traits..."),
        ("button", "Ok", 5, 415, 100, 20, "Ok"),
        ("button", "Cancel", 417, 415, 100, 20, "Cancel"),
    ]),
})

# The traits editor of placed objects that are neither persons nor vehicles; the editor adds the
# equipment rows.
def object_traits_rows():
    boxes = ["Blocked", "Visible", "Coolable", "Usable", "Megaphone", "Cutable", "Transportable", "Shootable",
             "Pullable", "Recoverable", "Bulldozable", "Flotsam", "Carryable", "Locked", "Accessible"]
    rows = [("checkbox", name, 5 + (i % 2) * 130, 5 + (i // 2) * 18, 125, 15, name) for i, name in enumerate(boxes)]
    rows += [
        ("label", "EquipmentLabel", 270, 5, 150, 15, "Equipment"),
        ("columnlist", "Equipment", 270, 22, 180, 130, "x|Equipment"),
        ("checkbox", "IsBlocking", 5, 160, 150, 15, "Blocks a person"),
        ("droplist", "BlockedTarget", 160, 158, 160, 20),
        ("button", "Ok", 5, 190, 100, 22, "Ok"),
        ("button", "Cancel", 350, 190, 100, 22, "Cancel"),
    ]
    return rows


LAYOUTS.update({
    "TraitsEditor_Object.xml": (460, 220, object_traits_rows()),
})

# The traits editor of placed vehicles; the editor adds the equipment rows.
def vehicle_traits_rows():
    boxes = ["Blocked", "Visible", "Coolable", "Transportable", "Usable", "PersonEnclosed", "Shootable", "Recoverable",
             "Wreck", "Parking"]
    rows = [("checkbox", name, 5 + (i % 2) * 130, 5 + (i // 2) * 18, 125, 15, name) for i, name in enumerate(boxes)]
    rows += [
        ("label", "EnclosedPersonLabel", 5, 100, 100, 15, "Enclosed person"),
        ("droplist", "EnclosedPerson", 110, 98, 150, 20),
        ("label", "StandardPathLabel", 5, 125, 100, 15, "Standard path"),
        ("droplist", "StandardPath", 110, 123, 150, 20),
        ("label", "EscapePathLabel", 5, 150, 100, 15, "Escape path"),
        ("droplist", "EscapePath", 110, 148, 150, 20),
        ("label", "EnergyLabel", 5, 177, 60, 15, "Energy"),
        ("button", "EnergyM", 70, 175, 22, 20, "-"),
        ("label", "EnergyValue", 95, 177, 50, 15, "0"),
        ("button", "EnergyP", 148, 175, 22, 20, "+"),
        ("label", "SmokeLabel", 5, 202, 60, 15, "Smoke"),
        ("button", "SmokeM", 70, 200, 22, 20, "-"),
        ("label", "SmokeD", 95, 202, 50, 15, "0"),
        ("button", "SmokeP", 148, 200, 22, 20, "+"),
        ("label", "ResistanceLabel", 5, 227, 100, 15, "Shot resistance"),
        ("editbox", "ResistanceShot", 110, 225, 60, 18),
        ("columnlist", "Equipment", 270, 5, 180, 130, "x|Equipment"),
        ("button", "Ok", 5, 255, 100, 22, "Ok"),
        ("button", "Cancel", 350, 255, 100, 22, "Cancel"),
    ]
    return rows


LAYOUTS.update({
    "TraitsEditor_Vehicle.xml": (460, 285, vehicle_traits_rows()),
})



def stepper_rows(x, y, items):
    """A label, a display box and its minus and plus buttons per item (label, box, minus, plus)."""
    rows = []
    for i, (text, box, minus, plus) in enumerate(items):
        top = y + 22 * i
        rows += [("label", box + "Label", x, top + 2, 70, 15, text),
                 ("editbox", box, x + 72, top, 50, 20),
                 ("button", minus, x + 124, top, 20, 20, "-"),
                 ("button", plus, x + 146, top, 20, 20, "+")]
    return rows


def mapprops_rows():
    left = stepper_rows(5, 80, [("Fog", "Fog", "FM", "FP"), ("Storm", "Storm", "SM", "SP"),
                                ("Storm speed", "StormSpeed", "SSM", "SSP"), ("Rain", "Rain", "RM", "RP"),
                                ("Snow", "Snow", "SNM", "SNP"), ("Flash", "Flash", "FLM", "FLP"),
                                ("Fog red", "FogRed", "FRM", "FRP"), ("Fog green", "FogGreen", "FGM", "FGP"),
                                ("Fog blue", "FogBlue", "FBM", "FBP"),
                                ("Obj. shadow", "ShadowObj", "ShadowOM", "ShadowOP"),
                                ("Ter. shadow", "ShadowTerrain", "ShadowTM", "ShadowTP")])
    middle = stepper_rows(180, 80, [("Bl. passes", "BloomPasses", "BloomPM", "BloomPP"),
                                    ("Bl. bias", "BloomBias", "BloomBM", "BloomBP"),
                                    ("Bl. exponent", "BloomExp", "BloomEM", "BloomEP"),
                                    ("Bl. scale", "BloomScale", "BloomSM", "BloomSP"),
                                    ("Bl. offset", "BloomOffset", "BloomOM", "BloomOP"),
                                    ("Current min", "CurrentMin", "CurrentMinM", "CurrentMinP"),
                                    ("Current max", "CurrentMax", "CurrentMaxM", "CurrentMaxP")])
    camera = [("label", n + "Label", 355, 80 + 22 * i + 2, 50, 15, t)
              for i, (n, t) in enumerate([("CamStartPosX", "Start x"), ("CamStartPosY", "Start y"),
                                          ("CamStartPosZ", "Start z"), ("CamStartYaw", "Yaw"),
                                          ("CamStartPitch", "Pitch"), ("CamStartRoll", "Roll")])]
    camera += [("editbox", n, 407, 80 + 22 * i, 60, 20)
               for i, n in enumerate(["CamStartPosX", "CamStartPosY", "CamStartPosZ", "CamStartYaw",
                                      "CamStartPitch", "CamStartRoll"])]
    return [
        ("label", "MapnameLabel", 5, 7, 60, 15, "Map"),
        ("editbox", "Mapname", 70, 5, 200, 20),
        ("button", "OuterBounds", 5, 30, 100, 20, "Outer bounds"),
        ("button", "InnerBounds", 110, 30, 100, 20, "Inner bounds"),
        ("checkbox", "AutoGenerateInnerBounds", 215, 32, 150, 15, "Auto inner bounds"),
        ("button", "EntryExit", 5, 55, 100, 20, "Entries/exits"),
        ("button", "MapWaypoints", 110, 55, 100, 20, "Waypoints"),
        ("button", "Scoring", 215, 55, 80, 20, "Scoring"),
        ("button", "EditVoice", 300, 55, 80, 20, "Voice grid"),
    ] + left + middle + [
        ("checkbox", "BloomActive", 180, 236, 120, 15, "Bloom"),
        ("label", "ShaderTexLabel", 180, 258, 70, 15, "Gradient"),
        ("droplist", "ShaderTex", 252, 256, 96, 20),
        ("label", "MapTimeLabel", 180, 282, 70, 15, "Time"),
        ("editbox", "MapTimeHour", 252, 280, 30, 20),
        ("editbox", "MapTimeMinute", 285, 280, 30, 20),
        ("editbox", "MapTimeSecond", 318, 280, 30, 20),
        ("button", "GotoTime", 252, 304, 96, 20, "Apply time"),
    ] + camera + [
        ("button", "CaptureCamStart", 355, 214, 55, 20, "Capture"),
        ("button", "GotoCamStart", 412, 214, 55, 20, "Go to"),
        ("listbox", "CamLocations", 355, 240, 112, 90),
        ("editbox", "EditCamLocation", 355, 334, 112, 20),
        ("button", "CaptureCamLocation", 355, 358, 55, 20, "Add"),
        ("button", "RemoveCamLocation", 412, 358, 55, 20, "Remove"),
        ("button", "Ok", 5, 358, 100, 22, "Ok"),
        ("button", "Cancel", 110, 358, 100, 22, "Cancel"),
    ]


LAYOUTS.update({
    "mapprops.xml": (472, 385, mapprops_rows()),
    "entryexit.xml": (300, 330, [
        ("label", "VehicleTypeLabel", 5, 7, 70, 15, "Category"),
        ("droplist", "VehicleType", 80, 5, 215, 20),
        ("listbox", "GroundVehicles", 5, 30, 290, 120),
        ("label", "EntryLabel", 5, 157, 70, 15, "Entry"),
        ("button", "EntryAdd", 80, 155, 70, 20, "Add"),
        ("button", "EntryRemove", 153, 155, 70, 20, "Remove"),
        ("button", "EntryGoto", 226, 155, 69, 20, "Go to"),
        ("label", "EntryLengthLabel", 5, 182, 70, 15, "Length"),
        ("editbox", "EntryLength", 80, 180, 70, 20),
        ("button", "EntryLengthMinus", 153, 180, 20, 20, "-"),
        ("button", "EntryLengthPlus", 176, 180, 20, 20, "+"),
        ("label", "ExitLabel", 5, 207, 70, 15, "Exits"),
        ("listbox", "ExitList", 80, 205, 143, 90),
        ("button", "ExitAdd", 226, 205, 69, 20, "Add"),
        ("button", "ExitRemove", 226, 228, 69, 20, "Remove"),
        ("button", "ExitGoto", 226, 251, 69, 20, "Go to"),
        ("button", "Ok", 5, 302, 100, 22, "Ok"),
    ]),
    # The picture (552 x 390 at 5, 5) is the editor's own control, not the layout's.
    "MapWaypointEditor.xml": (700, 400, [
        ("label", "PathTypeLabel", 565, 5, 130, 15, "Route"),
        ("droplist", "PathType", 565, 22, 130, 20),
        ("togglebutton", "ModeBase", 565, 50, 130, 20, "Base"),
        ("togglebutton", "ModeTarget", 565, 73, 130, 20, "Target"),
        ("togglebutton", "ModeWaypoint", 565, 96, 130, 20, "Waypoints"),
        ("togglebutton", "EditMissions", 565, 119, 130, 20, "Missions"),
        ("label", "TargetNameLabel", 565, 147, 130, 15, "Target name"),
        ("editbox", "TargetName", 565, 164, 130, 20),
        ("label", "MissionLabel", 565, 192, 130, 15, "Mission"),
        ("button", "MissionM", 565, 209, 30, 20, "<"),
        ("label", "Mission", 600, 211, 60, 15, "1"),
        ("button", "MissionP", 665, 209, 30, 20, ">"),
        ("button", "Ok", 565, 370, 62, 22, "Ok"),
        ("button", "Cancel", 633, 370, 62, 22, "Cancel"),
    ]),
    "material.xml": (640, 260, [
        ("columnlist", "list", 5, 5, 630, 220,
         "Name|Combustion|BurnTime|MaxTemp|ChargeTime|Cooling|Resistance|BlastForce|BlastRadius|Explode"),
        ("button", "New", 5, 232, 80, 22, "New"),
        ("button", "Duplicate", 90, 232, 80, 22, "Duplicate"),
        ("button", "Delete", 175, 232, 80, 22, "Delete"),
        ("button", "Save", 260, 232, 80, 22, "Save"),
    ]),
    "conditions.xml": (330, 250, [
        ("togglebutton", "Positives", 5, 5, 75, 20, "Positives"),
        ("togglebutton", "Negatives", 85, 5, 75, 20, "Negatives"),
        ("listbox", "List", 5, 30, 155, 185),
        ("button", "Add", 5, 220, 75, 22, "Add"),
        ("button", "Delete", 85, 220, 75, 22, "Delete"),
        ("label", "NameLabel", 170, 7, 60, 15, "Name"),
        ("editbox", "Name", 235, 5, 90, 20),
        ("label", "TypeLabel", 170, 32, 60, 15, "Source"),
        ("droplist", "Type", 235, 30, 90, 20),
        ("label", "TargetLabel", 170, 57, 60, 15, "Target"),
        ("editbox", "Target", 235, 55, 90, 20),
        ("label", "OperationLabel", 170, 82, 60, 15, "Operation"),
        ("droplist", "Operation", 235, 80, 90, 20),
        ("label", "ValueLabel", 170, 107, 60, 15, "Value"),
        ("editbox", "Value", 235, 105, 90, 20),
        ("checkbox", "Objective", 170, 132, 155, 15, "Objective"),
        ("label", "ObjectiveIDLabel", 170, 154, 60, 15, "Objective id"),
        ("editbox", "ObjectiveID", 235, 152, 90, 20),
    ]),
})

# The child editor; the editor adds its preview at 5, 20 (400 x 300) and the thumbnail at 578, 60.
LAYOUTS.update({
    "childeditor.xml": beside_preview(830, 440, [
        ("droplist", "ProtoGroupList", 525, 20, 160, 20),
        ("listbox", "ProtoList", 525, 45, 160, 150),
        ("listbox", "ChildList", 525, 225, 160, 120),
        ("label", "ChildListLabel", 525, 207, 160, 15, "Children"),
        ("button", "AddChild", 690, 165, 128, 20, "Add child"),
        ("button", "RemoveChild", 690, 225, 128, 20, "Remove child"),
        ("button", "CopyChild", 690, 250, 128, 20, "Copy"),
        ("button", "CopyChildAll", 690, 275, 128, 20, "Copy all"),
        ("button", "PasteChild", 690, 300, 128, 20, "Paste"),
        ("checkbox", "ObjectSnap", 525, 350, 100, 15, "Object snap"),
        ("checkbox", "AngleSnap", 630, 350, 100, 15, "Angle snap"),
        ("label", "ShowModelLabel", 690, 20, 128, 15, "Model"),
        ("droplist", "ShowModel", 690, 35, 128, 20),
        ("label", "ChildNameLabel", 525, 370, 45, 15, "Name"),
        ("editbox", "ChildName", 570, 370, 115, 18),
        ("checkbox", "InstantiateChild", 690, 325, 128, 15, "Instantiate"),
        ("checkbox", "BSNormal", 690, 345, 128, 15, "Normal"),
        ("checkbox", "BSHalfburned", 690, 362, 128, 15, "Half burned"),
        ("checkbox", "BSFullburned", 690, 379, 128, 15, "Fully burned"),
        ("button", "Ok", 5, 410, 100, 22, "Ok"),
        ("button", "Cancel", 417, 410, 100, 22, "Cancel"),
    ]),
})


def proto_obj_rows():
    rows = [
        ("label", "FileLabel", 5, 5, 450, 15, ""),
        ("label", "NameLabel", 5, 25, 60, 15, "Name"),
        ("editbox", "Name", 70, 25, 200, 18),
    ]
    for i, (key, caption) in enumerate((("", "Model"), ("HB", "Half burned"), ("FB", "Fully burned"))):
        y = 50 + i * 24
        rows += [("label", "Label%sModelFile" % key, 5, y, 60, 15, caption),
                 ("editbox", "%sModelFile" % key, 70, y, 250, 18),
                 ("button", "%sBrowse" % key, 325, y, 60, 20, "Browse"),
                 ("button", "Edit%sModel" % ("" if key == "" else key), 390, y, 60, 20, "Edit")]
    rows += [
        ("radiogroup", "Placement", 5, 125, 150, 140, "Placement"),
        ("checkbox", "Shadow", 165, 125, 140, 15, "Cast shadow"),
        ("checkbox", "RecvShadow", 165, 142, 140, 15, "Receive shadow"),
        ("checkbox", "FakeShadow", 165, 159, 140, 15, "Fake shadow"),
        ("checkbox", "Lit", 165, 176, 140, 15, "Lit"),
        ("checkbox", "Reflection", 165, 193, 140, 15, "Reflection"),
        ("checkbox", "AlphaReflections", 165, 210, 140, 15, "Alpha reflections"),
        ("checkbox", "Ambient", 165, 227, 140, 15, "Ambient"),
        ("checkbox", "pureAmbient", 165, 244, 140, 15, "Pure ambient"),
        ("checkbox", "Collision", 310, 125, 140, 15, "Collision"),
        ("checkbox", "EnablePhysics", 310, 142, 140, 15, "Physics"),
        ("radiogroup", "cullmode", 310, 162, 140, 70, "Shadow cull"),
        ("listbox", "Animations", 5, 275, 150, 90),
        ("radiogroup", "Mode", 165, 275, 140, 70, "Mode"),
        ("checkbox", "DefaultAnim", 165, 350, 140, 15, "Default"),
        ("button", "SP-", 310, 275, 25, 20, "-"),
        ("label", "Speed", 340, 278, 50, 15, "1.0"),
        ("button", "SP+", 395, 275, 25, 20, "+"),
        ("label", "TerrainPropertyLabel", 5, 375, 150, 15, "Terrain"),
        ("droplist", "TerrainPropertyNormal", 5, 392, 145, 20),
        ("droplist", "TerrainPropertyHalfBurned", 155, 392, 145, 20),
        ("droplist", "TerrainPropertyFullBurned", 305, 392, 145, 20),
        ("label", "TerrainClassLabel", 5, 375, 150, 15, "Terrain class"),
        ("droplist", "TerrainClass", 5, 392, 145, 20),
    ]
    for i in range(6):
        rows.append(("statebox", "Completed%d" % (i + 1), 460, 25 + i * 20, 120, 15, "Completed %d" % (i + 1)))
    buttons = [("PhysicsEditor", "Physics"), ("ChildEditor", "Children"), ("FireChildEditor", "Fire children"),
               ("Lights", "Lights"), ("CommandEditor", "Commands"), ("BridgeEditor", "Bridge"),
               ("TraitsEditor", "Traits")]
    for i, (name, caption) in enumerate(buttons):
        rows.append(("button", name, 460, 150 + i * 25, 120, 22, caption))
    rows += [("button", "Ok", 5, 425, 100, 22, "Ok"), ("button", "Cancel", 480, 425, 100, 22, "Cancel")]
    return rows


LAYOUTS.update({
    "proto_obj.xml": (585, 455, proto_obj_rows()),
})

# The traits editor of a prototype; the editor adds the rows of its three column lists.
LAYOUTS.update({
    "proto_traits.xml": (640, 430, [
        ("label", "UseFlagsLabel", 5, 5, 200, 15, "Usability"),
        ("columnlist", "UseFlags", 5, 22, 200, 260, "x|Usability"),
        ("label", "EquipmentLabel", 215, 5, 190, 15, "Equipment"),
        ("columnlist", "Equipment", 215, 22, 190, 160, "x|Equipment"),
        ("label", "VoiceLabel", 415, 5, 80, 15, "Voice"),
        ("droplist", "Voice", 500, 5, 135, 20),
        ("label", "GenderLabel", 415, 30, 80, 15, "Gender"),
        ("droplist", "Gender", 500, 30, 135, 20),
        ("label", "TaskTypeLabel", 415, 55, 80, 15, "Vehicle type"),
        ("droplist", "VehicleType", 500, 55, 135, 20),
        ("label", "PersonRoleLabel", 415, 80, 80, 15, "Role"),
        ("droplist", "PersonRole", 500, 80, 135, 20),
        ("radiogroup", "SquadType", 415, 105, 220, 80, "Squad type"),
        ("label", "AnimalRoleLabel", 415, 190, 80, 15, "Animal"),
        ("droplist", "AnimalRole", 500, 190, 135, 20),
        ("label", "DriverLabel", 415, 215, 80, 15, "Driver"),
        ("droplist", "Driver", 500, 215, 135, 20),
        ("label", "CarMaterialLabel", 415, 240, 80, 15, "Material"),
        ("droplist", "CarMaterial", 500, 240, 135, 20),
        ("label", "PersonMaterialLabel", 415, 265, 80, 15, "Material"),
        ("droplist", "PersonMaterial", 500, 265, 135, 20),
        ("label", "ResistanceLabel", 215, 190, 190, 15, "Resistance"),
        ("columnlist", "Resistance", 215, 207, 190, 140, "Type|Value"),
        ("label", "ResistanceShotLabel", 415, 290, 80, 15, "Shot resistance"),
        ("editbox", "ResistanceShot", 500, 290, 60, 18),
        ("label", "ExplosionLabel", 5, 290, 60, 15, "Explosion"),
        ("label", "EmitterLabel", 5, 308, 60, 15, "Emitter"),
        ("droplist", "Emitter", 70, 306, 135, 20),
        ("label", "ProtoFileLabel", 5, 333, 60, 15, "Wreck"),
        ("editbox", "ProtoFile", 70, 333, 100, 18),
        ("button", "Browse", 175, 331, 30, 20, "..."),
        ("checkbox", "DirtSpot", 5, 358, 100, 15, "Dirt spot"),
        ("label", "DirtSpotTexLabel", 110, 358, 40, 15, "Texture"),
        ("droplist", "DirtSpotTexture", 150, 356, 135, 20),
        ("label", "PLabel", 415, 315, 80, 15, "Passengers"),
        ("button", "PassengersM", 500, 313, 22, 20, "-"),
        ("label", "Passengers", 525, 315, 40, 15, "0"),
        ("button", "PassengersP", 568, 313, 22, 20, "+"),
        ("label", "TLabel", 415, 340, 80, 15, "Transports"),
        ("button", "TransportsM", 500, 338, 22, 20, "-"),
        ("label", "Transports", 525, 340, 40, 15, "0"),
        ("button", "TransportsP", 568, 338, 22, 20, "+"),
        ("label", "SmokeLabel", 415, 365, 80, 15, "Smoke"),
        ("button", "SmokeM", 500, 363, 22, 20, "-"),
        ("label", "SmokeD", 525, 365, 40, 15, "1.0"),
        ("button", "SmokeP", 568, 363, 22, 20, "+"),
        ("button", "Ok", 5, 400, 100, 22, "Ok"),
        ("button", "Cancel", 535, 400, 100, 22, "Cancel"),
    ]),
})

# The lights editor; the editor adds its preview at 5, 5 (420 x 315).
def lights_rows():
    rows = [
        ("listbox", "List", 430, 5, 110, 120),
        ("button", "Add", 545, 5, 90, 20, "Add"),
        ("button", "Remove", 545, 30, 90, 20, "Remove"),
        ("button", "CopyLight", 545, 55, 90, 20, "Copy"),
        ("button", "CopyLightAll", 545, 80, 90, 20, "Copy all"),
        ("button", "PasteLight", 545, 105, 90, 20, "Paste"),
        ("radiogroup", "EditMode", 640, 5, 110, 55, "Mode"),
        ("checkbox", "Radiation", 640, 65, 110, 15, "Radiation"),
        ("checkbox", "Corona", 640, 82, 110, 15, "Corona"),
        ("checkbox", "Billboarded", 640, 99, 110, 15, "Billboarded"),
        ("checkbox", "BrightLight", 640, 116, 110, 15, "Bright light"),
        ("checkbox", "Darken", 640, 133, 110, 15, "Darken"),
        ("checkbox", "CapIntensity", 640, 150, 110, 15, "Cap intensity"),
    ]
    for i, c in enumerate("RGB"):
        y = 130 + i * 24
        rows += [("button", c + "-", 430, y, 22, 20, "-"), ("editbox", "Color" + c, 455, y, 50, 18),
                 ("button", c + "+", 508, y, 22, 20, "+")]
    steppers = [("FFreq", "FlashFreq", "Flash frequency"), ("FOffs", "FlashOffset", "Flash offset"),
                ("S", "CoronaSize", "Corona size"), ("ILimit", "Limit", "Intensity limit")]
    for i, (key, label, caption) in enumerate(steppers):
        y = 205 + i * 24
        value = "CSize" if key == "S" else key
        rows += [("label", label, 430, y + 2, 95, 15, caption), ("button", key + "-", 530, y, 22, 20, "-"),
                 ("label", value, 555, y + 2, 50, 15, "0"), ("button", key + "+", 608, y, 22, 20, "+")]
    rows += [
        ("label", "CoronaLabel", 640, 170, 110, 15, "Corona texture"),
        ("droplist", "CoronaList", 640, 187, 110, 20),
        ("label", "LightmapLabel", 640, 212, 110, 15, "Light map"),
        ("droplist", "LightmapList", 640, 229, 110, 20),
        ("label", "VisibleLabel", 640, 254, 110, 15, "Visible"),
        ("radiogroup", "Visibility", 640, 270, 110, 70, "Visibility"),
        ("droplist", "Lighttype", 430, 305, 120, 20),
        ("checkbox", "BSNormal", 430, 330, 100, 15, "Normal"),
        ("checkbox", "BSHalfburned", 430, 347, 100, 15, "Half burned"),
        ("checkbox", "BSFullburned", 430, 364, 100, 15, "Fully burned"),
        ("listbox", "PolyList", 5, 325, 110, 60),
        ("button", "AddPoly", 120, 325, 90, 20, "Add polygon"),
        ("button", "RemovePoly", 120, 348, 90, 20, "Remove polygon"),
        ("button", "ClonePolyLight", 120, 371, 90, 20, "Clone polygon"),
        ("checkbox", "LitPolyTextured", 215, 325, 100, 15, "Textured"),
        ("droplist", "ShowModel", 320, 325, 100, 20),
        ("checkbox", "HideCeiling", 215, 345, 100, 15, "Hide ceiling"),
        ("checkbox", "HideChildren", 215, 362, 100, 15, "Hide children"),
        ("button", "Ok", 540, 390, 100, 22, "Ok"),
        ("button", "Cancel", 650, 390, 100, 22, "Cancel"),
    ]
    return rows


LAYOUTS.update({
    "lights.xml": (760, 420, lights_rows()),
})

# The voice grid editor: the origin, the spacing and the grid's size.
LAYOUTS.update({
    "voice.xml": (220, 320, [
        ("togglebutton", "SetPos", 5, 5, 90, 20, "Set origin"),
        ("label", "LabelPos", 100, 7, 115, 15, ""),
    ] + stepper_rows(5, 32, [("Spacing", "Spacing", "SpacingM", "SpacingP"),
                             ("Columns", "SizeX", "SizeXM", "SizeXP"),
                             ("Rows", "SizeY", "SizeYM", "SizeYP")]) + [
        ("listbox", "LocList", 5, 110, 210, 100),
        ("label", "LocNameLabel", 5, 217, 50, 15, "Name"),
        ("editbox", "LocName", 60, 216, 155, 18),
        ("label", "LocTagLabel", 5, 241, 50, 15, "Tag"),
        ("droplist", "LocTag", 60, 239, 155, 20, "|".join(VOICE_TAGS)),
        ("button", "LocAdd", 5, 265, 100, 20, "Add"),
        ("button", "LocRemove", 115, 265, 100, 20, "Remove"),
        ("button", "BtnOK", 5, 292, 90, 22, "Ok"),
    ]),
})


def person_traits_rows():
    boxes = ["Blocked", "Visible", "Usable", "Injured", "BloodPuddle", "Atomic", "Chemical", "Biological", "Fleeing"]
    rows = [("checkbox", name, 5 + (i % 3) * 95, 5 + (i // 3) * 18, 90, 15, name) for i, name in enumerate(boxes)]
    rows += [
        ("label", "StandardPathLabel", 5, 65, 90, 15, "Standard path"),
        ("droplist", "StandardPath", 100, 63, 180, 20),
        ("label", "EscapePathLabel", 5, 88, 90, 15, "Escape path"),
        ("droplist", "EscapePath", 100, 86, 180, 20),
        ("label", "InjuryReasonLabel", 5, 111, 90, 15, "Injury"),
        ("droplist", "InjuryReason", 100, 109, 180, 20),
        ("label", "RoleLabel", 5, 134, 90, 15, "Role"),
        ("droplist", "Role", 100, 132, 180, 20),
        ("label", "EquipmentLabel", 5, 157, 90, 15, "Equipment"),
        ("droplist", "Equipment", 100, 155, 180, 20),
        ("radiogroup", "MessagePool", 5, 180, 140, 70, "Message pool"),
        ("droplist", "CustomPool", 150, 200, 130, 20),
    ]
    rows += stepper_rows(5, 258, [("Health", "HealthValue", "HealthM", "HealthP"),
                                  ("Life", "LifeValue", "LifeM", "LifeP"),
                                  ("Life drain", "InjuredLifeDrainValue", "InjuredLifeDrainM", "InjuredLifeDrainP"),
                                  ("Contam. drain", "ContamLifeDrainValue", "ContamLifeDrainM", "ContamLifeDrainP"),
                                  ("Medicate gain", "MedicateLifeGainValue", "MedicateLifeGainM", "MedicateLifeGainP")])
    rows = [r for r in rows if r[1] not in ("HealthValueLabel", "LifeValueLabel")]
    rows += [("label", "HealthLabel", 5, 260, 70, 15, "Health"), ("label", "LifeLabel", 5, 282, 70, 15, "Life")]
    gangster = stepper_rows(470, 5, [("Reaction", "ReactionRangeValue", "ReactionRangeM", "ReactionRangeP"),
                                     ("Sight angle", "SightAngleValue", "SightAngleM", "SightAngleP"),
                                     ("Shoot range", "ShootRangeValue", "ShootRangeM", "ShootRangeP"),
                                     ("Spread", "SpreadValue", "SpreadM", "SpreadP"),
                                     ("Shoot power", "ShootPowerValue", "ShootPowerM", "ShootPowerP"),
                                     ("Shoot freq.", "ShootFreqValue", "ShootFreqM", "ShootFreqP"),
                                     ("Flee range", "CivilsFleeValue", "CivilsFleeM", "CivilsFleeP")])
    labels = {"ReactionRangeValueLabel": "ReactionRangeLabel", "SightAngleValueLabel": "SightAngleLabel",
              "ShootRangeValueLabel": "ShootRangeLabel", "SpreadValueLabel": "SpreadLabel",
              "ShootPowerValueLabel": "ShootPowerLabel", "ShootFreqValueLabel": "ShootFreqLabel",
              "CivilsFleeValueLabel": "CivilsFleeRangeLabel"}
    rows += [(r[0], labels.get(r[1], r[1])) + tuple(r[2:]) for r in gangster]
    rows += [
        ("columnlist", "Resistance", 290, 5, 170, 150, "Type|Value"),
        ("radiogroup", "Civilian", 290, 160, 170, 110, "Civilian"),
        ("radiogroup", "Actionforce", 290, 160, 170, 110, "Action force"),
        ("radiogroup", "Animal", 290, 160, 170, 170, "Animal"),
        ("radiogroup", "GangsterBehaviour", 470, 165, 230, 170, "Gangster"),
        ("button", "Ok", 5, 400, 100, 22, "Ok"),
        ("button", "Cancel", 600, 400, 100, 22, "Cancel"),
    ]
    return rows


LAYOUTS.update({
    "TraitsEditor_Person.xml": (710, 430, person_traits_rows()),
})

LAYOUTS.update({
    "street.xml": (250, 250, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Delete", 85, 5, 75, 20, "Delete"),
        ("listbox", "StreetList", 5, 30, 240, 110),
        ("label", "NameLabel", 5, 146, 60, 15, "Name"),
        ("editbox", "StreetName", 70, 145, 175, 18),
        ("radiogroup", "StreetType", 5, 170, 240, 45, "Type"),
        ("button", "RouterTest", 5, 222, 115, 20, "Router test"),
    ]),
    "routertest.xml": (250, 260, [
        ("button", "New", 5, 5, 75, 20, "New"),
        ("button", "Delete", 85, 5, 75, 20, "Delete"),
        ("listbox", "TestsList", 5, 30, 240, 110),
        ("label", "NameLabel", 5, 146, 60, 15, "Name"),
        ("editbox", "TestName", 70, 145, 175, 18),
        ("button", "RunTests", 5, 170, 115, 20, "Run tests"),
        ("button", "RunSingleTest", 130, 170, 115, 20, "Run test"),
        ("togglebutton", "PointAdd", 5, 200, 55, 20, "Add"),
        ("togglebutton", "PointMove", 65, 200, 55, 20, "Move"),
        ("togglebutton", "PointDelete", 125, 200, 55, 20, "Delete"),
        ("togglebutton", "PointEdit", 185, 200, 55, 20, "Edit"),
    ]),
})

# The fire object tool and the fire-objects list of the burning-objects mode.
LAYOUTS.update({
    "fireobject.xml": (250, 420, [
        ("button", "ToFloor", 5, 5, 75, 20, "To floor"),
        ("button", "CenterToFloor", 85, 5, 75, 20, "Center"),
        ("button", "DefaultSize", 165, 5, 75, 20, "Default"),
        ("label", "Center", 5, 30, 240, 15, "Center: "),
        ("label", "InnerRadius", 5, 48, 240, 15, "Inner-Radius: "),
        ("label", "OuterRadius", 5, 66, 240, 15, "Outer-Radius: "),
        ("label", "MaterialLabel", 5, 88, 60, 15, "Material"),
        ("droplist", "Material", 70, 86, 175, 20),
        ("radiogroup", "EditMode", 5, 112, 240, 70, "Edit mode"),
        ("listbox", "FireEffects", 5, 188, 240, 150),
        ("droplist", "Effects", 5, 344, 240, 20),
        ("button", "AddFireEffect", 5, 370, 115, 20, "Add effect"),
        ("button", "RemoveFireEffect", 130, 370, 115, 20, "Remove effect"),
    ]),
    "burning.xml": (250, 260, [
        ("button", "New", 5, 5, 55, 20, "New"),
        ("button", "Delete", 65, 5, 55, 20, "Delete"),
        ("button", "Clone", 125, 5, 55, 20, "Clone"),
        ("button", "Goto", 185, 5, 55, 20, "Goto"),
        ("listbox", "ObjectList", 5, 30, 240, 190),
        ("label", "NameLabel", 5, 228, 60, 15, "Name"),
        ("editbox", "ObjectName", 70, 227, 175, 18),
    ]),
})


# The house editor; the editor adds its preview at 5, 20 (400 x 300) and the thumbnail at 578, 55.
# The controls of the four modes share their places.
def house_editor_rows():
    rows = [
        ("togglebutton", "EditCeiling", 525, 2, 72, 18, "Ceiling"),
        ("togglebutton", "EditWalls", 601, 2, 72, 18, "Walls"),
        ("togglebutton", "EditDoors", 677, 2, 72, 18, "Doors"),
        ("togglebutton", "EditObjects", 753, 2, 72, 18, "Objects"),
        # Mode 0: the ceiling.
        ("label", "CeilingLabel", 525, 25, 160, 15, "Ceilings"),
        ("listbox", "CeilingList", 525, 42, 160, 150),
        ("button", "AssignCeiling", 690, 160, 128, 20, "Assign ceiling"),
        ("label", "CurrentCeilingLabel", 525, 200, 300, 15, "Current Ceiling: "),
        # Mode 1: the walls.
        ("label", "WallPrototypeLabel", 525, 25, 160, 15, "Wall prototypes"),
        ("listbox", "WallPrototypeList", 525, 42, 160, 150),
        ("label", "WallLabel", 525, 197, 160, 15, "Walls"),
        ("columnlist", "WallList", 525, 214, 160, 120, "x|Child"),
        ("button", "AddWall", 690, 160, 128, 20, "Add wall"),
        ("button", "RemoveWall", 690, 214, 128, 20, "Remove wall"),
        ("button", "CloneWall", 690, 239, 128, 20, "Clone wall"),
        ("label", "WallNameLabel", 525, 340, 45, 15, "Name"),
        ("editbox", "WallChildName", 570, 340, 115, 18),
        # Mode 2: the doors and the jump pad.
        ("label", "DoorPrototypeLabel", 525, 25, 160, 15, "Door prototypes"),
        ("listbox", "DoorPrototypeList", 525, 42, 160, 100),
        ("label", "DoorLabel", 525, 147, 160, 15, "Doors"),
        ("columnlist", "DoorList", 525, 164, 160, 80, "x|Child"),
        # Tall enough for its one row above the list's bottom scroll bar.
        ("columnlist", "JumppadList", 525, 248, 160, 50, "x|Child"),
        ("button", "AddDoor", 690, 160, 128, 20, "Add door"),
        ("button", "RemoveDoor", 690, 185, 128, 20, "Remove door"),
        ("button", "CloneDoor", 690, 210, 128, 20, "Clone door"),
        ("radiogroup", "DoorAxis", 525, 300, 75, 60, "Axis"),
        ("label", "AngleLabel", 605, 300, 40, 15, "Angle"),
        ("editbox", "AngleEdit", 645, 300, 40, 18),
        ("radiogroup", "DoorType", 605, 322, 80, 45, "Type"),
        ("radiogroup", "DoorActionType", 690, 235, 128, 75, "Action"),
        ("label", "DoorOpenSoundLabel", 690, 315, 60, 15, "Open sound"),
        ("editbox", "DoorOpenSound", 750, 315, 75, 18),
        ("label", "DoorCloseSoundLabel", 690, 337, 60, 15, "Close sound"),
        ("editbox", "DoorCloseSound", 750, 337, 75, 18),
        ("label", "DoorGroupLabel", 690, 359, 60, 15, "Group"),
        ("editbox", "DoorGroup", 750, 359, 75, 18),
        ("checkbox", "EntranceDoor", 525, 365, 80, 15, "Entrance"),
        ("label", "DoorNameLabel", 525, 385, 45, 15, "Name"),
        ("editbox", "DoorChildName", 570, 385, 115, 18),
        # Mode 3: the objects.
        ("label", "ProtoGroupLabel", 525, 25, 160, 15, "Group"),
        ("droplist", "ProtoGroupList", 525, 42, 160, 20),
        ("label", "PrototypeLabel", 525, 66, 160, 15, "Prototypes"),
        ("listbox", "PrototypeList", 525, 83, 160, 110),
        ("label", "ChildLabel", 525, 197, 160, 15, "Objects"),
        ("columnlist", "ChildList", 525, 214, 160, 120, "x|Child"),
        ("button", "AddChild", 690, 160, 128, 20, "Add object"),
        ("button", "RemoveChild", 690, 214, 128, 20, "Remove object"),
        ("button", "CloneObject", 690, 239, 128, 20, "Clone object"),
        ("button", "ChildEnableAll", 690, 264, 62, 20, "Show all"),
        ("button", "ChildDisableAll", 756, 264, 62, 20, "Hide all"),
        ("label", "ChildNameLabel", 525, 340, 45, 15, "Name"),
        ("editbox", "ChildName", 570, 340, 115, 18),
        ("label", "BSLabel", 690, 310, 128, 15, "Burn states"),
        ("checkbox", "BSNormal", 690, 327, 128, 15, "Normal"),
        ("checkbox", "BSHalfburned", 690, 344, 128, 15, "Half burned"),
        ("checkbox", "BSFullburned", 690, 361, 128, 15, "Fully burned"),
        # Every mode.
        ("checkbox", "Instantiate", 690, 290, 128, 15, "Instantiate"),
        ("checkbox", "ObjectSnap", 5, 408, 100, 15, "Object snap"),
        ("checkbox", "AngleSnap", 110, 408, 100, 15, "Angle snap"),
        ("checkbox", "HideCeiling", 215, 408, 100, 15, "Hide ceiling"),
        ("button", "Ok", 5, 430, 100, 22, "Ok"),
        ("button", "Cancel", 417, 430, 100, 22, "Cancel"),
    ]
    return rows


LAYOUTS.update({
    "HouseEditor.xml": beside_preview(830, 460, house_editor_rows()),
})

# The vehicle editor; the editor adds its preview at 5, 20 (400 x 300) and the thumbnail at 578, 55.
# The controls of the three modes share their places.
def vehicle_editor_rows():
    rows = [
        ("label", "ViewLabel", 5, 2, 300, 15, "Preview"),
        ("togglebutton", "EditWheels", 525, 2, 98, 18, "Wheels"),
        ("togglebutton", "EditDoors", 627, 2, 98, 18, "Doors"),
        ("togglebutton", "EditSuperstructures", 729, 2, 98, 18, "Superstructures"),
    ]
    for key, caption in (("Wheel", "Wheel"), ("Door", "Door"), ("Super", "Superstructure")):
        rows += [
            ("label", key + "PrototypeLabel", 525, 25, 160, 15, caption + " prototypes"),
            ("listbox", key + "PrototypeList", 525, 42, 160, 110),
            ("label", key + "Label", 525, 157, 160, 15, caption + "s"),
            ("listbox", key + "List", 525, 174, 160, 100),
            ("button", "Add" + key, 690, 160, 128, 20, "Add"),
            ("button", "Remove" + key, 690, 185, 128, 20, "Remove"),
            ("button", "Copy" + key, 690, 210, 62, 20, "Copy"),
            ("button", "Copy" + key + "All", 756, 210, 62, 20, "Copy all"),
            ("button", "Paste" + key, 690, 235, 128, 20, "Paste"),
            ("label", key + "NameLabel", 525, 280, 45, 15, "Name"),
            ("editbox", key + "ChildName", 570, 280, 115, 18),
        ]
    rows += [
        ("button", "AddWheelSet", 690, 260, 128, 20, "Add wheel set"),
        ("radiogroup", "DoorAxis", 525, 303, 75, 60, "Axis"),
        ("label", "AngleLabel", 605, 303, 40, 15, "Angle"),
        ("editbox", "AngleEdit", 645, 303, 40, 18),
        ("radiogroup", "DoorType", 605, 325, 80, 45, "Type"),
        ("radiogroup", "DoorActionType", 690, 260, 128, 75, "Action"),
        ("label", "DoorOpenSoundLabel", 690, 340, 60, 15, "Open sound"),
        ("editbox", "DoorOpenSound", 750, 340, 75, 18),
        ("label", "DoorCloseSoundLabel", 690, 362, 60, 15, "Close sound"),
        ("editbox", "DoorCloseSound", 750, 362, 75, 18),
        ("label", "DoorGroupLabel", 525, 375, 40, 15, "Group"),
        ("editbox", "DoorGroup", 570, 375, 60, 18),
        ("checkbox", "ObjectSnap", 5, 408, 100, 15, "Object snap"),
        ("checkbox", "AngleSnap", 110, 408, 100, 15, "Angle snap"),
        ("button", "Ok", 5, 430, 100, 22, "Ok"),
        ("button", "EditChilds", 155, 430, 100, 22, "Children"),  # in the middle under the preview
        ("button", "Cancel", 417, 430, 100, 22, "Cancel"),
    ]
    return rows


LAYOUTS.update({
    "VehicleEditor.xml": beside_preview(830, 460, vehicle_editor_rows()),
})

# The physics editor; the editor adds its preview at 5, 20 (400 x 300).
def physics_editor_rows():
    rows = [
        ("listbox", "BodyBox", 525, 20, 90, 70),
        ("listbox", "GeomBox", 620, 20, 90, 70),
        ("button", "GeomAdd", 715, 20, 80, 20, "Add"),
        ("button", "GeomClone", 715, 45, 80, 20, "Clone"),
        ("button", "GeomDel", 715, 70, 80, 20, "Delete"),
        ("listbox", "PhysicsObjectSelectionList", 525, 95, 270, 40),
        ("radiogroup", "TypeGroup", 525, 140, 270, 40, "Type"),
    ]
    y = 185
    for key, caption in (("GXP", "Pos x"), ("GYP", "Pos y"), ("GZP", "Pos z"), ("GXR", "Rot x"), ("GYR", "Rot y"),
                         ("GZR", "Rot z")):
        rows += [("label", "Label_" + key, 525, y, 60, 15, caption),
                 ("button", key + "-", 590, y, 20, 16, "-"),
                 ("editbox", key + "E", 615, y, 70, 16),
                 ("button", key + "+", 690, y, 20, 16, "+")]
        y += 19
    for key, caption in (("Mass", "Mass :"), ("Density", "Density :"), ("Friction", "Friction :"),
                         ("Bounce", "Bounce :"), ("Width", "Width :"), ("Length", "Length :"), ("Height", "Height :")):
        rows += [("label", "Label_" + key, 525, y, 60, 15, caption),
                 ("button", key + "-", 590, y, 20, 16, "-"),
                 ("editbox", key + "E", 615, y, 70, 16),
                 ("button", key + "+", 690, y, 20, 16, "+")]
        y += 19
    rows += [
        ("checkbox", "RouterCollision", 715, 185, 110, 15, "Router collision"),
        ("checkbox", "CheckboxPhysicsGeometry", 715, 204, 110, 15, "Physics geometry"),
        ("checkbox", "CheckboxFreezeAtStartup", 715, 223, 110, 15, "Frozen at start"),
        ("checkbox", "CheckboxStatic", 715, 242, 110, 15, "Static"),
        ("checkbox", "HideCeiling", 715, 261, 110, 15, "Hide ceiling"),
        ("checkbox", "HideChildren", 715, 280, 110, 15, "Hide children"),
        ("droplist", "ShowModel", 715, 300, 110, 20),
        ("button", "Button_Ok", 5, 410, 100, 22, "Ok"),
        ("button", "Button_Reset", 155, 410, 100, 22, "Reset"),  # in the middle under the preview
        ("button", "Button_Cancel", 417, 410, 100, 22, "Cancel"),
    ]
    return rows


LAYOUTS.update({
    "PhysicsEditor.xml": beside_preview(838, 440, physics_editor_rows()),
})

# The dialogs of tools that are not built yet: their file names.
LEAST = [
    "prototypes.xml", "childactivator.xml", "PhysicsEditor.xml", "FireChildEditor.xml",
    "HouseEditor.xml", "VehicleEditor.xml", "mapprops.xml", "animationseteditor.xml", "conditions.xml",
    "material.xml", "messages.xml", "nav.xml", "radar.xml", "ResetToPrototype.xml", "terrain.xml", "polygon.xml",
    "fireobject.xml", "liquid.xml", "detailpoly.xml", "vobject.xml", "burning.xml", "path.xml", "trigger.xml",
    "street.xml", "spawn.xml", "bridgeedit.xml", "WaitingEditor.xml", "WaitingPointEditor.xml",
    "ambientpoly.xml", "BridgeIpEditor.xml", "stoppoint.xml", "objectview.xml", "newmod.xml", "decals.xml",
    "routertest.xml", "protreplace.xml", "importtex.xml", "about.xml",
    "LoadProto.xml", "proto_obj.xml", "entryexit.xml", "MapWaypointEditor.xml", "voice.xml",
    "LoadProto.xml",
]


# The editor's example scripts, one submenu "Examples" of "&Scripts".
SCRIPTS = {
    "PlaceVeto.script": """// Refuses to place objects west of the map's middle (x below 0): the editor places nothing and
// records nothing for such a click.
object PlaceVeto : EditorScript
{
	int OnPlaceObject(float x, float y, float z)
	{
		if (x < 0.0f)
		{
			System::Log("PlaceVeto: no object at %.0f %.0f", x, y);
			return 2;
		}
		return 0;
	}
};
""",
    "FloorClicks.script": """// Logs every click on the floor of the 3-D view in the scene mode.
object FloorClicks : EditorScript
{
	int OnFloorClicked(float x, float y, float z)
	{
		System::Log("FloorClicks: floor clicked at %.0f %.0f %.0f", x, y, z);
		return 0;
	}
};
""",
}


# The help file's lines in each language folder.
HELP_LINES = {
    "en": [
        "Map editor",
        "F1 scene, F2 terrain, F3 to F9 and Shift+F3 to Shift+F8: the map-object tools.",
        "Left click places or selects, a drag moves, the right button turns, Delete removes.",
        "Ctrl+C copies, Ctrl+V pastes, Ctrl+Z undoes, Ctrl+Y redoes; Ctrl+S saves the map.",
    ],
    "de": [
        "Karteneditor",
        "F1 Szene, F2 Gelände, F3 bis F9 und Umschalt+F3 bis Umschalt+F8: die Werkzeuge der Kartenobjekte.",
        "Linksklick setzt oder wählt aus, Ziehen verschiebt, die rechte Taste dreht, Entf löscht.",
        "Strg+C kopiert, Strg+V fügt ein, Strg+Z macht rückgängig, Strg+Y stellt wieder her; Strg+S speichert.",
    ],
}


def help_pdf(lines):
    """A one-page PDF: the editor's keys in a few lines, Helvetica in the Windows Latin-1 encoding,
    offsets computed; its bytes."""
    text = "BT /F1 11 Tf 56 760 Td 16 TL " + " ".join("(%s) '" % line for line in lines) + " ET"
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length %d >>\nstream\n%s\nendstream" % (len(text.encode("cp1252")), text),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += ("%d 0 obj\n%s\nendobj\n" % (number, body)).encode("cp1252")
    xref = len(out)
    out += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)).encode("ascii")
    for offset in offsets:
        out += ("%010d 00000 n \n" % offset).encode("ascii")
    out += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)).encode("ascii")
    return out


def radial(size):
    """White in the middle, fading to black at the rim."""
    c = (size - 1) / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = ((x - c) ** 2 + (y - c) ** 2) ** 0.5 / (size / 2.0)
            g = max(0, min(255, int(round(255 * (1.0 - r)))))
            row.append((g, g, g))
        rows.append(row)
    return rows


def brushes():
    """The terrain dialog's brushes: name -> TGA bytes."""
    white3 = [[(255, 255, 255)] * 3 for _ in range(3)]
    r5, r64 = radial(5), radial(64)
    r32 = [[(g[0], g[0], g[0], 255) for g in row] for row in radial(16)]
    return {
        "white3.tga": fx.tga(3, 3, white3),
        "radial5.tga": fx.tga(5, 5, r5),
        "radial64.tga": fx.tga(64, 64, r64),
        "radial16_32bit.tga": fx.tga(16, 16, r32, components=4),
    }


def radar_jpg():
    """The map overview's picture: flat ground's grey, 512 x 512."""
    from PIL import Image
    import io
    out = io.BytesIO()
    Image.new("RGB", (512, 512), (78, 78, 78)).save(out, "JPEG", quality=90)
    return out.getvalue()


def write_bytes(relative, data):
    path = os.path.join(BASE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write(relative, text):
    path = os.path.join(BASE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


# The preview controls' render targets (their size is the picture's) and the preview cache's slots.
PREVIEW_TARGETS = ["ChildActivatorView_512_RGB", "ChildEditorView_512_RGB", "FireChildEditorView_512_RGB",
                   "HouseEditorView_512_RGB", "VehicleEditorView_512_RGB"]


def preview_targets():
    for name in PREVIEW_TARGETS:
        row = [(216, 224, 232)] * 512
        fx.write(os.path.join(BASE, "Textures", "Previews", name + ".tga"), fx.tga_rle24(512, 512, [row] * 512))
    for i in range(5):
        row = [(0, 0, 0)] * 128
        fx.write(os.path.join(BASE, "Textures", "Previews", "preview%d_nos3tc.tga" % i),
                 fx.tga_rle24(128, 128, [row] * 128))


def main():
    preview_targets()
    fx.write(os.path.join(BASE, "Textures", "wmrlogo.dds"), fx.dds_rgba32(128, 128, logo_at))
    for name, (w, h, controls) in sorted(LAYOUTS.items()):
        write("UI/Dialogs/" + name, dialog(w, h, controls))
    for name in LEAST:
        if name in LAYOUTS:
            continue
        write("UI/Dialogs/" + name, dialog(320, 120, [("label", "Info", 5, 5, 300, 15, "")]))
    for name, data in sorted(smut_textures().items()):
        write_bytes("Textures/Smut/" + name, data)
    for name, data in sorted(brushes().items()):
        write_bytes("Textures/Brushes/" + name, data)
    write_bytes("Textures/radar_nos3tc.jpg", radar_jpg())
    # The overview map's picture behind the map waypoint editor: sea in the west and south, land
    # with a lighter road across it.
    def background(x, y):
        if x < 60 or y > 340:
            return (40, 70, 120)
        if abs(y - 200) < 3 or abs(x - 300) < 3:
            return (200, 190, 160)
        return (90, 120, 70)
    fx.write(os.path.join(BASE, "UI", "Game", "Map", "background_editor.tga"),
             fx.tga_rle24(552, 390, [[background(x, y) for x in range(552)] for y in range(390)]))
    # Decal textures: two folders and one loose file.
    for name, colour in (("Roads/lane.dds", (255, 255, 255, 255)), ("Roads/arrow_left.dds", (250, 250, 210, 255)),
                         ("Stains/oil.dds", (20, 20, 20, 200)), ("puddle.dds", (60, 80, 110, 160))):
        fx.write(os.path.join(BASE, "Textures", "Decals", name), fx.dds_rgba32(32, 32, lambda x, y, c=colour: c))
    # Detail textures whose widths set the repeat (512: 2.4, 256: 3.6).
    for name, size, colour in (("grass512.tga", 512, (70, 110, 50)), ("sand256.tga", 256, (190, 170, 120))):
        fx.write(os.path.join(BASE, "Textures", "Detailpoly", name), fx.tga_rle24(size, size, [[colour] * size] * size))
    # A second time-of-day gradient beside the rendering data's: a reddish day.
    dusk = [[(min(255, 60 + 3 * y), 40 + 2 * y, 30 + x) for x in range(64)] for y in range(64)]
    fx.write(os.path.join(BASE, "Textures", "Timegradients", "dusk.tga"), fx.tga_rle24(64, 64, dusk))
    for name, text in sorted(SCRIPTS.items()):
        write("Scripts/editor/Examples/" + name, text)
    for language, lines in sorted(HELP_LINES.items()):
        fx.write(os.path.join(os.path.dirname(BASE), "lang", language, "editor.pdf"), help_pdf(lines))


if __name__ == "__main__":
    main()
