#pragma once
// ObjectLight: one light an object carries, made from a light record of its
// prototype: the prototype light's id and type, the object's switches for it
// (on or off, the four group switches, the traffic pattern, the blink value,
// the blinking phases) and the light object that draws it.
#include <cstdint>

class Archive;
class LightObject;
class PrototypeLight;

struct ObjectLight {
  // The group switch of a group 1 (brake) to 4 (special).
  bool& Group(int group) { return mGroups[(group - 1) & 3]; }
  bool Group(int group) const { return mGroups[(group - 1) & 3]; }

  // The light's save data: id, type, on, the four switches, pattern, blink,
  // the timing; false when the stream ends inside it.
  void Write(Archive& archive) const;
  bool Read(Archive& archive);

  LightObject* mObject = nullptr;            // owned; null while lights are not drawn
  const PrototypeLight* mLight = nullptr;    // the prototype's record
  int32_t mId = 0;
  int32_t mType = 0;
  bool mOn = true;
  bool mGroups[4] = {false, false, false, false};
  int32_t mPattern = 0;
  int32_t mBlink = 0;
  int32_t mPeriods[2] = {0, 0};
  int32_t mPhases[2] = {0, 0};
  int32_t mCounters[2] = {0, 0};
  float mFraction = 0.0f;
};
