#pragma once
// The map's mission conditions: each compares a mission counter or the state
// of the triggers of a name with a constant. Positives must all hold; one
// holding negative is enough. One list pair per process (created by the game
// module's start, deleted by its shutdown), stored in the map file behind
// the scene block and in save games.
#include <cstdint>

#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class Archive;
class BLFile;

class MapCondition {
 public:
  static constexpr uint32_t kMapVersion = 260;
  enum Operation : int32_t { kAlways = 0, kEqual = 1, kNotEqual = 2, kLess = 3, kGreater = 4, kNever = 5 };
  enum Source : int32_t { kCounter = 0, kTrigger = 1 };

  virtual ~MapCondition() = default;

  // The operation table: whether v compared with the value holds.
  static bool Holds(int32_t operation, int32_t v, int32_t compareValue);
  // Whether the condition holds now; sets mUnfulfilled. Operation 0, no game
  // or an empty target: false. A counter needs a running mission; a
  // trigger's value is 1 while its third state flag is set (the last trigger
  // of the name decides; no trigger of the name: false).
  bool Evaluate();

  // The record of the map file (raw little-endian).
  bool WriteMap(BLFile* file) const;
  // False (logged) for a newer version or a record cut short.
  bool ReadMap(BLFile* file);
  virtual bool SerializeTo(Archive& archive) const;
  virtual bool SerializeFrom(Archive& archive);

  BLString mConditionName;
  int32_t mOperation = kEqual;
  BLWString mTarget;
  int32_t mSourceType = kCounter;
  int32_t mCompareValue = 0;
  int32_t mPositive = 1;
  bool mUnfulfilled = false;
  bool mIsObjective = false;
  BLString mObjectiveID;
};

class Conditions : public Singleton<Conditions> {
 public:
  static constexpr uint32_t kMapVersion = 256;
  // Bound of the records of a map block or a save stream.
  static constexpr uint32_t kMaxConditions = 4096;

  Conditions();  // empty lists
  ~Conditions() override;

  MapCondition* AddPositive();
  MapCondition* AddNegative();
  // Deletes the condition from the list of its mPositive (1 positives, 0
  // negatives); any other value or a condition not listed: nothing.
  void Remove(MapCondition* condition);
  void Clear();
  bool AllPositivesHold();
  bool AnyNegativeHolds();

  // The block "Conditions" of the map file: version 256, the number of
  // records, the negatives, then the positives.
  bool WriteMap(BLFile* file) const;
  // Clears first; a record read goes to the list of its own polarity. False
  // (logged) for a newer version, a count out of range or a damaged record;
  // the records read before it stay.
  bool ReadMap(BLFile* file);
  // The save stream: the negatives, the positives, the two last results.
  bool SerializeTo(Archive& archive) const;
  // Appends (the caller clears); false (logged) at the first damaged record.
  bool SerializeFrom(Archive& archive);

  int GetCount() const { return mPositives.GetCount() + mNegatives.GetCount(); }
  const list<MapCondition*>& GetPositives() const { return mPositives; }
  const list<MapCondition*>& GetNegatives() const { return mNegatives; }

  bool mNegativeResult = false;
  bool mPositiveResult = false;

 private:
  list<MapCondition*> mPositives;  // owned
  list<MapCondition*> mNegatives;  // owned
};
