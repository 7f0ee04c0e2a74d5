#pragma once
// A world with free play of kind 0 for the incident events and their
// observers: persons of named prototypes filed in the scene grid, named
// paths, and the save-and-load round trip of one event or observer block.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Game/missionhooks.h"
#include "freeplay/efpobserver.h"
#include "freeplay/efreeplay.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/eperson.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/prototypeperson.h"

class IncidentFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
    ResetEvents();
  }
  // The event areas from the scene (without a boundary: no limit).
  void ResetEvents() {
    for (int i = 0; i < freeplay->GetEventCount(); ++i) freeplay->GetEvent(i)->Reset();
  }
  void TearDown() override {
    freeplay.reset();
    prototypes.clear();
    GameFixture::TearDown();
  }

  // A person prototype of the name (its gender given), made once.
  PrototypePerson* PersonPrototype(const char16_t* name, int gender = PrototypePerson::GENDER_MALE) {
    const std::string key = BLWString(name).ToNarrow().Text();
    auto& slot = prototypes[key];
    if (!slot) {
      slot = std::make_unique<PrototypePerson>(BLWString(u"mod:Prototypes/"), BLWString(name), BLWString(u"p.z4p"));
      slot->mGender = gender;
    }
    return slot.get();
  }

  // A person of the prototype and role at the point, filed in the grid.
  EPerson* PersonAt(const char16_t* prototype, float x, float y, int role = ROLE_CIVILIAN) {
    auto* person = new EPerson();
    EXPECT_NE(gScene->AddActor(person, false), nullptr);
    person->SetRole(role, false);
    person->mPrototype = PersonPrototype(prototype);
    Place(person, VisVector_cl(x, y, 0.0f));
    return person;
  }

  static void Place(EGenericObject* object, const VisVector_cl& at) {
    object->SetPosition(at);
    gScene->GetSceneGrid().RemoveActor(object, true);
    object->mCentre = at;
    object->mBox = VisBoundingBox_cl(VisVector_cl(at.x - 10.0f, at.y - 10.0f, at.z - 10.0f),
                                     VisVector_cl(at.x + 10.0f, at.y + 10.0f, at.z + 10.0f));
    object->mBoxEmpty = false;
    gScene->GetSceneGrid().AddActor(object);
  }

  // A path of the name through the points (x, y pairs), with its lanes.
  EPath* PathThrough(const char16_t* name, std::initializer_list<std::pair<float, float>> points,
                     int type = PATH_FORWARD) {
    EPath* path = gScene->CreatePath();
    EXPECT_NE(path, nullptr);
    path->SetName(BLWString(name));
    for (const auto& p : points) path->mPoints.AddVertex(p.first, p.second, 0.0f);
    path->mPathType = type;
    path->UpdateLanes();
    return path;
  }

  // The hook record of an action of the owner with its first parameters.
  static MissionActionInfo Action(EGenericObject* owner, int first = -1, int third = 0) {
    MissionActionInfo info;
    info.owner = owner;
    info.parameters[0] = static_cast<uintptr_t>(static_cast<uint32_t>(first));
    info.parameters[2] = static_cast<uintptr_t>(static_cast<uint32_t>(third));
    return info;
  }

  template <class TEvent>
  TEvent* Event(const char16_t* name) {
    TEvent* event = dynamic_cast<TEvent*>(freeplay->FindEventByClass(name));
    EXPECT_NE(event, nullptr) << BLWString(name).ToNarrow().Text();
    return event;
  }

  // The last observer of the list as its kind.
  template <class TObserver>
  TObserver* LastObserver() {
    if (freeplay->GetObserverCount() == 0) return nullptr;
    return dynamic_cast<TObserver*>(freeplay->GetObserver(freeplay->GetObserverCount() - 1));
  }

  // The observer's block read into an empty observer of its kind and written again.
  void ExpectObserverRoundTrip(EFPObserver& observer) {
    const std::string bytes = BlockOf(observer);
    std::unique_ptr<EFPObserver> copy(EFPObserver::Create(observer.GetKind()));
    ASSERT_NE(copy, nullptr) << observer.GetKind();
    ASSERT_TRUE(ReadBlock(*copy, bytes)) << console.All();
    EXPECT_EQ(copy->GetObservedId(), observer.GetObservedId());
    EXPECT_EQ(BlockOf(*copy), bytes) << "kind " << observer.GetKind();
  }

  std::unique_ptr<EFreeplay> freeplay;
  std::map<std::string, std::unique_ptr<PrototypePerson>> prototypes;
};
