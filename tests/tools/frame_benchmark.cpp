// The tool layer's frame: a desktop of 150 controls (buttons, check boxes, labels, edit boxes and
// a list in three windows) drawn through the painter, against issuing the same GLHelper2D calls
// (recorded once from the painter) directly, both in the same run. The counter "ratio" is the
// painter's time over the direct calls' (the goal: at most 1.5). Null backend unless KV4_VIDEO
// says otherwise: under xvfb-run with KV4_VIDEO=window the frames are drawn and presented.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "baselib/console/nullconsole.h"
#include "engine/core/vision.h"
#include "engine/render/visdraw2d.h"
#include "gfx/glhelper2d.h"
#include "tests/tools/benchsession.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xpainter.h"
#include "tools/xwindow.h"

namespace {

// A painter that remembers the GLHelper2D calls it passes on, to replay them.
class CapturePainter : public XPainter {
 public:
  // One flat record serves all kinds: v and c are filled only as far as the kind needs and the
  // rest is zero. The texture travels with a textured quad and is null for the other kinds.
  struct Call {
    int kind;  // 0 line, 1 frame, 2 fill, 3 gradient, 4 textured quad, 5 scissor
    float v[8];
    uint32_t c[4];
    VTextureObject* texture;
  };
  bool capture = false;
  // Grows while capture is on and is not cleared here, so capturing two frames would make one
  // replay issue both.
  std::vector<Call> calls;

  void DrawLine(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1) override {
    if (capture) calls.push_back(Call{0, {x0, y0, x1, y1}, {c0, c1}, nullptr});
    XPainter::DrawLine(x0, y0, x1, y1, c0, c1);
  }
  // Routed through the override above, so a line of one colour is recorded as kind 0 with that
  // colour twice and the replay needs no further kind.
  void DrawLine1(float x0, float y0, float x1, float y1, uint32_t c) override { DrawLine(x0, y0, x1, y1, c, c); }
  void DrawFrame(float x0, float y0, float x1, float y1, uint32_t c) override {
    if (capture) calls.push_back(Call{1, {x0, y0, x1, y1}, {c}, nullptr});
    XPainter::DrawFrame(x0, y0, x1, y1, c);
  }
  void FillRect(float x0, float y0, float x1, float y1, uint32_t c) override {
    if (capture) calls.push_back(Call{2, {x0, y0, x1, y1}, {c}, nullptr});
    XPainter::FillRect(x0, y0, x1, y1, c);
  }
  void FillGradient(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1, uint32_t c2,
                    uint32_t c3) override {
    if (capture) calls.push_back(Call{3, {x0, y0, x1, y1}, {c0, c1, c2, c3}, nullptr});
    XPainter::FillGradient(x0, y0, x1, y1, c0, c1, c2, c3);
  }
  // A bind gets no record of its own. The texture is remembered instead, with capture on or off,
  // so that a quad can be recorded with the texture that was bound when it was drawn.
  void BindTexture(VTextureObject* texture) override {
    mBound = texture;
    XPainter::BindTexture(texture);
  }
  void UnbindTexture() override {
    mBound = nullptr;
    XPainter::UnbindTexture();
  }
  void DrawTexturedQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                        uint32_t c) override {
    if (capture) calls.push_back(Call{4, {x0, y0, x1, y1, s0, t0, s1, t1}, {c}, mBound});
    XPainter::DrawTexturedQuad(x0, y0, x1, y1, s0, t0, s1, t1, c);
  }

 protected:
  void SetScissorBox(int left, int top, int right, int bottom) override {
    // The box's integers are held as floats, which is exact up to 16777216, and Replay casts them
    // back.
    if (capture) calls.push_back(Call{5, {float(left), float(top), float(right), float(bottom)}, {}, nullptr});
    XPainter::SetScissorBox(left, top, right, bottom);
  }

 private:
  VTextureObject* mBound = nullptr;
};

// Keeps the desktop and the calls recorded from it. The desktop has to stay as it was when
// recorded: a control added later would be drawn by Frame but be absent from Replay, and the ratio
// would compare unequal work.
struct Session {
  Session() {
    Console::SetCurrent(&console);
    program = std::make_unique<ToolBenchProgram>("tools_frame_benchmark");
    program->Start();
    window = program->window;
    painter = new CapturePainter();
    // The capturing painter has to be in place before Build, which records a frame through it.
    XGUI::SetPainter(painter);
    Build();
  }
  // Three windows holding 150 controls in all.
  void Build() {
    // Each window gets 49 small controls and one list, so 3 * 50 = 150.
    XDesktop* desktop = XGUI::GetDesktop();
    int made = 0;
    for (int w = 0; w < 3; ++w) {
      // The windows start at x = 10, 345 and 680. With a width of 325 that leaves gaps of 10, and
      // the last one ends at 1005.
      auto* window = new XWindow(XRect(10.0f + 335.0f * float(w), 40.0f, 325.0f, 700.0f), "Controls",
                                 XWindow::kTitle | XWindow::kMovable | XWindow::kCloseButton);
      desktop->AddChild(window);
      for (int i = 0; i < 49; ++i) {
        // Two columns, filled row by row. The last control, i = 48, lands in the left column at y
        // = 5 + 24 * 26 = 629; the right column ends at 603 + 22 = 625, which leaves room for the
        // list at (160, 640).
        const XRect r(5.0f + float(i % 2) * 155.0f, 5.0f + float(i / 2) * 26.0f, 150.0f, 22.0f);
        XControl* c = nullptr;
        switch (i % 4) {
          case 0: c = new XButton(r, "Button"); break;
          case 1: c = new XCheckBox(r, "Check box"); break;
          case 2: c = new XLabel(r, "A label of some words", 0); break;
          default: c = new XEditBox(r, "an edit box"); break;
        }
        c->Activate(true);
        window->AddChild(c);
        ++made;
      }
      auto* list = new XListBox(XRect(160.0f, 640.0f, 150.0f, 30.0f), XListBox::kVerticalBar);
      for (int i = 0; i < 10; ++i) list->AddItem("item", 0);
      window->AddChild(list);
      ++made;
    }
    controls = made;
    // The calls of one frame, to replay.
    painter->capture = true;
    // Recorded from a real frame, so the list holds the calls in drawing order, scissor changes
    // included.
    Frame();
    painter->capture = false;
  }
  void Begin() {
    if (GLHelper2D* h = GLHelper2D::GetExisting()) h->Begin2D(true);
  }
  // Frame and Replay both end here, so the cost of submitting or dropping the batches is in both
  // times.
  void End() {
    if (GLHelper2D* h = GLHelper2D::GetExisting()) h->End2D();
    if (window)
      Vision::Video.UpdateScreen();
    else
      Vision::Draw2D.EndFrame();  // the recorded batches of the frame are dropped
  }
  void Frame() {
    Begin();
    XGUI::GetDesktop()->Draw();
    End();
  }
  // Uses the same Begin and End as Frame. Their fixed cost pulls the ratio towards 1: with 20 us
  // of it, 50 us of painting against 30 us of direct calls gives 70 / 50 = 1.4, not 1.67.
  void Replay() {
    GLHelper2D* h = GLHelper2D::GetExisting();
    Begin();
    for (const CapturePainter::Call& c : painter->calls) {
      switch (c.kind) {
        case 0: h->DrawLine(c.v[0], c.v[1], c.v[2], c.v[3], c.c[0], c.c[1]); break;
        case 1: h->DrawRect(c.v[0], c.v[1], c.v[2], c.v[3], c.c[0]); break;
        case 2: h->FillRect(c.v[0], c.v[1], c.v[2], c.v[3], c.c[0]); break;
        case 3: h->FillRectGradient(c.v[0], c.v[1], c.v[2], c.v[3], c.c[0], c.c[1], c.c[2], c.c[3]); break;
        case 4:
          // Bound anew for each quad because the record has no separate binds; quads in a row with
          // the same texture bind it again.
          h->BindTexture(c.texture);
          h->DrawTexturedQuad(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7], c.c[0]);
          break;
        default:
          h->SetScissor(static_cast<int>(c.v[0]), static_cast<int>(c.v[1]), static_cast<int>(c.v[2]),
                        static_cast<int>(c.v[3]));
          break;
      }
    }
    End();
  }

  // Declared before the program, so it is destroyed after it and outlives whatever the program
  // still logs while ending.
  NullConsole console;
  std::unique_ptr<ToolBenchProgram> program;
  CapturePainter* painter = nullptr;  // owned by the toolkit
  bool window = false;
  int controls = 0;
};

Session& GetSession() {
  // Built by whichever benchmark runs first, before its timed loop starts, and then shared by
  // both.
  static Session session;
  return session;
}

using BenchClock = std::chrono::steady_clock;

// Each iteration draws the desktop once through the painter and replays its calls once directly.
void BM_ToolkitFrameAgainstDirectCalls(benchmark::State& state) {
  Session& s = GetSession();
  double painted = 0.0, direct = 0.0;
  for (auto _ : state) {
    const auto a = BenchClock::now();
    s.Frame();
    // This reading ends the painter's span and starts the direct one, so nothing falls between
    // them. Taking both in one iteration lets a slow phase of the machine affect both sums.
    const auto b = BenchClock::now();
    s.Replay();
    const auto c = BenchClock::now();
    painted += std::chrono::duration<double, std::micro>(b - a).count();
    direct += std::chrono::duration<double, std::micro>(c - b).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["controls"] = s.controls;
  state.counters["calls"] = static_cast<double>(s.painter->calls.size());
  state.counters["toolkit_us"] = painted / n;
  state.counters["direct_us"] = direct / n;
  state.counters["ratio"] = direct > 0.0 ? painted / direct : 0.0;
  state.SetLabel(s.window ? "window" : "null");
}

// Times the painter's frame alone; in the benchmark above, the time reported per iteration covers
// the frame and its replay together.
void BM_ToolkitFrame(benchmark::State& state) {
  Session& s = GetSession();
  for (auto _ : state) s.Frame();
  state.SetLabel(s.window ? "window" : "null");
}

BENCHMARK(BM_ToolkitFrameAgainstDirectCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
