// libFuzzer target: glyph files of fonts, then text laid out and drawn with them.
#include <cstdint>
#include <cstdlib>

#include "gfx/font.h"
#include "gfx/textmanager.h"
#include "tests/gfx/gfxbenchenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GfxBenchEnvironment& env = GfxBench();
  Font font(BLWString(u"fuzz"));
  font.ReadGlyphs(data, static_cast<int>(size), 0);
  if (font.GetGlyphCount() > static_cast<int>(size / 10)) std::abort();
  if (!(font.GetMaxHeight() >= 0.0f)) std::abort();
  for (int code : {0, 32, 65, 0xffff, -1}) {
    const FontGlyph& g = font.GetGlyph(code);
    if (!(g.width >= 0.0f) || !(g.height >= 0.0f)) std::abort();
  }
  // The same bytes as the glyph file of a font the text system lays out.
  WriteFile(env.dir.File("save/fuzz.def"), std::string(reinterpret_cast<const char*>(data), size));
  TextManager* text = TextManager::GetInstance();
  text->ClearFonts();
  if (text->SetFont(BLWString(u"save:fuzz")) == nullptr) std::abort();
  text->SetTextHeight(14.0f);
  text->SetCharSpacing(50.0f);
  float height = 0;
  int lines = 0;
  text->MeasureText(BLWString(u"Hello world, \u00a7(3)more \u00a7[a.b] text\\nand a line"), 30.0f, height, lines);
  if (lines < 0 || lines > 100) std::abort();
  text->DrawText(BLWString(u"AB CD EF"), 1, 5, 5, 20, 0, 0, -2e11f, -2e11f, 30.0f);
  text->UpdateScreenMasks();
  return 0;
}
