// Particle layers: emission, motion, meshes and the state blob of their effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/registrations/renderregistrations.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/visparticlequads.h"
#include "gfx/particleeffect.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// Runs live particle effects frame by frame and checks their particles, their meshes and the bytes
// of their saved state. A test writes a small effect file, has the manager create the effect by
// name, starts it and calls Update, each call standing for 0.05 seconds, so frame counts serve as
// time. State tests write an effect into a blob, read it into a second effect of the same template
// and compare the blobs of both. The last tests watch the order in which the manager destroys
// effects to learn the order in which it updates them. Effects left over are cleared in the
// fixture's teardown.
int Alive(const ParticleLayer* l) {
  int n = 0;
  for (int i = 0; i < l->GetDesc().maxParticles; ++i)
    if (l->GetParticle(i).alive) ++n;
  return n;
}

class ParticleLayerTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    particles = ParticleManager::GetInstance();
    particles->SetBaseDirectory("save:");
    // With the camera at x = -1000 looking along +x, effects near the origin lie in front of it
    // and their sprites stand in a plane of constant x, which the mesh test relies on.
    Vision::Camera.SetPosition(VisVector_cl(-1000, 0, 0));
    Vision::Camera.SetRotationMatrix(VisMatrix3x3_cl());  // looking along +x
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a fatal failure in SetUp. The pointer is then still
    // null, as SetUp returned before fetching the manager.
    if (particles != nullptr) {
      particles->Clear();
      particles->SetBaseDirectory("mod:Emitters/");
    }
    GfxFixture::TearDown();
  }
  // A started effect of one layer with the given elements.
  ParticleEffect* Layer(const std::string& name, const std::string& elements) {
    // The file has to exist before CreateEffect, which looks the name up in the base directory.
    // Tests that make several effects number the names, so that each case has a file of its own.
    Put("save/" + name + ".xml", "<effect version=\"0.1\"><layer>" + elements + "</layer></effect>");
    ParticleEffect* e = particles->CreateEffect(name.c_str());
    e->Start();
    return e;
  }
  std::vector<uint8_t> Blob(const ParticleEffect* e) {
    std::vector<uint8_t> buffer(1 << 20);
    const int n = e->WriteState(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_GT(n, 0);
    // WriteState returns -1 when the state does not fit. Without the max, that would turn into a
    // huge size_t and resize would throw instead of letting the test report the failure.
    buffer.resize(static_cast<size_t>(std::max(n, 0)));
    return buffer;
  }
  ParticleManager* particles = nullptr;
};

TEST_F(ParticleLayerTest, TheAccumulatorEmitsOneParticlePerWholeUnit) {
  // 100 per second times 0.05 gives 5 units a frame. The fixed life of 10 seconds keeps any
  // particle from expiring in between, so the number alive equals the number emitted.
  ParticleEffect* e = Layer("rate", "<birthrate value=\"100\"/><maxparticles count=\"50\"/>"
                                    "<lifetime time=\"10\" variation=\"0\"/>");
  ParticleLayer* l = e->GetLayer(0);
  e->Update();  // dt 0.05: 5 units
  EXPECT_EQ(Alive(l), 5);
  e->Update();
  EXPECT_EQ(Alive(l), 10);
  // The same 5 units meet only 3 free slots. The two units left over must not pile up, or a later
  // free slot would be met by a burst of stored emissions.
  ParticleEffect* small = Layer("small", "<birthrate value=\"100\"/><maxparticles count=\"3\"/>"
                                       "<lifetime time=\"10\" variation=\"0\"/>");
  small->Update();
  EXPECT_EQ(Alive(small->GetLayer(0)), 3);
  EXPECT_LE(small->GetLayer(0)->GetAccumulator(), 1.0f) << "what is left above 1 is dropped";
}

TEST_F(ParticleLayerTest, ABurstEmitsItsMaximumOnceAndEnds) {
  // 1000 per second gives 50 units a frame, enough for the whole maximum in one. The particles
  // live 1 second, or 20 frames, so a limit of 60 frames leaves ample time to end and still stops
  // a layer that never does.
  ParticleEffect* e = Layer("burst", "<birthrate value=\"1000\"/><maxparticles count=\"50\"/>"
                                     "<lifetime time=\"1\" variation=\"0\"/><Type Type=\"0\"/>");
  int most = 0;
  for (int i = 0; i < 60 && !e->HasEnded(); ++i) {
    e->Update();
    most = std::max(most, Alive(e->GetLayer(0)));
  }
  EXPECT_EQ(most, 50);
  EXPECT_TRUE(e->HasEnded());
  EXPECT_TRUE(e->GetLayer(0)->IsStopped());
  EXPECT_FALSE(e->GetLayer(0)->IsVisible());

  // At 0.1 per second a frame adds 0.005, so the first particle comes after about 200 frames and
  // dies some 40 frames later. The layer must end there, with 1 of its 50 emitted; the next whole
  // unit would need about 400 frames.
  ParticleEffect* slow = Layer("slow", "<birthrate value=\"0.1\"/><maxparticles count=\"50\"/>"
                                       "<lifetime time=\"2\" variation=\"0\"/><Type Type=\"0\"/>");
  int emitted = 0;
  for (int i = 0; i < 400 && !slow->HasEnded(); ++i) {
    const int before = Alive(slow->GetLayer(0));
    slow->Update();
    if (Alive(slow->GetLayer(0)) > before) ++emitted;
  }
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(slow->HasEnded());
}

TEST_F(ParticleLayerTest, AStartDelayHoldsTheFirstParticles) {
  ParticleEffect* e = Layer("late", "<birthrate value=\"100\"/><delay time=\"2\"/><lifetime time=\"10\"/>");
  for (int i = 0; i < 39; ++i) e->Update();  // 1.95 s
  EXPECT_EQ(Alive(e->GetLayer(0)), 0);
  // Three more frames reach 2.1 seconds. Stopping right at the 2-second mark would make the result
  // hang on float rounding and on the frame in which emission begins.
  for (int i = 0; i < 3; ++i) e->Update();
  EXPECT_GT(Alive(e->GetLayer(0)), 0);
}

TEST_F(ParticleLayerTest, GravityMovesAParticleWithoutSpeed) {
  // 20 per second gives exactly one unit a frame, so the first Update emits the only particle.
  // Zero speed and zero direction spread leave gravity as the one thing that moves it.
  ParticleEffect* e = Layer("fall", "<birthrate value=\"20\"/><maxparticles count=\"1\"/>"
                                    "<speed start=\"0\" end=\"0\" variation=\"0\"/><gravity x=\"0\" y=\"0\" z=\"-100\"/>"
                                    "<direction x=\"0\" y=\"0\" z=\"1\" vx=\"0\" vy=\"0\" vz=\"0\"/>"
                                    "<lifetime time=\"10\" variation=\"0\"/>");
  e->Update();  // emitted
  const Particle& p = e->GetLayer(0)->GetParticle(0);
  ASSERT_TRUE(p.alive);
  const float z0 = p.position[2], d0 = p.direction[2];
  for (int i = 1; i <= 4; ++i) {
    e->Update();
    // Gravity moves the particle by 100 x 0.05 x 0.05 = 0.25 each frame and adds 100 x 0.05 = 5 to
    // its direction. The fall is linear, not quadratic, because the growing direction is
    // multiplied by a speed of 0.
    EXPECT_NEAR(p.position[2], z0 - 0.25f * i, 1e-4f) << i;
    EXPECT_NEAR(p.direction[2], d0 - 5.0f * i, 1e-4f) << i;
  }
}

// Collision mode 3 against a ground plane entity: the particle leaves it upwards with its
// reflected direction cut to r_particlebounce of its length; mode 0 falls through.
TEST_F(ParticleLayerTest, ParticlesBounceOffTheGroundByTheBounceFactor) {
  VisBaseEntity_cl* ground =
      Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), nullptr, Fixture("groundplane.v3o").c_str());
  ASSERT_NE(ground, nullptr);
  ground->SetTraceAccuracy(VIS_TRACEACC_AABOX);
  cvar::r_particlebounce().SetFloat(0.3f);
  for (int mode : {3, 0}) {
    const std::string elements =
        "<birthrate value=\"20\"/><maxparticles count=\"1\"/>"
        "<speed start=\"0\" end=\"0\" variation=\"0\"/><gravity x=\"0\" y=\"0\" z=\"-1000\"/>"
        "<direction x=\"0\" y=\"0\" z=\"1\" vx=\"0\" vy=\"0\" vz=\"0\"/>"
        "<lifetime time=\"10\" variation=\"0\"/><Collision Collision=\"" +
        std::to_string(mode) + "\"/>";
    ParticleEffect* e = Layer("bounce" + std::to_string(mode), elements);
    // Each falling frame takes 1000 x 0.05 = 50 off the z direction and moves the particle 1000 x
    // 0.05 x 0.05 = 2.5 down, so from a height of 6 it meets the ground after about three frames.
    e->SetPosition(VisVector_cl(0, 0, 6));
    e->Update();  // emitted
    const Particle& p = e->GetLayer(0)->GetParticle(0);
    ASSERT_TRUE(p.alive);
    float before = p.direction[2];
    int frame = 0;
    // The direction starts out pointing up, so frame == 0 is needed to enter the loop at all.
    // After that it runs while the particle falls, and ends with a bounce or with the break at
    // frame 11. before keeps the direction from ahead of the last update.
    while (p.direction[2] < 0.0f || frame == 0) {
      before = p.direction[2];
      e->Update();
      if (++frame > 10) break;
    }
    if (mode == 3) {
      ASSERT_LE(frame, 10) << "no bounce";
      // One more step of gravity comes before the reflection: with a before of -99 the particle
      // arrives at -149 and leaves at 149 x 0.3 = 44.7.
      EXPECT_NEAR(p.direction[2], -(before - 50.0f) * 0.3f, 0.01f) << "the direction after gravity, reflected";
    } else {
      EXPECT_GT(frame, 10);
      EXPECT_LT(p.position[2], 0.0f);
    }
    // Removes this mode's effect so that the next mode runs without it; p refers into the effect
    // and must not be used after this.
    particles->DestroyEffect(e);
  }
  Vision::Game.RemoveEntity(ground);
}

TEST_F(ParticleLayerTest, ContinuousLayersReuseExpiredParticles) {
  // A life of 0.1 seconds is two frames, and 5 units a frame can refill all five slots at once, so
  // the life limits the rate here and not the emission.
  ParticleEffect* e = Layer("loop", "<birthrate value=\"100\"/><maxparticles count=\"5\"/>"
                                    "<lifetime time=\"0.1\" variation=\"0\"/><Type Type=\"1\"/>");
  std::vector<bool> was(5, false);
  int emissions = 0;
  for (int i = 0; i < 40; ++i) {
    e->Update();
    for (int k = 0; k < 5; ++k) {
      const bool alive = e->GetLayer(0)->GetParticle(k).alive;
      // Counts changes from dead to alive between two frames. A slot that expires and is emitted
      // again within one Update looks alive both times and is missed, so the check below is a
      // lower bound: 8 rounds in 40 frames, one per 5 frames.
      if (alive && !was[k]) ++emissions;
      was[k] = alive;
    }
  }
  EXPECT_GE(emissions, 5 * 8) << "each slot is emitted again after its short life";
  EXPECT_FALSE(e->HasEnded());
}

TEST_F(ParticleLayerTest, FullInitialisationFillsTheLayerAtOnce) {
  ParticleEffect* e = Layer("full", "<birthrate value=\"10\"/><maxparticles count=\"100\"/>"
                                    "<lifetime time=\"2\" variation=\"1\"/><fullinit/>");
  // No Update has run yet: Start itself fills the layer. The 25 particles are what 10 per second
  // give in 2.5 seconds, so the fill does not simply take all 100 slots.
  EXPECT_EQ(Alive(e->GetLayer(0)), 25);
  float youngest = 1e9f, oldest = -1;
  for (int i = 0; i < 100; ++i) {
    const Particle& p = e->GetLayer(0)->GetParticle(i);
    if (!p.alive) continue;
    youngest = std::min(youngest, p.age);
    oldest = std::max(oldest, p.age);
  }
  EXPECT_LT(youngest, oldest) << "at random points of their lives";
}

TEST_F(ParticleLayerTest, MeshesFaceTheCameraAroundEachParticle) {
  ParticleEffect* e = Layer("one", "<birthrate value=\"20\"/><maxparticles count=\"1\"/>"
                                   "<speed start=\"0\" end=\"0\"/><size start=\"10\" startvariation=\"0\" end=\"10\""
                                   " endvariation=\"0\"/><lifetime time=\"10\" variation=\"0\"/>");
  ParticleLayer* l = e->GetLayer(0);
  // Before the first particle the mesh must be empty but the layer still needs a usable bounding
  // box; its upper corner lies one unit beyond the emitter on each axis.
  l->BuildMesh();
  EXPECT_EQ(l->GetMeshBuffer()->GetPrimitiveCount(), 0);
  EXPECT_TRUE(l->GetBoundingBox().m_vMax.IsEqual(l->GetEmitterPosition() + VisVector_cl(1, 1, 1), 1e-4f));
  e->SetPosition(VisVector_cl(5, 0, 0));
  e->Update();
  e->Update();
  l->BuildMesh();
  EXPECT_EQ(l->GetMeshBuffer()->GetPrimitiveCount(), 2);
  const VisMBVertexDescriptor_t& d = l->GetMeshBuffer()->GetDescriptor();
  const uint8_t* data = l->GetMeshBuffer()->GetVertexData().data();
  const VisVector_cl centre = VisVector_cl(l->GetParticle(0).position[0], l->GetParticle(0).position[1],
                                           l->GetParticle(0).position[2]);
  EXPECT_NEAR(centre.x, 5.0f, 1e-3f);
  for (int k = 0; k < 4; ++k) {
    // The vertices are raw bytes, so stride and offset come from the descriptor and the test does
    // not depend on the vertex layout. Four vertices serve the two triangles.
    const float* v = reinterpret_cast<const float*>(data + k * d.m_iStride + d.m_iPosOfs);
    const VisVector_cl corner(v[0], v[1], v[2]);
    // The size is the full edge here: 10 gives 5 to each side of the centre, and the corners lie 5
    // x sqrt(2), about 7.07, away from it.
    EXPECT_NEAR((corner - centre).GetLength(), 5.0f * std::sqrt(2.0f), 1e-3f) << k;
    EXPECT_NEAR(corner.x, centre.x, 1e-3f) << "in the plane facing the camera";
  }
}

TEST_F(ParticleLayerTest, ColourCurvesBeyondTheIntegersSaturate) {
  ParticleEffect* e = Layer("loud",
                            "<birthrate value=\"20\"/><maxparticles count=\"1\"/><speed start=\"0\" end=\"0\"/>"
                            "<lifetime time=\"10\" variation=\"0\"/>"
                            "<colorRed scale=\"1e12\" numValues=\"2\" value0=\"1\" value1=\"1\"/>"
                            "<colorGreen scale=\"-1e12\" numValues=\"2\" value0=\"1\" value1=\"1\"/>");
  ParticleLayer* l = e->GetLayer(0);
  e->Update();
  e->Update();
  l->BuildMesh();
  // A fatal check, because the colour pointer below is only worth reading when a quad has been
  // written to the vertex data.
  ASSERT_GT(l->GetMeshBuffer()->GetPrimitiveCount(), 0);
  const VisMBVertexDescriptor_t& d = l->GetMeshBuffer()->GetDescriptor();
  const uint8_t* colour = l->GetMeshBuffer()->GetVertexData().data() + d.m_iColorOfs;
  // 1e12 is far beyond an int, and converting such a float to an integer is undefined in C++. The
  // value therefore has to be limited to 0 to 255 before the conversion; a cast first could give
  // any byte.
  EXPECT_EQ(colour[0], 255) << "far above: full";
  EXPECT_EQ(colour[1], 0) << "far below: none";
}

TEST_F(ParticleLayerTest, FlippedTexturesAndDistortedQuads) {
  ParticleEffect* e = Layer("flip", "<birthrate value=\"20\"/><maxparticles count=\"1\"/><speed start=\"0\" end=\"0\"/>"
                                    "<size start=\"4\" startvariation=\"0\" end=\"4\" endvariation=\"0\"/>"
                                    "<flipTex u=\"1\" v=\"1\"/><distort value=\"1\"/>"
                                    "<distortion sx=\"0\" sy=\"0\" sz=\"20\" ex=\"0\" ey=\"0\" ez=\"20\"/>"
                                    "<lifetime time=\"10\" variation=\"0\"/>");
  ParticleLayer* l = e->GetLayer(0);
  e->Update();
  e->Update();
  l->BuildMesh();
  const VisMBVertexDescriptor_t& d = l->GetMeshBuffer()->GetDescriptor();
  const uint8_t* data = l->GetMeshBuffer()->GetVertexData().data();
  auto uv = [&](int k) { return reinterpret_cast<const float*>(data + k * d.m_iStride + d.m_iTexCoordOfs); };
  // Corners 0 and 2 lie diagonally opposite, so their two pairs settle both directions of the
  // flip.
  EXPECT_FLOAT_EQ(uv(0)[0], 0.0f);
  EXPECT_FLOAT_EQ(uv(0)[1], 1.0f);
  EXPECT_FLOAT_EQ(uv(2)[0], 1.0f);
  EXPECT_FLOAT_EQ(uv(2)[1], 0.0f);
  auto pos = [&](int k) {
    const float* v = reinterpret_cast<const float*>(data + k * d.m_iStride + d.m_iPosOfs);
    return VisVector_cl(v[0], v[1], v[2]);
  };
  // A distorted quad reaches the full amount to both sides of the particle: 20 along the
  // distortion gives a length of 40, and a size of 4 gives a width of 8. The plain quad above
  // differs: there the size is the whole edge.
  EXPECT_NEAR((pos(0) - pos(3)).GetLength(), 40.0f, 1e-2f) << "along the distortion";
  EXPECT_NEAR((pos(0) - pos(1)).GetLength(), 8.0f, 1e-2f) << "across it";
}

// Flames add light (mode 0), smoke and spray cover what lies behind them (any other mode) and
// are drawn back to front by the engine; heat haze goes through its distortion pass. None of
// them writes depth. A change of the record switches the blending.
TEST_F(ParticleLayerTest, TheBlendingModeChoosesAdditiveOrSortedAlphaSprites) {
  struct Case {
    const char* elements;
    int transparency;
    bool sortedSprites;
  } cases[] = {
      {"", VIS_TRANSP_ADDITIVE, true},
      {"<blending mode=\"0\"/>", VIS_TRANSP_ADDITIVE, true},
      {"<blending mode=\"1\"/>", VIS_TRANSP_ALPHA, true},
      {"<blending mode=\"7\"/>", VIS_TRANSP_ALPHA, true},
      {"<blending mode=\"1\"/><haze enabled=\"1\"/>", VIS_TRANSP_ALPHA, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    ParticleEffect* e = Layer("blend" + std::to_string(n++), c.elements);
    const VisMeshBuffer_cl* mb = e->GetLayer(0)->GetMeshBuffer();
    EXPECT_EQ(mb->GetTransparency(), c.transparency) << c.elements;
    EXPECT_EQ(mb->IsParticleQuads(), c.sortedSprites) << c.elements;
    // Additive quads are marked as particle quads too, yet the sorted pass must not take them:
    // light that is added gives the same sum in any order. Only alpha blending without haze meets
    // both conditions.
    EXPECT_EQ(VisParticleQuads_cl::Applies(*mb), c.transparency == VIS_TRANSP_ALPHA && c.sortedSprites) << c.elements;
    EXPECT_FALSE(mb->GetDepthWrite()) << c.elements;
  }
  ParticleEffect* e = Layer("switched", "<blending mode=\"0\"/>");
  ParticleLayer* l = e->GetLayer(0);
  EmitterLayerDesc desc;
  l->GetParameters(desc);
  desc.blending = 1;
  // The change goes to a layer that already has its mesh buffer, so SetParameters must carry the
  // new blending over to that buffer and not only store the record.
  l->SetParameters(desc);
  EXPECT_EQ(l->GetMeshBuffer()->GetTransparency(), VIS_TRANSP_ALPHA);
  EXPECT_TRUE(VisParticleQuads_cl::Applies(*l->GetMeshBuffer()));
}

// Soft particles fade over a share of the smaller of their sizes, so that a small splash on the
// ground keeps most of itself and a flame's foot still fades; changed parameters change it.
TEST_F(ParticleLayerTest, TheSoftDistanceFollowsTheParticlesSmallerSize) {
  // The distance is 0.3 of the smaller size with a floor of 1: 200 and 900 give 60, 260 and 156
  // give 46.8, 8 and 16 give 2.4. Sizes of 0 or below fall back to 1.
  struct Case {
    const char* elements;
    float distance;
  } cases[] = {
      {"<size start=\"200\" end=\"900\"/>", 60.0f},
      {"<size start=\"260\" end=\"156\"/>", 46.8f},
      {"<size start=\"8\" end=\"16\"/>", 2.4f},
      {"<size start=\"0\" end=\"0\"/>", 1.0f},
      {"<size start=\"-5\" end=\"10\"/>", 1.0f},
  };
  int n = 0;
  for (const Case& c : cases) {
    ParticleEffect* e = Layer("soft" + std::to_string(n++), c.elements);
    EXPECT_NEAR(e->GetLayer(0)->GetMeshBuffer()->GetSoftDistance(), c.distance, 0.01f) << c.elements;
  }
  ParticleLayer* l = particles->CreateEffect("soft0")->GetLayer(0);
  EmitterLayerDesc desc;
  l->GetParameters(desc);
  desc.startSize = desc.endSize = 100.0f;
  l->SetParameters(desc);
  EXPECT_NEAR(l->GetMeshBuffer()->GetSoftDistance(), 30.0f, 0.01f);
}

TEST_F(ParticleLayerTest, LayerPrioritiesGiveTheirOrders) {
  Put("save/two.xml", "<effect><layer/><layer/></effect>");
  ParticleEffect* e = particles->CreateEffect("two");
  ASSERT_EQ(e->GetLayerCount(), 2);
  EXPECT_EQ(e->GetLayer(0)->GetOrderValue(), 0);
  // A layer's default priority is minus its index, and the order is the priority times the
  // effect's scale of 100: 0 for the first layer, -1 x 100 for the second.
  EXPECT_EQ(e->GetLayer(1)->GetOrderValue(), -100);
}

// An effect turned by a rotation holds, in itself and in each layer, the
// rotation and its Euler angles, whatever it was turned by before: its blob
// is that of an effect turned by the rotation alone.
TEST_F(ParticleLayerTest, AnOrientationSetsTheRotationAndItsAnglesWhateverCameBefore) {
  Put("save/turned.xml", "<effect version=\"0.1\"><layer><maxparticles count=\"4\"/></layer>"
                         "<layer><maxparticles count=\"2\"/></layer></effect>");
  ParticleEffect* e = particles->CreateEffect("turned");
  ASSERT_EQ(e->GetLayerCount(), 2);
  e->Start();
  const VisVector_cl angles(33.3f, 12.1f, -7.7f);
  const VisMatrix3x3_cl first = VisMath_cl::EulerToMatrix(20.0f, 0.0f, 0.0f);
  const VisMatrix3x3_cl second = VisMath_cl::EulerToMatrix(angles);
  struct Step {
    bool byAngles;  // SetRotation with the angles before the orientation
    const VisMatrix3x3_cl* rotation;
  };
  int i = 0;
  // The steps repeat a rotation, change it, and put SetRotation in between, all on the same effect
  // e. In the fifth, SetRotation gets the very angles second was built from, so the matrix may
  // already match while the angles still have to become those taken back from the matrix.
  for (const Step& step : {Step{false, &first}, Step{false, &first}, Step{true, &first}, Step{false, &second},
                           Step{true, &second}, Step{false, &first}}) {
    SCOPED_TRACE(i++);
    if (step.byAngles) e->SetRotation(angles);
    e->SetOrientation(*step.rotation);
    const VisVector_cl expected = VisMath_cl::MatrixToEuler(*step.rotation);
    // Compares bit by bit because the blob does so too: 0.0 and -0.0 are equal as floats but give
    // different bytes.
    EXPECT_EQ(std::memcmp(&e->GetAngles(), &expected, sizeof expected), 0);
    for (int k = 0; k < e->GetLayerCount(); ++k)
      EXPECT_EQ(e->GetLayer(k)->GetRotationMatrix(), *step.rotation);
    ParticleEffect* alone = particles->CreateEffect("turned");
    alone->Start();
    alone->SetOrientation(*step.rotation);
    EXPECT_EQ(Blob(e), Blob(alone));
  }
}

// --- the state blob ---

TEST_F(ParticleLayerTest, AnEffectWithoutLayersWrites167Bytes) {
  ParticleEffect* e = particles->CreateEffect("missing");
  // No file exists for this name, so the effect has no layers: the blob is the 4-byte layer count,
  // here 0, followed by the effect's own 163 bytes.
  EXPECT_EQ(Blob(e).size(), 4u + 163u);
  uint8_t small[100];
  EXPECT_EQ(e->WriteState(small, sizeof small), -1) << "it does not fit";
}

TEST_F(ParticleLayerTest, BlobsReadBackByteForByteAndRestoredParticlesAreDrawn) {
  for (const char* name : {"fire01", "explosion", "rain"}) {
    Put(std::string("save/") + name + ".xml", ReadFile(SourcePath(std::string("data/base/Emitters/") + name + ".xml")));
    ParticleEffect* e = particles->CreateEffect(name);
    e->SetPosition(VisVector_cl(10, 20, 30));
    e->Start();
    for (int i = 0; i < 10; ++i) e->Update();
    const std::vector<uint8_t> first = Blob(e);
    ParticleEffect* restored = particles->CreateEffect(name);
    // The return value is the number of bytes consumed. Asking for the full size shows that
    // reading and writing agree on the layout to the last byte.
    ASSERT_EQ(restored->ReadState(first.data(), static_cast<int>(first.size())), static_cast<int>(first.size()));
    EXPECT_EQ(Blob(restored), first) << name;
    EXPECT_EQ(restored->GetParticleCount(), e->GetParticleCount());
    // Builds the mesh with no Update after ReadState, so the list of particles to draw has to be
    // ready from the restored state alone.
    restored->GetLayer(0)->BuildMesh();
    if (Alive(e->GetLayer(0)) > 0) {
      EXPECT_GT(restored->GetLayer(0)->GetDrawListLength(), 0) << name << ": restored particles are drawn";
      EXPECT_GT(restored->GetLayer(0)->GetMeshBuffer()->GetPrimitiveCount(), 0) << name;
    }
  }
}

TEST_F(ParticleLayerTest, APlainLayerWritesAllItsParticlesAndNoSlots) {
  ParticleEffect* empty = particles->CreateEffect("missing");
  ParticleEffect* e = Layer("fifty", "<maxparticles count=\"50\"/>");
  ParticleEffect* more = Layer("hundred", "<maxparticles count=\"100\"/>");
  // Taking off the empty effect leaves the layer's share, and the difference of two layers cancels
  // its fixed fields. What remains is 50 x 112 = 5600 bytes. No particle has been emitted, so dead
  // ones are written as well.
  const size_t layer50 = Blob(e).size() - Blob(empty).size();
  const size_t layer100 = Blob(more).size() - Blob(empty).size();
  EXPECT_EQ(layer100 - layer50, 50u * 112u) << "one 112-byte record per particle";
}

TEST_F(ParticleLayerTest, SubEffectLayersWriteOnePresenceBytePerSlot) {
  Put("save/leaf.xml", "<effect><layer><maxparticles count=\"2\"/></layer></effect>");
  ParticleEffect* e = Layer("tree", "<emitter name=\"leaf\"/><maxparticles count=\"4\"/><birthrate value=\"20\"/>");
  ParticleEffect* f = Layer("tree2", "<emitter name=\"leaf\"/><maxparticles count=\"5\"/><birthrate value=\"0\"/>");
  const std::vector<uint8_t> a = Blob(e), b = Blob(f);
  EXPECT_EQ(e->GetLayer(0)->GetSlotCount(), 4);
  // Nothing has been emitted in either effect, so all slots are empty. A difference of one byte
  // also shows that such a layer writes no 112-byte particle record per slot.
  EXPECT_EQ(b.size() - a.size(), 1u) << "one more slot, empty: a single 0 byte";
  ParticleEffect* restored = particles->CreateEffect("tree");
  // One unit a frame fills slots one by one, so after three frames the blob can hold nested
  // effects beside an empty slot. The restored effect has never run and must build its sub-effects
  // from the blob.
  for (int i = 0; i < 3; ++i) e->Update();
  const std::vector<uint8_t> grown = Blob(e);
  ASSERT_EQ(restored->ReadState(grown.data(), static_cast<int>(grown.size())), static_cast<int>(grown.size()));
  EXPECT_EQ(Blob(restored), grown);
}

TEST_F(ParticleLayerTest, DamagedBlobsLeaveTheEffectAsItWas) {
  Put("save/fire01.xml", ReadFile(SourcePath("data/base/Emitters/fire01.xml")));
  ParticleEffect* e = particles->CreateEffect("fire01");
  e->Start();
  for (int i = 0; i < 5; ++i) e->Update();
  const std::vector<uint8_t> good = Blob(e);
  ParticleEffect* target = particles->CreateEffect("fire01");
  // The target differs from the saved effect in position and has never been updated, so even a
  // partly applied blob would show in the comparison. ReadState has to check the whole input
  // before it changes anything.
  target->SetPosition(VisVector_cl(7, 7, 7));
  const std::vector<uint8_t> before = Blob(target);
  // The cuts fall before the layer count, inside it, further on, in the middle and one byte short
  // of the end.
  for (size_t cut : {size_t(0), size_t(3), size_t(50), good.size() / 2, good.size() - 1}) {
    EXPECT_EQ(target->ReadState(good.data(), static_cast<int>(cut)), -1) << cut;
    EXPECT_EQ(Blob(target), before) << cut;
  }
  // Counts out of range: layers, then the first layer's particle maximum.
  std::vector<uint8_t> bad = good;
  // The blob starts with the layer count as a little-endian 32-bit integer: ff ff 00 00 reads as
  // 65535 layers.
  bad[0] = 0xff, bad[1] = 0xff, bad[2] = 0, bad[3] = 0;
  EXPECT_EQ(target->ReadState(bad.data(), static_cast<int>(bad.size())), -1);
  bad = good;
  bad[0] = 0xff, bad[1] = 0xff, bad[2] = 0xff, bad[3] = 0xff;  // -1 layers
  EXPECT_EQ(target->ReadState(bad.data(), static_cast<int>(bad.size())), -1);
  EXPECT_EQ(Blob(target), before);
  // A float that is not finite: the effect's position (the tail after the layers: 163 bytes).
  for (const float damaged : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    bad = good;
    std::memcpy(bad.data() + bad.size() - 163, &damaged, 4);
    EXPECT_EQ(target->ReadState(bad.data(), static_cast<int>(bad.size())), -1) << damaged;
    EXPECT_EQ(Blob(target), before) << damaged;
  }
  EXPECT_EQ(target->ReadState(nullptr, 10), -1);
}

TEST_F(ParticleLayerTest, APriorityScaleBeyondTheIntegersOrNotFiniteIsADamagedBlob) {
  Put("save/two.xml", "<effect><layer/><layer/></effect>");  // the second layer's priority is -1
  ParticleEffect* e = particles->CreateEffect("two");
  e->Start();
  const std::vector<uint8_t> good = Blob(e);
  // The tail: scale (f32), offset (i32), frozen (u8), detail (i32), auto-destroy (u8).
  const size_t scaleAt = good.size() - 14;
  float stored = 0;
  std::memcpy(&stored, good.data() + scaleAt, 4);
  // Checks the offset before it is used: 4 + 4 + 1 + 4 + 1 = 14 bytes from the end. If the tail
  // gains a field, the test stops here instead of damaging some other value.
  ASSERT_FLOAT_EQ(stored, 100.0f) << "the default scale where the layout puts it";
  ParticleEffect* target = particles->CreateEffect("two");
  target->SetPosition(VisVector_cl(7, 7, 7));
  const std::vector<uint8_t> before = Blob(target);
  // A finite scale is refused for the order it gives; one that is not finite is damage as any such float.
  const struct {
    float scale;
    // The second layer's priority of -1 turns a scale of 1.3e10 into an order of -1.3e10, while an
    // int ends near 2.1e9. The first layer cannot show this, as its priority of 0 gives 0 at any
    // finite scale.
    bool orderLine;
  } cases[] = {{1.3e10f, true},
               {-1.3e10f, true},
               {std::numeric_limits<float>::infinity(), false},
               {std::numeric_limits<float>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + scaleAt, &c.scale, 4);
    // Empties the captured console so that a line printed for an earlier case cannot satisfy this
    // one.
    console.printed.clear();
    EXPECT_EQ(target->ReadState(bad.data(), static_cast<int>(bad.size())), -1) << c.scale;
    EXPECT_EQ(console.Mentions("render order (priority x"), c.orderLine) << c.scale;
    EXPECT_EQ(Blob(target), before) << c.scale << ": the effect stays as it was";
  }
}

TEST_F(ParticleLayerTest, SaveStreamsCarryTheStateAndRefuseOversizedOnes) {
  Put("save/fire01.xml", ReadFile(SourcePath("data/base/Emitters/fire01.xml")));
  ParticleEffect* e = particles->CreateEffect("fire01");
  e->Start();
  for (int i = 0; i < 5; ++i) e->Update();
  ParticleEffect* huge = Layer("huge", "<maxparticles count=\"3000\"/>");  // 3000 records: over 250,000 bytes
  const std::string file = dir.File("effects.sav");
  {
    // The block ends the writing archive's life before the same file is opened for reading.
    Archive a;
    ASSERT_TRUE(a.OpenWrite(file.c_str(), nullptr, 0, BLFM_WRITE));
    EXPECT_GT(a.Write(e), 167);
    a.Write(huge);
    a.Write(12345);
  }
  EXPECT_TRUE(console.Mentions("is not stored"));
  ParticleEffect* back = particles->CreateEffect("fire01");
  ParticleEffect* hugeBack = Layer("huge", "<maxparticles count=\"3000\"/>");
  const std::vector<uint8_t> hugeBefore = Blob(hugeBack);
  Archive r;
  ASSERT_TRUE(r.OpenRead(file.c_str(), nullptr, nullptr, BLFM_READ, false));
  // Reads must follow the order of the writes: the effect, the oversized one, the number. The
  // refused effect still has its turn, and 12345 comes out right only if its read consumes just
  // what its write left in the stream.
  EXPECT_GT(r.Read(back), 0);
  EXPECT_EQ(Blob(back), Blob(e));
  r.Read(hugeBack);  // nothing stored: the effect stays as its template builds it
  EXPECT_EQ(Blob(hugeBack), hugeBefore);
  int after = 0;
  r.Read(after);
  EXPECT_EQ(after, 12345) << "the values after it stay readable";
}

}  // namespace

// The manager walks its effects in the order they were made, never by their addresses: freed
// places are taken again by later effects, and the effects still end and go in their order.
TEST_F(ParticleLayerTest, TheManagerWalksItsEffectsInTheOrderTheyWereMade) {
  struct Recorder : ParticleEffectListener {
    void OnEffectCreated(ParticleEffect*) override {}
    void OnEffectDestroyed(ParticleEffect* effect) override { destroyed.push_back(effect); }
    std::vector<ParticleEffect*> destroyed;
  } recorder;
  std::vector<ParticleEffect*> made;
  for (int i = 0; i < 40; ++i) made.push_back(particles->CreateEffect("none"));
  // Destroying every second effect leaves 20 gaps in memory that the next 20 effects may take. A
  // walk by address would then mix new effects among the old ones, while the expected order is all
  // old ones first.
  for (int i = 0; i < 40; i += 2) particles->DestroyEffect(made[static_cast<size_t>(i)]);
  std::vector<ParticleEffect*> live;
  for (int i = 1; i < 40; i += 2) live.push_back(made[static_cast<size_t>(i)]);
  for (int i = 0; i < 20; ++i) live.push_back(particles->CreateEffect("none"));
  // An effect without layers ends at its first update.
  for (ParticleEffect* e : live) e->mAutoDestroy = true;
  particles->SetListener(&recorder);
  particles->Update();
  // The recorder is a local object, so it has to be detached before it goes out of scope and
  // before the teardown clears the manager.
  particles->ClearListener();
  EXPECT_EQ(recorder.destroyed, live);
  EXPECT_EQ(particles->GetLiveCount(), 0);
}

// A load updates the effects whose states it reads in the order the saved game updated them
// (they draw from one generator), whatever order the stream held them in; effects the load made
// otherwise keep their places, and an order naming an effect twice or beyond the noted ones is
// refused and changes nothing.
TEST_F(ParticleLayerTest, ALoadUpdatesTheEffectsItReadsInTheSavedOrder) {
  struct Recorder : ParticleEffectListener {
    void OnEffectCreated(ParticleEffect*) override {}
    void OnEffectDestroyed(ParticleEffect* effect) override { destroyed.push_back(effect); }
    std::vector<ParticleEffect*> destroyed;
  };
  // Updating destroys the effects given to it, since they have no layers and end at once. Each
  // call uses up its list: the pointers serve only for comparison afterwards, and blobs must be
  // taken before.
  const auto updateOrder = [this](const std::vector<ParticleEffect*>& live) {
    Recorder recorder;
    for (ParticleEffect* e : live) e->mAutoDestroy = true;
    particles->SetListener(&recorder);
    particles->Update();
    particles->ClearListener();
    return recorder.destroyed;
  };
  ParticleEffect* a = particles->CreateEffect("none");
  ParticleEffect* b = particles->CreateEffect("none");
  ParticleEffect* c = particles->CreateEffect("none");
  ParticleEffect* d = particles->CreateEffect("none");
  // The stream holds c, a and d; b is no part of it.
  particles->BeginStateRecord();
  std::vector<std::vector<uint8_t>> blobs;
  for (ParticleEffect* e : {c, a, d}) blobs.push_back(Blob(e));
  const std::vector<int32_t> order = particles->GetRecordedOrder();
  particles->EndStateRecord();
  // Effects are numbered as their states are written: c is 0, a is 1, d is 2. The order lists
  // these numbers as the manager updates them, a then c then d, which gives 1, 0, 2; b was not
  // written and has no number.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(updateOrder({a, b, c, d}), (std::vector<ParticleEffect*>{a, b, c, d}));

  struct Case {
    const char* what;
    std::vector<int32_t> order;
    bool applied;
  };
  // Three states are noted, so a valid order uses each of 0, 1 and 2 once. The second case repeats
  // 1 and the third names 3.
  const Case cases[] = {{"the saved order", order, true},
                        {"an effect twice", {1, 1, 2}, false},
                        {"an effect not noted", {1, 0, 3}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ParticleEffect* before = particles->CreateEffect("none");
    particles->BeginStateRecord();
    std::vector<ParticleEffect*> read;
    for (const std::vector<uint8_t>& blob : blobs) {
      read.push_back(particles->CreateEffect("none"));
      ASSERT_EQ(read.back()->ReadState(blob.data(), static_cast<int>(blob.size())), static_cast<int>(blob.size()));
    }
    ParticleEffect* after = particles->CreateEffect("none");
    // The order refers to the effects noted since BeginStateRecord, so it is applied before
    // EndStateRecord closes the record.
    EXPECT_EQ(particles->ApplyRecordedOrder(k.order), k.applied);
    particles->EndStateRecord();
    // read[0] holds c's state and read[1] holds a's, so 1, 0, 2 puts read[1] ahead of read[0].
    // They trade only the places the read effects held, and before and after stay at the two ends.
    // A refused order leaves the order of creation.
    const std::vector<ParticleEffect*> expected =
        k.applied ? std::vector<ParticleEffect*>{before, read[1], read[0], read[2], after}
                  : std::vector<ParticleEffect*>{before, read[0], read[1], read[2], after};
    EXPECT_EQ(updateOrder({before, read[0], read[1], read[2], after}), expected);
  }
}
