/*
 * Saves one light's state to an archive and reads it back in the same fixed order, with no version
 * or field marks, so Write and Read must change together. The two pointers are not stored.
 */
#include "world/objectlight.h"

#include "baselib/streams/archive.h"

void ObjectLight::Write(Archive& archive) const {
  archive.Write(static_cast<int>(mId));
  archive.Write(static_cast<int>(mType));
  archive.Write(mOn);
  for (bool on : mGroups) archive.Write(on);
  archive.Write(static_cast<int>(mPattern));
  archive.Write(static_cast<int>(mBlink));
  for (int i = 0; i < 2; ++i) {
    archive.Write(static_cast<int>(mPeriods[i]));
    archive.Write(static_cast<int>(mPhases[i]));
    archive.Write(static_cast<int>(mCounters[i]));
  }
  archive.Write(mFraction);
}

bool ObjectLight::Read(Archive& archive) {
  // Starting from the current fields means that id, type, pattern and blink keep their old values
  // where the stream ends before them. A failed read is not rolled back.
  int values[4] = {mId, mType, mPattern, mBlink};
  bool ok = archive.Read(values[0]) != 0 && archive.Read(values[1]) != 0 && archive.Read(mOn) != 0;
  for (bool& on : mGroups) ok = ok && archive.Read(on) != 0;
  ok = ok && archive.Read(values[2]) != 0 && archive.Read(values[3]) != 0;
  for (int i = 0; i < 2 && ok; ++i) {
    int period = 0, phase = 0, counter = 0;
    ok = archive.Read(period) != 0 && archive.Read(phase) != 0 && archive.Read(counter) != 0;
    mPeriods[i] = period;
    mPhases[i] = phase;
    mCounters[i] = counter;
  }
  ok = ok && archive.Read(mFraction) != 0;
  mId = values[0];
  mType = values[1];
  mPattern = values[2];
  mBlink = values[3];
  return ok;
}
