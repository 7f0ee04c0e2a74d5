#pragma once
// The running mission's objectives, shown in the objectives list and set by
// the mission script. An objective queues its supervisor comments when it is
// accomplished or open again. Saved with the mission.
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class Archive;

class MissionObjective {
 public:
  // The text is the localised text of the name.
  explicit MissionObjective(const BLString& name);
  virtual ~MissionObjective() = default;

  virtual bool SerializeTo(Archive& archive) const;
  virtual bool SerializeFrom(Archive& archive);

  // Stores the flag; queues the accomplished comment (flag set) or the open
  // comment (flag clear) when it is not empty.
  void SetAccomplished(bool accomplished);
  bool IsAccomplished() const { return mAccomplished; }
  // A null text stores an empty one.
  void SetOpenComment(const char* comment) { mOpenComment = comment != nullptr ? comment : ""; }
  void SetAccomplishedComment(const char* comment) { mAccomplishedComment = comment != nullptr ? comment : ""; }
  const BLString& GetName() const { return mName; }
  const BLWString& GetText() const { return mText; }
  const BLString& GetOpenComment() const { return mOpenComment; }
  const BLString& GetAccomplishedComment() const { return mAccomplishedComment; }

 private:
  BLString mName;
  BLWString mText;
  bool mAccomplished = false;
  BLString mOpenComment;
  BLString mAccomplishedComment;
};

class MissionObjectiveList {
 public:
  // Bound of the objectives a save block may hold.
  static constexpr uint32_t kMaxObjectives = 4096;

  MissionObjectiveList() = default;
  virtual ~MissionObjectiveList();
  MissionObjectiveList(const MissionObjectiveList&) = delete;
  MissionObjectiveList& operator=(const MissionObjectiveList&) = delete;

  virtual bool SerializeTo(Archive& archive) const;
  // Appends; an objective of a name present stays as it was. False (logged)
  // at the first damaged record.
  virtual bool SerializeFrom(Archive& archive);

  // The objective of the name, made and filed when the name is new; an
  // existing objective stays as it is and is answered.
  MissionObjective* AddObjective(const BLString& name);
  // Takes over the other list's objectives of names not present here; the
  // rest stay there.
  void MergeFrom(MissionObjectiveList& other);
  void RemoveObjective(const BLString& name);
  void RemoveAllObjectives();
  MissionObjective* Find(const BLString& name) const;
  bool HasObjective(const BLString& name) const { return Find(name) != nullptr; }
  void SetObjectiveAccomplished(const BLString& name, bool accomplished);
  // True also when no objective has the name.
  bool IsObjectiveAccomplished(const BLString& name) const;
  // True for an empty list.
  bool AllObjectivesAccomplished() const;
  int CountAccomplished(bool accomplished) const;
  int GetCount() const { return mObjectives.GetCount(); }
  // In name order, for the objectives window.
  const maptree<BLString, MissionObjective*>& GetObjectives() const { return mObjectives; }

 private:
  maptree<BLString, MissionObjective*> mObjectives;  // owned
};
