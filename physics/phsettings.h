#pragma once
// The ph_ settings that the physics layer reads, found by name in the
// configuration; without the variable each gives its default. Read once per
// step or update, never per body.
namespace phsettings {
float DefaultFriction();       // ph_defaultfriction, 300
float LinearDamping();         // ph_lindamp, 0.1
float AngularDamping();        // ph_angdamp, 0.1
bool DrawBoundingBoxes();      // ph_drawbbs, false
}  // namespace phsettings
