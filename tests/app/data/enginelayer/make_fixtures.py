#!/usr/bin/env python3
"""Writes the engine-layer test fixtures beside this script.

town.v3d: a 2000 x 2000 ground at z = 0 (surface Grass, user data "grass"), a platform at
z = 100 over x, y in [200, 400] (surface Stone, no user data), a wall at x = -600 (surface Mud,
user data "mudx" that names no file), the sun (key "SUN"), a lamp, and five entities in this
order: crate (box model), victim, plain, game (GameEntity_cl) and remover (a test class that
removes the victim while it is placed). Also box.v3o, box.dds and ground.tga (copied from the
engine's fixtures) and the pictures of the gamma-ramp tests.
Run: python3 tests/app/data/enginelayer/make_fixtures.py
"""
import os
import shutil
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "devtools"))
import engine_make_fixtures as emf  # noqa: E402


def quad(lo, hi, z):
    return [(lo[0], lo[1], z), (hi[0], lo[1], z), (hi[0], hi[1], z), (lo[0], hi[1], z)]


def make_town():
    g = emf.Gltf()
    grass = g.add_material("Grass", "ground.tga", userdata="grass")
    stone = g.add_material("Stone", colour=[0.6, 0.6, 0.65, 1.0])
    mud = g.add_material("Mud", colour=[0.4, 0.3, 0.2, 1.0], double_sided=True, userdata="mudx")
    up = [(0, 0, 1)] * 4
    uv = [(0, 0), (1, 0), (1, 1), (0, 1)]
    g.add_node({"name": "ground", "mesh": g.add_mesh(quad((-1000, -1000), (1000, 1000), 0), up, uv,
                                                     [0, 1, 2, 0, 2, 3], grass)})
    g.add_node({"name": "platform", "mesh": g.add_mesh(quad((200, 200), (400, 400), 100), up, uv,
                                                       [0, 1, 2, 0, 2, 3], stone)})
    wall = [(-600, -200, 0), (-600, 200, 0), (-600, 200, 200), (-600, -200, 200)]
    g.add_node({"name": "wall", "mesh": g.add_mesh(wall, [(1, 0, 0)] * 4, uv, [0, 1, 2, 0, 2, 3], mud)})
    g.doc["extensionsUsed"] = ["KHR_lights_punctual"]
    g.doc["extensions"] = {"KHR_lights_punctual": {"lights": [
        {"type": "directional", "color": [1.0, 1.0, 1.0], "intensity": 1.0},
        {"type": "point", "color": [1.0, 0.8, 0.5], "intensity": 1.0, "range": 400.0}]}}
    g.add_node({"name": "SUN", "rotation": emf.quat_x(30), "extensions": {"KHR_lights_punctual": {"light": 0}}})
    g.add_node({"name": "lamp", "translation": [0, 400, 150], "extensions": {"KHR_lights_punctual": {"light": 1}}})
    entities = [("crate", "VisBaseEntity_cl", "box.v3o", [-300, 0, 0]),
                ("victim", "VisBaseEntity_cl", "", [0, -300, 0]),
                ("plain", "VisBaseEntity_cl", "", [0, 300, 0]),
                ("game", "GameEntity_cl", "box.v3o", [500, -500, 0]),
                ("remover", "RemoverEntity_cl", "", [0, 0, 0])]
    for key, cls, model, pos in entities:
        e = {"class": cls, "key": key}
        if model:
            e["model"] = model
        g.add_node({"name": key, "translation": pos, "extras": {"entity": e}})
    return g.text()


def main():
    emf.write(os.path.join(HERE, "town.v3d"), make_town())
    for name in ("box.v3o", "box.dds", "ground.tga"):
        shutil.copyfile(os.path.join(emf.DATA, name), os.path.join(HERE, name))
    ramp = [[(i, 255 - i, i // 2, 7) for i in range(256)]]
    emf.write(os.path.join(HERE, "gamma_rgba.tga"), emf.tga(256, 1, ramp, components=4))
    emf.write(os.path.join(HERE, "gamma_256x2.tga"), emf.tga(256, 2, [[(10, 10, 10)] * 256] * 2))


if __name__ == "__main__":
    main()
