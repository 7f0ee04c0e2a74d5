#include "actions/eactiontreatperson.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionTreatPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionTreatPerson::Init(EGenericObject* owner, EGenericObject* patient, bool first, bool second) {
  if (owner == nullptr || patient == nullptr || owner->mType != ACTOR_PERSON || patient->mType != ACTOR_PERSON)
    return false;
  mOwner = owner;
  mPatientId = patient->mID;
  mFirst = first;
  mSecond = second;
  static_cast<EPerson*>(patient)->mBeingHealed = true;
  return true;
}

void EActionTreatPerson::End(bool) {
  if (EPerson* patient = gScene != nullptr ? gScene->GetPerson(mPatientId) : nullptr) patient->mBeingHealed = false;
}

bool EActionTreatPerson::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mPatientId));
  archive.Write(mFirst);
  return archive.Write(mSecond) != 0;
}

bool EActionTreatPerson::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionTreatPerson");
  return in.Int(mPatientId, "the patient") && in.Bool(mFirst, "a flag") && in.Bool(mSecond, "a flag");
}

EActionTreatPerson* EGenericObject::PushActionTreatPerson(int mode, EGenericObject* patient, bool first, bool second) {
  return PushAction<EActionTreatPerson>(mode, patient, first, second);
}
