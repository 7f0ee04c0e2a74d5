#pragma once
// EActionTreeChopped: a cut tree falls over along a log laid in the first
// free direction near the fall heading; a bush becomes a destroyed bush at
// once. Runs on the tree; the tree leaves the world 5 s after the fall.
#include <cstdint>

#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class EActionTreeChopped : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionTreeChopped";
  static constexpr const char* kDustEffect = "lumberdust01";
  static constexpr const char16_t* kLogPrototype = u"mod:Prototypes/Objects/Trees/log01.z4p";
  static constexpr const char16_t* kBushPrototype = u"mod:Prototypes/Objects/Bushes/destroyedbush.z4p";
  // Lower than this a tree counts as a bush.
  static constexpr float kBushHeight = 290.0f;
  // How far the log may be moved to a free place.
  static constexpr float kLogSearch = 500.0f;
  // The seconds the fallen tree stays.
  static constexpr float kLinger = 5.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const VisVector_cl& direction);
  int Update() override;
  // Owner; 0 the fall time, 1 the time run.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  ParticleEffect* GetDust() const { return mDust.Get(); }
  EGenericObject* GetLog() const;

  VisVector_cl mLogPosition;
  VisVector_cl mAxis;
  VisVector_cl mTreePosition;
  VisMatrix3x3_cl mStartRotation;
  float mDuration = 0.0f;
  float mElapsed = 0.0f;
  bool mFallDone = false;
  float mHeading = 0.0f;
  int32_t mLogId = -1;
  bool mFirstStep = true;

 private:
  int ReplaceBush();
  void LayLog();
  void FinishFall();
  ActionParticleEffect mDust;
};
