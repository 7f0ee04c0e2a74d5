// Frame time of drawing 500 animated entities on the ground world. Uses the window backend when
// a display exists (run it under xvfb-run -a -s "-screen 0 1024x768x24" for llvmpipe), the
// null backend otherwise; the backend is reported in the label.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "engine/core/vision.h"
#include "tests/support/files.h"

namespace {

// Sets up the engine, the world and the entities once. Any step that fails returns early and
// leaves ok false, which the benchmark checks before it uses scene.
struct FrameScene {
  bool ok = false;
  VisionScene_cl* scene = nullptr;
  std::string label;

  FrameScene() {
    VFileSystemManager::Init(SourcePath("tests/engine/data").c_str());
    if (!Vision::Init()) return;
    if (Vision::Video.Init("frame benchmark", "", nullptr) != VIS_VIDEO_OK ||
        Vision::Video.SetMode(1024, 768, 32, 24, false) != VIS_VIDEO_OK) {
      std::fprintf(stderr, "no video mode\n");
      return;
    }
    VisScreenInfo_t info;
    Vision::Video.GetGLScreenInfo(info);
    label = std::string(Vision::GetBackendName()) + (info.m_sRenderer.empty() ? "" : " " + info.m_sRenderer);
    if (!Vision::LoadWorld("ground")) return;
    // A fixed seed gives the same placement on every run, so frame times can be compared.
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-900, 900), ua(0, 360);
    for (int i = 0; i < 500; ++i) {
      VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(u(rng), u(rng), 0), nullptr, "walker.v3o");
      if (!e) return;
      e->SetOrientation(ua(rng), 0, 0);
      VisModelInterface_cl* m = e->GetModel();
      // The entities use the same model file, so the sequence is registered only when it is not
      // there yet.
      if (!m->GetSequenceByID(1)) m->RegisterSequence(1, "walk", VIS_MODELANIM_SKELETAL);
      VisAnimation_cl* a = e->CreateAnimComponent(VIS_MODELANIM_SKELETAL);
      // Spreads the entities over 7 values here and 10 start times below, so they are not all in
      // the same pose. Entity 12 gets 0.5 + 5 * 0.1 = 1.0 and starts at 0.2.
      a->Start(1, VANIM_LOOP, 0.5f + float(i % 7) * 0.1f);
      a->SetCurTime(float(i % 10) * 0.1f);
    }
    const VisVector_cl eye(-1400, -1400, 900);
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl()));
    scene = new VisionScene_cl();
    scene->AddRef();
    ok = true;
  }
};

void BM_Frame500AnimatedEntities(benchmark::State& state) {
  // Static, because the library may call this function several times; the set-up runs once and
  // outside the timed loop.
  static FrameScene s;
  if (!s.ok) {
    state.SkipWithError("engine set-up failed");
    return;
  }
  for (auto _ : state) {
    s.scene->OnUpdateScene();
    s.scene->OnRenderScene();
    s.scene->OnFinishScene();
    Vision::Video.UpdateScreen();
  }
  state.SetLabel(s.label);
  // One iteration draws one frame, so iterations divided by elapsed time are frames per second.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Frame500AnimatedEntities)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
