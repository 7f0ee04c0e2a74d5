#include "tools/xconsoleview.h"

#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

XConsoleView::XConsoleView(const XRect& rect, const char* caption) : XControl(rect, caption) {
  mColour = 0xffd8e0e8u;
  mTextColour = 0xff000000u;
  mLines.resize(kSlotGrowth);
  UpdateLayout();
}

bool XConsoleView::IsColourMark(char first) {
  return first == '?' || first == '!' || first == '&' || first == '>' || first == '|';
}

uint32_t XConsoleView::LineColour(char first, uint32_t textColour) {
  switch (first) {
    case '?': return 0xffff0000u;
    case '!': return 0xffffff00u;
    case '&': return 0xff00ff00u;
    case '>': return 0xff00ff80u;
    case '|': return 0xff00ffffu;
    default: return textColour;
  }
}

void XConsoleView::UpdateLayout() {
  mClientRect = XRect(mRect.x + 4.0f, mRect.y + 2.0f, mRect.w - 8.0f, mRect.h - 6.0f);
  if (XFont* font = GetFixedFont()) {
    const int rows = static_cast<int>(mClientRect.h / (font->GetHeight() + 1.0f));
    mVisibleRows = rows > 0 ? rows : 0;
  }
}

int XConsoleView::AddLine(const char* text) {
  if (mLineCount == static_cast<int>(mLines.size())) mLines.resize(mLines.size() + kSlotGrowth);
  if (mLineCount >= static_cast<int>(mLines.size())) return -1;
  mLines[static_cast<size_t>(mLineCount)] = text != nullptr ? text : "";
  return mLineCount++;
}

void XConsoleView::Clear() {
  for (int i = 0; i < mLineCount; ++i) mLines[static_cast<size_t>(i)] = "";
  mLineCount = 0;
  mFirstLine = 0;
}

void XConsoleView::Draw() {
  if (mBeforeDraw) mBeforeDraw();
  XSkin* skin = XGUI::GetSkin();
  XPainter* painter = XGUI::GetPainter();
  XFont* font = GetFixedFont();
  if (skin != nullptr) skin->DrawFrame(mRect, kFrameColour);
  if (font == nullptr) return;
  font->SetColor(mTextColour);
  if (mVisibleRows == 0 || painter == nullptr) return;
  painter->PushClip(mClientRect);
  const float pitch = font->GetHeight() + 1.0f;
  int row = 0;
  for (int i = mFirstLine; i < mLineCount; ++i) {
    const BLString& line = mLines[static_cast<size_t>(i)];
    if (line.IsEmpty()) continue;
    const char first = line[0];
    const char* text = line.Text();
    if (IsColourMark(first)) ++text;
    font->SetColor(LineColour(first, mTextColour));
    font->Draw(mClientRect.x, mClientRect.y + pitch * static_cast<float>(row), text, XFont::kLiteralAmpersand);
    if (row + 1 > mVisibleRows) break;
    ++row;
  }
  painter->PopClip();
}
