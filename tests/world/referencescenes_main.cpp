// The reference scenes: fixed scenes of the bundled data drawn by the window
// backend and compared with their pictures under docs/scenes/ (the pictures
// the README shows): the free-play town from its start camera at nine in the
// morning, half past six in the evening and eleven at night, the town from
// above, the sample mission's yard from its start camera and an explosion.
// Runs under xvfb-run (tests/engine/run_screenshot.sh); KV4_UPDATE_REFERENCE=1
// writes new pictures.
#include "tests/world/referencescene.h"

#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace
