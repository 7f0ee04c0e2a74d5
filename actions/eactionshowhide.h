/*
 * Declares a one-step action whose flag, set by Init or read from an archive, chooses between
 * hiding and showing.
 */
#pragma once
// EActionShowHide: hides or shows the owner in its turn.
#include "actions/eaction.h"

class EActionShowHide : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionShowHide";

  unsigned char GetClassId() const override;
  // Static, so the id can be had without an instance; GetClassId returns the same value.
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, bool hide);
  int Update() override;
  // Word 0: hide.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  bool mHide = true;
};
