#pragma once
// VSurfaceData: the game properties of one world surface (physical behaviour
// and the names of its footstep and impact sounds), read from its surface XML
// file:
//   <surface version="1">
//     <physics friction="300" bounce="0.2" bounce_velocity="0.1" collision_mode="0" name="..."/>
//     <sound footstep="..." impact="..."/>
//   </surface>
// Names compare without regard to case; an absent attribute leaves its field.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class VSurfaceData {
 public:
  static constexpr int kVersion = 1;

  bool Parse(const BLWString& fileName);

  int surfaceId = -1;
  BLString surfaceName{""};
  BLString physicsName{""};
  int collisionMode = 0;
  float friction = 300.0f;
  float bounce = 0.2f;
  float bounceVelocity = 0.1f;
  BLString footstepSound{"default"};
  BLString impactSound{"default"};
};
