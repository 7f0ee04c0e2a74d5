#pragma once
// EActionDrop: the owner puts down what it carries. A person or a fire boat
// puts everything down at once (the fire boat on its landing stage); a
// wheel loader lays one object after the other down in front of its shovel
// (states 0, 1 for 1.2 s, 2 per object); a person also puts down the
// object it holds in its right hand.
#include "actions/eaction.h"

class EActionDrop : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDrop";
  static constexpr float kLayDown = 1.2f;
  // LiftOutOfCollision raises by this much at a time, at most this often.
  static constexpr float kLiftStep = 50.0f;
  static constexpr int kMaxLifts = 20;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Aborted: a wheel loader's shovel stays up.
  void End(bool aborted) override;
  // Parameter 0: the objects put down so far.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // Raises the object's rigid body out of what it penetrates, then takes
  // the object to it; false when it is still in collision at the cap.
  static bool LiftOutOfCollision(EGenericObject* object);
  // The prototype of a right-hand model: "mod:Prototypes/Objects/" and the
  // name with "z4p" for its extension; empty (logged) for a refused name.
  static BLWString RightHandPrototype(const BLWString& model);

  int32_t mDroppedCount = 0;
  int32_t mState = 0;
  float mStartTime = 0.0f;

 private:
  // One step of the wheel loader with the object: RUNNING, DONE, or -1
  // when the object is down and the next one follows.
  int LayDown(EGenericObject* object);
  void PutDown(EGenericObject* object, const VisVector_cl& point);
  void PlaceRightHandObject();
};
