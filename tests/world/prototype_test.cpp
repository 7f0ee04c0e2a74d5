// Prototypes and their file: every attribute through both forms, the
// absent-attribute rules, older files, children and fire children, the soot
// file, and the person, vehicle and open-house parts.
#include <gtest/gtest.h>

#include "baselib/strings/blfilepath.h"
#include "baselib/strings/blwstring.h"
#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/binaryxmlnode.h"
#include "engine/math/vismath.h"
#include "gfx/particlemanager.h"
#include "tests/world/prototypedescription.h"
#include "tests/world/worldfixture.h"
#include "world/animationinfo.h"
#include "world/vehiclesuperstructure.h"

namespace {

// Prototypes are filled in memory or written as text, saved, read back and compared, under both
// values of z4_loadbinary that the tests use: 2 for the binary form and 0 for the text form. The
// round trips compare the string that Describe makes of a prototype before the save with the one
// it makes after the load. Other tests put raw files below base/, which is where names starting
// with "mod:" are looked up here, and check the loaded members, the console lines and the bytes
// left on disk. A constructor whose last argument is true, or that takes no separate name, reads
// the file at once, so the file must be in place before the object is made.
const BLWString kFile(u"mod:Prototypes/Objects/Misc/full.z4p");

// Every stored member away from its default, in values both forms keep.
void Fill(Prototype& p) {
  p.mName = BLWString(u"Full");
  p.mModelName = BLWString(u"mod:Models/Objects/Misc/box.v3o");
  p.mHalfBurnedModelName = BLWString(u"mod:Models/half.v3o");
  p.mFullBurnedModelName = BLWString(u"mod:Models/full.v3o");
  p.mExplosionEmitter = BLWString(u"mod:Emitters/bang.xml");
  p.mPlacement = 5;
  p.mFlags = 4 | 256;
  p.mShadowCull = 2;
  // Needs more than 16 bits: a store that kept the low 16 would read back 65537 - 65536 = 1.
  p.mEditingNotes = 65537;
  p.mTerrainClass = 3;
  p.mCastShadow = false;
  p.mReceiveShadow = false;
  p.mFakeShadow = false;
  p.mLit = false;
  p.mAmbient = true;
  p.mPureAmbient = true;
  p.mReflection = true;
  p.mAlphaReflection = true;
  p.mCollision = false;
  p.mDirtSpot = true;
  p.mDirtSpotTexture = BLWString(u"dirt.tga");
  p.SetTerrain(0, BLString("Road"));
  p.SetTerrain(1, BLString("Grass"));
  p.SetTerrain(2, BLString("Unknown Ground"));
  // Names the animation that is inserted further down. It is held as text, so setting it before
  // the animation exists does no harm.
  p.mDefaultAnimation = "spin";
  PrototypeChild* child = p.AddChild(nullptr);
  child->mFileName = BLWString(u"mod:Prototypes/Objects/Misc/part.z4p");
  child->mName = BLWString(u"notinhouse");
  child->SetPosition(VisVector_cl(10.5f, -2, 3));
  // A quarter turn about z. Its entries are 0, 1 and -1, so no rounding can blur the comparison.
  child->SetRotation(VisMatrix3x3_cl(0, -1, 0, 1, 0, 0, 0, 0, 1));
  child->mInstantiate = true;
  child->mBurnStatus = 3;
  PrototypeFireChild* fire = new PrototypeFireChild(BLWString(u"flame"), VisVector_cl(1.25f, 2.5f, 3), 10.5f, 40.5f,
                                                    BLString("Wood"));
  fire->mInHouse = true;
  fire->mUnlink = true;
  fire->AddSmallEmitter(BLString("small"), VisVector_cl(1, 2, 3), VisVector_cl(0, 90, 0));
  fire->AddLargeEmitter(BLString("large"), VisVector_cl(4, 5, 6.5f), VisVector_cl(0, 0, 45));
  // A soot cell takes 40 bytes, so a grid of 2 by 3 needs 240. This vector ends with Fill while
  // the prototype keeps the fire child, so the fire child cannot lean on this pointer later.
  const std::vector<uint8_t> cells(2 * 3 * 40, 7);
  fire->SetSmutGrid(cells.data(), 2, 3);
  fire->mSootTexture = "soot.tga";
  fire->mSootCentre = VisVector_cl(1, 2, 3);
  fire->mSootTarget = VisVector_cl(4, 5, 6);
  fire->mSootRayRadius = 25.5f;
  // The fire child is handed over as a raw pointer and is not freed here; from now on it is
  // reached through mFireChildren.
  p.AddFireChild(fire);
  PrototypeAnimation* spin = new PrototypeAnimation();
  spin->mName = "spin";
  spin->mMode = 2;
  spin->mSpeed = 1.5f;
  // The map key has to match the animation's own name, since lookups such as FindAnimation go by
  // name.
  p.mAnimations.Insert(spin->mName, spin);
  p.AddCommand(BLString("Pickup"));
  p.AddCommand(BLString("Use"));
  PrototypeLight* light = p.AddLight(nullptr);
  light->mRadiate = false;
  light->mCapIntensity = true;
  light->mDarkLight = true;
  light->mPolygon = true;
  light->mFlashFrequency = 0.25f;
  light->mFlashOffset = 0.5f;
  light->mCoronaSize = 64;
  // The top bit is set, so the value does not fit a signed 32-bit integer, and the four bytes
  // differ, so a swapped channel changes the number.
  light->mColour = 0x80ff2010u;
  // Offsets are whole numbers; the positive and the negative one also show whether the sign is
  // kept.
  light->mOffset[0] = 5;
  light->mOffset[2] = -7;
  light->mLightMap = "map.tga";
  light->mCoronaTexture = "glow.tga";
  light->mIntensityLimit = 0.75f;
  light->mLightType = 6;
  light->mLightVisibility = 2;
  light->mBurnStatus = 5;
  // One corner out of the array gets values of its own, so a corner read into another slot gives a
  // different light.
  light->mCorners[2] = VisVector_cl(30, 40, 50);
  LightPolygon* polygon = new LightPolygon();
  polygon->mColour = 0x11223344u;
  polygon->mTextured = true;
  polygon->mTexture = "lit.tga";
  polygon->mPoints = {VisVector_cl(1.5f, 2, 3), VisVector_cl(-4, 5, 6)};
  light->mLitPolygons.push_back(polygon);
  p.mContainerVolume = new OrientedBox(VisVector_cl(10, 20, 30.5f), VisVector_cl(1, 2, 3),
                                       VisMatrix3x3_cl(0, -1, 0, 1, 0, 0, 0, 0, 1));
  p.mPhysics = new PhysicsObject();
  p.mPhysics->mFileRef = "mod:Prototypes/Physics/crate.z4p";
  p.mPhysics->mEnabled = false;
}

// Base of the tests here. RoundTrip saves through SaveXML and hands over to Reload, which picks
// the loading constructor for the type. SaveBinary builds a binary file without going through
// Prototype, for cases that Prototype itself would not write, and IsBinaryFile tells which form a
// save produced.
class PrototypeFile : public WorldFixture {
 protected:
  // Saves the prototype in the form (binary or XML) and reads it back.
  template <class T>
  std::unique_ptr<T> RoundTrip(T& prototype, bool binary) {
    // The setting governs the save and the reload alike, and it stays as set after RoundTrip
    // returns, so code after the call runs under it.
    cvar::z4_loadbinary().SetInt(binary ? 2 : 0);
    const BLWFilePath path(prototype.mFileName);
    // Writing an empty file makes the directory exist before the save.
    Put("base/" + Narrow(path.mDirectory) + ".keep", "");
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and so
    // cannot stand in a function that returns one.
    EXPECT_TRUE(prototype.SaveXML());
    return Reload<T>(prototype.mFileName);
  }
  // The choice is made at compile time because the constructors differ: Prototype takes its class
  // and a load flag, the derived types take a category and a file. With a plain if, both calls
  // would have to compile for each T.
  template <class T>
  std::unique_ptr<T> Reload(const BLWString& file) {
    if constexpr (std::is_same_v<T, Prototype>)
      return std::make_unique<Prototype>(Prototype::kObjects, BLWString(u"Misc"), file, true);
    else
      return std::make_unique<T>(BLWString(u"Misc"), file);
  }
  // A binary document with a root node filled by the caller, saved as the file.
  void SaveBinary(const std::string& relative, const std::function<void(BinaryXMLNode&)>& fill) {
    BinaryXMLDocument document(BLWString(("mod:Prototypes/" + relative).c_str()));
    // The node passed in is a temporary that ends with this statement, so fill has to work on the
    // node that LinkEndChild returns.
    BinaryXMLNode* root = static_cast<BinaryXMLNode*>(document.LinkEndChild(BinaryXMLNode(BLWString(u"Prototype"))));
    fill(*root);
    // A failure here leaves SaveBinary but not the calling test, which then goes on without the
    // file.
    ASSERT_TRUE(document.SaveFile());
  }
  // Tells the forms apart by the first byte: '<' opens XML text and 0xFF opens a UTF-16
  // little-endian byte order mark. Anything else counts as binary, so this does not prove that the
  // content is well formed. The cast matters where char is signed: there the byte 0xFF would be -1
  // and would not equal 0xFF.
  bool IsBinaryFile(const std::string& relative) {
    const std::string bytes = Get("base/Prototypes/" + relative);
    return !bytes.empty() && bytes[0] != '<' && static_cast<unsigned char>(bytes[0]) != 0xFF;
  }
};

// Both passes use the same file name, so the text save of the second pass replaces the binary file
// of the first.
TEST_F(PrototypeFile, EveryAttributeSurvivesBothForms) {
  for (bool binary : {true, false}) {
    Prototype original(Prototype::kObjects, BLWString(u"Misc"), kFile, false);
    Fill(original);
    // Taken before the save, so a save that altered the prototype could not alter the expected
    // text with it.
    const std::string expected = Describe(original);
    std::unique_ptr<Prototype> read = RoundTrip(original, binary);
    EXPECT_EQ(Describe(*read), expected) << (binary ? "binary" : "XML");
    // Without this check the test would also pass if both settings wrote the same form.
    EXPECT_EQ(IsBinaryFile("Objects/Misc/full.z4p"), binary);
  }
}

TEST_F(PrototypeFile, PersonVehicleAndOpenHousePartsSurviveBothForms) {
  for (bool binary : {true, false}) {
    PrototypePerson person(BLWString(u"Civil"), BLWString(u"Walker"), BLWString(u"mod:Prototypes/Persons/Civil/p.z4p"));
    person.mVoice = 4;
    person.mGender = 1;
    person.mRole = 3;
    person.mSquadType = 2;
    // A whole number, because the text form drops the fraction of a resistance: 25 comes back,
    // while the 0.75 in PersonParts comes back as 0.
    person.mResistance[7] = 25;
    person.mMaterial = "Person";
    person.mAnimalRole = 6;
    person.mPhysics = new PhysicsObject();  // what a person of gender 1 reads
    person.mPhysics->mFileRef = "mod:Prototypes/Persons/PersonPhysics.z4p";
    const std::string expectedPerson = Describe(person);
    EXPECT_EQ(Describe(*RoundTrip(person, binary)), expectedPerson);

    PrototypeVehicle vehicle(BLWString(u"Civil"), BLWString(u"Car"), BLWString(u"mod:Prototypes/Vehicles/Civil/v.z4p"));
    vehicle.mTaskType = 8;
    vehicle.mSound = 3;
    vehicle.mGender = 2;
    vehicle.mWreck = BLWString(u"mod:wreck.z4p");
    vehicle.mMaterial = "Car";
    vehicle.mDriver = BLWString(u"mod:Prototypes/Persons/Civil/p.z4p");
    vehicle.mResistanceShot = 0.25f;
    vehicle.mNumPassengers = 4;
    vehicle.mNumTransports = 2;
    // Above the 1.5 that a file value of 1.0 is raised to on loading, so the value returns
    // unchanged.
    vehicle.mSmokeLevelDuration = 3.5f;
    vehicle.mExplosionEmitter = BLWString(u"mod:Emitters/carbang.xml");
    PrototypeVehicleWheel* wheel = vehicle.AddWheel(nullptr);
    wheel->mSteering = true;
    wheel->mFileName = BLWString(u"mod:w.z4p");
    EPrototypeDoor* door = vehicle.AddDoor(nullptr);
    // Whole components, since the text form of a door keeps no fractions: 0.7 would come back as
    // 0.
    door->mAxis = VisVector_cl(1, 0, 0);
    door->mOpenAngle = 75.5f;
    door->mDoorType = 2;
    door->mActionType = 1;
    door->mOpenSound = "open";
    door->mCloseSound = "close";
    door->mGroupId = 3;
    door->mEntrance = true;
    vehicle.AddSuperstructure(nullptr)->mFileName = BLWString(u"mod:s.z4p");
    const std::string expectedVehicle = Describe(vehicle);
    EXPECT_EQ(Describe(*RoundTrip(vehicle, binary)), expectedVehicle);

    PrototypeOpenHouse house(BLWString(u""), BLWString(u"Shop"), BLWString(u"mod:Prototypes/OpenHouses/Shop/h_floor.z4p"));
    // A null argument makes a fresh ceiling, which the next line then fills through mCeiling.
    // AddWall, AddDoor, AddWheel and AddSuperstructure take null in the same way and return the
    // new part.
    house.SetCeiling(nullptr);
    house.mCeiling->mFileName = BLWString(u"mod:c.z4p");
    house.AddWall(nullptr)->mFileName = BLWString(u"mod:w1.z4p");
    house.AddDoor(nullptr)->mEntrance = true;
    house.SetJumppadTarget(VisVector_cl(1.5f, 2, 400), VisMatrix3x3_cl(0, 1, 0, -1, 0, 0, 0, 0, 1));
    const std::string expectedHouse = Describe(house);
    EXPECT_EQ(Describe(*RoundTrip(house, binary)), expectedHouse);
  }
}

TEST_F(PrototypeFile, AbsentAttributesFollowTheRulesOfEachForm) {
  // The second, empty lights element must neither add a light nor clear the one read before it;
  // the count below stays 1.
  Put("base/Prototypes/Objects/Misc/text.z4p",
      "<Prototype><lights><light/></lights><animations><animation name=\"a\"/></animations>"
      "<lights/></Prototype>");
  SaveBinary("Objects/Misc/binary.z4p", [](BinaryXMLNode& root) {
    // Built from the inside out: the light goes into lights before lights goes into root, so what
    // root receives is already complete.
    BinaryXMLNode lights(BLWString(u"lights"));
    lights.LinkEndChild(BinaryXMLNode(BLWString(u"light")));
    root.LinkEndChild(lights);
    BinaryXMLNode animations(BLWString(u"animations"));
    BinaryXMLNode animation(BLWString(u"animation"));
    animation.SetAttribute(BLWString(u"name"), BLWString(u"a"));
    animations.LinkEndChild(animation);
    root.LinkEndChild(animations);
  });
  // What one form yields for attributes the file does not have. The members up to lightmap follow
  // the order of the columns in the table below.
  struct Expect {
    bool binary;
    bool lit, fake, cast, collision;
    const char* terrain;
    bool radiate;
    const char* lightmap;
  };
  // In the text form an absent lit, fake shadow or radiate flag reads as false, in the binary form
  // as true. Cast shadow is on and collision is off in both. The first terrain name and the light
  // map also differ: "Barricade" and an empty map in text, an empty name and a default map in
  // binary.
  const Expect expects[] = {{false, false, false, true, false, "Barricade", false, ""},
                            {true, true, true, true, false, "", true, "lightmap0_nos3tc.tga"}};
  for (const Expect& e : expects) {
    const BLWString file(e.binary ? u"mod:Prototypes/Objects/Misc/binary.z4p" : u"mod:Prototypes/Objects/Misc/text.z4p");
    Prototype p(Prototype::kObjects, BLWString(u"Misc"), file, true);
    const char* form = e.binary ? "binary" : "XML";
    EXPECT_EQ(p.mLit, e.lit) << form;
    EXPECT_EQ(p.mFakeShadow, e.fake) << form;
    EXPECT_EQ(p.mCastShadow, e.cast) << form;
    EXPECT_EQ(p.mReceiveShadow, true) << form;
    EXPECT_EQ(p.mCollision, e.collision) << form;
    EXPECT_EQ(p.mPlacement, 0) << form;
    EXPECT_EQ(p.mTerrainClass, 0) << form;
    EXPECT_EQ(p.GetTerrainName(0), e.terrain) << form;
    EXPECT_TRUE(p.mDirtSpotTexture.IsEmpty()) << form;
    ASSERT_EQ(p.mLights.GetCount(), 1) << form;
    EXPECT_EQ(p.mLights[0]->mRadiate, e.radiate) << form;
    EXPECT_EQ(p.mLights[0]->mLightMap, e.lightmap) << form;
    EXPECT_EQ(p.mLights[0]->mId, 1) << form;  // id 0: the next id
    EXPECT_EQ(p.mLights[0]->mBurnStatus, 3) << form;
    // The one light took id 1, so the counter stands at 2.
    EXPECT_EQ(p.mNextLightId, 2) << form;
    ASSERT_NE(p.FindAnimation(BLString("a")), nullptr) << form;
    EXPECT_EQ(p.GetAnimationMode(BLString("a")), 0) << form;
    EXPECT_EQ(p.GetAnimationSpeed(BLString("a")), 1.0f) << form;
    EXPECT_EQ(p.mDefaultAnimation, "none") << form;
  }
}

// The older layout has children, fire children, animations, commands and lights directly under the
// root, without grouping elements. Emitters are attributes of the fire child there, and flags such
// as Coolable are attributes of their own.
TEST_F(PrototypeFile, AnOlderFileKeepsItsEntriesUnderTheRoot) {
  Put("base/Prototypes/Objects/Misc/old.z3p",
      "<Prototype Name=\"Old\" Coolable=\"1\" Cutable=\"0\" Transportable=\"1\" Flags=\"4\" isparticle=\"0\">"
      "<Child Type=\"0\" ID=\"3\" Filename=\"mod:a.z4p\" RotX=\"90\" RotY=\"0\" RotZ=\"0\""
      " Rotation=\"0 0 0 0 0 0 0 0 0\" BurnStatus=\"0\"/>"
      "<FireChild Name=\"old\" SmallFire=\"smoke\" SPosZ=\"5\" LargeFire=\"blaze\" LRotZ=\"30\" Material=\"Wood\"/>"
      "<animation name=\"spin\" mode=\"1\" speed=\"2\"/>"
      "<command name=\"Use\"/><command name=\"USE\"/>"
      "<light id=\"5\" polylightmap=\"beam.tga\"><litpolygon polygon=\"1\" textured=\"1\"><point x=\"1\"/></litpolygon>"
      "</light>"
      "<light id=\"0\"><litpolygon polygon=\"0\"/></light>"
      "</Prototype>");
  Prototype p(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/old.z3p"), true);
  EXPECT_EQ(p.mName, u"Old");
  EXPECT_FALSE(p.mIsParticle);
  // Coolable adds 128 and Transportable adds 16 to the stored 4, giving 148; Cutable is "0" and
  // adds nothing.
  EXPECT_EQ(p.mFlags, 4 | 128 | 16);
  ASSERT_EQ(p.mChildren.GetCount(), 1);
  // The file says 0, yet the child ends with 7, so a stored 0 does not survive loading.
  EXPECT_EQ(p.mChildren[0]->mBurnStatus, 7);
  const VisMatrix3x3_cl turned = VisMath_cl::EulerToMatrix(90, 0, 0);
  EXPECT_TRUE(p.mChildren[0]->mRotation.IsEqual(turned, 1e-6f));  // the angles win over "Rotation"
  ASSERT_EQ(p.mFireChildren.GetCount(), 1);
  const PrototypeFireChild& fire = *p.mFireChildren[0];
  ASSERT_EQ(fire.mSmallEmitters.size(), 1u);
  // SmallFire with SPosZ becomes the single entry of the small emitter list, and LargeFire with
  // LRotZ that of the large one.
  EXPECT_EQ(fire.mSmallEmitters[0].mEffect, "smoke");
  EXPECT_EQ(fire.mSmallEmitters[0].mOffset.z, 5.0f);
  ASSERT_EQ(fire.mLargeEmitters.size(), 1u);
  EXPECT_EQ(fire.mLargeEmitters[0].mAngles.z, 30.0f);
  // Names are matched without regard to case: "SPIN" finds "spin", and "Use" and "USE" make one
  // command.
  EXPECT_EQ(p.GetAnimationMode(BLString("SPIN")), 1);
  EXPECT_EQ(p.mCommands.GetCount(), 1);
  ASSERT_EQ(p.mLights.GetCount(), 2);
  EXPECT_EQ(p.mLights[0]->mId, 5);
  // Id 0 asks for a new id. The light before it has 5, so this one gets 6.
  EXPECT_EQ(p.mLights[1]->mId, 6);
  ASSERT_EQ(p.mLights[0]->mLitPolygons.size(), 1u);
  // The polylightmap attribute belongs to the light in the file but ends up as the texture of its
  // textured polygon.
  EXPECT_EQ(p.mLights[0]->mLitPolygons[0]->mTexture, "beam.tga");
  // Coordinates missing from a point read as 0.
  EXPECT_EQ(p.mLights[0]->mLitPolygons[0]->mPoints[0], VisVector_cl(1, 0, 0));
  EXPECT_TRUE(p.mLights[0]->mPolygon);
  EXPECT_TRUE(p.mLights[1]->mLitPolygons.empty());  // kept only when its flag is set
  // The id counter is shared by all children in the process, so other tests may have moved it
  // further. Child 3 guarantees only that it is at least 4.
  EXPECT_GE(PrototypeChild::PeekNextId(), 4);
  EXPECT_EQ(Prototype::BinaryFileName(p.mFileName), u"mod:Prototypes/Objects/Misc/old.z4p");
}

// Seven entries under one element split into two lists: the four Child entries go to mChildren and
// the three FireChild entries to mFireChildren, each in file order. The type number decides which
// class a child gets.
TEST_F(PrototypeFile, ChildrenAndFireChildren) {
  Put("base/Prototypes/Objects/Misc/kids.z4p",
      "<Prototype><Children>"
      "<Child Type=\"0\" ID=\"3\"/><Child Type=\"3\" ID=\"10\"><Door AxisX=\"0.7\" AxisY=\"0.7\" AxisZ=\"0\"/></Child>"
      "<Child Type=\"1\" ID=\"11\" Filename=\"mod:obsolete.z4p\"/><Child Type=\"9\" ID=\"12\"/>"
      "<FireChild Name=\"a\"/><FireChild Name=\"b\" ID=\"-1\"/><FireChild Name=\"c\" ID=\"40\">"
      "<Smutpatch width=\"0\" height=\"0\" rayradius=\"4\"/></FireChild>"
      "</Children></Prototype>");
  Prototype p(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/kids.z4p"), true);
  ASSERT_EQ(p.mChildren.GetCount(), 4);
  // The highest id read is 12, so the next one must be at least 13, or a new child could repeat an
  // id from the file.
  EXPECT_GE(PrototypeChild::PeekNextId(), 13);
  const EPrototypeDoor* door = dynamic_cast<EPrototypeDoor*>(p.mChildren[1]);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->mAxis, VisVector_cl(0.7f, 0.7f, 0));
  // The obsolete type 1 is still read as a door, with a console line that names the file.
  EXPECT_NE(dynamic_cast<EPrototypeDoor*>(p.mChildren[2]), nullptr);
  EXPECT_TRUE(console.Printed("?prototype mod:obsolete.z4p with obsolete type 1"));
  EXPECT_EQ(p.mChildren[3]->mType, 9);  // no kind of that number: a plain child keeping it
  EXPECT_TRUE(console.Mentions("unknown child type 9"));
  ASSERT_EQ(p.mFireChildren.GetCount(), 3);
  // A missing ID and an ID of -1 both lead to a new id, and the two must differ.
  EXPECT_NE(p.mFireChildren[0]->mId, p.mFireChildren[1]->mId);
  EXPECT_EQ(p.mFireChildren[2]->mId, 40);
  EXPECT_GE(PrototypeFireChild::PeekNextId(), 41);
  // The radius is 10 without a Smutpatch, and also for the third fire child, whose patch has no
  // cells although it states 4.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.mFireChildren[i]->mSootRayRadius, 10.0f) << i;
  EXPECT_EQ(p.FindFireChild(40), p.mFireChildren[2]);
  EXPECT_EQ(p.FindChild(10), p.mChildren[1]);

  // In the text form a door keeps whole numbers of its axis only.
  cvar::z4_loadbinary().SetInt(0);
  ASSERT_TRUE(p.SaveXML());
  Prototype again(Prototype::kObjects, BLWString(u"Misc"), p.mFileName, true);
  // The fraction is cut off, not rounded: 0.7 becomes 0, where rounding would give 1.
  EXPECT_EQ(static_cast<EPrototypeDoor*>(again.mChildren[1])->mAxis, VisVector_cl(0, 0, 0));
}

// An axis component that no whole number of the text form holds (or no number at all) is taken
// as 0 with a line, so that the text form can write the door.
TEST_F(PrototypeFile, ADoorAxisBeyondTheTextFormIsTakenAsZero) {
  // 2.2e19 is above 2^64, about 1.8e19, and so beyond even an unsigned 64-bit integer; -1e9 fits
  // in 32 bits and has to stay.
  Put("base/Prototypes/Objects/Misc/door.z4p",
      "<Prototype><Children><Child Type=\"3\" ID=\"10\">"
      "<Door AxisX=\"2.2e19\" AxisY=\"-1e9\" AxisZ=\"nan\"/></Child></Children></Prototype>");
  Prototype p(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/door.z4p"), true);
  ASSERT_EQ(p.mChildren.GetCount(), 1);
  const EPrototypeDoor* door = dynamic_cast<EPrototypeDoor*>(p.mChildren[0]);
  ASSERT_NE(door, nullptr);
  // The comparison also rules out a leftover nan, which equals nothing. -1e9 is exact as a float,
  // so plain equality holds.
  EXPECT_EQ(door->mAxis, VisVector_cl(0, -1e9f, 0));
  EXPECT_TRUE(console.Mentions("?Prototype door 10: the axis component 2.2e+19 is out of range")) << console.All();
  EXPECT_TRUE(console.Mentions("?Prototype door 10: the axis component nan is out of range")) << console.All();
  cvar::z4_loadbinary().SetInt(0);
  ASSERT_TRUE(p.SaveXML());
  Prototype again(Prototype::kObjects, BLWString(u"Misc"), p.mFileName, true);
  ASSERT_EQ(again.mChildren.GetCount(), 1);
  EXPECT_EQ(static_cast<EPrototypeDoor*>(again.mChildren[0])->mAxis, VisVector_cl(0, -1e9f, 0));
}

TEST_F(PrototypeFile, EdgeCasesOfTheRoot) {
  Put("base/Prototypes/Objects/Misc/p1.z4p", "<Prototype isparticle=\"1\" Coolable=\"1\" Flags=\"4\"/>");
  // This particle file also leaves its directory behind, which the saves of std.z4p below rely on.
  Prototype particle(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/p1.z4p"), true);
  EXPECT_TRUE(particle.mIsParticle);
  EXPECT_EQ(particle.mFlags, 132);
  EXPECT_EQ(particle.mPersistentModel, nullptr);

  // An entry that equals its standard animation is not written; one 0.1 faster is.
  MakeScene();
  // The entries below carry no name, only the standard number 0, and get "walk" through this
  // animation. It therefore has to be in the scene before GetEffectiveName is called or the
  // prototype is saved.
  AnimationInfo* walk = new AnimationInfo();
  walk->mName = "walk";
  walk->mSequenceType = 2;
  gScene->mAnimationsByNumber.Insert(0, walk);
  gScene->mAnimationsByName.Insert(walk->mName, walk);
  // The two speeds lie on either side of the tolerance: 1.04 still counts as the standard speed,
  // 1.1 does not. The 1.05 in the check below merely separates the two samples.
  for (float speed : {1.04f, 1.1f}) {
    Prototype p(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/std.z4p"), false);
    PrototypeAnimation* entry = new PrototypeAnimation();
    entry->mStandardId = 0;
    entry->mKind = 2;
    entry->mMode = 1;
    entry->mSpeed = speed;
    p.mAnimations.Insert(entry->GetEffectiveName(), entry);
    cvar::z4_loadbinary().SetInt(0);
    ASSERT_TRUE(p.SaveXML());
    const bool written = Text("base/Prototypes/Objects/Misc/std.z4p").find("animation name=\"walk\"") != std::string::npos;
    EXPECT_EQ(written, speed > 1.05f) << speed;
  }

  Prototype p(Prototype::kObjects, BLWString(u"Misc"), kFile, false);
  Fill(p);
  const std::string before = Describe(p);
  // Copying onto itself must change nothing; a copy that cleared its target before reading the
  // source would lose the children, lights and animations.
  p.CopyFrom(p);
  EXPECT_EQ(Describe(p), before);
  Prototype copy(p);
  EXPECT_EQ(Describe(copy), before);  // the dirt-spot texture comes along too
}

// The extension is replaced, or added where there is none, and a dot counts only in the last part
// of the path. For "v1.2/bench", cutting at the last dot of the whole string would give "v1.z4p"
// instead of "v1.2/bench.z4p". In "a.b.xml" just the last extension goes.
TEST_F(PrototypeFile, FileNamesOfTheBinaryFormAndTheSootPatches) {
  struct Case {
    const char16_t* file;
    const char16_t* binary;
    const char16_t* soot;
  };
  const Case cases[] = {
      {u"mod:Prototypes/Objects/Misc/bench.z4p", u"mod:Prototypes/Objects/Misc/bench.z4p",
       u"mod:Prototypes/Objects/Misc/bench.smu"},
      {u"mod:Prototypes/Objects/Misc/bench.z3p", u"mod:Prototypes/Objects/Misc/bench.z4p",
       u"mod:Prototypes/Objects/Misc/bench.smu"},
      {u"mod:Prototypes/Objects/v1.2/bench.z4p", u"mod:Prototypes/Objects/v1.2/bench.z4p",
       u"mod:Prototypes/Objects/v1.2/bench.smu"},
      {u"mod:Prototypes/Objects/a.b.xml", u"mod:Prototypes/Objects/a.b.z4p", u"mod:Prototypes/Objects/a.b.smu"},
      {u"mod:Prototypes/v1.2/bench", u"mod:Prototypes/v1.2/bench.z4p", u"mod:Prototypes/v1.2/bench.smu"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Prototype::BinaryFileName(BLWString(c.file)), c.binary) << Narrow(BLWString(c.file));
    EXPECT_EQ(Prototype::SootFileName(BLWString(c.file)), c.soot) << Narrow(BLWString(c.file));
  }
}

// Two fire children with grids of 2 by 1 and 1 by 1 cells. At 40 bytes a cell they need 80 + 40 =
// 120 bytes of soot, the number the tests below measure their files against.
class SootFile : public PrototypeFile {
 protected:
  void SetUp() override {
    PrototypeFile::SetUp();
    Put("base/Prototypes/Objects/Misc/s.z4p",
        "<Prototype><Children><FireChild Name=\"a\" ID=\"1\"><Smutpatch width=\"2\" height=\"1\"/></FireChild>"
        "<FireChild Name=\"b\" ID=\"2\"><Smutpatch width=\"1\" height=\"1\"/></FireChild></Children></Prototype>");
  }
  // Reads the prototype and its soot file anew on each call, so a test has to put the .smu file in
  // place before calling this.
  std::unique_ptr<Prototype> Load() {
    return std::make_unique<Prototype>(Prototype::kObjects, BLWString(u"Misc"),
                                       BLWString(u"mod:Prototypes/Objects/Misc/s.z4p"), true);
  }
};

TEST_F(SootFile, CellsComeInTheOrderOfTheFireChildren) {
  std::string cells(120, '\0');
  // Byte i holds i, so a value read back tells its own position in the file; the largest, 119,
  // still fits a signed char.
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = char(i);
  Put("base/Prototypes/Objects/Misc/s.smu", cells);
  std::unique_ptr<Prototype> p = Load();
  ASSERT_EQ(p->mFireChildren[0]->mSootData.size(), 80u);
  ASSERT_EQ(p->mFireChildren[1]->mSootData.size(), 40u);
  // The second fire child starts where the 80 bytes of the first end, so its first byte is 80.
  EXPECT_EQ(p->mFireChildren[1]->mSootData[0], 80);
  cvar::z4_loadbinary().SetInt(0);
  ASSERT_TRUE(p->SaveXML());
  // Saving joins the two blocks again in the same order.
  EXPECT_EQ(Get("base/Prototypes/Objects/Misc/s.smu"), cells);
}

// The whole file must match the total, both ways. The 100 bytes would cover the first fire child's
// 80 but not the second's 40, and 121 is one too many; in both cases neither child gets soot.
TEST_F(SootFile, AFileThatDoesNotFitTheSizesMeansNoSootAndIsKept) {
  const std::string shortFile(100, 'x');
  for (const std::string& bytes : {shortFile, std::string(121, 'y')}) {
    Put("base/Prototypes/Objects/Misc/s.smu", bytes);
    std::unique_ptr<Prototype> p = Load();
    EXPECT_TRUE(p->mSootFileDamaged);
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(p->mFireChildren[i]->HasSootData());
      EXPECT_EQ(p->mFireChildren[i]->mSootWidth, 0);
    }
    EXPECT_TRUE(console.Mentions("soot patches need 120: no soot"));
    // The prototype itself can still be saved. The damaged mark keeps that save from replacing the
    // .smu file, whose bytes must stay as they were.
    ASSERT_TRUE(p->SaveXML());
    EXPECT_EQ(Get("base/Prototypes/Objects/Misc/s.smu"), bytes);
  }
}

TEST_F(SootFile, MissingOrEmptyMeansNoSootAndAnUnneededFileIsEmptied) {
  cvar::z4_loadbinary().SetInt(0);  // one write per save
  std::unique_ptr<Prototype> p = Load();
  EXPECT_FALSE(p->mFireChildren[0]->HasSootData());
  // A missing soot file is an ordinary state, unlike one of the wrong size.
  EXPECT_FALSE(p->mSootFileDamaged);
  ASSERT_TRUE(p->SaveXML());
  EXPECT_TRUE(Has("base/Prototypes/Objects/Misc/s.smu"));  // made empty where none was
  EXPECT_EQ(Get("base/Prototypes/Objects/Misc/s.smu"), "");
  // No soot and a file: the file goes, or, where the device keeps its files
  // (the base data while no modification is active), is left empty.
  Put("base/Prototypes/Objects/Misc/s.smu", "old");
  // With the damaged mark set, the save would leave the file alone, as in the test before; here it
  // has to count as a file no longer needed.
  p->mSootFileDamaged = false;
  ASSERT_TRUE(p->SaveXML());
  EXPECT_EQ(Get("base/Prototypes/Objects/Misc/s.smu"), "");
}

TEST_F(PrototypeFile, TextFilesLoadWithTheDefaultSettingAndSaveInBinary) {
  Put("base/Prototypes/Objects/Misc/t.z4p", "<?xml version=\"1.0\"?>\n<Prototype Name=\"Text\" Placement=\"2\"/>\n");
  Prototype p(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/t.z4p"), true);
  EXPECT_EQ(p.mName, u"Text");
  // Under the default setting the binary form is tried first. Falling back to text must not look
  // like an error on the console.
  EXPECT_FALSE(console.Mentions("damaged"));
  EXPECT_FALSE(console.Mentions("cannot be read"));
  ASSERT_TRUE(p.SaveXML());
  // The same file name now holds the binary form in place of the text.
  EXPECT_TRUE(IsBinaryFile("Objects/Misc/t.z4p"));
  cvar::z4_loadbinary().SetInt(0);  // a binary file is still read with the text form first
  Prototype again(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/t.z4p"), true);
  EXPECT_EQ(again.mPlacement, 2);
}

TEST_F(PrototypeFile, AnUnreadableFileIsReportedAndNeverWrittenBack) {
  // Starts neither like XML nor like a readable binary document. The escape \x02 ends before the n
  // because n is not a hexadecimal digit.
  const std::string garbage = "\x01\x02not a prototype";
  Put("base/Prototypes/Objects/Misc/bad.z4p", garbage);
  for (int setting : {2, 0}) {
    cvar::z4_loadbinary().SetInt(setting);
    Prototype p(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/bad.z4p"), true);
    EXPECT_TRUE(p.mLoadFailed);
    EXPECT_TRUE(console.Mentions("?Prototype mod:Prototypes/Objects/Misc/bad.z4p cannot be read"));
    // A failed load leaves a nearly empty prototype; writing it would destroy whatever the file
    // still holds, so both ways of saving refuse.
    EXPECT_FALSE(p.SaveXML());
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(Get("base/Prototypes/Objects/Misc/bad.z4p"), garbage);
  }
  Prototype missing(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/new.z4p"), true);
  EXPECT_FALSE(missing.mLoadFailed);  // no file yet: a new prototype, saved at will
}

// One light with a number that no integer member can hold spoils the load: 1e20 and 1.7e11 are
// both far above 2^31, about 2.1e9. That light is dropped and the others are kept, but the
// prototype is marked as failed so that a save cannot drop the light from the file for good.
TEST_F(PrototypeFile, ALightBeyondTheIntegersIsLeftOutAndTheFileKept) {
  // The text form with a damaged offset or corner; the binary form with a corner saved as float.
  Put("base/Prototypes/Objects/Misc/offset.z4p",
      "<Prototype><lights><light id=\"3\" offset=\"1e20, 0, 0\"/><light id=\"4\"/></lights></Prototype>");
  Put("base/Prototypes/Objects/Misc/corner.z4p",
      "<Prototype><lights><light id=\"3\"><points><point x=\"1\"/><point y=\"-1.7e11\"/></points></light>"
      "<light id=\"4\"/></lights></Prototype>");
  {
    cvar::z4_loadbinary().SetInt(2);
    Prototype written(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"mod:Prototypes/Objects/Misc/binary.z4p"),
                      true);
    // No file is there yet, so this prototype is a new one and its lights get the ids 1 and 2. The
    // first carries the bad corner, which is why the light that remains after loading has id 2
    // here and id 4 in the two text files.
    written.AddLight(nullptr)->mCorners[3].z = 1.7e11f;
    written.AddLight(nullptr);
    ASSERT_TRUE(written.Save());
  }
  for (const char* name : {"offset", "corner", "binary"}) {
    const std::string relative = std::string("Objects/Misc/") + name + ".z4p";
    const std::string bytes = Get("base/Prototypes/" + relative);
    // Cleared for each file, so a line printed for the one before cannot satisfy the check.
    console.printed.clear();
    Prototype p(Prototype::kObjects, BLWString(u"Misc"), BLWString(("mod:Prototypes/" + relative).c_str()), true);
    EXPECT_TRUE(console.Mentions("lies beyond the integers")) << name;
    ASSERT_EQ(p.mLights.GetCount(), 1) << name << ": the sound light stays";
    EXPECT_EQ(p.mLights[0]->mId, std::string(name) == "binary" ? 2 : 4) << name;
    // Set although most of the file was read: it means that the prototype may not be written back.
    EXPECT_TRUE(p.mLoadFailed) << name;
    EXPECT_FALSE(p.SaveXML()) << name;
    EXPECT_EQ(Get("base/Prototypes/" + relative), bytes) << name << ": the file keeps the damaged light";
  }
}

TEST_F(PrototypeFile, PersonParts) {
  MakeScene();
  Put("base/Prototypes/Persons/Civil/kid.z4p",
      "<Prototype Gender=\"2\" Material=\"Nothing\"><PhysicsObject FileRef=\"mod:other.z4p\"/>"
      "<Resistance><Type index=\"1\" value=\"0.75\"/><Type index=\"8\" value=\"5\"/></Resistance></Prototype>");
  PrototypePerson kid(BLWString(u"Civil"), BLWString(u"mod:Prototypes/Persons/Civil/kid.z4p"));
  ASSERT_NE(kid.mPhysics, nullptr);
  // The physics reference follows from the gender: for 2 the child physics replaces the
  // mod:other.z4p that the file names. The material "Nothing" likewise gives way to "Person".
  EXPECT_EQ(kid.mPhysics->mFileRef, "mod:Prototypes/Persons/PersonChildPhysics.z4p");
  EXPECT_EQ(kid.mMaterial, "Person");
  EXPECT_EQ(kid.mVoice, -1);
  EXPECT_FLOAT_EQ(kid.mResistance[1], 0.75f);
  EXPECT_EQ(kid.mTerrainClass, 0);  // read from the file (absent: 0)
  for (bool binary : {false, true}) {
    std::unique_ptr<PrototypePerson> read = RoundTrip(kid, binary);
    // The text form writes whole resistances, so 0.75 comes back as 0, while the binary form keeps
    // it. Both passes save the same unchanged kid.
    EXPECT_FLOAT_EQ(read->mResistance[1], binary ? 0.75f : 0.0f);
  }
  PrototypePerson adult(BLWString(u"Civil"), BLWString(u"mod:Prototypes/Persons/Civil/none.z4p"));
  // No such file exists, so the default of 9 stays. For kid a file was read, and its missing
  // attribute set the class to 0.
  EXPECT_EQ(adult.mTerrainClass, 9);
}

TEST_F(PrototypeFile, VehicleParts) {
  // Put in place before the vehicles are made, because making them loads this effect, as the
  // particle manager check below shows.
  Put("base/Emitters/carexplosion01.xml", "<effect/>");
  Put("base/Prototypes/Vehicles/Civil/a.z4p", "<Prototype NumPassengers=\"4\"/>");
  Put("base/Prototypes/Vehicles/Civil/b.z4p", "<Prototype SmokeLevelDuration=\"1.0\"/>");
  Put("base/Prototypes/Vehicles/Civil/c.z4p", "<Prototype SmokeLevelDuration=\"2\"/>");
  PrototypeVehicle a(BLWString(u"Civil"), BLWString(u"mod:Prototypes/Vehicles/Civil/a.z4p"));
  PrototypeVehicle b(BLWString(u"Civil"), BLWString(u"mod:Prototypes/Vehicles/Civil/b.z4p"));
  PrototypeVehicle c(BLWString(u"Civil"), BLWString(u"mod:Prototypes/Vehicles/Civil/c.z4p"));
  EXPECT_EQ(a.mNumPassengers, 4);
  EXPECT_EQ(a.mNumTransports, 0);
  // 1.5 is the lower limit: a missing duration and a stored 1.0 both become 1.5, while 2 is kept.
  EXPECT_FLOAT_EQ(a.mSmokeLevelDuration, 1.5f);
  EXPECT_FLOAT_EQ(b.mSmokeLevelDuration, 1.5f);
  EXPECT_FLOAT_EQ(c.mSmokeLevelDuration, 2.0f);
  EXPECT_EQ(a.mSound, -1);
  EXPECT_FALSE(a.mReflection);  // absent from the text form: 0
  EXPECT_TRUE(ParticleManager::GetInstance()->IsParticleEffectLoaded("carexplosion01"));
  PrototypeVehicle copy(a);
  EXPECT_EQ(copy.mNumPassengers, 4);
  // Drops the shared manager together with the effect loaded here, so that later tests do not find
  // it already loaded.
  ParticleManager::Destroy();
}

TEST_F(PrototypeFile, OpenHousesSaveTheirCeilingAndWallsAndDefaultTheirJumpPad) {
  Put("base/Prototypes/OpenHouses/Shop/s_ceiling.z4p", "<Prototype Name=\"Ceiling\"/>");
  Put("base/Prototypes/OpenHouses/Shop/s_wall.z4p", "<Prototype Name=\"Wall\"/>");
  Put("base/Prototypes/OpenHouses/Shop/s_floor.z4p",
      "<Prototype><Ceiling><Child Filename=\"mod:Prototypes/OpenHouses/Shop/s_ceiling.z4p\"/></Ceiling>"
      "<Walls><Child Filename=\"mod:Prototypes/OpenHouses/Shop/s_wall.z4p\"/></Walls></Prototype>");
  // The three files must exist before the scan, which makes them known to the manager. The house's
  // ceiling then points to the prototype of its own file, and that link is what lets saving the
  // house reach it.
  EPrototypeManager::GetInstance()->Scan();
  auto* house = static_cast<PrototypeOpenHouse*>(
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/OpenHouses/Shop/s_floor.z4p")));
  ASSERT_NE(house, nullptr);
  // The file says nothing about a jump pad, so it is unused and its rotation is that of a default
  // matrix.
  EXPECT_FALSE(house->mJumppadUsed);
  EXPECT_TRUE(house->mJumppadRotation == VisMatrix3x3_cl());
  ASSERT_NE(house->mCeiling, nullptr);
  ASSERT_NE(house->mCeiling->mPrototype, nullptr);
  ASSERT_TRUE(house->SaveXML());
  // Both files were put there as text, so finding them binary shows that saving the floor wrote
  // the ceiling and the wall as well.
  EXPECT_TRUE(IsBinaryFile("OpenHouses/Shop/s_ceiling.z4p"));
  EXPECT_TRUE(IsBinaryFile("OpenHouses/Shop/s_wall.z4p"));
}

}  // namespace
