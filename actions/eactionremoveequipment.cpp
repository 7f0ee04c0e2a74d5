/*
 * Update runs a person through four states: pick the animation by the held equipment, wait for it,
 * swap the equipment in the hand for a loose object, and wait for the closing animation. The
 * equipment value read in state 0 is kept in mEquipment, because the hand is emptied in state 2
 * while the later steps still need the value. The table kLooseEquipment ties each value to an
 * object name, a prototype file and the kind of kneeling. LayDown builds the loose object and
 * leaves it with its own action queue, so it outlives this action.
 */
#include "actions/eactionremoveequipment.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionwait.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/visshaders.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/scenelink.h"

void RefreshShownObjectInfo(EGenericObject* unit);

namespace {

struct LooseEquipment {
  int value;
  const char* name;
  const char* file;
  bool kneelsLow;  // "putobj2" and "putobj2_b"
};

const LooseEquipment kLooseEquipment[] = {
    {EQUIP_FIRE_EXTINGUISHER, "fireextinguisher", "fireextinguisher.z4p", false},
    {EQUIP_SHEARS, "jawsoflife", "jawsoflife.z4p", false},
    {EQUIP_CHAINSAW, "chainsaw", "chainsaw.z4p", false},
    {EQUIP_JUMPPAD, "jumppad", "jumppad01.z4p", true},
    {EQUIP_ROADBLOCK, "roadblock", "roadblock.z4p", true},
    {EQUIP_FLASHGRENADE, "flashgrenade", "flashgrenade.z4p", false},
    {EQUIP_PISTOL, "gun", "gun.z4p", false},
    {EQUIP_RIFLE, "rifle", "rifle.z4p", true},
    {EQUIP_FIREHOSE, "firehose01", "firehose01.z4p", false},
    {EQUIP_FIREAXE, "fireaxe", "fireaxe.z4p", true},
    {EQUIP_KOVRAK_CASE, "kvcase", "kvcase.z4p", false},
    {EQUIP_THW_CASE, "thwbag", "thwbag.z4p", false},
};

// A linear search by value. Null means that the value has no loose form; EQUIP_NONE, for one, has
// no row, and both callers test for null.
const LooseEquipment* LooseOf(int value) {
  for (const LooseEquipment& row : kLooseEquipment)
    if (row.value == value) return &row;
  return nullptr;
}

// A value without a row counts as not low, so the person then plays "putobj" and "putobj_b".
bool KneelsLow(int value) {
  const LooseEquipment* row = LooseOf(value);
  return row != nullptr && row->kneelsLow;
}

}  // namespace

// The local static registers the class on the first call and hands back the same id on later ones.
unsigned char EActionRemoveEquipment::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

EGenericObject* EActionRemoveEquipment::LayDown(int equipment, const VisVector_cl& position,
                                                const VisMatrix3x3_cl& rotation) {
  const LooseEquipment* row = LooseOf(equipment);
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  // All three are needed before anything is created, so a refusal here leaves no half-built object
  // behind.
  if (row == nullptr || manager == nullptr || gScene == nullptr) return nullptr;
  const BLWString file = BLString::Printf("mod:Prototypes/Objects/Equipment/%s", row->file).ToWide();
  Prototype* prototype = manager->GetPrototype(file);
  if (prototype == nullptr) return nullptr;
  auto* object = new Object(prototype);
  object->SetName(BLString(row->name).ToWide());
  // The jump pad alone gets its placement cleared and is taken out of the route finder before it
  // enters the scene; the other kinds only have the placement cleared afterwards.
  if (equipment == EQUIP_JUMPPAD) {
    object->mPlacement = PLACEMENT_NONE;
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RemoveObject(object);
  }
  gScene->AddActor(object, false);
  if (object->mEntity != nullptr) {
    // The effect gets the present game time as its start and fades for 5 s. With kLyingTime at 6 s
    // the object is deleted about one second after the fade has ended.
    const BLString fade = BLString::Printf("time=%.2f;fadetime=5.0;", GetSceneLink().GameTime());
    Vision::Shaders.AssignFXToEntity("Light_Default_Fade", fade.Text(), object->mEntity, nullptr, nullptr);
  }
  object->mPlacement = PLACEMENT_NONE;
  object->SetPositionAndRotation(position, rotation);
  object->SetHeight(position.z);
  // The order matters: the wait starts a new list and the deletion is appended behind it. The
  // other way round the object would go before it had lain there.
  object->PushAction<EActionWait>(ACTION_NEWLIST, kLyingTime);
  object->PushActionDeleteOwner(ACTION_APPEND);
  return object;
}

int EActionRemoveEquipment::Update() {
  if (mOwner == nullptr) return kFinished;
  EPerson* person = mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner) : nullptr;
  switch (mState) {
    case 0:
      // An owner that is no person runs through the same states with EQUIP_NONE, so it plays the
      // animations and lays nothing down.
      mEquipment = person != nullptr ? person->mEquipment : EQUIP_NONE;
      mOwner->SetAnimation(BLString(KneelsLow(mEquipment) ? "putobj2" : "putobj"), true, false, false);
      mState = 1;
      return kRunning;
    case 1:
      if (mOwner->IsAnimationFinished()) mState = 2;
      return kRunning;
    case 2: {
      VisVector_cl position = mOwner->mPosition;
      VisMatrix3x3_cl rotation = mOwner->mRotation;
      // The pose comes from the entity in the hand and must be read before RemoveEquipment below.
      // Without such an entity the owner's own pose serves.
      if (person != nullptr && person->mEquipmentEntity != nullptr) {
        position = person->mEquipmentEntity->GetPosition();
        rotation = person->mEquipmentEntity->GetRotationMatrix();
      }
      if (person != nullptr) person->RemoveEquipment();
      // The result is not needed: when no object could be made, the person still gets up with
      // empty hands.
      LayDown(mEquipment, position, rotation);
      RefreshShownObjectInfo(mOwner);
      mOwner->SetAnimation(BLString(KneelsLow(mEquipment) ? "putobj2_b" : "putobj_b"), true, false, false);
      mState = 3;
      return kRunning;
    }
    case 3:
      return mOwner->IsAnimationFinished() ? kFinished : kRunning;
    default:
      return kRunning;
  }
}

void EActionRemoveEquipment::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mEquipment;
  callback->Parameters[1].iValue = mState;
}

bool EActionRemoveEquipment::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(static_cast<unsigned int>(mEquipment));
  return !archive.IsDamaged();
}

bool EActionRemoveEquipment::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0;
  uint32_t equipment = 0;
  if (!in.Int(state, "the state") || !in.UInt(equipment, "the equipment")) return false;
  // Another state would land in the default branch of Update and run without end, so the load
  // fails instead. The members are set only after both values are read and checked.
  if (state < 0 || state > 3) return in.Fail("state %d is none of 0 to 3", static_cast<int>(state));
  mState = state;
  mEquipment = static_cast<int32_t>(equipment);
  return true;
}

EActionRemoveEquipment* EGenericObject::PushActionRemoveEquipment(int mode) {
  return PushAction<EActionRemoveEquipment>(mode);
}
