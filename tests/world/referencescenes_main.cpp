// The reference scenes: fixed scenes of the bundled data drawn by the window
// backend and compared with their pictures under docs/scenes/ (the pictures
// the README shows): the free-play town from its start camera at nine in the
// morning, half past six in the evening and eleven at night, the town from
// above, the sample mission's yard from its start camera, an explosion, the river with the fire
// boat; and the gallery of
// effects: every layer of every bundled effect, alone, covers pixels.
// Runs under xvfb-run (tests/engine/run_screenshot.sh); KV4_UPDATE_REFERENCE=1
// writes new pictures.
#include "tests/world/referencescene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/particlelayer.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "engine/render/vismeshbufferobject.h"

namespace {

struct Time {
  int hour, minute;
  const char* file;
};

constexpr int kW = 640, kH = 480;

double Brightness(const std::vector<uint8_t>& rgb, int y0, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = &rgb[(size_t(y) * kW + x) * 3];
      sum += (p[0] * 3 + p[1] * 6 + p[2]) / 10.0;
    }
  return sum / (double(y1 - y0) * kW);
}

// The share of pixels that differ by more than 24 in a channel between two pictures.
double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 3)
    if (std::abs(a[i] - b[i]) > 24 || std::abs(a[i + 1] - b[i + 1]) > 24 || std::abs(a[i + 2] - b[i + 2]) > 24) ++n;
  return double(n) / double(a.size() / 3);
}

TEST_F(ReferenceScene, TheFreePlayTownFromItsStartCameraInTheMorningTheEveningAndAtNight) {
  LoadMap(u"base:Maps/freeplay.z4m");
  std::vector<std::vector<uint8_t>> shots;
  for (const Time& t : {Time{9, 0, "town_0900.png"}, Time{18, 30, "town_1830.png"}, Time{23, 0, "town_2300.png"}}) {
    shots.push_back(Shoot(t.hour, t.minute, 10));
    Compare(shots.back(), t.file);
  }
  // Whatever the pictures: the ground darker in the evening and darker still at night.
  const double morning = Brightness(shots[0], kH / 2, kH), evening = Brightness(shots[1], kH / 2, kH),
               night = Brightness(shots[2], kH / 2, kH);
  EXPECT_GT(morning, evening * 1.1) << "the ground darker in the evening";
  EXPECT_GT(evening, night * 1.1) << "the ground darker at night";
}

TEST_F(ReferenceScene, TheFreePlayTownFromAbove) {
  LoadMap(u"base:Maps/freeplay.z4m");
  LookAt(VisVector_cl(0, -9000, 11000), VisVector_cl(0, 1000, 0));
  const std::vector<uint8_t> noon = Shoot(12, 0, 10);
  Compare(noon, "town_above.png");
}

// The campaign's town along its northern pavement: lamps, a bench, bins and a post box between the road and
// the houses, the bus stop, hedges, bushes and trees in the gardens, the wood's edge behind.
TEST_F(ReferenceScene, TheCampaignTownsPavementAndGardens) {
  LoadMap(u"base:Maps/campaign.z4m");
  LookAt(VisVector_cl(-2600, 500, 700), VisVector_cl(-2100, 2300, 100));
  Compare(Shoot(12, 0, 10), "campaign_street.png");
}

TEST_F(ReferenceScene, TheSampleMissionsYardFromItsStartCamera) {
  LoadMap(u"base:Maps/m_sample.z4m");
  const std::vector<uint8_t> yard = Shoot(12, 0, 10);
  Compare(yard, "sample_yard.png");
}

TEST_F(ReferenceScene, AnExplosionOnTheSmallMap) {
  LoadMap(u"base:Maps/tiny.z4m");
  const VisVector_cl at(600, 600, 0);
  LookAt(at + VisVector_cl(900, -1100, 700), at + VisVector_cl(0, 0, 150));
  const std::vector<uint8_t> before = Shoot(12, 0, 3);
  ParticleEffect* effect = ParticleManager::GetInstance()->CreateEffect("explosion");
  ASSERT_NE(effect, nullptr) << "the bundled explosion";
  effect->SetPosition(at);
  effect->Start();
  const std::vector<uint8_t> blast = Shoot(12, 0, 8);
  // Whatever the picture: a day sky above the horizon, not the black of an empty screen.
  EXPECT_GT(Brightness(blast, 0, kH / 10), 80.0) << "the sky at noon";
  // Whatever the picture: the flash and the fireball cover a good part of the view.
  EXPECT_GT(Changed(before, blast), 0.03) << "the explosion shows";
  // The effects update in an order that varies from run to run: a few per cent may differ.
  Compare(blast, "explosion.png", 0.05);
}

// The small map's river from its south bank at noon, the fire boat on it.
TEST_F(ReferenceScene, TheRiverWithTheFireBoat) {
  LoadMap(u"base:Maps/tiny.z4m");
  const VisVector_cl at(-6000, 2950, 0);
  LookAt(at + VisVector_cl(700, -1300, 650), at + VisVector_cl(0, 0, 40));
  const std::vector<uint8_t> river = Shoot(12, 0, 3);
  Prototype* prototype =
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Fire Department/fmb.z4p"));
  ASSERT_NE(prototype, nullptr) << "the bundled fire boat";
  EGenericObject* boat = gScene->CreateObject(prototype, -1);
  ASSERT_NE(boat, nullptr);
  boat->SetPositionAndRotation(at, VisMath_cl::EulerToMatrix(0.0f, 0.0f, 0.0f));
  const std::vector<uint8_t> withBoat = Shoot(12, 0, 10);
  // Whatever the picture: the boat covers a good part of the view's middle.
  EXPECT_GT(Changed(river, withBoat), 0.01) << "the boat shows";
  Compare(withBoat, "river_fireboat.png");
}

// The gallery of effects: each layer of each bundled effect drawn alone (the effect's other layers
// kept from the screen) on the small map at noon, the world standing still, at a small size; how
// many pixels it changes
// at most over its first 1.2 seconds.
class EffectGallery : public ReferenceScene {
 protected:
  static constexpr int kGalleryW = 320, kGalleryH = 240;
  EffectGallery() : ReferenceScene(kGalleryW, kGalleryH) {}

  std::vector<uint8_t> Frame(VisionScene_cl* scene, ParticleEffect* effect, int layer) {
    // The world stands still; only the effects run on.
    clock.AdvanceSeconds(0.04);
    ParticleManager::GetInstance()->SetFrameStepOverride(0.04f);
    ParticleManager::GetInstance()->Update();
    ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
    for (int i = 0; effect != nullptr && i < effect->GetLayerCount(); ++i)
      if (VisMeshBufferObject_cl* o = effect->GetLayer(i)->GetMeshBufferObject(); o != nullptr && i != layer)
        o->SetVisibleBitmask(0u);
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    std::vector<uint8_t> rgb(size_t(kGalleryW) * kGalleryH * 3);
    EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kGalleryW, kGalleryH, rgb.data()));
    Vision::Video.UpdateScreen();
    return rgb;
  }

  static int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
      n += std::abs(a[i] - b[i]) > 24 || std::abs(a[i + 1] - b[i + 1]) > 24 || std::abs(a[i + 2] - b[i + 2]) > 24;
    return n;
  }

  // The most pixels the layer alone changes in one of its first frames.
  int LayerCoverage(const std::string& name, int layer, const std::vector<uint8_t>& empty, const VisVector_cl& at) {
    ParticleEffect* effect = ParticleManager::GetInstance()->CreateEffect(name.c_str());
    if (effect == nullptr) return -1;
    effect->SetDetailLevel(10);
    effect->SetPosition(at);
    effect->Start();
    VisionScene_cl* scene = new VisionScene_cl();
    scene->AddRef();
    int most = 0;
    for (int frame = 0; frame < 30; ++frame) most = std::max(most, ChangedPixels(empty, Frame(scene, effect, layer)));
    scene->Release();
    ParticleManager::GetInstance()->DestroyEffect(effect);
    return most;
  }
};

TEST_F(EffectGallery, EveryLayerOfEveryBundledEffectDrawsSomethingVisible) {
  LoadMap(u"base:Maps/tiny.z4m");
  const VisVector_cl at(600, 600, 0);
  LookAt(at + VisVector_cl(175, -225, 150), at + VisVector_cl(0, 0, 50));
  EXPECT_TRUE(gScene->SetTime(12, 0, 0));
  UpdateSunLight();
  VulpineWrapper::GetInstance()->SetSkyTime(12.0f);
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  // No effect of an earlier test stays; the window settles at its size (after a larger test's)
  // before the still picture is taken.
  ParticleManager::GetInstance()->Clear();
  std::vector<uint8_t> empty = Frame(scene, nullptr, -1);
  for (int i = 0; i < 100; ++i) {
    std::vector<uint8_t> next = Frame(scene, nullptr, -1);
    const bool settled = ChangedPixels(empty, next) == 0;
    empty.swap(next);
    if (settled && i >= 3) break;
  }
  // Without an effect the picture stays as it is: what a layer changes is its own.
  for (int i = 0; i < 10; ++i) EXPECT_LT(ChangedPixels(empty, Frame(scene, nullptr, -1)), 3);
  scene->Release();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data/base/Emitters")))
    if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), 30u) << "the bundled effects";
  int layers = 0;
  for (const std::string& name : names) {
    ParticleEffect* probe = ParticleManager::GetInstance()->CreateEffect(name.c_str());
    ASSERT_NE(probe, nullptr) << name;
    const int count = probe->GetLayerCount();
    ParticleManager::GetInstance()->DestroyEffect(probe);
    EXPECT_GT(count, 0) << name;
    for (int layer = 0; layer < count; ++layer, ++layers) {
      const int covered = LayerCoverage(name, layer, empty, at);
      std::printf("%s layer %d: %d pixels\n", name.c_str(), layer, covered);
      // Beyond what the still picture changes by itself (under 3 pixels, checked above).
      EXPECT_GE(covered, 6) << name << " layer " << layer << " draws nothing visible";
    }
  }
  std::printf("%d layers of %zu effects\n", layers, names.size());
}

}  // namespace
