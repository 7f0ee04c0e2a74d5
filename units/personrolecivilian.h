#pragma once
// PersonRoleCivilian: the role of civilians: a behaviour number (normal,
// gazer, hostage, taxi or bus user, driver, panic, zombie), the waiting point
// a gazer or passenger is bound to, and a driver's vehicle and path.
#include "units/personroleinfo.h"

class EPath;
class EVehicle;
class WaitingPoint;

// The civilians' behaviour numbers, as the scripts see them.
enum CivilianBehaviour : int32_t {
  BEHAVIOUR_CIVILIAN_NORMAL = 0,
  BEHAVIOUR_CIVILIAN_GAZER = 1,
  BEHAVIOUR_CIVILIAN_HOSTAGE = 2,
  BEHAVIOUR_CIVILIAN_TAXIUSER = 3,
  BEHAVIOUR_CIVILIAN_BUSUSER = 4,
  BEHAVIOUR_CIVILIAN_DRIVER = 5,
  BEHAVIOUR_CIVILIAN_PANIC = 6,
  BEHAVIOUR_CIVILIAN_ZOMBIE = 7,
};

class PersonRoleCivilian : public PersonRoleInfo {
 public:
  static constexpr int32_t kMaxBehaviour = 7;

  explicit PersonRoleCivilian(EPerson* owner);
  // Leaves the waiting point it holds.
  ~PersonRoleCivilian() override;

  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file, int blockVersion) override;
  bool Think() override { return VisitWaitingPoints(0); }
  int GetBehaviour() const override { return mBehaviour; }

  // The waiting point the person is bound to (null: none); the binding
  // alone, the point's list of persons is the caller's.
  void SetWaitingPoint(WaitingPoint* point) { mWaitingPoint = point; }
  // A gazer standing at its waiting point.
  bool IsGazing() const;

  int32_t mBehaviour = BEHAVIOUR_CIVILIAN_NORMAL;
  WaitingPoint* mWaitingPoint = nullptr;  // a scene actor, not owned
  bool mAtWaitingPoint = false;
  int32_t mBehaviourState = 0;
  EVehicle* mDriverVehicle = nullptr;  // a scene actor, not owned
  EPath* mDriverPath = nullptr;        // a scene actor, not owned

 protected:
  bool WriteOwnState(Archive& archive) override;
  bool ReadOwnState(Archive& archive) override;
};
