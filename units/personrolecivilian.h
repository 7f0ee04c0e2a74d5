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
  // Nothing while the head action is a wait; else the behaviour's step.
  bool Think() override;
  int GetBehaviour() const override { return mBehaviour; }

  // Binds the waiting point (null: none) and clears the arrival; the point's
  // list of persons is the caller's. A gazer unbound while free resumes its
  // standard path.
  void SetWaitingPoint(WaitingPoint* point);
  // Unbinds and leaves the point's list.
  void Release();
  // A gazer standing at its waiting point.
  bool IsGazing() const;
  // The nearest gazer point within its catchment: the gazer walks to a stand
  // point there and binds it.
  bool FindGazerPoint();
  // The nearest active taxi station or bus stop of the scene: the person
  // walks there (or lets its path bring it) and binds it.
  bool FindTaxiStation();
  bool FindBusStop();

  int32_t mBehaviour = BEHAVIOUR_CIVILIAN_NORMAL;
  WaitingPoint* mWaitingPoint = nullptr;  // a scene actor, not owned
  bool mAtWaitingPoint = false;
  int32_t mBehaviourState = 0;
  EVehicle* mDriverVehicle = nullptr;  // a scene actor, not owned
  EPath* mDriverPath = nullptr;        // a scene actor, not owned

 protected:
  bool WriteOwnState(Archive& archive) override;
  bool ReadOwnState(Archive& archive) override;

 private:
  bool ThinkGazer();
  bool ThinkPassenger(bool taxi);
  bool FindStop(bool taxi);
  bool ThinkDriver();
  bool ThinkPanic();
  bool ThinkZombie();
  // A civilian a zombie may hunt: no zombie, child, hidden, blocked, held or
  // carried person, and none in a house without a ground-level entrance.
  bool IsZombieVictim(const EPerson* other) const;
};
