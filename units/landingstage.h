#pragma once
// The landing stage in which a boat or boat transporter lies: the first
// waiting point near it (in the scene grid's order) whose radius reaches its
// position and whose kind serves it.
class EGenericObject;
class WaitingPoint;

namespace landingstage {

// Who asks: the fire boat takes an active stage of kind 7 or any of kind 6;
// the transporter only an active one of kind 6.
enum Asker { kFireBoat, kTransporter };

WaitingPoint* Find(EGenericObject& vehicle, Asker asker);
// The kinds' rule alone.
bool Serves(const WaitingPoint& point, Asker asker);

}  // namespace landingstage
