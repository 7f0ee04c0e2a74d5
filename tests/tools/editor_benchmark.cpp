// The particle editor's panel refresh against setting the same captions and curve points
// directly, in the same run: each iteration shows one of two layers that differ in every field
// (the refresh writes each of the 48 edit boxes, the check boxes and choices, and paints the
// four curve views), then sets the captions those boxes get (formatted as the panel formats them)
// and draws the same curve views' gradients and lines straight through the skin. The counter
// "ratio" is the refresh's time over the direct work's (the goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/cameramanager.h"
#include "app/vcamera.h"
#include "app/vworld.h"
#include "baselib/console/nullconsole.h"
#include "gfx/particleeffecttemplate.h"
#include "tests/tools/benchsession.h"
#include "tools/particleeditor.h"
#include "tools/xeditbox.h"
#include "tools/xguimenu.h"
#include "tools/ximagebox.h"
#include "tools/xmenuitem.h"
#include "tools/xskin.h"

namespace {

struct EditorSession {
  EditorSession() {
    Console::SetCurrent(&console);
    program = std::make_unique<ToolBenchProgram>("tools_editor_benchmark");
    program->Start();
    VWorld::GetInstance()->LoadMap(u"empty");
    CameraManager* cameras = CameraManager::GetInstance();
    cameras->SetActiveCamera(cameras->AddFreeCamera("bench"));
    editor = XGUIMenu::GetExisting()->GetParticleEditor();
    editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetMenuItem(), 0, 0));
    editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->Control("NewLayer"), 0, 0));
    // The second layer differs in every field the panel shows.
    EmitterLayerDesc& b = *editor->GetTemplate()->GetLayer(1);
    for (int i = 0; i < particlefields::kNumericCount; ++i) {
      const particlefields::Numeric& f = particlefields::kNumerics[i];
      f.set(b, f.get(b) + (f.kind == particlefields::kFloat ? 0.5f : 3.0f));
    }
    b.rotationEnabled = b.distortEnabled = b.restartEnabled = true;
    b.type = 0;
    b.computeAlways = false;
    b.alpha.count = b.size.count = b.speed.count = b.red.count = b.green.count = b.blue.count = 6;
    for (int i = 0; i < particlefields::kNumericCount; ++i)
      boxes.push_back(static_cast<XEditBox*>(editor->Control(particlefields::kNumerics[i].box)));
  }
  ~EditorSession() {
    CameraManager::Destroy();
    VWorld::Destroy();
    program.reset();
    Console::SetCurrent(nullptr);
  }
  void Refresh(int layer) {
    editor->SelectLayer(layer);
    editor->PaintCurveViews();
  }
  // The same captions set and the same curve views drawn, without the panel's rules.
  void Direct(int layer) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      const particlefields::Numeric& f = particlefields::kNumerics[i];
      const EmitterLayerDesc& d = *editor->GetTemplate()->GetLayer(layer);
      char text[64];
      if (f.kind == particlefields::kFloat)
        std::snprintf(text, sizeof text, f.format, static_cast<double>(f.get(d)));
      else
        std::snprintf(text, sizeof text, f.format, static_cast<int>(f.get(d)));
      boxes[i]->SetCaption(text);
    }
    XSkin* skin = XGUI::GetSkin();
    const EmitterLayerDesc& d = *editor->GetTemplate()->GetLayer(layer);
    const ParticleCurve* curves[ParticleEditor::kCurveViewCount] = {&d.red, &d.alpha, &d.size, &d.speed};
    for (int v = 0; v < ParticleEditor::kCurveViewCount; ++v) {
      const XRect r = editor->GetCurveView(v)->GetRect();
      skin->FillGradient(r, 0xff707070u, 0xff909090u, 2);
      skin->DrawBevel(r, 0xffd0d0d0u, 0xff101010u, 2);
      const ParticleCurve& c = *curves[v];
      const float s = (r.w - 1.0f) / static_cast<float>(c.count - 1);
      for (int i = 1; i < c.count; ++i)
        skin->DrawLine(r.x + 1.0f + s * static_cast<float>(i - 1), r.y + r.h - c.keys[i - 1] * r.h,
                       r.x + 1.0f + s * static_cast<float>(i), r.y + r.h - c.keys[i] * r.h, 0xff000000u, 0xff000000u);
    }
  }
  NullConsole console;
  std::unique_ptr<ToolBenchProgram> program;
  ParticleEditor* editor = nullptr;
  std::vector<XEditBox*> boxes;
};

EditorSession& GetEditorSession() {
  static EditorSession session;
  return session;
}

using EditorClock = std::chrono::steady_clock;

void BM_PanelRefreshAgainstDirectCaptions(benchmark::State& state) {
  EditorSession& s = GetEditorSession();
  double refresh = 0.0, direct = 0.0;
  int layer = 0;
  for (auto _ : state) {
    layer = 1 - layer;
    const auto a = EditorClock::now();
    s.Refresh(layer);
    const auto b = EditorClock::now();
    s.Direct(layer);  // the same captions again; the next refresh shows the other layer
    const auto c = EditorClock::now();
    refresh += std::chrono::duration<double, std::micro>(b - a).count();
    direct += std::chrono::duration<double, std::micro>(c - b).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["boxes"] = static_cast<double>(s.boxes.size());
  state.counters["refresh_us"] = refresh / n;
  state.counters["direct_us"] = direct / n;
  state.counters["ratio"] = direct > 0.0 ? refresh / direct : 0.0;
}

BENCHMARK(BM_PanelRefreshAgainstDirectCaptions)->Unit(benchmark::kMicrosecond);

}  // namespace
