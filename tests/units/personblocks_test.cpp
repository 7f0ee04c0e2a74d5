// The person's map block through its version gates (256 to 268, 269
// refused) with the role block's own versions, the save block with its role,
// received energies and the entity's trace box, damaged and hostile bytes, and the change record
// from host to client.
#include <gtest/gtest.h>

#include <string>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "engine/scene/visbaseentity.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"

namespace {

// The person's part of a map block of version v, a civilian of behaviour 3
// with recognisable values.
std::string PersonBody(int32_t v, int32_t roleVersion = 257) {
  // Builds the block field by field in the order the reader expects. A version gate here has to
  // match the reader's: one field too many or too few shifts all that follow, and shows as wrong
  // values or as bytes left over.
  std::string b = I32(v);
  // Version 256 carries one string and 257 nothing beyond the number, so a person read from either
  // keeps its defaults.
  if (v < 257) return b + Narrow8("old");
  if (v == 257) return b;
  // The two path names are wide strings from 266 on and narrow ones before.
  auto path = [&](const std::string& s) { return v >= 266 ? Wide16(s) : Narrow8(s); };
  if (v == 258) {
    b += I32(EPerson::PERSONSTATE_INJURED) + F32(0) + F32(400) + I32(INJUREREASON_SHOT);
    // The length is given because the text holds zero bytes, and a plain literal would end at the
    // first. The middle flag sets contamination 1, as the entries of later versions do.
    b += std::string("\0\1\0", 3) + std::string(3, '\0');
    // Version 258 has all eight resistances in a row without count or index. Each holds its own
    // index, so the test can expect 7 at index 7.
    for (int i = 0; i < 8; ++i) b += F32(float(i));
    b += F32(3) + F32(4) + F32(5) + std::string(1, '\1') + Narrow8("stroll") + Narrow8("escape");
    // The filler stands in the place of the role's data. The test asks that it be consumed, not
    // that it mean anything.
    return b + I32(ROLE_CIVILIAN) + std::string(16, '\x7f');
  }
  // Comes before the state, so from 260 on the state and all after it lie four bytes further in.
  if (v >= 260) b += I32(EQUIP_SHEARS);
  b += I32(EPerson::PERSONSTATE_INJURED) + F32(0) + F32(400) + I32(INJUREREASON_SHOT);
  // Each entry is a kind and a flag byte, five bytes together. Kind 0 is off and kind 1 on, which
  // the test checks one by one.
  const std::string contamination = I32(0) + std::string(1, '\0') + I32(1) + std::string(1, '\1') + I32(9) +
                                    std::string(1, '\1');  // kind 9 is ignored
  // The 3 is the number of entries and has to agree with the string built above, including the
  // ignored one.
  b += I32(3) + contamination;
  // Before 268 three more pairs follow, with no count in front. Their flags are the reverse of the
  // contamination entries for kinds 0 and 1, so a reader that stored them there would fail the
  // test.
  if (v < 268) b += I32(0) + std::string(1, '\1') + I32(1) + std::string(1, '\0') + I32(2) + std::string(1, '\0');
  // Two pairs of index and value follow the count. The pair with index 12 still has to be read
  // past, or the three floats after it would be taken from the wrong place.
  b += I32(2) + I32(1) + F32(55) + I32(12) + F32(99);  // resistance 1; index 12 ignored
  b += F32(3) + F32(4) + F32(5) + std::string(1, '\1') + path("stroll") + path("escape");
  // Below 263 there is no role version in the block, and the roleVersion argument has no effect.
  if (v >= 263) b += I32(roleVersion);
  // The role, then the fleeing flag, then behaviour 3.
  b += I32(ROLE_CIVILIAN) + std::string(1, '\1') + I32(3);
  // The flag turns the default message group off, and the group's own name follows.
  if (v >= 261) b += std::string(1, '\0') + Narrow8("Shy");
  if (v >= 264) b += I32(2);
  if (v >= 265) b += I32(1);
  if (v >= 267) b += std::string(1, '\1');
  return b;
}

class PersonBlocks : public PersonFixture {
 protected:
  // The generic part of a civilian's map block: the person itself leaves the
  // scene, so its id is free for the read.
  std::string GenericPart() {
    EPerson* person = Person();
    BLFile* out = fs()->Open(u"generic.bin", BLFM_WRITE);
    // The qualified name calls the base class's writer and not the person's own, so the bytes end
    // where the person's part would begin and PersonBody() can be appended.
    EXPECT_TRUE(person->EGenericObject::WriteToMap(out));
    // Closed before ReadFile() opens the same file, so that all bytes are written out.
    BLFileSystem::Close(out);
    gScene->RemoveActor(person);
    return ReadFile("generic.bin");
  }

  // Reads the bytes into a new person; null (deleted) when the read fails.
  EPerson* Read(const std::string& bytes, int* left = nullptr) {
    BLFile* file = OpenBytes("person.bin", bytes);
    EXPECT_NE(file, nullptr);
    // Made bare, with no prototype and outside the scene; the read has to supply everything.
    auto* person = new EPerson();
    const bool read = person->ReadFromMap(file);
    // Taken before the close and for failed reads too. A result of 0 after a good read means the
    // reader stopped exactly at the end of the block.
    if (left != nullptr) *left = file->GetSize() - file->GetPosition();
    BLFileSystem::Close(file);
    if (read) return person;
    // A read can fail before or after the person has joined the scene. If the scene holds it, the
    // scene must let it go; otherwise it is still ours to delete. Doing the wrong one would leak
    // it or leave the scene a dangling pointer.
    if (gScene->GetActor(person->mID) == person)
      gScene->RemoveActor(person);
    else
      delete person;
    return nullptr;
  }
};

TEST_F(PersonBlocks, EveryVersionFrom256To268ReadsItsFieldsAnd269IsRefused) {
  const std::string generic = GenericPart();
  for (int32_t v = 256; v <= 269; ++v) {
    SCOPED_TRACE(v);
    // Starts at a value that no complete read gives, so a count that was not filled in can't pass
    // for 0.
    int left = -1;
    EPerson* person = Read(generic + PersonBody(v), &left);
    // The 269 body has the same fields as 268, so the version number is the only ground for
    // refusing it.
    if (v == 269) {
      EXPECT_EQ(person, nullptr);
      EXPECT_TRUE(console.Mentions("?Invalid person version"));
      continue;
    }
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(left, 0);
    if (v <= 257) {
      EXPECT_EQ(person->GetState(), EPerson::PERSONSTATE_NORMAL);
      EXPECT_EQ(person->GetRole(), ROLE_CIVILIAN);
    } else {
      EXPECT_EQ(person->GetState(), EPerson::PERSONSTATE_INJURED);
      EXPECT_EQ(person->mLife, 400.0f);
      EXPECT_EQ(person->mInjuryReason, INJUREREASON_SHOT);
      EXPECT_TRUE(person->mContamination[1]);
      EXPECT_FALSE(person->mContamination[0]);
      EXPECT_FALSE(person->mContamination[2]);
      EXPECT_EQ(person->mInjuredLifeDrain, 3.0f);
      EXPECT_EQ(person->mContaminationDamage, 4.0f);
      EXPECT_EQ(person->mMedicalLifeGain, 5.0f);
      EXPECT_TRUE(person->mBloodPuddle);
      EXPECT_EQ(person->mStandardPath, BLWString(u"stroll"));
      EXPECT_EQ(person->mEscapePath, BLWString(u"escape"));
      // No byte of the block says this. It has to follow from the injured state when the person is
      // read.
      EXPECT_TRUE(person->mLyingTraceBox);
    }
    if (v >= 259) {
      EXPECT_EQ(person->mResistance[1], 55.0f);
      EXPECT_TRUE(person->IsFleeing());
      EXPECT_EQ(person->GetBehaviour(), 3);
    }
    // From 259 on the block names resistances by index, and index 7 isn't among them, so this
    // value can be expected of 258 alone.
    if (v == 258) {
      EXPECT_EQ(person->mResistance[7], 7.0f);
    }
    EXPECT_EQ(person->mEquipment, v >= 260 ? int(EQUIP_SHEARS) : int(EQUIP_NONE));
    // Older blocks have no such flag, and the person then keeps to the default group.
    EXPECT_EQ(person->mUseDefaultMessageGroup, v < 261);
    EXPECT_EQ(person->mMessageGroup == BLString("Shy"), v >= 261);
    EXPECT_EQ(person->mJumpCounter, v >= 264 ? 2 : 0);
    EXPECT_EQ(person->mIgnoreEnergy, v >= 265 ? 1 : 0);
    EXPECT_EQ(person->mBehaviourDisabled, v >= 267);
    gScene->RemoveActor(person);
  }
}

TEST_F(PersonBlocks, RoleBlocks256And257AreReadAnd258IsRefusedNamingThePerson) {
  const std::string generic = GenericPart();
  for (int32_t roleVersion : {256, 257, 258}) {
    SCOPED_TRACE(roleVersion);
    EPerson* person = Read(generic + PersonBody(268, roleVersion));
    // The person's version stays at a valid 268, so the refusal has to come from the role block's
    // own check, and the message tells which of the two it was.
    if (roleVersion == 258) {
      EXPECT_EQ(person, nullptr);
      EXPECT_TRUE(console.Mentions("role block version 258 is newer than 257"));
      continue;
    }
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->GetBehaviour(), 3);
    gScene->RemoveActor(person);
  }
}

TEST_F(PersonBlocks, OutOfRangeStatesReasonsAndCountsFailTheBlock) {
  const std::string generic = GenericPart();
  // A block that reads well, so each case below differs from it in one field alone.
  const std::string good = PersonBody(268);
  struct Case {
    const char* name;
    size_t offset;  // in the person body
    std::string bytes;
    const char* logged;
  };
  // Offsets: version 4, equipment 4, state at 8, health 12, life 16, reason 20, count 24.
  const Case cases[] = {
      {"state 4", 8, I32(4), "state 4"},
      {"reason 8", 20, I32(8), "injury reason 8"},
      {"reason -1", 20, I32(-1), "injury reason -1"},
      {"a contamination count beyond the bytes", 24, I32(1000000), "contamination entries"},
      {"a negative contamination count", 24, I32(-3), "contamination entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = good;
    // Replaces as many bytes as it puts in, so the block keeps its length and the later fields
    // their places. The count of 1000000 at offset 24 would need 5000000 bytes of entries at five
    // bytes each, far more than the block has.
    body.replace(c.offset, c.bytes.size(), c.bytes);
    EXPECT_EQ(Read(generic + body), nullptr);
    EXPECT_TRUE(console.Mentions(c.logged)) << console.All();
  }
  // Every cut of the block fails cleanly.
  for (size_t cut = 1; cut < good.size(); cut += 7) {
    // Lengths 1, 8, 15 and so on. The generic part stays whole, so the failure has to come from
    // the person's own fields.
    SCOPED_TRACE(cut);
    EXPECT_EQ(Read(generic + good.substr(0, cut)), nullptr);
  }
}

TEST_F(PersonBlocks, TheWrittenMapBlockReadsBackAlikeForEveryRole) {
  for (int role : {ROLE_CIVILIAN, ROLE_SQUAD, ROLE_GANGSTER, ROLE_DROWNING, ROLE_ANIMAL}) {
    SCOPED_TRACE(role);
    EPerson* person = Person();
    person->SetRole(role, true);
    // The drowning role is left at behaviour 0; the others get 2, which differs from the 0 a
    // reader would give if it lost the value.
    const int behaviour = role == ROLE_DROWNING ? 0 : 2;
    if (role != ROLE_DROWNING) {
      ASSERT_TRUE(person->SetBehaviour(behaviour));
    }
    person->GetRoleInfo()->mFleeing = true;
    // The cast holds because the role info was made by SetRole() for this same role. The range is
    // a gangster's own field, so it is set and checked for that role alone.
    if (role == ROLE_GANGSTER) static_cast<PersonRoleGangster*>(person->GetRoleInfo())->mShootRange = 33.0f;
    person->mResistance[4] = 44.0f;
    person->mContamination[2] = true;
    person->mStandardPath = BLWString(u"round");
    person->mEscapePath = BLWString(u"away");
    person->mMessageGroup = BLString("Grumpy");
    person->mUseDefaultMessageGroup = false;
    person->mJumpCounter = 3;
    person->mBehaviourDisabled = true;
    person->mLife = 321.0f;
    BLFile* out = fs()->Open(u"map.bin", BLFM_WRITE);
    ASSERT_TRUE(person->WriteToMap(out));
    BLFileSystem::Close(out);
    // The block carries the person's id, so the writer has to be out of the scene before the
    // reader takes that id.
    gScene->RemoveActor(person);
    int left = -1;
    EPerson* read = Read(ReadFile("map.bin"), &left);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(read->GetRole(), role);
    EXPECT_EQ(read->GetBehaviour(), behaviour);
    EXPECT_TRUE(read->IsFleeing());
    if (role == ROLE_GANGSTER) {
      EXPECT_EQ(static_cast<PersonRoleGangster*>(read->GetRoleInfo())->mShootRange, 33.0f);
    }
    EXPECT_EQ(read->mResistance[4], 44.0f);
    EXPECT_TRUE(read->mContamination[2]);
    EXPECT_EQ(read->mStandardPath, BLWString(u"round"));
    EXPECT_EQ(read->mEscapePath, BLWString(u"away"));
    EXPECT_EQ(read->mMessageGroup, BLString("Grumpy"));
    EXPECT_FALSE(read->mUseDefaultMessageGroup);
    EXPECT_EQ(read->mJumpCounter, 3);
    EXPECT_TRUE(read->mBehaviourDisabled);
    EXPECT_EQ(read->mLife, 321.0f);
    gScene->RemoveActor(read);
  }
}

// A bird ignores energy at its own level: counted once however often its map
// block is written and read, and on top of what others raised.
TEST_F(PersonBlocks, ABirdsIgnoreEnergyLevelIsCountedOnceAcrossMapRoundTrips) {
  struct Case {
    const char* name;
    int raised;  // levels raised before the first write
    int expected;
  };
  const Case cases[] = {{"made without its level, it gets it at the read", 0, 1},
                        {"its own level, as a spawn point gives it", 1, 1},
                        {"its own and one more", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EPerson* bird = Person(u"mod:Prototypes/Persons/Animals/seagull.z4p");
    // The rule hangs on the person being a bird, so a prototype that isn't one would make the test
    // meaningless.
    ASSERT_TRUE(bird->IsBird());
    for (int i = 0; i < c.raised; ++i) bird->PushIgnoreEnergy();
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      BLFile* out = fs()->Open(u"bird.bin", BLFM_WRITE);
      ASSERT_TRUE(bird->WriteToMap(out));
      BLFileSystem::Close(out);
      gScene->RemoveActor(bird);
      // The bird just read is the one written in the next round. A level added at each read would
      // show as 1, 2, 3 over the rounds of the first case, where 1, 1, 1 is expected; the third
      // case has to stay at 2.
      bird = Read(ReadFile("bird.bin"));
      ASSERT_NE(bird, nullptr);
      EXPECT_EQ(bird->mIgnoreEnergy, c.expected);
    }
    gScene->RemoveActor(bird);
  }
}

TEST_F(PersonBlocks, TheSaveBlockRoundTripsWithRoleAndReceivedEnergies) {
  // The same values go through the tagged and the untagged form of the archive.
  for (bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    EPerson* person = Person(kFirefighter);
    // Needed for the cast to PersonRoleSquad below.
    ASSERT_EQ(person->GetRole(), ROLE_SQUAD);
    person->mHealth = 250.0f;
    person->mLife = 600.0f;
    person->mInjuryReason = INJUREREASON_ENERGY;
    person->mContamination[0] = true;
    person->mVoiceTimer = 2.5f;
    person->mArrested = true;
    person->mFoundByDog = true;
    person->mMessageGroup = BLString("Brave");
    person->mUpgradeLevel = 2;
    person->mFirstAttackerID = 77;
    person->mJumpCounter = 4;
    person->mCanBeAsked = true;
    auto* squad = static_cast<PersonRoleSquad*>(person->GetRoleInfo());
    squad->mWaterJetAngle = 31.0f;
    squad->mFleeing = true;
    ReceivedEnergy energy;
    energy.mAmount = 3.5f;
    energy.mDirection = VisVector_cl(1, 0, 0);
    energy.mType = 2;
    energy.mSourceID = 9;
    person->mReceivedEnergies.Add(energy);
    // The second energy differs from the first in its amount alone, so reading 1.25 at index 1
    // shows that both were kept and in order.
    energy.mAmount = 1.25f;
    person->mReceivedEnergies.Add(energy);
    WriteArchive("person.sav", tagged, 280, [&](Archive& out) { EXPECT_TRUE(person->SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "person.sav", 280));
    // Lives on the stack and isn't put into the scene by the test, so the saved person can stay
    // there meanwhile under the same id.
    EPerson read;
    ASSERT_TRUE(read.SerializeFrom(in));
    // Nothing left over means that writer and reader agree on the length of the block, including
    // the role's part and the energies.
    EXPECT_EQ(in.GetBytesLeft(), 0);
    EXPECT_EQ(read.mPrototype, person->mPrototype);
    EXPECT_EQ(read.GetRole(), ROLE_SQUAD);
    EXPECT_EQ(read.GetBehaviour(), person->GetBehaviour());
    EXPECT_TRUE(read.IsFleeing());
    EXPECT_EQ(static_cast<PersonRoleSquad*>(read.GetRoleInfo())->mWaterJetAngle, 31.0f);
    EXPECT_EQ(read.mHealth, 250.0f);
    EXPECT_EQ(read.mLife, 600.0f);
    EXPECT_EQ(read.mInjuryReason, INJUREREASON_ENERGY);
    EXPECT_TRUE(read.IsContaminatedWith(CONTAMINATION_ATOMIC));
    EXPECT_EQ(read.mVoiceTimer, 2.5f);
    EXPECT_TRUE(read.mArrested);
    EXPECT_TRUE(read.mFoundByDog);
    EXPECT_EQ(read.mMessageGroup, BLString("Brave"));
    EXPECT_EQ(read.mUpgradeLevel, 2);
    EXPECT_EQ(read.mFirstAttackerID, 77);
    EXPECT_EQ(read.mJumpCounter, 4);
    EXPECT_TRUE(read.CanBeAsked());
    // Has to hold before index 1 is asked for.
    ASSERT_EQ(read.GetReceivedEnergyCount(), 2);
    ReceivedEnergy back;
    read.GetReceivedEnergy(1, back);
    EXPECT_EQ(back.mAmount, 1.25f);
    EXPECT_EQ(back.mType, 2);
    EXPECT_EQ(back.mSourceID, 9);
    EXPECT_EQ(back.mDirection, VisVector_cl(1, 0, 0));
    gScene->RemoveActor(person);
  }
}

TEST_F(PersonBlocks, ADamagedSaveBlockFailsAtEveryCut) {
  EPerson* person = Person();
  ReceivedEnergy energy;
  // One energy is added so that the cuts also fall into a block that has such an entry.
  person->mReceivedEnergies.Add(energy);
  WriteArchive("person.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(person->SerializeTo(out)); });
  const std::string whole = ReadFile("person.sav");
  for (size_t cut = 5; cut < whole.size(); cut += 13) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive in;
    // The shortened file still has to open as an archive. What must fail is reading the person
    // from it.
    ASSERT_TRUE(OpenArchive(in, "cut.sav", 280));
    EPerson read;
    EXPECT_FALSE(read.SerializeFrom(in)) << cut;
  }
}

TEST_F(PersonBlocks, AnEnergyCountBeyondTheBytesIsRefused) {
  EPerson* person = Person();
  // Saved once without and once with an energy. Nothing else changes in between, so comparing the
  // two files finds the count without knowing the layout.
  WriteArchive("none.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(person->SerializeTo(out)); });
  ReceivedEnergy energy;
  energy.mAmount = 7.0f;
  person->mReceivedEnergies.Add(energy);
  WriteArchive("one.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(person->SerializeTo(out)); });
  const std::string none = ReadFile("none.sav");
  const std::string one = ReadFile("one.sav");
  // The first byte that differs is the count's lowest.
  size_t at = 0;
  while (at < none.size() && none[at] == one[at]) ++at;
  // Had the loop run to the end of the shorter file, there would be no difference to work with.
  ASSERT_LT(at, none.size());
  ASSERT_EQ(one[at], '\1');
  // Puts 5000000 in place of the four bytes of the count, while the bytes of a single energy
  // follow it.
  WriteFile("hostile.sav", one.substr(0, at) + I32(5000000) + one.substr(at + 4));
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "hostile.sav", 280));
  EPerson read;
  EXPECT_FALSE(read.SerializeFrom(in));
  EXPECT_TRUE(console.Mentions("received energies")) << console.All();
  // The count has to be refused before any entry is kept, so the list stays empty.
  EXPECT_EQ(read.GetReceivedEnergyCount(), 0);
}

TEST_F(PersonBlocks, AStretcherTeamSavedCarryingComesBackAsTheTeamWithTheInjured) {
  struct Case {
    const char16_t* file;
    int32_t carried;
    const char* read;  // the tail of the read person's prototype file
  };
  for (const Case& c : {Case{u"mod:Prototypes/Persons/Ambulance/paramedics.z4p", 5, "paramedicsinjured.z4p"},
                        Case{u"mod:Prototypes/Persons/Ambulance/paramedics.z4p", -1, "paramedics.z4p"},
                        Case{u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p", 5, "paramedicsinjured.z4p"}}) {
    EPerson* team = Person(c.file);
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(team->IsParamedicTeam());
    SCOPED_TRACE(testing::Message() << team->mPrototype->mFileName.ToNarrow().Text() << " " << c.carried);
    // Set directly on the field, with no injured person in the scene: the id alone decides which
    // prototype the team comes back with.
    team->mCarriedPersonID = c.carried;
    WriteArchive("team.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(team->SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "team.sav", 280));
    EPerson read;
    ASSERT_TRUE(read.SerializeFrom(in));
    ASSERT_NE(read.mPrototype, nullptr);
    const std::string file = read.mPrototype->mFileName.ToNarrow().Text();
    const std::string tail = c.read;
    // The size is compared first, since the subtraction would wrap round for a shorter name. The
    // tails can't be mistaken for each other: the last 14 characters of "paramedicsinjured.z4p"
    // are "icsinjured.z4p", not "paramedics.z4p".
    EXPECT_TRUE(file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
        << file;
    gScene->RemoveActor(team);
  }
}

// A person who walked and stopped takes the step up again where it left it when it walks or runs
// next: a load keeps that phase; a stream from before the phase was saved starts from the beginning.
TEST_F(PersonBlocks, TheStepPhaseOfTheLastWalkOutlastsALoad) {
  struct Case {
    int version;
    bool keepsPhase;
  } const cases[] = {{int(EScene::kRunWalkPhaseVersion) - 1, false}, {int(EScene::kSaveStreamVersion), true}};
  // The version just before the phase was saved, and the current one. Writer and reader use the
  // same version, so both have to leave the field out or both include it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EPerson* person = Person();
    ASSERT_NE(person, nullptr);
    person->SetAnimation(BLString("walk"), false, false, false);
    // Moves the walk on by 0.4 seconds, so that there is a phase other than 0 to remember.
    person->mEntity->HandleAnimations(0.4f);
    const float phase = person->GetAnimationTime();
    ASSERT_GT(phase, 0.0f);
    // Leaving the walk is what stores its phase in mAnimationStart, so the save has to come after
    // this.
    person->SetAnimation(BLString("idle"), false, false, false);
    ASSERT_FLOAT_EQ(person->mAnimationStart, phase);
    WriteArchive("person.sav", false, c.version, [&](Archive& out) { EXPECT_TRUE(person->SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "person.sav", c.version));
    EPerson read;
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
    // -1 stands for no remembered phase, and the next run then begins at 0.
    EXPECT_FLOAT_EQ(read.mAnimationStart, c.keepsPhase ? phase : -1.0f);
    // Both run off; the loaded one in step with the saved one.
    person->SetAnimation(BLString("run"), false, false, false);
    read.SetAnimation(BLString("run"), false, false, false);
    ASSERT_NE(read.mAnimation, nullptr);
    EXPECT_EQ(read.mAnimation->GetEffectiveName(), "run");
    EXPECT_NEAR(person->GetAnimationTime(), phase, 1e-4f);
    EXPECT_NEAR(read.GetAnimationTime(), c.keepsPhase ? phase : 0.0f, 1e-4f);
    gScene->RemoveActor(person);
  }
}

// A running person's trace box reaches ahead of him; a load keeps the entity's accuracy and box
// (a stream from before they were saved sets them up afresh), and a damaged accuracy is refused.
TEST_F(PersonBlocks, TheEntitysTraceAccuracyAndBoxOutlastALoad) {
  // Lopsided on purpose of the check: 20 behind and 140 ahead along x, so a box set up afresh
  // would not pass for it.
  const VisBoundingBox_cl ahead(VisVector_cl(-20, -12, 0), VisVector_cl(140, 12, 180));
  struct Case {
    int version;
    bool keeps;
  } const cases[] = {{int(EScene::kPersonTraceBoxVersion) - 1, false}, {int(EScene::kSaveStreamVersion), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EPerson* person = Person();
    ASSERT_NE(person, nullptr);
    ASSERT_NE(person->mEntity, nullptr);
    person->mEntity->SetTraceAccuracy(2);
    person->mEntity->SetCustomTraceBBox(&ahead);
    WriteArchive("person.sav", false, c.version, [&](Archive& out) { EXPECT_TRUE(person->SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "person.sav", c.version));
    EPerson read;
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
    ASSERT_NE(read.mEntity, nullptr);
    VisBoundingBox_cl box;
    // The result tells whether the entity has a box of its own, and box is filled for the checks
    // below only where one was kept.
    EXPECT_EQ(read.mEntity->GetCustomTraceBBox(box), c.keeps);
    if (c.keeps) {
      EXPECT_EQ(read.mEntity->GetTraceAccuracy(), 2);
      EXPECT_EQ(box.m_vMin, ahead.m_vMin);
      EXPECT_EQ(box.m_vMax, ahead.m_vMax);
    }
    gScene->RemoveActor(person);
  }
  EPerson* person = Person();
  ASSERT_NE(person, nullptr);
  // The writer takes the value as it is, so a damaged stream can be made this way. The refusal is
  // expected from the reader.
  person->mEntity->SetTraceAccuracy(9);
  const int version = int(EScene::kSaveStreamVersion);
  WriteArchive("bad.sav", false, version, [&](Archive& out) { EXPECT_TRUE(person->SerializeTo(out)); });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "bad.sav", version));
  EPerson read;
  EXPECT_FALSE(read.SerializeFrom(in));
  EXPECT_TRUE(console.Mentions("trace accuracy 9")) << console.All();
  gScene->RemoveActor(person);
}

}  // namespace
