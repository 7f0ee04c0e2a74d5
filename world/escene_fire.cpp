// EScene: the fires' round of the game's cycle, the force step, the ground
// prints and spots, and the fires in the editor.
#include <algorithm>
#include <vector>

#include "engine/core/vision.h"
#include "gfx/lightingmanager.h"
#include "world/actorcopy.h"
#include "world/ebloodspot.h"
#include "world/edirtspot.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/egroundprint.h"
#include "world/escene.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/mpscenestateevent.h"
#include "world/scenelink.h"

namespace {

// The editor's hide/show word: fire objects not drawn, fire chains not drawn.
constexpr unsigned kHideFireObjects = 0x2u;
// With this bit set UpdateEditorFires returns before the fires think, so their state stands still
// in the editor.
constexpr unsigned kHideFireChains = 0x20000000u;

// Updates each mark and deletes those whose Update() returns false; null entries are dropped too.
// The index moves on only past a mark that stays, because RemoveAt puts another entry in the freed
// place: with marks A, B, C and B finished, C is the next one looked at.
template <class T>
void UpdateMarks(growarray<T*>& marks) {
  for (int i = 0; i < marks.GetCount();) {
    T* mark = marks[i];
    if (mark != nullptr && mark->Update()) {
      ++i;
      continue;
    }
    delete mark;
    marks.RemoveAt(i);
  }
}

// The array is replaced by an empty one so that no deleted pointer is left for a later UpdateMarks
// to call.
template <class T>
void DeleteMarks(growarray<T*>& marks) {
  for (int i = 0; i < marks.GetCount(); ++i) delete marks[i];
  marks = growarray<T*>();
}

}  // namespace

// ---------------------------------------------------------------- creation

ForceField* EScene::CreateForceField(const VisVector_cl& position) {
  ForceField* field = new ForceField(position, 100.0f, 100.0f);
  AddActor(field, false);
  return field;
}

ForceVolume* EScene::CreateForceVolume() {
  ForceVolume* volume = new ForceVolume();
  AddActor(volume, false);
  return volume;
}

// Null for an ID that no force volume has.
ForceVolume* EScene::GetForceVolume(int id) const {
  auto* node = mForceVolumes.Find(id);
  return node != nullptr ? node->value : nullptr;
}

void EScene::RefreshFireMaterials() {
  for (auto* n = mFireObjects.First(); n != nullptr; n = mFireObjects.Next(n))
    if (n->value != nullptr) n->value->RefreshMaterial();
}

// ---------------------------------------------------------------- the game's step

void EScene::OrderBurningFires(const std::vector<int32_t>& ids) {
  // Named fires come first in the order of ids, the others follow in the order they had. Burning
  // fires 3, 5, 7, 9 with ids 7, 3, 7, 12 become 7, 3, 5, 9: the second 7 is a duplicate and 12 is
  // not burning. With each fire listed once the length stays the same, so the array is rewritten
  // in place.
  std::vector<EFireObject*> ordered;
  for (int32_t id : ids) {
    EFireObject* fire = GetFireObject(id);
    if (fire == nullptr || std::find(ordered.begin(), ordered.end(), fire) != ordered.end()) continue;
    for (int i = 0; i < mBurningFires.GetCount(); ++i)
      if (mBurningFires[i] == fire) ordered.push_back(fire);
  }
  for (int i = 0; i < mBurningFires.GetCount(); ++i)
    if (std::find(ordered.begin(), ordered.end(), mBurningFires[i]) == ordered.end())
      ordered.push_back(mBurningFires[i]);
  for (int i = 0; i < int(ordered.size()); ++i) mBurningFires[i] = ordered[size_t(i)];
}

// Runs one share of the burning fires, so that their work can be spread over several calls. With
// 10 fires and 4 shares, phase 1 runs the fires 1, 5 and 9; phases 0 to 3 together reach each fire
// once if the list does not change meanwhile. A negative phase runs none.
void EScene::RunFires(int phase, int shares) {
  // A step of 0 would never leave the loop.
  if (shares < 1) shares = 1;
  for (int i = phase; i >= 0 && i < mBurningFires.GetCount(); i += shares) {
    EFireObject* fire = mBurningFires[i];
    if (fire == nullptr) break;
    fire->Think();
  }
}

// Fires light up more the darker it is: a sun level of 51 gives 51 / 255 = 0.2, so they get 0.8.
// Without a lighting manager the sun counts as full and they get 0. The time is read once, so that
// all fires share it.
void EScene::UpdateFireLights() {
  const float sun = gLightingManager != nullptr ? static_cast<float>(gLightingManager->GetSunLevel()) / 255.0f : 1.0f;
  const float seconds = static_cast<float>(Vision::Timer.GetTime());
  for (int i = 0; i < mBurningFires.GetCount(); ++i)
    if (mBurningFires[i] != nullptr) mBurningFires[i]->UpdateLight(1.0f - sun, seconds);
}

// Works in two passes. A field without a volume name pushes what it reaches at once; a field with
// one only queues its actors, and the second pass pushes them when they are inside a volume of
// that name. The fields go first, so an actor queued in this step can be pushed in the same step.
void EScene::UpdateForces() {
  // An expired field leaves the scene while the fields are walked.
  std::vector<ForceField*> fields;
  for (auto* n = mForceFields.First(); n != nullptr; n = mForceFields.Next(n))
    if (n->value != nullptr) fields.push_back(n->value);
  for (ForceField* field : fields) {
    field->Tick();
    field->CollectAffected();
    if (field->IsExpired()) {
      // The queue is told first, while the field's ID can still be read from it.
      mForceQueue.DropField(field->mID);
      RemoveActor(field);
      continue;
    }
    const bool named = field->mForceVolume.Length() > 0;
    // The pushes move objects: a copy of what the field reached.
    const std::vector<EActor*> affected = CopyActors(field->GetAffected());
    if (named) mForceQueue.KeepOnly(field->mID, affected);
    for (EActor* actor : affected) {
      // Houses are never pushed, and the check for a model type is what allows the cast to
      // EGenericObject below.
      if (actor == nullptr || !IsModelActorType(actor->mType) || actor->mType == ACTOR_HOUSE ||
          actor->mType == ACTOR_OPEN_HOUSE)
        continue;
      EGenericObject* object = static_cast<EGenericObject*>(actor);
      if (object->mPhysicsObject == nullptr) continue;
      if (!named)
        object->ApplyExplosion(field);
      else if (actor->mType != ACTOR_PERSON)
        mForceQueue.Queue(field->mID, actor->mID);
    }
  }
  for (auto* n = mForceVolumes.First(); n != nullptr; n = mForceVolumes.Next(n)) {
    ForceVolume* volume = n->value;
    if (volume == nullptr) continue;
    volume->CollectAffected();
    const std::vector<EActor*> affected = CopyActors(volume->GetAffected());
    if (affected.empty()) continue;
    if (Vision::IsInitialized()) Vision::Game.DrawBoundingBox(volume->mBox, VColorRef(255, 255, 100, 255), 4.0f);
    for (EActor* actor : affected) {
      if (actor == nullptr || (actor->mType != ACTOR_OBJECT && actor->mType != ACTOR_VEHICLE)) continue;
      for (int32_t id : mForceQueue.FieldsOf(actor->mID)) {
        ForceField* field = GetForceField(id);
        // The actor may be queued by several fields, some meant for another volume; those entries
        // stay queued. An entry whose field is gone is passed over.
        if (field == nullptr || !(field->mForceVolume == volume->GetWideName())) continue;
        static_cast<EGenericObject*>(actor)->ApplyExplosion(field);
        // Taken out once applied, so that a second volume of the same name does not push the actor
        // again in this step.
        mForceQueue.Remove(id, actor->mID);
      }
    }
  }
}

// ---------------------------------------------------------------- prints and spots

void EScene::AddPrint(EGroundPrint* print) {
  if (print != nullptr) mPrints.Add(print);
}

// Takes ownership like AddPrint. In a server session the clients are sent the spot as well, with a
// last value telling whether it already has its full size or still has to grow.
void EScene::AddBloodSpot(EBloodSpot* spot) {
  if (spot == nullptr) return;
  mBloodSpots.Add(spot);
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPAddBloodspotEvent(spot->mOwnerId, spot->mCentre, spot->mTargetSize,
                                                      spot->mStayTime, spot->mSize >= spot->mTargetSize));
}

void EScene::AddDirtSpot(EDirtSpot* spot) {
  if (spot != nullptr) mDirtSpots.Add(spot);
}

void EScene::UpdateGroundMarks() {
  UpdateMarks(mPrints);
  UpdateMarks(mBloodSpots);
  UpdateMarks(mDirtSpots);
}

void EScene::DeleteGroundMarks() {
  DeleteMarks(mPrints);
  DeleteMarks(mBloodSpots);
  DeleteMarks(mDirtSpots);
}

// ---------------------------------------------------------------- the editor

void EScene::UpdateEditorFires() {
  const SceneLink& link = GetSceneLink();
  if (!link.InEditor()) return;
  const unsigned options = link.editorDisplayOptions != nullptr ? link.editorDisplayOptions() : 0u;
  // The rings and the hiding follow the switch; they are walked again only after a change.
  const bool hidden = (options & kHideFireObjects) != 0;
  // The fires are walked when there has been no walk yet, when the switch has changed, or when the
  // count of display changes has moved on.
  EditorFrameLists& f = mEditorFrame;
  if (!f.firesValid || f.firesHidden != hidden || f.fireChanges != EActor::GetDisplayChanges()) {
    for (auto* n = mFireObjects.First(); n != nullptr; n = mFireObjects.Next(n)) {
      EFireObject* fire = n->value;
      if (fire == nullptr) continue;
      fire->SetRingVisible(!hidden);
      // The ring is set in any case, but Hide and Show are called just on a real change.
      if (fire->mHidden == hidden) continue;
      if (hidden)
        fire->Hide();
      else
        fire->Show();
    }
    f.firesValid = true;
    f.firesHidden = hidden;
    // Read again after the walk, so that changes counted during it do not cause another one next
    // time.
    f.fireChanges = EActor::GetDisplayChanges();
  }
  if ((options & kHideFireChains) != 0) return;
  // A fire's think may add or remove fires: it runs over a copy, kept from frame to frame.
  static std::vector<EFireObject*> fires;
  fires.clear();
  for (auto* n = mFireObjects.First(); n != nullptr; n = mFireObjects.Next(n))
    if (n->value != nullptr) fires.push_back(n->value);
  for (EFireObject* fire : fires) fire->Think();
}
