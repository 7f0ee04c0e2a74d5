// The fire's emitter groups with real particle effects, the choice of the
// groups by the temperature, the wait of an inactive fire, the soot strip
// and its mesh on the bundled box, and the prints objects lay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "tests/world/objectfixture.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/egroundprint.h"
#include "world/material.h"

namespace {

// Cells (column, row) of the strip over a grid.
std::vector<std::pair<int, int>> Strip(int columns, int rows) {
  std::vector<std::pair<int, int>> out;
  // The order holds cell indexes counted row by row: with 3 columns, index 5 becomes column 5 % 3
  // = 2 and row 5 / 3 = 1.
  for (int cell : EFireObject::SmutStripOrder(columns, rows)) out.emplace_back(cell % columns, cell / columns);
  return out;
}

TEST(SmutStrip, RowsJoinedByRepeatedCells) {
  using P = std::pair<int, int>;
  // A strip zigzags between two rows, column by column, and ends with its last cell repeated: the
  // indexes are 0, 3, 1, 4, 2, 5, 5.
  EXPECT_EQ(Strip(3, 2), (std::vector<P>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 1}}));
  // Between the bands (1, 1) and (0, 1) are repeated. Triangles with two equal corners have no
  // area, so the strip gets back to the first column without drawing anything.
  EXPECT_EQ(Strip(2, 3), (std::vector<P>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 2}, {1, 1},
                                         {1, 2}, {1, 2}}));
  // Each pair of neighbouring rows takes two entries per column and two for the joint, less one at
  // the very end: 3 x 2 gives 2 * 4 - 1 = 7, and 2 x 3 gives 4 * 3 - 1 = 11.
  for (auto [columns, rows] : {std::pair{3, 2}, {2, 3}, {5, 4}, {1, 2}})
    EXPECT_EQ(int(EFireObject::SmutStripOrder(columns, rows).size()), (2 * rows - 2) * (columns + 1) - 1);
  EXPECT_TRUE(EFireObject::SmutStripOrder(4, 1).empty()) << "one row makes no strip";
}

// Runs fires against the real particle manager with a fixed time step, so the tests decide by a
// number of frames whether particles are still alive.
class FireEffects : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    // A short burst that dies out within a second.
    Put("base/Emitters/fx_burn.xml",
        "<?xml version=\"1.0\" ?>\n<effect version=\"0.1\">\n<layer><birthrate value=\"100\"/>"
        "<lifetime time=\"0.3\" variation=\"0\"/><Type Type=\"1\"/></layer></effect>\n");
    particles = ParticleManager::GetInstance();
    // Each update then advances 0.05: five frames make 0.25, within the particle lifetime of 0.3,
    // and twenty make 1.0, well past it.
    particles->SetFrameStepOverride(0.05f);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when the pointer may still be null. The override is
    // taken back because the manager is a shared instance and would carry it into later tests.
    if (particles != nullptr) particles->SetFrameStepOverride(-1.0f);
    ObjectEngineFixture::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) particles->Update();
  }
  // A fire with one emitter in each group. Its quarter turn maps the x axis to y, so the small
  // emitter's offset (10, 0, 5) ends up at (100, 10, 5); the large one lies on the axis of the
  // turn and stays above the fire.
  EFireObject* Fire() {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->SetMaterial(BLString("Wood"));
    fire->SetPosition(VisVector_cl(100, 0, 0), VisMath_cl::EulerToMatrix(90, 0, 0));
    fire->AddSmallEmitter(BLString("fx_burn"), VisVector_cl(10, 0, 5), VisVector_cl(0, 0, 0));
    fire->AddLargeEmitter(BLString("fx_burn"), VisVector_cl(0, 0, 20), VisVector_cl(0, 0, 0));
    return fire;
  }
  ParticleManager* particles = nullptr;
};

// Takes the small group through its whole cycle: stopped, running, fading, running again, fading,
// stopped.
TEST_F(FireEffects, GroupsStartFadeAndStop) {
  EFireObject* fire = Fire();
  EXPECT_TRUE(particles->IsParticleEffectLoaded("fx_burn")) << "loaded when the emitter is added";
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kStopped);
  fire->StartSmall();
  ASSERT_EQ(fire->GetSmallState(), EFireObject::kRunning);
  ParticleEffect* instance = fire->GetSmallEmitters()[0].mInstance;
  ASSERT_NE(instance, nullptr);
  // Placed at the fire plus its rotation applied to the offset.
  EXPECT_NEAR(instance->GetPosition().x, 100.0f, 1e-3f);
  EXPECT_NEAR(instance->GetPosition().y, 10.0f, 1e-3f);
  Frames(5);
  ASSERT_GT(fire->GetParticleCount(), 0);
  // Fading pauses the effects, so no new particles are born, but the instances stay until the old
  // particles are gone.
  fire->FadeSmall();
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kFading);
  EXPECT_TRUE(instance->IsPaused());
  fire->FadeSmall();
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kFading) << "particles left: it stays fading";
  fire->StartSmall();
  EXPECT_EQ(fire->GetSmallEmitters()[0].mInstance, instance) << "a start resumes the same instances";
  EXPECT_FALSE(instance->IsPaused());
  fire->FadeSmall();
  Frames(20);
  EXPECT_EQ(fire->GetParticleCount(), 0);
  // The group does not stop by itself when the last particle dies; it takes another fade call to
  // notice the count of zero and let go of the instances. The local pointer must not be used after
  // this.
  fire->FadeSmall();
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kStopped);
  EXPECT_EQ(fire->GetSmallEmitters()[0].mInstance, nullptr);
  // A moved fire takes its running effects along.
  fire->StartLarge();
  // The new rotation is the identity, so the offset is simply added and the position can be
  // compared exactly.
  fire->SetPosition(VisVector_cl(0, 500, 0), VisMatrix3x3_cl());
  EXPECT_EQ(fire->GetLargeEmitters()[0].mInstance->GetPosition(), VisVector_cl(0, 500, 20));
  // Unlike a fade, this ends the group in one call, without waiting for particles.
  fire->StopLarge();
  EXPECT_EQ(fire->GetLargeState(), EFireObject::kStopped);
}

TEST_F(FireEffects, AnAddedEmitterRestartsItsRunningGroup) {
  EFireObject* fire = Fire();
  fire->StartSmall();
  ParticleEffect* first = fire->GetSmallEmitters()[0].mInstance;
  fire->AddSmallEmitter(BLString("fx_burn"), VisVector_cl(), VisVector_cl());
  ASSERT_EQ(fire->GetSmallEmitters().size(), 2u);
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kRunning);
  EXPECT_EQ(fire->GetSmallEmitters()[0].mInstance, first) << "kept, paused and resumed";
  EXPECT_FALSE(first->IsPaused());
  EXPECT_NE(fire->GetSmallEmitters()[1].mInstance, nullptr);
  fire->RemoveSmallEmitter(0);
  // The same index again: after the first removal the second record has moved down to 0.
  fire->RemoveSmallEmitter(0);
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kStopped) << "a group without emitters";
}

// The editor's entry services: the index of an added record (none past the group's limit),
// removal answered by whether the record was there, the records by group and index, and the
// running effects placed anew after their offsets changed.
TEST_F(FireEffects, EntriesAreAnsweredByIndexAndPlacedAnew) {
  EFireObject* fire = Fire();
  // Fire() has already put one record in each group, so the new ones get index 1.
  EXPECT_EQ(fire->AddSmallEmitter(BLString("fx_burn"), VisVector_cl(), VisVector_cl()), 1);
  EXPECT_EQ(fire->AddLargeEmitter(BLString("fx_burn"), VisVector_cl(), VisVector_cl()), 1);
  const struct {
    int group, index;
    bool found;
  } lookups[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 1, true}, {0, -1, false}, {2, 0, false}};
  for (const auto& l : lookups)
    EXPECT_EQ(fire->GetEmitter(l.group, l.index) != nullptr, l.found) << l.group << " " << l.index;
  // The stored record itself is handed out, not a copy, which is why writing to its offset further
  // down changes the fire.
  EXPECT_EQ(fire->GetEmitter(1, 0), &fire->GetLargeEmitters()[0]);
  EXPECT_FALSE(fire->RemoveSmallEmitter(2));
  EXPECT_FALSE(fire->RemoveLargeEmitter(-1));
  EXPECT_TRUE(fire->RemoveSmallEmitter(1));
  ASSERT_EQ(fire->GetSmallEmitters().size(), 1u);
  // A running effect stays where it was until the fire places its effects.
  fire->StartSmall();
  ParticleEffect* instance = fire->GetSmallEmitters()[0].mInstance;
  ASSERT_NE(instance, nullptr);
  const VisVector_cl before = instance->GetPosition();
  fire->GetEmitter(0, 0)->mOffset = VisVector_cl(10, 0, 55);
  EXPECT_EQ(instance->GetPosition(), before);
  fire->PlaceEmitters();
  // The fire stands at height 0 and is turned about the vertical axis only, so the effect's height
  // equals the new offset's 55.
  EXPECT_NEAR(instance->GetPosition().z, 55.0f, 1e-3f);
  // A full group refuses the next record.
  while (int(fire->GetLargeEmitters().size()) < EFireObject::kMaxEmitters)
    fire->AddLargeEmitter(BLString("fx_burn"), VisVector_cl(), VisVector_cl());
  // At the limit the answer is -1 instead of an index, so a caller has to check it before using
  // it.
  EXPECT_EQ(fire->AddLargeEmitter(BLString("fx_burn"), VisVector_cl(), VisVector_cl()), -1);
}

// First matching rule: the large fire from 0.9 of maxtemp, only the large one
// at maxtemp, the large one dying out below 0.9.
TEST_F(FireEffects, TheTemperatureChoosesTheGroups) {
  EFireObject* fire = Fire();
  const float m = fire->GetMaterial()->mMaxTemperature;
  struct Step {
    float temperature;
    int small, large;
  };
  // The rows depend on their order, since each starts from the states the previous one left. At
  // 0.5 of the maximum the large group is stopped in the first row because it never ran, but
  // fading in the last because it was running just before.
  const Step steps[] = {
      {0.5f * m, EFireObject::kRunning, EFireObject::kStopped},
      {0.9f * m, EFireObject::kRunning, EFireObject::kRunning},
      {m, EFireObject::kFading, EFireObject::kRunning},
      {0.95f * m, EFireObject::kRunning, EFireObject::kRunning},
      {0.5f * m, EFireObject::kRunning, EFireObject::kFading},
  };
  for (const Step& s : steps) {
    fire->mTemperature = s.temperature;
    // Called once per row, so a group that has just begun to die out is seen as fading and not yet
    // as stopped.
    fire->UpdateEffects();
    EXPECT_EQ(fire->GetSmallState(), s.small) << s.temperature;
    EXPECT_EQ(fire->GetLargeState(), s.large) << s.temperature;
  }
}

TEST_F(FireEffects, AnInactiveFireWaitsForItsLastParticles) {
  EFireObject* fire = Fire();
  // Puts the fire on the scene's list of burning fires; the rest of the test is about when it
  // leaves that list.
  fire->AddEnergy(-1.0f, 1.0f, nullptr);
  ASSERT_TRUE(fire->mRegistered);
  fire->StartSmall();
  Frames(5);
  // Burned out: the groups fade and the fire turns inactive.
  fire->FadeSmall();
  fire->mActive = false;
  fire->Think();
  EXPECT_TRUE(fire->mRegistered) << "particles are left";
  Frames(20);
  // With no particles left, this run stops the groups and marks the effects finished, but the fire
  // stays registered until one more run.
  fire->Think();
  EXPECT_TRUE(fire->mEffectsFinished);
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kStopped);
  EXPECT_TRUE(fire->mRegistered);
  fire->Think();
  EXPECT_FALSE(fire->mRegistered) << "it leaves the list on the run after";
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 0);
  fire->Activate();
  EXPECT_TRUE(fire->mActive);
}

// The bundled box's fire child carries a soot patch of 3 x 2 cells before its
// front face.
TEST_F(FireEffects, TheSootMeshFollowsTheSootLevelInSteps) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(200, 300, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->mFireChildren.GetCount(), 1);
  EFireObject* fire = box->mFireChildren[0];
  ASSERT_TRUE(fire->HasSmutGrid());
  EXPECT_EQ(fire->mSmutColumns, 3);
  EXPECT_EQ(fire->mSmutRows, 2);
  EXPECT_EQ(fire->mSmutTexture, "dummysmut.tga");
  EXPECT_EQ(fire->mSmutPosition, VisVector_cl(200, 300, 0)) << "the owner's transform";
  // The target takes the new value at once, while the shown level stays at 0 until the difference
  // reaches a step.
  fire->SetSmutIntensity(0.01f);
  EXPECT_FLOAT_EQ(fire->mSmutTarget, 0.01f);
  EXPECT_EQ(fire->GetSmutObject(), nullptr) << "below a step of 0.02: no mesh";
  fire->SetSmutIntensity(0.03f);
  ASSERT_NE(fire->GetSmutObject(), nullptr);
  VisMeshBuffer_cl* buffer = fire->GetSmutBuffer();
  // Seven vertices for six cells: the strip of a 3 x 2 grid repeats its last cell.
  ASSERT_EQ(buffer->GetVertexCount(), 7);
  EXPECT_EQ(buffer->GetPrimitiveType(), VIS_MB_TRIANGLESTRIP);
  EXPECT_EQ(fire->GetSmutObject()->GetOrder(), 32);
  EXPECT_EQ(fire->GetSmutObject()->GetSubOrder(), -1000);
  // A vertex takes 36 bytes: the position at 0, the normal at 12, the texture coordinates at 24
  // and four colour bytes from 32, with alpha at 35. Adding 36 therefore reaches the second
  // vertex.
  const uint8_t* v = buffer->GetVertexData().data();
  float position[3], normal[3], uv[2];
  // The second vertex is cell (0, 1): the top left of the box's front.
  std::memcpy(position, v + 36, 12);
  std::memcpy(normal, v + 36 + 12, 12);
  std::memcpy(uv, v + 36 + 24, 8);
  // Vertices are relative to the owner, so the box's place (200, 300, 0) does not appear in them,
  // whereas the visibility box below is in world coordinates.
  EXPECT_EQ(VisVector_cl(position[0], position[1], position[2]), VisVector_cl(-50, -51, 100));
  EXPECT_EQ(VisVector_cl(normal[0], normal[1], normal[2]), VisVector_cl(0, -1, 0));
  EXPECT_FLOAT_EQ(uv[1], 0.0f);
  EXPECT_EQ(v[32], 255);
  // 0.03 * 255 is 7.65, which is cut to 7 and not rounded to 8.
  EXPECT_EQ(v[35], 7) << "alpha = 0.03 x 255, truncated";
  EXPECT_NE(fire->GetSmutObject()->GetVisibleBitmask(), 0u);
  // The visibility box lies around the grid at the owner's place.
  const VisBoundingBox_cl& box3 = fire->GetSmutObject()->GetVisibilityBoundingBox();
  EXPECT_NEAR(box3.GetCenter().x, 200.0f, 1e-3f);
  EXPECT_NEAR(box3.GetCenter().y, 300.0f - 51.0f, 1e-3f);
  fire->SetSmutIntensity(0.04f);
  EXPECT_EQ(v[35], 7) << "less than 0.02 from the shown level: nothing is rewritten";
  fire->SetSmutIntensity(0.0f);
  // The step from the shown 0.03 down to 0 is large enough for a rewrite, and the data is fetched
  // from the buffer again after it.
  EXPECT_EQ(buffer->GetVertexData()[35], 0);
  EXPECT_EQ(fire->GetSmutObject()->GetVisibleBitmask(), 0u) << "alpha 0 hides it";
  // Hiding the owner hides the soot.
  fire->SetSmutIntensity(0.5f);
  box->Hide();
  EXPECT_EQ(fire->GetSmutObject()->GetVisibleBitmask(), 0u);
  box->Show();
  EXPECT_NE(fire->GetSmutObject()->GetVisibleBitmask(), 0u);
}

TEST_F(FireEffects, ADamagedSootGridIsRefused) {
  EFireObject* fire = Fire();
  std::vector<uint8_t> cells(4 * EFireObject::kSmutCellBytes, 0);
  const float bad = std::nanf("");
  // Byte 16 of cell 2 belongs to a value the reader uses. One such value refuses the whole grid,
  // not just its cell.
  std::memcpy(cells.data() + 2 * EFireObject::kSmutCellBytes + 16, &bad, 4);
  fire->SetSmutGrid(cells.data(), 2, 2);
  EXPECT_FALSE(fire->HasSmutGrid());
  EXPECT_TRUE(console.Mentions("soot cell 2 holds a value that is no number"));
  // The padding between the values is not read.
  std::vector<uint8_t> padded(4 * EFireObject::kSmutCellBytes, 0);
  // The same bad number at byte 12 falls into the padding, so this grid is accepted.
  std::memcpy(padded.data() + 12, &bad, 4);
  fire->SetSmutGrid(padded.data(), 2, 2);
  EXPECT_TRUE(fire->HasSmutGrid());
}

TEST_F(FireEffects, PersonsLayFootstepsAndVehiclesTyreTracks) {
  EGenericObject* person = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", VisVector_cl(0, 0, 0));
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", VisVector_cl(1000, 0, 0));
  ASSERT_TRUE(person != nullptr && car != nullptr);
  // The prints reach 64 to either side although the distance given is 200 and the direction has
  // length 3: a footstep has a fixed size, and the direction only turns it.
  person->LayPrint(VisVector_cl(0, 0, 0), VisVector_cl(0, 3, 0), 200);
  person->LayPrint(VisVector_cl(0, 200, 0), VisVector_cl(0, 3, 0), 200);
  car->LayPrint(VisVector_cl(1000, 0, 0), VisVector_cl(1, 0, 0), 300);
  ASSERT_EQ(gScene->mPrints.GetCount(), 3);
  const EGroundPrint* first = gScene->mPrints[0];
  const EGroundPrint* second = gScene->mPrints[1];
  const EGroundPrint* track = gScene->mPrints[2];
  EXPECT_EQ(first->mTexture, "footsteps.tga");
  EXPECT_FLOAT_EQ(first->mVertices[0].y, -64.0f) << "from 64 behind";
  EXPECT_FLOAT_EQ(first->mVertices[3].y, 64.0f) << "to 64 ahead";
  EXPECT_NE(first->mVertices[0].v, second->mVertices[0].v) << "the feet alternate";
  EXPECT_EQ(track->mTexture, "skidmarks.tga");
  // The track covers its distance of 300 around x = 1000, from 850 to 1150.
  EXPECT_FLOAT_EQ(track->mVertices[0].x, 850.0f) << "over the distance moved, centred";
  EXPECT_FLOAT_EQ(track->mVertices[3].x, 1150.0f);
  EXPECT_FLOAT_EQ(track->mVertices[0].v, 0.0f);
  EXPECT_FLOAT_EQ(track->mLifetime, 10.0f);
  // Ground without the footprint flag keeps no print, and only follows.
  person->mTrackPosition.Set(-1000, 0, 0);
  person->LeaveTrack(VisVector_cl(0, 1, 0), VisVector_cl(0, 400, 0));
  EXPECT_EQ(gScene->mPrints.GetCount(), 3);
  EXPECT_EQ(person->mTrackPosition, VisVector_cl(0, 400, 0));
}

}  // namespace
