// EGenericObject: the map block (version 280, every older version read), the
// save block (the save stream and the state copies), the completion after
// creation or loading and the change of the prototype of a live object.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/fileio.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/model/visanimation.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/particleeffect.h"
#include "physics/physicsobject.h"
#include "router/erouterpath.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/mpobjecteffectevent.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypechild.h"
#include "world/prototypefirechild.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

// The map block's reads: the world's raw reads, logged as the object's, and
// the few kinds of value only this block has.
class MapReader : public FileBlockReader {
 public:
  MapReader(BLFile* file, int id) : FileBlockReader(file, BLString::Printf("Object %d: map block", id)) {}

  bool Bool(bool& value, const char* field) {
    uint8_t b = 0;
    if (!Byte(b, field)) return false;
    value = b != 0;
    return true;
  }
  bool Matrix(VisMatrix3x3_cl& m, const char* field) { return Raw(m.m, sizeof m.m, field); }
  // A string that is wide from version 280 on, narrow before.
  bool Text(BLWString& text, uint32_t version, const char* field) {
    if (version >= 280) return Wide(text, field);
    BLString narrow;
    if (!Narrow(narrow, field)) return false;
    text = narrow.ToWide();
    return true;
  }
};

bool BlocksWriteRaw(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }
bool WriteInt(BLFile* file, int32_t value) { return BlocksWriteRaw(file, &value, 4); }
bool WriteByte(BLFile* file, bool value) {
  const uint8_t b = value ? 1 : 0;
  return BlocksWriteRaw(file, &b, 1);
}

const char* CategoryFolder(int category) {
  switch (category) {
    case Prototype::kPersons: return "Persons";
    case Prototype::kHouses: return "Houses";
    case Prototype::kVehicles: return "Vehicles";
    case Prototype::kOpenHouses: return "OpenHouses";
    default: return "Objects";
  }
}

// ".z3p" after the last "." becomes ".z4p".
BLWString CurrentPrototypeName(const BLWString& fileName) {
  const int dot = fileName.FindLast(u'.');
  if (dot < 0 || fileName.Length() - dot != 4) return fileName;
  const BLWString extension = fileName.Mid(dot, 4);
  if (!(extension == BLWString(u".z3p"))) return fileName;
  return fileName.Left(dot) + u".z4p";
}

}  // namespace

// The save block's reads: the world's archive reads, logged as the object's,
// any value of the archive's own types, and the quaternion.
class ObjectSaveReader : public ArchiveBlockReader {
 public:
  ObjectSaveReader(Archive& archive, int id)
      : ArchiveBlockReader(archive, BLString::Printf("Object %d: save block", id)) {}

  template <class T>
  bool Value(T& value, const char* field) {
    return Scalar<T>(value, field);
  }
  bool Quaternion4(Quaternion& q, const char* field) {
    float f[4] = {q.x, q.y, q.z, q.w};
    if (mArchive.IsDamaged() || mArchive.Read(f) == 0) return Fail("cut off in %s", field);
    q.x = f[0], q.y = f[1], q.z = f[2], q.w = f[3];
    return true;
  }
  // A count of entries of at least one byte each.
  bool Count(uint32_t& count, uint32_t bound, const char* field) {
    return ArchiveBlockReader::Count(count, bound, 1, field);
  }
};

// ---------------------------------------------------------------- the map block

bool EGenericObject::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  SyncTransformFromPhysics();
  bool ok = WriteInt(file, kMapVersion);
  const int category = mPrototype != nullptr ? mPrototype->mCategory : 0;
  ok = WriteInt(file, category) && ok;
  ok = WriteWString(file, mPrototype != nullptr ? mPrototype->mFolder : BLWString(u"")) && ok;
  // An object that stands in for a missing prototype keeps that prototype's
  // name, so that the map finds it again once it is there.
  const bool standIn = mPrototypeFile.Length() > 0 || mPrototype == nullptr;
  ok = WriteWString(file, standIn ? mPrototypeFile : mPrototype->mFileName) && ok;
  ok = WriteInt(file, mTerrain) && ok;
  // Hidden in a game, the object stands at the origin; the map keeps where it was.
  const bool parked = GetSceneLink().HasGame() && mHidden && std::fabs(mPosition.x) <= 0.01f &&
                      std::fabs(mPosition.y) <= 0.01f;
  ok = FileWriteVector(file, parked ? mHiddenPosition : mPosition) && ok;
  ok = FileWriteMatrix(file, mRotation) && ok;
  ok = WriteInt(file, mPlacement) && ok;
  ok = BlocksWriteRaw(file, &mHeight, 4) && ok;
  int32_t active = 0;
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n))
    if (n->value.mEnabled) ++active;
  ok = WriteInt(file, active) && ok;
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n))
    if (n->value.mEnabled) ok = WriteInt(file, n->key) && ok;
  ok = WriteInt(file, 0) && ok;
  ok = WriteString(file, GetAnimationName()) && ok;
  ok = WriteInt(file, CountAssignedCommands()) && ok;
  const SceneLink& link = GetSceneLink();
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) {
      const char* name = link.commandName != nullptr ? link.commandName(n->value.mCommand) : nullptr;
      ok = WriteString(file, BLString(name != nullptr ? name : "")) && ok;
    }
  ok = WriteInt(file, mParentHouseID) && ok;
  growarray<int32_t> contents;
  for (int i = 0; i < mContents.GetCount(); ++i)
    if (gScene != nullptr && gScene->GetObject(mContents[i]) != nullptr) contents.Add(mContents[i]);
  ok = WriteInt(file, contents.GetCount()) && ok;
  for (int i = 0; i < contents.GetCount(); ++i) ok = WriteInt(file, contents[i]) && ok;
  ok = WriteInt(file, mBurnStatus) && ok;
  int32_t off = 0;
  for (auto* n = mLightStates.First(); n != nullptr; n = mLightStates.Next(n))
    if (!n->value) ++off;
  ok = WriteInt(file, off) && ok;
  for (auto* n = mLightStates.First(); n != nullptr; n = mLightStates.Next(n))
    if (!n->value) ok = WriteInt(file, n->key) && ok;
  ok = WriteByte(file, mPhysicsEnabled) && ok;
  ok = BlocksWriteRaw(file, &mFlags, 4) && ok;
  ok = WriteInt(file, mCarrierID) && ok;
  ok = WriteByte(file, mStartFrozen) && ok;
  mFireChildStates.Clear();
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    const EFireObject* fire = mFireChildren[i];
    if (fire == nullptr || (fire->mActive && !fire->mBurning)) continue;
    if (mFireChildStates.Find(fire->mFireChildId) != nullptr) continue;
    FireChildState state;
    state.mEnabled = fire->mActive ? 1 : 0;
    state.mBurning = fire->mBurning ? 1 : 0;
    mFireChildStates.Insert(fire->mFireChildId, state);
  }
  ok = WriteInt(file, mFireChildStates.GetCount()) && ok;
  for (auto* n = mFireChildStates.First(); n != nullptr; n = mFireChildStates.Next(n)) {
    ok = WriteInt(file, n->key) && ok;
    ok = BlocksWriteRaw(file, &n->value.mEnabled, 1) && ok;
    ok = BlocksWriteRaw(file, &n->value.mBurning, 1) && ok;
  }
  ok = WriteByte(file, mWaitingPointCreation) && ok;
  ok = WriteByte(file, mHasBlockedPerson) && ok;
  ok = WriteWString(file, mBlockedPersonName) && ok;
  if (!ok) LogPrintf("?Object %d: the map block could not be written completely", mID);
  return ok;
}

// The prototype of the block, or the category's dummy; false (logged) when
// neither can be had.
static bool ResolvePrototype(EGenericObject& object, int category, const BLWString& fileName) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return false;
  Prototype* prototype = manager->GetPrototype(fileName);
  if (prototype != nullptr) {
    object.mPrototype = prototype;
    return true;
  }
  const char* folder = CategoryFolder(category);
  const char* suffix = category == Prototype::kOpenHouses ? "Floor" : "";
  BLString dummy;
  dummy.Format("mod:Prototypes/%s/Dummy/missing%s.z4p", folder, suffix);
  const BLWString dummyName = dummy.ToWide();
  prototype = manager->GetPrototype(dummyName);
  if (prototype == nullptr) prototype = manager->LoadUnlisted(category, dummyName);
  if (prototype == nullptr) {
    LogPrintf("Couldn't load dummy prototype mod:Prototypes/%s/Dummy/missing%s.z4p. Missing directories?", folder,
              suffix);
    return false;
  }
  object.mPrototype = prototype;
  object.mPrototypeFile = fileName;
  return true;
}

bool EGenericObject::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  MapReader in(file, mID);
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kMapVersion) {
    LogPrintf("?Invalid object version");
    return false;
  }
  return ReadMapBody(file, version);
}

bool EGenericObject::ReadMapBody(BLFile* file, uint32_t v) {
  MapReader in(file, mID);
  if (v > 257) {
    int32_t category = 0;
    BLWString folder, fileName;
    if (!in.Int(category, "the prototype category") || !in.Text(folder, v, "the prototype folder") ||
        !in.Text(fileName, v, "the prototype file"))
      return false;
    if (!ResolvePrototype(*this, category, CurrentPrototypeName(fileName))) return false;
    InitSpecialKind();
  }
  if (v > 265 && !in.Int(mTerrain, "the terrain")) return false;
  VisVector_cl position;
  if (!in.Vector(position, "the position")) return false;
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    LogPrintf("Object with illegal position found! ID: %d", mID);
    position.Set(0.0f, 0.0f, 800.0f);
    if (gScene != nullptr) gScene->Select(this);
  }
  mPosition = position;
  if (v > 261) {
    if (!in.Matrix(mRotation, "the rotation")) return false;
  } else {
    VisVector_cl angles;
    if (!in.Vector(angles, "the rotation angles")) return false;
    mRotation = VisMath_cl::EulerToMatrix(angles.x, angles.y, angles.z);
  }
  if (!in.Int(mPlacement, "the placement")) return false;
  if (v > 256 && !in.Float(mHeight, "the height")) return false;
  mPlacementDirty = true;
  mFireChildStates.Clear();
  if (v > 258) {
    int32_t count = 0;
    if (!in.Count(count, kMaxMapChildren, 4, "child ids")) return false;
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!in.Int(id, "the child ids")) return false;
      if (mPrototype != nullptr && mPrototype->FindChild(id) != nullptr && mChildren.Find(id) == nullptr)
        mChildren.Insert(id, ChildModel(id, true));
    }
    int32_t reserved = 0;
    if (!in.Int(reserved, "the reserved value")) return false;
    mChildrenCreated = false;
    InitChildren();
    mChildrenCreated = true;
  }
  if (v < 260)
    mStartAnimation = "none";
  else if (!in.Narrow(mStartAnimation, "the start animation"))
    return false;
  if (v > 260) {
    int32_t count = 0;
    if (!in.Count(count, kMaxMapCommands, 5, "command names")) return false;
    for (int32_t i = 0; i < count; ++i) {
      BLString name;
      if (!in.Narrow(name, "the command names")) return false;
      AssignCommand(name, true);
    }
  }
  LoadLightMaps();
  if (v >= 262 && v <= 264) {
    int32_t count = 0;
    if (!in.Count(count, kMaxMapLights, 4, "lights switched on")) return false;
    SwitchOffAllLights();
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!in.Int(id, "the lights switched on")) return false;
      SetLightEnabled(id, true);
    }
  }
  if (v > 262) {
    int32_t count = 0;
    if (!in.Int(mParentHouseID, "the parent house") || !in.Count(count, kMaxMapContents, 4, "contents"))
      return false;
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!in.Int(id, "the contents")) return false;
      bool present = false;
      for (int k = 0; k < mContents.GetCount() && !present; ++k) present = mContents[k] == id;
      if (!present) mContents.Add(id);
    }
  }
  if (v > 263) {
    if (!in.Int(mBurnStatus, "the burn status")) return false;
    if (mBurnStatus < OBS_NORMAL || mBurnStatus > OBS_FULLBURNED) {
      LogPrintf("!Object %d: burn status %d is no model variant; the normal model is used", mID, mBurnStatus);
      mBurnStatus = OBS_NORMAL;
    }
  }
  if (v > 264) {
    int32_t count = 0;
    if (!in.Count(count, kMaxMapLights, 4, "lights switched off")) return false;
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!in.Int(id, "the lights switched off")) return false;
      SetLightEnabled(id, false);
    }
  }
  if (v > 266 && !in.Bool(mPhysicsEnabled, "the physics switch")) return false;
  uint8_t obsolete = 0;
  if (v >= 268 && v <= 276 && !in.Byte(obsolete, "an obsolete byte")) return false;
  if (v > 268) {
    if (!in.Int(mFlags, "the flags")) return false;
    if (v < 271) mFlags = 0;
  }
  if (v >= 270 && v <= 275 && (!in.Byte(obsolete, "obsolete bytes") || !in.Byte(obsolete, "obsolete bytes")))
    return false;
  if (FakeShadowsEnabled() && mPrototype != nullptr && mPrototype->mFakeShadow && !mPrototype->mIsParticle)
    PlaceFakeShadow(false);
  if (v > 271 && !in.Int(mCarrierID, "the carrier")) return false;
  if (v > 272 && !in.Bool(mStartFrozen, "the start-frozen switch")) return false;
  if (v == 274) {
    int32_t count = 0;
    if (!in.Count(count, kMaxMapObsoleteEntries, 4, "obsolete entries")) return false;
    for (int32_t i = 0; i < count; ++i) {
      int32_t ignored = 0;
      if (!in.Int(ignored, "obsolete entries")) return false;
    }
  }
  if (v > 276) {
    int32_t count = 0;
    if (!in.Count(count, kMaxMapFireChildStates, 6, "fire-child states")) return false;
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      FireChildState state;
      if (!in.Int(id, "the fire-child states") || !in.Byte(state.mEnabled, "the fire-child states") ||
          !in.Byte(state.mBurning, "the fire-child states"))
        return false;
      if (mFireChildStates.Find(id) == nullptr) mFireChildStates.Insert(id, state);
    }
  }
  if (v > 277 && !in.Bool(mWaitingPointCreation, "the waiting-point switch")) return false;
  if (v > 278) {
    if (!in.Bool(mHasBlockedPerson, "the blocked-person switch") ||
        !in.Text(mBlockedPersonName, v, "the blocked person"))
      return false;
  }
  PlaceFireChildren();
  return true;
}

void EGenericObject::PlaceFireChildren() {
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mFireChildren[i];
    if (fire == nullptr) continue;
    const PrototypeFireChild* entry = mPrototype != nullptr ? mPrototype->FindFireChild(fire->mFireChildId) : nullptr;
    const VisVector_cl offset = entry != nullptr ? entry->mPosition : VisVector_cl();
    fire->SetPosition(mPosition + mRotation * offset, mRotation);
    fire->SetSmutPosition(mPosition);
    fire->SetSmutRotation(mRotation);
    auto* state = mFireChildStates.Find(fire->mFireChildId);
    if (state == nullptr) continue;
    fire->mActive = state->value.mEnabled != 0;
    if (state->value.mEnabled != 0 && state->value.mBurning != 0) fire->Burn();
  }
}

void EGenericObject::PlaceFakeShadow(bool hideWhenHidden) {
  float floor = mPosition.z;
  if (gScene != nullptr)
    floor = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(mPosition.x, mPosition.y, mPosition.z + 10.0f));
  const float d = mPosition.z - floor;
  SetFakeShadow(1.0f - d / 128.0f);
  if (mFakeShadow == nullptr || mFakeShadow2 == nullptr) return;
  const float height = mBox.m_vMax.z - mBox.m_vMin.z;
  const bool sunk = d < 0.0f && -d > height;
  ShowFakeShadow(!sunk && !(hideWhenHidden && (mFlags & OF_HIDDEN) != 0));
  PlaceFakeShadowAt(VisVector_cl(mPosition.x, mPosition.y, mPosition.z + 0.2f));
}

// ---------------------------------------------------------------- the save block

bool EGenericObject::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a)) return false;
  // A state copy leaves out what only the saved object needs (lights, paths, physics).
  const bool copy = gScene != nullptr && gScene->mCreatingStateCopy[0];
  return WriteSaveTransform(a) && WriteSaveSwitches(a) && WriteSaveCommands(a) && WriteSaveRelations(a, copy) &&
         WriteSaveLook(a, copy) && WriteSaveLinks(a, copy) && WriteSaveTraffic(a, copy) && WriteSaveRest(a);
}

// The save block's place, size, speed and prototype.
bool EGenericObject::WriteSaveTransform(Archive& a) {
  a.Write(mCentre.x);
  a.Write(mCentre.y);
  a.Write(mCentre.z);
  a.Write(mRadius);
  a.Write(mRadiusXY);
  a.Write(mPosition);
  a.Write(mHeight);
  a.Write(mRotation);
  a.Write(static_cast<int>(mContainerID));
  a.Write(static_cast<int>(mPlacement));
  a.Write(mCurrentSpeed);
  a.Write(mPrototype != nullptr ? mPrototype->mFileName : BLWString(u""));
  a.Write(mPrototypeFile);
  return true;
}

// The save block's physics pose, switches, hidden position, hose and actions.
bool EGenericObject::WriteSaveSwitches(Archive& a) {
  a.Write(mPhysicsPosePosition);
  a.Write(mPhysicsPoseRotation);
  a.Write(mPhysicsOffset);
  a.Write(mPhysicsLift);
  a.Write(mContactCallback);
  a.Write(static_cast<int>(mSelectionBits));
  for (bool b : {mRotatingByHand, mRouteMoving, mFindPathActive, mMoveActionActive, mSelectable, mCommandable,
                 mHydrantInUse, mInsideWater, mCanDive})
    a.Write(b);
  a.Write(mHiddenPosition);
  a.Write(FireHoseId());
  for (bool b : {mCollision, mChildrenCreated, mPhysicsEnabled, mStartFrozen}) a.Write(b);
  if (!mActions.SerializeTo(a)) return false;
  return true;
}

// The save block's the command groups.
bool EGenericObject::WriteSaveCommands(Archive& a) {
  const SceneLink& link = GetSceneLink();
  a.Write(static_cast<unsigned int>(mCommandGroups.GetCount()));
  for (auto* g = mCommandGroups.First(); g != nullptr; g = mCommandGroups.Next(g)) {
    a.Write(static_cast<unsigned int>(g->value.GetCount()));
    a.Write(static_cast<int>(g->key));
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) {
      const char* name = link.commandName != nullptr ? link.commandName(n->value.mCommand) : nullptr;
      a.Write(name != nullptr ? name : "");
      a.Write(n->value.mEnabled);
    }
  }
  return true;
}

// The save block's carrier, carried objects, fire children, child models and lights.
bool EGenericObject::WriteSaveRelations(Archive& a, bool copy) {
  a.Write(static_cast<int>(mCarrierID));
  a.Write(static_cast<unsigned int>(mCarriedObjects.GetCount()));
  for (auto* n = mCarriedObjects.GetHead(); n != nullptr; n = n->next) a.Write(static_cast<int>(n->value));
  a.Write(static_cast<unsigned int>(mFireChildren.GetCount()));
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    const EFireObject* fire = mFireChildren[i];
    a.Write(static_cast<int>(fire != nullptr ? fire->mID : -1));
    a.Write(static_cast<int>(fire != nullptr ? fire->mFireChildId : -1));
  }
  a.Write(static_cast<unsigned int>(mChildren.GetCount()));
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) n->value.Write(a);
  a.Write(static_cast<unsigned int>(mLights.GetCount()));
  if (!copy && !WriteLights(a)) return false;
  return true;
}

// The save block's effects, emitter layers, animation, motion steps, burning, terrain and a particle effect's state.
bool EGenericObject::WriteSaveLook(Archive& a, bool copy) {
  a.Write(mEffectOptions);
  a.Write(mEffectOptions2);
  a.Write(mPlacementDirty);
  a.Write(mStartAnimation);
  a.Write(mShot);
  a.Write(static_cast<int>(mFlags));
  const int layers = mEmitterLayers.GetCount() / 5;
  a.Write(layers);
  for (int i = 0; i < layers * 5; ++i) a.Write(mEmitterLayers[i]);
  a.Write(GetAnimationName());
  if (a.GetVersion() >= static_cast<int>(EScene::kAnimationTimeBlockVersion))
    a.Write(mAnimation != nullptr ? GetAnimationTime() : 0.0f);
  if (a.GetVersion() >= static_cast<int>(EScene::kRunWalkPhaseVersion)) a.Write(mAnimationStart);
  if (a.GetVersion() >= static_cast<int>(EScene::kAnimationDirectionVersion)) {
    const VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
    a.Write(component != nullptr && component->GetDirection() < 0);
  }
  a.Write(mVelocity);
  a.Write(mVelocityLength);
  a.Write(mMoving);
  a.Write(mInterpolate);
  a.Write(mPhysicsPosePosition);
  a.Write(mPhysicsPoseRotation);
  a.Write(mStepFactor);
  a.Write(mStepDistance);
  a.Write(mStepDirection);
  const float prev[4] = {mPrevOrientation.x, mPrevOrientation.y, mPrevOrientation.z, mPrevOrientation.w};
  const float next[4] = {mNextOrientation.x, mNextOrientation.y, mNextOrientation.z, mNextOrientation.w};
  a.Write(prev);
  a.Write(next);
  a.Write(mStepStart);
  a.Write(mVelocityValue);
  a.Write(mTrackPosition);
  a.Write(static_cast<int>(mBurnStatus));
  a.Write(static_cast<int>(mLightingVariantId));
  a.Write(static_cast<int>(mTerrain));
  if (a.GetVersion() >= static_cast<int>(EScene::kHalfBurnedModelShownVersion)) a.Write(mHalfBurnedModelShown);
  if (!copy && IsParticle()) {
    // Always a block for a particle prototype, so that the reader knows where it stands.
    if (ParticleEffect* effect = GetParticleEffect())
      a.Write(effect);
    else
      a.Write(static_cast<const void*>(nullptr), 0);
  }
  return true;
}

// The save block's parent house, contents, light states, persons, object path, physics counters and contacts.
bool EGenericObject::WriteSaveLinks(Archive& a, bool copy) {
  a.Write(static_cast<int>(mParentHouseID));
  growarray<int32_t> contents;
  for (int i = 0; i < mContents.GetCount(); ++i)
    if (gScene != nullptr && gScene->GetObject(mContents[i]) != nullptr) contents.Add(mContents[i]);
  a.Write(static_cast<unsigned int>(contents.GetCount()));
  for (int i = 0; i < contents.GetCount(); ++i) a.Write(static_cast<int>(contents[i]));
  a.Write(static_cast<unsigned int>(mLightStates.GetCount()));
  for (auto* n = mLightStates.First(); n != nullptr; n = mLightStates.Next(n)) {
    a.Write(static_cast<int>(n->key));
    a.Write(n->value);
  }
  a.Write(mLastFuelSum);
  a.Write(static_cast<int>(mCarriedPersonID));
  a.Write(static_cast<int>(mPulledObjectID));
  a.Write(static_cast<int>(mLinkedPersonID));
  if (!copy && mObjectPath != nullptr) {
    a.Write(static_cast<int>(mObjectPath->mID));
    a.Write(PathNodeId());
  } else {
    a.Write(-1);
  }
  a.Write(mPathForward);
  a.Write(mPathSpeed);
  a.Write(mPathSpeedStep);
  a.Write(mPathTargetSpeed);
  a.Write(mPathPaused);
  a.Write(mAnimationName);
  a.Write(static_cast<unsigned int>(mPhysicsModeA));
  a.Write(static_cast<unsigned int>(mPhysicsModeB));
  a.Write(mPhysicsActive);
  a.Write(static_cast<unsigned int>(mPhysicsCounterA));
  a.Write(static_cast<unsigned int>(mPhysicsCounterB));
  a.Write(static_cast<unsigned int>(mContactObjects.GetCount()));
  for (auto* n = mContactObjects.GetHead(); n != nullptr; n = n->next)
    a.Write(static_cast<int>(n->value != nullptr ? n->value->mID : -1));
  return true;
}

// The save block's route distance, traffic light, occlusion, bridge and physics state.
bool EGenericObject::WriteSaveTraffic(Archive& a, bool copy) {
  a.Write(mRouteDistance);
  a.Write(mMoveValue);
  a.Write(mMoveRotation);
  a.Write(mReversing);
  a.Write(static_cast<int>(mTrafficPhase));
  a.Write(mTrafficFlag);
  a.Write(mTrafficTimer);
  a.Write(static_cast<int>(mTrafficGroup));
  a.Write(static_cast<int>(mTrafficValue));
  a.Write(mTrafficDuration);
  a.Write(TrafficVirtualObjectId());
  a.Write(static_cast<int>(mLightingValue));
  a.Write(mBridgePosition);
  a.Write(IsPhysicsObject());
  if (!copy) WritePhysicsState(a);
  return true;
}

// The save block's pull, bridge and waiting point, switches, contamination, player, special kinds and route.
bool EGenericObject::WriteSaveRest(Archive& a) {
  a.Write(mPullOffset);
  a.Write(mPullRotation);
  a.Write(mPontonBridge);
  a.Write(static_cast<int>(mBridgeInstallPoint != nullptr ? mBridgeInstallPoint->mID : -1));
  a.Write(static_cast<int>(mPathRepeatCount));
  a.Write(mPathLastNode);
  a.Write(mWaitingPointCreation);
  a.Write(static_cast<int>(mWaitingPoint != nullptr ? mWaitingPoint->mID : -1));
  for (bool b : {mFireSignalOn, mRouterRegistered, mSavedFlagC, mPhysicsMoved}) a.Write(b);
  a.Write(mSpeed);
  a.Write(mSpeedLimit);
  a.Write(mHasBlockedPerson);
  a.Write(mBlockedPersonName);
  for (bool b : {mWaitForAnimation, mHadContact, mContaminationArea}) a.Write(b);
  a.Write(mContaminationRadius);
  a.Write(static_cast<int>(mContaminationKind));
  a.Write(static_cast<int>(mContaminationEvent));
  a.Write(static_cast<int>(mPlayer));
  for (bool b : {mJumppad, mRoadblock, mHydrant, mAreaLight}) a.Write(b);
  a.Write(mHighlighted);
  if (!WriteRoutePath(a)) return false;
  a.Write(mRoutePosition);
  a.Write(mRouteSentPosition);
  a.Write(mHasLightMaps);
  return true;
}

bool EGenericObject::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  // A read object files its boxes anew.
  mRouterFiling.valid = false;
  const bool copy = gScene != nullptr && gScene->mCreatingStateCopy[0];
  ObjectSaveReader in(a, mID);
  return ReadSaveTransform(in) && ReadSaveSwitches(in, a, copy) && ReadSaveCommands(in) &&
         ReadSaveRelations(in, a, copy) && ReadSaveLook(in, a, copy) && ReadSaveLinks(in, copy) &&
         ReadSaveTraffic(in, a, copy) && ReadSaveRest(in, a, copy);
}

// Reads the save block's place, size, speed and prototype (an unknown prototype fails the block).
bool EGenericObject::ReadSaveTransform(ObjectSaveReader& in) {
  bool ok = in.Value(mCentre.x, "the centre") && in.Value(mCentre.y, "the centre") && in.Value(mCentre.z, "the centre");
  ok = ok && in.Value(mRadius, "the radius") && in.Value(mRadiusXY, "the radius");
  ok = ok && in.Value(mPosition, "the position") && in.Value(mHeight, "the height");
  ok = ok && in.Value(mRotation, "the rotation") && in.Int(mContainerID, "the container");
  ok = ok && in.Int(mPlacement, "the placement") && in.Value(mCurrentSpeed, "the speed");
  BLWString prototypeName;
  ok = ok && in.Wide(prototypeName, "the prototype") && in.Wide(mPrototypeFile, "the prototype file");
  if (!ok) return false;
  if (prototypeName.Length() > 0) {
    EPrototypeManager* manager = EPrototypeManager::GetInstance();
    Prototype* prototype = manager != nullptr ? manager->GetPrototype(prototypeName) : nullptr;
    if (prototype == nullptr) {
      LogPrintf("?Object %d: prototype %S of the save block is unknown", mID, prototypeName.c_str());
      return false;
    }
    mPrototype = prototype;
  }
  return true;
}

// Reads the save block's physics pose, switches, hidden position, hose and actions.
bool EGenericObject::ReadSaveSwitches(ObjectSaveReader& in, Archive& a, bool copy) {
  bool ok = in.Value(mPhysicsPosePosition, "the physics pose") && in.Value(mPhysicsPoseRotation, "the physics pose");
  ok = ok && in.Value(mPhysicsOffset, "the physics offset") && in.Value(mPhysicsLift, "the physics lift");
  ok = ok && in.Value(mContactCallback, "the contact switch") && in.UInt(mSelectionBits, "the selection");
  for (bool* b : {&mRotatingByHand, &mRouteMoving, &mFindPathActive, &mMoveActionActive, &mSelectable, &mCommandable,
                  &mHydrantInUse, &mInsideWater, &mCanDive})
    ok = ok && in.Value(*b, "the switches");
  int32_t hose = -1;
  ok = ok && in.Value(mHiddenPosition, "the hidden position") && in.Int(hose, "the hose");
  for (bool* b : {&mCollision, &mChildrenCreated, &mPhysicsEnabled, &mStartFrozen})
    ok = ok && in.Value(*b, "the switches");
  if (!ok) return false;
  mFireHose = copy ? nullptr : FindFireHose(hose);
  if (!mActions.SerializeFrom(a)) return false;
  return true;
}

// Reads the save block's command groups (an unknown command is left out).
bool EGenericObject::ReadSaveCommands(ObjectSaveReader& in) {
  RemoveAllCommands();
  uint32_t groups = 0;
  if (!in.Count(groups, kMaxSaveEntries, "command groups")) return false;
  const SceneLink& link = GetSceneLink();
  for (uint32_t g = 0; g < groups; ++g) {
    uint32_t count = 0;
    int32_t group = 0;
    if (!in.Count(count, kMaxSaveEntries, "commands") || !in.Int(group, "the command group")) return false;
    for (uint32_t i = 0; i < count; ++i) {
      BLString name;
      bool enabled = false;
      if (!in.Narrow(name, "the command name") || !in.Value(enabled, "the command state")) return false;
      GameCommand* command = link.findCommand != nullptr ? link.findCommand(name.Text()) : nullptr;
      if (command == nullptr) {
        LogPrintf("?Object %d: command '%s' of the save block is unknown and left out", mID, name.Text());
        continue;
      }
      AssignedCommand entry;
      entry.mCommand = command;
      entry.mEnabled = enabled;
      CountCommandChange();
      if (auto* node = mCommandGroups.Find(group)) {
        node->value.Append(entry);
      } else {
        list<AssignedCommand> entries;
        entries.Append(entry);
        mCommandGroups.Insert(group, entries);
      }
    }
  }
  return true;
}

// Reads the save block's carrier, carried objects, fire children, child models and lights.
bool EGenericObject::ReadSaveRelations(ObjectSaveReader& in, Archive& a, bool copy) {
  uint32_t count = 0;
  if (!in.Int(mCarrierID, "the carrier") || !in.Count(count, kMaxSaveEntries, "carried objects")) return false;
  mCarriedObjects.Clear();
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!in.Int(id, "the carried objects")) return false;
    mCarriedObjects.Append(id);
  }
  if (!in.Count(count, kMaxSaveEntries, "fire children")) return false;
  std::vector<std::pair<int32_t, int32_t>> fires(count);
  for (uint32_t i = 0; i < count; ++i)
    if (!in.Int(fires[i].first, "the fire children") || !in.Int(fires[i].second, "the fire children")) return false;
  mLoadedFireChildren = fires;
  if (!copy) RestoreFireChildren(fires);
  if (!in.Count(count, kMaxSaveEntries, "child models")) return false;
  DeleteChildModels();
  for (uint32_t i = 0; i < count; ++i) {
    ChildModel record;
    if (!record.Read(a)) {
      LogPrintf("?Object %d: save block cut off in the child models", mID);
      return false;
    }
    if (mChildren.Find(record.mId) == nullptr) mChildren.Insert(record.mId, record);
  }
  if (!in.Count(count, kMaxSaveEntries, "lights")) return false;
  if (!copy && !ReadLights(a, int(count))) return false;
  return true;
}

// Reads the save block's effects, emitter layers, animation, motion steps, burning and terrain; the model is loaded
// again, and a particle effect takes its state.
bool EGenericObject::ReadSaveLook(ObjectSaveReader& in, Archive& a, bool copy) {
  bool ok = in.Narrow(mEffectOptions, "the effect") && in.Narrow(mEffectOptions2, "the effect parameters");
  ok = ok && in.Value(mPlacementDirty, "the placement switch") && in.Narrow(mStartAnimation, "the start animation");
  ok = ok && in.Value(mShot, "the shot switch") && in.Int(mFlags, "the flags");
  int32_t layers = 0;
  ok = ok && in.Int(layers, "the emitter layers");
  if (!ok) return false;
  if (layers < 0 || uint32_t(layers) > kMaxSaveEntries || int64_t(layers) * 20 > a.GetBytesLeft()) {
    LogPrintf("?Object %d: save block holds %d emitter layers", mID, layers);
    return false;
  }
  mEmitterLayers.Clear();
  for (int32_t i = 0; i < layers * 5; ++i) {
    float value = 0.0f;
    if (!in.Value(value, "the emitter layers")) return false;
    mEmitterLayers.Add(value);
  }
  ok = in.Narrow(mStartAnimation, "the current animation");
  float animationTime = 0.0f;
  if (a.GetVersion() >= static_cast<int>(EScene::kAnimationTimeBlockVersion))
    ok = ok && in.Value(animationTime, "the animation time");
  float runWalkPhase = -1.0f;
  if (a.GetVersion() >= static_cast<int>(EScene::kRunWalkPhaseVersion))
    ok = ok && in.Value(runWalkPhase, "the run and walk phase");
  bool backward = false;
  if (a.GetVersion() >= static_cast<int>(EScene::kAnimationDirectionVersion))
    ok = ok && in.Value(backward, "the animation's direction");
  if (ok && !(std::isfinite(runWalkPhase) && runWalkPhase >= -1.0f)) {
    LogPrintf("!Object %d: run and walk phase %g is no time; the next run starts from its beginning", mID,
              static_cast<double>(runWalkPhase));
    runWalkPhase = -1.0f;
  }
  ok = ok && in.Value(mVelocity, "the velocity") && in.Value(mVelocityLength, "the velocity");
  ok = ok && in.Value(mMoving, "the moving switch") && in.Value(mInterpolate, "the interpolation switch");
  ok = ok && in.Value(mPhysicsPosePosition, "the physics pose") && in.Value(mPhysicsPoseRotation, "the physics pose");
  ok = ok && in.Value(mStepFactor, "the step") && in.Value(mStepDistance, "the step");
  ok = ok && in.Value(mStepDirection, "the step");
  ok = ok && in.Quaternion4(mPrevOrientation, "the orientations") && in.Quaternion4(mNextOrientation, "the orientations");
  ok = ok && in.Value(mStepStart, "the step") && in.Value(mVelocityValue, "the velocity");
  ok = ok && in.Value(mTrackPosition, "the track position") && in.Int(mBurnStatus, "the burn status");
  ok = ok && in.Int(mLightingVariantId, "the burn texture") && in.Int(mTerrain, "the terrain");
  bool halfShown = false;
  if (a.GetVersion() >= static_cast<int>(EScene::kHalfBurnedModelShownVersion))
    ok = ok && in.Value(halfShown, "the half-burned model shown");
  if (!ok) return false;
  if (!copy) {
    // The fire objects restored above are actors of the save game, which
    // reads their own blocks after this one: the model keeps them.
    mKeepFireChildren = true;
    // A burnt variant makes the lights afresh: they keep the switches and the blinking read above.
    std::vector<ObjectLight> lights;
    for (int i = 0; i < mLights.GetCount(); ++i) lights.push_back(mLights[i]);
    if (mPrototype != nullptr && mBurnStatus == OBS_HALFBURNED && mPrototype->mHalfBurnedModelName.Length() > 0)
      LoadModelW(mPrototype->mHalfBurnedModelName.c_str());
    else if (mPrototype != nullptr && mBurnStatus == OBS_FULLBURNED && mPrototype->mFullBurnedModelName.Length() > 0)
      LoadModelW(mPrototype->mFullBurnedModelName.c_str());
    else if (mPrototype != nullptr && mBurnStatus == OBS_FULLBURNED && halfShown &&
             mPrototype->mHalfBurnedModelName.Length() > 0) {
      // Burnt out without a model of its own, it kept the half-burned one.
      LoadModelW(mPrototype->mHalfBurnedModelName.c_str());
      mHalfBurnedModelShown = true;
    } else if (mPrototype != nullptr)
      LoadModel(nullptr);
    mKeepFireChildren = false;
    for (int i = 0; i < mLights.GetCount(); ++i) {
      ObjectLight& light = mLights[i];
      for (const ObjectLight& read : lights) {
        if (read.mId != light.mId) continue;
        light.mOn = read.mOn;
        std::copy(std::begin(read.mGroups), std::end(read.mGroups), std::begin(light.mGroups));
        light.mPattern = read.mPattern;
        light.mBlink = read.mBlink;
        std::copy(std::begin(read.mPeriods), std::end(read.mPeriods), std::begin(light.mPeriods));
        std::copy(std::begin(read.mPhases), std::end(read.mPhases), std::begin(light.mPhases));
        std::copy(std::begin(read.mCounters), std::end(read.mCounters), std::begin(light.mCounters));
        light.mFraction = read.mFraction;
        ApplyLight(light);
        break;
      }
    }
    // The animation goes on where it stood, not from its start.
    if (VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr) {
      if (animationTime > 0.0f) component->SetCurTime(animationTime, 1);
      if (backward) component->SetDirection(-1);
    }
  } else if (mPrototype != nullptr) {
    mAnimation = mPrototype->FindAnimation(mStartAnimation);
  }
  // Set after the model: its idle animation noted a phase of its own.
  if (a.GetVersion() >= static_cast<int>(EScene::kRunWalkPhaseVersion)) mAnimationStart = runWalkPhase;
  if (!copy && IsParticle()) {
    ParticleEffect* effect = GetParticleEffect();
    if (effect != nullptr)
      a.Read(effect);
    else {
      std::vector<uint8_t> skipped;
      ReadDataBlock(a, skipped);
    }
  }
  return true;
}

// Reads the save block's parent house, contents, light states, persons, object path, physics counters and contacts.
bool EGenericObject::ReadSaveLinks(ObjectSaveReader& in, bool copy) {
  uint32_t count = 0;
  bool ok = in.Int(mParentHouseID, "the parent house") && in.Count(count, kMaxSaveEntries, "contents");
  if (!ok) return false;
  mContents.Clear();
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!in.Int(id, "the contents")) return false;
    mContents.Add(id);
  }
  if (!in.Count(count, kMaxSaveEntries, "light states")) return false;
  mLightStates.Clear();
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    bool on = true;
    if (!in.Int(id, "the light states") || !in.Value(on, "the light states")) return false;
    if (auto* node = mLightStates.Find(id))
      node->value = on;
    else
      mLightStates.Insert(id, on);
  }
  NoteDisplayChange();
  ok = in.Value(mLastFuelSum, "the fuel sum") && in.Int(mCarriedPersonID, "the carried person");
  ok = ok && in.Int(mPulledObjectID, "the pulled object") && in.Int(mLinkedPersonID, "the linked person");
  int32_t pathId = -1;
  ok = ok && in.Int(pathId, "the object path");
  if (!ok) return false;
  mObjectPath = nullptr;
  mPathNode = nullptr;
  mPendingPathNode = -1;
  if (pathId != -1) {
    int32_t nodeId = -1;
    if (!in.Int(nodeId, "the path node")) return false;
    if (!copy) RestoreObjectPath(pathId, nodeId);
  }
  ok = in.Value(mPathForward, "the path direction") && in.Value(mPathSpeed, "the path speed");
  ok = ok && in.Value(mPathSpeedStep, "the path speed") && in.Value(mPathTargetSpeed, "the path speed");
  ok = ok && in.Value(mPathPaused, "the path pause") && in.Narrow(mAnimationName, "the animation name");
  uint32_t values[4] = {0, 0, 0, 0};
  ok = ok && in.UInt(values[0], "the physics modes") && in.UInt(values[1], "the physics modes");
  ok = ok && in.Value(mPhysicsActive, "the physics switch");
  ok = ok && in.UInt(values[2], "the physics counters") && in.UInt(values[3], "the physics counters");
  ok = ok && in.Count(count, kMaxSaveEntries, "contact objects");
  if (!ok) return false;
  mPhysicsModeA = int32_t(values[0]);
  mPhysicsModeB = int32_t(values[1]);
  mPhysicsCounterA = int32_t(values[2]);
  mPhysicsCounterB = int32_t(values[3]);
  mContactObjects.Clear();
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!in.Int(id, "the contact objects")) return false;
    EGenericObject* other = !copy && gScene != nullptr ? gScene->GetObject(id) : nullptr;
    if (other != nullptr) mContactObjects.Append(other);
  }
  return true;
}

// Reads the save block's route distance, traffic light, occlusion, bridge and physics state.
bool EGenericObject::ReadSaveTraffic(ObjectSaveReader& in, Archive& a, bool copy) {
  bool ok = in.Value(mRouteDistance, "the route distance") && in.Value(mMoveValue, "the move value");
  ok = ok && in.Value(mMoveRotation, "the move rotation") && in.Value(mReversing, "the reversing switch");
  ok = ok && in.Int(mTrafficPhase, "the traffic phase") && in.Value(mTrafficFlag, "the traffic flag");
  ok = ok && in.Value(mTrafficTimer, "the traffic timer") && in.Int(mTrafficGroup, "the traffic group");
  ok = ok && in.Int(mTrafficValue, "the traffic value") && in.Value(mTrafficDuration, "the traffic duration");
  int32_t trafficObject = -1;
  bool rigidBody = false;
  ok = ok && in.Int(trafficObject, "the traffic area") && in.Int(mLightingValue, "the occlusion counter");
  ok = ok && in.Value(mBridgePosition, "the bridge position") && in.Value(rigidBody, "the rigid-body switch");
  if (!ok) return false;
  if (!copy) RestoreTrafficArea(trafficObject);
  if (!copy && mPrototype != nullptr && mPrototype->mCollision && !mPrototype->mIsParticle &&
      mType != ACTOR_DETAILPOLYGON && gScene != nullptr)
    gScene->GetSceneGrid().RemoveActor(this, true);
  mPhysicsFrozen = true;
  if (!copy && !ReadPhysicsState(a, rigidBody)) return false;
  // A hidden object stays out of the grid, as Hide left it.
  if (!copy && mPrototype != nullptr && mPrototype->mCollision && !mPrototype->mIsParticle &&
      mType != ACTOR_DETAILPOLYGON && gScene != nullptr && !mHidden)
    gScene->GetSceneGrid().AddActor(this);
  return true;
}

// Reads the save block's pull, bridge and waiting point, switches, contamination, player, special kinds and route; then
// the object takes its place among the others.
bool EGenericObject::ReadSaveRest(ObjectSaveReader& in, Archive& a, bool copy) {
  int32_t bridge = -1, waitingPoint = -1;
  bool ok = in.Value(mPullOffset, "the pull offset") && in.Value(mPullRotation, "the pull rotation");
  ok = ok && in.Value(mPontonBridge, "the pontoon switch") && in.Int(bridge, "the bridge install point");
  ok = ok && in.Int(mPathRepeatCount, "the path repeats") && in.Value(mPathLastNode, "the last path node");
  ok = ok && in.Value(mWaitingPointCreation, "the waiting-point switch") && in.Int(waitingPoint, "the waiting point");
  for (bool* b : {&mFireSignalOn, &mRouterRegistered, &mSavedFlagC, &mPhysicsMoved})
    ok = ok && in.Value(*b, "the switches");
  ok = ok && in.Value(mSpeed, "the speed") && in.Value(mSpeedLimit, "the speed limit");
  ok = ok && in.Value(mHasBlockedPerson, "the blocked-person switch") && in.Wide(mBlockedPersonName, "the blocked person");
  for (bool* b : {&mWaitForAnimation, &mHadContact, &mContaminationArea}) ok = ok && in.Value(*b, "the switches");
  ok = ok && in.Value(mContaminationRadius, "the contamination radius");
  ok = ok && in.Int(mContaminationKind, "the contamination") && in.Int(mContaminationEvent, "the contamination");
  ok = ok && in.Int(mPlayer, "the player");
  for (bool* b : {&mJumppad, &mRoadblock, &mHydrant, &mAreaLight}) ok = ok && in.Value(*b, "the special kinds");
  ok = ok && in.Value(mHighlighted, "the highlight switch");
  if (!ok) return false;
  if (!ReadRoutePath(a)) return false;
  ok = in.Value(mRoutePosition, "the route position") && in.Value(mRouteSentPosition, "the route position");
  ok = ok && in.Value(mHasLightMaps, "the light-map switch");
  if (!ok) return false;
  if (copy) {
    mBridgeInstallPoint = nullptr;
    mWaitingPoint = nullptr;
    return true;
  }
  mBridgeInstallPoint = gScene != nullptr ? gScene->GetBridgeInstallPoint(bridge) : nullptr;
  mWaitingPoint = gScene != nullptr ? gScene->GetWaitingPoint(waitingPoint) : nullptr;
  if (FakeShadowsEnabled() && mPrototype != nullptr && mPrototype->mFakeShadow && !mPrototype->mIsParticle)
    PlaceFakeShadow(true);
  if ((mFlags & OF_HIDDEN) != 0) {
    OnFlagsChanged(mFlags & ~OF_HIDDEN, mFlags);
    OnFlagsChanged(mFlags, mFlags & ~OF_HIDDEN);
  }
  if (mHidden) Deactivate();
  return true;
}

void EGenericObject::RestoreFireChildren(const std::vector<std::pair<int32_t, int32_t>>& fires) {
  mFireChildren.Clear();
  for (const auto& [actorId, fireChildId] : fires) {
    EFireObject* fire = gScene != nullptr ? gScene->GetFireObject(actorId) : nullptr;
    if (fire == nullptr) continue;
    // The object of this id that this one is read to replace (a recording's snapshot): the
    // fire is linked after the swap (RelinkFireChildren).
    if (fire->mOwner != nullptr && fire->mOwner != this && fire->mOwner->mID == mID) continue;
    if (fire->mOwner != nullptr && fire->mOwner != this) {
      LogPrintf("?Object %d: fire object %d belongs to object %d already", mID, actorId, fire->mOwner->mID);
      continue;
    }
    // The fire's own state carries everything but its owner and the soot grid.
    const PrototypeFireChild* entry = mPrototype != nullptr ? mPrototype->FindFireChild(fireChildId) : nullptr;
    fire->mOwner = this;
    if (entry != nullptr) SetUpFireChildSoot(*fire, *entry);
    mFireChildren.Add(fire);
  }
}

bool EGenericObject::WriteRoutePath(Archive& a) {
  const ERouterPath none;
  const ERouterPath& path = mRoutePath != nullptr ? *mRoutePath : none;
  if (!path.SerializeTo(a)) return false;
  return a.GetVersion() < static_cast<int>(EScene::kExactRoutePathVersion) || path.WriteExact(a);
}

bool EGenericObject::ReadRoutePath(Archive& a) {
  if (mRoutePath == nullptr) mRoutePath = new ERouterPath();
  // Read into a copy: a damaged exact form leaves the path as it was.
  ERouterPath read;
  read.CopyFrom(*mRoutePath);
  bool ok = read.SerializeFrom(a);
  if (ok && a.GetVersion() >= static_cast<int>(EScene::kExactRoutePathVersion)) ok = read.ReadExact(a);
  if (ok) {
    mRoutePath->CopyFrom(read);
    return true;
  }
  LogPrintf("?Object %d: save block holds a damaged route path", mID);
  return false;
}

// ---------------------------------------------------------------- completion

void EGenericObject::PostLoad() {
  if (mEntity == nullptr) LoadModel(nullptr);
  if (mPhysicsObject == nullptr) {
    if (mPrototype != nullptr && mPrototype->mPhysics != nullptr && GetSceneLink().HasGame() && mPhysicsEnabled) {
      EnablePhysicsSimulation(false, true);
      EnablePhysics(false);
    } else {
      DisablePhysicsSimulation(false);
    }
  }
  if (FakeShadowsEnabled() && mPrototype != nullptr && mPrototype->mFakeShadow && !mPrototype->mIsParticle &&
      !IsSceneLoadingSave())
    SetFakeShadow(1.0f);
  if (GetSceneLink().HasGame() && NeedsUnitRing()) CreateUnitRing();
  if (IsParticle() && mEntity != nullptr) {
    CaptureEmitterLayers();
    if (ParticleEffect* effect = GetParticleEffect()) StartEffect(effect);
  }
  if ((mFlags & OF_HIDDEN) != 0 && mEntity != nullptr) mEntity->SetVisibleBitmask(0);
  mRingState = 0;
  mPhysicsLift = 0.0f;
}

void EGenericObject::ChangePrototype(const BLWString& fileName) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  Prototype* prototype = manager != nullptr ? manager->GetPrototype(fileName) : nullptr;
  if (prototype == nullptr) return;
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && link.queueEventForClients != nullptr && mID >= 0)
    link.queueEventForClients(new MPChangePrototypeEvent(mID, fileName));
  RemoveAllCommands();
  mTerrain = prototype->mTerrainClass;
  mPrototype = prototype;
  // A chosen prototype replaces the missing one the object stood in for.
  mPrototypeFile = BLWString(u"");
  mPhysicsEnabled = prototype->mPhysics != nullptr && prototype->mPhysics->mEnabled;
  RemoveEntity();
  DeleteChildObjects();
  LoadModelW(prototype->mModelName.c_str());
  prototype->PrototypeAnimations(mEntity, false);
  mAnimation = nullptr;
  mPlacement = prototype->mPlacement;
  mCollision = prototype->mCollision;
  for (auto* n = prototype->mCommands.GetHead(); n != nullptr; n = n->next) AssignCommand(n->value, true);
  mFlags = prototype->mFlags;
  InitSpecialKind();
  mLightStates.Clear();
  LoadLightMaps();
}
