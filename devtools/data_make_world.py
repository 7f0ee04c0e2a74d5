#!/usr/bin/env python3
"""Writes the bundled world data under data/base: the "Specs" files the
scene and the prototypes read (terrain types, materials, standard animations,
mission information, the precache list), the models (glTF 2.0, see
engine_make_fixtures.py), the textures and sounds the scene loads, and the
prototypes (".z4p"), some as XML text and some in the binary parameter form,
written here by this script's own writer of that form.
Run from anywhere: python3 devtools/data_make_world.py
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures and glTF helpers)
import xmlkey  # noqa: E402  (the key of the Specs files)
import data_make_persons as persons  # noqa: E402  (the persons' bodies)
import unit_commands  # noqa: E402  (the commands of the units' trades)
import data_make_vehicles as vehicles  # noqa: E402  (the vehicles' models)
import data_make_equipment as equipment  # noqa: E402  (the equipment's models)
import data_make_animals as animals  # noqa: E402  (the animals' bodies and clips)
import data_make_houses as houses  # noqa: E402  (the houses' models and the house types' prototypes)

BASE = os.path.join(HERE, "..", "data", "base")


def write(relative, data):
    fx.write(os.path.join(BASE, relative), data)


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


# ---------------------------------------------------------------- element trees

class F:
    """A float attribute: a float in the binary form, the text of fmt in the XML form."""

    def __init__(self, value, fmt="%.2f"):
        self.value = float(value)
        self.fmt = fmt


class T:
    """A text attribute that holds a number in both forms."""

    def __init__(self, text):
        self.text = text


class E:
    def __init__(self, name, attrs=None, children=None):
        self.name = name
        self.attrs = list(attrs or [])
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child


def xml_value(value):
    if isinstance(value, F):
        return value.fmt % value.value
    if isinstance(value, T):
        return value.text
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return "%d" % value
    return value


def to_xml(element, depth=0):
    pad = "    " * depth
    attrs = "".join(' %s="%s"' % (k, xml_escape(xml_value(v))) for k, v in element.attrs)
    if not element.children:
        return "%s<%s%s />\n" % (pad, element.name, attrs)
    inner = "".join(to_xml(c, depth + 1) for c in element.children)
    return "%s<%s%s>\n%s%s</%s>\n" % (pad, element.name, attrs, inner, pad, element.name)


def xml_document(root):
    return '<?xml version="1.0" ?>\n' + to_xml(root)


# The binary parameter document: every integer a little-endian u32, a text a
# count of UTF-16 units and the units; a node is its name, its child count,
# each child's kind (0 document, 1 element) and node, and then (elements only)
# its attribute count and each attribute's name, type (1 integer, 2 float,
# 4 text) and value.

def b_text(text):
    units = text.encode("utf-16-le")
    return struct.pack("<I", len(units) // 2) + units


def b_attribute(name, value):
    if isinstance(value, F):
        return b_text(name) + struct.pack("<If", 2, value.value)
    if isinstance(value, T):
        return b_text(name) + struct.pack("<I", 4) + b_text(value.text)
    if isinstance(value, (bool, int)):
        return b_text(name) + struct.pack("<Ii", 1, int(value))
    return b_text(name) + struct.pack("<I", 4) + b_text(value)


def b_element(element):
    out = b_text(element.name) + struct.pack("<I", len(element.children))
    for child in element.children:
        out += struct.pack("<I", 1) + b_element(child)
    out += struct.pack("<I", len(element.attrs))
    for name, value in element.attrs:
        out += b_attribute(name, value)
    return out


def binary_document(name, root):
    return b_text(name) + struct.pack("<I", 1) + struct.pack("<I", 1) + b_element(root)


# ---------------------------------------------------------------- "Specs" files

TERRAIN_CLASSES = ["anything", "car", "truck", "offroad", "track", "boat", "ship", "diver", "airplane",
                   "civilian", "squad", None, "helilanding", "animal", "virtualfloor", "traffic"]

# name: the value of each class (the squad-car class has no element)
TERRAINS = [
    ("Road", [1, 1, 1, 1, 1, 0, 0, 0, 1, 0.8, 1, 0, 1, 0.8, 1, 1]),
    ("TLRed", [1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0]),
    ("TLGreen", [1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0.5, 1, 1]),
    ("Barricade", [0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0]),
    ("Water", [0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]),
    ("DeepWater", [0, 0, 0, 0, 0, 0.6, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]),
    ("Sidewalk", [1, 0.3, 0.2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0]),
    ("Grass", [1, 0.5, 0.4, 0.9, 1, 0, 0, 0, 1, 0.9, 1, 0, 1, 1, 1, 0]),
    ("Forest", [1, 0, 0, 0.4, 0.6, 0, 0, 0, 1, 0.6, 0.7, 0, 0, 1, 1, 0]),
    ("Field", [1, 0.3, 0.3, 0.8, 1, 0, 0, 0, 1, 0.8, 0.9, 0, 1, 1, 1, 0]),
    ("Rail", [1, 0, 0, 0.2, 0.5, 0, 0, 0, 1, 0.5, 0.5, 0, 0, 0.5, 1, 0]),
    ("Building", [0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0]),
    ("Helipad", [1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0]),
    ("Road Block", [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0]),
    ("Mud", [1, 0.1, 0.1, 0.5, 0.8, 0, 0, 0, 1, 0.4, 0.6, 0, 0, 0.8, 1, 0]),
    ("Ice", [1, 0.4, 0.3, 0.4, 0.6, 0, 0, 0, 1, 0.3, 0.4, 0, 0.5, 0.3, 1, 0.4]),
] + [
    # The map areas' own: every class passes; the pools' water; a raised
    # floor that persons and cars walk on.
    ("Freely accessible", [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1]),
    ("Pool water", [0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]),
    ("Virtual floor", [1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1]),
    # Water where divers search for what has sunk and the crane fishes it out.
    ("Diver", [0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]),
]


# The ground's look where a map's area has the type: its texture under Textures/Terrain/ and the units it
# repeats over. The traffic lights' areas switch between "Road", "TLRed" and "TLGreen": all asphalt.
GROUND_TEXTURES = {
    "Road": ("asphalt", 512), "TLRed": ("asphalt", 512), "TLGreen": ("asphalt", 512), "Sidewalk": ("pavement", 256),
    "Grass": ("grass", 512), "Forest": ("forestfloor", 512), "Field": ("field", 1024), "Rail": ("gravel", 256),
    "Mud": ("dirt", 512), "Helipad": ("asphalt", 512),
}


def terrain_file():
    root = E("terrains")
    for name, values in TERRAINS:
        attributes = [("name", name)]
        if name in GROUND_TEXTURES:
            texture, tile = GROUND_TEXTURES[name]
            attributes += [("groundtexture", "Textures/Terrain/%s.tga" % texture), ("groundtile", T("%d" % tile))]
        t = root.add(E("terrain", attributes))
        for cls, value in zip(TERRAIN_CLASSES, values):
            if cls is not None:
                t.add(E(cls, [("value", T("%g" % value))]))
    return xml_document(root)


MATERIALS = [
    # name, combustion, maxtemp, burntime, chargetime, cooling, heatres, force, forceradius, explode
    ("Standard", 10000, 200, 120, 50, 10, 0, 20, 4, 0),
    # A burning wood or car fire climbs more slowly than one firefighter's extinguisher cools it
    # (12.5 a second), so that one alone puts it out.
    ("Wood", 800, 500, 120, 100, 2, 0.1, 25, 5, 0),
    ("Car", 1200, 700, 150, 140, 3, 0.2, 60, 8, 1),
    ("Person", 400, 150, 60, 30, 8, 0.5, 7.5, 1.5, 0),
    ("House", 3000, 900, 600, 120, 1, 0.3, 45, 9, 0),
    # Explodes when it first burns: its force pushes what stands within its radius.
    ("Fuel", 300, 600, 60, 20, 5, 0, 4000, 300, 1),
    # Free play's explosions: a bomb or a sewer blast, and a gas installation.
    ("bombexplosion", 500, 800, 90, 5, 4, 0, 200, 6, 1),
    ("gasexplosion", 500, 800, 90, 5, 4, 0, 200, 6, 1),
]


def materials_file():
    root = E("Materials")
    for m in MATERIALS:
        root.add(E("material", [("name", m[0])] + [(k, T("%.2f" % v)) for k, v in zip(
            ["combustion", "maxtemp", "burntime", "chargetime", "cooling", "heatres", "force", "forceradius"], m[1:9])]
            + [("explode", T("%i" % m[9]))]))
    return xml_document(root)


# The standard animations of the adult set: name, mode, speed.
# The lying poses of the injured, the dead and the contaminated (after the others, so that their numbers
# stay): the pelvis laid down 20 above the ground with the body along the facing, each pose bending one
# limb its own way.
LYING_SEQUENCES = [("layingwounded01", "arm_r", 40), ("layingwounded02", "leg_l", 30),
                   ("layingwounded03", "arm_l", -40), ("layingcont", "spine", 15)]
ADULT_SEQUENCES = [("idle", 1, 1.0), ("walk", 1, 1.0), ("run", 1, 1.5), ("wave", 0, 1.0), ("kneel", 0, 0.8),
                   ("carry", 2, 1.0)] + [(name, 1, 1.0) for name, _, _ in LYING_SEQUENCES]

# ---------------------------------------------------------------- the persons' chosen animations
# The sequences the persons' idle, movement, lying, reaction and gesture choices start by name, appended
# to the adult set after the standard ones above, so that those keep their numbers. Each is a few
# keyframes on the skeleton's bones: name, mode (0 once, 1 loop), speed, length in seconds, the bone
# tracks as (bone, axis, angles spread evenly over the length) and the pelvis as None, "laid" (lying,
# as the lying poses above), "face down", "face up" or (heights, laid fractions) spread over the length.
def _person_walk(legs, arms=(), spine=None, head=None):
    """A walking cycle: the legs swing against each other, held arms (bone, angle) stay."""
    tracks = [("leg_l", "x", [0, legs, 0, -legs, 0]), ("leg_r", "x", [0, -legs, 0, legs, 0])]
    tracks += [(bone, "x", [angle] * 2) for bone, angle in arms]
    if spine is not None:
        tracks.append(("spine", "x", [spine] * 2))
    if head is not None:
        tracks.append(("head", "x", [head] * 2))
    return tracks


def _person_hold(arms=(), sway=3, spine=0):
    """A standing loop: the upper body (or, bent by spine, the head) sways a little about the vertical, the
    arms (bone, angle) are held."""
    swaying = [("head" if spine else "spine", "z", [0, sway, 0, -sway, 0])]
    return swaying + [(bone, "x", [angle] * 2) for bone, angle in arms] + ([("spine", "x", [spine] * 2)] if spine else [])


def _person_stroke(held=None):
    """Swimming strokes; held is the arm angle of a swimmer that holds a person with its left arm."""
    tracks = [("arm_r", "x", [0, 160, 0]), ("leg_l", "x", [0, 15, 0]), ("leg_r", "x", [0, -15, 0])]
    tracks.append(("arm_l", "x", [held] * 2) if held is not None else ("arm_l", "x", [160, 0, 160]))
    return tracks


def _person_tread(held=None):
    """Treading water upright: the arms sweep sideways, the legs kick."""
    tracks = [("arm_r", "y", [-30, 30, -30]), ("leg_l", "x", [0, 20, 0]), ("leg_r", "x", [0, -20, 0])]
    tracks.append(("arm_l", "x", [held] * 2) if held is not None else ("arm_l", "y", [30, -30, 30]))
    return tracks


# The standing gestures: looking round, scratching the head, shifting the weight, stretching, looking at
# the watch, arms folded, a shrug; the female prototypes' ones ("_f") a little smaller and slower.
_PERSON_GESTURES = [
    ("idle02", 2.0, [("head", "z", [0, 40, 40, -40, -40, 0])]),
    ("idle03", 2.0, [("arm_r", "x", [0, 150, 140, 150, 0]), ("head", "x", [0, 10, 10, 10, 0])]),
    ("idle04", 2.0, [("spine", "y", [0, 8, 8, -8, 0]), ("leg_l", "x", [0, 10, 10, 0, 0])]),
    ("idle05", 2.5, [("arm_l", "x", [0, 170, 170, 0]), ("arm_r", "x", [0, 170, 170, 0]),
                     ("spine", "x", [0, -10, -10, 0])]),
    ("idle06", 2.0, [("arm_l", "x", [0, 90, 90, 0]), ("head", "x", [0, 20, 20, 0])]),
    ("idle10", 2.5, [("arm_l", "x", [0, 80, 80, 80, 0]), ("arm_r", "x", [0, 80, 80, 80, 0])]),
    ("idle11", 1.5, [("arm_l", "y", [0, 30, 0]), ("arm_r", "y", [0, -30, 0]), ("head", "y", [0, 12, 0])]),
]

PERSON_SEQUENCES = [
    # Standing (Gender 1, equipment, weapons, loads, carrying, leading, the zombie's swaying).
    ("idlefemale", 1, 1.0, 2.0, _person_hold([("arm_l", 10)], sway=4), None),
    ("idleequipped", 1, 1.0, 2.0, _person_hold([("arm_r", 25)]), None),
    ("idleequipped2", 1, 1.0, 2.0, _person_hold([("arm_r", 60), ("arm_l", 45)]), None),
    ("idleequipped3", 1, 1.0, 2.0, _person_hold([("arm_r", 90), ("arm_l", 90)]), None),
    # The extinguisher and the hose held towards a fire.
    ("useextinguis", 1, 1.0, 1.0, _person_hold([("arm_r", 70), ("arm_l", 40)]), None),
    ("usehose", 1, 1.0, 1.0, _person_hold([("arm_r", 80), ("arm_l", 65)], spine=10), None),
    ("idlegun", 1, 1.0, 2.0, _person_hold([("arm_r", 90)], sway=2), None),
    ("idlerifle", 1, 1.0, 2.0, _person_hold([("arm_r", 80), ("arm_l", 70)], sway=2), None),
    ("idleheavyobj", 1, 1.0, 2.0, _person_hold([("arm_r", 60), ("arm_l", 60)], spine=20), None),
    ("idleinjured", 1, 1.0, 2.0, _person_hold([("arm_r", 90), ("arm_l", 90)], spine=10), None),
    ("idleinjured02", 1, 1.0, 2.0, [("leg_l", "x", [20, 25, 20]), ("leg_r", "x", [20, 25, 20])], "laid"),
    ("arrestidle", 1, 1.0, 2.0, _person_hold([("arm_r", 50), ("arm_l", 50)], sway=2), None),
    ("drunkenwaiting", 1, 0.8, 2.5, [("spine", "z", [0, 12, 0, -12, 0]), ("head", "y", [0, -15, 0, 15, 0]),
                                     ("leg_l", "x", [0, 8, 0, 0, 0])], None),
    # Moving.
    ("walkfemale", 1, 1.0, 1.0, _person_walk(30, [("arm_l", 10)]), None),
    ("runfemale", 1, 1.5, 1.0, _person_walk(55, [("arm_l", 20), ("arm_r", 20)]), None),
    ("walkequipped", 1, 1.0, 1.0, _person_walk(35, [("arm_r", 30)]), None),
    ("walkequipped2", 1, 1.0, 1.0, _person_walk(35, [("arm_r", 70), ("arm_l", 50)]), None),
    ("walk_equipped2", 1, 1.0, 1.0, _person_walk(35, [("arm_r", 60)]), None),
    ("walkequipped3", 1, 1.0, 1.0, _person_walk(30, [("arm_r", 90), ("arm_l", 90)]), None),
    ("runequipped", 1, 1.5, 1.0, _person_walk(60, [("arm_r", 30)]), None),
    ("runequipped2", 1, 1.5, 1.0, _person_walk(60, [("arm_r", 70), ("arm_l", 50)]), None),
    ("runequipped3", 1, 1.5, 1.0, _person_walk(55, [("arm_r", 90), ("arm_l", 90)]), None),
    ("runequipped5", 1, 1.5, 1.0, _person_walk(60, [("arm_r", 80), ("arm_l", 80)]), None),
    ("walkgun", 1, 1.0, 1.0, _person_walk(35, [("arm_r", 90)]), None),
    ("rungun", 1, 1.5, 1.0, _person_walk(60, [("arm_r", 90)]), None),
    ("walkrifle", 1, 1.0, 1.0, _person_walk(35, [("arm_r", 80), ("arm_l", 70)]), None),
    ("runrifle", 1, 1.5, 1.0, _person_walk(60, [("arm_r", 80), ("arm_l", 70)]), None),
    ("dragheavyobj", 1, 0.6, 1.0, _person_walk(20, [("arm_r", 45), ("arm_l", 45)], spine=-15), None),
    ("walkinjured", 1, 0.8, 1.0, _person_walk(25, [("arm_r", 90), ("arm_l", 90)], spine=10), None),
    ("walkinjured02", 1, 0.8, 1.0, [("leg_l", "x", [20, 30, 20]), ("leg_r", "x", [20, 30, 20])], "laid"),
    ("arrest", 1, 0.9, 1.0, _person_walk(30, [("arm_r", 60), ("arm_l", 60)]), None),
    ("zombiewalk", 1, 0.6, 1.4, _person_walk(20, [("arm_r", 90), ("arm_l", 90)], head=20), None),
    ("diverwalk", 1, 0.7, 1.2, _person_walk(20, [("arm_r", -10), ("arm_l", -10)]), None),
    # In water: swimming, treading water, with a person held, drowning (drown3 once the life is gone).
    ("swim", 1, 1.0, 1.6, _person_stroke(), "face down"),
    ("swimperson", 1, 0.8, 1.6, _person_stroke(held=150), "face down"),
    ("swimperson02", 1, 1.0, 1.6, [("head", "x", [-10, -15, -10])], "face up"),
    ("swimidle", 1, 1.0, 2.0, _person_tread(), None),
    ("swimpersonidle", 1, 1.0, 2.0, _person_tread(held=90), None),
    ("swimpersonidle02", 1, 1.0, 2.0, [("head", "x", [-10, -15, -10])], "face up"),
    ("drown1", 1, 1.5, 1.0, [("arm_r", "x", [150, 175, 150]), ("arm_l", "x", [175, 150, 175]),
                             ("head", "x", [-20, -30, -20]), ("leg_l", "x", [0, 25, 0]), ("leg_r", "x", [25, 0, 25])],
     None),
    ("drown3", 1, 1.0, 2.0, [("arm_r", "x", [100, 100]), ("arm_l", "x", [100, 100])], "face down"),
    # Collapsing, being hit, coughing, and the comatose lying poses.
    ("becomeunconsc", 0, 1.0, 1.2, [("leg_l", "x", [0, 60, 0]), ("leg_r", "x", [0, 50, 0]),
                                    ("arm_r", "x", [0, 40, 0])], ([90, 60, 20], [0, 0.5, 1])),
    ("becomeunconsc2", 0, 1.0, 1.4, [("leg_l", "x", [0, 90, 0]), ("leg_r", "x", [0, 90, 0]),
                                     ("spine", "x", [0, 20, 0])], ([90, 50, 20], [0, 0, 1])),
    ("becomeshot", 0, 1.0, 0.6, [("spine", "x", [0, -25, 0]), ("arm_r", "x", [0, 40, 0]),
                                 ("arm_l", "x", [0, 40, 0]), ("head", "x", [0, -20, 0])], None),
    ("cough", 0, 1.0, 1.2, [("spine", "x", [0, 20, 5, 20, 0]), ("arm_r", "x", [0, 110, 110, 110, 0]),
                            ("head", "x", [0, 15, 0, 15, 0])], None),
    ("unconscious01", 1, 1.0, 1.0, [("head", "z", [30, 30])], "laid"),
    ("unconscious02", 1, 1.0, 1.0, [("arm_r", "x", [-60, -60])], "laid"),
    ("unconscious03", 1, 1.0, 1.0, [("leg_r", "x", [40, 40])], "laid"),
    # The gazer's looking up (a loop the gazing bounds by its time) and the gestures.
    ("gape", 1, 1.0, 3.0, [("head", "x", [0, -25, -25, 0]), ("spine", "x", [0, -5, -5, 0])], None),
] + [(name, 0, 1.0, length, tracks, None) for name, length, tracks in _PERSON_GESTURES] + [
    (name + "_f", 0, 1.0, length * 1.1, [(b, a, [v * 0.8 for v in vs]) for b, a, vs in tracks], None)
    for name, length, tracks in _PERSON_GESTURES] + [
    # Throwing (the wind-up, then the throw that lets go) and the halt's stopping poses, last, so that
    # the sequences above keep their numbers.
    ("throwgrenade01", 0, 1.0, 0.6, [("arm_r", "x", [0, -60, -120]), ("spine", "x", [0, -10, -15])], None),
    ("throwgrenade02", 0, 1.0, 0.5, [("arm_r", "x", [-120, 60, 0]), ("spine", "x", [-15, 10, 0])], None),
    ("stopvehicle", 1, 1.0, 1.0, _person_hold([("arm_r", 90), ("arm_l", 20)], sway=1), None),
    ("stopperson", 1, 1.0, 1.0, _person_hold([("arm_r", 80), ("arm_l", 80)], sway=1), None),
]

# The actions' own clips: the work loops held while an action lasts and the moves played once at its
# stages (kneeling, lying and standing up, picking up and putting down, throwing, the door, the car, the
# jump, the orders, the scout's laptop, the treatment and the rope rescues), each of a fixed length.
def _person_once(length, tracks, pelvis=None):
    return (0, 1.0, length, tracks, pelvis)


def _person_loop(length, tracks, pelvis=None):
    return (1, 1.0, length, tracks, pelvis)


def _arms(right, left, axis="x"):
    return [("arm_r", axis, right), ("arm_l", axis, left)]


_ACTION_CLIPS = [
    # Held while the action runs.
    ("holdobj2", _person_loop(1.0, _person_hold([("arm_r", 85), ("arm_l", 85)]))),
    ("kneelrifleidle", _person_loop(2.0, [("leg_l", "x", [80, 80]), ("arm_r", "x", [60, 60]),
                                          ("head", "z", [0, 10, 0, -10, 0])])),
    ("mg_lie01", _person_loop(1.0, _arms([150, 150], [150, 150]), "face down")),
    ("mg_shoot01", _person_loop(0.5, _arms([150, 155, 150], [150, 150]), "face down")),
    ("pistolshoot", _person_loop(0.5, [("arm_r", "x", [90, 100, 90])])),
    ("pistoltarget", _person_loop(1.0, _person_hold([("arm_r", 90)], sway=1))),
    ("shootrifle", _person_loop(0.5, _arms([80, 88, 80], [70, 70]))),
    ("targetrifle", _person_loop(1.0, _person_hold([("arm_r", 80), ("arm_l", 70)], sway=1))),
    ("standrifle", _person_loop(2.0, _person_hold([("arm_r", 40), ("arm_l", 30)], sway=2))),
    ("scout_work", _person_loop(1.0, [("leg_l", "x", [90, 90]), ("leg_r", "x", [90, 90]),
                                      ("arm_r", "z", [0, 15, 0]), ("arm_l", "z", [0, -15, 0])], ([50, 50], [0, 0]))),
    ("treatinjured1", _person_loop(1.5, [("leg_l", "x", [80, 80]), ("arm_r", "x", [60, 80, 60]),
                                         ("arm_l", "x", [60, 60])])),
    ("treatinjured2", _person_loop(1.5, [("leg_l", "x", [80, 80]), ("arm_r", "x", [70, 90, 70]),
                                         ("arm_l", "x", [70, 90, 70])])),
    ("paramedictreat", _person_loop(1.5, [("leg_l", "x", [80, 80]), ("leg_r", "x", [80, 80]),
                                          ("arm_r", "x", [60, 80, 60])])),
    ("useobjmidloop", _person_loop(1.0, _arms([80, 95, 80], [80, 95, 80]))),
    ("usesaw", _person_loop(0.6, _arms([70, 80, 70], [60, 70, 60]))),
    ("usescissors", _person_loop(0.8, _arms([75, 90, 75], [75, 60, 75]))),
    ("victim_roping", _person_loop(1.0, _person_hold([("arm_r", 170), ("arm_l", 170)], sway=5))),
    ("engineer_roping", _person_loop(1.0, _arms([120, 100, 120], [100, 120, 100]))),
    ("demonstrate", _person_loop(1.5, _arms([170, 150, 170], [170, 150, 170]))),
    ("findperson", _person_loop(2.0, [("spine", "x", [30, 30]), ("head", "z", [0, 30, 0, -30, 0])])),
]

# Played once at an action's stage; the action waits for each to end. The kneeling and standing ones
# lower and raise the pelvis, the lying down lays it.
_KNEEL = ([90, 55], [0, 0])
_RISE = ([55, 90], [0, 0])
_ACTION_CLIPS += [
    ("kneeldown", _person_once(0.8, [("leg_l", "x", [0, 80]), ("leg_r", "x", [0, 20])], _KNEEL)),
    ("standup", _person_once(0.8, [("leg_l", "x", [80, 0]), ("leg_r", "x", [20, 0])], _RISE)),
    ("standup3", _person_once(1.0, [("leg_l", "x", [60, 0]), ("spine", "x", [40, 0])], ([20, 90], [1, 0]))),
    ("sitdown", _person_once(0.8, [("leg_l", "x", [0, 90]), ("leg_r", "x", [0, 90])], _KNEEL)),
    ("scout_sitdown", _person_once(1.0, [("leg_l", "x", [0, 90]), ("leg_r", "x", [0, 90])], ([90, 50], [0, 0]))),
    ("scout_standup", _person_once(1.0, [("leg_l", "x", [90, 0]), ("leg_r", "x", [90, 0])], ([50, 90], [0, 0]))),
    ("kneelrifle", _person_once(0.8, [("leg_l", "x", [0, 80]), ("arm_r", "x", [40, 60])], _KNEEL)),
    ("putobj", _person_once(0.8, [("spine", "x", [0, 45, 0]), ("arm_r", "x", [30, 60, 0])])),
    ("putobj_b", _person_once(0.8, [("spine", "x", [0, 45, 0]), ("arm_r", "x", [0, 60, 30])])),
    ("putobj2", _person_once(1.0, [("leg_l", "x", [0, 80, 0]), ("arm_r", "x", [60, 80, 0])], ([90, 55, 90], [0, 0, 0]))),
    ("putobj2_b", _person_once(1.0, [("leg_l", "x", [0, 80, 0]), ("arm_r", "x", [0, 80, 60])], ([90, 55, 90], [0, 0, 0]))),
    ("putobj03", _person_once(0.8, [("spine", "x", [0, 60, 0]), ("arm_r", "x", [0, 70, 0]), ("arm_l", "x", [0, 70, 0])])),
    ("putobj03_b", _person_once(0.8, [("spine", "x", [0, 60, 0]), ("arm_r", "x", [0, 70, 60]), ("arm_l", "x", [0, 70, 60])])),
    ("getheavyobj", _person_once(1.0, [("spine", "x", [0, 50, 20]), ("arm_r", "x", [0, 60, 60]), ("arm_l", "x", [0, 60, 60])])),
    ("putheavyobj", _person_once(1.0, [("spine", "x", [20, 50, 0]), ("arm_r", "x", [60, 60, 0]), ("arm_l", "x", [60, 60, 0])])),
    ("opendoor", _person_once(0.8, [("arm_r", "x", [0, 80, 0])])),
    ("carenter", _person_once(0.8, [("leg_r", "x", [0, 60, 0]), ("spine", "x", [0, 30, 0])])),
    ("jump", _person_once(0.6, [("leg_l", "x", [0, 40, 0]), ("leg_r", "x", [0, 40, 0]), ("arm_r", "x", [0, 150, 150]),
                                ("arm_l", "x", [0, 150, 150])])),
    ("jump02", _person_once(0.8, [("arm_r", "x", [150, 170, 150]), ("arm_l", "x", [150, 170, 150]),
                                  ("leg_l", "x", [0, 20, 0])])),
    ("sendvehicle", _person_once(1.2, [("arm_r", "y", [0, 90, 0]), ("arm_l", "x", [20, 20])])),
    ("talkto", _person_once(1.5, [("arm_r", "x", [20, 50, 30, 50, 20]), ("head", "y", [0, 10, 0, -10, 0])])),
    ("talkmegaphone", _person_once(1.5, [("arm_r", "x", [90, 90]), ("head", "x", [0, -5, 0])])),
    ("defib", _person_once(1.0, [("leg_l", "x", [80, 80]), ("arm_r", "x", [60, 90, 60]), ("arm_l", "x", [60, 90, 60])])),
    ("paramedictreat_up", _person_once(1.0, [("leg_l", "x", [80, 0]), ("leg_r", "x", [80, 0])], _RISE)),
    ("paramedictreat_down", _person_once(1.0, [("leg_l", "x", [0, 80]), ("leg_r", "x", [0, 80])], _KNEEL)),
    ("diverdown", _person_once(1.0, [("arm_r", "x", [0, 170]), ("arm_l", "x", [0, 170])], ([90, 30], [0, 1]))),
    ("diverup", _person_once(1.0, [("arm_r", "x", [170, 0]), ("arm_l", "x", [170, 0])], ([30, 90], [1, 0]))),
    ("fistfight01", _person_once(0.8, _arms([40, 110, 40], [60, 60]))),
    ("fistfight02", _person_once(0.8, [("spine", "x", [0, -20, 0]), ("head", "x", [0, -25, 0])])),
    ("fistfightend01", _person_once(0.8, _arms([110, 40], [60, 20]))),
    ("fistfightend02", _person_once(0.8, [("spine", "x", [-20, 0]), ("head", "x", [-25, 0])])),
    ("streetfight01", _person_once(0.8, _arms([40, 120, 40], [40, 120, 40]))),
    ("streetfight02", _person_once(0.8, [("spine", "x", [0, -25, 0]), ("arm_r", "x", [0, 40, 0])])),
    ("getblended", _person_once(1.5, _arms([0, 150, 150, 0], [0, 150, 150, 0]))),
    ("useaxe", _person_once(0.5, _arms([60, 170], [60, 160]))),
    ("useaxe2", _person_once(0.5, _arms([170, 60], [160, 60]))),
    ("useaxedoor", _person_once(0.5, _arms([80, 170], [80, 160]))),
    ("useaxedoor2", _person_once(0.5, _arms([170, 80], [160, 80]))),
    ("useobjmid", _person_once(1.0, _arms([0, 85], [0, 85]))),
    ("disarm_mine", _person_loop(1.0, [("leg_l", "x", [80, 80]), ("arm_r", "x", [70, 85, 70])], ([55, 55], [0, 0]))),
]



def carried_in_arms_clips():
    """The carried person's side of a lift into the arms and of the putting down: played once, lying across
    the carrier's arms."""
    return [("getinjuredup02", _person_once(1.2, [("leg_l", "x", [0, 60]), ("leg_r", "x", [0, 60])],
                                            ([20, 100], [1, 1]))),
            ("putinjuredup02", _person_once(1.2, [("leg_l", "x", [60, 0]), ("leg_r", "x", [60, 0])],
                                            ([100, 20], [1, 1])))]


_ACTION_CLIPS += carried_in_arms_clips()
# The window jumper's panic: both arms waving over the head, the head turning from side to side.
_ACTION_CLIPS.append(("panic", _person_loop(0.8, _arms([140, 175, 140], [175, 140, 175]) +
                                            [("head", "z", [-25, 25, -25]), ("spine", "x", [-5, -5])])))
# The demonstrator's cursing: the right fist shaken over the head, the left arm pointing at the target, the head
# thrust forward.
_ACTION_CLIPS.append(("curse", _person_loop(0.6, _arms([130, 165, 130], [50, 60, 50]) +
                                            [("head", "x", [10, 20, 10]), ("spine", "x", [5, 10, 5])])))
PERSON_SEQUENCES += [(name,) + spec for name, spec in _ACTION_CLIPS]

ADULT_SEQUENCES += [(name, mode, speed) for name, mode, speed, _, _, _ in PERSON_SEQUENCES]

# Sequences of single models, which mark them or fit only their kind: the animals' and the rescue dog's
# lying ("die" while injured, "dead"), the dog's sniffing while it searches, the stretcher team's lifting.
MODEL_SEQUENCES = [
    ("die", 1, 1.0, 1.0, [("leg_l", "x", [30, 30]), ("leg_r", "x", [30, 30])], "laid"),
    ("dead", 1, 1.0, 1.0, [("head", "x", [-20, -20]), ("leg_l", "x", [10, 10])], "laid"),
    ("snif", 1, 1.0, 1.0, _person_walk(20, [], head=40), None),
    ("paramedicget", 0, 1.0, 1.2, [("arm_r", "x", [0, 80, 0]), ("arm_l", "x", [0, 80, 0]),
                                   ("leg_l", "x", [0, 80, 0])], None),
]
_ANIMAL_MODELS = ["Models/Persons/Animals/" + name + ".v3o"
                  for name in ("rescuedog", "sheep", "seagull", "polarbear", "wolf")]
PERSON_MODEL_SEQUENCES = dict([(f, ["die", "dead"]) for f in _ANIMAL_MODELS] +
                              [("Models/Persons/Ambulance/paramedics.v3o", ["paramedicget"])])
PERSON_MODEL_SEQUENCES["Models/Persons/Animals/rescuedog.v3o"].append("snif")


def arms_carrier_sequences():
    """The single paramedic lifts an injured person into his arms and puts him down: the two clips mark him
    as a carrier, so they are his model's own."""
    lift = ("getinjuredup",) + _person_once(1.2, [("spine", "x", [0, 50, 10]), ("arm_r", "x", [0, 80, 70]),
                                                  ("arm_l", "x", [0, 80, 70])], ([90, 60, 90], [0, 0, 0]))
    put = ("putinjuredup",) + _person_once(1.2, [("spine", "x", [10, 50, 0]), ("arm_r", "x", [70, 80, 0]),
                                                 ("arm_l", "x", [70, 80, 0])], ([90, 60, 90], [0, 0, 0]))
    return [lift, put]


ARMS_CARRIER_MODEL = "Models/Persons/Ambulance/paramedic.v3o"
# The firefighter carries a rescued person out in his arms as well. His model is the norm model (which the
# scene numbers the adults' set by, so that it has no sequences of its own) with the two clips.
FIREFIGHTER_NORM_MODEL = "Models/Persons/Fire Department/firefighternorm.V3O"
FIREFIGHTER_MODEL = "Models/Persons/Fire Department/firefighter.V3O"
ARMS_CARRIER_MODELS = [ARMS_CARRIER_MODEL, FIREFIGHTER_MODEL]
MODEL_SEQUENCES += arms_carrier_sequences()
PERSON_MODEL_SEQUENCES[ARMS_CARRIER_MODEL] = [spec[0] for spec in arms_carrier_sequences()]


def _person_quat(axis, degrees):
    h = math.radians(degrees) / 2
    return [math.sin(h) if axis == "x" else 0.0, math.sin(h) if axis == "y" else 0.0,
            math.sin(h) if axis == "z" else 0.0, math.cos(h)]


def add_person_sequence(g, index, spec):
    _, _, _, length, tracks, pelvis = spec
    channels, pelvis_angles = [], None
    for bone, axis, angles in tracks:
        times = [length * i / (len(angles) - 1) for i in range(len(angles))]
        quats = [_person_quat(axis, a) for a in angles]
        if bone == "pelvis":
            pelvis_angles = (times, quats)
            continue
        channels.append((index[bone], "rotation", times, quats, "VEC4"))
    if pelvis is not None:
        if isinstance(pelvis, str):
            height, turn = 20, {"laid": _person_quat("y", 90), "face down": _person_quat("x", 80),
                                "face up": _person_quat("x", -80)}[pelvis]
            channels += [(index["pelvis"], "translation", [0, length], [(0, 0, height)] * 2, "VEC3"),
                         (index["pelvis"], "rotation", [0, length], [turn] * 2, "VEC4")]
        else:
            heights, laid = pelvis
            times = [length * i / (len(heights) - 1) for i in range(len(heights))]
            channels += [(index["pelvis"], "translation", times, [(0, 0, h) for h in heights], "VEC3"),
                         (index["pelvis"], "rotation", times, [_person_quat("y", 90 * f) for f in laid], "VEC4")]
    elif pelvis_angles is not None:
        channels.append((index["pelvis"], "rotation", pelvis_angles[0], pelvis_angles[1], "VEC4"))
    fx.add_animation(g, spec[0], channels)


# The standard walking, running and standing of the adult set: the legs swing against each other and
# the arms against the legs.
def _person_gait(legs, arms, spine=0):
    tracks = [("leg_l", "x", [0, legs, 0, -legs, 0]), ("leg_r", "x", [0, -legs, 0, legs, 0]),
              ("arm_l", "x", [0, -arms, 0, arms, 0]), ("arm_r", "x", [0, arms, 0, -arms, 0])]
    return tracks + ([("spine", "x", [spine] * 2)] if spine else [])


STANDARD_SPECS = [("walk", 1, 1.0, 1.0, _person_gait(30, 25), None),
                  ("run", 1, 1.5, 1.0, _person_gait(50, 45, spine=10), None),
                  ("idle", 1, 1.0, 1.0, _person_hold(sway=3), None)]
PERSON_SEQUENCE_SPECS = {spec[0]: spec for spec in STANDARD_SPECS + PERSON_SEQUENCES + MODEL_SEQUENCES}


def animationinfo_file():
    root = E("animationinfo")
    adult = root.add(E("adultset"))
    for name, mode, speed in ADULT_SEQUENCES:
        adult.add(E("animation", [("name", name), ("mode", mode), ("speed", F(speed, "%.1f"))]))
    return xml_document(root)


def missioninfos_file():
    root = E("infos")
    missions = root.add(E("missions"))
    for index, x, y in [(1, 120, 80), (2, 300, 150), (3, 410, 260)]:
        missions.add(E("mission", [("index", index), ("posx", x), ("posy", y), ("sizex", 64), ("sizey", 48),
                                   ("pointx", x + 20), ("pointy", y + 30)]))
    return xml_document(root)


PRECACHE = ["Objects/Misc/box.z4p", "Objects/Street/hydrant.z4p", "Objects/Traffic/trafficlight.z4p",
            "Vehicles/Civil/car.z4p", "Persons/Civil/civilian.z4p", "Persons/Fire Department/firefighter.z4p"]


def precache_file():
    root = E("precache")
    for path in PRECACHE:
        root.add(E("prototype", [("filepath", path)]))
    return xml_document(root)


# ---------------------------------------------------------------- models

PERSON_BONES = [  # name, parent, offset from the parent
    ("pelvis", None, (0, 0, 90)),
    ("spine", "pelvis", (0, 0, 30)),
    ("head", "spine", (0, 0, 45)),
    ("arm_l", "spine", (-25, 0, 35)),
    ("arm_r", "spine", (25, 0, 35)),
    ("leg_l", "pelvis", (-12, 0, -5)),
    ("leg_r", "pelvis", (12, 0, -5)),
]

# The hand bones the persons hold their equipment with.
HAND_BONES = [("hand_l", "arm_l", (-5, 0, -30)), ("hand_r", "arm_r", (5, 0, -30))]


# The persons are drawn, boned and animated facing +Y with +X on their right; an unnamed node above the
# skeleton's root turns them to face +X, every object's forward axis (the first column of its rotation).
# Their meshes stay as drawn, so that their box and collision mesh (the rest pose) keep their size.
PERSON_FACING = [0.0, 0.0, -math.sin(math.radians(45)), math.cos(math.radians(45))]  # -90 degrees about z


def skeleton(g, bones, bind=None):
    """Joint nodes for (name, parent, offset) records under the facing node; answers the node index per
    name and the global position per name as drawn, with a skin over all joints. bind, a per-axis
    (scale, shift), maps the mesh's stored vertices to the drawn ones (an animal in the persons' box)."""
    index, position = {}, {}
    facing = g.add_node({"rotation": PERSON_FACING, "children": []})
    for name, parent, offset in bones:
        node = g.add_node({"name": name, "translation": list(offset)}, root=False)
        if parent is None:
            g.doc["nodes"][facing]["children"].append(node)
        index[name] = node
        base = position[parent] if parent else (0, 0, 0)
        position[name] = tuple(b + o for b, o in zip(base, offset))
        if parent:
            g.doc["nodes"][index[parent]].setdefault("children", []).append(node)
    joints = [index[name] for name, _, _ in bones]
    k, t = bind or ((1, 1, 1), (0, 0, 0))
    ibm = g.accessor([[k[0], 0, 0, 0, 0, k[1], 0, 0, 0, 0, k[2], 0, t[0] - position[n][0], t[1] - position[n][1],
                       t[2] - position[n][2], 1] for n, _, _ in bones], "MAT4")
    g.doc["skins"] = [{"joints": joints, "inverseBindMatrices": ibm, "skeleton": index[bones[0][0]]}]
    return index, position


def add_sequences(g, index, sequences):
    lying = {name: (bone, angle) for name, bone, angle in LYING_SEQUENCES}
    laid = [0.0, math.sin(math.radians(45)), 0.0, math.cos(math.radians(45))]
    for name, _, _ in sequences:
        if name in PERSON_SEQUENCE_SPECS:
            add_person_sequence(g, index, PERSON_SEQUENCE_SPECS[name])
            continue
        if name in lying:
            bone, angle = lying[name]
            fx.add_animation(g, name, [(index["pelvis"], "translation", [0, 1.0], [(0, 0, 20), (0, 0, 20)], "VEC3"),
                                       (index["pelvis"], "rotation", [0, 1.0], [laid, laid], "VEC4"),
                                       (index[bone], "rotation", [0, 1.0], [fx.quat_x(angle)] * 2, "VEC4")])
            continue
        angle = {"idle": 5, "walk": 35, "run": 60, "wave": 120, "kneel": 80, "carry": 20}.get(name, 30)
        bone = {"wave": "arm_r", "kneel": "leg_l", "carry": "arm_l"}.get(name, "leg_r")
        fx.add_animation(g, name, [(index[bone], "rotation", [0, 0.5, 1.0],
                                    [fx.quat_x(a) for a in (0, angle, 0)], "VEC4")])


def make_person(extra_bones=(), colour=(0.8, 0.7, 0.6, 1.0), own_sequence=None, sequences=(), kind=None,
                animal=None):
    """A person's model; own_sequence is a muscle sequence, sequences are skeletal ones of the model's own
    (the behaviours' animations that the adult set lacks). kind is the body's (data_make_persons.KINDS):
    a low-poly body skinned to the bones, one primitive per colour; without one, a box. An animal
    (data_make_animals.KINDS) has its own body on the persons' bone names, and its own clips."""
    g = fx.Gltf()
    bones = animals.bones(animal) if animal else PERSON_BONES + list(extra_bones)
    body_parts = animals.body_parts(animal) if animal else None
    # An animal is drawn by its own shape, but stored in the persons' box, which its placement and
    # collision keep: the skin's bind matrices stretch it back.
    bind = animals.fit_to_box(body_parts, persons.BOX) if animal else None
    index, position = skeleton(g, bones, bind)
    own = animals.clips(animal, sequences) if animal else []
    for name, channels in own:
        fx.add_animation(g, name, [(index[bone], path, times, values, kind_)
                                   for bone, path, times, values, kind_ in channels])
    add_sequences(g, index, [(name, 0, 1.0) for name in sequences if name not in dict(own)])
    names = [b[0] for b in bones]
    slot = {name: i for i, name in enumerate(names)}
    if kind is None and not animal:
        pos, nrm, uv, idx = fx.box_geometry((-20, -12, 0), (20, 12, 180))

        def nearest(p):
            return min(range(len(names)), key=lambda i: sum((a - b) ** 2 for a, b in zip(p, position[names[i]])))

        prims = [(list(colour), pos, nrm, uv, idx, [(nearest(p), 0, 0, 0) for p in pos], [(1, 0, 0, 0)] * len(pos))]
    else:
        prims = []
        for part_colour, part in (body_parts if animal else persons.body_parts(kind, names)):
            joints = [tuple([slot[b] for b, _ in vb] + [0] * (4 - len(vb))) for vb in part.bones]
            weights = [tuple([w for _, w in vb] + [0] * (4 - len(vb))) for vb in part.bones]
            uv = [(0.5, p[2] / 180.0) for p in part.pos]
            normals = animals.stored_normals(part, bind) if animal else part.normals()
            prims.append((list(part_colour), part.pos, normals, uv, part.idx, joints, weights))
    mesh = None
    for n, (prim_colour, pos, nrm, uv, idx, joints, weights) in enumerate(prims):
        mat = g.add_material("PersonSurface" if n == 0 else "PersonSurface%d" % n, colour=prim_colour)
        if animal:
            targets = [[animals.jaw(animal, p, names, bind) for p in pos]] if own_sequence else None
        else:
            targets = [[(0, 0, 8) if p[2] >= 170 else (0, 0, 0) for p in pos]] if own_sequence else None
        m = g.add_mesh(pos, nrm, uv, idx, mat,
                       {"JOINTS_0": g.accessor(joints, "VEC4", 5121), "WEIGHTS_0": g.accessor(weights, "VEC4")},
                       targets=targets)
        if mesh is None:
            mesh = m
        else:
            g.doc["meshes"][mesh]["primitives"] += g.doc["meshes"].pop(m)["primitives"]
    if own_sequence:
        g.doc["meshes"][mesh]["weights"] = [0.0]
    body = g.add_node({"name": "body", "mesh": mesh, "skin": 0})
    if own_sequence:
        fx.add_animation(g, own_sequence, [(body, "weights", [0, 0.25, 0.5], [0.0, 1.0, 0.0], "SCALAR")])
    return g.text()


def make_adult_anim():
    """The persons' shared animation set; its "ik_target" bone is carried but never animated."""
    g = fx.Gltf()
    index, _ = skeleton(g, PERSON_BONES + [("ik_target", "pelvis", (0, 40, -90))])
    add_sequences(g, index, ADULT_SEQUENCES)
    return g.text()


def make_box(size, colour, morph_sequence=None, double_sided=False):
    g = fx.Gltf()
    mat = g.add_material("Surface", colour=list(colour), double_sided=double_sided)
    lo = (-size[0] / 2, -size[1] / 2, 0)
    hi = (size[0] / 2, size[1] / 2, size[2])
    pos, nrm, uv, idx = fx.box_geometry(lo, hi)
    targets = [[(0, 0, size[2] * 0.1) if p[2] == hi[2] else (0, 0, 0) for p in pos]] if morph_sequence else None
    mesh = g.add_mesh(pos, nrm, uv, idx, mat, targets=targets)
    if morph_sequence:
        g.doc["meshes"][mesh]["weights"] = [0.0]
    node = g.add_node({"name": "box", "mesh": mesh})
    if morph_sequence:
        fx.add_animation(g, morph_sequence, [(node, "weights", [0, 0.5, 1.0], [0.0, 1.0, 0.0], "SCALAR")])
    return g.text()


def make_clip_box(size, colour, sequences, double_sided=False, rise=0.5):
    """A box with fixed-length clips of one second each: a morph target raises its top by the fraction rise
    of its height, the even clips play its weight from 0 to 1, the odd ones back from 1 to 0. A rise of 0
    keeps the shape: the clips of a body without moving parts of its own only take their time."""
    g = fx.Gltf()
    mat = g.add_material("Surface", colour=list(colour), double_sided=double_sided)
    lo = (-size[0] / 2, -size[1] / 2, 0)
    hi = (size[0] / 2, size[1] / 2, size[2])
    pos, nrm, uv, idx = fx.box_geometry(lo, hi)
    targets = [[(0, 0, size[2] * rise) if p[2] == hi[2] else (0, 0, 0) for p in pos]]
    mesh = g.add_mesh(pos, nrm, uv, idx, mat, targets=targets)
    g.doc["meshes"][mesh]["weights"] = [0.0]
    node = g.add_node({"name": "part", "mesh": mesh})
    for i, name in enumerate(sequences):
        weights = [0.0, 1.0] if i % 2 == 0 else [1.0, 0.0]
        fx.add_animation(g, name, [(node, "weights", [0, 1.0], weights, "SCALAR")])
    return g.text()


def make_sliding_door(size, colour):
    """A door that slides sideways: the morph target moves it by its width; the sequences "open", "close" and
    "closed" play the target's weight from closed to open, back, and held closed."""
    g = fx.Gltf()
    mat = g.add_material("Surface", colour=list(colour))
    lo = (-size[0] / 2, -size[1] / 2, 0)
    hi = (size[0] / 2, size[1] / 2, size[2])
    pos, nrm, uv, idx = fx.box_geometry(lo, hi)
    targets = [[(0, size[1], 0) for _ in pos]]
    mesh = g.add_mesh(pos, nrm, uv, idx, mat, targets=targets)
    g.doc["meshes"][mesh]["weights"] = [0.0]
    node = g.add_node({"name": "door", "mesh": mesh})
    for name, weights in (("open", [0.0, 1.0]), ("close", [1.0, 0.0]), ("closed", [0.0, 0.0])):
        fx.add_animation(g, name, [(node, "weights", [0, 0.8], weights, "SCALAR")])
    return g.text()


def make_empty():
    g = fx.Gltf()
    g.add_node({"name": "nothing"})
    return g.text()


# The civilians' behaviours: sitting on a seat and standing up, waving for help, and the hostage's poses.
CIVILIAN_SEQUENCES = ["sit", "standup2", "wavehelp", "hostage_down", "hostage_kneel", "hostage_up"]

MODELS = {
    "Models/Objects/Misc/empty.v3o": make_empty,
    "Models/Objects/Misc/box.v3o": lambda: make_box((100, 100, 100), (0.7, 0.5, 0.3, 1.0), "wobble"),
    "Models/Objects/Misc/park_bench.v3o": lambda: make_box((180, 50, 45), (0.5, 0.35, 0.2, 1.0)),
    "Models/Objects/Misc/crate.v3o": lambda: make_box((80, 80, 80), (0.7, 0.55, 0.3, 1.0)),
    "Models/Objects/Misc/crate_hbrnd.v3o": lambda: make_box((80, 80, 60), (0.35, 0.25, 0.15, 1.0)),
    "Models/Objects/Misc/crate_fbrnd.v3o": lambda: make_box((80, 80, 20), (0.1, 0.1, 0.1, 1.0)),
    "Models/Objects/Misc/crate_lid.v3o": lambda: make_box((80, 80, 6), (0.6, 0.45, 0.25, 1.0)),
    # A tree that can be felled, the log it leaves, a bush and what is left of a bush.
    "Models/Objects/Trees/tree01.V3O": lambda: make_box((60, 60, 400), (0.35, 0.25, 0.1, 1.0)),
    "Models/Objects/Trees/log01.V3O": lambda: make_box((400, 40, 40), (0.45, 0.3, 0.15, 1.0)),
    "Models/Objects/Bushes/bush01.V3O": lambda: make_box((100, 100, 150), (0.2, 0.5, 0.15, 1.0)),
    "Models/Objects/Bushes/destroyedbush.V3O": lambda: make_box((100, 100, 10), (0.3, 0.35, 0.15, 1.0)),
    "Models/Objects/Misc/barrel.v3o": lambda: make_box((60, 60, 90), (0.75, 0.15, 0.1, 1.0)),
    "Models/Objects/Misc/buoy01.v3o": lambda: make_box((30, 30, 40), (0.95, 0.3, 0.1, 1.0)),
    "Models/Objects/Misc/barrel_fbrnd.v3o": lambda: make_box((60, 60, 20), (0.12, 0.1, 0.1, 1.0)),
    "Models/Objects/Street/hydrant.v3o": lambda: make_box((30, 30, 80), (0.8, 0.1, 0.1, 1.0)),
    "Models/Objects/Traffic/trafficlight.v3o": lambda: make_box((30, 30, 300), (0.2, 0.2, 0.2, 1.0)),
    "Models/Objects/Misc/tv.v3o": lambda: make_box((60, 40, 50), (0.1, 0.1, 0.12, 1.0)),
    # A deck 400 long and 200 wide, wide enough for a smut patch of three cells at ray radius 300.
    "Models/Objects/Bridges/bridge01.v3o": lambda: make_box((400, 200, 40), (0.5, 0.5, 0.55, 1.0)),
    "Models/Persons/Civil/civilian.v3o": lambda: make_person(HAND_BONES, own_sequence="blink",
                                                             sequences=CIVILIAN_SEQUENCES, kind="civilian"),
    "Models/OpenHouses/Shop/shop_door3.v3o": lambda: make_sliding_door((10, 160, 220), (0.5, 0.6, 0.7, 1.0)),
    "Models/Objects/Misc/bench_seat.v3o": lambda: make_box((160, 50, 45), (0.45, 0.3, 0.2, 1.0)),
    FIREFIGHTER_NORM_MODEL: lambda: make_person(
        [("helmet", "head", (0, 0, 20))] + HAND_BONES, (0.7, 0.1, 0.1, 1.0), kind="firefighter"),
    FIREFIGHTER_MODEL: lambda: make_person(
        [("helmet", "head", (0, 0, 20))] + HAND_BONES, (0.7, 0.1, 0.1, 1.0),
        sequences=[spec[0] for spec in arms_carrier_sequences()], kind="firefighter"),
    "Models/Persons/adult_anim.v3a": make_adult_anim,
}


# ---------------------------------------------------------------- prototypes

def prototype(name, model, placement=3, terrain=("Barricade", "Barricade", "Barricade"), terrain_class=0,
              flags=0, extra_attrs=(), half="", full=""):
    root = E("Prototype", [("Name", name), ("ModelName", model), ("HalfBurnedModelName", half),
                           ("FullBurnedModelName", full), ("Placement", placement), ("CastShadow", 1),
                           ("ReceiveShadow", 1), ("Lit", 1), ("Ambient", 0), ("PureAmbient", 0), ("Collision", 1),
                           ("ShadowCull", 0), ("Flags", flags), ("EditingNotes", 0), ("TerrainClass", terrain_class),
                           ("TerrainNameN", terrain[0]), ("TerrainNameHB", terrain[1]),
                           ("TerrainNameFB", terrain[2]), ("FakeShadow", 1), ("Reflection", 0), ("DirtSpot", 0),
                           ("AlphaReflection", 0)] + list(extra_attrs))
    return root


def base_children(root, children=(), fires=(), animations=(), defanim="none", commands=(), lights=()):
    # A vehicle's body that a fire burns out shows its burnt variant.
    model = next((v for k, v in root.attrs if k == "ModelName"), "")
    burnt = vehicles.burnt_model(model) if isinstance(model, str) else ""
    root.attrs = [(k, burnt if k == "FullBurnedModelName" and v == "" and burnt else v) for k, v in root.attrs]
    # A vehicle's modelled lamps of the types the given lights lack.
    given = {next((v for k, v in e.attrs if k == "lighttype"), None) for e in lights}
    first = max([next(v for k, v in e.attrs if k == "id") for e in lights] + [0]) + 1
    lights = list(lights) + [e for e in vehicle_lights(root, first)
                             if next(v for k, v in e.attrs if k == "lighttype") not in given]
    c = root.add(E("Children"))
    for child in children:
        c.add(child)
    for fire in fires:
        c.add(fire)
    a = root.add(E("animations"))
    for name, mode, speed in animations:
        a.add(E("animation", [("name", name), ("mode", mode), ("speed", F(speed, "%.1f"))]))
    root.add(E("defanim", [("name", defanim)]))
    cm = root.add(E("commands"))
    for command in commands:
        cm.add(E("command", [("name", command)]))
    lt = root.add(E("lights"))
    for light in lights:
        lt.add(light)
    return root


IDENTITY = "1.000 0.000 0.000 0.000 1.000 0.000 0.000 0.000 1.000"
# A door in a wall along x that opens out of the house (towards -y): its own x axis points out.
FACING_OUT = "0.000 1.000 0.000 -1.000 0.000 0.000 0.000 0.000 1.000"


def child(kind, cid, name, filename, pos, sub=None, burn=7, rotation=IDENTITY):
    e = E("Child", [("Type", kind), ("ID", cid), ("Name", name), ("Filename", filename),
                    ("PosX", F(pos[0], "%.1f")), ("PosY", F(pos[1], "%.1f")), ("PosZ", F(pos[2], "%.1f")),
                    ("Rotation", T(rotation)),
                    ("Instantiate", 0), ("BurnStatus", burn)])
    if sub is not None:
        e.add(sub)
    return e


def light(lid, light_type, offset, colour, corners=((-40, -40, 0), (40, -40, 0), (40, 40, 0), (-40, 40, 0)),
          polygon=None, flash=(0, 0), corona=96):
    e = E("light", [("id", lid), ("radiate", 1), ("corona", 1), ("billboard", 1),
                    ("offset", T("%i, %i, %i" % offset)), ("flashfreq", F(flash[0])), ("flashoffs", F(flash[1])),
                    ("coronasize", F(corona)), ("color", T("%08x" % colour)), ("lightmap", "lightmap0_nos3tc.tga"),
                    ("coronatex", "corona0.tga"), ("capintensity", 0), ("ilimit", F(0)), ("lighttype", light_type),
                    ("lightvis", 0), ("burnstatus", 3), ("brightlight", 0), ("darklight", 0)])
    pts = e.add(E("points"))
    for x, y, z in corners:
        pts.add(E("point", [("x", x), ("y", y), ("z", z)]))
    pd = e.add(E("polydata", [("polygon", 1 if polygon else 0)]))
    if polygon:
        lp = pd.add(E("litpolygon", [("litpolycolor", T("%08x" % colour)), ("textured", 1),
                                     ("texture", "rectangle2.tga")]))
        for x, y, z in polygon:
            lp.add(E("point", [("x", F(x, "%.1f")), ("y", F(y, "%.1f")), ("z", F(z, "%.1f"))]))
    return e


def night_only(e):
    """A light record shown at night only (its visibility 1)."""
    e.attrs = [(k, 1 if k == "lightvis" else v) for k, v in e.attrs]
    return e


# The vehicles' lights by type: the tail (brake) lights, the blue lights (flashing twice a second, the
# second half a beat behind the first) and the headlights, each where its lamp sits on the body.
VEHICLE_LIGHT_LOOKS = {1: (0xffff2020, (0, 0), 40), 2: (0xff2050ff, (2, 0), 64), 3: (0xfffff2cc, (0, 0), 48)}


def vehicle_lights(root, first_id=1):
    """The light records of a vehicle prototype's modelled lamps (none for another model)."""
    model = next((v for k, v in root.attrs if k == "ModelName"), "")
    out, blue = [], 0
    for lid, (kind, centre) in enumerate(vehicles.lamps(model) if isinstance(model, str) else [], first_id):
        colour, flash, corona = VEHICLE_LIGHT_LOOKS[kind]
        if kind == 2:
            flash, blue = (flash[0], 0.5 * (blue % 2)), blue + 1
        out.append(light(lid, kind, tuple(int(round(c)) for c in centre), colour, flash=flash, corona=corona))
    return out


def binary_light(e):
    """The binary form keeps the colour as an integer and the corner points as floats."""
    for i, (k, v) in enumerate(e.attrs):
        if k == "color":
            e.attrs[i] = (k, int(v.text, 16) - (1 << 32) if int(v.text, 16) >= 1 << 31 else int(v.text, 16))
    for c in e.children:
        if c.name == "points":
            for p in c.children:
                p.attrs = [(k, F(v, "%i")) for k, v in p.attrs]
        if c.name == "polydata":
            for lp in c.children:
                for i, (k, v) in enumerate(lp.attrs):
                    if k == "litpolycolor":
                        n = int(v.text, 16)
                        lp.attrs[i] = (k, n - (1 << 32) if n >= 1 << 31 else n)
    return e


SOOT_W, SOOT_H = 3, 2


def box_prototype():
    root = prototype("Box", "mod:Models/Objects/Misc/box.v3o", flags=4 | 16)
    fire = E("FireChild", [("Name", "fire0"), ("PosX", F(0)), ("PosY", F(0)), ("PosZ", F(50)),
                           ("InnerRadius", F(20, "%.1f")), ("OuterRadius", F(60, "%.1f")), ("Material", "Wood"),
                           ("ID", 1), ("Inhouse", 0), ("Unlink", 0)],
             [E("Smutpatch", [("width", SOOT_W), ("height", SOOT_H), ("centerX", F(0)), ("centerY", F(0)),
                              ("centerZ", F(100)), ("rayradius", F(40)), ("smuttex", "dummysmut.tga"),
                              ("targetX", F(0)), ("targetY", F(0)), ("targetZ", F(0))]),
              E("SmallFire", [("Effect", "fire_small"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                              ("PosZ", F(60, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                              ("RotZ", F(0, "%.4f"))]),
              E("LargeFire", [("Effect", "fire_large"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                              ("PosZ", F(80, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                              ("RotZ", F(90, "%.4f"))])])
    base_children(root, fires=[fire], animations=[("wobble", 2, 1.5)], defanim="wobble", commands=["Pickup"],
                  lights=[night_only(light(3, 0, (0, 0, 110), 0xffffcc88,
                                           polygon=[(-50, -50, 0), (50, -50, 0), (0, 60, 0)]))])
    root.add(E("contvol", [("rotation", T("1.000 0.000 0.000 0.000 1.000 0.000 0.000 0.000 1.000"))],
               [E("position", [("x", F(0, "%.1f")), ("y", F(0, "%.1f")), ("z", F(50, "%.1f"))]),
                E("extents", [("x", F(45, "%.1f")), ("y", F(45, "%.1f")), ("z", F(45, "%.1f"))])]))
    root.add(E("Explosion", [("Emitter", "mod:Emitters/boxexplosion.xml")]))
    return root


def crate():
    """A crate with a model for each burn state: a lid shown only while it is whole, a lamp that burns with
    it until it is burnt out, one fire child of wood."""
    root = prototype("Crate", "mod:Models/Objects/Misc/crate.v3o", flags=4,
                     half="mod:Models/Objects/Misc/crate_hbrnd.v3o", full="mod:Models/Objects/Misc/crate_fbrnd.v3o")
    fire = E("FireChild", [("Name", "fire0"), ("PosX", F(0)), ("PosY", F(0)), ("PosZ", F(40)),
                           ("InnerRadius", F(30, "%.1f")), ("OuterRadius", F(80, "%.1f")), ("Material", "Wood"),
                           ("ID", 2), ("Inhouse", 0), ("Unlink", 0)],
             [E("SmallFire", [("Effect", "fire_small"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                              ("PosZ", F(50, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                              ("RotZ", F(0, "%.4f"))])])
    lid = child(0, 301, "lid", "mod:Prototypes/Objects/Misc/crate_lid.z4p", (0, 0, 80), burn=1)
    return base_children(root, children=[lid], fires=[fire], commands=["Pickup"],
                         lights=[night_only(light(4, 0, (0, 0, 100), 0xffffcc88))])


def bridge():
    """A bridge: its deck and the box that makes it one."""
    root = base_children(prototype("Bridge", "mod:Models/Objects/Bridges/bridge01.v3o", placement=0))
    root.add(E("contvol", [("rotation", T("1.000 0.000 0.000 0.000 1.000 0.000 0.000 0.000 1.000"))],
               [E("position", [("x", F(0, "%.1f")), ("y", F(0, "%.1f")), ("z", F(20, "%.1f"))]),
                E("extents", [("x", F(200, "%.1f")), ("y", F(100, "%.1f")), ("z", F(20, "%.1f"))])]))
    return root


def lit_house():
    """A house with a chimney and two lamps, for the editor's properties dialog."""
    root = prototype("Lit house", "mod:Models/Houses/Residential/house_lit.v3o", placement=0,
                     terrain=("Building", "Building", "Building"),
                     half="mod:Models/Houses/Residential/house_hbrnd.v3o")
    chimney = child(0, 401, "chimney", "mod:Prototypes/Objects/ObjectChildren/chimney.z4p", (150, 100, 500), burn=1)
    return base_children(root, children=[chimney],
                         lights=[night_only(light(5, 0, (300, 0, 250), 0xffffeecc)),
                                 night_only(light(6, 0, (-300, 0, 250), 0xffccddff))])


def town_house():
    """Free play's town house: the plain house with an outside fire child on each long wall, so that its fires,
    arsonists, earthquakes and short circuits find something of the house to light."""
    root = prototype("Town house", "mod:Models/Houses/Residential/house.v3o", placement=0,
                     terrain=("Building", "Building", "Building"),
                     half="mod:Models/Houses/Residential/house_hbrnd.v3o")
    fires = [E("FireChild", [("Name", "fire%d" % k), ("PosX", F(0)), ("PosY", F(y)), ("PosZ", F(300)),
                             ("InnerRadius", F(100, "%.1f")), ("OuterRadius", F(300, "%.1f")), ("Material", "House"),
                             ("ID", k + 1), ("Inhouse", 0), ("Unlink", 0)],
               [E("SmallFire", [("Effect", "fire_small"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                                ("PosZ", F(0, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                                ("RotZ", F(0, "%.4f"))]),
                E("LargeFire", [("Effect", "fire_large"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                                ("PosZ", F(100, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                                ("RotZ", F(0, "%.4f"))])])
             for k, y in enumerate((-310, 310))]
    return base_children(root, fires=fires)


def blast_object(name, material):
    """Free play's places that explode: a box-sized object whose one fire child burns the material named, its
    outer radius reaching what stands around."""
    root = prototype(name, "mod:Models/Objects/Misc/box.v3o", placement=3)
    fire = E("FireChild", [("Name", "fire0"), ("PosX", F(0)), ("PosY", F(0)), ("PosZ", F(50)),
                           ("InnerRadius", F(30, "%.1f")), ("OuterRadius", F(250, "%.1f")), ("Material", material),
                           ("ID", 1), ("Inhouse", 0), ("Unlink", 0)],
             [E("SmallFire", [("Effect", "fire_small"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                              ("PosZ", F(60, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                              ("RotZ", F(0, "%.4f"))])])
    return base_children(root, fires=[fire])


def physics_crate():
    """The crate that the physics moves: a body of the physics descriptions' crate, at the model's size."""
    root = prototype("Physics crate", "mod:Models/Objects/Misc/crate.v3o", placement=5, flags=4)
    base_children(root, commands=["Pickup"])
    root.add(E("PhysicsObject", [("FileRef", "base:Physics/crate_prop.xml"), ("Enabled", 1),
                                 ("UseAlwayPhysicsGeometry", 0)]))
    return root


def barrel():
    """A barrel of fuel: its fire child explodes when it first burns and leaves a burned spot."""
    root = prototype("Barrel", "mod:Models/Objects/Misc/barrel.v3o", placement=5, flags=4,
                     full="mod:Models/Objects/Misc/barrel_fbrnd.v3o",
                     extra_attrs=[("DirtSpotTexture", "oil01.dds")])
    root.attrs = [(k, 1 if k == "DirtSpot" else v) for k, v in root.attrs]
    fire = E("FireChild", [("Name", "fire0"), ("PosX", F(0)), ("PosY", F(0)), ("PosZ", F(45)),
                           ("InnerRadius", F(20, "%.1f")), ("OuterRadius", F(80, "%.1f")), ("Material", "Fuel"),
                           ("ID", 3), ("Inhouse", 0), ("Unlink", 0)],
             [E("SmallFire", [("Effect", "fire_small"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                              ("PosZ", F(50, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                              ("RotZ", F(0, "%.4f"))]),
              E("LargeFire", [("Effect", "fire_large"), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")),
                              ("PosZ", F(70, "%.4f")), ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")),
                              ("RotZ", F(0, "%.4f"))])])
    base_children(root, fires=[fire])
    root.add(E("Explosion", [("Emitter", "mod:Emitters/boxexplosion.xml")]))
    root.add(E("PhysicsObject", [("FileRef", "base:Physics/barrel_prop.xml"), ("Enabled", 1),
                                 ("UseAlwayPhysicsGeometry", 0)]))
    return root


def soot_cells():
    """The box's soot patch: SOOT_W x SOOT_H cells of 40 bytes (position at 0, normal at 16, u and v at 32)
    just before the box's front face, in the box's frame."""
    out = bytearray()
    for row in range(SOOT_H):
        for column in range(SOOT_W):
            x = -50.0 + 100.0 * column / (SOOT_W - 1)
            z = 100.0 * row / (SOOT_H - 1)
            out += struct.pack("<3ff3ff2f", x, -51.0, z, 0.0, 0.0, -1.0, 0.0, 0.0,
                               column / (SOOT_W - 1), 1.0 - row / (SOOT_H - 1))
    return bytes(out)


def dummy(name, model="mod:Models/Objects/Misc/empty.v3o", extra=()):
    return base_children(prototype(name, model, placement=0, extra_attrs=extra))


def person_part(root, voice, gender, role, squad, material):
    root.attrs += [("Voice", voice), ("Gender", gender), ("Role", role), ("SquadType", squad),
                   ("Material", material), ("AnimalRole", 0)]
    res = root.add(E("Resistance"))
    for i in range(8):
        res.add(E("Type", [("index", i), ("value", (i * 10) % 50)]))
    return root


def civilian():
    root = prototype("Civilian", "mod:Models/Persons/Civil/civilian.v3o", placement=6,
                     terrain=("Road", "Road", "Road"), terrain_class=9)
    base_children(root, animations=[("idle", 1, 1.0), ("blink", 1, 2.0)], defanim="idle")
    return person_part(root, 3, 1, 1, 0, "Person")


def firefighter():
    root = prototype("Firefighter", "mod:" + FIREFIGHTER_MODEL, placement=6,
                     terrain=("Road", "Road", "Road"), terrain_class=10)
    base_children(root, animations=[("run", 1, 2.0)], defanim="idle",
                  commands=unit_commands.FIREFIGHTER)
    return arms_carrier(person_part(root, 7, 0, 2, 1, "Person"))


def car():
    root = prototype("Car", "mod:Models/Vehicles/Civil/car.v3o", placement=4, terrain=("Road", "Road", "Road"),
                     terrain_class=1, extra_attrs=[("Reflection", 1)])
    base_children(root, commands=unit_commands.vehicle_commands(0),
                  lights=[binary_light(light(1, 3, (0, 200, 60), 0xffffffff)),
                          binary_light(light(2, 1, (0, -200, 60), 0xffff2020))])
    root.attrs = [(k, v) for k, v in root.attrs if k != "Reflection"] + [("Reflection", 1)]
    root.attrs += [("Sound", 2), ("Gender", 1), ("TaskType", 0), ("Material", "Car"), ("Driver", ""),
                   ("ResistanceShot", F(0.5)), ("NumPassengers", 3), ("NumTransports", 0),
                   ("SmokeLevelDuration", F(2.0))]
    wheels = root.add(E("Wheels"))
    for i, (x, y, steering) in enumerate(vehicles.wheel_positions(420, 180)):
        wheels.add(child(2, 101 + i, "wheel%d" % i, "mod:Prototypes/Vehicles/Civil/car_wheel01.z4p", (x, y, 30),
                         E("VehicleWheel", [("Steering", steering)])))
    doors = root.add(E("Doors"))
    doors.add(child(3, 110, "door_l", "mod:Prototypes/Vehicles/Civil/car_door01.z4p", (-90, 20, 60),
                    E("Door", [("AxisX", F(0)), ("AxisY", F(0)), ("AxisZ", F(1)), ("OpenAngle", F(70, "%.3f")),
                               ("Type", 0), ("ActionType", 1), ("OpenSound", "door_open"),
                               ("CloseSound", "door_close"), ("GroupId", 1), ("Entrance", 0)])))
    root.add(E("Explosion", [("Wreck", "mod:Models/Objects/Wrecks/wreck01.V3O")]))
    return root


def arms_carrier(root):
    """A unit that lifts an injured person into its arms and carries him: its prototype lists the two clips."""
    animations = next(e for e in root.children if e.name == "animations")
    for name in ("getinjuredup", "putinjuredup"):
        animations.add(E("animation", [("name", name), ("mode", 0), ("speed", F(1.0, "%.1f"))]))
    return root


def door(kind, cid, name, filename, pos, door_type=0, action=0, group=0, entrance=0, axis=(0, 0, 1), angle=90,
         sounds=("", "")):
    return child(kind, cid, name, filename, pos, rotation=FACING_OUT, sub=
                 E("Door", [("AxisX", axis[0]), ("AxisY", axis[1]), ("AxisZ", axis[2]),
                            ("OpenAngle", F(angle, "%.3f")), ("Type", door_type), ("ActionType", action),
                            ("OpenSound", sounds[0]), ("CloseSound", sounds[1]), ("GroupId", group),
                            ("Entrance", entrance)]))


def jumppad_target(position):
    return E("JumppadTarget", [("IsUsed", 1), ("PosX", F(position[0], "%.4f")), ("PosY", F(position[1], "%.4f")),
                               ("PosZ", F(position[2], "%.4f"))] +
             [("m0%d" % i, F(1 if i in (0, 4, 8) else 0, "%.4f")) for i in range(9)])


def shop(name="Shop", terrain="Road Block"):
    """The shop: an entrance at ground height, two revolving doors that open together (group 1) and a sliding
    door with its "open", "close" and "closed" sequences; a ceiling, two walls and a jump-pad target. Its floor
    is one that persons stand and walk on and vehicles do not pass, so that who enters reaches who is inside.
    Free play's house of flats is the same building under its own name (a window jumper stands on it)."""
    root = prototype(name, "mod:Models/OpenHouses/Shop/shop_floor.v3o", placement=0, terrain=(terrain,) * 3)
    base_children(root)
    shop_folder = "mod:Prototypes/OpenHouses/Shop/"
    root.add(E("Ceiling", [], [child(0, 201, "ceiling", shop_folder + "shop_ceiling.z4p", (0, 0, 400))]))
    root.add(E("Walls", [], [child(0, 202, "wall", shop_folder + "shop_wall1.z4p", (0, 400, 0)),
                             child(0, 204, "side wall", shop_folder + "shop_wall2.z4p", (500, 0, 0))]))
    root.add(E("Doors", [], [
        door(3, 203, "entrance", shop_folder + "shop_door1.z4p", (0, -400, 0), entrance=1),
        door(3, 205, "left wing", shop_folder + "shop_door2.z4p", (-330, -400, 0), group=1),
        door(3, 206, "right wing", shop_folder + "shop_door2.z4p", (-220, -400, 0), group=1, angle=-90),
        door(3, 207, "sliding door", shop_folder + "shop_door3.z4p", (300, -400, 0), door_type=1),
    ]))
    root.add(jumppad_target((0, 0, 420)))
    return root


def office(name="Office", terrain="Building"):
    """An office whose entrance lies at height 150: no ground entrance. The flat upstairs is the same building
    on a floor that persons stand and walk on: its upper door is the window a turntable ladder's basket serves."""
    root = prototype(name, "mod:Models/OpenHouses/Office/office_floor.v3o", placement=0, terrain=(terrain,) * 3)
    base_children(root)
    folder = "mod:Prototypes/OpenHouses/Office/"
    root.add(E("Ceiling", [], [child(0, 301, "ceiling", folder + "office_ceiling.z4p", (0, 0, 460))]))
    root.add(E("Walls", [], [child(0, 302, "wall", folder + "office_wall.z4p", (0, 300, 160))]))
    # The door hangs on its hinge at its left edge, half its width left of the opening's middle.
    root.add(E("Doors", [], [door(3, 303, "entrance", folder + "office_door.z4p", (-50, -300, 150), entrance=1)]))
    root.add(jumppad_target((0, 0, 480)))
    return root


def house_light(name, colour):
    return base_children(prototype(name, "mod:Models/Objects/Misc/empty.v3o", placement=0),
                         lights=[light(1, 0, (0, 0, 0), colour)])


def traffic_light():
    root = prototype("Traffic Light", "mod:Models/Objects/Traffic/trafficlight.v3o", placement=1,
                     terrain=("TLRed", "TLRed", "TLRed"))
    return base_children(root, lights=[binary_light(light(1, 5, (0, 0, 280), 0xffff0000)),
                                       binary_light(light(2, 6, (0, 0, 250), 0xffffff00)),
                                       binary_light(light(3, 7, (0, 0, 220), 0xff00ff00))])


def hydrant():
    root = prototype("Hydrant 01", "mod:Models/Objects/Street/hydrant.v3o", placement=1,
                     terrain=("Sidewalk", "Sidewalk", "Sidewalk"))
    return base_children(root)


def physics_file(name, height):
    root = E("Prototype", [("Name", name)])
    root.add(E("PhysicsObject", [("version", "0.1"), ("name", name), ("collMode", 0), ("freezed", 1), ("static", 0),
                                 ("refBody", 0), ("x", T("0.0")), ("y", T("0.0")), ("z", T("0.0")),
                                 ("Enabled", 1), ("UseAlwayPhysicsGeometry", 0)],
               [E("RigidBody", [("name", "body"), ("collMode", 0), ("x", T("0.0")), ("y", T("0.0")),
                                ("z", T("%.1f" % (height / 2)))],
                  [E("Geom", [("class", 1), ("mass", T("70.0")), ("x", T("0.0")), ("y", T("0.0")),
                              ("z", T("0.0")), ("width", T("40.0")), ("height", T("25.0")),
                              ("length", T("%.1f" % height))])])]))
    return root


# file below Prototypes/, the tree, binary or XML
PROTOTYPES = [
    ("Objects/Dummy/missing.z4p", dummy("Missing object"), False),
    ("Persons/Dummy/missing.z4p", dummy("Missing person", "mod:Models/Persons/Civil/civilian.v3o"), False),
    ("Houses/Dummy/missing.z4p", dummy("Missing house"), False),
    ("Vehicles/Dummy/missing.z4p", dummy("Missing vehicle"), False),
    ("OpenHouses/Dummy/missingFloor.z4p", dummy("Missing open house"), False),
    ("Objects/Dummy/arealight.z4p", base_children(prototype("Area Light", "mod:Models/Objects/Misc/empty.v3o",
                                                            placement=0),
                                                  lights=[light(1, 0, (0, 0, 0), 0xffffeecc)]), False),
    ("Objects/Misc/3dcursor.z4p", dummy("3D Cursor", "mod:Models/Objects/Misc/box.v3o"), False),
    ("Objects/Misc/box.z4p", box_prototype(), False),
    ("Objects/Misc/crate.z4p", crate(), False),
    ("Objects/Misc/crate_lid.z4p", dummy("Crate lid", "mod:Models/Objects/Misc/crate_lid.v3o"), False),
    ("Objects/Misc/barrel.z4p", barrel(), False),
    # What the editor's missing-prototype replacer loads first.
    ("Objects/Misc/empty.z4p", dummy("Empty"), False),
    ("Objects/Misc/physicscrate.z4p", physics_crate(), False),
    ("Objects/Misc/sewerblast.z4p", blast_object("Sewer blast", "bombexplosion"), False),
    ("Objects/Misc/gastank.z4p", blast_object("Gas tank", "gasexplosion"), False),
    # Flags 512: the saw and the axe may fell them.
    ("Objects/Trees/tree01.z4p", base_children(prototype("Tree", "mod:Models/Objects/Trees/tree01.V3O", placement=0,
                                                         flags=512)), False),
    ("Objects/Trees/log01.z4p", dummy("Log", "mod:Models/Objects/Trees/log01.V3O"), False),
    ("Objects/Bushes/bush01.z4p", base_children(prototype("Bush", "mod:Models/Objects/Bushes/bush01.V3O", placement=0,
                                                          flags=512)), False),
    ("Objects/Bushes/destroyedbush.z4p", dummy("Destroyed bush", "mod:Models/Objects/Bushes/destroyedbush.V3O"), False),
    ("Objects/Street/hydrant.z4p", hydrant(), True),
    ("Objects/Traffic/trafficlight.z4p", traffic_light(), True),
    ("Houses/Residential/house.z4p",
     base_children(prototype("House", "mod:Models/Houses/Residential/house.v3o", placement=0,
                             terrain=("Building", "Building", "Building"),
                             half="mod:Models/Houses/Residential/house_hbrnd.v3o")), False),
    ("Houses/Residential/house_lit.z4p", lit_house(), False),
    ("Houses/Residential/townhouse.z4p", town_house(), False),
    # A television set: free play's short circuit finds it in an open house by its name ("TV...").
    ("Objects/Misc/tv.z4p", dummy("TV set", "mod:Models/Objects/Misc/tv.v3o"), False),
    ("Objects/ObjectChildren/chimney.z4p", dummy("Chimney", "mod:Models/Houses/Residential/chimney.v3o"), False),
    ("Objects/Bridges/bridge01.z4p", bridge(), False),
    ("Persons/Civil/civilian.z4p", civilian(), False),
    ("Persons/Fire Department/firefighter.z4p", firefighter(), False),
    ("Vehicles/Civil/car.z4p", car(), True),
    ("Vehicles/Civil/car_wheel01.z4p", dummy("Car wheel", "mod:Models/Vehicles/Civil/car_wheel01.v3o"), True),
    ("Vehicles/Civil/car_door01.z4p", dummy("Car door", "mod:Models/Vehicles/Civil/car_door01.v3o"), True),
    ("OpenHouses/Shop/shop_floor.z4p", shop(), False),
    ("OpenHouses/Flats/flats_floor.z4p", shop("Flats"), False),
    ("OpenHouses/Shop/shop_ceiling.z4p", dummy("Shop ceiling", "mod:Models/OpenHouses/Shop/shop_ceiling.v3o"), False),
    ("OpenHouses/Shop/shop_wall1.z4p", dummy("Shop wall", "mod:Models/OpenHouses/Shop/shop_wall1.v3o"), False),
    ("OpenHouses/Shop/shop_door1.z4p", dummy("Shop door", "mod:Models/OpenHouses/Shop/shop_door1.v3o"), False),
    ("OpenHouses/Shop/shop_wall2.z4p", dummy("Shop side wall", "mod:Models/OpenHouses/Shop/shop_wall2.v3o"), False),
    ("OpenHouses/Shop/shop_door2.z4p", dummy("Shop wing", "mod:Models/OpenHouses/Shop/shop_door2.v3o"), False),
    ("OpenHouses/Shop/shop_door3.z4p", dummy("Shop sliding door", "mod:Models/OpenHouses/Shop/shop_door3.v3o"),
     False),
    ("OpenHouses/Office/office_floor.z4p", office(), False),
    ("OpenHouses/Upstairs/upstairs_floor.z4p", office("Upstairs flat", "Road Block"), False),
    ("OpenHouses/Office/office_ceiling.z4p",
     dummy("Office ceiling", "mod:Models/OpenHouses/Office/office_ceiling.v3o"), False),
    ("OpenHouses/Office/office_wall.z4p", dummy("Office wall", "mod:Models/OpenHouses/Office/office_wall.v3o"), False),
    ("OpenHouses/Office/office_door.z4p", dummy("Office door", "mod:Models/OpenHouses/Office/office_door.v3o"), False),
    ("Objects/Misc/bench_seat.z4p", dummy("Bench seat", "mod:Models/Objects/Misc/bench_seat.v3o"), False),
    ("Objects/Dummy/houselight.z4p", house_light("House light", 0xffffe0a0), False),
    ("Objects/Dummy/houselight2.z4p", house_light("House light 2", 0xffa0c0ff), False),
    # A particle prototype: its model name is the effect's.
    ("Objects/Particles/smoke.z4p", dummy("Smoke", "SmokeGrenade", extra=[("isparticle", 1)]), False),
    # Free play's gas cloud over a destroyed contaminating vehicle and its drifting radioactive cloud.
    ("Objects/Particles/gas01.z4p", dummy("Gas", "SmokeGrenade", extra=[("isparticle", 1)]), False),
    ("Objects/Particles/contam4.z4p", dummy("Contamination cloud", "SmokeGrenade", extra=[("isparticle", 1)]), False),
    # A vehicle superstructure part (the folder comes from "_super" in the name).
    ("Vehicles/Civil/car_super01.z4p", dummy("Roof rack", "mod:Models/Objects/Misc/box.v3o"), False),
    ("Persons/PersonPhysics.z4p", physics_file("PersonPhysics", 180), False),
    ("Persons/PersonChildPhysics.z4p", physics_file("PersonChildPhysics", 120), False),
]


# ---------------------------------------------------------------- persons: roles, equipment, hoses


# The clips the actions start on laid equipment (data_make_equipment.py writes the equipment's models).
EQUIPMENT_CLIPS = equipment.CLIPS

# The person models of the roles: file, colour.
ROLE_PERSON_MODELS = [
    ("Models/Persons/Ambulance/doctor.v3o", (0.9, 0.9, 0.9, 1.0)),
    ("Models/Persons/Ambulance/paramedics.v3o", (0.9, 0.5, 0.1, 1.0)),
    ("Models/Persons/Ambulance/paramedic.v3o", (0.9, 0.5, 0.1, 1.0)),
    ("Models/Persons/Police/policeman.v3o", (0.1, 0.3, 0.1, 1.0)),
    ("Models/Persons/Fire Department/diver.v3o", (0.1, 0.1, 0.1, 1.0)),
    ("Models/Persons/Gangster/gangster.v3o", (0.3, 0.1, 0.3, 1.0)),
    ("Models/Persons/Police/dogleader.v3o", (0.1, 0.3, 0.2, 1.0)),
    ("Models/Persons/Animals/rescuedog.v3o", (0.5, 0.35, 0.2, 1.0)),
    ("Models/Persons/Animals/sheep.v3o", (0.95, 0.95, 0.9, 1.0)),
    ("Models/Persons/Animals/seagull.v3o", (0.9, 0.9, 0.95, 1.0)),
    ("Models/Persons/Animals/polarbear.v3o", (1.0, 1.0, 1.0, 1.0)),
    ("Models/Persons/Animals/wolf.v3o", (0.45, 0.45, 0.5, 1.0)),
    ("Models/Persons/THW/engineer.v3o", (0.1, 0.2, 0.6, 1.0)),
]

# The rescue dog's model carries its own "bark", which marks the dog.
ROLE_PERSON_SEQUENCES = {"Models/Persons/Animals/rescuedog.v3o": "bark"}

# The roles' own skeletal sequences: the sheep's second rest, the seagull's flight, the attacks, the
# stretcher team's setting down, which marks the team (their prototypes list them as animations).
ROLE_PERSON_SKELETAL = {"Models/Persons/Ambulance/paramedics.v3o": ["paramedicput"],
                        "Models/Persons/Animals/sheep.v3o": ["idle2"],
                        "Models/Persons/Animals/seagull.v3o": ["flying", "gliding"],
                        "Models/Persons/Animals/polarbear.v3o": ["attack"],
                        "Models/Persons/Animals/wolf.v3o": ["attack"],
                        # The free-play dog shares the rescue dog's model and bites when it turns rabid.
                        "Models/Persons/Animals/rescuedog.v3o": ["attack"]}
for _file, _names in PERSON_MODEL_SEQUENCES.items():
    ROLE_PERSON_SKELETAL.setdefault(_file, []).extend(_names)

for _file, _colour in ROLE_PERSON_MODELS:
    MODELS[_file] = (lambda colour, own, more, kind, animal: lambda: make_person(HAND_BONES, colour, own, more, kind,
                                                                                 animal))(
        _colour, ROLE_PERSON_SEQUENCES.get(_file), ROLE_PERSON_SKELETAL.get(_file, []),
        None if "/Animals/" in _file else persons.kind_of_model(_file), animals.animal_of_model(_file))


def role_person(name, model, voice, gender, role, squad, commands=(), animations=(), animal=0,
                resistance=(0, 10, 20, 30, 40, 0, 10, 20)):
    root = prototype(name, model, placement=6, terrain=("Road", "Road", "Road"),
                     terrain_class=10 if role == 2 else (13 if role == 5 else 9))
    base_children(root, animations=[("idle", 1, 1.0)] + list(animations), defanim="idle", commands=list(commands))
    root.attrs += [("Voice", voice), ("Gender", gender), ("Role", role), ("SquadType", squad),
                   ("Material", "Person"), ("AnimalRole", animal)]
    res = root.add(E("Resistance"))
    for i, value in enumerate(resistance):
        res.add(E("Type", [("index", i), ("value", value)]))
    return root


PARAMEDICS = "mod:Models/Persons/Ambulance/paramedics.v3o"
PROTOTYPES_PERSONS = [
    ("Persons/Ambulance/doctor.z4p",
     role_person("Doctor", "mod:Models/Persons/Ambulance/doctor.v3o", 5, 0, 2, 3, unit_commands.DOCTOR,
                 [("kneel", 0, 0.8)])),
    ("Persons/Ambulance/paramedics.z4p",
     role_person("Paramedics", PARAMEDICS, 6, 0, 2, 3, unit_commands.PARAMEDICS,
                 [("paramedicput", 0, 1.0), ("paramedicget", 0, 1.0)])),
    ("Persons/Ambulance/paramedicsinjured.z4p",
     role_person("Paramedics with injured", PARAMEDICS, 6, 0, 2, 3, unit_commands.PARAMEDICS_WITH_INJURED,
                 [("paramedicput", 0, 1.0), ("paramedicget", 0, 1.0)])),
    ("Persons/Ambulance/paramedics_single.z4p",
     role_person("Paramedic", "mod:Models/Persons/Ambulance/paramedic.v3o", 6, 0, 2, 3,
                 unit_commands.PARAMEDIC)),
    ("Persons/Police/policeman.z4p",
     role_person("Police officer", "mod:Models/Persons/Police/policeman.v3o", 8, 0, 2, 2,
                 unit_commands.POLICE_OFFICER)),
    ("Persons/Fire Department/diver.z4p",
     role_person("Diver", "mod:Models/Persons/Fire Department/diver.v3o", 7, 0, 2, 1,
                 unit_commands.DIVER)),
    ("Persons/Gangster/gangster.z4p",
     role_person("Gangster", "mod:Models/Persons/Gangster/gangster.v3o", 4, 0, 3, 0, [])),
    ("Persons/Police/dogleader.z4p",
     role_person("Dog leader", "mod:Models/Persons/Police/dogleader.v3o", 8, 1, 2, 3,
                 unit_commands.DOG_LEADER)),
    ("Persons/Animals/rescuedog.z4p",
     role_person("Rescue dog", "mod:Models/Persons/Animals/rescuedog.v3o", -1, 3, 2, 2, [],
                 [("bark", 0, 1.0)], animal=13)),
    ("Persons/Animals/sheep.z4p",
     role_person("Sheep", "mod:Models/Persons/Animals/sheep.v3o", -1, 3, 5, 0, [], [("idle2", 1, 1.0)],
                 animal=2)),
    ("Persons/Animals/seagull.z4p",
     role_person("Seagull", "mod:Models/Persons/Animals/seagull.v3o", -1, 3, 5, 0, [],
                 [("flying", 1, 1.0), ("gliding", 1, 1.0)], animal=9)),
    ("Persons/Animals/polarbear.z4p",
     role_person("Polar bear", "mod:Models/Persons/Animals/polarbear.v3o", -1, 3, 5, 0, [], [("attack", 0, 1.0)],
                 animal=12)),
    ("Persons/Animals/wolf.z4p",
     role_person("Wolf", "mod:Models/Persons/Animals/wolf.v3o", -1, 3, 5, 0, [], [("attack", 0, 1.0)], animal=4)),
    # The technical relief's engineer, who repairs and rides the lift-arm helicopter's arm, and the place a
    # floating load takes on board the fire boat.
    ("Persons/THW/engineer.z4p",
     role_person("Engineer", "mod:Models/Persons/THW/engineer.v3o", 8, 0, 2, 4,
                 unit_commands.ENGINEER)),
    ("Persons/Civil/fmb_dummy.z4p",
     role_person("Fire boat load", "mod:Models/Persons/Civil/civilian.v3o", -1, 0, 1, 0, [])),
]

def passer_by_model(prototype_file):
    """Each passer-by his own look: a model of his prototype's name with the civilian's clips."""
    return "Models/Persons/Civil/" + prototype_file.rsplit(".", 1)[0] + ".v3o"


# The passers-by that free play's incidents choose by their prototypes' names (file, name, gender; the
# window jumper is made from any of the files), a street dog and a gangster who steals parked cars.
CIVIL_PASSERS_BY = [
    ("civildocker01.z4p", "Civil Docker 01", 0), ("civilman01.z4p", "Civil Man 01", 0),
    ("civiliman01_red.z4p", "Civil Man 01 Red", 0), ("civiliman01_white.z4p", "Civil Man 01 White", 0),
    ("civiliman01_white2.z4p", "Civil Man 01 White 2", 0), ("civiliman02_blue.z4p", "Civil Man 02 Blue", 0),
    ("civiliman02_silver.z4p", "Civil Man 02 Silver", 0), ("civiliman03_green.z4p", "Civil Man 03 Green", 0),
    ("civiliman03_grey.z4p", "Civil Man 03 Grey", 0), ("civiliman03_red.z4p", "Civil Man 03 Red", 0),
    ("civiliman04.z4p", "Civil Man 04", 0), ("civilwoman03_blue.z4p", "Civil Woman 03 Blue", 1),
    ("civilwoman03_grey.z4p", "Civil Woman 03 Grey", 1), ("civilwoman03_red.z4p", "Civil Woman 03 Red", 1),
    ("civilwoman03_white.z4p", "Civil Woman 03 White", 1), ("civilwoman06_red.z4p", "Civil Woman 06 Red", 1),
    ("civilwoman06_yellow.z4p", "Civil Woman 06 Yellow", 1), ("civilworker01.z4p", "Civil Worker 01", 0),
    ("streetracer02.z4p", "Street Racer 02", 0), ("streetracer03.z4p", "Street Racer 03", 0),
    ("civilminister01.z4p", "Civil Minister", 0), ("civilwoman02_red.z4p", "Civil Woman 02 Red", 1),
]
PROTOTYPES_PERSONS += [("Persons/Civil/" + f, role_person(name, "mod:" + passer_by_model(f), 3, gender, 1, 0,
                                                          [], [("blink", 1, 2.0)]))
                       for f, name, gender in CIVIL_PASSERS_BY]
PROTOTYPES_PERSONS += [
    ("Persons/Animals/dog01.z4p",
     role_person("Dog 01", "mod:Models/Persons/Animals/rescuedog.v3o", -1, 3, 5, 0, [],
                 [("bark", 0, 1.0), ("attack", 0, 1.0)],
                 animal=13)),
    ("Persons/Gangster/gangster02.z4p",
     role_person("Gangster 02", "mod:Models/Persons/Gangster/gangster02.v3o", 4, 0, 1, 0, [])),
]
for _f, _, _ in CIVIL_PASSERS_BY:
    MODELS[passer_by_model(_f)] = (lambda kind: lambda: make_person(HAND_BONES, own_sequence="blink",
                                                                    sequences=CIVILIAN_SEQUENCES, kind=kind))(
        persons.kind_of_model(passer_by_model(_f)))
MODELS["Models/Persons/Gangster/gangster02.v3o"] = lambda: make_person(HAND_BONES, kind="gangster02")



def mark_arms_carriers(table):
    """The prototypes of the models that carry in their arms list the two clips, played once."""
    for path, root in table:
        if root.attrs and any(("ModelName", "mod:" + model) in root.attrs for model in ARMS_CARRIER_MODELS):
            arms_carrier(root)


mark_arms_carriers(PROTOTYPES_PERSONS)

THROWN_OBJECTS = [("Objects/Equipment/bottle.z4p", "Molotov", "mod:Models/Objects/Equipment/bottle.V3O"),
                  ("Objects/Equipment/demonstr_brick01.z4p", "Stone",
                   "mod:Models/Objects/Equipment/demonstr_brick01.v3o"),
                  ("Objects/Equipment/flashgrenade.z4p", "Flash grenade",
                   "mod:Models/Objects/Equipment/flashgrenade.V3O")]

# The persons' screen icons and the hose's texture: small solid pictures.
PERSON_TEXTURES = [
    ("Textures/contam_atomic.dds", (240, 220, 20, 255)),
    ("Textures/contam_chemical.dds", (40, 200, 40, 255)),
    ("Textures/contam_biologic.dds", (200, 40, 40, 255)),
    ("Textures/escape_person.dds", (250, 120, 0, 255)),
    ("Textures/firehose.dds", (230, 225, 200, 255)),
]


def write_person_data():
    for path, root in PROTOTYPES_PERSONS:
        write("Prototypes/" + path, xml_document(root))
    stretcher = base_children(prototype("Stretcher", "mod:Models/Objects/Equipment/stretcher.v3o", placement=1),
                              commands=["Pickup"])
    write("Prototypes/Objects/Equipment/stretcher.z4p", xml_document(stretcher))
    # The jump pad: folded as it is laid ("blowup" inflates it), and inflated ("fall" when a person lands);
    # the inflated one's name makes its objects jump pads.
    folded = base_children(prototype("Jumppad", "mod:Models/Objects/Equipment/jumppad01.V3O", placement=1),
                           animations=[("blowup", 0, 1.0)])
    write("Prototypes/Objects/Equipment/jumppad01.z4p", xml_document(folded))
    inflated = base_children(prototype("Jump Pad 02", "mod:Models/Objects/Equipment/jumppad02.V3O", placement=1),
                             animations=[("fall", 0, 1.0), ("blownup", 0, 1.0), ("packup", 0, 1.0)])
    write("Prototypes/Objects/Equipment/jumppad02.z4p", xml_document(inflated))
    # The scout's laptop as it stands set up on the ground ("open" unfolds it).
    laptop = base_children(prototype("Scout laptop", "mod:Models/Objects/Equipment/scoutlaptop01.V3O", placement=1),
                           animations=[("open", 0, 1.0)])
    write("Prototypes/Objects/Equipment/scoutlaptop01.z4p", xml_document(laptop))
    # The engineer's tool bag, set down beside him while he repairs, and the diver's buoy over sunken debris.
    bag = base_children(prototype("Tool bag", "mod:Models/Objects/Equipment/thwbag.V3O", placement=1))
    write("Prototypes/Objects/Equipment/thwbag.z4p", xml_document(bag))
    buoy = base_children(prototype("Buoy", "mod:Models/Objects/Misc/buoy01.v3o", placement=1))
    write("Prototypes/Objects/Misc/buoy01.z4p", xml_document(buoy))
    # The flag a unit leaves where it sends the people to.
    flag = base_children(prototype("Starter flag", "mod:Models/Objects/Equipment/starterflag.V3O", placement=1))
    write("Prototypes/Objects/Equipment/starterflag.z4p", xml_document(flag))
    # The doctor's case as it stands beside a patient ("opening" and "closing" the lid).
    case = base_children(prototype("Medical case", "mod:Models/Objects/Equipment/kvcase.V3O", placement=1),
                         animations=[("opening", 0, 1.0), ("closing", 0, 1.0)])
    write("Prototypes/Objects/Equipment/kvcase.z4p", xml_document(case))
    # Equipment laid down on the ground, one prototype per piece (the jump pad's, the flash grenade's,
    # the tool bag's and the case's are above and in the thrown objects).
    for name, model in (("fireextinguisher", "fireextinguisher.V3O"), ("jawsoflife", "jawsoflife.V3O"),
                        ("chainsaw", "chainsaw.V3O"), ("roadblock", "roadblock.V3O"), ("gun", "gun.V3O"),
                        ("rifle", "rifle.V3O"), ("firehose01", "firehose01.V3O"), ("fireaxe", "fireaxe.V3O")):
        loose = base_children(prototype(name, "mod:Models/Objects/Equipment/" + model, placement=1),
                              animations=[(clip, 0, 1.0) for clip in EQUIPMENT_CLIPS.get(model, [])])
        write("Prototypes/Objects/Equipment/%s.z4p" % name, xml_document(loose))
    # The road block as it stands set up across a road (the one above rolls it out: "rollout").
    standing = base_children(prototype("Road block", "mod:Models/Objects/Equipment/roadblock.V3O", placement=2))
    write("Prototypes/Objects/Equipment/roadblock02.z4p", xml_document(standing))
    # What the gangsters throw: the molotov's bottle and the stone, bodies the physics moves, small
    # enough (the 10-unit crate) to leave the thrower's hand without touching him; not flagged to
    # rest, so that the physics' settling after a start or a load does not stop one in flight.
    for path, name, model in THROWN_OBJECTS:
        thrown = base_children(prototype(name, model, placement=5, flags=4))
        thrown.add(E("PhysicsObject", [("FileRef", "base:Physics/crate.xml"), ("Enabled", 1),
                                       ("UseAlwayPhysicsGeometry", 0), ("freezed", 0)]))
        write("Prototypes/" + path, xml_document(thrown))
    for path, colour in PERSON_TEXTURES:
        write(path, fx.dds_rgba32(8, 8, lambda x, y, c=colour: c))


# The vehicles' unit-number badge: a white digit from a 3 x 5 pattern on a clear ground, and the
# voice icon, a light bar with a mouth-shaped gap.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def write_vehicle_badges():
    for d, pattern in enumerate(DIGITS):
        write("Textures/number%d.dds" % d, fx.dds_rgba32(8, 16, lambda x, y, p=pattern: (
            255, 255, 255, 255 if 1 <= x <= 6 and 3 <= y <= 12 and p[(y - 3) // 2 * 3 + (x - 1) // 2] == "1" else 0)))
    write("Textures/voice_vehicle.dds", fx.dds_rgba32(64, 16, lambda x, y: (
        255, 255, 255, 0 if 24 <= x <= 40 and 6 <= y <= 9 else 255)))


# ---------------------------------------------------------------- vehicles of the small map

MODELS["Models/Persons/Civil/civildeliveryman.v3o"] = lambda: make_person(
    HAND_BONES, colour=(0.55, 0.35, 0.15, 1.0), sequences=CIVILIAN_SEQUENCES, kind="civildeliveryman")

CAR_WHEEL = "mod:Prototypes/Vehicles/Civil/car_wheel01.z4p"
TRAIN_WHEEL = "mod:Prototypes/Vehicles/Train/train_wheel01.z4p"


def add_doors(root, doors):
    """The vehicle's doors, given as (id, name, file, offset, action type), hinged about z."""
    door_list = root.add(E("Doors"))
    for cid, door_name, filename, offset, action in doors:
        door_list.add(child(3, cid, door_name, filename, offset,
                            E("Door", [("AxisX", F(0)), ("AxisY", F(0)), ("AxisZ", F(1)),
                                       ("OpenAngle", F(80, "%.3f")), ("Type", 0), ("ActionType", action),
                                       ("OpenSound", ""), ("CloseSound", ""), ("GroupId", 0), ("Entrance", 0)])))


def unit_doors(length=440, width=180, rear=True):
    """A squad vehicle's doors for add_doors: the crew's door at the cab (person, 2), the equipment locker on
    the left side (1) and, unless rear is off, the rear door (special, 3), on a body of the length and width
    centred on the origin along x."""
    side = -(width / 2 + 2)
    doors = [(110, "door_l", CAR_DOOR, (length / 4, side, 60), 2),
             (111, "locker", CAR_DOOR, (-length / 8, side, 80), 1)]
    if rear:
        doors.append((112, "rear door", CAR_DOOR, (-(length / 2 + 2), 0, 60), 3))
    return doors


def vehicle(name, model, task_type, size, passengers=2, transports=0, driver="", smoke=2.0, sound=2,
            terrain_class=1, wheel=CAR_WHEEL, doors=(), wreck=""):
    """A vehicle prototype: four wheels (the front ones steer) at the corners of its body along x, the doors
    given as (id, name, offset, action type), a fire of car material."""
    root = prototype(name, model, placement=4, terrain=("Road", "Road", "Road"), terrain_class=terrain_class)
    base_children(root, commands=unit_commands.vehicle_commands(task_type))
    root.attrs += [("Sound", sound), ("Gender", 1), ("TaskType", task_type), ("Material", "Car"),
                   ("Driver", driver), ("ResistanceShot", F(0.5)), ("NumPassengers", passengers),
                   ("NumTransports", transports), ("SmokeLevelDuration", F(smoke))]
    wheels = root.add(E("Wheels"))
    x, y = size[0] / 2 - 80, size[1] / 2
    for i, (wx, wy) in enumerate([(x, -y), (x, y), (-x, -y), (-x, y)]):
        wheels.add(child(2, 101 + i, "wheel%d" % i, wheel, (wx, wy, 30),
                         E("VehicleWheel", [("Steering", 1 if wx > 0 else 0)])))
    add_doors(root, doors)
    if wreck:
        root.add(E("Explosion", [("Wreck", wreck)]))
    return root


CAR_DOOR = "mod:Prototypes/Vehicles/Civil/car_door01.z4p"
BUS_DOOR = "mod:Prototypes/Vehicles/Civil/bus_door01.z4p"

# file below Prototypes/, the tree
VEHICLE_PROTOTYPES = [
    ("Vehicles/Police/police.z4p",
     vehicle("Police car", "mod:Models/Vehicles/Police/police.v3o", 14, (440, 180), smoke=1.5, transports=2,
             doors=[(110, "door_l", CAR_DOOR, (60, -92, 40), 2)], wreck="mod:Models/Objects/Wrecks/wreck01.V3O")),
    ("Vehicles/Fire Department/asf.z4p",
     vehicle("ASF", "mod:Models/Vehicles/TEC/asf.v3o", 4, (700, 250), passengers=3, terrain_class=2,
             doors=[(110, "door_l", CAR_DOOR, (250, -127, 60), 2), (111, "locker", CAR_DOOR, (-100, -127, 80), 1),
                    (112, "tow bar", CAR_DOOR, (-350, 0, 40), 3)])),
    ("Vehicles/Civil/taxi.z4p",
     vehicle("Taxi", "mod:Models/Vehicles/Civil/taxi.v3o", 25, (430, 180), passengers=1,
             doors=[(110, "door_r", CAR_DOOR, (-20, 92, 40), 2)])),
    ("Vehicles/Civil/bus.z4p",
     vehicle("Bus", "mod:Models/Vehicles/Civil/bus.v3o", 26, (1100, 250), passengers=8, terrain_class=2,
             doors=[(110, "front door", BUS_DOOR, (420, -127, 20), 2), (111, "rear door", BUS_DOOR,
                                                                         (-150, -127, 20), 2)])),
    ("Vehicles/Civil/deliverycar.z4p",
     vehicle("Delivery car", "mod:Models/Vehicles/Civil/deliverycar.v3o", 27, (520, 200), passengers=1,
             driver="Persons/Civil/civildeliveryman.z4p", doors=[(110, "door_l", CAR_DOOR, (150, -102, 40), 2)])),
    ("Vehicles/Train/locomotive.z4p",
     vehicle("Locomotive", "mod:Models/Vehicles/Train/locomotive.v3o", 0, (1400, 300), passengers=1, smoke=3.0,
             sound=-1, terrain_class=4, wheel=TRAIN_WHEEL, doors=[vehicles.crew_door(1400, 300)])),
    ("Vehicles/Train/waggon.z4p",
     vehicle("Waggon", "mod:Models/Vehicles/Train/waggon.v3o", 0, (1400, 300), passengers=0, smoke=3.0,
             sound=-1, terrain_class=4, wheel=TRAIN_WHEEL)),
]


def write_vehicle_data():
    for path, root in VEHICLE_PROTOTYPES:
        write("Prototypes/" + path, xml_document(root))
    for path, name, model in [("Vehicles/Civil/bus_door01.z4p", "Bus door", "mod:Models/Vehicles/Civil/bus_door01.v3o"),
                              ("Vehicles/Train/train_wheel01.z4p", "Train wheel",
                               "mod:Models/Vehicles/Train/train_wheel01.v3o")]:
        write("Prototypes/" + path, xml_document(dummy(name, model)))
    deliveryman = role_person("Delivery man", "mod:Models/Persons/Civil/civildeliveryman.v3o", 3, 0, 1, 0, [],
                              [(s, 0, 1.0) for s in CIVILIAN_SEQUENCES])
    write("Prototypes/Persons/Civil/civildeliveryman.z4p", xml_document(deliveryman))


# ---------------------------------------------------------------- sounds and textures

def silent_wav(seconds=1, rate=22050):
    samples = b"\0\0" * (rate * seconds)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt +
            b"data" + struct.pack("<I", len(samples)) + samples)


def area_textures():
    """The map areas' textures: the detail polygons' detail texture and gravel, the decals' arrow and stain."""
    def noise(size, base, spread, seed):
        return [[tuple(max(0, min(255, c + ((x * 37 + y * 91 + seed * 13) % spread) - spread // 2)) for c in base)
                 for x in range(size)] for y in range(size)]
    write("Textures/Detailpoly/detail.tga", fx.tga(64, 64, noise(64, (128, 128, 128), 60, 1)))
    write("Textures/Detailpoly/gravel.tga", fx.tga(64, 64, noise(64, (150, 140, 120), 90, 2)))
    arrow = [[(240, 220, 40, 255 if abs(x - 16) < (8 if y > 16 else y // 2) else 0) for x in range(32)]
             for y in range(32)]
    write("Textures/Decals/arrow.tga", fx.tga(32, 32, arrow, components=4))
    stain = [[(60, 40, 30, max(0, 200 - 12 * int(((x - 16) ** 2 + (y - 16) ** 2) ** 0.5))) for x in range(32)]
             for y in range(32)]
    write("Textures/Decals/stain.tga", fx.tga(32, 32, stain, components=4))


def terrain_textures():
    """The ground textures of the terrain types (GROUND_TEXTURES): 64 x 64, seamless, flat colours with a soft
    grain, slabs or furrows, readable from the strategy camera."""
    size = 64

    def lattice(x, y, seed):
        h = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xffffffff
        h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
        return ((h ^ (h >> 16)) & 0xffff) / 65535.0

    def smooth(x, y, cell, seed):
        # Value noise on a lattice of cell texels that wraps at the texture's edge.
        n = size // cell
        gx, gy = x / cell, y / cell
        x0, y0 = int(gx), int(gy)
        fx_, fy_ = gx - x0, gy - y0
        fx_, fy_ = fx_ * fx_ * (3 - 2 * fx_), fy_ * fy_ * (3 - 2 * fy_)
        a, b = lattice(x0 % n, y0 % n, seed), lattice((x0 + 1) % n, y0 % n, seed)
        c, d = lattice(x0 % n, (y0 + 1) % n, seed), lattice((x0 + 1) % n, (y0 + 1) % n, seed)
        return (a * (1 - fx_) + b * fx_) * (1 - fy_) + (c * (1 - fx_) + d * fx_) * fy_

    def picture(shade):
        return [[tuple(max(0, min(255, int(round(c)))) for c in shade(x, y)) for x in range(size)]
                for y in range(size)]

    def grain(base, x, y, seed, coarse, fine):
        v = coarse * (smooth(x, y, 16, seed) - 0.5) + fine * (lattice(x, y, seed + 7) - 0.5)
        return [c * (1.0 + v) for c in base]

    looks = {
        "grass": lambda x, y: grain((86, 128, 54), x, y, 1, 0.35, 0.25),
        "asphalt": lambda x, y: grain((78, 79, 84), x, y, 2, 0.12, 0.22),
        "pavement": lambda x, y: [c * (0.78 if x % 32 == 0 or y % 32 == 0 else 1.0)
                                  for c in grain((158, 152, 144), x, y, 3, 0.10, 0.12)],
        "dirt": lambda x, y: grain((118, 94, 66), x, y, 4, 0.40, 0.20),
        "field": lambda x, y: [c * (0.86 + 0.14 * math.cos(2 * math.pi * y / 8))
                               for c in grain((156, 134, 72), x, y, 5, 0.25, 0.15)],
        "forestfloor": lambda x, y: [a * (1 - m) + b * m for a, b, m in
                                     zip(grain((64, 78, 42), x, y, 6, 0.30, 0.25), (92, 70, 44),
                                         [max(0.0, smooth(x, y, 8, 9) - 0.55) * 1.6] * 3)],
        "gravel": lambda x, y: grain((140, 133, 120), x, y, 7, 0.15, 0.45),
    }
    for name in sorted(looks):
        write("Textures/Terrain/%s.tga" % name, fx.tga(size, size, picture(looks[name])))
    # The terrain's detail up close: grey around 128 (it doubles what it multiplies), grains and clods.
    write("Textures/Terrain/detail.tga", fx.tga(size, size, picture(
        lambda x, y: [128.0 * (1.0 + 0.16 * (smooth(x, y, 8, 11) - 0.5) + 0.2 * (lattice(x, y, 12) - 0.5))] * 3)))


def main():
    write("Specs/terrain.xml", terrain_file())
    terrain_textures()
    write("Specs/materials.xml", materials_file())
    write("Specs/animationinfo.xml", animationinfo_file())
    write("Specs/missioninfos.xml", missioninfos_file())
    write("Specs/protoprecache.xml", precache_file())
    for path, make in MODELS.items():
        write(path, make())
    vehicles.write_models(write)
    equipment.write_models(write)
    for path, text in houses.models().items():
        write(path, text)
    # The time gradient and the highlight texture the scene loads come from data_make_gfx.py,
    # whose lighting reads them; the fire loops come from data_make_audio.py.
    # The objects' destruction and splash sounds, silent.
    for i in range(1, 7):
        write("Audio/fx/destruction/explosion0%d.wav" % i, silent_wav())
    write("Audio/fx/vehicles/watersplash01.wav", silent_wav())
    # The thrown objects' sounds: the flash grenade's bang and the molotov's burst, silent.
    write("Audio/fx/equipment/Stungrenade01.wav", silent_wav())
    write("Audio/fx/destruction/molotov01.wav", silent_wav())
    # The repair's garage noise, the diver going down, the wheel loader's shovel and the jump pad packed up.
    write("Audio/fx/misc/garage.wav", silent_wav())
    write("Audio/fx/misc/godown01.wav", silent_wav())
    write("Audio/fx/vehicles/caterpillar02.wav", silent_wav())
    write("Audio/fx/equipment/Cushion02.wav", silent_wav())
    # The fist fight's two loops, the railway crossing's bell and barrier, and the shot.
    write("Audio/fx/misc/fistFight01.wav", silent_wav())
    write("Audio/fx/misc/fistFight02.wav", silent_wav())
    write("Audio/fx/misc/railcrossing01.wav", silent_wav())
    write("Audio/fx/misc/gate01.wav", silent_wav())
    write("Audio/fx/equipment/Shot01.wav", silent_wav())
    # The fire children's default soot texture: black, fading out to the edge.
    smut = [[(0, 0, 0, int(max(0, 255 - 80 * max(abs(x - 3.5), abs(y - 3.5))))) for x in range(8)] for y in range(8)]
    write("Textures/Smut/dummysmut.tga", fx.tga(8, 8, smut, components=4))
    # The fire objects' own soot texture, the water jets' stream, the barrel's oil spot, the burned spots
    # and the prints of feet and tyres.
    write("Textures/Smut/black.dds", fx.dds_rgba32(16, 16, lambda x, y: (20, 16, 12, 255)))
    # The water jets ask for the stream by its name without an extension: the same picture under both names.
    stream = fx.dds_rgba32(32, 16, lambda x, y: (190, 215, 255, 255 - abs(y * 2 - 15) * 16))
    write("Textures/wstream.dds", stream)
    write("Textures/wstream", stream)
    write("Textures/DirtSpots/oil01.dds", fx.dds_rgba32(32, 32, lambda x, y: (
        25, 22, 20, max(0, 255 - int(16 * ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5)))))
    for i in (1, 2, 3):
        write("Textures/burned_spot0%d.dds" % i, fx.dds_rgba32(32, 32, lambda x, y, i=i: (
            30 + 5 * i, 28, 24, max(0, 255 - int((14 + i) * ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5)))))
    write("Textures/footsteps.tga", fx.tga(16, 32, [[(40, 35, 30, 200 if (x - 5 - 6 * (y // 16)) ** 2 +
                                                      (y % 16 - 8) ** 2 < 12 else 0) for x in range(16)]
                                                    for y in range(32)], components=4))
    write("Textures/skidmarks.tga", fx.tga(16, 32, [[(30, 30, 30, 180 if x in (2, 3, 12, 13) else 0)
                                                     for x in range(16)] for _ in range(32)], components=4))
    # The lights' default light map, corona and lit-polygon texture come from data_make_gfx.py,
    # whose light objects draw them.
    area_textures()
    for path, root, binary in PROTOTYPES + houses.prototypes(sys.modules[__name__]):
        name = "mod:Prototypes/" + path
        write("Prototypes/" + path, binary_document(name, root) if binary else xml_document(root))
    write("Prototypes/Objects/Misc/box.smu", soot_cells())
    write_person_data()
    write_vehicle_badges()
    write_vehicle_data()
    # animationinfo.xml is one of the files the integrity key covers.
    if all(xmlkey.find(os.path.join(BASE, "Specs"), name) for name in xmlkey.FILES):
        xmlkey.write_key()


if __name__ == "__main__":
    main()
