#pragma once
// EActionUse: a person works on an object in front of it (a mine to disarm,
// any usable object) with a looped working animation, putting the THW case
// down beside itself first and taking it up again at the end; while a time
// is set a progress bar stands over the object.
#include <cstdint>
#include <memory>

#include "actions/eaction.h"

class EGenericObject;
class ScreenRect;

class EActionUse : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUse";
  static constexpr const char16_t* kCasePrototype = u"mod:Prototypes/Objects/Equipment/thwbag.z4p";
  static constexpr float kReach = 100.0f;

  EActionUse();
  ~EActionUse() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EActor* target);
  int Update() override;
  // Aborted: the person idles and gets its case back.
  void End(bool aborted) override;
  // Owner; 0 the target's id, 1 and 2 the addresses of the time worked and
  // of the work time (a script may set the time through the latter).
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  EGenericObject* GetCase() const { return mCaseObject; }
  ScreenRect* GetBar() const { return mBar.get(); }
  ScreenRect* GetFrame() const { return mFrame.get(); }

  int32_t mTargetId = -1;
  bool mFirstWait = true;
  float mElapsed = 0.0f;
  float mDuration = 0.0f;
  bool mCaseMode = false;
  int32_t mState = 0;

 private:
  void PutCaseDown();
  void DropCase();
  int Work(EActor& target);
  int Finished();
  void DrawBar(EActor& target);

  std::unique_ptr<ScreenRect> mBar;
  std::unique_ptr<ScreenRect> mFrame;
  EGenericObject* mCaseObject = nullptr;  // owned, in the scene grid only
};
