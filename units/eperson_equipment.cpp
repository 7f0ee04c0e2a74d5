// EPerson: the equipment a person carries and the object in its right hand:
// their models, fastening them to the hand bones every update, and the hand
// and grip points actions aim, throw and spray from.
#include <cstring>

#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/math/vismatrix4x4.h"
#include "engine/model/visanimation.h"
#include "engine/model/visbone.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "units/eperson.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// How a piece of equipment is held.
enum EquipmentHold { kHoldTwoHands, kHoldRightHand, kHoldHanging, kHoldDealerCase };

// One row ties an equipment value to its model file and to the way it is held; AttachEquipment
// turns the hold into a rotation. A new kind of equipment needs a row here, otherwise it has no
// model and falls back to the two-handed hold.
struct EquipmentEntry {
  int32_t value;
  const char* model;  // null: no model
  EquipmentHold hold;
};

// FindEquipment takes the first row that matches, so a value should appear once. File names are
// relative to kEquipmentFolder, which EquipmentModel puts in front. A row with a null model still
// gives its value a hold, but no entity is created for it.
const EquipmentEntry kEquipment[] = {
    {EQUIP_FIRE_EXTINGUISHER, "fireextinguisher.V3O", kHoldTwoHands},
    {EQUIP_SHEARS, "jawsoflife.V3O", kHoldTwoHands},
    {EQUIP_CHAINSAW, "chainsaw.V3O", kHoldTwoHands},
    {EQUIP_JUMPPAD, "jumppad01.V3O", kHoldRightHand},
    {EQUIP_ROADBLOCK, "roadblock.V3O", kHoldRightHand},
    {EQUIP_FLASHGRENADE, "flashgrenade.V3O", kHoldRightHand},
    {EQUIP_PISTOL, "gun.V3O", kHoldRightHand},
    {EQUIP_RIFLE, "rifle.V3O", kHoldTwoHands},
    {EQUIP_FIREHOSE, "firehose01.V3O", kHoldHanging},
    {EQUIP_FIREAXE, "fireaxe.V3O", kHoldTwoHands},
    {EQUIP_KOVRAK_CASE, "kvcase.V3O", kHoldHanging},
    {EQUIP_STARTERFLAG, "starterflag.V3O", kHoldHanging},
    {EQUIP_REDIRECTSIGN, "scoop.v3o", kHoldRightHand},
    {EQUIP_THW_CASE, "thwbag.V3O", kHoldHanging},
    {EQUIP_MEGAPHONE, "megaphone.V3O", kHoldRightHand},
    {EQUIP_JACKHAMMER, "jackhammer.V3O", kHoldTwoHands},
    {EQUIP_BOTTLE, "bottle.V3O", kHoldHanging},
    {EQUIP_LAPTOP, "scoutlaptop01.V3O", kHoldHanging},
    {EQUIP_DEALERCASE, "dealerbag.V3O", kHoldDealerCase},
    {EQUIP_TVCAMERA, "tvcamera.V3O", kHoldRightHand},
    {EQUIP_DUMMYRIFLE, nullptr, kHoldTwoHands},
};

// The result points into the constant table, so it stays valid and nobody owns it. Callers must
// expect null for a value without a row.
const EquipmentEntry* FindEquipment(int value) {
  for (const EquipmentEntry& entry : kEquipment)
    if (entry.value == value) return &entry;
  return nullptr;
}

// The rotation whose first axis runs from the right grip to the left one.
VisMatrix3x3_cl TwoHandRotation(const VisVector_cl& left, const VisVector_cl& right) {
  VisVector_cl x = left - right;
  if (x.GetLength() > 0.0f) x.Normalize();
  VisVector_cl h(0.0f, 0.0f, 1.0f);
  // If x is exactly the up axis, the cross product below would be zero and give no second axis, so
  // the y axis stands in as the helper.
  if (x == h) h.Set(0.0f, 1.0f, 0.0f);
  // Crossing the helper with x gives an axis at right angles to both, and x with y gives the
  // third. Example: left minus right along (1,0,0) gives y = (0,1,0) and z = (0,0,1), the identity
  // rotation.
  VisVector_cl y = h.Cross(x);
  if (y.GetLength() > 0.0f) y.Normalize();
  VisVector_cl z = x.Cross(y);
  if (z.GetLength() > 0.0f) z.Normalize();
  VisMatrix3x3_cl rotation;
  rotation.SetColumn(0, x);
  rotation.SetColumn(1, y);
  rotation.SetColumn(2, z);
  return rotation;
}

// Works as a list of what is allowed: backslash, colon, space and characters beyond ASCII fail.
// Since the accepted characters are plain ASCII, PlaceObjectInRightHand can narrow the name
// without losing any. Rules on where dots and slashes may stand are checked by SafeRightHandName.
bool RightHandNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' ||
         c == u'.' || c == u'/';
}

}  // namespace

// An empty string means there is nothing to show; SetEquipment then creates no entity.
BLString EPerson::EquipmentModel(int value) const {
  const EquipmentEntry* entry = FindEquipment(value);
  if (entry == nullptr || entry->model == nullptr) return BLString("");
  BLString file(kEquipmentFolder);
  // The hose model depends on whether a hose object exists at the moment of the call. SetEquipment
  // returns early for an unchanged value, so setting EQUIP_FIREHOSE again does not swap the model.
  file += value == EQUIP_FIREHOSE && mFireHose != nullptr ? "firehose02.V3O" : entry->model;
  return file;
}

// Returns the name unchanged or an empty one. An empty input passes through without a log line,
// because it is the normal way to ask for no object.
BLWString EPerson::SafeRightHandName(const BLWString& name) {
  const char16_t* text = name.Text();
  const int length = name.Length();
  bool ok = length > 0 && length <= kMaxRightHandName && text[0] != u'/';
  for (int i = 0; ok && i < length; ++i) {
    if (!RightHandNameChar(text[i])) ok = false;
    // Two dots in a row are refused wherever they stand, so a name cannot climb out of
    // kObjectFolder: "a.v3o" passes, "../a.v3o" does not.
    if (text[i] == u'.' && i + 1 < length && text[i + 1] == u'.') ok = false;
  }
  if (ok || length == 0) return name;
  LogPrintf(
      "?A right-hand model \"%s\" is refused: only a relative name of letters, digits, \"_\", \"-\", \".\" "
      "and \"/\" of at most %d characters is taken",
      name.Left(64).ToNarrow().Text(), kMaxRightHandName);
  return BLWString(u"");
}

// ---------------------------------------------------------------- hand entities

VisBaseEntity_cl* EPerson::CreateHandEntity(const BLString& file) {
  // Returns either an entity with a usable model or null, so callers need no further check of the
  // model. The entity starts at the person's position; the attach methods move it to the hand.
  if (!Vision::IsInitialized() || file.Length() == 0) return nullptr;
  VisBaseEntity_cl* entity =
      Vision::Game.CreateEntity("VisBaseEntity_cl", mPosition, Vision::Game.GetContainerEntity(), file.Text());
  if (entity == nullptr) return nullptr;
  VisModelInterface_cl* model = entity->GetModel();
  // An entity can exist although its model is absent or has no vertices. It is taken out again
  // here, so a bad file name ends as null and not as an invisible entity.
  if (model == nullptr || model->GetNumOfCompactVertices() == 0) {
    Vision::Game.RemoveEntityAndFreeModel(entity, 0);
    return nullptr;
  }
  if (cvar::z4_novistest().GetBool()) entity->SetExcludeFromVisTest(true);
  entity->SetUserData(this);
  int32_t number = 0;
  uint32_t key = 0;
  AssignLook(entity, 1, uint32_t(mLightingState), number, key);
  // Muscle animation is tried before skeletal. The loop ends at the first kind that has sequences,
  // even if none of them is called "default"; such a model simply stays unanimated.
  for (int kind : {VIS_MODELANIM_MUSCLE, VIS_MODELANIM_SKELETAL}) {
    if (model->GetSequenceCount(kind) == 0) continue;
    if (VisAnimSequence_cl* sequence = model->GetSequence("default", kind))
      if (VisAnimation_cl* component = entity->CreateAnimComponent(kind)) component->Start(sequence, VANIM_LOOP);
    break;
  }
  return entity;
}

// The pointer is passed by reference so that the member itself becomes null, also when the engine
// is no longer initialised and nothing can be removed.
void EPerson::RemoveHandEntity(VisBaseEntity_cl*& entity) {
  if (entity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(entity, 0);
  entity = nullptr;
}

// ---------------------------------------------------------------- equipment

void EPerson::SetEquipment(int value) {
  if (value == mEquipment) return;
  // The value is stored before the entity is built because AttachEquipment reads mEquipment to
  // find the hold. A twin stops after this and keeps the value without a model.
  mEquipment = value;
  if (mIsTwin) return;
  RemoveHandEntity(mEquipmentEntity);
  const BLString file = EquipmentModel(value);
  if (file.Length() > 0) mEquipmentEntity = CreateHandEntity(file);
  const SceneLink& link = GetSceneLink();
  // The information display is refreshed only if this person is the current player's single
  // selection. The mask keeps the index between 0 and 3, so player 5 would use list 1.
  if (link.showObjectInfo != nullptr && IsSelected() && gScene != nullptr &&
      gScene->mSelections[link.CurrentPlayer() & 3].GetCount() == 1)
    link.showObjectInfo(this);
  // Fastened at once, so the new piece does not stay at the person's position until the next
  // update.
  AttachEquipment();
}

void EPerson::RemoveEquipment() {
  if (mEquipment == EQUIP_NONE) return;
  RemoveHandEntity(mEquipmentEntity);
  mEquipment = EQUIP_NONE;
  const SceneLink& link = GetSceneLink();
  if (link.showObjectInfo != nullptr && IsSelected() && gScene != nullptr &&
      gScene->mSelections[link.CurrentPlayer() & 3].GetCount() == 1)
    link.showObjectInfo(this);
}

void EPerson::HideEquipment() {
  // Only the visibility changes: the entity and mEquipment stay, and AttachEquipment goes on
  // moving the piece.
  if (mEquipmentEntity != nullptr) mEquipmentEntity->SetVisibleBitmask(0);
}

void EPerson::UpdateEquipmentEffects() {
  int32_t number = 0;
  uint32_t key = 0;
  // Look number 0 falls back to 1, the number CreateHandEntity uses for a new entity.
  for (VisBaseEntity_cl* entity : {mEquipmentEntity, mRightHandEntity})
    if (entity != nullptr) AssignLook(entity, mLookNumber != 0 ? mLookNumber : 1, mLookKey, number, key);
}

void EPerson::PlaceObjectInRightHand(const BLWString& name) {
  // The old object goes before the new name is checked, so an empty or refused name leaves the
  // hand empty.
  RemoveHandEntity(mRightHandEntity);
  mRightHandModel = SafeRightHandName(name);
  if (mRightHandModel.Length() == 0) return;
  BLString file(kObjectFolder);
  file += mRightHandModel.ToNarrow();
  if (!mIsTwin) mRightHandEntity = CreateHandEntity(file);
  if (mRightHandEntity == nullptr && !mIsTwin) {
    // The name is cleared when no entity could be made, so outside twins a stored name goes with
    // an existing object.
    mRightHandModel = BLWString(u"");
    return;
  }
  AttachRightHandObject();
}

void EPerson::RemoveObjectInRightHand() {
  RemoveHandEntity(mRightHandEntity);
  mRightHandModel = BLWString(u"");
}

// ---------------------------------------------------------------- hands

namespace {

bool GripOfBone(const VisBone_cl& bone, VisVector_cl& out, VisMatrix3x3_cl* rotation) {
  VisMatrix4x4_cl matrix;
  if (!bone.IsValid() || !bone.GetNormalizedGlobalBoneMatrix(matrix)) return false;
  const VisMatrix3x3_cl axes = matrix.GetRotation();
  // The grip lies 10 units from the bone along its first axis: a bone at (100,0,50) with first
  // axis (0,1,0) gives (100,10,50). The outputs are written only on success, so the caller's
  // fallback survives a failure.
  out = matrix.GetTranslation() + axes.GetColumn(0) * 10.0f;
  if (rotation != nullptr) *rotation = axes;
  return true;
}

}  // namespace

bool EPerson::GetGripPoint(const char* boneName, VisVector_cl& out, VisMatrix3x3_cl* rotation) {
  // The person's own position and rotation are filled in first, so a caller that ignores the
  // result still has values to work with.
  out = mPosition;
  if (rotation != nullptr) *rotation = mRotation;
  if (mEntity == nullptr) return false;
  return GripOfBone(VisBone_cl(mEntity, boneName), out, rotation);
}

// The hands' bones are looked up by name once per model.
bool EPerson::GetHandGripPoint(Hand hand, VisVector_cl& out, VisMatrix3x3_cl* rotation) {
  out = mPosition;
  if (rotation != nullptr) *rotation = mRotation;
  if (mEntity == nullptr) return false;
  const VisModelInterface_cl* model = mEntity->GetModel();
  if (model == nullptr) return false;
  // The cached indices belong to one model and one geometry version. A change of either refreshes
  // both hands, as an old index could point to a different bone.
  if (mHandBones.model != model || mHandBones.geometry != model->GetGeometryVersion()) {
    mHandBones.model = model;
    mHandBones.geometry = model->GetGeometryVersion();
    mHandBones.left = VisBone_cl(mEntity, "hand_l").GetIndex();
    mHandBones.right = VisBone_cl(mEntity, "hand_r").GetIndex();
  }
  const int index = hand == kLeftHand ? mHandBones.left : mHandBones.right;
  return GripOfBone(VisBone_cl::OfIndex(mEntity, index), out, rotation);
}

void EPerson::GetRightHandPoint(VisVector_cl& out) { GetHandGripPoint(kRightHand, out, nullptr); }

void EPerson::GetLeftHandPoint(VisVector_cl& out) { GetHandGripPoint(kLeftHand, out, nullptr); }

void EPerson::AttachEquipment() {
  if (mEquipmentEntity == nullptr || mEntity == nullptr) return;
  const EquipmentEntry* entry = FindEquipment(mEquipment);
  const EquipmentHold hold = entry != nullptr ? entry->hold : kHoldTwoHands;
  VisVector_cl left, right;
  VisMatrix3x3_cl hand;
  // Only a piece held in both hands needs the left one.
  if (hold == kHoldTwoHands) GetHandGripPoint(kLeftHand, left, nullptr);
  GetHandGripPoint(kRightHand, right, &hand);
  VisMatrix3x3_cl rotation;
  switch (hold) {
    case kHoldTwoHands: rotation = TwoHandRotation(left, right); break;
    case kHoldRightHand: rotation = hand; break;
    // The fixed turn stands to the right of the hand's matrix, so it is applied in the hand's own
    // frame and follows the wrist.
    case kHoldHanging: rotation = hand * VisMath_cl::EulerToMatrix(0.0f, -90.0f, 0.0f); break;
    case kHoldDealerCase:
      rotation = hand * (VisMath_cl::EulerToMatrix(0.0f, 0.0f, 90.0f) * VisMath_cl::EulerToMatrix(0.0f, -90.0f, 0.0f));
      break;
  }
  // Whatever the hold, the model's origin sits in the right grip; the left hand influences only
  // the rotation.
  mEquipmentEntity->SetTransform(right, rotation);
}

void EPerson::AttachRightHandObject() {
  if (mRightHandEntity == nullptr || mEntity == nullptr) return;
  VisVector_cl left, right;
  GetHandGripPoint(kLeftHand, left, nullptr);
  GetHandGripPoint(kRightHand, right, nullptr);
  // Unlike equipment, this object has no hold of its own: it is always aligned between both grips
  // and then given a fixed half turn.
  const VisMatrix3x3_cl rotation = TwoHandRotation(left, right) * VisMath_cl::EulerToMatrix(180.0f, 0.0f, 0.0f);
  mRightHandEntity->SetTransform(right, rotation);
}

void EPerson::UpdateChildEntities(const VisVector_cl& movement) {
  EGenericObject::UpdateChildEntities(movement);
  // The piece is shifted by the same amount as the person, so it stays in the hand until it is
  // attached again.
  if (mEquipmentEntity != nullptr) mEquipmentEntity->SetPosition(mEquipmentEntity->GetPosition() + movement);
  if (gScene == nullptr) return;
  // An id of -1 means nobody. Only the other person's visible entity is moved here, not their
  // mPosition.
  for (int32_t id : {mCarriedPersonID, mLinkedPersonID}) {
    EPerson* other = id != -1 ? gScene->GetPerson(id) : nullptr;
    if (other != nullptr && other->mEntity != nullptr)
      other->mEntity->SetPosition(other->mEntity->GetPosition() + movement);
  }
}
