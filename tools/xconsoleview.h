#pragma once
// XConsoleView: the line view of the console window. It draws its lines in the desktop's
// fixed-pitch font, each in the colour of its first character ("?" red, "!" yellow, "&" green,
// ">" green with some blue, "|" cyan; that character is not drawn), one row more than fits, cut
// by the clip. It takes no input.
#include <cstdint>
#include <functional>
#include <vector>

#include "baselib/strings/blstring.h"
#include "tools/xcontrol.h"

class XConsoleView : public XControl {
 public:
  static constexpr int kSlotGrowth = 256;
  static constexpr uint32_t kFrameColour = 0xa0ffffffu;

  XConsoleView(const XRect& rect, const char* caption);

  // The client: the bounds shrunk by 4, moved up by 2 and 2 taller; the rows that fit.
  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent&) override { return false; }

  // The text into the first empty slot (the slots grow by 256 when full); the slot, -1 when
  // there is none.
  int AddLine(const char* text);
  void Clear();
  int GetFirstLine() const { return mFirstLine; }
  int GetVisibleRows() const { return mVisibleRows; }
  int GetLineCount() const { return mLineCount; }
  const BLString& GetLine(int index) const { return mLines[static_cast<size_t>(index)]; }
  int GetSlotCount() const { return static_cast<int>(mLines.size()); }
  // Runs before every drawing (the console window brings the lines up to date there).
  void SetBeforeDraw(std::function<void()> hook) { mBeforeDraw = std::move(hook); }

  // The colour of a line by its first character; the text colour for any other.
  static uint32_t LineColour(char first, uint32_t textColour);
  // Whether the first character is a colour mark (not drawn).
  static bool IsColourMark(char first);

 private:
  std::vector<BLString> mLines;
  int mLineCount = 0;
  int mFirstLine = 0;
  int mVisibleRows = 0;
  std::function<void()> mBeforeDraw;
};
