// The generic object's map block through every version gate (256 to 280,
// 281 refused), the dummy prototypes of missing ones, the bounded counts of
// a damaged block, and the save block in both archive forms and in a state
// copy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/model/visanimation.h"
#include "engine/scene/visbaseentity.h"
#include "tests/world/objectfixture.h"
#include "router/erouterpath.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"

namespace {

const char* const kBlocksBox = "mod:Prototypes/Objects/Misc/box.z4p";

// The actor part (version 259) of an object with the id.
std::string ActorPart(int id) {
  std::string box;
  for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}) box += F32(f);
  return U32(259) + I32(ACTOR_OBJECT) + I32(id) + Wide16("probe") + box;
}

// The fields a map block of version v holds, written here from the field
// table, with recognisable values.
std::string MapBlock(uint32_t v, const std::string& prototype = kBlocksBox, int category = 0) {
  std::string b = U32(v);
  auto text = [&](const std::string& s) { return v >= 280 ? Wide16(s) : Narrow8(s); };
  if (v > 257) b += I32(category) + text("Misc") + text(prototype);
  if (v > 265) b += I32(9);
  b += F32(100) + F32(200) + F32(300);
  if (v > 261)
    b += F32(0) + F32(-1) + F32(0) + F32(1) + F32(0) + F32(0) + F32(0) + F32(0) + F32(1);  // 90 degrees
  else
    b += F32(90) + F32(0) + F32(0);
  b += I32(PLACEMENT_NONE);
  if (v > 256) b += F32(12.5f);
  if (v > 258) b += I32(2) + I32(77) + I32(88) + I32(0);  // children the box does not know
  if (v >= 260) b += Narrow8("wobble");
  if (v > 260) b += I32(1) + Narrow8("Treat");
  if (v >= 262 && v <= 264) b += I32(1) + I32(3);  // light 3 on
  if (v > 262) b += I32(-1) + I32(2) + I32(41) + I32(41);  // parent house, contents (one twice)
  if (v > 263) b += I32(OBS_HALFBURNED);
  if (v > 264) b += I32(1) + I32(3);  // light 3 off
  if (v > 266) b += std::string(1, '\1');
  if (v >= 268 && v <= 276) b += std::string(1, '\0');
  if (v > 268) b += I32(OF_USABLE | OF_CUTABLE);
  if (v >= 270 && v <= 275) b += std::string(2, '\0');
  if (v > 271) b += I32(55);
  if (v > 272) b += std::string(1, '\0');
  if (v == 274) b += I32(2) + I32(1) + I32(2);
  if (v > 276) b += I32(2) + I32(1) + "\1\1" + I32(1) + std::string(2, '\0');  // id 1 twice: the first wins
  if (v > 277) b += std::string(1, '\1');
  if (v > 278) b += std::string(1, '\1') + text("Hostage");
  return b;
}

class ObjectBlocks : public ObjectEngineFixture {
 protected:
  // Reads actor part and block into a new generic object; the bytes left
  // after the read go to left.
  bool Read(EGenericObject& object, const std::string& block, int* left = nullptr) {
    BLFile* file = OpenBytes("block.bin", ActorPart(70) + block);
    EXPECT_NE(file, nullptr);
    const bool read = object.ReadFromMap(file);
    if (left != nullptr) *left = file->GetSize() - file->GetPosition();
    BLFileSystem::Close(file);
    return read;
  }
  // Saves the object in a stream of the version and reads it back into read, which must take the
  // whole block.
  void SaveAndReadBack(EGenericObject& object, int version, EGenericObject& read) {
    WriteArchive("object.sav", false, version, [&](Archive& out) { EXPECT_TRUE(object.SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "object.sav", version));
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
  }
};

TEST_F(ObjectBlocks, EveryVersionFrom256To280ReadsItsFieldsAnd281IsRefused) {
  for (uint32_t v = 256; v <= 281; ++v) {
    SCOPED_TRACE(v);
    EGenericObject object(ACTOR_OBJECT);
    int left = -1;
    const bool read = Read(object, MapBlock(v), &left);
    if (v == 281) {
      EXPECT_FALSE(read);
      EXPECT_TRUE(console.Mentions("?Invalid object version"));
      continue;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(left, 0);  // every byte of the block read, no more
    EXPECT_EQ(object.mPrototype != nullptr, v > 257);
    EXPECT_EQ(object.mTerrain, v > 265 ? 9 : 0);
    EXPECT_EQ(object.mPosition, VisVector_cl(100, 200, 300));
    EXPECT_NEAR(object.mRotation(0, 1), -1.0f, 1e-5f);  // a quarter turn, either form
    EXPECT_EQ(object.mHeight, v > 256 ? 12.5f : 0.0f);
    EXPECT_TRUE(object.mPlacementDirty);
    EXPECT_EQ(object.mChildren.GetCount(), 0);  // unknown child ids are ignored
    EXPECT_EQ(object.mChildrenCreated, v > 258);
    EXPECT_EQ(object.HasCommand(BLString("Treat")), v > 260);
    EXPECT_EQ(object.mContents.GetCount(), v > 262 ? 1 : 0);
    EXPECT_EQ(object.mBurnStatus, v > 263 ? OBS_HALFBURNED : OBS_NORMAL);
    EXPECT_EQ(object.mPhysicsEnabled, v > 266);
    EXPECT_EQ(object.mFlags, v >= 271 ? (OF_USABLE | OF_CUTABLE) : 0);
    EXPECT_EQ(object.mCarrierID, v > 271 ? 55 : -1);
    EXPECT_EQ(object.mStartFrozen, v <= 272);
    EXPECT_EQ(object.mFireChildStates.GetCount(), v > 276 ? 1 : 0);
    if (v > 276) {
      EXPECT_EQ(object.mFireChildStates.Find(1)->value.mBurning, 1);
    }
    EXPECT_EQ(object.mWaitingPointCreation, v > 277);
    EXPECT_EQ(object.mHasBlockedPerson, v > 278);
    EXPECT_EQ(object.mBlockedPersonName == BLWString(u"Hostage"), v > 278);
    // The box's light 3: on from 262 to 264, off from 265, as loaded before.
    if (v > 257) {
      auto* state = object.mLightStates.Find(3);
      ASSERT_NE(state, nullptr);
      EXPECT_EQ(state->value, v <= 264);
    }
  }
}

TEST_F(ObjectBlocks, AMissingPrototypeTakesItsCategorysDummy) {
  const struct {
    int category;
    const char* dummy;
  } cases[] = {{0, "mod:Prototypes/Objects/Dummy/missing.z4p"},
               {2, "mod:Prototypes/Houses/Dummy/missing.z4p"},
               {3, "mod:Prototypes/Vehicles/Dummy/missing.z4p"},
               {5, "mod:Prototypes/OpenHouses/Dummy/missingFloor.z4p"}};
  for (const auto& c : cases) {
    EGenericObject object(ACTOR_OBJECT);
    ASSERT_TRUE(Read(object, MapBlock(280, "mod:Prototypes/Objects/Gone/nothing.z4p", c.category)));
    ASSERT_NE(object.mPrototype, nullptr) << c.dummy;
    EXPECT_EQ(object.mPrototype->mFileName, BLWString(c.dummy));
    EXPECT_EQ(object.mPrototypeFile, BLWString(u"mod:Prototypes/Objects/Gone/nothing.z4p"));
    // Written back, the block still names the missing prototype, not the dummy.
    BLFile* out = fs()->Open(u"map.bin", BLFM_WRITE);
    ASSERT_TRUE(object.WriteToMap(out));
    BLFileSystem::Close(out);
    EGenericObject again(ACTOR_OBJECT);
    BLFile* in = fs()->Open(u"map.bin", BLFM_READ);
    ASSERT_TRUE(again.ReadFromMap(in));
    BLFileSystem::Close(in);
    EXPECT_EQ(again.mPrototype, object.mPrototype) << c.dummy;
    EXPECT_EQ(again.mPrototypeFile, BLWString(u"mod:Prototypes/Objects/Gone/nothing.z4p"));
    const std::string written = ReadFile("map.bin");
    EXPECT_NE(written.find(Wide16("mod:Prototypes/Objects/Gone/nothing.z4p").substr(4)), std::string::npos);
    EXPECT_EQ(written.find(Wide16(c.dummy).substr(4)), std::string::npos) << c.dummy;
  }
  // A prototype chosen for the object replaces the missing one in the map.
  EGenericObject chosen(ACTOR_OBJECT);
  ASSERT_TRUE(Read(chosen, MapBlock(280, "mod:Prototypes/Objects/Gone/nothing.z4p")));
  chosen.ChangePrototype(BLString(kBlocksBox).ToWide());
  EXPECT_EQ(chosen.mPrototypeFile, BLWString(u""));
  BLFile* out = fs()->Open(u"map.bin", BLFM_WRITE);
  ASSERT_TRUE(chosen.WriteToMap(out));
  BLFileSystem::Close(out);
  EGenericObject again(ACTOR_OBJECT);
  BLFile* in = fs()->Open(u"map.bin", BLFM_READ);
  ASSERT_TRUE(again.ReadFromMap(in));
  BLFileSystem::Close(in);
  EXPECT_EQ(again.mPrototype, Get(u"mod:Prototypes/Objects/Misc/box.z4p"));
  EXPECT_EQ(again.mPrototypeFile, BLWString(u""));
  // The open-house dummy is no "_floor" file of the catalogue: loaded directly.
  EXPECT_TRUE(console.Mentions("missingFloor.z4p is not listed in the catalogue; it is loaded directly"));
  // Without the dummies the read fails.
  std::filesystem::remove_all(dir.File("base/Prototypes/Houses/Dummy"));
  manager()->Scan();
  EGenericObject object(ACTOR_HOUSE);
  EXPECT_FALSE(Read(object, MapBlock(280, "mod:Prototypes/Houses/Gone/nothing.z4p", 2)));
  EXPECT_TRUE(console.Mentions(
      "Couldn't load dummy prototype mod:Prototypes/Houses/Dummy/missing.z4p. Missing directories?"));
}

// A prototype whose file cannot be read is reported, fails its precache and
// gives its objects the dummy; the map still names it.
TEST_F(ObjectBlocks, AnUnreadablePrototypeTakesTheDummyToo) {
  Put("base/Prototypes/Objects/Misc/broken.z4p", "neither binary nor XML");
  manager()->Scan();
  EXPECT_FALSE(manager()->PrecacheSinglePrototype(BLWString(u"mod:Prototypes/Objects/Misc/broken.z4p")));
  EXPECT_TRUE(console.Mentions("?Prototype mod:Prototypes/Objects/Misc/broken.z4p cannot be read"));
  EXPECT_TRUE(console.Printed("Precaching of prototype mod:Prototypes/Objects/Misc/broken.z4p failed."));
  EXPECT_FALSE(console.Mentions("broken.z4p precached"));
  EGenericObject object(ACTOR_OBJECT);
  ASSERT_TRUE(Read(object, MapBlock(280, "mod:Prototypes/Objects/Misc/broken.z4p")));
  ASSERT_NE(object.mPrototype, nullptr);
  EXPECT_EQ(object.mPrototype->mFileName, BLWString(u"mod:Prototypes/Objects/Dummy/missing.z4p"));
  EXPECT_EQ(object.mPrototypeFile, BLWString(u"mod:Prototypes/Objects/Misc/broken.z4p"));
}

TEST_F(ObjectBlocks, OldPrototypeNamesAndIllegalPositionsAreMended) {
  EGenericObject old(ACTOR_OBJECT);
  ASSERT_TRUE(Read(old, MapBlock(279, "mod:Prototypes/Objects/Misc/box.z3p")));
  EXPECT_EQ(old.mPrototype, Get(u"mod:Prototypes/Objects/Misc/box.z4p"));
  EXPECT_EQ(old.mPrototypeFile, BLWString(u""));

  std::string block = MapBlock(280);
  const size_t position = block.find(F32(100) + F32(200) + F32(300));
  ASSERT_NE(position, std::string::npos);
  block.replace(position, 4, F32(std::numeric_limits<float>::quiet_NaN()));
  EGenericObject object(ACTOR_OBJECT);
  ASSERT_TRUE(Read(object, block));
  EXPECT_EQ(object.mPosition, VisVector_cl(0, 0, 800));
  EXPECT_TRUE(console.Mentions("Object with illegal position found! ID: 70"));
  EXPECT_TRUE(object.IsSelected());
  EXPECT_EQ(gScene->GetSelection().GetCount(), 1);
}

TEST_F(ObjectBlocks, DamagedCountsFailTheBlockNamingTheField) {
  // A block of version 280 up to each count, then a huge count.
  const std::string head = U32(280) + I32(0) + Wide16("Misc") + Wide16(kBlocksBox) + I32(0) + F32(0) + F32(0) + F32(0) +
                           F32(1) + F32(0) + F32(0) + F32(0) + F32(1) + F32(0) + F32(0) + F32(0) + F32(1) + I32(0) +
                           F32(0);
  // No children, no commands; then no contents and the burn status; then
  // no lights off, physics, flags, carrier and start-frozen.
  const std::string a = head + I32(0) + I32(0) + Narrow8("none") + I32(0);
  const std::string b = a + I32(-1) + I32(0) + I32(OBS_NORMAL);
  const std::string c = b + I32(0) + std::string(1, '\0') + I32(0) + I32(-1) + std::string(1, '\1');
  const struct {
    std::string block;
    const char* field;
  } cases[] = {
      {head + I32(2000000000), "child ids"},
      {head + I32(-3), "child ids"},
      {head + I32(10) + I32(1), "child ids"},  // more ids than bytes
      {head + I32(0) + I32(0) + Narrow8("none") + I32(5000), "command names"},
      {a + I32(-1) + I32(1 << 20), "contents"},
      {b + I32(9999999), "lights switched off"},
      {c + I32(100000), "fire-child states"},
      {b + I32(0) + std::string(1, '\0') + std::string(2, '\0'), "the flags"},  // cut off
  };
  for (const auto& c : cases) {
    EGenericObject object(ACTOR_OBJECT);
    EXPECT_FALSE(Read(object, c.block)) << c.field;
    EXPECT_TRUE(console.Mentions(std::string("Object 70: map block")) && console.Mentions(c.field)) << c.field;
    EXPECT_EQ(object.mContents.GetCount(), 0);
  }
}

TEST_F(ObjectBlocks, TheWrittenMapBlockReadsBackAlike) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(10, 20, 30));
  ASSERT_NE(box, nullptr);
  box->mTerrain = 4;
  box->mHeight = 7.0f;
  box->mFlags = OF_SHOOTABLE;
  box->mCarrierID = 12;
  box->mWaitingPointCreation = true;
  box->mHasBlockedPerson = true;
  box->mBlockedPersonName = BLWString(u"Anna");
  box->AssignCommand(BLString("Treat"), true);
  box->SetLightEnabled(3, false);
  box->mFireChildren[0]->mActive = false;  // disabled and not burning: kept with both bytes 0
  box->SetAnimation(BLString("wobble"), true, false, false);
  BLFile* out = fs()->Open(u"map.bin", BLFM_WRITE);
  ASSERT_TRUE(box->EGenericObject::WriteToMap(out));
  BLFileSystem::Close(out);
  BLFile* in = fs()->Open(u"map.bin", BLFM_READ);
  EGenericObject read(ACTOR_OBJECT);
  ASSERT_TRUE(read.ReadFromMap(in));
  EXPECT_EQ(in->GetPosition(), in->GetSize());
  BLFileSystem::Close(in);
  EXPECT_EQ(read.mPrototype, box->mPrototype);
  EXPECT_EQ(read.mTerrain, 4);
  EXPECT_EQ(read.mPosition, box->mPosition);
  EXPECT_EQ(read.mHeight, 7.0f);
  EXPECT_EQ(read.mFlags, OF_SHOOTABLE);
  EXPECT_EQ(read.mCarrierID, 12);
  EXPECT_TRUE(read.HasCommand(BLString("Pickup")));
  EXPECT_TRUE(read.HasCommand(BLString("Treat")));
  EXPECT_EQ(read.mStartAnimation, "wobble");
  EXPECT_FALSE(read.mLightStates.Find(3)->value);
  ASSERT_EQ(read.mFireChildStates.GetCount(), 1);
  EXPECT_EQ(read.mFireChildStates.First()->value.mEnabled, 0);
  EXPECT_EQ(read.mFireChildStates.First()->value.mBurning, 0);
  EXPECT_EQ(read.mBlockedPersonName, BLWString(u"Anna"));
}

// A box with a value in most fields of the save block.
void Fill(EGenericObject& box) {
  box.mCentre.Set(1, 2, 3);
  box.mRadius = 4;
  box.mRadiusXY = 5;
  box.mPosition.Set(6, 7, 8);
  box.mHeight = 9;
  box.mContainerID = 10;
  box.mPlacement = PLACEMENT_BOXALIGNED;
  box.mCurrentSpeed = 11;
  box.mPrototypeFile = BLWString(u"mod:Prototypes/Objects/Gone/old.z4p");
  box.mPhysicsLift = 12;
  box.mSelectionBits = 5;
  box.mCommandable = true;
  box.mInsideWater = true;
  box.mCarrierID = 13;
  box.mCarriedObjects.Append(14);
  box.mEffectOptions = "Glow";
  box.mShot = true;
  box.mFlags = OF_PULLABLE;
  box.mEmitterLayers.Add(1.5f);
  for (int i = 0; i < 4; ++i) box.mEmitterLayers.Add(float(i));
  box.mNextOrientation = Quaternion{0.0f, 0.0f, 0.7071f, 0.7071f};
  box.mTrackPosition.Set(15, 16, 17);
  box.mLightingVariantId = 2;
  box.mParentHouseID = 18;
  box.mLastFuelSum = 0.25f;
  box.mLinkedPersonID = 19;
  box.mPathSpeed = 20;
  box.mAnimationName = "kneel";
  box.mPhysicsModeA = 21;
  box.mTrafficPhase = 2;
  box.mTrafficTimer = 22;
  box.mLightingValue = 3;
  box.mPontonBridge = true;
  box.mPathRepeatCount = 23;
  box.mSpeed = 24;
  box.mSpeedLimit = 25;
  box.mHasBlockedPerson = true;
  box.mBlockedPersonName = BLWString(u"Anna");
  box.mContaminationRadius = 26;
  box.mPlayer = 2;
  box.mHydrant = true;
  box.mRouteSentPosition = 27;
  box.mRoutePath->CopyFrom(ERouterPath(ERouterPath::kPolyline));
  box.mRoutePath->AddNode(VisVector_cl(100, 200, 0), 0.5f, 1);
  box.mRoutePath->AddNode(VisVector_cl(300, 200, 0), 1.25f, 2);
  box.AssignCommand(BLString("Treat"), false);
}

// The bounding values come again from the model whenever a read loads it.
void ExpectFilled(const EGenericObject& read) {
  EXPECT_EQ(read.mHeight, 9.0f);
  EXPECT_EQ(read.mContainerID, 10);
  EXPECT_EQ(read.mPlacement, PLACEMENT_BOXALIGNED);
  EXPECT_EQ(read.mCurrentSpeed, 11.0f);
  EXPECT_EQ(read.mPrototypeFile, BLWString(u"mod:Prototypes/Objects/Gone/old.z4p"));
  EXPECT_EQ(read.mPhysicsLift, 12.0f);
  EXPECT_EQ(read.mSelectionBits, 5u);
  EXPECT_TRUE(read.mCommandable);
  EXPECT_TRUE(read.mInsideWater);
  EXPECT_EQ(read.mCarrierID, 13);
  ASSERT_EQ(read.mCarriedObjects.GetCount(), 1);
  EXPECT_EQ(read.mCarriedObjects.GetHead()->value, 14);
  EXPECT_EQ(read.mEffectOptions, "Glow");
  EXPECT_TRUE(read.mShot);
  EXPECT_EQ(read.mFlags, OF_PULLABLE);
  ASSERT_EQ(read.mEmitterLayers.GetCount(), 5);
  EXPECT_EQ(read.mEmitterLayers[0], 1.5f);
  EXPECT_FLOAT_EQ(read.mNextOrientation.z, 0.7071f);
  EXPECT_EQ(read.mTrackPosition, VisVector_cl(15, 16, 17));
  EXPECT_EQ(read.mLightingVariantId, 2);
  EXPECT_EQ(read.mParentHouseID, 18);
  EXPECT_EQ(read.mLastFuelSum, 0.25f);
  EXPECT_EQ(read.mLinkedPersonID, 19);
  EXPECT_EQ(read.mPathSpeed, 20.0f);
  EXPECT_EQ(read.mAnimationName, "kneel");
  EXPECT_EQ(read.mPhysicsModeA, 21);
  EXPECT_EQ(read.mTrafficPhase, 2);
  EXPECT_EQ(read.mTrafficTimer, 22.0f);
  EXPECT_EQ(read.mLightingValue, 3);
  EXPECT_TRUE(read.mPontonBridge);
  EXPECT_EQ(read.mPathRepeatCount, 23);
  EXPECT_EQ(read.mSpeed, 24.0f);
  EXPECT_EQ(read.mSpeedLimit, 25.0f);
  EXPECT_EQ(read.mBlockedPersonName, BLWString(u"Anna"));
  EXPECT_EQ(read.mContaminationRadius, 26.0f);
  EXPECT_EQ(read.mPlayer, 2);
  EXPECT_TRUE(read.mHydrant);
  EXPECT_EQ(read.mRouteSentPosition, 27.0f);
  ASSERT_NE(read.mRoutePath, nullptr);
  ASSERT_EQ(read.mRoutePath->GetLength(), 200.0f);
  EXPECT_EQ(read.mRoutePath->GetPosition(150.0f), VisVector_cl(250, 200, 0));
  EXPECT_TRUE(read.HasCommand(BLString("Treat")));
  EXPECT_FALSE(read.IsCommandEnabled(BLString("Treat")));
  EXPECT_TRUE(read.IsCommandEnabled(BLString("Pickup")));
}

TEST_F(ObjectBlocks, TheSaveBlockRoundTripsTaggedAndUntagged) {
  for (bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
    ASSERT_NE(box, nullptr);
    Fill(*box);
    box->SetLightEnabled(3, false);
    WriteArchive("object.sav", tagged, 280, [&](Archive& out) { EXPECT_TRUE(box->SerializeTo(out)); });
    // As in a save game the fire object is an actor of its own, not yet
    // claimed when the object's block is read.
    EFireObject* fire = box->mFireChildren[0];
    fire->mOwner = nullptr;
    box->mFireChildren.Clear();
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "object.sav", 280));
    EGenericObject read(ACTOR_OBJECT);
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
    ExpectFilled(read);
    EXPECT_EQ(read.mPrototype, box->mPrototype);
    EXPECT_NE(read.mEntity, nullptr);  // the model is loaded for the stored variant
    EXPECT_EQ(read.mLights.GetCount(), 1);
    EXPECT_FALSE(read.mLightStates.Find(3)->value);
    // The fire child is the scene's, by id, connected to the prototype's
    // entry; loading the model kept it.
    ASSERT_EQ(read.mFireChildren.GetCount(), 1);
    EXPECT_EQ(read.mFireChildren[0], fire);
    EXPECT_EQ(gScene->GetFireObject(fire->mID), fire);
    EXPECT_EQ(fire->mOwner, &read);
    gScene->RemoveActor(box);
  }
}

// An object under way along its route: a stream that carries the path's exact form gives it back
// as it was, so that a second save writes the same bytes and the object goes on to the same
// places; an older stream reads the path rounded to whole units.
TEST_F(ObjectBlocks, ARouteUnderWayComesBackExactFromTheStreamsThatCarryIt) {
  const VisVector_cl from(100.375f, 200.625f, 3.25f), to(1300.6f, 950.3f, 7.7f);
  auto underWay = [&]() {
    EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", from);
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return box;
    box->mRoutePath->CopyFrom(ERouterPath(ERouterPath::kPolyline));
    box->mRoutePath->AddNode(from, 0.5678f, 1);
    box->mRoutePath->AddNode(to, 0.5678f, 1);
    box->mRouteMoving = true;
    box->mRoutePosition = 400.25f;
    box->mCurrentSpeed = 3.3f;
    return box;
  };
  struct Case {
    int version;
    bool exact;
  };
  const Case cases[] = {
      {static_cast<int>(EScene::kExactRoutePathVersion) - 1, false},
      {static_cast<int>(EScene::kSaveStreamVersion), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EGenericObject* unsaved = underWay();
    EGenericObject* box = underWay();
    ASSERT_TRUE(unsaved != nullptr && box != nullptr);
    MemoryArchive first;
    first.SetVersion(c.version);
    ASSERT_TRUE(box->SerializeTo(first));
    {
      MemoryArchive in(*first.GetStream());
      in.SetVersion(c.version);
      ASSERT_TRUE(box->SerializeFrom(in));
      EXPECT_EQ(in.GetBytesLeft(), 0);
    }
    MemoryArchive second;
    second.SetVersion(c.version);
    ASSERT_TRUE(box->SerializeTo(second));
    if (c.exact) {
      EXPECT_EQ(second.GetBytes(), first.GetBytes());
    }
    ASSERT_EQ(box->mRoutePath->GetNodeCount(), 2);
    EXPECT_EQ(box->mRoutePath->GetNode(0).position == from, c.exact);
    EXPECT_EQ(box->mRoutePath->GetNode(1).heading == 0.5678f, c.exact);
    for (int step = 0; step < 3; ++step) {
      unsaved->FollowObjectPath();
      box->FollowObjectPath();
      EXPECT_EQ(box->mRoutePosition, unsaved->mRoutePosition) << step;
      EXPECT_EQ(box->mPosition == unsaved->mPosition, c.exact) << step;
    }
    gScene->RemoveActor(unsaved);
    gScene->RemoveActor(box);
  }
}

TEST_F(ObjectBlocks, AFireObjectOfAnotherObjectIsNotTaken) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->mFireChildren.GetCount(), 1);
  EFireObject* fire = box->mFireChildren[0];
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(box->SerializeTo(stream));
  {
    // A damaged save names the box's fire for a second object.
    EGenericObject other(ACTOR_OBJECT);
    ASSERT_TRUE(other.SerializeFrom(stream));
    EXPECT_EQ(other.mFireChildren.GetCount(), 0);
  }
  EXPECT_EQ(fire->mOwner, box);
  ASSERT_EQ(box->mFireChildren.GetCount(), 1);
  EXPECT_EQ(gScene->GetFireObject(fire->mID), fire);
}

TEST_F(ObjectBlocks, AStateCopyResolvesNoIdsAndLeavesLightsOut) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  Fill(*box);
  gScene->mCreatingStateCopy[0] = gScene->mCreatingStateCopy[1] = true;
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(box->SerializeTo(stream));
  EGenericObject twin(ACTOR_OBJECT);
  twin.mIsTwin = true;
  ASSERT_TRUE(twin.SerializeFrom(stream));
  gScene->mCreatingStateCopy[0] = gScene->mCreatingStateCopy[1] = false;
  ExpectFilled(twin);
  EXPECT_EQ(twin.mCentre, VisVector_cl(1, 2, 3));
  EXPECT_EQ(twin.mRadius, 4.0f);
  EXPECT_EQ(twin.mRadiusXY, 5.0f);
  EXPECT_EQ(twin.mEntity, nullptr);
  EXPECT_EQ(twin.mLights.GetCount(), 0);
  EXPECT_EQ(twin.mFireChildren.GetCount(), 0);
  EXPECT_EQ(twin.mObjectPath, nullptr);
  EXPECT_EQ(twin.mLightStates.GetCount(), 1);
}

TEST_F(ObjectBlocks, ADamagedSaveBlockFailsWithoutAnything) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  WriteArchive("object.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(box->SerializeTo(out)); });
  const std::string whole = ReadFile("object.sav");
  // Every cut fails cleanly; the read never runs past the end.
  for (size_t cut = 5; cut < whole.size(); cut += 97) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "cut.sav", 280));
    EGenericObject read(ACTOR_OBJECT);
    EXPECT_FALSE(read.SerializeFrom(in)) << cut;
  }
}

// An object saved mid-animation plays on from where it stood; a stream from
// before the time was saved reads in its old layout and starts it over.
TEST_F(ObjectBlocks, TheAnimationGoesOnFromItsSavedTime) {
  struct Case {
    int version;
    bool keepsTime;
  } const cases[] = {{int(EScene::kAnimationTimeBlockVersion) - 1, false},
                     {int(EScene::kAnimationTimeBlockVersion), true},
                     {int(EScene::kSaveStreamVersion), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
    ASSERT_NE(box, nullptr);
    box->SetAnimation(BLString("wobble"), true, false, false);
    box->mEntity->HandleAnimations(0.25f);
    const float time = box->GetAnimationTime();
    ASSERT_GT(time, 0.0f);
    EGenericObject read(ACTOR_OBJECT);
    SaveAndReadBack(*box, c.version, read);
    if (HasFatalFailure()) return;
    ASSERT_NE(read.mAnimation, nullptr);
    EXPECT_EQ(read.mAnimation->GetEffectiveName(), "wobble");
    EXPECT_FLOAT_EQ(read.GetAnimationTime(), c.keepsTime ? time : 0.0f);
    // Both go on alike.
    box->mEntity->HandleAnimations(0.1f);
    read.mEntity->HandleAnimations(0.1f);
    if (c.keepsTime) {
      EXPECT_FLOAT_EQ(read.GetAnimationTime(), box->GetAnimationTime());
    }
    gScene->RemoveActor(box);
  }
}

// A ping-pong animation saved on its way back goes on backward after the load; a stream from
// before the direction was saved plays it forward again.
TEST_F(ObjectBlocks, APingPongAnimationGoesOnInItsSavedDirection) {
  struct Case {
    int version;
    bool backward;
  } const cases[] = {{int(EScene::kAnimationDirectionVersion) - 1, false}, {int(EScene::kSaveStreamVersion), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
    ASSERT_NE(box, nullptr);
    box->SetAnimation(BLString("wobble"), true, false, false);
    VisAnimation_cl* played = box->mEntity->GetAnimComponent(box->mAnimation->mKind);
    ASSERT_NE(played, nullptr);
    ASSERT_NE(played->GetFlags() & VANIM_PINGPONG, 0);
    box->mEntity->HandleAnimations(1.25f * box->GetAnimationLength());
    ASSERT_EQ(played->GetDirection(), -1);
    const float time = box->GetAnimationTime();
    EGenericObject read(ACTOR_OBJECT);
    SaveAndReadBack(*box, c.version, read);
    if (HasFatalFailure()) return;
    ASSERT_NE(read.mAnimation, nullptr);
    EXPECT_FLOAT_EQ(read.GetAnimationTime(), time);
    box->mEntity->HandleAnimations(0.1f);
    read.mEntity->HandleAnimations(0.1f);
    EXPECT_LT(box->GetAnimationTime(), time);
    if (c.backward)
      EXPECT_FLOAT_EQ(read.GetAnimationTime(), box->GetAnimationTime());
    else
      EXPECT_GT(read.GetAnimationTime(), time);
    gScene->RemoveActor(box);
  }
}

// A house burnt out without a full-burned model keeps the model it showed: the half-burned one
// when it burnt down through it, the normal one when it went out at once. A loaded house shows
// that model again; a stream from before the model was saved reads the normal one, as before.
TEST_F(ObjectBlocks, ABurntOutHouseLoadsTheModelItShowed) {
  const char* const kNormal = "mod:Models/Houses/Residential/house.v3o";
  const char* const kHalf = "mod:Models/Houses/Residential/house_hbrnd.v3o";
  struct Case {
    bool throughHalf;
    int version;
    const char* model;
  } const cases[] = {{true, int(EScene::kSaveStreamVersion), kHalf},
                     {false, int(EScene::kSaveStreamVersion), kNormal},
                     {true, int(EScene::kHalfBurnedModelShownVersion) - 1, kNormal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.throughHalf << " " << c.version);
    EGenericObject* house = Create(u"mod:Prototypes/Houses/Residential/house.z4p");
    ASSERT_NE(house, nullptr);
    ASSERT_GT(house->mPrototype->mHalfBurnedModelName.Length(), 0);
    ASSERT_EQ(house->mPrototype->mFullBurnedModelName.Length(), 0);
    if (c.throughHalf) house->SetModelVariant(OBS_HALFBURNED, false);
    house->SetModelVariant(OBS_FULLBURNED, false);
    ASSERT_STREQ(house->mEntity->GetModel()->GetModelFileName(), c.throughHalf ? kHalf : kNormal);
    WriteArchive("house.sav", false, c.version, [&](Archive& out) { EXPECT_TRUE(house->SerializeTo(out)); });
    for (int i = 0; i < house->mFireChildren.GetCount(); ++i) house->mFireChildren[i]->mOwner = nullptr;
    house->mFireChildren.Clear();
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "house.sav", c.version));
    EGenericObject read(ACTOR_HOUSE);
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
    EXPECT_EQ(read.mBurnStatus, OBS_FULLBURNED);
    ASSERT_NE(read.mEntity, nullptr);
    EXPECT_STREQ(read.mEntity->GetModel()->GetModelFileName(), c.model);
    if (c.version == int(EScene::kSaveStreamVersion)) {
      // The box comes from the model: the loaded house stands as tall as the saved one.
      EXPECT_EQ(read.mBox.m_vMax, house->mBox.m_vMax);
      // Saved again, it writes the same look.
      WriteArchive("again.sav", false, c.version, [&](Archive& out) { EXPECT_TRUE(read.SerializeTo(out)); });
      EXPECT_EQ(ReadFile("again.sav"), ReadFile("house.sav"));
    }
    gScene->RemoveActor(house);
  }
}

}  // namespace
