/*
 * Copies the selected scene objects as value descriptions and pastes them as new objects. Copy
 * fills mEntries through Describe; Paste creates an object per entry, lets Apply write the
 * settings back, and gathers the results in one undo group. Paste reads the entries and not the
 * source objects, and leaves them in place, so it can be repeated. A setting added to Describe
 * needs its counterpart in Apply.
 */
#include "editor/clipboard.h"

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/objectcommand.h"
#include "editor/undogroup.h"
#include "tools/xgui.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "physics/phobject.h"
#include "world/childmodel.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/objectlight.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace {

ClipboardRole DescribeRole(const PersonRoleInfo* info) {
  ClipboardRole role;
  // A null info yields the default role description. A role class not tested below contributes its
  // type and fleeing flag alone.
  if (info == nullptr) return role;
  role.role = info->GetType();
  role.fleeing = info->mFleeing;
  if (const auto* civilian = dynamic_cast<const PersonRoleCivilian*>(info)) {
    role.behaviour = civilian->mBehaviour;
  } else if (const auto* squad = dynamic_cast<const PersonRoleSquad*>(info)) {
    role.behaviour = squad->mBehaviour;
  } else if (const auto* animal = dynamic_cast<const PersonRoleAnimal*>(info)) {
    role.behaviour = animal->mBehaviour;
  } else if (const auto* gangster = dynamic_cast<const PersonRoleGangster*>(info)) {
    role.behaviour = gangster->mBehaviour;
    role.warningRange = gangster->mWarningRange;
    role.shootRange = gangster->mShootRange;
    role.spreadAngle = gangster->mSpreadAngle;
    role.shootPower = gangster->mShootPower;
    role.shootFrequency = gangster->mShootFrequency;
    role.sightAngle = gangster->mSightAngle;
    role.civilsFleeRange = gangster->mCivilsFleeRange;
  }
  return role;
}

// The role's settings into a role of the same number; any other role takes the common ones.
void ApplyRole(const ClipboardRole& role, PersonRoleInfo* info) {
  if (info == nullptr) return;
  info->mFleeing = role.fleeing;
  // The fields were filled for the copied role type, so they are not written into a role of
  // another type.
  if (info->GetType() != role.role) return;
  if (auto* civilian = dynamic_cast<PersonRoleCivilian*>(info)) {
    civilian->mBehaviour = role.behaviour;
  } else if (auto* squad = dynamic_cast<PersonRoleSquad*>(info)) {
    squad->mBehaviour = role.behaviour;
  } else if (auto* animal = dynamic_cast<PersonRoleAnimal*>(info)) {
    animal->mBehaviour = role.behaviour;
  } else if (auto* gangster = dynamic_cast<PersonRoleGangster*>(info)) {
    gangster->mBehaviour = role.behaviour;
    gangster->mWarningRange = role.warningRange;
    gangster->mShootRange = role.shootRange;
    gangster->mSpreadAngle = role.spreadAngle;
    gangster->mShootPower = role.shootPower;
    gangster->mShootFrequency = role.shootFrequency;
    gangster->mSightAngle = role.sightAngle;
    gangster->mCivilsFleeRange = role.civilsFleeRange;
  }
}

// Used for the drain, damage and gain values: -0.5 becomes 0, while 0.5 stays as it is.
float NotBelowZero(float value) { return value < 0.0f ? 0.0f : value; }

}  // namespace

ClipboardEntry Clipboard::Describe(EGenericObject& object) {
  ClipboardEntry entry;
  entry.position = object.mPosition;
  entry.height = object.mHeight;
  entry.rotation = object.mRotation;
  entry.prototype = object.mPrototype;
  entry.placement = object.mPlacement;
  for (int i = 0; i < object.mLights.GetCount(); ++i) entry.lights.emplace_back(object.mLights[i].mId, object.mLights[i].mOn);
  for (auto* n = object.mChildren.First(); n != nullptr; n = object.mChildren.Next(n))
    entry.children.emplace_back(n->key, n->value.mEnabled);
  // Commands are stored by name, looked up through the scene link, because AssignCommand takes a
  // name on paste. The groups are flattened into one list, and commands without a name are left
  // out.
  const SceneLink& link = GetSceneLink();
  for (auto* g = object.mCommandGroups.First(); g != nullptr; g = object.mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) {
      const char* name = link.commandName != nullptr ? link.commandName(n->value.mCommand) : nullptr;
      if (name != nullptr && name[0] != '\0') entry.commands.emplace_back(name);
    }
  // "none" marks an object without an animation; Apply tests for the same word and then sets no
  // animation.
  entry.animation = object.mAnimation != nullptr ? object.mAnimation->GetEffectiveName() : BLString("none");
  entry.physicsEnabled = object.mPhysicsEnabled;
  entry.commandable = object.IsCommandable();
  entry.flags = object.mFlags;
  entry.modelVariant = object.mLightingVariant;
  // The first fire child alone decides whether the whole object counts as burning.
  entry.burning = object.mFireChildren.GetCount() > 0 && object.mFireChildren[0] != nullptr &&
                  object.mFireChildren[0]->mBurning;
  entry.startFrozen = object.mStartFrozen;
  entry.waitingPointCreation = object.mWaitingPointCreation;
  entry.actorType = object.mType;
  entry.name = object.mName;
  if (auto* vehicle = dynamic_cast<EVehicle*>(&object)) {
    entry.hasVehicle = true;
    entry.vehicle.parking = vehicle->mParking;
    entry.vehicle.smoking = vehicle->mSmoking;
    entry.vehicle.energy = vehicle->mEnergy;
    entry.vehicle.standardPath = vehicle->mStandardPath;
    entry.vehicle.secondPath = vehicle->mSecondPath;
    entry.vehicle.shotResistance = vehicle->mResistanceShot;
  } else if (auto* person = dynamic_cast<EPerson*>(&object)) {
    entry.hasPerson = true;
    ClipboardPerson& p = entry.person;
    p.life = person->mLife;
    p.health = person->mHealth;
    p.state = person->mState;
    p.injuryReason = person->mInjuryReason;
    for (int i = 0; i < 3; ++i) p.contamination[i] = person->mContamination[i];
    p.injuredLifeDrain = person->mInjuredLifeDrain;
    p.contaminationDamage = person->mContaminationDamage;
    p.medicalLifeGain = person->mMedicalLifeGain;
    p.bloodPuddle = person->mBloodPuddle;
    p.equipment = person->mEquipment;
    p.standardPath = person->mStandardPath;
    p.escapePath = person->mEscapePath;
    p.role = DescribeRole(person->GetRoleInfo());
  }
  return entry;
}

void Clipboard::Copy() {
  // Emptied before the scene and selection are looked at, so copying with nothing selected leaves
  // an empty clipboard.
  mEntries.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr) mEntries.push_back(Describe(*n->value));
}

// Writes an entry onto a freshly created object. The position is passed in because Paste shifts
// it; the other settings come from the entry.
void Clipboard::Apply(const ClipboardEntry& entry, EGenericObject& object, const VisVector_cl& position) {
  for (const auto& [id, on] : entry.lights) object.SetLightEnabled(id, on);
  for (const auto& [id, enabled] : entry.children) {
    // The new object may lack a child id that the source had. It is then inserted with the copied
    // state instead of being skipped.
    if (auto* node = object.mChildren.Find(id))
      node->value.mEnabled = enabled;
    else
      object.mChildren.Insert(id, ChildModel(id, enabled));
  }
  object.SetFlags(entry.flags);
  object.SetName(entry.name);
  object.SetPosition(position);
  object.SetHeight(entry.height);
  object.SetRotation(entry.rotation);
  object.mPhysicsEnabled = entry.physicsEnabled;
  object.SetCommandable(entry.commandable);
  // The prototype's own commands give way to the copied ones.
  object.RemoveAllCommands();
  for (const BLString& command : entry.commands) object.AssignCommand(command, true);
  if (entry.animation != "none") object.SetAnimation(entry.animation, true, false, false);
  object.UpdateLighting();
  object.SetPlacement(entry.placement);
  object.mStartFrozen = entry.startFrozen;
  object.mWaitingPointCreation = entry.waitingPointCreation;
  const bool rigid = object.mPhysicsObject != nullptr && object.mPhysicsObject->GetKind() == 1;
  if (rigid)
    object.EnablePhysicsSimulation(false, true);
  else
    object.DisablePhysicsSimulation(false);
  // Needs both the matching class and the matching data, so vehicle fields are not taken from an
  // entry that was made from something else.
  if (auto* vehicle = dynamic_cast<EVehicle*>(&object); vehicle != nullptr && entry.hasVehicle) {
    vehicle->SetParking(entry.vehicle.parking);
    // Smoke is switched on if the source had it; otherwise the new vehicle's own state is left
    // alone.
    if (entry.vehicle.smoking) vehicle->SetSmoking(true);
    vehicle->mEnergy = entry.vehicle.energy;
    vehicle->mStandardPath = entry.vehicle.standardPath;
    vehicle->mSecondPath = entry.vehicle.secondPath;
    vehicle->mResistanceShot = entry.vehicle.shotResistance;
  } else if (auto* person = dynamic_cast<EPerson*>(&object); person != nullptr && entry.hasPerson) {
    const ClipboardPerson& p = entry.person;
    person->mLife = p.life;
    person->mHealth = p.health;
    person->mState = p.state;
    person->mInjuryReason = p.injuryReason;
    person->mInjuredLifeDrain = NotBelowZero(p.injuredLifeDrain);
    person->mContaminationDamage = NotBelowZero(p.contaminationDamage);
    person->mMedicalLifeGain = NotBelowZero(p.medicalLifeGain);
    person->SetBloodPuddle(p.bloodPuddle);
    person->SetEquipment(p.equipment);
    person->mStandardPath = p.standardPath;
    person->mEscapePath = p.escapePath;
    for (int i = 0; i < 3; ++i) person->mContamination[i] = p.contamination[i];
    // The role has to be set first, since ApplyRole fills the role info that belongs to it and
    // skips the specific fields if the types differ.
    person->SetRole(p.role.role, false);
    ApplyRole(p.role, person->GetRoleInfo());
  }
  object.SetModelVariant(entry.modelVariant, false);
  // Variant 1 without fire needs no work on the fire children.
  if (entry.modelVariant != 1 || entry.burning) {
    // Smut is 1 - j: variant 2 gives 0.5, variant 4 gives 1, and the others give 0.
    const float j = entry.modelVariant == 2 ? 0.5f : entry.modelVariant == 4 ? 0.0f : 1.0f;
    for (int i = 0; i < object.mFireChildren.GetCount(); ++i) {
      EFireObject* fire = object.mFireChildren[i];
      if (fire == nullptr) continue;
      fire->SetSmutIntensity(1.0f - j);
      if (entry.burning) fire->Burn();
    }
  }
}

// Returns the number of objects made. They end up as the selection, because the old one is cleared
// first.
int Clipboard::Paste() {
  if (gScene == nullptr) return 0;
  gScene->ClearSelection(true);
  VisVector_cl centre(0.0f, 0.0f, 0.0f);
  for (const ClipboardEntry& entry : mEntries) centre += entry.position;
  // An empty clipboard would divide by zero here.
  if (!mEntries.empty()) centre = centre * (1.0f / float(mEntries.size()));
  VisVector_cl floor(0.0f, 0.0f, 0.0f);
  // The middle of the screen is the target for the centre of the pasted group.
  PickFloorPoint(float(XGUI::GetScreenWidth()) / 2.0f, float(XGUI::GetScreenHeight()) / 2.0f, floor);
  auto* group = new UndoGroup("Paste Objects");
  int made = 0;
  for (const ClipboardEntry& entry : mEntries) {
    EGenericObject* object = gScene->CreateObject(entry.prototype, -1);
    if (object == nullptr) continue;
    // Keeps the spacing between objects: sources at x 100 and 300 have their centre at 200, so
    // with the floor point at 1000 they land at 900 and 1100.
    VisVector_cl position = entry.position - centre + floor;
    // With placement 0 the source's own z is kept instead of being shifted to the floor point.
    if (entry.placement == 0) position.z = entry.position.z;
    Apply(entry, *object, position);
    // Recorded after Apply, when the object already has its pasted settings.
    group->AddPart(new ObjectCommand(object, ObjectCommand::kPlace));
    gScene->Select(object);
    ++made;
  }
  // The group is handed to the editor; without an editor nobody takes it, so it is deleted here.
  if (gEditor != nullptr)
    gEditor->RecordUndo(group);
  else
    delete group;
  return made;
}
