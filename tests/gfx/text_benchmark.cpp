// Laying out and drawing 5,000 glyphs of text per frame (100 wrapped lines of 50 glyphs with
// colour codes) and handing the frames to the engine, as the game screens do.
#include <benchmark/benchmark.h>

#include "gfx/textmanager.h"
#include "tests/gfx/gfxbenchenv.h"

namespace {

void BM_DrawText5000Glyphs(benchmark::State& state) {
  GfxBenchEnvironment& env = GfxBench();
  if (!env.ok) {
    state.SkipWithError("graphics set-up failed");
    return;
  }
  TextManager* text = TextManager::GetInstance();
  text->SetFont(BLWString(u"base:Fonts/small"));
  text->SetTextHeight(12.0f);
  // 50 glyphs per line, a colour code every word.
  BLWString line(u"");
  for (int w = 0; w < 10; ++w) line += u"\u00a7(3)abcd ";
  line += u"\u00a7(-1)";
  for (auto _ : state) {
    for (int row = 0; row < 100; ++row)
      text->DrawText(line, -1000, 10.0f, static_cast<float>(row) * 6.0f, 780.0f, 0, 0, -2e11f, -2e11f, 0.0f);
    text->UpdateScreenMasks();
  }
  state.counters["glyphs"] = 100.0 * 50.0;
  state.SetItemsProcessed(state.iterations() * 100 * 50);
}
BENCHMARK(BM_DrawText5000Glyphs)->Unit(benchmark::kMillisecond);

}  // namespace
