#pragma once
// PrototypeAnimation: an animation entry of a prototype. The file gives its
// name, mode and speed; the set-up against the model gives its sequence and
// sequence id, and links it to a standard animation of the scene.
#include <cstdint>

#include "baselib/strings/blstring.h"

class PrototypeAnimation {
 public:
  // The scene's standard animation with the entry's standard id when the
  // scene knows it; null otherwise (the entry stands for itself).
  const struct AnimationInfo* GetStandard() const;
  // The standard animation's name, else the entry's own.
  const BLString& GetEffectiveName() const;

  BLString mName;
  int32_t mSequenceIndex = -1;
  int32_t mSequenceId = -1;
  int32_t mStandardId = -1;
  int32_t mKind = 1;  // 1 muscle, 2 skeletal
  int32_t mMode = 0;
  float mSpeed = 1.0f;
  bool mFound = false;
};
