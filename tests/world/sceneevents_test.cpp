// The scene's multiplayer events: their wire form, their execution on a
// client from its host, and what they refuse.
#include <gtest/gtest.h>

#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "baselib/strings/blwstring.h"
#include "tests/world/worldfixture.h"
#include "world/decal.h"
#include "world/egenericobject.h"
#include "world/mpcreateactorevent.h"
#include "world/mpcreateobjectevent.h"
#include "world/mpremoveobjectevent.h"
#include "world/mpupdatescenetimeevent.h"
#include "world/prototype.h"

namespace {

// The prototype's Name is "Box", which the client test compares with the prototype of the object
// it gets. ModelName only names a path; SetUp puts no model file beside it.
constexpr const char* kEventsBox =
    "<?xml version=\"1.0\"?>\n<Prototype Name=\"Box\" ModelName=\"mod:Models/Objects/Misc/box.v3o\" />\n";

class SceneEvents : public WorldFixture {
 protected:
  // The prototype file has to be in place before Scan, and the scene has to exist before an event
  // is executed on it. Mode 6 is what lets Execute through; a test that wants a refusal changes
  // the mode itself.
  void SetUp() override {
    WorldFixture::SetUp();
    Put("base/Prototypes/Objects/Misc/box.z4p", kEventsBox);
    MakeScene();
    EPrototypeManager::GetInstance()->Scan();
    FakeGame::Mode() = 6;  // a client in a running match
  }
  // Writing events fills a dictionary shared by all streams, so it is destroyed here to keep one
  // test's strings out of the next.
  void TearDown() override {
    StreamStringDictionary::Destroy();
    WorldFixture::TearDown();
  }
};

TEST_F(SceneEvents, TypesAndNames) {
  const MPCreateObjectEvent a;
  const MPCreateActorEvent b;
  const MPRemoveObjectEvent c;
  const MPUpdateSceneTimeEvent d;
  // The types are compared with plain numbers rather than constants, so renumbering an event fails
  // here.
  EXPECT_EQ(a.GetType(), 2);
  EXPECT_EQ(b.GetType(), 3);
  EXPECT_EQ(c.GetType(), 4);
  EXPECT_EQ(d.GetType(), 22);
  EXPECT_STREQ(a.GetName(), "MPCreateObjectEvent");
  EXPECT_STREQ(b.GetName(), "MPCreateActorEvent");
  EXPECT_STREQ(c.GetName(), "MPRemoveObjectEvent");
  EXPECT_STREQ(d.GetName(), "MPUpdateSceneTimeEvent");
}

TEST_F(SceneEvents, EachEventReadsBackWhatWasWritten) {
  // All four events share one stream and are read in the order they were written. An event that
  // read more or less than it wrote would spoil the ones behind it.
  MemoryArchive stream;
  MPCreateObjectEvent(77, BLWString(u"mod:Prototypes/Objects/Misc/box.z4p")).Write(stream);
  MPCreateActorEvent(ACTOR_DECAL, 1000003, true).Write(stream);
  MPRemoveObjectEvent(12).Write(stream);
  MPUpdateSceneTimeEvent(8, 30, 15).Write(stream);
  StreamStringDictionary::Destroy();  // the receiver has its own dictionary
  MPCreateObjectEvent object;
  MPCreateActorEvent actor;
  MPRemoveObjectEvent remove;
  MPUpdateSceneTimeEvent time;
  ASSERT_TRUE(object.Read(stream));
  ASSERT_TRUE(actor.Read(stream));
  ASSERT_TRUE(remove.Read(stream));
  ASSERT_TRUE(time.Read(stream));
  EXPECT_EQ(object.mId, 77);
  EXPECT_EQ(object.mPrototypeFile, u"mod:Prototypes/Objects/Misc/box.z4p");
  EXPECT_EQ(actor.mActorType, ACTOR_DECAL);
  EXPECT_EQ(actor.mId, 1000003);
  EXPECT_TRUE(actor.mHigh);
  EXPECT_EQ(remove.mId, 12);
  EXPECT_EQ(time.mHours, 8);
  EXPECT_EQ(time.mSeconds, 15);
  // The four reads have used up the stream, so a fifth has to report failure instead of delivering
  // a made-up id.
  MPRemoveObjectEvent cut;
  EXPECT_FALSE(cut.Read(stream));
}

TEST_F(SceneEvents, AClientMakesTheHostsObjectUnderTheHostsId) {
  // The path differs in case from the file put in SetUp, so the prototype must be found regardless
  // of case.
  MPCreateObjectEvent(340, BLWString(u"mod:prototypes/objects/misc/BOX.z4p")).Execute(MPEvent::kHost);
  EGenericObject* object = gScene->GetObject(340);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->mPrototype->mName, u"Box");
  // Making the object under the host's id also brings the scene's own id counter to 340.
  EXPECT_EQ(gScene->mNextId, 340);
  // The id already lies in the high range, so the high flag adds nothing more: 1000020 stays
  // 1000020.
  MPCreateActorEvent(ACTOR_DECAL, 1000020, true).Execute(MPEvent::kHost);
  EXPECT_NE(gScene->mDecals.Find(1000020), nullptr);
  MPRemoveObjectEvent(340).Execute(MPEvent::kHost);
  EXPECT_EQ(gScene->GetActor(340), nullptr);
  MPRemoveObjectEvent(999).Execute(MPEvent::kHost);  // unknown: nothing
  // The decal is the one actor left: the object is gone, and the unknown id 999 took nothing with
  // it.
  EXPECT_EQ(gScene->GetActorCount(), 1);
}

TEST_F(SceneEvents, WhatCannotBeMadeIsSkippedWithALogLine) {
  MPCreateObjectEvent(5, BLWString(u"mod:Prototypes/Objects/Misc/none.z4p")).Execute(MPEvent::kHost);
  EXPECT_TRUE(console.Mentions("MPCreateObjectEvent: no object of prototype"));
  MPCreateActorEvent(12345, 6, false).Execute(MPEvent::kHost);
  EXPECT_TRUE(console.Mentions("MPCreateActorEvent: unknown actor type 12345"));
  MPCreateActorEvent(ACTOR_DECAL, 9, false).Execute(MPEvent::kHost);
  MPCreateActorEvent(ACTOR_PATH, 9, false).Execute(MPEvent::kHost);  // id taken: refused
  EXPECT_EQ(gScene->GetActorCount(), 1);
  EXPECT_NE(gScene->mDecals.Find(9), nullptr);
  EXPECT_TRUE(console.Mentions("id 9 is taken"));
}

TEST_F(SceneEvents, AnActorTheClientsOwnLoadMadeUnderTheHostsIdIsKept) {
  // With the high flag an id below the range is raised by 1000000, so 20 is filed as 1000020.
  MPCreateActorEvent(ACTOR_DECAL, 20, true).Execute(MPEvent::kHost);
  EActor* held = gScene->GetActor(1000020);
  ASSERT_NE(held, nullptr);
  // The printed lines are dropped so that the check below sees only what the second event logs.
  console.printed.clear();
  MPCreateActorEvent(ACTOR_DECAL, 1000020, true).Execute(MPEvent::kHost);
  EXPECT_EQ(gScene->GetActor(1000020), held);
  EXPECT_EQ(gScene->GetActorCount(), 1);
  EXPECT_FALSE(console.Mentions("is taken")) << "the same actor is no conflict";
  // The same id with another type is a real conflict: the event is refused and the held actor
  // stays.
  MPCreateActorEvent(ACTOR_PATH, 1000020, true).Execute(MPEvent::kHost);
  EXPECT_EQ(gScene->GetActor(1000020), held);
  EXPECT_TRUE(console.Mentions("id 1000020 is taken by an actor of type"));
}

TEST_F(SceneEvents, OnlyAClientTakesThemAndOnlyFromItsHost) {
  struct Case {
    int mode;
    int sender;
  };
  // The first three rows have the right sender in a wrong mode, the last has the client's mode
  // with a sender other than the host.
  const Case refused[] = {{3, MPEvent::kHost}, {0, MPEvent::kHost}, {-1, MPEvent::kHost}, {6, 2}};
  for (const Case& c : refused) {
    FakeGame::Mode() = c.mode;
    MPCreateActorEvent(ACTOR_DECAL, 50, false).Execute(c.sender);
    // The hour 3 differs from the scene's starting hour 12, so an event let through by mistake
    // would show in mTime.
    MPUpdateSceneTimeEvent(3, 0, 0).Execute(c.sender);
    EXPECT_EQ(gScene->GetActorCount(), 0) << c.mode;
    EXPECT_EQ(gScene->mTime[0], 12) << c.mode;
  }
  EXPECT_TRUE(console.Mentions("refused: scene events are taken on a client from its host only"));
  // Mode 4 is accepted as well as 6, so the check must not be narrowed to a single mode.
  FakeGame::Mode() = 4;
  MPUpdateSceneTimeEvent(14, 0, 0).Execute(MPEvent::kHost);
  EXPECT_EQ(gScene->mTime[0], 14);
}

}  // namespace
