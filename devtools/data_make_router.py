#!/usr/bin/env python3
"""Writes the route finder's bundled data under data/base: the test vehicle
of its timing commands and its street test, "Prototypes/Vehicles/Ambulance/rtw.z4p"
(an ambulance, vehicle type 24, whose physics description holds one box
geom and is off until a crash or a blast switches it on), and the test vehicle of the path tests,
"Prototypes/Vehicles/Fire Department/dlk.z4p" (a turntable ladder, vehicle
type 6, one box geom, with its ladder parts and animations from
data_make_superstructures.py).
The terrain types it needs (Road, Road Block, Grass, Water, Building) come
from data_make_world.py. Run from anywhere: python3 devtools/data_make_router.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_superstructures as superstructures  # noqa: E402  (the ladder's parts)
import data_make_world as world  # noqa: E402  (element trees and the prototype writer)
import unit_commands  # noqa: E402  (the commands of the units' trades)
import data_make_vehicles as vehicles  # noqa: E402  (the wheels)

E, F, T = world.E, world.F, world.T


def ambulance():
    root = world.prototype("RTW", "mod:Models/Vehicles/Ambulance/rtw.v3o", placement=4,
                           terrain=("Road", "Road", "Road"), terrain_class=1)
    world.base_children(root, commands=unit_commands.vehicle_commands(24))
    root.attrs += [("Sound", 2), ("Gender", 1), ("TaskType", 24), ("Material", "Car"), ("Driver", ""),
                   ("ResistanceShot", F(0.5)), ("NumPassengers", 2), ("NumTransports", 1),
                   ("SmokeLevelDuration", F(2.0))]
    vehicles.add_wheels(root, 420, 180)  # on the model's body
    world.add_doors(root, world.unit_doors(600, 230))
    # One rigid body with one box geom: 600 long (x), 230 wide (y), 280 high (z). Not enabled: a squad vehicle
    # that started as a rigid body would take no move; the body is for a crash or a blast.
    root.add(E("PhysicsObject", [("version", "0.1"), ("name", "rtw"), ("collMode", 0), ("freezed", 1),
                                 ("static", 0), ("refBody", 0), ("x", T("0.0")), ("y", T("0.0")), ("z", T("0.0")),
                                 ("Enabled", 0), ("UseAlwayPhysicsGeometry", 0)],
               [E("RigidBody", [("name", "body"), ("collMode", 0), ("x", T("0.0")), ("y", T("0.0")),
                                ("z", T("140.0"))],
                  [E("Geom", [("class", 1), ("mass", T("3500.0")), ("x", T("0.0")), ("y", T("0.0")),
                              ("z", T("0.0")), ("width", T("600.0")), ("height", T("230.0")),
                              ("length", T("280.0"))])])]))
    return root


def ladder():
    root = world.prototype("DLK", superstructures.MODEL + "dlk.v3o", placement=4,
                           terrain=("Road", "Road", "Road"), terrain_class=2)
    world.base_children(root, children=superstructures.ladder_children(),
                        animations=[(a, 0, 1.0) for a in superstructures.LADDER_ANIMATIONS],
                        commands=unit_commands.vehicle_commands(6))
    root.attrs += [("Sound", 2), ("Gender", 1), ("TaskType", 6), ("Material", "Car"), ("Driver", ""),
                   ("ResistanceShot", F(0.5)), ("NumPassengers", 2), ("NumTransports", 0),
                   ("SmokeLevelDuration", F(2.0))]
    vehicles.add_wheels(root, 420, 180)  # on the model's body
    world.add_doors(root, world.unit_doors(900, 250))
    # One rigid body with one box geom: 900 long (x), 250 wide (y), 320 high (z).
    root.add(E("PhysicsObject", [("version", "0.1"), ("name", "dlk"), ("collMode", 0), ("freezed", 1),
                                 ("static", 0), ("refBody", 0), ("x", T("0.0")), ("y", T("0.0")), ("z", T("0.0")),
                                 ("Enabled", 0), ("UseAlwayPhysicsGeometry", 0)],
               [E("RigidBody", [("name", "body"), ("collMode", 0), ("x", T("0.0")), ("y", T("0.0")),
                                ("z", T("160.0"))],
                  [E("Geom", [("class", 1), ("mass", T("12000.0")), ("x", T("0.0")), ("y", T("0.0")),
                              ("z", T("0.0")), ("width", T("900.0")), ("height", T("250.0")),
                              ("length", T("320.0"))])])]))
    return root


def main():
    world.write("Prototypes/Vehicles/Ambulance/rtw.z4p", world.xml_document(ambulance()))
    world.write("Prototypes/Vehicles/Fire Department/dlk.z4p", world.xml_document(ladder()))


if __name__ == "__main__":
    main()
