#pragma once
// PersonRoleInfo: the role every person owns (civilian, squad member,
// gangster, drowning person, animal): the role number, the fleeing flag, the
// last waiting point, the capabilities read once from the person's prototype,
// the behaviour step and the walking speed, and the role's part of the
// person's map block, save state and network record. The drowning role is
// this class itself; the other roles derive from it.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/streams/serializable.h"
#include "engine/math/visvector.h"

class Archive;
class BLFile;
class EActor;
class EPerson;
class MemoryArchive;

// The role numbers, as the scripts see them.
enum PersonRole : int32_t {
  ROLE_UNKNOWN = 0,
  ROLE_CIVILIAN = 1,
  ROLE_SQUAD = 2,
  ROLE_GANGSTER = 3,
  ROLE_DROWNING = 4,
  ROLE_ANIMAL = 5,
};

class PersonRoleInfo : public Serializable {
 public:
  // The role block's version as written; readers refuse this one and above
  // except what they know.
  static constexpr int32_t kBlockVersion = 257;
  static constexpr int32_t kNewestBlockVersion = 257;

  PersonRoleInfo(EPerson* owner, int type);
  ~PersonRoleInfo() override;
  PersonRoleInfo(const PersonRoleInfo&) = delete;
  PersonRoleInfo& operator=(const PersonRoleInfo&) = delete;

  // ---- the role's slots, in their order
  // The save state: the fleeing flag and the waiting point, then the role's own values.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // The role's bytes of the map block after the role number.
  virtual bool WriteToMap(BLFile* file);
  // False (logged) for a block version the reader does not know.
  virtual bool ReadFromMap(BLFile* file, int blockVersion);
  // The behaviour step, once per game step of a person that may act.
  virtual bool Think();
  virtual bool UpdateReplica() { return true; }
  virtual bool OnAskPerson(EPerson*) { return true; }
  virtual bool OnShotAt(EPerson*) { return true; }
  virtual float GetSpeed();
  // Mode 0 compares with the twin's role (2 on a change); mode 1 writes.
  virtual int WriteNetUpdate(MemoryArchive* stream, int mode);
  virtual bool ReadNetUpdate(MemoryArchive* stream);
  virtual void OnObjectPathStep() {}
  // The waiting-point visits of strolling civilians (kind 0: civil waits,
  // seats and object gazer points) and fleeing gangsters (kind 5: any but the
  // gazer points and seats). False without doing anything for a person that
  // is not free, a fleeing civilian or a person whose behaviour is disabled.
  virtual bool VisitWaitingPoints(int kind);

  // ---- queries
  int GetType() const { return mType; }
  // The behaviour number; 0 for a role without one.
  virtual int GetBehaviour() const { return 0; }
  bool IsRescueDog() const { return mIsRescueDog; }
  bool IsDoctor() const { return mIsDoctor; }
  bool IsSharpshooter() const { return mIsSharpshooter; }
  bool IsShooter() const { return mIsShooter; }
  bool IsParamedicTeam() const { return mIsParamedicTeam; }
  bool CanDive() const { return mCanDive; }
  bool IsRescueDogLeader() const { return mIsRescueDogLeader; }
  bool IsPsychologist() const { return mIsPsychologist; }
  bool IsFleeing() const { return mFleeing; }
  // A civilian of behaviour 7.
  bool IsZombie() const;
  EPerson* GetOwner() const { return mOwner; }

  int32_t mType;
  bool mFleeing = false;
  EPerson* mOwner;  // not owned
  int32_t mWaitingPointID = -1;
  VisVector_cl mWaitingPointOrigin{0.0f, 0.0f, 0.0f};
  bool mIsRescueDog = false;
  bool mIsDoctor = false;
  bool mIsSharpshooter = false;
  bool mIsShooter = false;
  bool mIsParamedicTeam = false;
  bool mCanDive = false;
  bool mIsRescueDogLeader = false;
  bool mIsPsychologist = false;

 protected:
  // The role's own values of the save state after the shared ones.
  virtual bool WriteOwnState(Archive&) { return true; }
  virtual bool ReadOwnState(Archive&) { return true; }
  // Refuses (logged) a role block version of 258 and above.
  bool CheckBlockVersion(int blockVersion) const;
  // The owner in state normal, not arrested, carried, in a vehicle, evading
  // or a rigid body.
  bool IsOwnerFree() const;
  // The actors of the kinds filed in the grid cells around the owner's box
  // widened by the radius (a copy of the grid's results).
  void CollectNear(float radius, int typeMask, growarray<EActor*>& out) const;
};

// The role object of a role number (1 to 5) for the person; null for any other.
PersonRoleInfo* CreatePersonRole(EPerson* owner, int role);
