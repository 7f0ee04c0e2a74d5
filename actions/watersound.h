#pragma once
// The looping sounds of the water on a fire or a coolable object: the
// extinguisher's, the hose's and each roof cannon's.
class EGenericObject;

namespace watersound {

constexpr const char16_t* kHose = u"mod:Audio/FX/misc/Hose01.wav";
constexpr const char16_t* kExtinguisherStart = u"mod:Audio/FX/equipment/fireextinguisher01.wav";
constexpr const char16_t* kExtinguisherLoop = u"mod:Audio/FX/equipment/fireextinguisher02.wav";

// The cannon's loop by the vehicle type.
const char16_t* CannonSound(int vehicleType);
// Started at the owner: a person with an extinguisher its start then its
// loop, any other person the hose, a vehicle its cannon's. The handle; 0 none.
int Start(EGenericObject& owner);
// The loop again after a load (the extinguisher's loop without its start).
int Restart(EGenericObject& owner);
// Stops the sound (when there is one) and clears the handle.
void Stop(int& handle);

}  // namespace watersound
