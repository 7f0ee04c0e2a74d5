#pragma once
// The steps the taxi, bus and delivery-car controllers share at the map's
// stopping points: finding a stop the car is passing, driving to it, leaving
// it for the standard path again, and calling a waiting person aboard.
#include <cstdint>

class EPerson;
class EStoppingPoint;
class EVehicle;

namespace civilcar {

// A stop is served and remembered within this distance.
constexpr float kStopReach = 500.0f;
// How far ahead of the stop the point lies that a car turns to on arrival.
constexpr float kHeadingReach = 100.0f;

// Outcome of the check of the person called aboard.
enum class Boarding {
  kNone,       // nobody was called or the person no longer exists
  kGivenUp,    // injured, dead or arrested: left at the stop
  kOnTheWay,   // still walking to the car
  kDone,       // waits in the car (or stands idle)
};

// The first stop of the kind whose trigger area holds the car within
// kStopReach, skipping the last one; the last one is forgotten beyond
// kStopReach (and a bus stop is free again). The bus takes only free stops
// and marks the one it found as taken. Null when none qualifies.
EStoppingPoint* FindStop(EVehicle& car, int32_t kind, int32_t& lastStopId, bool bus);
// The car leaves its object path and drives to the stop, the bus a little
// ahead of it by its body's length.
void Approach(EVehicle& car, EStoppingPoint& stop, bool bus);
// The car takes up its standard path again, waits, then waits for the stop to
// clear and turns back onto its path.
void Depart(EVehicle& car, int32_t& currentStopId, int32_t& lastStopId, float wait);
// The first person at the stop's waiting point walks to the car and boards;
// its id, or -1 when nobody waits or the first was not fit to go.
int32_t CallPersonAboard(EVehicle& car, EStoppingPoint& stop, float waitInCar);
// The person called aboard: its role stops waiting; a person given up leaves
// the stop's list and the id becomes -1, as it does once the person is aboard
// or gone.
Boarding CheckBoarding(EStoppingPoint* stop, int32_t& personId);
// The stop or person of an id, null for -1 or one the scene no longer holds.
EStoppingPoint* Stop(int32_t id);
EPerson* Person(int32_t id);
// A person waiting at a stop releases its waiting point binding.
void StopWaiting(EPerson& person);

}  // namespace civilcar
