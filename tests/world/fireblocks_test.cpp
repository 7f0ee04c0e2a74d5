// The fire object's "FireObject" map block with its version gates, its save
// state, and its change record from host to client.
#include <gtest/gtest.h>

#include <string>

#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "tests/world/firefixture.h"
#include "world/efireobject.h"

namespace {

// Builds the actor's bytes that a map holds ahead of the fire block's own version number. The id
// given here is the one the reader names in its console messages, as in "?Fire object 7:", so a
// test can tell which fire was refused.
std::string FireActorPart(int id) {
  return U32(259) + I32(ACTOR_FIREOBJECT) + I32(id) + Wide16("fire") + F32(-1) + F32(-1) + F32(-1) + F32(1) +
         F32(1) + F32(1);
}

std::string Vec(float x, float y, float z) { return F32(x) + F32(y) + F32(z); }

class FireBlocks : public FireFixture {
 protected:
  // A new fire reads the bytes as its map block.
  bool Read(EFireObject& fire, const std::string& bytes) {
    BLFile* file = OpenBytes("fire.bin", bytes);
    if (file == nullptr) return false;
    // The result is kept in a variable so that the file is closed after a failed read as well.
    const bool ok = fire.ReadFromMap(file);
    BLFileSystem::Close(file);
    return ok;
  }
};

// Each version extends the layout before it: 257 adds the soot, 258 one small and one large
// emitter as name and offset, 259 puts the angles of both behind the two pairs, and 260 replaces
// the pairs by counted lists whose entries carry their own angles. 261 has a well-formed body, so
// only its number can be the cause of the refusal.
TEST_F(FireBlocks, VersionGatesFrom256To260) {
  // The part common to all the versions: position, inner radius 40, outer radius 90 and the
  // material's name.
  const std::string base = Vec(10, 20, 30) + F32(40) + F32(90) + Narrow8("Wood");
  // One entry of the counted lists of version 260: effect, offset, angles.
  const std::string emitter = Narrow8("fx_a") + Vec(1, 2, 3) + Vec(0, 0, 45);
  struct Case {
    uint32_t version;
    std::string body;
    bool read;
    float soot;
    int small, large;
  };
  const Case cases[] = {
      {256, base, true, 0.0f, 0, 0},
      {257, base + F32(0.5f), true, 0.5f, 0, 0},
      {258, base + F32(0.25f) + Narrow8("fx_a") + Vec(1, 2, 3) + Narrow8("") + Vec(4, 5, 6), true, 0.25f, 1, 0},
      {259, base + F32(0) + Narrow8("fx_a") + Vec(1, 2, 3) + Narrow8("fx_b") + Vec(4, 5, 6) + Vec(7, 8, 9) +
                Vec(0, 0, 90),
       true, 0.0f, 1, 1},
      {260, base + F32(0) + I32(2) + emitter + emitter + I32(1) + emitter, true, 0.0f, 2, 1},
      {261, base + F32(0) + I32(0) + I32(0), false, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // A new fire for each case, so that no emitter or soot of an earlier version is counted in a
    // later one.
    EFireObject fire;
    EXPECT_EQ(Read(fire, FireActorPart(7) + U32(c.version) + c.body), c.read);
    if (!c.read) {
      EXPECT_TRUE(console.Printed("?Fire object 7: block version 261 is newer than 260, which this reader knows"));
      // The position in the body is (10, 20, 30), so a fire still at the origin shows that the
      // reader stopped before the body.
      EXPECT_EQ(fire.GetFirePosition(), VisVector_cl(0, 0, 0)) << "nothing of a newer block is taken";
      continue;
    }
    EXPECT_EQ(fire.GetFirePosition(), VisVector_cl(10, 20, 30));
    EXPECT_FLOAT_EQ(fire.mInnerRadius, 40.0f);
    EXPECT_FLOAT_EQ(fire.mOuterRadius, 90.0f);
    EXPECT_EQ(fire.GetMaterial(), gScene->GetMaterial(BLString("Wood")));
    EXPECT_FLOAT_EQ(fire.mSmutIntensity, c.soot);
    ASSERT_EQ(int(fire.GetSmallEmitters().size()), c.small);
    ASSERT_EQ(int(fire.GetLargeEmitters().size()), c.large);
    if (c.small > 0) {
      EXPECT_EQ(fire.GetSmallEmitters()[0].mEffect, "fx_a");
      EXPECT_EQ(fire.GetSmallEmitters()[0].mOffset, VisVector_cl(1, 2, 3));
      // The angles depend on the version: 258 stores none and gives zeros, 259 takes (7, 8, 9)
      // from behind both emitters, and 260 takes (0, 0, 45) from the entry itself.
      EXPECT_EQ(fire.GetSmallEmitters()[0].mAngles, c.version >= 259 ? VisVector_cl(c.version == 259 ? 7 : 0,
                                                                                    c.version == 259 ? 8 : 0,
                                                                                    c.version == 259 ? 9 : 45)
                                                                       : VisVector_cl(0, 0, 0));
    }
    // The box reaches out by the inner radius, not the outer one: (10, 20, 30) less 40 on each
    // axis is (-30, -20, -10).
    EXPECT_EQ(fire.mBox.m_vMin, VisVector_cl(-30, -20, -10));
  }
}

TEST_F(FireBlocks, DamagedBlocksFailAndLeaveTheFire) {
  // A whole block of version 260 with two empty emitter lists. Its first 20 bytes are the position
  // (12) and the two radii (8), so the cut case ends just before the material's name, with both
  // radii already readable.
  const std::string good = Vec(10, 20, 30) + F32(40) + F32(90) + Narrow8("Wood") + F32(0) + I32(0) + I32(0);
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, 20)},
      {"an emitter count beyond its bound", Vec(10, 20, 30) + F32(40) + F32(90) + Narrow8("Wood") + F32(0) +
                                                I32(100000) + I32(0)},
      {"a radius that is no number", Vec(10, 20, 30) + F32(std::nanf("")) + F32(90) + Narrow8("Wood") + F32(0) +
                                         I32(0) + I32(0)},
      {"a negative radius", Vec(10, 20, 30) + F32(-4) + F32(90) + Narrow8("Wood") + F32(0) + I32(0) + I32(0)},
  };
  for (const Case& c : cases) {
    EFireObject fire;
    // These values differ from the 40 and 90 in the blocks, and the emitter is one that no block
    // names, so a reader that stored fields before the whole block had passed would be noticed.
    fire.SetOuterRadius(70);
    fire.SetInnerRadius(20);
    fire.AddSmallEmitter(BLString("kept"), VisVector_cl(), VisVector_cl());
    EXPECT_FALSE(Read(fire, FireActorPart(3) + U32(260) + c.body)) << c.what;
    EXPECT_FLOAT_EQ(fire.mInnerRadius, 20.0f) << c.what;
    EXPECT_EQ(fire.GetSmallEmitters().size(), 1u) << c.what;
    EXPECT_TRUE(console.Mentions("?Fire object 3:")) << c.what;
  }
}

TEST_F(FireBlocks, TheMapKeepsTheMaterialAndTheSaveTheNameAskedFor) {
  // No material is called "Nothing", so the fire works with "Standard" while it remembers the name
  // asked for. The two formats differ in which of these names they write.
  EFireObject* fire = MakeFire("Nothing", VisVector_cl(5, 6, 7), 30, 80);
  fire->AddSmallEmitter(BLString("fx_small"), VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 90));
  fire->AddLargeEmitter(BLString("fx_large"), VisVector_cl(0, 0, 20), VisVector_cl());
  BLFile* file = fs()->Open(u"out.bin", BLFM_WRITE);
  ASSERT_TRUE(fire->WriteToMap(file));
  BLFileSystem::Close(file);
  const std::string written = Get("out.bin");
  EXPECT_NE(written.find(Narrow8("Standard")), std::string::npos) << "the material's own name";
  EFireObject read;
  ASSERT_TRUE(Read(read, written));
  EXPECT_EQ(read.GetMaterialName(), "Standard");
  EXPECT_EQ(read.GetSmallEmitters().size(), 1u);
  EXPECT_EQ(read.GetLargeEmitters()[0].mEffect, "fx_large");
  // The save keeps the name asked for.
  MemoryArchive stream;
  // The version is set before writing, and the same stream then serves for reading back.
  stream.SetVersion(280);
  ASSERT_TRUE(fire->SerializeTo(stream));
  EFireObject loaded;
  ASSERT_TRUE(loaded.SerializeFrom(stream));
  EXPECT_EQ(loaded.GetMaterialName(), "Nothing");
  EXPECT_EQ(loaded.GetMaterial(), gScene->GetMaterial(BLString("Standard")));
}

// The fields are set to values a new fire does not have, so each one found after loading must have
// come from the save.
TEST_F(FireBlocks, TheSaveStateBringsTheFireBack) {
  EFireObject* fire = MakeFire("Wood", VisVector_cl(100, 200, 0), 30, 90);
  fire->AddSmallEmitter(BLString("fx_small"), VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 90));
  FakeMission::Run();
  fire->Burn();
  fire->mTemperature = 321.0f;
  fire->mHeatInput = -4.0f;
  fire->mEnergy = 0.75f;
  fire->mExploded = true;
  fire->mInside = true;
  fire->mStarter = 12;
  fire->mFireChildId = 4;
  fire->SetSmutIntensity(0.4f);
  fire->SetSmutTexture(BLString("grey.dds"));
  ASSERT_TRUE(fire->mRegistered);
  ASSERT_EQ(fire->GetSmallState(), EFireObject::kRunning);
  const std::string name = "save.bin";
  WriteArchive(name, false, 280, [fire](Archive& a) { EXPECT_TRUE(fire->SerializeTo(a)); });
  // The id is read before the removal, and the old pointer is not used after it. The new fire is
  // created under the same id.
  const int id = fire->mID;
  gScene->RemoveActor(fire);
  // With the list empty here, the count of 1 after loading can only be the loaded fire.
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 0);

  EFireObject* read = static_cast<EFireObject*>(gScene->CreateActor(ACTOR_FIREOBJECT, id, false));
  // The fire enters the scene before its state is read; the read itself then has to put it into
  // the burning list and the grid.
  ASSERT_NE(gScene->InsertActor(read, false), nullptr);
  Archive in;
  ASSERT_TRUE(OpenArchive(in, name, 280));
  ASSERT_TRUE(read->SerializeFrom(in));
  EXPECT_EQ(read->GetFirePosition(), VisVector_cl(100, 200, 0));
  EXPECT_FLOAT_EQ(read->mTemperature, 321.0f);
  EXPECT_FLOAT_EQ(read->mHeatInput, -4.0f);
  EXPECT_FLOAT_EQ(read->mEnergy, 0.75f);
  EXPECT_TRUE(read->mBurning);
  EXPECT_TRUE(read->mExploded);
  EXPECT_TRUE(read->mInside);
  EXPECT_EQ(read->mStarter, 12);
  EXPECT_EQ(read->mFireChildId, 4);
  EXPECT_FLOAT_EQ(read->mSmutIntensity, 0.4f);
  EXPECT_FLOAT_EQ(read->mSmutTarget, 0.4f) << "the target saved";
  EXPECT_EQ(read->mSmutTexture, "grey.dds");
  EXPECT_TRUE(read->mRegistered) << "a registered fire joins the list again";
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 1);
  ASSERT_EQ(read->GetSmallEmitters().size(), 1u);
  EXPECT_EQ(read->GetSmallState(), EFireObject::kRunning);
  EXPECT_NE(read->GetSmallEmitters()[0].mInstance, nullptr) << "the running effect is made again";
  EXPECT_EQ(gScene->GetSceneGrid().GetActorsNearActor(MakeFire("Wood", VisVector_cl(100, 200, 0)), 10,
                                                      ACTOR_FIREOBJECT),
            true)
      << "filed in the grid again";
}

TEST_F(FireBlocks, DamagedSaveStatesFail) {
  EFireObject* fire = MakeFire("Wood");
  fire->AddSmallEmitter(BLString("fx_small"), VisVector_cl(), VisVector_cl());
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(fire->SerializeTo(stream));
  // The archive counts its size in bits, so the buffer is rounded up to whole bytes: 13 bits need
  // (13 + 7) / 8 = 2 bytes.
  std::vector<uint8_t> bits((stream.GetSize() + 7) / 8);
  stream.GetData(bits.data());
  // Cut in the middle: the read fails.
  MemoryArchive cut;
  cut.SetVersion(280);
  // The length is given in bits too: of 100 bytes, 800 bits, the cut archive holds 400.
  cut.SetData(bits.data(), int(bits.size() * 8 / 2));
  EFireObject read;
  read.SetOuterRadius(333);
  EXPECT_FALSE(read.SerializeFrom(cut));
  EXPECT_FLOAT_EQ(read.mOuterRadius, 333.0f) << "the fire is left as it was";
}

// The change record: mode 0 rates a change, mode 1 sends it; the client
// applies what came.
class FireDelta : public FireFixture {
 protected:
  void SetUp() override {
    FireFixture::SetUp();
    // A fatal failure inside the base SetUp only leaves that function, so it is asked for here
    // before the scene is used.
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 3;
    // The dictionary is a single shared instance; strings entered by an earlier test would
    // otherwise still be in it.
    StreamStringDictionary::GetInstance()->Clear();
    // Host and client are two fires of one scene. The tests carry the record by hand from the
    // one's WriteNetUpdate to the other's ReadNetUpdate.
    host = MakeFire("Dry");
    client = MakeFire("Dry", VisVector_cl(500, 0, 0));
    // Only the host gets a soot grid, of 2 by 2 cells. The client stays without one, which the
    // rating test uses for its last case.
    uint8_t cells[4 * EFireObject::kSmutCellBytes] = {};
    host->SetSmutGrid(cells, 2, 2);
  }
  // Takes the copy that WriteNetUpdate compares the host with. It has to be made after the
  // starting values are set and before the change, or the change is not seen.
  void Twin() { gScene->CreateStateCopy(host); }
  EFireObject* host = nullptr;
  EFireObject* client = nullptr;
};

// A temperature counts when it passes a mark, not by how far it moves: 200 to 380 passes 360 and
// rates 1, 380 to 396 passes none and rates 0, 396 to 400.5 passes 400 and rates 1.
TEST_F(FireDelta, ChangesAreRatedByTheirWeight) {
  struct Case {
    const char* what;
    void (*before)(EFireObject*);
    void (*change)(EFireObject*);
    int rating;
  };
  // Dry's maximum temperature is 400: the marks lie at 0, 360 and 400.
  const Case cases[] = {
      {"nothing", [](EFireObject*) {}, [](EFireObject*) {}, 0},
      {"0.5 to 0.95 of maxtemp while burning", [](EFireObject* f) { f->mBurning = true, f->mTemperature = 200; },
       [](EFireObject* f) { f->mTemperature = 380; }, 1},
      {"0.95 to 0.99 of maxtemp", [](EFireObject* f) { f->mBurning = true, f->mTemperature = 380; },
       [](EFireObject* f) { f->mTemperature = 396; }, 0},
      {"to maxtemp", [](EFireObject* f) { f->mBurning = true, f->mTemperature = 396; },
       [](EFireObject* f) { f->mTemperature = 400.5f; }, 1},
      {"temperature while not burning", [](EFireObject*) {}, [](EFireObject* f) { f->mTemperature = 380; }, 0},
      {"energy spent", [](EFireObject*) {}, [](EFireObject* f) { f->mEnergy = 0; }, 2},
      {"energy less", [](EFireObject*) {}, [](EFireObject* f) { f->mEnergy = 0.5f; }, 0},
      {"burning", [](EFireObject*) {}, [](EFireObject* f) { f->mBurning = true; }, 2},
      {"inactive", [](EFireObject*) {}, [](EFireObject* f) { f->mActive = false; }, 2},
      {"soot by 0.03", [](EFireObject*) {}, [](EFireObject* f) { f->SetSmutIntensity(0.03f); }, 1},
      {"soot by 0.3", [](EFireObject*) {}, [](EFireObject* f) { f->SetSmutIntensity(0.3f); }, 2},
      {"material", [](EFireObject*) {}, [](EFireObject* f) { f->SetMaterial(BLString("Wood")); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before(host);
    Twin();
    c.change(host);
    // Mode 0 only rates, so no stream is needed.
    EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), c.rating);
    // All cases share one host, so what they changed is put back by hand. The next case takes a
    // new twin afterwards, so these resets do not count as changes. A new case that touches
    // another field must reset it here too.
    host->mBurning = false;
    host->mActive = true;
    host->mEnergy = 1;
    host->mTemperature = 0;
    host->SetMaterial(BLString("Dry"));
    host->SetSmutIntensity(0);
  }
  // Without a soot mesh the soot is not sent.
  client->SetSmutIntensity(0.5f);
  // The difference of 0.4 would be more than the 0.3 that rates 2 on the host; without a grid it
  // rates 0.
  gScene->CreateStateCopy(client);
  client->mSmutIntensity = 0.9f;
  EXPECT_EQ(client->WriteNetUpdate(nullptr, 0), 0);
}

TEST_F(FireDelta, TheHostsChangesReachTheClient) {
  Twin();
  // The field is written directly instead of calling Burn, so the record alone has to bring the
  // client into the burning list.
  host->mBurning = true;
  host->mTemperature = 390.0f;
  host->mEnergy = 0.0f;
  host->SetSmutIntensity(0.5f);
  host->SetMaterial(BLString("Wood"));
  MemoryArchive stream;
  // In mode 1 the result is not the weight: spent energy alone rates 2 in mode 0, yet this call
  // returns 1.
  EXPECT_EQ(host->WriteNetUpdate(&stream, 1), 1);
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0) << "the twin took what was sent";
  client->ReadNetUpdate(&stream);
  EXPECT_TRUE(client->mBurning);
  EXPECT_TRUE(client->mRegistered) << "turning burning joins the list";
  EXPECT_FLOAT_EQ(client->mTemperature, 390.0f);
  EXPECT_FLOAT_EQ(client->mEnergy, 0.0f);
  // The soot arrives as the client's target value.
  EXPECT_FLOAT_EQ(client->mSmutTarget, 0.5f);
  EXPECT_EQ(client->GetMaterial(), gScene->GetMaterial(BLString("Wood")));
  // Turning inactive fades the client's groups.
  client->StartSmall();
  host->mActive = false;
  // A stream of its own, so that the client reads just the second record.
  MemoryArchive second;
  EXPECT_EQ(host->WriteNetUpdate(&second, 1), 1);
  client->ReadNetUpdate(&second);
  EXPECT_FALSE(client->mActive);
  // The small group was started by hand above, so there is a running one for the inactive flag to
  // fade.
  EXPECT_EQ(client->GetSmallState(), EFireObject::kFading);
}

TEST_F(FireDelta, ANumberThatIsNoNumberIsRefused) {
  Twin();
  host->mBurning = true;
  host->mTemperature = 390.0f;
  MemoryArchive stream;
  ASSERT_EQ(host->WriteNetUpdate(&stream, 1), 1);
  // The same record with the temperature replaced by a NaN: the actor's three
  // items, then the temperature's flag byte and value.
  MemoryArchive forged;
  forged.Write(false);
  forged.Write(false);
  forged.Write(false);
  forged.Write(static_cast<unsigned char>(1));
  forged.Write(std::nanf(""));
  // A value found neither in the host nor in the forged record, so it can only remain if the NaN
  // was not stored.
  client->mTemperature = 12.0f;
  client->ReadNetUpdate(&forged);
  EXPECT_FLOAT_EQ(client->mTemperature, 12.0f);
  EXPECT_TRUE(console.Mentions("temperature is no number"));
}

}  // namespace
