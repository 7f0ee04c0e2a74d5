// The free-play town from its start camera at 1024 x 768, drawn by the window backend (under
// xvfb-run; llvmpipe there): the draw calls of a frame at noon and at night with every light on
// must stay under 1,000. It prints them with the frame time (mean and slowest of 20 frames
// after 10 to settle), a measurement, not a condition.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "engine/core/viscore.h"
#include "tests/world/referencescene.h"

namespace {

class TownFrame : public ReferenceScene {
 protected:
  TownFrame() : ReferenceScene(1024, 768) {}
};

TEST_F(TownFrame, TheFreePlayTownDrawsInUnderAThousandCalls) {
  LoadMap(u"base:Maps/freeplay.z4m");
  VisScreenInfo_t info;
  Vision::Video.GetGLScreenInfo(info);
  struct Hour {
    const char* name;
    int hour;
  };
  for (const Hour& h : {Hour{"noon", 12}, Hour{"night", 23}}) {
    SCOPED_TRACE(h.name);
    std::vector<double> times;
    Shoot(h.hour, 0, 31, &times);
    const VisRenderStats_t& stats = VisGetLastRenderStats();
    times.erase(times.begin(), times.begin() + 10);
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    const double slowest = *std::max_element(times.begin(), times.end());
    std::printf("town at %s (%s): %d draw calls (%d entities, %d mesh objects, %d terrain sectors), "
                "frame %.1f ms mean, %.1f ms slowest\n",
                h.name, info.m_sRenderer.c_str(), stats.drawCalls, stats.entities, stats.meshObjects,
                stats.terrainSectors, mean, slowest);
    EXPECT_GT(stats.drawCalls, 0) << "the frame draws";
    EXPECT_LT(stats.drawCalls, 1000);
  }
}

}  // namespace
