/*
 * Builds the ladder's part objects from the children of the owner's prototype and keeps, saves and
 * replicates the values that pose them. Init derives the offsets between the parts once;
 * afterwards Extend, Elevate and Turn change a motion value together with its offset or matrix,
 * and the chain placement reads the offsets and matrices, not the motion values. The step places
 * the chain from the vehicle's own pose, the frame call from its engine entity. Occupant and
 * targets are held by id and looked up at each use. The twin role holds the last values sent or
 * received, for network deltas and interpolation.
 */
#include "units/vehicleroledlk.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenelink.h"

// Indexed by the Part enum, so both must keep the same order. The four segments have to stay
// adjacent, because Init and the chain reach them by adding 0 to 3 to kSegment1.
const char* const VehicleRoleDLK::kPartNames[kPartCount] = {"basket", "l1", "l2", "l3", "l4", "base", "cannon"};

// A zero matrix is not a neutral rotation: it collapses every offset multiplied by it. Init or a
// loaded save block has to fill these before the chain means anything.
VehicleRoleDLK::VehicleRoleDLK(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {
  mBasketRotation.SetZero();
  mElevationMatrix.SetZero();
  mTurnMatrix.SetZero();
  mCannonAim.SetZero();
  // The jet is created only here, while Init rebuilds just the parts. After Cleanup the role
  // therefore has no jet, which is why its users test mJet for null.
  mJet = new EWaterJet(&owner);
}

// Cleanup may already have run through OnDestroyed. It nulls what it deletes, so a second run
// finds nothing to free.
VehicleRoleDLK::~VehicleRoleDLK() { Cleanup(); }

// ---------------------------------------------------------------- parts

const PrototypeChild* VehicleRoleDLK::FindChild(int part) const {
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype == nullptr) return nullptr;
  const BLWString name = BLString(kPartNames[part]).ToWide();
  for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
    const PrototypeChild* child = prototype->mChildren[i];
    if (child != nullptr && child->mName == name) return child;
  }
  return nullptr;
}

// A failed box query also gives 0. A box from x = -20 to x = 380 gives 400.
float VehicleRoleDLK::ModelLengthX(const EGenericObject* object) {
  if (object == nullptr || object->mEntity == nullptr) return 0.0f;
  VisBoundingBox_cl box;
  if (!Vision::Physics.GetEntityBoundingBox(object->mEntity, box)) return 0.0f;
  return box.m_vMax.x - box.m_vMin.x;
}

// The part is built outside the scene and stored twice: mParts owns it, mAuxObjects only lists it.
// Whoever deletes a part has to take it off that list first.
void VehicleRoleDLK::BuildPart(int part, const PrototypeChild& child) {
  auto* object = new Object(child.mPrototype);
  object->PostLoad();
  // The entity's user data names the vehicle, so code that starts from a part's entity arrives at
  // the vehicle and not at the part.
  if (object->mEntity != nullptr) object->mEntity->SetUserData(mOwner);
  mParts[part] = object;
  mAuxObjects.Append(object);
  if (part == kBasket && object->mEntity != nullptr) {
    object->mEntity->SetTraceAccuracy(2);
    // The basket's trace box starts out equal to its model box. Loading a save with running or
    // finished installation lowers it later, see the end of ReadBlock.
    VisBoundingBox_cl box;
    if (Vision::Physics.GetEntityBoundingBox(object->mEntity, box)) object->mEntity->SetCustomTraceBBox(&box);
  }
}

bool VehicleRoleDLK::Init() {
  if (mOwner->mDestroyed) return true;
  // During a load the flags, motion values, offsets, matrices and lengths belong to the save
  // block, so Init leaves them alone and rebuilds only the part objects.
  const bool loading = LoadingSave();
  if (!loading) {
    mInstalled = mRaised = mMoving = mCannonInUse = false;
    mElevation = mTurn = mExtension = 0.0f;
  }
  // Old parts go before new ones are built, so Init can run repeatedly. Clearing mPartsPlaced lets
  // OnOwnerPlaced position the new parts until the next step does.
  ReleaseParts();
  mAuxObjects.Clear();
  mPartsPlaced = false;
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype == nullptr) return true;
  // The first match of a child's name decides; a later child of the same
  // name replaces the part.
  VisVector_cl positions[kPartCount];
  for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
    PrototypeChild* child = prototype->mChildren[i];
    if (child == nullptr) continue;
    for (int part = 0; part < kPartCount; ++part) {
      if (child->mName != BLString(kPartNames[part]).ToWide().c_str()) continue;
      // A child whose prototype cannot be resolved builds nothing, and a part already built under
      // the same name stays.
      if (!child->Resolve()) break;
      if (mParts[part] != nullptr) {
        // Taken off the list before the delete, so that mAuxObjects never holds a dangling
        // pointer.
        mAuxObjects.Remove(mParts[part]);
        delete mParts[part];
        mParts[part] = nullptr;
      }
      BuildPart(part, *child);
      positions[part] = child->mPosition;
      if (!loading) {
        switch (part) {
          case kBasket: mBasketOffset = child->mPosition; mBasketRotation = child->mRotation; break;
          case kSegment1: mElevationMatrix = child->mRotation; break;
          case kTurntable: mTurntableOffset = child->mPosition; mTurnMatrix = child->mRotation; break;
          case kCannon: mCannonAim = child->mRotation; break;
          default: break;
        }
        if (part >= kSegment1 && part <= kSegment4) mLength[part - kSegment1] = ModelLengthX(mParts[part]);
      }
      break;
    }
  }
  // The cannon's length is not in the save block, so it is measured on a load as well.
  mCannonLength = ModelLengthX(mParts[kCannon]);
  // The chain skips a missing part; each is named once.
  if (!mMissingLogged)
    for (int part = 0; part < kPartCount; ++part)
      if (mParts[part] == nullptr)
        LogPrintf("?VehicleRoleDLK: prototype %s has no child %s",
                  BLWString(prototype->GetFileName()).ToNarrow().c_str(), kPartNames[part]);
  mMissingLogged = true;
  if (!loading) {
    // A missing child leaves its values at zero.
    const VisVector_cl zero(0, 0, 0);
    // Child positions are relative to the vehicle, while the chain needs each link relative to the
    // one before. With the turntable at (-200, 0, 250) and l1 at (-180, 0, 300) the pivot offset
    // is (20, 0, 50).
    const VisVector_cl& os = mParts[kTurntable] != nullptr ? positions[kTurntable] : zero;
    mPivotOffset = mParts[kSegment1] != nullptr ? positions[kSegment1] - os : zero;
    // Entry k leads from segment k + 1 to segment k + 2 and needs both parts. This is the
    // retracted state; Extend adds to the x of these offsets.
    for (int k = 0; k < 3; ++k)
      mSegmentOffset[k] = mParts[kSegment2 + k] != nullptr && mParts[kSegment1 + k] != nullptr
                              ? positions[kSegment2 + k] - positions[kSegment1 + k]
                              : zero;
    mBasketTipOffset = mParts[kBasket] != nullptr
                           ? mBasketOffset - (mParts[kSegment4] != nullptr ? positions[kSegment4] : zero) -
                                 VisVector_cl(mLength[0], 0, 0)
                           : zero;
    mCannonOffset = mParts[kCannon] != nullptr ? positions[kCannon] - mBasketOffset : zero;
  }
// Places the new parts at the vehicle at once. mPartsPlaced stays false, so they keep following
// each placing of the vehicle until UpdateLadder runs.
OnOwnerPlaced();
  return true;
}

// Grid and list are told before the delete, since both work with the pointer. The loop variable is
// a reference, so the null lands in mParts itself.
void VehicleRoleDLK::ReleaseParts() {
  for (EGenericObject*& part : mParts) {
    if (part == nullptr) continue;
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(part, true);
    mAuxObjects.Remove(part);
    delete part;
    part = nullptr;
  }
}

void VehicleRoleDLK::Cleanup() {
  ReleaseParts();
  delete mJet;
  mJet = nullptr;
}

// The house is found by id, so one that is already gone is skipped; otherwise it must stop
// counting on a ladder that no longer exists. Cleanup takes the parts off mAuxObjects one by one,
// and Clear then drops whatever else was listed.
void VehicleRoleDLK::OnDestroyed() {
  PutOccupantDown();
  if (EGenericObject* target = GetTargetObject(); target != nullptr && target->mType == ACTOR_OPEN_HOUSE) {
    auto* house = static_cast<EOpenHouse*>(target);
    house->mLadderInstalled = false;
    house->mLadderBasketAtHouse = false;
  }
  Cleanup();
  mAuxObjects.Clear();
}

// ---------------------------------------------------------------- references

EPerson* VehicleRoleDLK::GetOccupant() const { return gScene != nullptr ? gScene->GetPerson(mOccupantId) : nullptr; }

// A deleted actor reads as null here even though the id is still set. PlaceChain relies on this to
// stop the jet and reset the id.
EActor* VehicleRoleDLK::GetCannonTarget() const {
  return gScene != nullptr && mCannonTargetId >= 0 ? gScene->GetActor(mCannonTargetId) : nullptr;
}

EGenericObject* VehicleRoleDLK::GetTargetObject() const {
  return gScene != nullptr && mTargetObjectId >= 0 ? gScene->GetObject(mTargetObjectId) : nullptr;
}

void VehicleRoleDLK::SetOccupant(EPerson* person) { mOccupantId = person != nullptr ? person->mID : -1; }

void VehicleRoleDLK::SetCannonTarget(EActor* target) { mCannonTargetId = target != nullptr ? target->mID : -1; }

// mDirty is set only when the hit test really changes: going from no target to a house marks the
// jet, going from one house to another does not.
void VehicleRoleDLK::SetTargetObject(EGenericObject* object) {
  mTargetObjectId = object != nullptr ? object->mID : -1;
  if (mJet == nullptr) return;
  const bool hitTest = object == nullptr;
  if (mJet->mHitTest != hitTest) {
    mJet->mHitTest = hitTest;
    mJet->mDirty = true;
  }
}

// ---------------------------------------------------------------- motion steps

void VehicleRoleDLK::Extend(float d) {
  // The extension reached so far picks the segment that slides, each contributing 80 % of a
  // length. With lengths 500, 480 and 460 the limits are 400, 784 and 1152, so at 450 segment 3
  // moves against segment 2. The whole step goes to the segment picked before it, and at the last
  // limit a positive step changes nothing.
  const float l1 = 0.8f * mLength[0];
  const float l2 = 0.8f * (mLength[0] + mLength[1]);
  const float l3 = 0.8f * (mLength[0] + mLength[1] + mLength[2]);
  if (mExtension < l1) {
    mSegmentOffset[0].x += d;
  } else if (mExtension < l2) {
    mSegmentOffset[1].x += d;
  } else if (mExtension < l3) {
    mSegmentOffset[2].x += d;
  } else {
    if (d <= 0.0f) mExtension += d;
    return;
  }
  mExtension += d;
}

// The matrix starts from the child's own rotation and collects each step, so mElevation counts
// degrees from that rest pose. Writing the value without the matrix would leave the drawn ladder
// behind. There is no limit here; callers have to keep the range.
void VehicleRoleDLK::Elevate(float degrees) {
  mElevationMatrix = mElevationMatrix * VisMath_cl::EulerToMatrix(0.0f, degrees, 0.0f);
  mElevation += degrees;
}

// Works like Elevate but about z. The angle is not wrapped: 350 plus a step of 20 is 370.
void VehicleRoleDLK::Turn(float degrees) {
  mTurnMatrix = mTurnMatrix * RotationZ(degrees);
  mTurn += degrees;
}

// ---------------------------------------------------------------- the step

bool VehicleRoleDLK::Update() {
  if (mOwner->mDestroyed) return true;
  UpdateLadder();
  // Read after UpdateLadder, because placing the chain may put the occupant down and clear the id.
  // The search also needs the basket position just set.
  EPerson* occupant = GetOccupant();
  if (mAutoTarget && mInstalled && mRaised && mTargetObjectId < 0 && occupant != nullptr && occupant->IsIdle())
    FindCannonTarget();
  return true;
}

// The entity variant leaves occupant, jet and cannon target untouched, so it can run before those
// ids mean anything.
void VehicleRoleDLK::OnOwnerPlaced() {
  if (mPartsPlaced || mOwner->mDestroyed) return;
  PlaceChain(mOwner->mPosition, mOwner->mRotation, true);
}

bool VehicleRoleDLK::OnOwnerMoved() {
  if (!mOwner->mDestroyed) UpdateLadder();
  return true;
}

bool VehicleRoleDLK::UpdateChildEntities(const VisVector_cl&) {
  if (mOwner->mDestroyed || mOwner->mEntity == nullptr) return true;
  // Uses the pose of the engine entity, which can differ from the vehicle's stored one, so that
  // the parts stay with the vehicle as drawn.
  PlaceChain(mOwner->mEntity->GetPosition(), mOwner->mEntity->GetRotationMatrix(), true);
  return true;
}

void VehicleRoleDLK::OnFollowObjectPath() {
  const auto* twin = static_cast<const VehicleRoleDLK*>(TwinRole());
  if (twin == nullptr) return;
  // The interpolated value is turned into a step so that matrix and value move together. At 10,
  // with 12 as the interpolated value, Elevate gets 2.
  if (mElevation != twin->mElevation) Elevate(InterpolateToward(mElevation, twin->mElevation) - mElevation);
  if (mTurn != twin->mTurn) Turn(InterpolateToward(mTurn, twin->mTurn) - mTurn);
  if (mExtension != twin->mExtension) Extend(InterpolateToward(mExtension, twin->mExtension) - mExtension);
}

// ---------------------------------------------------------------- save block

bool VehicleRoleDLK::SerializeTo(Archive& a) {
  // The block has no tags, so ReadBlock must read the same order: eight vectors, four matrices,
  // seven floats, four flags, the nozzle, the auto-target flag and three ids.
  for (const VisVector_cl* v : {&mBasketTipOffset, &mBasketOffset, &mSegmentOffset[0], &mSegmentOffset[1],
                                &mSegmentOffset[2], &mTurntableOffset, &mCannonOffset, &mPivotOffset})
    a.Write(*v);
  for (const VisMatrix3x3_cl* m : {&mBasketRotation, &mElevationMatrix, &mTurnMatrix, &mCannonAim}) a.Write(*m);
  for (float f : {mLength[0], mLength[1], mLength[2], mLength[3], mElevation, mTurn, mExtension}) a.Write(f);
  for (bool b : {mInstalled, mRaised, mMoving, mCannonInUse}) a.Write(b);
  a.Write(mNozzle);
  a.Write(mAutoTarget);
  // The ids go through the lookups first, so a person or target that no longer exists is saved as
  // -1.
  EActor* cannonTarget = GetCannonTarget();
  EPerson* occupant = GetOccupant();
  EGenericObject* target = GetTargetObject();
  a.Write(static_cast<int>(target != nullptr ? target->mID : -1));
  a.Write(static_cast<int>(cannonTarget != nullptr ? cannonTarget->mID : -1));
  int written = a.Write(static_cast<int>(occupant != nullptr ? occupant->mID : -1));
  // Nothing in the stream says whether the three times follow. ReadBlock works it out from the
  // installed flag and the current action, so a change to this condition has to be made there too.
  if (!CopyingState() && !mOwner->mDestroyed &&
      (mInstalled || mOwner->IsCurrentAction("EActionInstall") || mOwner->IsCurrentAction("EActionDeinstall"))) {
    a.Write(mParts[kBasket] != nullptr ? mParts[kBasket]->GetAnimationTime() : 0.0f);
    a.Write(mParts[kCannon] != nullptr ? mParts[kCannon]->GetAnimationTime() : 0.0f);
    written = a.Write(mOwner->GetAnimationTime());
  }
  return written != 0;
}

bool VehicleRoleDLK::SerializeFrom(Archive& a) { return ReadBlock(a); }

// The first failed read ends the load, and fields read before it keep their new values.
bool VehicleRoleDLK::ReadBlock(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleDLK");
  VisVector_cl* vectors[] = {&mBasketTipOffset, &mBasketOffset, &mSegmentOffset[0], &mSegmentOffset[1],
                             &mSegmentOffset[2], &mTurntableOffset, &mCannonOffset, &mPivotOffset};
  for (VisVector_cl* v : vectors)
    if (!in.Vector(*v, "an offset")) return false;
  for (VisMatrix3x3_cl* m : {&mBasketRotation, &mElevationMatrix, &mTurnMatrix, &mCannonAim})
    if (!in.Matrix(*m, "a rotation")) return false;
  for (float* f : {&mLength[0], &mLength[1], &mLength[2], &mLength[3], &mElevation, &mTurn, &mExtension})
    if (!in.Float(*f, "a length or motion value")) return false;
  if (!in.Bool(mInstalled, "the installed flag") || !in.Bool(mRaised, "the raised flag") ||
      !in.Bool(mMoving, "the moving flag") || !in.Bool(mCannonInUse, "the cannon flag") ||
      !in.Vector(mNozzle, "the nozzle") || !in.Bool(mAutoTarget, "the auto-target flag"))
    return false;
  int32_t targetId = -1, cannonTargetId = -1, occupantId = -1;
  if (!in.Int(targetId, "the target object") || !in.Int(cannonTargetId, "the cannon target") ||
      !in.Int(occupantId, "the occupant"))
    return false;
  EScene* scene = gScene;
  // An id is kept only if the scene can find it now as the right kind. Without a scene all three
  // become -1.
  mTargetObjectId = scene != nullptr && scene->GetObject(targetId) != nullptr ? targetId : -1;
  mCannonTargetId = scene != nullptr && scene->GetActor(cannonTargetId) != nullptr ? cannonTargetId : -1;
  mOccupantId = scene != nullptr && scene->GetPerson(occupantId) != nullptr ? occupantId : -1;
  if (CopyingState() || mOwner->mDestroyed) return true;
  const bool deinstalling = mOwner->IsCurrentAction("EActionDeinstall");
  // From kAnimationTimeVersion on, the times are also present while the ladder is being installed
  // or taken down. An older stream has them only for an installed ladder, and holds two instead of
  // three.
  const bool timed = a.GetVersion() >= kAnimationTimeVersion
                         ? mInstalled || deinstalling || mOwner->IsCurrentAction("EActionInstall")
                         : mInstalled;
  if (!timed) return true;
  float times[3] = {0.0f, 0.0f, 0.0f};
  if (!in.Float(times[0], "the basket's animation time") || !in.Float(times[1], "the cannon's animation time"))
    return false;
  if (a.GetVersion() >= kAnimationTimeVersion && !in.Float(times[2], "the vehicle's animation time")) return false;
  // Taking down plays the upward animation; an installed ladder and one being installed both use
  // the downward one.
  const BLString animation(deinstalling ? "dlk_basket_up" : "dlk_basket_down");
  for (int i = 0; i < 2; ++i) {
    EGenericObject* part = mParts[i == 0 ? kBasket : kCannon];
    if (part == nullptr) continue;
    part->SetAnimation(animation, true, true, false);
    // Set after the animation, since the time is a place within it. A saved 1.50 is resumed at
    // 1.49.
    part->SetAnimationTime(times[i] - 0.01f, false);
  }
  mOwner->SetAnimationTime(times[2] - 0.01f, false);
  if (EGenericObject* basket = mParts[kBasket]; basket != nullptr && basket->mEntity != nullptr) {
    VisBoundingBox_cl box;
    if (basket->mEntity->GetCustomTraceBBox(box) || Vision::Physics.GetEntityBoundingBox(basket->mEntity, box)) {
      // The box drops by the same 110 that PlaceChain puts between basket and occupant. A box from
      // z = -20 to 100 becomes -130 to -10.
      box.m_vMin.z -= 110.0f;
      box.m_vMax.z -= 110.0f;
      basket->mEntity->SetCustomTraceBBox(&box);
    }
  }
  return true;
}

// ---------------------------------------------------------------- network delta

int VehicleRoleDLK::WriteNetUpdate(MemoryArchive* stream, int mode) {
  auto* twin = static_cast<VehicleRoleDLK*>(TwinRole());
  if (twin == nullptr) return 0;
  // The differences are taken against the last value sent, not the last step, so slow motion adds
  // up. At 0.4 degrees a step nothing is due after two steps (0.8), and the third (1.2) makes it
  // due.
  const bool elevationDue = std::fabs(mElevation - twin->mElevation) > 1.0f;
  const bool turnDue = std::fabs(mTurn - twin->mTurn) > 1.0f;
  const bool extensionDue = std::fabs(mExtension - twin->mExtension) > 0.1f;
  // A deleted occupant counts as -1, so its disappearance is a change that gets sent.
  const int32_t occupant = GetOccupant() != nullptr ? mOccupantId : -1;
  const int32_t cannonTarget = GetCannonTarget() != nullptr ? mCannonTargetId : -1;
  const bool occupantDue = occupant != twin->mOccupantId;
  const bool cannonTargetDue = cannonTarget != twin->mCannonTargetId;
  // Mode 0 only asks and writes nothing: 2 for a changed state flag, 1 for any other due item, 0
  // for none.
  if (mode == 0) {
    if (mInstalled != twin->mInstalled || mRaised != twin->mRaised || mMoving != twin->mMoving) return 2;
    return elevationDue || turnDue || extensionDue || occupantDue || cannonTargetDue ? 1 : 0;
  }
  if (stream == nullptr) return 0;
  bool wrote = false;
  // Each item is preceded by its presence flag, sent even when false, because ReadNetUpdate reads
  // the flags in this fixed order.
  auto flag = [&](bool present) {
    stream->Write(present);
    if (present) {
      wrote = true;
      mOwner->mNetStaleness = 0;
    }
    return present;
  };
  // The assignment inside the call records the value in the twin as it is sent, so the next
  // comparison starts from what the receiver has.
  if (flag(mInstalled != twin->mInstalled)) stream->Write(twin->mInstalled = mInstalled);
  if (flag(mRaised != twin->mRaised)) stream->Write(twin->mRaised = mRaised);
  if (flag(mMoving != twin->mMoving)) stream->Write(twin->mMoving = mMoving);
  if (flag(elevationDue)) stream->Write(twin->mElevation = mElevation);
  if (flag(turnDue)) stream->Write(twin->mTurn = mTurn);
  if (flag(extensionDue)) stream->Write(twin->mExtension = mExtension);
  // The ids are heavy items: only a full update carries them.
  const bool heavy = mode == 1;
  // In another mode the twin keeps its old id, so the change remains due until a full update
  // comes.
  if (flag(heavy && occupantDue)) stream->Write(static_cast<int>(twin->mOccupantId = occupant));
  if (flag(heavy && cannonTargetDue)) stream->Write(static_cast<int>(twin->mCannonTargetId = cannonTarget));
  return wrote ? 1 : 0;
}

bool VehicleRoleDLK::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleDLK update");
  auto* twin = static_cast<VehicleRoleDLK*>(TwinRole());
  bool present = false;
  for (bool* value : {&mInstalled, &mRaised, &mMoving}) {
    if (!in.Bool(present, "a state flag")) return false;
    if (present) {
      if (!in.Bool(*value, "a state value")) return false;
      // The twin is kept equal to what was received, flag by flag; the pointer tells which field
      // is meant.
      if (twin != nullptr) {
        if (value == &mInstalled) twin->mInstalled = *value;
        if (value == &mRaised) twin->mRaised = *value;
        if (value == &mMoving) twin->mMoving = *value;
      }
    }
  }
  // Each motion value first reaches the one received before, then the new
  // one waits in the twin for the interpolation.
  for (int k = 0; k < 3; ++k) {
    if (!in.Bool(present, "a motion flag")) return false;
    if (!present) continue;
    float received = 0.0f;
    if (!in.Float(received, "a motion value")) return false;
    // A NaN or infinity would be multiplied into the matrix and could not be stepped out again.
    if (!std::isfinite(received)) return in.Fail("a motion value that is not a number");
    // With 10 shown, 12 received before and 15 now, Elevate(2) completes the earlier value, the
    // twin takes 15, and OnFollowObjectPath covers the rest. Without a twin the step goes straight
    // to 15.
    const float shown = k == 0 ? mElevation : (k == 1 ? mTurn : mExtension);
    const float previous = twin != nullptr ? (k == 0 ? twin->mElevation : (k == 1 ? twin->mTurn : twin->mExtension))
                                           : received;
    if (previous != shown) {
      if (k == 0) Elevate(previous - shown);
      if (k == 1) Turn(previous - shown);
      if (k == 2) Extend(previous - shown);
    }
    if (twin != nullptr) {
      (k == 0 ? twin->mElevation : (k == 1 ? twin->mTurn : twin->mExtension)) = received;
    } else if (received != previous) {
      if (k == 0) Elevate(received - mElevation);
      if (k == 1) Turn(received - mTurn);
      if (k == 2) Extend(received - mExtension);
    }
  }
  for (int k = 0; k < 2; ++k) {
    if (!in.Bool(present, k == 0 ? "the occupant flag" : "the cannon target flag")) return false;
    if (!present) continue;
    int32_t id = -1;
    if (!in.Int(id, k == 0 ? "the occupant" : "the cannon target")) return false;
    if (k == 0) {
      // A person the local scene does not know becomes -1, in the role and in the twin.
      mOccupantId = id >= 0 && gScene != nullptr && gScene->GetPerson(id) != nullptr ? id : -1;
      if (twin != nullptr) twin->mOccupantId = mOccupantId;
    } else {
      mCannonTargetId = id >= 0 && gScene != nullptr && gScene->GetActor(id) != nullptr ? id : -1;
      if (twin != nullptr) twin->mCannonTargetId = mCannonTargetId;
    }
  }
  return true;
}
