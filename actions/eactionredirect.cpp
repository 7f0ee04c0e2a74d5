/*
 * Posts a unit beside a path and sends the vehicles that enter the area in front of it back along
 * their way. The first Update runs SetUp, which picks a path, turns a person to face its traffic
 * and builds a trigger area; from then on Redirect collects the vehicles in that area each step.
 * Each vehicle is judged once, with its id remembered and saved. The action owns the trigger's
 * stay in the scene: BuildArea adds it and the destructor removes it. After a load the trigger is
 * looked up by id or built anew.
 */
#include "actions/eactionredirect.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "actions/eactionredirectcar.h"
#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/polygon.h"
#include "world/scenelink.h"

namespace {

// True for names starting with "train" in any case: "Train_01" matches, "tram" fails at its fourth
// letter. A shorter name stops at its terminating zero, which differs from the letter expected
// there.
bool RedirectNameIsTrain(EActor* actor) {
  const BLString& name = actor->GetName();
  const char* text = name.Text();
  if (text == nullptr) return false;
  const char* train = "train";
  for (int i = 0; i < 5; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != train[i]) return false;
  }
  return true;
}

}  // namespace

unsigned char EActionRedirect::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

EActionRedirect::~EActionRedirect() {
  // Removes the trigger only while the scene still lists this very object under its id.
  if (mTrigger != nullptr && gScene != nullptr && gScene->GetTrigger(mTrigger->mID) == mTrigger)
    gScene->RemoveActor(mTrigger);
}

EPath* EActionRedirect::ChoosePath(EGenericObject* owner, bool* backward) {
  if (owner == nullptr || gScene == nullptr) return nullptr;
  float best = 1e30f;
  EPath* chosen = nullptr;
  const VisVector_cl forward = owner->mRotation.GetColumn(0);
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
    EPath* path = n->value;
    VisVector_cl v;
    const float d = path->GetDistance(owner->mPosition, 0, &v);
    const float length = v.GetLength();
    if (length > 0.0f) v *= 1.0f / length;
    // The lowest score wins. Distance counts fully, each unit of speed takes off 100, and the
    // direction adds or takes off up to 500. At distance 300 and speed 8, a vector opposite to the
    // owner's facing scores 300 - 800 - 500 = -1000, one along it 0.
    const float score = d - 100.0f * path->mPathSpeed + 500.0f * (forward.x * v.x + forward.y * v.y + forward.z * v.z);
    if (best > score && path->mPathSpeed < 16.0f) {
      best = score;
      chosen = path;
      // Written only when a path is chosen, so the caller must set a starting value.
      if (backward != nullptr) *backward = path->mPathType == PATH_BACKWARD;
    }
  }
  return chosen;
}

// The area is a rectangle from 100 to 300 ahead of the owner and 400 to either side, with its base
// 150 below. For an unrotated owner at the origin the corners are (300, -400), (100, -400), (100,
// 400) and (300, 400), which go round the edge without crossing.
void EActionRedirect::BuildArea() {
  const VisVector_cl o = mOwner->mPosition;
  const VisVector_cl f = mOwner->mRotation.GetColumn(0) * 100.0f;
  const VisVector_cl s = mOwner->mRotation.GetColumn(1) * -400.0f;
  const VisVector_cl t = mOwner->mRotation.GetColumn(2) * -150.0f;
  Polygon area;
  for (const VisVector_cl& p : {o + f * 3.0f + s + t, o + f + s + t, o + f - s + t, o + f * 3.0f - s + t})
    area.AddVertex(p.x, p.y, p.z);
  auto* trigger = new ETrigger();
  trigger->mCollectionMode = ETrigger::kCollectAlways;
  trigger->SetPolygon(area);
  trigger->SetHeight(300.0f);
  trigger->mFlags = ETrigger::kVehicles;
  trigger->RebuildMesh();
  trigger->SetActive(true);
  if (gScene == nullptr || gScene->AddActor(trigger, false) == nullptr) {
    // The scene did not take the trigger, so it is still ours to delete. mTrigger stays null and
    // Update tries again in the next step.
    delete trigger;
    return;
  }
  trigger->SetVisible(false);
  mTrigger = trigger;
}

bool EActionRedirect::SetUp() {
  mOwner->SetAnimation(BLString("sendvehicle"), true, false, false);
  EPerson* person = mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner) : nullptr;
  if (person != nullptr) person->SetEquipment(EQUIP_REDIRECTSIGN);
  // Cleared before anything can fail, so the setup is not repeated.
  mFirstStep = false;
  bool backward = false;
  EPath* path = ChoosePath(mOwner, &backward);
  if (path == nullptr) {
    LogPrintf("no path found for redirect.");
    return false;
  }
  const list<PolygonVertex*>& line = path->mPoints.GetVertices();
  // A single point has no segment, and w below would never be set.
  if (line.GetCount() < 2) {
    LogPrintf("path not valid for redirect.");
    return false;
  }
  float best = 1e30f;
  VisVector_cl w;
  for (auto* n = line.GetHead(); n != nullptr && n->next != nullptr; n = n->next) {
    const VisVector_cl p0 = n->value->Position(), p1 = n->next->value->Position();
    const float d = PointSegmentDistance(mOwner->mPosition, p0, p1);
    if (d < best) {
      best = d;
      // Points against the order of the path's points, towards oncoming traffic. For a segment
      // from (0, 0) to (100, 0) it is (-100, 0), an angle of pi; a backward path adds another pi
      // and the owner faces along +x.
      w = p0 - p1;
    }
  }
  double angle = std::atan2(double(w.y), double(w.x));
  if (backward) angle = std::fmod(angle + 3.14159265358979, 2.0 * 3.14159265358979);
  const float a = float(angle);
  VisMatrix3x3_cl r;
  // Laid out so that column 0 is (cos a, sin a, 0), the column ChoosePath and BuildArea read as
  // the facing.
  r.SetRow(0, VisVector_cl(std::cos(a), -std::sin(a), 0.0f));
  r.SetRow(1, VisVector_cl(std::sin(a), std::cos(a), 0.0f));
  r.SetRow(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  if (person != nullptr) {
    const VisMatrix3x3_cl old = mOwner->mRotation;
    mOwner->SetRotation(r);
    VisVector_cl place = mOwner->mPosition;
    ERouteFinder* router = ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance();
    // The free position is searched with the new rotation already set; if there is none, the old
    // rotation returns and the action ends.
    if (router != nullptr && !router->FindFreePosition(mOwner, place, 10.0f, 0.5f, 0)) {
      LogPrintf("?Could not rotate owner to face against path dir");
      mOwner->SetRotation(old);
      return false;
    }
  }
  BuildArea();
  return true;
}

void EActionRedirect::Redirect() {
  if (mTrigger == nullptr) return;
  mTrigger->CollectActors(ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
  SceneLink& link = GetSceneLink();
  const bool skipTrains = link.isFreeplay != nullptr && link.isFreeplay() && cvar::z4_mod().GetString()[0] == '\0';
  // Copied: a redirected vehicle's new orders may change the collection.
  const growarray<EActor*> collected = mTrigger->mCollected;
  for (int i = 0; i < collected.GetCount(); ++i) {
    EActor* actor = collected[i];
    if (actor == nullptr || actor->mType != ACTOR_VEHICLE) continue;
    auto* vehicle = static_cast<EVehicle*>(actor);
    if (vehicle->GetCurrentPath() == nullptr) continue;
    if (skipTrains && RedirectNameIsTrain(vehicle)) continue;
    if (mRedirectedIds.Find(vehicle->mID) != nullptr || !vehicle->mPathForward) continue;
    // Remembered before the mission and the angle have their say, so a vehicle turned down by
    // either is not asked about again.
    mRedirectedIds.Insert(vehicle->mID, true);
    if (mOwner->mType == ACTOR_PERSON && link.missionRedirectVehicle != nullptr &&
        !link.missionRedirectVehicle(static_cast<EPerson*>(mOwner), vehicle))
      break;
    // Under a quarter turn apart, the vehicle drives the way the owner faces and is left alone.
    // With the owner at heading 0, a vehicle at 0.5 passes and one at pi is sent back.
    if (AngleDifference(MatrixHeading(mOwner->mRotation), MatrixHeading(vehicle->mRotation)) < 1.5707963f) continue;
    vehicle->PushActionRedirectCar(ACTION_NEWLIST, false, false);
  }
}

int EActionRedirect::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  if (mFirstStep) {
    if (!SetUp()) return UPDATE_DONE;
  } else if (mTrigger == nullptr) {
    // Read back without its area: built again from the owner's pose.
    if (mTriggerId != -1 && gScene != nullptr) mTrigger = gScene->GetTrigger(mTriggerId);
    if (mTrigger == nullptr) BuildArea();
    // The saved id is tried once; if the area is still missing later, BuildArea is called
    // directly.
    mTriggerId = -1;
  }
  Redirect();
  return UPDATE_RUNNING;
}

void EActionRedirect::End(bool) {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  auto* person = static_cast<EPerson*>(mOwner);
  person->UpdateIdleAnimation();
  person->RemoveEquipment();
}

bool EActionRedirect::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mFirstStep);
  // Falls back to the id read earlier, so saving again before the first step after a load does not
  // lose it.
  archive.Write(static_cast<int>(mTrigger != nullptr ? mTrigger->mID : mTriggerId));
  archive.Write(static_cast<int>(mRedirectedIds.GetCount()));
  for (auto* n = mRedirectedIds.First(); n != nullptr; n = mRedirectedIds.Next(n))
    archive.Write(static_cast<int>(n->key));
  return true;
}

bool EActionRedirect::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  bool first = true;
  int32_t triggerId = -1;
  uint32_t count = 0;
  if (!in.Bool(first, "the first step") || !in.Int(triggerId, "the trigger") ||
      !in.Count(count, kMaxSavedIds, 4, "the vehicle count"))
    return false;
  maptree<int32_t, bool> ids;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!in.Int(id, "a vehicle id")) return false;
    ids.Insert(id, true);
  }
  mFirstStep = first;
  mRedirectedIds = ids;
  mTriggerId = triggerId;
  // Without a scene, or with an id it does not know, the pointer stays null and Update settles the
  // matter.
  mTrigger = triggerId != -1 && gScene != nullptr ? gScene->GetTrigger(triggerId) : nullptr;
  return true;
}

EActionRedirect* EGenericObject::PushActionRedirect(int mode) { return PushAction<EActionRedirect>(mode); }
