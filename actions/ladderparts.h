#pragma once
// What the ladder and crane actions share: the controllers of a vehicle by
// their type (null for any other owner), the basket animations played on the
// basket and its cannon (and sent to the clients on a host), and the basket's
// trace box.
#include "baselib/strings/blstring.h"

class EGenericObject;
class EVehicle;
class VehicleRoleBKF;
class VehicleRoleBLF;
class VehicleRoleDLK;
class VehicleRoleRL;

EVehicle* LadderVehicleOf(EGenericObject* object);
// The turntable ladder's controller, only for a vehicle of type 6.
VehicleRoleDLK* LadderRoleOf(EGenericObject* object);
VehicleRoleBKF* CraneRoleOf(EGenericObject* object);
VehicleRoleBLF* PontoonRoleOf(EGenericObject* object);
VehicleRoleRL* LoaderRoleOf(EGenericObject* object);

// Starts the animation on the basket and the cannon; a host with a session
// tells its clients.
void PlayBasketAnimation(EVehicle& vehicle, VehicleRoleDLK& ladder, const BLString& name);
// The basket's trace box moved down by drop (from its custom box, else its
// model's box).
void LowerBasketTraceBox(VehicleRoleDLK& ladder, float drop);
// The basket's trace box is its model's box again.
void RestoreBasketTraceBox(VehicleRoleDLK& ladder);

class VisVector_cl;

// Where the ladder must stand for its basket to reach a point.
struct LadderPose {
  float pitch = -30.0f;
  float yaw = 0.0f;
  float extension = 0.0f;
  // The point lies no more than 100 below the basket.
  bool high = false;
};

// The yaw of a direction against the vehicle's forward axis, whole degrees
// wrapped into -180..180.
float LadderYawOf(const EVehicle& vehicle, const VisVector_cl& direction);
// The yaw moved by 360 toward the current yaw when they lie more than 180
// apart, so that the ladder turns the short way.
float LadderYawToward(float yaw, float current);
// The pose for a point; raiseFirst: the trace runs to the point raised by 90
// (a hit is raised by 90), else to the point itself (the result raised by 90).
LadderPose ComputeLadderPose(EVehicle& vehicle, VehicleRoleDLK& ladder, VisVector_cl point, bool raiseFirst);
// Traces from the base to the point through the physics world with the
// ladder parts left out; the hit point, or the point itself.
VisVector_cl TraceLadderPhysics(VehicleRoleDLK& ladder, const VisVector_cl& from, const VisVector_cl& to);
