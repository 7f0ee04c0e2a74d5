// The actor base: the map block's version gates, damaged blocks, the box,
// the save state, the network update record and the update classes.
#include "world/eactor.h"

#include <gtest/gtest.h>

#include "baselib/strings/blwstring.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/world/worldfixture.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/evirtualobject.h"
#include "world/house.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"

namespace {

// An actor with no block of its own: what is tested is the actor's part.
class PlainActor : public EActor {
 public:
  PlainActor() : EActor(ACTOR_FORCEFIELD) {}
};

class ActorMap : public WorldFixture {};

std::string Box(float a, float b, float c, float d, float e, float f) {
  return F32(a) + F32(b) + F32(c) + F32(d) + F32(e) + F32(f);
}

// Version 257 adds the box, and 259 turns the name from narrow to wide text. 260 is newer than the
// 259 that WriteToMap stores and is refused, although its body here has the layout of 259.
TEST_F(ActorMap, VersionGatesFrom256To260) {
  struct Case {
    uint32_t version;
    std::string body;  // after the version
    bool read;
    int type;
    const char* name;
    bool box;
  };
  const std::string box = Box(1, 2, 3, 4, 5, 6);
  // Up to version 257 the kind is stored as its bit's number (the force field's is 9); a kind
  // decoded wrongly would be refused, as one the actor cannot take.
  const Case cases[] = {
      {256, I32(9) + I32(7) + Narrow8("old"), true, ACTOR_FORCEFIELD, "old", false},
      {257, I32(9) + I32(7) + Narrow8("bit") + box, true, ACTOR_FORCEFIELD, "bit", true},
      {258, I32(ACTOR_FORCEFIELD) + I32(7) + Narrow8("narrow") + box, true, ACTOR_FORCEFIELD, "narrow", true},
      {259, I32(ACTOR_FORCEFIELD) + I32(7) + Wide16("wide") + box, true, ACTOR_FORCEFIELD, "wide", true},
      {260, I32(ACTOR_FORCEFIELD) + I32(7) + Wide16("new") + box, false, ACTOR_FORCEFIELD, "Unnamed", false},
  };
  for (const Case& c : cases) {
    PlainActor actor;
    BLFile* file = OpenBytes("block.bin", U32(c.version) + c.body);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(actor.ReadFromMap(file), c.read) << c.version;
    // Taken before the file is closed. For the refused version it shows that reading stopped right
    // behind the four bytes of the version.
    const int32_t consumed = file->GetPosition();
    BLFileSystem::Close(file);
    EXPECT_EQ(actor.mType, c.type) << c.version;
    EXPECT_EQ(actor.GetName(), c.name) << c.version;
    EXPECT_EQ(actor.mID, c.read ? 7 : -1) << c.version;
    // Version 256 stores no box, so the actor keeps its zero box even though the read succeeds.
    EXPECT_EQ(actor.mBox.m_vMax.z, c.box ? 6.0f : 0.0f) << c.version;
    EXPECT_TRUE(actor.mBoxEmpty) << c.version;  // the map read leaves the flag alone
    if (!c.read) {
      EXPECT_EQ(consumed, 4) << "nothing is read behind a newer version";
      EXPECT_TRUE(console.Printed("?Invalid actor version"));
    }
  }
}

TEST_F(ActorMap, DamagedBlocksFailAndKeepTheFields) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each block ends too early or states a name length that cannot be right: 1000000 characters
  // with two bytes left, or -4.
  const Case cases[] = {
      {"empty", ""},
      {"cut after the type", U32(259) + I32(ACTOR_PERSON)},
      {"name longer than the file", U32(259) + I32(ACTOR_PERSON) + I32(5) + I32(1000000) + "ab"},
      {"negative name length", U32(258) + I32(ACTOR_PERSON) + I32(5) + I32(-4) + "abcd"},
      {"cut in the box", U32(259) + I32(ACTOR_PERSON) + I32(5) + Wide16("x") + F32(1) + F32(2)},
  };
  for (const Case& c : cases) {
    PlainActor actor;
    // The id and the name differ from those in the blocks, so a reader that stored field after
    // field and failed later would be noticed.
    actor.mID = 42;
    actor.SetName(BLWString(u"kept"));
    BLFile* file = OpenBytes("damaged.bin", c.bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(actor.ReadFromMap(file)) << c.name;
    BLFileSystem::Close(file);
    EXPECT_EQ(actor.mID, 42) << c.name;
    EXPECT_EQ(actor.mType, ACTOR_FORCEFIELD) << c.name;
    EXPECT_EQ(actor.GetName(), "kept") << c.name;
    EXPECT_TRUE(console.Mentions("?Actor block")) << c.name;
  }
  PlainActor actor;
  EXPECT_FALSE(actor.ReadFromMap(nullptr));
  EXPECT_FALSE(actor.WriteToMap(nullptr));
}

TEST_F(ActorMap, WrittenBlockReadsBack) {
  PlainActor actor;
  actor.mID = 12;
  actor.SetName(BLWString(u"Gate"));
  actor.ExtendBox(-1, -2, -3);
  actor.ExtendBox(4, 5, 6);
  BLFile* file = fs()->Open(u"out.bin", BLFM_WRITE);
  ASSERT_TRUE(actor.WriteToMap(file));
  BLFileSystem::Close(file);
  // Compared with bytes put together by hand, since a round trip alone would also pass if writer
  // and reader shared a mistake. The order is version, kind, id, name, box.
  EXPECT_EQ(Get("out.bin"), U32(259) + I32(ACTOR_FORCEFIELD) + I32(12) + Wide16("Gate") + Box(-1, -2, -3, 4, 5, 6));
  PlainActor read;
  file = fs()->Open(u"out.bin", BLFM_READ);
  ASSERT_TRUE(read.ReadFromMap(file));
  BLFileSystem::Close(file);
  EXPECT_EQ(read.mID, 12);
  EXPECT_EQ(read.GetName(), "Gate");
  EXPECT_EQ(read.mBox.m_vMin, VisVector_cl(-1, -2, -3));
}

TEST(Actor, BoxExtendsFromItsFirstPoint) {
  PlainActor actor;
  EXPECT_TRUE(actor.mBoxEmpty);
  // The first point becomes both corners. Were the empty box treated as a box at the origin, its
  // lower corner would stay at 0, 0, 0 and each actor's box would reach back to there.
  actor.ExtendBox(1, 2, 3);
  EXPECT_EQ(actor.mBox.m_vMin, VisVector_cl(1, 2, 3));
  EXPECT_EQ(actor.mBox.m_vMax, VisVector_cl(1, 2, 3));
  actor.ExtendBox(0, 5, 3);
  EXPECT_EQ(actor.mBox.m_vMin, VisVector_cl(0, 2, 3));
  EXPECT_EQ(actor.mBox.m_vMax, VisVector_cl(1, 5, 3));
  // The position is the centre of the box, not a field of its own: (0 + 1) / 2, (2 + 5) / 2 and 3.
  EXPECT_EQ(actor.GetPosition(), VisVector_cl(0.5f, 3.5f, 3));
  actor.ResetBox();
  // The flag has to come back too, so that the next point starts a new box instead of widening the
  // zero one.
  EXPECT_TRUE(actor.mBoxEmpty);
  EXPECT_TRUE(actor.mBox.m_vMax.IsZero());
}

TEST(Actor, RadiiAndDistances) {
  PlainActor a, b;
  a.ExtendBox(0, 0, 0);
  a.ExtendBox(6, 8, 0);
  // The radius is half the diagonal: sides of 6 and 8 give 10 / 2 = 5. The box has no height, so
  // both radii agree.
  EXPECT_FLOAT_EQ(a.GetBoundingRadius(), 5.0f);
  EXPECT_FLOAT_EQ(a.GetBoundingRadiusXY(), 5.0f);
  b.ExtendBox(20, 4, 0);
  b.ExtendBox(20, 4, 0);
  // b is a single point with radius 0. The centres (3, 4) and (20, 4) are 17 apart, and a's radius
  // of 5 leaves 12. The point in the next check lies 10 from a's centre, which leaves 5.
  EXPECT_FLOAT_EQ(a.GetBoundingRadiusDistXYToObject(&b), 17.0f - 5.0f);
  EXPECT_FLOAT_EQ(a.GetDistanceXYToPoint(3, 14), 10.0f - 5.0f);
}

TEST(Actor, TargetPointMovesTowardsTheInitiatorByBothRadii) {
  PlainActor target, initiator;
  target.ExtendBox(-2, -2, 0);
  target.ExtendBox(2, 2, 4);  // XY radius sqrt(8)
  initiator.ExtendBox(-1, -1, 1);
  initiator.ExtendBox(1, 1, 3);  // XY radius sqrt(2), the same centre
  VisVector_cl extra(9, 9, 9);
  // Both centres are (0, 0, 2), so there is no direction between them that could be normalised,
  // and +X stands in for it. The distance is the sum of both XY radii, about 2.83 + 1.41 = 4.24.
  const VisVector_cl p = target.GetTargetPoint(&initiator, 0, &extra);
  EXPECT_NEAR(p.x, std::sqrt(8.0f) + std::sqrt(2.0f), 1e-5f);  // same position: along +X
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(p.z, 2.0f);
  EXPECT_EQ(extra, VisVector_cl(9, 9, 9));
  // Without an initiator there is nothing to move towards, and the answer is the target's own
  // centre.
  EXPECT_EQ(target.GetTargetPoint(nullptr, 0, nullptr), VisVector_cl(0, 0, 2));
}

TEST(Actor, PlayerProximityNeedsTheWholeBoxInTheArea) {
  PlainActor actor;
  actor.ExtendBox(0, 0, -50);
  actor.ExtendBox(10, 10, 50);
  // The area is flat at z 0 while the box reaches from -50 to 50, so the check succeeds only if
  // the height is left out.
  const VisBoundingBox_cl area(VisVector_cl(-100, -100, 0), VisVector_cl(100, 100, 0));
  actor.UpdatePlayerProximity(2, area);
  // The field holds one bit per player: 1 << 2 = 4 for player 2.
  EXPECT_EQ(actor.mPlayerProximity, 4u);
  // The box now reaches x 101, beyond the area's 100. Being partly inside is not enough, so the
  // bit is cleared again.
  actor.ExtendBox(101, 5, 0);
  actor.UpdatePlayerProximity(2, area);
  EXPECT_EQ(actor.mPlayerProximity, 0u);
  actor.UpdatePlayerProximity(40, area);  // no such player: nothing changes
  EXPECT_EQ(actor.mPlayerProximity, 0u);
}

TEST(Actor, SaveStateFollowsTheStreamVersion) {
  PlainActor actor;
  actor.mID = 5;
  actor.SetName(BLWString(u"Saved"));
  actor.mGridCells[2] = 9;
  actor.mQueryStamp = 33;
  actor.ExtendBox(1, 2, 3);
  actor.mHidden = true;
  actor.mUserData = 77;
  actor.mNetStaleness = 4;
  for (int version : {260, 259}) {
    MemoryArchive stream;
    stream.SetVersion(version);
    ASSERT_TRUE(actor.SerializeTo(stream));
    PlainActor read;
    // Marks that differ from the saved 77 and 4. The stream carries these two fields from version
    // 260 on, so with 259 the marks have to survive the read.
    read.mUserData = -1;
    read.mNetStaleness = -2;
    ASSERT_TRUE(read.SerializeFrom(stream)) << version;
    EXPECT_EQ(read.mID, 5);
    EXPECT_EQ(read.GetName(), "Saved");
    EXPECT_EQ(read.mGridCells[2], 9);
    EXPECT_EQ(read.mQueryStamp, 33);
    EXPECT_FALSE(read.mBoxEmpty);
    EXPECT_TRUE(read.mHidden);
    EXPECT_EQ(read.mUserData, version >= 260 ? 77 : -1) << version;
    EXPECT_EQ(read.mNetStaleness, version >= 260 ? 4 : -2) << version;
  }
  MemoryArchive empty;
  PlainActor read;
  // A failed load leaves the id and the query stamp as they are in a new actor.
  EXPECT_FALSE(read.SerializeFrom(empty));
  EXPECT_EQ(read.mID, -1);
  EXPECT_EQ(read.mQueryStamp, -1);
}

TEST(Actor, NetUpdateOfAChangedName) {
  PlainActor actor, twin;
  // The twin stands for the state that was last sent. Writing an update copies the new values into
  // it, after which nothing is left to send.
  actor.mStateTwin = &twin;
  actor.SetName(BLWString(u"Renamed"));
  // Without a stream the call only asks: 2 means there is something to send. It marks nothing as
  // sent, so the call with a stream below still finds the name and returns 1 for having written
  // it.
  EXPECT_EQ(actor.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive stream;
  EXPECT_EQ(actor.WriteNetUpdate(&stream, 1), 1);
  EXPECT_EQ(twin.GetName(), "Renamed");
  EXPECT_EQ(actor.WriteNetUpdate(nullptr, 0), 0);
  MemoryArchive second;
  // Even with nothing to send, three false flags go into the stream, which keeps the reader in
  // step with the writer.
  EXPECT_EQ(actor.WriteNetUpdate(&second, 1), 0);
  bool flags[3] = {true, true, true};
  for (bool& f : flags) second.Read(f);
  EXPECT_FALSE(flags[0] || flags[1] || flags[2]);

  PlainActor client, clientTwin;
  client.mStateTwin = &clientTwin;
  client.ReadNetUpdate(&stream);
  EXPECT_EQ(client.GetName(), "Renamed");
  // A name taken over from the network must not count as changed here, or the client would treat
  // it as its own news.
  EXPECT_FALSE(client.mNameChanged);
}

TEST(Actor, NetUpdateOfHiddenAndBurning) {
  PlainActor actor, twin;
  actor.mStateTwin = &twin;
  // These are plain fields without a setter that could note the change, so it is found by
  // comparing them with the twin.
  actor.mHidden = true;
  actor.mBurning = true;
  actor.mNetStaleness = 6;
  EXPECT_EQ(actor.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive stream;
  EXPECT_EQ(actor.WriteNetUpdate(&stream, 1), 1);
  EXPECT_TRUE(twin.mHidden);
  EXPECT_TRUE(twin.mBurning);
  EXPECT_EQ(actor.mNetStaleness, 0);

  PlainActor client, clientTwin;
  client.mStateTwin = &clientTwin;
  client.ReadNetUpdate(&stream);
  EXPECT_TRUE(client.mHidden);
  // The receiver's twin follows as well, so the received state does not look like a change made on
  // this side.
  EXPECT_TRUE(clientTwin.mHidden);
  EXPECT_TRUE(client.mBurning);

  // Without a twin nothing can differ, and nothing breaks.
  PlainActor alone;
  alone.mHidden = true;
  EXPECT_EQ(alone.WriteNetUpdate(nullptr, 0), 0);
  MemoryArchive lone;
  EXPECT_EQ(alone.WriteNetUpdate(&lone, 1), 0);
  alone.ReadNetUpdate(&stream);  // the stream is used up
}

class UpdateClass : public WorldFixture {};

TEST_F(UpdateClass, ByTypeAndName) {
  struct Case {
    int type;
    const char16_t* name;
    int expected;
  };
  // For a virtual actor the name decides, and case matters: traffic_1_2_3 gives 6 while
  // Traffic_1_2_3 gives 0.
  const Case cases[] = {
      {ACTOR_HOUSE, u"x", 6},          {ACTOR_VEHICLE, u"x", 6},          {ACTOR_PERSON, u"x", 6},
      {ACTOR_OPEN_HOUSE, u"x", 6},     {ACTOR_FLOOR, u"x", 0},            {ACTOR_LIQUID, u"x", 0},
      {ACTOR_PATH, u"x", 0},           {ACTOR_FORCEFIELD, u"x", 0},       {ACTOR_FORCEVOLUME, u"x", 0},
      {ACTOR_TRIGGER, u"x", 0},        {ACTOR_STREET, u"x", 0},           {ACTOR_SPAWNPOINT, u"x", 0},
      {ACTOR_DETAILPOLYGON, u"x", 0},  {ACTOR_WAITINGPOINT, u"x", 0},     {ACTOR_AMBIENTPOLYGON, u"x", 0},
      {ACTOR_BRIDGEINSTALLPOINT, u"x", 0}, {ACTOR_STOPPINGPOINT, u"x", 0}, {ACTOR_DECAL, u"x", 0},
      {ACTOR_VIRTUAL, u"traffic_1_2_3", 6}, {ACTOR_VIRTUAL, u"Traffic_1_2_3", 0}, {ACTOR_VIRTUAL, u"road", 0},
      {ACTOR_FIREOBJECT, u"fire", 3},
  };
  for (const Case& c : cases) {
    PlainActor actor;
    // The kind is set on a plain actor, so the base class's ClassifyForUpdate is what runs, not an
    // override in a class such as the house.
    actor.mType = c.type;
    actor.SetName(BLWString(c.name));
    actor.ClassifyForUpdate();
    EXPECT_EQ(actor.mNetUpdateClass, c.expected) << c.type;
  }
}

TEST_F(UpdateClass, PlainObjectsByWhatTheyCarry) {
  Prototype animated(0, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/a.z4p"), false);
  animated.mAnimations.Insert(BLString("spin"), new PrototypeAnimation());
  EPath path;
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, which is why the prototype and
    // the path are handed in as arguments.
    void (*set)(Object&, Prototype*, EPath*);
    int expected;
  };
  // Two rows show which property wins: a hydrant stays at 0 although it is flagged usable, and a
  // light with a traffic group becomes 1 instead of the 6 that lights give otherwise.
  const Case cases[] = {
      {"nothing", [](Object&, Prototype*, EPath*) {}, 0},
      {"hydrant with flags", [](Object& o, Prototype*, EPath*) { o.mHydrant = true; o.mFlags = OF_USABLE; }, 0},
      {"usable", [](Object& o, Prototype*, EPath*) { o.mFlags = OF_USABLE; }, 6},
      {"person enclosed", [](Object& o, Prototype*, EPath*) { o.mFlags = OF_PERSON_ENCLOSED; }, 6},
      {"locked only", [](Object& o, Prototype*, EPath*) { o.mFlags = OF_LOCKED; }, 0},
      {"physics", [](Object& o, Prototype*, EPath*) { o.mPhysicsEnabled = true; }, 6},
      {"fire child", [](Object& o, Prototype*, EPath*) { o.mFireChildren.Add(nullptr); }, 6},
      {"in a house", [](Object& o, Prototype*, EPath*) { o.mParentHouseID = 4; }, 6},
      {"named", [](Object& o, Prototype*, EPath*) { o.SetName(BLWString(u"Crate")); }, 6},
      {"named unnamed", [](Object& o, Prototype*, EPath*) { o.SetName(BLWString(u"UNNAMED")); }, 0},
      {"animated prototype", [](Object& o, Prototype* p, EPath*) { o.mPrototype = p; }, 6},
      {"blocks a person", [](Object& o, Prototype*, EPath*) { o.mHasBlockedPerson = true; }, 6},
      {"object path", [](Object& o, Prototype*, EPath* path) { o.mObjectPath = path; }, 6},
      {"lights", [](Object& o, Prototype*, EPath*) { o.mLights.Add(ObjectLight()); }, 6},
      {"traffic light", [](Object& o, Prototype*, EPath*) { o.mLights.Add(ObjectLight()); o.mTrafficGroup = 2; }, 1},
  };
  for (const Case& c : cases) {
    Object object;
    object.SetName(BLWString(u""));
    c.set(object, &animated, &path);
    object.ClassifyForUpdate();
    EXPECT_EQ(object.mNetUpdateClass, c.expected) << c.name;
  }
  // While a game runs (and is not starting) every object is sent.
  for (int mode : {0, 3, 6}) {
    FakeGame::Mode() = mode;
    Object object;
    object.ClassifyForUpdate();
    EXPECT_EQ(object.mNetUpdateClass, 6) << mode;
  }
  // In these modes the content of the object decides again, and an object carrying nothing falls
  // back to 0.
  for (int mode : {1, 4}) {
    FakeGame::Mode() = mode;
    Object object;
    object.SetName(BLWString(u""));
    object.ClassifyForUpdate();
    EXPECT_EQ(object.mNetUpdateClass, 0) << mode;
  }
}

TEST_F(UpdateClass, TransitionsMoveActorsInAndOutOfTheActiveList) {
  MakeScene();
  struct Step {
    const char* what;
    void (*step)(EActor&);
    int from, to;
    bool listed;
  };
  // Classes 1 and 3 are at rest. 2 and 5 wait for one send and then fall back to 1 and 3. 4 lasts
  // until EndNetUpdates turns it into 5, and 6 does not change. A request that leaves the class as
  // it was does not list the actor either, which is why the rows for 4 and 6 stay unlisted.
  const Step steps[] = {
      {"request updates wakes 1", [](EActor& a) { a.RequestNetUpdates(); }, 1, 2, true},
      {"request updates wakes 3", [](EActor& a) { a.RequestNetUpdates(); }, 3, 4, true},
      {"request updates keeps 4", [](EActor& a) { a.RequestNetUpdates(); }, 4, 4, false},
      {"request updates 5 to 4", [](EActor& a) { a.RequestNetUpdates(); }, 5, 4, true},
      {"request update wakes 1", [](EActor& a) { a.RequestNetUpdate(); }, 1, 2, true},
      {"request update 3 to 5", [](EActor& a) { a.RequestNetUpdate(); }, 3, 5, true},
      {"request update keeps 6", [](EActor& a) { a.RequestNetUpdate(); }, 6, 6, false},
      {"end updates 4 to 5", [](EActor& a) { a.EndNetUpdates(); }, 4, 5, false},
      {"end updates keeps 2", [](EActor& a) { a.EndNetUpdates(); }, 2, 2, true},
      {"sent 2 to 1", [](EActor& a) { a.OnNetUpdateSent(); }, 2, 1, false},
      {"sent 5 to 3", [](EActor& a) { a.OnNetUpdateSent(); }, 5, 3, false},
      {"sent keeps 6", [](EActor& a) { a.OnNetUpdateSent(); }, 6, 6, false},
  };
  for (const Step& s : steps) {
    EFireObject fire;
    fire.mNetUpdateClass = s.from;
    // Actors in class 2 or 5 are waiting on the list when a step reaches them, so they are put
    // there first. Without this the two send rows would have nothing to remove.
    const bool sent = s.from == 2 || s.from == 5;
    if (sent) gScene->ActivateActor(&fire);
    s.step(fire);
    EXPECT_EQ(fire.mNetUpdateClass, s.to) << s.what;
    bool listed = false;
    for (int i = 0; i < gScene->mActiveActors.GetCount(); ++i) listed = listed || gScene->mActiveActors[i] == &fire;
    EXPECT_EQ(listed, s.listed) << s.what;
    // The fire is a local variable, so its address must leave the scene's list before it goes out
    // of scope.
    gScene->DeactivateActor(&fire);
  }
  // A burning fire asked again stays 4; after the end and one send it is 3 and out.
  EFireObject fire;
  fire.mNetUpdateClass = 3;
  // The class runs 3, 4, 4, 5, 3. One send empties the list, so the second request cannot have
  // entered the fire twice.
  fire.RequestNetUpdates();
  fire.RequestNetUpdates();
  fire.EndNetUpdates();
  fire.OnNetUpdateSent();
  EXPECT_EQ(fire.mNetUpdateClass, 3);
  EXPECT_EQ(gScene->mActiveActors.GetCount(), 0);
  EXPECT_TRUE(fire.IsNetDormant());
}

class ObjectMap : public WorldFixture {};

// The generic object's part of the oldest version: position, three angles, placement.
std::string GenericBlock256() {
  return U32(256) + F32(0) + F32(0) + F32(0) + F32(0) + F32(0) + F32(0) + I32(0);
}

TEST_F(ObjectMap, ObjectAndHouseBlocksByVersion) {
  MakeScene();
  const std::string actor =
      U32(259) + I32(ACTOR_OBJECT) + I32(70) + Wide16("crate") + Box(0, 0, 0, 1, 1, 1) + GenericBlock256();
  struct Case {
    std::string tail;
    bool read;
  };
  const Case cases[] = {
      {U32(256) + Narrow8("dummy"), true},  // 4 + 6 bytes follow the version
      {U32(257), true},
      {U32(300), false},  // newer versions are refused
      {U32(256), false},  // the old name is missing
      {"", false},
  };
  int id = 70;
  for (const Case& c : cases) {
    std::string block = actor;
    // The id sits at byte 8, behind the version and the kind. Each case gets its own, because an
    // id already in the scene is refused.
    block.replace(8, 4, I32(id));
    Object* object = new Object();
    BLFile* file = OpenBytes("object.bin", block + c.tail);
    ASSERT_TRUE(file != nullptr);
    const bool read = object->ReadFromMap(file);
    EXPECT_EQ(read, c.read) << c.tail.size();
    if (read) {
      // The reader has to stop exactly at the end of the block, or whatever follows it in a map
      // would be read from the wrong place.
      EXPECT_EQ(file->GetPosition(), int32_t((block + c.tail).size()));
      EXPECT_EQ(gScene->GetActor(id), object);
    } else {
      delete object;  // the reader keeps what the scene did not take
    }
    BLFileSystem::Close(file);
    ++id;
  }
  House house;
  BLFile* file = fs()->Open(u"house.bin", BLFM_WRITE);
  ASSERT_TRUE(house.WriteToMap(file));
  BLFileSystem::Close(file);
  const std::string bytes = Get("house.bin");
  // The last four bytes are the number 257 itself. As in the object row with that version, no text
  // follows it.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), U32(257));
}

TEST_F(ObjectMap, AnObjectReadUnderATakenIdIsRefusedAndKept) {
  MakeScene();
  Object* first = new Object();
  first->mID = 5;
  ASSERT_EQ(gScene->AddActor(first, false), first);
  const std::string block =
      U32(259) + I32(ACTOR_OBJECT) + I32(5) + Wide16("twin") + Box(0, 0, 0, 1, 1, 1) + GenericBlock256() + U32(257);
  // This object can be a local because the scene refuses it. Had the scene taken it, its list
  // would be left with the address of a destroyed object.
  Object second;
  BLFile* file = OpenBytes("dup.bin", block);
  EXPECT_FALSE(second.ReadFromMap(file));
  BLFileSystem::Close(file);
  EXPECT_EQ(gScene->GetActor(5), first);
  EXPECT_EQ(second.GetName(), "twin");  // the refused object is whole and still the reader's
  EXPECT_TRUE(console.Mentions("id 5 is taken"));
}

}  // namespace
