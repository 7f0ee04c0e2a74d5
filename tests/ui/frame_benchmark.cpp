// The interface's frame: UIManager::Render of a dialog of N buttons, each with a picture and a
// text, against placing the same bitmaps and texts directly (the same masks, the same text
// calls), both followed by the texts' hand-over to their masks. Null backend unless KV4_VIDEO
// says otherwise (KV4_VIDEO=window under xvfb-run reports the window's frame, presented).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "baselib/core/blscreen.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "gfx/vbitmap.h"
#include "input/input.h"
#include "input/inputmanager.h"
#include "tests/gfx/benchprogram.h"
#include "tests/ui/filedialog.h"
#include "ui/uibitmaps.h"
#include "ui/uibutton.h"
#include "ui/uidialog.h"
#include "ui/uimanager.h"

namespace {

// The engine, the graphics, input and the interface, once for the program.
struct Session : GfxBenchProgram {
  Session() : GfxBenchProgram("ui_frame_benchmark", true) {
    ui = UIManager::GetInstance();
    ui->StartUI();
    ui->Initialize();
  }
  ~Session() {
    ui->Shutdown();
    ui->StopUI();
    UIManager::Destroy();
  }
  // A dialog of n buttons in a grid of 10 columns, opened.
  std::unique_ptr<FileDialog> Buttons(int n) {
    std::string xml = "<dialog id=\"bench\" version=\"1\">";
    for (int i = 0; i < n; ++i) {
      char tag[512];
      std::snprintf(tag, sizeof tag,
                    "<Button id=\"b%d\" x=\"%d\" y=\"%d\" width=\"96\" height=\"24\">"
                    "<normal image=\"base:UI/Samples/button_normal.dds\" imagewidth=\"64\" imageheight=\"32\" "
                    "text=\"Button %d\" font=\"base:Fonts/default\" textHeight=\"0.6\"/></Button>",
                    i, 4 + (i % 10) * 100, 4 + (i / 10) * 36 % 740, i);
      xml += tag;
    }
    xml += "</dialog>";
    const std::string file = "bench" + std::to_string(n) + ".xml";
    std::ofstream(folder / "save" / file) << xml;
    auto dialog = std::make_unique<FileDialog>("save:" + file);
    dialog->Open(nullptr);
    return dialog;
  }

  UIManager* ui = nullptr;
};

Session& GetSession() {
  static Session session;
  return session;
}

void BM_UIManagerRender(benchmark::State& state) {
  Session& s = GetSession();
  auto dialog = s.Buttons(static_cast<int>(state.range(0)));
  if (!dialog->IsOpen()) state.SkipWithError("the layout did not open");
  for (auto _ : state) {
    s.ui->Render();
    s.Present();
  }
  state.counters["buttons"] = static_cast<double>(state.range(0));
  dialog->Close();
}

// The same masks and texts, placed by hand as the buttons place them.
void BM_DirectPlacement(benchmark::State& state) {
  Session& s = GetSession();
  const int n = static_cast<int>(state.range(0));
  std::vector<VBitmap*> bitmaps;
  std::vector<BLWString> texts;
  for (int i = 0; i < n; ++i) {
    bitmaps.push_back(UIGetBitmap(u"base:UI/Samples/button_normal.dds"));
    texts.push_back(BLWString(BLString::Printf("Button %d", i).Text()));
  }
  TextManager* text = TextManager::GetInstance();
  const BLWString font(u"base:Fonts/default");
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const float x = float(4 + (i % 10) * 100), y = float(4 + (i / 10) * 36 % 740);
      VBitmap* b = bitmaps[size_t(i)];
      b->SetTextureRange(0, 0, 64, 32);
      b->SetPos(x, y);
      b->SetTargetSize(96, 24);
      b->SetRotationAngle(0);
      b->SetColorRGBA(255, 255, 255, 255);
      b->SetVisible(true);
      b->SetOrder(-30000 + 2 * i + 1);
      text->SetFont(font);
      text->SetColor(VColorRef(255, 255, 255, 255));
      text->SetTextScale(0.6f);
      text->SetCharSpacing(0);
      text->SetLineSpacing(0);
      const float w = text->GetTextWidth(texts[size_t(i)]);
      const float h = text->GetTextHeight();
      text->DrawLine(x + (96 - w) * 0.5f, y + (24 - h) * 0.5f, -30000 + 2 * i, 0, x, y, 96, 24, texts[size_t(i)]);
    }
    s.Present();
  }
  for (VBitmap*& b : bitmaps) UIReleaseBitmap(b);
  state.counters["buttons"] = static_cast<double>(n);
}

BENCHMARK(BM_UIManagerRender)->Arg(10)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectPlacement)->Arg(10)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
