#pragma once
// EActionTreatPerson: a doctor treats a patient; the patient counts as being
// healed while the action stands in the queue. The treatment itself comes
// with the unit actions.
#include "actions/eaction.h"

class EActionTreatPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionTreatPerson";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* patient, bool first, bool second);
  int Update() override { return kFinished; }
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mPatientId = -1;
  bool mFirst = false;
  bool mSecond = false;
};
