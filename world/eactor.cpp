/*
 * Keeps the state common to the world's actors and moves it through map blocks, save states and
 * network records. Both block readers ask TakesKind before they change the actor, since the scene
 * files actors by kind. Network records carry differences from mStateTwin, and writing one brings
 * the twin up to date. mNetUpdateClass is a small state machine: ClassifyForUpdate picks the
 * starting class, the request methods wake a dormant actor and OnNetUpdateSent puts it back to
 * sleep. The distance methods and the default target point work from the bounding box.
 */
#include "world/eactor.h"

#include <cmath>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "world/actorkind.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

bool IsModelActorType(int type) {
  return type == ACTOR_OBJECT || type == ACTOR_HOUSE || type == ACTOR_VEHICLE || type == ACTOR_PERSON ||
         type == ACTOR_OPEN_HOUSE;
}

namespace {

bool ActorReadRaw(BLFile* file, void* value, int32_t size) { return file->Read(value, size) == size; }
bool ActorWriteRaw(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }

const char* KindText(int32_t kind) {
  const char* name = ActorKindName(kind);
  return name != nullptr ? name : "unknown";
}

// The read's refusal of a kind, naming the object as the block or state names it.
bool RefuseKind(const EActor& actor, const char* form, int32_t id, const BLWString& name, int32_t kind) {
  LogPrintf("?Actor %d \"%s\": its %s names the kind %d (%s), which this actor of kind %d (%s) cannot take; "
            "the read is refused",
            id, name.ToNarrow().Text(), form, kind, KindText(kind), actor.mType, KindText(actor.mType));
  return false;
}

}  // namespace

EActor::EActor(int type) : mName(u"Unnamed"), mNarrowName(""), mType(type) {
  mBox.m_vMin.SetZero();
  mBox.m_vMax.SetZero();
}

EActor::~EActor() { NoteDisplayChange(); }

bool EActor::TakesKind(int32_t kind) const {
  if (kind == mType) return true;
  if (!ActorClassHoldsKind(*this, kind)) return false;
  // A kind other than its own is taken only while the scene does not find this actor under its id;
  // once filed, a changed kind would no longer match the place it was filed in.
  return gScene == nullptr || gScene->GetActor(mID) != this;
}

void EActor::SetName(const BLWString& name) {
  mName = name;
  mNameChanged = true;
  NoteDisplayChange();
}

const BLString& EActor::GetName() {
  mNarrowName = mName.ToNarrow();
  return mNarrowName;
}

void EActor::ResetBox() {
  mBox.m_vMin.SetZero();
  mBox.m_vMax.SetZero();
  // With the flag set the zero corners count as no box, so the next point replaces them and the
  // origin is not drawn into the box.
  mBoxEmpty = true;
}

void EActor::ExtendBox(float x, float y, float z) {
  if (mBoxEmpty) {
    mBox.m_vMin.Set(x, y, z);
    mBox.m_vMax.Set(x, y, z);
    mBoxEmpty = false;
    return;
  }
  const float p[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    if (p[axis] < mBox.m_vMin[axis])
      mBox.m_vMin[axis] = p[axis];
    else if (p[axis] > mBox.m_vMax[axis])
      mBox.m_vMax[axis] = p[axis];
  }
}

void EActor::ExtendBox(const VisBoundingBox_cl& box) {
  ExtendBox(box.m_vMin);
  ExtendBox(box.m_vMax);
}

VisVector_cl EActor::GetPosition() {
  const VisVector_cl& lo = mBox.m_vMin;
  const VisVector_cl& hi = mBox.m_vMax;
  return VisVector_cl((hi.x - lo.x) * 0.5f + lo.x, (hi.y - lo.y) * 0.5f + lo.y, (hi.z - lo.z) * 0.5f + lo.z);
}

float EActor::GetBoundingRadius() {
  const VisVector_cl d = mBox.m_vMax - mBox.m_vMin;
  return 0.5f * std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

float EActor::GetBoundingRadiusXY() {
  // Radius of the circle around the box's footprint: a box 6 by 8 gives half sides 3 and 4 and a
  // radius of 5.
  const float dx = 0.5f * (mBox.m_vMax.x - mBox.m_vMin.x);
  const float dy = 0.5f * (mBox.m_vMax.y - mBox.m_vMin.y);
  return std::sqrt(dx * dx + dy * dy);
}

float EActor::GetBoundingRadiusDistXYToObject(EActor* other) {
  if (other == nullptr) return 0.0f;
  const VisVector_cl a = GetPosition();
  const VisVector_cl b = other->GetPosition();
  const float dx = a.x - b.x, dy = a.y - b.y;
  // Gap between the two footprint circles, negative when they overlap: centres 100 apart with
  // radii 30 and 20 give 50.
  return std::sqrt(dx * dx + dy * dy) - (GetBoundingRadiusXY() + other->GetBoundingRadiusXY());
}

float EActor::GetDistanceXYToPoint(float x, float y) {
  const VisVector_cl a = GetPosition();
  const float dx = a.x - x, dy = a.y - y;
  return std::sqrt(dx * dx + dy * dy) - GetBoundingRadiusXY();
}

void EActor::DrawBoundingBox(int r, int g, int b) {
  if (mBoxEmpty) return;
  Vision::Game.DrawBoundingBox(mBox, VColorRef(uint8_t(r), uint8_t(g), uint8_t(b), 255), 1.0f);
}

VisVector_cl EActor::GetTargetPoint(EActor* initiator, int, VisVector_cl*) {
  VisVector_cl p = GetPosition();
  if (initiator == nullptr) return p;
  VisVector_cl d = initiator->GetPosition() - p;
  const float length = d.GetLength();
  if (length > 0.0f) d /= length;
  // Coinciding centres leave no direction to follow, so the x axis stands in for it.
  if (d.GetLength() < 0.01f) d.x = 1.0f;
  const float own = GetBoundingRadiusXY();
  p.x += own * d.x;
  p.y += own * d.y;
  const float theirs = initiator->GetBoundingRadiusXY();
  p.x += theirs * d.x;
  p.y += theirs * d.y;
  return VisVector_cl(p.x, p.y, (mBox.m_vMax.z - mBox.m_vMin.z) * 0.5f + mBox.m_vMin.z);
}

bool EActor::WriteToMap(BLFile* file) {
  if (file == nullptr) return false;
  const uint32_t version = kMapVersion;
  bool ok = ActorWriteRaw(file, &version, 4);
  // The write stands before && ok, so a failed field does not skip the ones after it; the failure
  // is only remembered.
  ok = ActorWriteRaw(file, &mType, 4) && ok;
  ok = ActorWriteRaw(file, &mID, 4) && ok;
  ok = WriteWString(file, mName) && ok;
  const float box[6] = {mBox.m_vMin.x, mBox.m_vMin.y, mBox.m_vMin.z, mBox.m_vMax.x, mBox.m_vMax.y, mBox.m_vMax.z};
  ok = ActorWriteRaw(file, box, sizeof box) && ok;
  return ok;
}

bool EActor::ReadFromMap(BLFile* file) {
  if (file == nullptr) return false;
  uint32_t version = 0;
  if (!ActorReadRaw(file, &version, 4)) {
    LogPrintf("?Actor block cut off before its version");
    return false;
  }
  if (version > kMapVersion) {
    LogPrintf("?Invalid actor version");
    return false;
  }
  int32_t type = 0, id = 0;
  BLWString name;
  float box[6];
  bool ok = ActorReadRaw(file, &type, 4) && ActorReadRaw(file, &id, 4);
  if (ok && version >= 259) {
    ok = ReadWString(file, name);
  } else if (ok) {
    BLString narrow;
    ok = ReadString(file, narrow);
    name = narrow.ToWide();
  }
  // Blocks before version 257 hold no box; the array then stays unset and the version check
  // further down leaves mBox alone.
  if (ok && version >= 257) ok = ActorReadRaw(file, box, sizeof box);
  if (!ok) {
    LogPrintf("?Actor block (version %u) cut off or damaged", version);
    return false;
  }
  // Before version 258 the kind was stored as a bit number: 3 becomes 1 << 3 = 8, ACTOR_VEHICLE.
  // The mask keeps a damaged number within the 0 to 31 that a 32-bit shift allows.
  const int32_t kind = version < 258 ? static_cast<int32_t>(1u << (static_cast<uint32_t>(type) & 31u)) : type;
  if (!TakesKind(kind)) return RefuseKind(*this, "map block", id, name, kind);
  mType = kind;
  mID = id;
  mName = name;
  if (version >= 257) {
    mBox.m_vMin.Set(box[0], box[1], box[2]);
    mBox.m_vMax.Set(box[3], box[4], box[5]);
  }
  return true;
}

bool EActor::SerializeTo(Archive& a) {
  a.Write(static_cast<int>(mType));
  a.Write(static_cast<int>(mID));
  a.Write(mName);
  for (int32_t cell : mGridCells) a.Write(static_cast<int>(cell));
  a.Write(static_cast<int>(mQueryStamp));
  a.Write(mBox.m_vMin);
  a.Write(mBox.m_vMax);
  a.Write(mBoxEmpty);
  a.Write(mHidden);
  a.Write(mBurning);
  a.Write(static_cast<int>(mUserData));
  a.Write(static_cast<int>(mNetStaleness));
  return true;
}

bool EActor::SerializeFrom(Archive& a) {
  int type = mType, id = mID;
  bool ok = a.Read(type) != 0;
  ok = a.Read(id) != 0 && ok;
  // An empty name is stored as its length 0, which reads no characters.
  const int before = a.GetBytesLeft();
  BLWString name(u"");
  // A read result of 0 alone would take an empty name for a failure, so bytes consumed by the
  // length also count as success.
  const bool named = a.Read(name) != 0 || a.GetBytesLeft() < before;
  // Checked as soon as the name is known, for the log, and before the first member changes.
  if (ok && !TakesKind(type)) return RefuseKind(*this, "save state", id, named ? name : mName, type);
  ok = named && ok;
  if (named) mName = name;
  for (int32_t& cell : mGridCells) {
    int value = cell;
    ok = a.Read(value) != 0 && ok;
    cell = value;
  }
  int stamp = mQueryStamp;
  ok = a.Read(stamp) != 0 && ok;
  mQueryStamp = stamp;
  // While a save is being loaded the scene collects the stamp under the id from the stream, as mID
  // is set only further down.
  if (gScene != nullptr && gScene->mLoadingSave) gScene->mLoadedQueryStamps.emplace_back(id, stamp);
  ok = a.Read(mBox.m_vMin) != 0 && ok;
  ok = a.Read(mBox.m_vMax) != 0 && ok;
  ok = a.Read(mBoxEmpty) != 0 && ok;
  ok = a.Read(mHidden) != 0 && ok;
  ok = a.Read(mBurning) != 0 && ok;
  mType = type;
  mID = id;
  // Older streams hold neither value, so both members keep what they had.
  if (a.GetVersion() >= 260) {
    int userData = mUserData, staleness = mNetStaleness;
    ok = a.Read(userData) != 0 && ok;
    ok = a.Read(staleness) != 0 && ok;
    mUserData = userData;
    mNetStaleness = staleness;
  }
  return ok;
}

int EActor::WriteNetUpdate(MemoryArchive* s, int mode) {
  // Without a twin there is nothing to compare with, so hidden and burning do not count as
  // changed; the name has its own flag.
  const bool hiddenChanged = mStateTwin != nullptr && mHidden != mStateTwin->mHidden;
  const bool burningChanged = mStateTwin != nullptr && mBurning != mStateTwin->mBurning;
  if (mode == 0) return mNameChanged || hiddenChanged || burningChanged ? 2 : 0;
  if (s == nullptr) return 0;
  int result = 0;
  // A record is three flags in fixed order, each followed by its value only when set, so even an
  // unchanged actor writes three false flags. ReadNetUpdate relies on this order.
  s->Write(mNameChanged);
  if (mNameChanged) {
    mNetStaleness = 0;
    result = 1;
    mNameChanged = false;
    StreamStringDictionary::GetInstance()->WriteWide(*s, mName);
    if (mStateTwin != nullptr) mStateTwin->mName = mName;
  }
  s->Write(hiddenChanged);
  if (hiddenChanged) {
    s->Write(mHidden);
    // Bringing the twin level ends the difference, so the change is sent once. The pointer is
    // non-null here because hiddenChanged requires it.
    mStateTwin->mHidden = mHidden;
    mNetStaleness = 0;
    result = 1;
  }
  s->Write(burningChanged);
  if (burningChanged) {
    s->Write(mBurning);
    mStateTwin->mBurning = mBurning;
    mNetStaleness = 0;
    result = 1;
  }
  return result;
}

void EActor::ReadNetUpdate(MemoryArchive* s) {
  if (s == nullptr) return;
  bool flag = false;
  // The name is stored directly instead of through SetName, so mNameChanged is not raised and the
  // received name is not sent back.
  if (s->Read(flag) != 0 && flag) StreamStringDictionary::GetInstance()->ReadWide(*s, mName);
  flag = false;
  if (s->Read(flag) != 0 && flag) {
    bool hidden = false;
    if (s->Read(hidden) != 0) {
      // The twin takes the value as well, so that the next WriteNetUpdate sees no difference and
      // does not echo it.
      if (mStateTwin != nullptr) mStateTwin->mHidden = hidden;
      if (hidden)
        Hide();
      else
        Show();
    }
  }
  flag = false;
  if (s->Read(flag) != 0 && flag) s->Read(mBurning);
}

// Classes 0 and 6 are fixed: the request and sent methods leave them alone. Class 1 can wake to 2,
// and class 3 to 4 or 5.
void EActor::ClassifyForUpdate() {
  switch (mType) {
    case ACTOR_HOUSE:
    case ACTOR_VEHICLE:
    case ACTOR_PERSON:
    case ACTOR_OPEN_HOUSE: mNetUpdateClass = 6; return;
    case ACTOR_FLOOR:
    case ACTOR_LIQUID:
    case ACTOR_PATH:
    case ACTOR_FORCEFIELD:
    case ACTOR_FORCEVOLUME:
    case ACTOR_TRIGGER:
    case ACTOR_STREET:
    case ACTOR_SPAWNPOINT:
    case ACTOR_DETAILPOLYGON:
    case ACTOR_WAITINGPOINT:
    case ACTOR_AMBIENTPOLYGON:
    case ACTOR_BRIDGEINSTALLPOINT:
    case ACTOR_STOPPINGPOINT:
    case ACTOR_DECAL: mNetUpdateClass = 0; return;
    case ACTOR_VIRTUAL: mNetUpdateClass = std::strncmp(GetName().Text(), "traffic", 7) == 0 ? 6 : 0; return;
    case ACTOR_FIREOBJECT: mNetUpdateClass = 3; return;
    default: break;
  }
  const int mode = GetSceneLink().GameMode();
  // In game modes other than 1 and 4, whatever the switch has not settled is kept active; a
  // negative mode goes on to the finer choice.
  if (mode >= 0 && mode != 1 && mode != 4) {
    mNetUpdateClass = 6;
    return;
  }
  if (mType != ACTOR_OBJECT) {
    mNetUpdateClass = 0;
    return;
  }
  const EGenericObject* object = static_cast<const EGenericObject*>(this);
  constexpr int32_t kSentFlags = OF_CARRYABLE_BY_BULLDOZER | OF_BULLDOZABLE | OF_USABLE | OF_TRANSPORTABLE |
                                 OF_PULLABLE | OF_CUTABLE | OF_RECOVERABLE | OF_FLOTSAM | OF_PERSON_ENCLOSED;
  const BLString& name = GetName();
  int update = 0;
  // Tested first, so a hydrant stays at 0 even with flags or a name that would otherwise give 6.
  if (object->mHydrant)
    update = 0;
  else if ((object->mFlags & kSentFlags) != 0 || object->mPhysicsEnabled || object->mFireChildren.GetCount() > 0 ||
           object->mParentHouseID != -1 || (name != "unnamed" && name != ""))
    update = 6;
  else if ((object->mPrototype != nullptr && object->mPrototype->mAnimations.GetCount() > 0) ||
           object->mHasBlockedPerson || object->mObjectPath != nullptr)
    update = 6;
  else if (object->mLights.GetCount() > 0)
    update = object->mTrafficGroup != -1 ? 1 : 6;
  mNetUpdateClass = update;
}

bool EActor::IsNetDormant() const { return mNetUpdateClass == 0 || mNetUpdateClass == 1 || mNetUpdateClass == 3; }

void EActor::RequestNetUpdates() {
  if (mNetUpdateClass == 1 || mNetUpdateClass == 3) {
    // Class 4 is a lasting request: OnNetUpdateSent does not end it until EndNetUpdates has been
    // called. Class 2 has no lasting form and sleeps again after one update.
    mNetUpdateClass = mNetUpdateClass == 1 ? 2 : 4;
    if (gScene != nullptr) gScene->ActivateActor(this);
  } else if (mNetUpdateClass == 5) {
    mNetUpdateClass = 4;
  }
}

void EActor::RequestNetUpdate() {
  if (mNetUpdateClass == 1 || mNetUpdateClass == 3) {
    // One update only: 3 goes to 5 and, once sent, back to 3. An actor in class 4 is left alone,
    // as its lasting request covers this one.
    mNetUpdateClass = mNetUpdateClass == 1 ? 2 : 5;
    if (gScene != nullptr) gScene->ActivateActor(this);
  }
}

void EActor::EndNetUpdates() {
  // 5 rather than 3, so that one last update still goes out before the actor sleeps.
  if (mNetUpdateClass == 4) mNetUpdateClass = 5;
}

void EActor::OnNetUpdateSent() {
  if (mNetUpdateClass == 2 || mNetUpdateClass == 5) {
    mNetUpdateClass = mNetUpdateClass == 2 ? 1 : 3;
    if (gScene != nullptr) gScene->DeactivateActor(this);
  }
}

void EActor::UpdatePlayerProximity(int player, const VisBoundingBox_cl& area) {
  // Players map to the 32 bits of the mask; a number outside that range would make the shift
  // undefined.
  if (player < 0 || player > 31) return;
  const uint32_t bit = 1u << player;
  // Cleared first, so a box that has left the area loses its bit. Touching edges count as inside;
  // player 3 owns the value 8.
  mPlayerProximity &= ~bit;
  if (area.m_vMin.x <= mBox.m_vMin.x && mBox.m_vMax.x <= area.m_vMax.x && area.m_vMin.y <= mBox.m_vMin.y &&
      mBox.m_vMax.y <= area.m_vMax.y)
    mPlayerProximity |= bit;
}
