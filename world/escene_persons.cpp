// EScene: what the scene does for persons and their fire hoses: the hose map
// with laying and removing hoses, their save part, the persons' per-frame
// overlays, and the persons' steps after a map load.
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/efirehose.h"
#include "world/escene.h"
#include "world/mpscenestateevent.h"
#include "world/scenelink.h"

// Keeps the scene's fire hoses in mHoses, keyed by hose id, and runs the per-frame and after-load
// passes over persons and vehicles. AddHose and RemoveHose change the map during play and, on a
// server session, queue an event so that clients follow. DeleteHoses empties the map without
// events, while WriteHoses and ReadHoses carry it through an archive as a count followed by the
// hoses. The remaining methods walk the scene's tables and leave the work to the persons, vehicles
// and hoses themselves.
EFireHose* EScene::GetHose(int id) const {
  auto* node = mHoses.Find(id);
  return node != nullptr ? node->value : nullptr;
}

// Returns null, with nothing changed, when an end is missing or a given id is already filed. A
// negative id skips that check, and the id is then read back from the new hose.
EFireHose* EScene::AddHose(EPerson* person, EGenericObject* source, int id) {
  if (person == nullptr || source == nullptr) return nullptr;
  if (id >= 0 && GetHose(id) != nullptr) {
    LogPrintf("?EScene::AddHose: hose %d exists; no second one is laid", id);
    return nullptr;
  }
  if (person->mFireHose != nullptr) RemoveHose(person->mFireHose->GetId(), false);
  if (source->mFireHose != nullptr) RemoveHose(source->mFireHose->GetId(), false);
  EFireHose* hose = new EFireHose(id);
  hose->SetPerson(person);
  hose->SetSource(source);
  // Set after the old hoses have gone, because RemoveHose clears this flag on the source of the
  // hose it removes.
  source->mHydrantInUse = true;
  mHoses.Insert(hose->GetId(), hose);
  person->RemoveEquipment();
  person->SetEquipment(EQUIP_FIREHOSE);
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && link.queueEventForClients != nullptr) {
    auto* event = new MPAddFirehoseEvent();
    event->mPersonId = person->mID;
    event->mSourceId = source->mID;
    event->mHoseId = hose->GetId();
    link.queueEventForClients(event);
  }
  return hose;
}

// An id that is not filed is ignored, so no event goes out for it. The person is fetched before
// the hose is deleted because it is still needed afterwards.
void EScene::RemoveHose(int id, bool restoreEquipment) {
  auto* node = mHoses.Find(id);
  if (node == nullptr) return;
  EFireHose* hose = node->value;
  mHoses.RemoveAt(node);
  EPerson* person = hose->GetPerson();
  if (EGenericObject* source = hose->GetSource()) source->mHydrantInUse = false;
  // The state twins may name the hose too.
  for (auto* n = mStateCopies.First(); n != nullptr; n = mStateCopies.Next(n))
    if (n->value != nullptr && IsModelActorType(n->value->mType) &&
        static_cast<EGenericObject*>(n->value)->mFireHose == hose)
      static_cast<EGenericObject*>(n->value)->mFireHose = nullptr;
  // The twins' pointers to the hose are cleared first, or they would dangle after this.
  delete hose;
  if (person != nullptr && restoreEquipment) {
    person->RemoveEquipment();
    person->SetEquipment(EQUIP_FIREHOSE);
  }
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && link.queueEventForClients != nullptr) {
    auto* event = new MPRemoveFirehoseEvent();
    event->mHoseId = id;
    link.queueEventForClients(event);
  }
}

void EScene::DeleteHoses() {
  // Taking the first node out on each pass ends the loop and avoids stepping on from a removed
  // node.
  while (auto* first = mHoses.First()) {
    EFireHose* hose = first->value;
    mHoses.RemoveAt(first);
    // The links through this scene: gScene may be another one (or none)
    // while this one goes.
    if (EPerson* person = GetPerson(hose->GetPersonId()); person != nullptr && person->mFireHose == hose)
      person->mFireHose = nullptr;
    if (EGenericObject* source = GetObject(hose->GetSourceId()); source != nullptr && source->mFireHose == hose)
      source->mFireHose = nullptr;
    delete hose;
  }
}

bool EScene::WriteHoses(Archive& archive) {
  archive.WriteUInt(static_cast<unsigned int>(mHoses.GetCount()));
  for (auto* n = mHoses.First(); n != nullptr; n = mHoses.Next(n))
    if (!n->value->SerializeTo(archive)) return false;
  return true;
}

// Hoses are added to what mHoses already holds, so an id filed before the call also counts as
// saved twice. With 94 vectors of 12 bytes, a hose is taken to need at least 1128 bytes. After a
// failure the hoses already read stay filed.
bool EScene::ReadHoses(Archive& archive) {
  ArchiveBlockReader in(archive, "Scene");
  uint32_t count = 0;
  // A hose's part holds at least its 94 vectors.
  if (!in.Count(count, kMaxHoses, 94 * 12, "hoses")) {
    LogPrintf("hose->SerializeFrom failed");
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    EFireHose* hose = new EFireHose(-1);
    if (!hose->SerializeFrom(archive) || GetHose(hose->GetId()) != nullptr) {
      if (GetHose(hose->GetId()) != nullptr) in.Fail("hose %d is saved twice", hose->GetId());
      delete hose;
      LogPrintf("hose->SerializeFrom failed");
      return false;
    }
    mHoses.Insert(hose->GetId(), hose);
  }
  return true;
}

void EScene::UpdatePersonsFrame() {
  const SceneLink& link = GetSceneLink();
  // Overlays are refreshed once per game step: further frames with the same step counter skip this
  // block.
  if (link.HasGame() && link.StepCounter() != mOverlayStep) {
    mOverlayStep = link.StepCounter();
    // At most the first 16384 entries are visited, and an empty entry ends the walk early.
    const int count = mUpdateObjects.GetCount() < 16384 ? mUpdateObjects.GetCount() : 16384;
    for (int i = 0; i < count; ++i) {
      EGenericObject* object = mUpdateObjects[i];
      if (object == nullptr) break;
      if (object->mType == ACTOR_PERSON) static_cast<EPerson*>(object)->UpdateScreenOverlay();
    }
  }
  for (auto* n = mVehicles.First(); n != nullptr; n = mVehicles.Next(n))
    if (n->value != nullptr) n->value->DrawStatusOverlay();
  if (link.InEditor())
    for (auto* n = mPersons.First(); n != nullptr; n = mPersons.Next(n)) n->value->ReattachHandObjects();
  for (auto* n = mHoses.First(); n != nullptr; n = mHoses.Next(n)) n->value->Update();
}

void EScene::UpdatePersonsAskable() {
  for (auto* n = mPersons.First(); n != nullptr; n = mPersons.Next(n)) n->value->UpdateAskable();
}

void EScene::EnterPersonsIntoHouses() {
  for (auto* n = mPersons.First(); n != nullptr; n = mPersons.Next(n)) n->value->EnterHouseAfterMapLoad();
}

void EScene::StartObjectPaths() {
  // A client starts no paths, neither for persons nor for vehicles.
  if (GetSceneLink().IsClient()) return;
  for (auto* n = mPersons.First(); n != nullptr; n = mPersons.Next(n)) n->value->StartPathAfterLoad();
  for (auto* n = mVehicles.First(); n != nullptr; n = mVehicles.Next(n)) n->value->ApplyStandardPath();
}
