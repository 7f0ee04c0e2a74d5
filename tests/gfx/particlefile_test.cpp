// Particle effect files and their templates, and the particle manager's cache and live effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "gfx/emitterlayerdesc.h"
#include "gfx/particlecurve.h"
#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "gfx/stateblob.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// A record's bytes: two records are equal when their blobs are.
std::vector<uint8_t> Bytes(const EmitterLayerDesc& d) {
  // 65536 bytes, meant as ample room for one record; the check on WriteState reports it if a
  // record no longer fits.
  std::vector<uint8_t> buffer(1 << 16);
  StateBlobWriter out(buffer.data(), static_cast<int>(buffer.size()));
  EXPECT_TRUE(d.WriteState(out));
  // Trimmed to the bytes written, so that comparing two buffers compares length and content,
  // without the unused rest.
  buffer.resize(static_cast<size_t>(out.GetSize()));
  return buffer;
}

// Three keys stand at 0, 0.5 and 1. At t = 0.25 the curve is halfway between the keys 0 and 1, and
// 0.5 times the scale of 2 gives 1. Times outside 0 to 1 take the nearest end key.
TEST(ParticleCurveTest, KeysAreSpreadEvenlyOverTheLife) {
  ParticleCurve c;
  const float keys[3] = {0, 1, 0};
  c.Set(2.0f, 3, keys);
  struct {
    float t, value;
  } cases[] = {{0, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 1}, {1, 0}, {-1, 0}, {2, 0}};
  for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-5f) << k.t;
  // A single key has no neighbour to blend with, so the curve is constant: 0.5 times 4 is 2 at any
  // time.
  ParticleCurve one;
  const float single[1] = {0.5f};
  one.Set(4.0f, 1, single);
  EXPECT_FLOAT_EQ(one.Evaluate(0.7f), 2.0f);
}

// The manager is a singleton that outlives the test. TearDown therefore clears its effects and
// puts the usual base directory back, or later tests would look for their effects in the save
// folder.
class ParticleFileTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    particles = ParticleManager::GetInstance();
    particles->SetBaseDirectory("save:");
  }
  void TearDown() override {
    // The pointer is still null when the base set-up failed and SetUp returned early.
    if (particles != nullptr) {
      particles->Clear();
      particles->SetBaseDirectory("mod:Emitters/");
    }
    GfxFixture::TearDown();
  }
  // An effect file of the given layers, written into the save folder.
  void Effect(const std::string& name, const std::string& layers) {
    Put("save/" + name + ".xml", "<?xml version=\"1.0\" ?>\n<effect version=\"0.1\">\n" + layers + "</effect>\n");
  }
  ParticleManager* particles = nullptr;
};

// With nothing in the file, the record keeps its defaults and the curves are derived from the
// start and end values. Colours run from 1 to 0, while size and speed stay at 100, held as scale
// 100 with two keys of 1.
TEST_F(ParticleFileTest, AnEmptyLayerHasTheDefaultRecordWithDerivedCurves) {
  Effect("empty", "<layer/><layer/><layer/>");
  ParticleEffectTemplate* t = particles->LoadParticleEffect("empty");
  ASSERT_EQ(t->GetLayerCount(), 3);
  const EmitterLayerDesc& d = *t->GetLayer(0);
  EXPECT_FLOAT_EQ(d.birthRate, 100.0f);
  EXPECT_EQ(d.maxParticles, 50);
  EXPECT_EQ(d.type, 1);
  EXPECT_FLOAT_EQ(d.lifetime, 2.0f);
  EXPECT_EQ(d.detail, 1);
  EXPECT_STREQ(d.texture.Text(), kDefaultParticleTexture);
  for (const ParticleCurve* c : {&d.red, &d.green, &d.blue, &d.alpha}) {
    EXPECT_EQ(c->count, 2);
    EXPECT_FLOAT_EQ(c->keys[0], 1.0f);
    EXPECT_FLOAT_EQ(c->keys[1], 0.0f);
  }
  for (const ParticleCurve* c : {&d.size, &d.speed}) {
    EXPECT_FLOAT_EQ(c->scale, 100.0f);
    EXPECT_FLOAT_EQ(c->keys[0], 1.0f);
    EXPECT_FLOAT_EQ(c->keys[1], 1.0f);
  }
  // A layer's priority is minus its index in the file, so the third layer gets -2.
  EXPECT_EQ(t->GetLayer(2)->priority, -2);
}

// Covers values beyond their range in one layer. Numbers are wrapped, cut or replaced by a
// default, while the layer itself still loads.
TEST_F(ParticleFileTest, AttributesAreReadAndLimitsKept) {
  Effect("odd", "<layer>"
                "<startcolor r=\"300\" g=\"1\" b=\"2\" a=\"3\"/>"
                "<maxparticles count=\"20000\"/>"
                "<emitter/>"
                "<colorRed scale=\"2\" numValues=\"20\" value0=\"1\"/>"
                "<colorGreen scale=\"2\" numValues=\"0\"/>"
                "<colorBlue scale=\"2\" numValues=\"-3\"/>"
                "<TexName TexName=\"" + std::string(1100, 'x') + "\"/>"
                "</layer>");
  ParticleEffectTemplate* t = particles->LoadParticleEffect("odd");
  ASSERT_EQ(t->GetLayerCount(), 1);
  const EmitterLayerDesc& d = *t->GetLayer(0);
  // 300 does not fit a byte, and 300 - 256 leaves 44.
  EXPECT_EQ(d.startColor[0], 44) << "the low 8 bits";
  EXPECT_EQ(d.maxParticles, EmitterLayerDesc::kMaxParticles);
  EXPECT_TRUE(console.Mentions("maxparticles 20000 cut to 16384"));
  // An emitter element without a name still switches the sub-effect on, with an empty name.
  EXPECT_TRUE(d.subEffectEnabled);
  EXPECT_STREQ(d.subEffect.Text(), "");
  EXPECT_EQ(d.red.count, ParticleCurve::kMaxKeys) << "numValues above 10";
  EXPECT_EQ(d.green.count, 2) << "numValues 0: the default curve";
  // For a negative number just the range is checked: the count must stay within the key array,
  // because loops over the keys rely on it.
  EXPECT_GE(d.blue.count, 1);
  EXPECT_LE(d.blue.count, ParticleCurve::kMaxKeys);
  // The name is dropped as a whole instead of being shortened, since a shortened name would point
  // at a different texture.
  EXPECT_STREQ(d.texture.Text(), kDefaultParticleTexture) << "an over-long name is refused";
  EXPECT_TRUE(console.Mentions("TexName of 1100 bytes refused"));
}

// Two rounds are made: the template t is saved and loaded as a, then a is saved and loaded as b.
// The records of a and b must agree byte for byte. Those of t and a are compared field by field
// with a small tolerance, because writing with six decimals may round what the first file held.
TEST_F(ParticleFileTest, ASavedFileReadsBackToAnEqualTemplate) {
  for (const char* name : {"fire01", "explosion", "waterjet", "rain", "heathaze"}) {
    // The effect is copied to the save folder because the manager's base directory points there
    // during these tests.
    Put(std::string("save/") + name + ".xml", ReadFile(SourcePath(std::string("data/base/Emitters/") + name + ".xml")));
    ParticleEffectTemplate* t = particles->LoadParticleEffect(name);
    ASSERT_GT(t->GetLayerCount(), 0) << name;
    ASSERT_TRUE(t->Save(BLString::Printf("save:%s_a.xml", name))) << name;
    ParticleEffectTemplate* a = particles->LoadParticleEffect(BLString::Printf("%s_a", name));
    ASSERT_TRUE(a->Save(BLString::Printf("save:%s_b.xml", name))) << name;
    ParticleEffectTemplate* b = particles->LoadParticleEffect(BLString::Printf("%s_b", name));
    ASSERT_EQ(a->GetLayerCount(), t->GetLayerCount()) << name;
    ASSERT_EQ(b->GetLayerCount(), t->GetLayerCount()) << name;
    for (int i = 0; i < t->GetLayerCount(); ++i) {
      // Once written, the values are those of "%f": a second round changes nothing.
      EXPECT_EQ(Bytes(*a->GetLayer(i)), Bytes(*b->GetLayer(i))) << name << " layer " << i;
      const EmitterLayerDesc &x = *t->GetLayer(i), &y = *a->GetLayer(i);
      EXPECT_EQ(y.priority, -i);
      EXPECT_FLOAT_EQ(y.birthRate, x.birthRate);
      EXPECT_EQ(y.maxParticles, x.maxParticles);
      EXPECT_EQ(y.type, x.type);
      EXPECT_STREQ(y.texture.Text(), x.texture.Text());
      EXPECT_EQ(y.collision, x.collision);
      EXPECT_EQ(y.restartEnabled, x.restartEnabled);
      for (int c = 0; c < 4; ++c) EXPECT_EQ(y.startColor[c], x.startColor[c]);
      const ParticleCurve* cx[6] = {&x.red, &x.green, &x.blue, &x.alpha, &x.size, &x.speed};
      const ParticleCurve* cy[6] = {&y.red, &y.green, &y.blue, &y.alpha, &y.size, &y.speed};
      for (int c = 0; c < 6; ++c) {
        // A fatal check, because the loop below indexes both key arrays with the count of the
        // first.
        ASSERT_EQ(cy[c]->count, cx[c]->count) << name;
        EXPECT_NEAR(cy[c]->scale, cx[c]->scale, 1e-5f);
        for (int k = 0; k < cx[c]->count; ++k) EXPECT_NEAR(cy[c]->keys[k], cx[c]->keys[k], 1e-6f) << name;
      }
    }
  }
}

// Equal bytes include the derived curves, so these have to be computed after all elements of a
// layer are read, not while reading. The unknown element x must leave no trace in the record.
TEST_F(ParticleFileTest, ElementOrderDoesNotMatter) {
  Effect("a", "<layer><size start=\"5\" end=\"6\"/><lifetime time=\"3\"/><birthrate value=\"7\"/><x/></layer>");
  Effect("b", "<layer><birthrate value=\"7\"/><lifetime time=\"3\"/><size start=\"5\" end=\"6\"/></layer>");
  EXPECT_EQ(Bytes(*particles->LoadParticleEffect("a")->GetLayer(0)),
            Bytes(*particles->LoadParticleEffect("b")->GetLayer(0)));
}

// Layers are served in file order from one budget for the whole effect. Four layers of 16384 make
// 65536 and use it up, so layers 4 and 5 are left with 0 but still exist.
TEST_F(ParticleFileTest, AnEffectHoldsABoundedNumberOfParticles) {
  std::string many;
  for (int i = 0; i < 6; ++i) many += "<layer><maxparticles count=\"16384\"/></layer>";
  Effect("many", many);
  ParticleEffectTemplate* t = particles->LoadParticleEffect("many");
  ASSERT_EQ(t->GetLayerCount(), 6);
  EXPECT_EQ(t->GetLayer(3)->maxParticles, 16384);
  EXPECT_EQ(t->GetLayer(4)->maxParticles, 0) << "the budget is spent";
  EXPECT_LE(t->GetParticleCapacity(), ParticleEffectTemplate::kMaxEffectParticles);
  EXPECT_TRUE(console.Mentions("layer 4 cut from 16384 to 0 particles"));
  // Sub-effects multiply: 100 slots of an effect of 1000 particles do not fit.
  Effect("thousand", "<layer><maxparticles count=\"1000\"/></layer>");
  Effect("nested", "<layer><emitter name=\"thousand\"/><maxparticles count=\"100\"/></layer>");
  ParticleEffectTemplate* nested = particles->LoadParticleEffect("nested");
  // Each slot of the layer counts as a whole sub-effect of 1000 particles. 65 slots need 65000,
  // while 66 would need 66000 and pass the limit.
  EXPECT_EQ(nested->GetLayer(0)->maxParticles, 65);
  EXPECT_EQ(nested->GetParticleCapacity(), 65000);
  Fixture("burst.xml");
  Fixture("subeffect.xml");
  ParticleEffectTemplate* fine = particles->LoadParticleEffect("subeffect");
  EXPECT_EQ(fine->GetLayer(0)->maxParticles, 4) << "effects within the budget are left alone";
  // Four slots with 50 particles each, plus 5 more, make 205.
  EXPECT_EQ(fine->GetParticleCapacity(), 4 * 50 + 5);
}

TEST_F(ParticleFileTest, NamesShareTemplatesWithoutRegardToCase) {
  Fixture("burst.xml");
  ParticleEffect* a = particles->CreateEffect("burst");
  ParticleEffect* b = particles->CreateEffect("BURST");
  EXPECT_EQ(particles->GetTemplateCount(), 1);
  EXPECT_EQ(a->GetLayerCount(), 1);
  EXPECT_EQ(b->GetLayerCount(), 1);
  // Reloading applies to names already loaded; an unknown one returns false and adds no template.
  EXPECT_FALSE(particles->ReloadParticleEffect("never"));
  EXPECT_EQ(particles->GetTemplateCount(), 1);
  // The reload is asked for in yet another spelling while both effects are alive, and neither may
  // be lost through it.
  EXPECT_TRUE(particles->ReloadParticleEffect("Burst"));
  EXPECT_EQ(particles->GetLiveCount(), 2);
}

// CreateEffect hands out an effect even when its file is absent or invalid, so callers need no
// null check. Such an effect has no layers, counts as ended from the start, and must accept the
// usual calls without doing anything.
TEST_F(ParticleFileTest, MissingOrInvalidFilesGiveEffectsWithoutLayers) {
  Fixture("noeffect.xml");
  for (const char* name : {"missing", "noeffect"}) {
    ParticleEffect* e = particles->CreateEffect(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->GetLayerCount(), 0);
    EXPECT_EQ(e->GetLayer(0), nullptr);
    EXPECT_TRUE(e->HasEnded());
    e->Start();
    e->Update();
    e->SetPosition(VisVector_cl(1, 2, 3));
    e->Stop();
  }
  // As nothing is cached, a corrected file can be picked up by a later request for the same name.
  EXPECT_FALSE(particles->IsParticleEffectLoaded("noeffect")) << "an invalid file is not cached";
  EXPECT_TRUE(console.Mentions("invalid emitter file"));
  EXPECT_TRUE(console.Mentions("LoadParticleEffect(\"noeffect\"): invalid effect name"));
  // The text breaks off inside a closing tag, so the parser itself fails here. The file before it
  // was rejected for its content.
  Put("save/broken.xml", "<effect><layer><birthrate value=\"1\"></effect");
  // Earlier messages are removed so that the check below can match just the one for this file.
  console.printed.clear();
  ParticleEffect* broken = particles->CreateEffect("broken");
  EXPECT_EQ(broken->GetLayerCount(), 0);
  EXPECT_TRUE(console.Mentions("ParticleEffectTemplate::Load(\"save:broken.xml\")")) << console.All();
}

// One effect names itself, and two others name each other. The nesting has to be cut off in both
// cases, or creating the effect would go on without end.
TEST_F(ParticleFileTest, EffectsThatContainThemselvesEndTheirNesting) {
  Effect("loop", "<layer><emitter name=\"loop\"/><maxparticles count=\"4\"/></layer>");
  Effect("outer", "<layer><emitter name=\"inner\"/><maxparticles count=\"4\"/></layer>");
  Effect("inner", "<layer><emitter name=\"outer\"/><maxparticles count=\"4\"/></layer>");
  ParticleEffect* loop = particles->CreateEffect("loop");
  ParticleEffect* outer = particles->CreateEffect("outer");
  EXPECT_TRUE(console.Mentions("the effect contains itself")) << "through its sub-effect";
  loop->Start();
  outer->Start();
  // Sub-effects may appear as particles are born, so several frames are run before the particle
  // counts are held against the limit.
  for (int i = 0; i < 10; ++i) particles->Update();  // a bounded nesting
  EXPECT_LE(loop->GetParticleCount(), ParticleEffectTemplate::kMaxEffectParticles);
  EXPECT_LE(outer->GetParticleCount(), ParticleEffectTemplate::kMaxEffectParticles);
}

// The layer asks for detail 2. At level 1 it is invisible and gives no particles, and since it is
// the effect's one layer, the effect counts as ended.
TEST_F(ParticleFileTest, DetailLevelsDecideWhichLayersLive) {
  Effect("detailed", "<layer><detail value=\"2\"/><Type Type=\"1\"/></layer>");
  particles->SetDetailLevel(1);
  ParticleEffect* e = particles->CreateEffect("detailed");
  e->Start();
  for (int i = 0; i < 5; ++i) particles->Update();
  EXPECT_EQ(e->GetParticleCount(), 0);
  EXPECT_FALSE(e->GetLayer(0)->IsVisible());
  EXPECT_TRUE(e->HasEnded());
  // Settings 0, 1 and 2 map to the levels 1, 2 and 4; anything outside falls back to 1.
  struct {
    int setting, level;
  } settings[] = {{0, 1}, {1, 2}, {2, 4}, {3, 1}, {-1, 1}};
  for (const auto& s : settings) EXPECT_EQ(ParticleManager::DetailLevelForSetting(s.setting), s.level) << s.setting;
  particles->SetDetailLevel(ParticleManager::DetailLevelForSetting(2));  // the setting's handler
  EXPECT_EQ(particles->GetDetailLevel(), 4);
  // A new level has to reach effects that already exist, not just those created afterwards.
  EXPECT_EQ(e->GetDetailLevel(), 4);
  EXPECT_TRUE(e->GetLayer(0)->IsVisible());
  ParticleEffect* now = particles->CreateEffect("detailed");
  now->Start();
  for (int i = 0; i < 5; ++i) particles->Update();
  EXPECT_GT(now->GetParticleCount(), 0);
}

// Records the pointers in order. Those in destroyed belong to effects that are gone, so they may
// be compared but not followed.
struct Listener : ParticleEffectListener {
  std::vector<ParticleEffect*> created, destroyed;
  void OnEffectCreated(ParticleEffect* e) override { created.push_back(e); }
  void OnEffectDestroyed(ParticleEffect* e) override { destroyed.push_back(e); }
};

TEST_F(ParticleFileTest, AutoDestroyAfterThePauseAndDoubleDestroys) {
  Effect("short", "<layer><birthrate value=\"100\"/><lifetime time=\"0.2\" variation=\"0\"/><Type Type=\"1\"/></layer>");
  Listener listener;
  particles->SetListener(&listener);
  ParticleEffect* e = particles->CreateEffect("short");
  EXPECT_EQ(listener.created.size(), 1u);
  e->Start();
  for (int i = 0; i < 3; ++i) particles->Update();
  ASSERT_GT(e->GetParticleCount(), 0);
  e->Pause();
  e->mAutoDestroy = true;
  int updates = 0;
  // The effect can disappear inside Update, so IsLive must be asked before e is used again. The
  // bound of 100 ends the loop if the effect is never removed.
  while (particles->IsLive(e) && updates < 100) {
    particles->Update();
    ++updates;
  }
  EXPECT_FALSE(particles->IsLive(e));
  // Particles live 0.2 s, which is four frames at a step of 0.05 s, so 20 updates leave ample
  // room.
  EXPECT_LT(updates, 20);
  ASSERT_EQ(listener.destroyed.size(), 1u);
  EXPECT_EQ(listener.destroyed[0], e);
  ParticleEffect* f = particles->CreateEffect("short");
  particles->DestroyEffect(f);
  // The pointer is stale by now. DestroyEffect has to look it up among the live effects before
  // using it, and the listener must not be told a second time.
  particles->DestroyEffect(f);  // the second does nothing
  EXPECT_EQ(listener.destroyed.size(), 2u);
  // The listener is a local variable while the manager lives on, and the Clear in TearDown could
  // otherwise call into a destroyed object.
  particles->ClearListener();
}

// Stopped effects of continuous or restarting layers never end by themselves; their owner sees
// them stopped, and a restart brings their particles back.
TEST_F(ParticleFileTest, AStoppedEffectStaysStoppedUntilItsRestartWhateverItsLayers) {
  struct Case {
    const char* name;
    const char* layer;
    bool endsWhenStopped;
  };
  // The rows differ in Type and in the restart element: Type 1 keeps emitting, Type 0 emits once,
  // and a restart delay makes a Type 0 layer begin again. Just the plain Type 0 effect reports its
  // end after a stop, so an owner that waits for HasEnded would wait forever on the other two and
  // should ask IsStopped.
  const Case cases[] = {
      {"continuous", "<birthrate value=\"100\"/><lifetime time=\"0.2\" variation=\"0\"/><Type Type=\"1\"/>", false},
      {"restarting",
       "<birthrate value=\"100\"/><lifetime time=\"0.2\" variation=\"0\"/><Type Type=\"0\"/>"
       "<restart delay=\"1\" delayvar=\"0\"/>",
       false},
      {"oneshot", "<birthrate value=\"100\"/><lifetime time=\"0.2\" variation=\"0\"/><Type Type=\"0\"/>", true},
  };
  for (const Case& c : cases) {
    Effect(c.name, std::string("<layer>") + c.layer + "</layer>");
    ParticleEffect* e = particles->CreateEffect(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    e->Start();
    for (int i = 0; i < 3; ++i) particles->Update();
    EXPECT_GT(e->GetParticleCount(), 0) << c.name;
    EXPECT_FALSE(e->IsStopped()) << c.name;
    e->Stop();
    // One frame passes before the state is read, so the stop has to survive an update.
    particles->Update();
    EXPECT_TRUE(e->IsStopped()) << c.name;
    EXPECT_EQ(e->HasEnded(), c.endsWhenStopped) << c.name;
    e->Restart();
    EXPECT_FALSE(e->IsStopped()) << c.name;
    for (int i = 0; i < 3; ++i) particles->Update();
    EXPECT_GT(e->GetParticleCount(), 0) << c.name << ": running again";
    // Removed here so that the effects of earlier rows do not run along with the next one.
    particles->DestroyEffect(e);
  }
}

TEST_F(ParticleFileTest, NetworkIdsFindAndDestroyTheirEffects) {
  particles->StartTimer();
  EXPECT_EQ(particles->NextNetworkId(), 1);
  EXPECT_EQ(particles->NextNetworkId(), 2);
  // The file does not exist on purpose: ids belong to the effect itself and work without layers.
  ParticleEffect* a = particles->CreateEffect("missing");
  ParticleEffect* b = particles->CreateEffect("missing");
  ParticleEffect* plain = particles->CreateEffect("missing");
  a->SetNetworkId(7);
  b->SetNetworkId(8);
  EXPECT_EQ(particles->FindNetworkEffect(7), a);
  EXPECT_EQ(particles->FindNetworkEffect(9), nullptr);
  // Giving an effect a new id must drop the old entry, or a lookup of 8 would still find it.
  b->SetNetworkId(9);
  EXPECT_EQ(particles->FindNetworkEffect(8), nullptr) << "the old id is given up";
  EXPECT_EQ(particles->FindNetworkEffect(9), b);
  // Removes the effects that carry an id and spares the one that was never given any.
  particles->DestroyNetworkEffects();
  EXPECT_FALSE(particles->IsLive(a));
  EXPECT_FALSE(particles->IsLive(b));
  EXPECT_TRUE(particles->IsLive(plain));
  EXPECT_EQ(particles->FindNetworkEffect(7), nullptr);
}

}  // namespace

TEST_F(ParticleFileTest, AfterARestartOfTheFrameClockTheStepIsOneFrame) {
  TimerManager* timers = TimerManager::GetInstance();
  ASSERT_NE(timers, nullptr);
  // Both timers are set to 20 frames per second, so one tick stands for 0.05 s.
  timers->SetFixedFrameRate(20.0);
  Vision::Timer.SetForcedFrameRate(20);
  // A negative override hands the step back to the frame clock, which is what this test measures.
  particles->SetFrameStepOverride(-1.0f);
  particles->StartTimer();
  for (int i = 0; i < 3; ++i) {
    timers->Tick();
    particles->Update();
  }
  EXPECT_FLOAT_EQ(particles->GetFrameStep(), 0.05f);
  // Frames without a particle update, as a loading process runs before its load.
  for (int i = 0; i < 4; ++i) timers->Tick();
  // Makes the current frame the new starting point. The four ticks before it would otherwise count
  // as elapsed time in the next Update.
  particles->RestartFrameClock();
  particles->Update();
  EXPECT_FLOAT_EQ(particles->GetFrameStep(), 0.05f) << "the frames before the restart are not counted";
  timers->Tick();
  particles->Update();
  EXPECT_FLOAT_EQ(particles->GetFrameStep(), 0.05f);
  // Without a restart the frames missed are counted (up to the cap).
  for (int i = 0; i < 4; ++i) timers->Tick();
  particles->Update();
  // Four ticks of 0.05 s make 0.2 s, but the step is cut to 0.1 s, which keeps particles from
  // leaping after a long gap.
  EXPECT_FLOAT_EQ(particles->GetFrameStep(), 0.1f);
  // Timers and manager are shared by the whole program, so the forced rates are switched off and
  // the fixed step is put back for the tests that follow.
  Vision::Timer.SetForcedFrameRate(0);
  timers->SetFixedFrameRate(0.0);
  particles->SetFrameStepOverride(0.05f);
}
