#pragma once
// EActionNOP: an action that does nothing but carry a text; with a text it
// holds the queue's head until another action replaces it (the object-path
// code looks for "try_path"), without one it ends at once.
#include "actions/eaction.h"
#include "baselib/strings/blstring.h"

class EActionNOP : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionNOP";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const char* text);
  int Update() override { return mText.Length() == 0 ? kFinished : kRunning; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  BLString mText;
};
