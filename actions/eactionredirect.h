#pragma once
// EActionRedirect: a unit with the redirect sign faces the oncoming traffic
// of the best-suited path and from then on turns back every vehicle driving
// an object path into the area in front of it. It runs until other orders
// come.
#include <cstdint>

#include "actions/eaction.h"
#include "baselib/containers/maptree.h"

class EPath;
class ETrigger;

class EActionRedirect : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionRedirect";
  // The most vehicle ids a save block may hold.
  static constexpr int32_t kMaxSavedIds = 65536;

  EActionRedirect() = default;
  // Takes the area out of the scene.
  ~EActionRedirect() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  int Update() override;
  // A person gets its idle animation back and puts the sign away.
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  // A trigger id that names nothing leaves the area to be built again from
  // the owner's pose.
  bool SerializeFrom(Archive& archive) override;

  // The path whose traffic the owner faces: near, slow and running against
  // the owner's facing; null when none has a speed below 16.
  static EPath* ChoosePath(EGenericObject* owner, bool* backward);

  bool mFirstStep = true;
  ETrigger* mTrigger = nullptr;
  maptree<int32_t, bool> mRedirectedIds;
  // Read from a save: the trigger's id, looked up in the first step.
  int32_t mTriggerId = -1;

 private:
  // The first step's setup; false when the action ends.
  bool SetUp();
  void BuildArea();
  void Redirect();
};
