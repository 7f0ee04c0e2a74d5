/*
 * Lays out texts in bitmap fonts and collects a screen mask frame for each glyph left after
 * clipping. The wrapped path runs from MeasureText, WrapText or DrawText through Flow, which reads
 * the codes, and AddGlyph, which queues a word, to Flush and Emit, which place it; DrawLine places
 * its glyphs without a queue. They work with the current font, height and spacing, so these have
 * to be set beforehand. Frames gather in the fonts' strips until UpdateScreenMasks applies them,
 * and the first draw after that recycles the strips. Link rectangles gather separately until
 * FindLinkAt empties them.
 */
#include "gfx/textmanager.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "app/registrations/engineregistrations.h"
#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "gfx/bitmapmanager.h"
#include "gfx/font.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

// Halves go up, below zero too: 2.5 gives 3 and -2.5 gives -2.
float Round(float v) { return std::floor(v + 0.5f); }

// Resets the parser, feeds it the text and a closing 0, and hands each output with a code to f.
template <class F>
void ForEachCode(TextCodeParser& parser, const BLWString& text, F f) {
  parser.Reset();
  const int length = text.Length();
  for (int i = 0; i <= length; ++i) {
    // The closing 0 ends a code the text left open, so "§(12" still comes out as plain characters.
    parser.Feed(i < length ? text[i] : 0);
    for (int k = 0; k < parser.GetOutputCount(); ++k) {
      const TextCodeParser::Output& o = parser.GetOutput(k);
      if (o.code != 0) f(o);
    }
  }
}

BLWString FormatWide(const char16_t* format, va_list args) {
  BLWString text = BLWString::VPrintf(format, args);
  if (text.Length() > TextManager::kFormatLimit) text = text.Left(TextManager::kFormatLimit);
  return text;
}

BLWString FormatNarrow(const char* format, va_list args) {
  BLString text = BLString::VPrintf(format, args);
  if (text.Length() > TextManager::kFormatLimit) text = text.Left(TextManager::kFormatLimit);
  return text.ToWide();
}

// The target needs room for 64 characters: at most 63 are copied, then the 0. A null source gives
// an empty name.
void CopyName(char16_t* to, const char16_t* from) {
  int i = 0;
  for (; from != nullptr && from[i] != 0 && i < 63; ++i) to[i] = from[i];
  to[i] = 0;
}

// Folds only A to Z; other letters have to match exactly.
bool SameNameNoCase(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    char16_t x = *a, y = *b;
    if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
    if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
    if (x != y) return false;
    if (x == 0) return true;
  }
}

}  // namespace

// One wrapped-layout call.
struct TextManager::Layout {
  float penX = 0, penY = 0, lineStartX = 0, rightLimit = 0;
  // The word being collected: its glyphs wait here until a space, a break or the end of the text
  // settles their line.
  Entry queue[kMaxQueue];
  int queued = 0;
  // Width of the queued glyphs with their spacing, not yet part of penX.
  float pending = 0;
  // lineEmpty means nothing has been emitted on the line, though glyphs may be queued.
  // newLinePending puts off the move down until the next glyph is emitted. explicitNewline tells
  // that the break came from the text and not from wrapping.
  bool lineEmpty = true, newLinePending = true, explicitNewline = false;
  bool overfull = false;  // a glyph wider than the layout is queued alone: the line is closed
  float totalHeight = 0;
  int lineCount = 0;
  float originX = 0, originY = 0, angle = 0;
  bool round = true;
  // Names met in this call. Entries hold an index into them, since the parser's link may have
  // changed by the time a queued word is emitted.
  char16_t links[kMaxLinks][64] = {};
  int linkCount = 0;
  float height = 1, spacing = 0, lineSpacing = 0;
  bool draw = false;
  FontStripSet* strips = nullptr;
  FontStripSet* defaultStrips = nullptr;
  Font* font = nullptr;
  Font* defaultFont = nullptr;
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  int order = 0;
  bool record = false;
  // For WrapText: raw holds source characters, codes included, whose line isn't settled yet; out
  // is the text finished so far.
  BLWString raw, out;
};

TextManager::TextManager() {
  for (VColorRef& c : mPalette) c = VColorRef(0, 0, 0, 0);
  mLinks.reserve(16);
}

TextManager::~TextManager() { ClearFonts(); }

Font* TextManager::FindFont(const BLWString& name) const {
  for (auto* n = mFonts.GetHead(); n != nullptr; n = n->next)
    if (n->value->GetName() == name) return n->value;
  return nullptr;
}

Font* TextManager::SetFont(const BLWString& name) {
  Font* font = FindFont(name);
  if (font == nullptr) {
    font = new (std::nothrow) Font(name);
    if (font == nullptr) {
      BLError("Out of memory", 1, "TextManager", 1321);
      return nullptr;
    }
    font->Load();
    mFonts.Append(font);
  }
  mCurrent = font;
  return font;
}

Font* TextManager::GetDefaultFont() {
  if (mDefault != nullptr) return mDefault;
  // SetFont makes its font current, so the caller's font is put back afterwards. After a null
  // result the next call tries again.
  Font* previous = mCurrent;
  mDefault = SetFont(BLWString(u"base:Fonts/default"));
  mCurrent = previous;
  return mDefault;
}

void TextManager::ClearFonts() {
  // The changed count tells holders of a Font pointer that it no longer points to a live font.
  ++mFontClears;
  for (auto* n = mFonts.GetHead(); n != nullptr; n = n->next) delete n->value;
  mFonts.Clear();
  mCurrent = nullptr;
  mDefault = nullptr;
}

float TextManager::GetTextHeight() const {
  // A fixed height wins over a scale. With a scale of 1.5, a font of maximum height 20 gives 30.
  // Without a font, or with neither setting positive, the result is 1.
  if (mFixedHeight > 0.0f && mCurrent != nullptr) return mFixedHeight;
  if (mScale > 0.0f && mCurrent != nullptr) {
    const float h = mCurrent->GetMaxHeight() * mScale;
    return h > 0.0f ? h : 1.0f;
  }
  return 1.0f;
}

float TextManager::GetSpacingPixels() const {
  if (mCurrent == nullptr || mCurrent->GetMaxHeight() <= 0.0f) return 0.0f;
  // The setting is a percentage of the space width, scaled to the text height: a space of 8 in a
  // font of height 32, at 50 percent and text height 16, gives 8 * 0.5 / 32 * 16 = 2 pixels.
  return mCurrent->GetSpaceWidth() * mCharSpacing * 0.01f / mCurrent->GetMaxHeight() * GetTextHeight();
}

void TextManager::ResetPalette(const VColorRef& colour) {
  for (VColorRef& c : mPalette) c = colour;
}

void TextManager::SetPaletteColour(int index, const VColorRef& colour) {
  if (index >= 0 && index < kPaletteSize) mPalette[index] = colour;
}

VColorRef TextManager::GetColourRef(int index) const {
  return index >= 0 && index < kPaletteSize ? mPalette[index] : mColour;
}

float TextManager::Advance(const Entry& e, float height) {
  Font* font = e.expansion ? GetDefaultFont() : mCurrent;
  if (font == nullptr) return 0.0f;
  const FontGlyph& g = font->GetGlyph(e.code);
  // Keeps the glyph's proportions: 10 by 20 at height 16 advances 8. A glyph without height takes
  // no room, which also avoids a division by zero.
  return g.height > 0.0f ? g.width / g.height * height : 0.0f;
}

float TextManager::GetTextWidth(const BLWString& text) {
  if (mCurrent == nullptr) return 0.0f;
  const float h = GetTextHeight();
  float width = 0.0f;
  int own = 0;
  ForEachCode(mCurrent->GetParser(), text, [&](const TextCodeParser::Output& o) {
    const Entry e{o.code, o.expansion, o.colour, -1};
    width += Advance(e, h);
    if (!o.expansion) ++own;
  });
  // Spacing lies between the text's own glyphs: three of them at 2 pixels add 4. Characters of
  // control names get none.
  if (own > 1) width += GetSpacingPixels() * static_cast<float>(own - 1);
  return width;
}

float TextManager::GetTextWidthF(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const BLWString text = FormatWide(format, args);
  va_end(args);
  return GetTextWidth(text);
}

float TextManager::GetTextWidthF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const BLWString text = FormatNarrow(format, args);
  va_end(args);
  return GetTextWidth(text);
}

// Position, size and clip rectangle are in the layout before rotation; the glyph is cropped there
// first and then turned about (ox, oy). A missing strip set or a page outside it draws nothing.
void TextManager::AddFrame(FontStripSet* set, const FontGlyph& g, float x, float y, float w, float h, float clipX,
                           float clipY, float clipW, float clipH, const VColorRef& colour, float ox, float oy,
                           float angle, const char16_t* link, int order) {
  if (set == nullptr || g.page < 0 || g.page >= static_cast<int>(set->pages.size())) return;
  float tx = g.left, ty = g.top, tw = g.width + 1.0f, th = g.height + 1.0f;
  // The uncropped size stays the base for converting pixels to texels while w and h shrink.
  const float quadW = w, quadH = h;
  if (quadW <= 0.0f || quadH <= 0.0f) return;
  if (x < clipX) {
    const float d = clipX - x;
    x = clipX;
    w -= d;
    // A glyph 16 texels wide drawn 32 pixels wide and cut by 8 pixels moves its texture start by 8
    // * 16 / 32 = 4 texels.
    tx += d * g.width / quadW;
    tw -= d * g.width / quadW;
  }
  if (y < clipY) {
    const float d = clipY - y;
    y = clipY;
    h -= d;
    ty += d * g.height / quadH;
    th -= d * g.height / quadH;
  }
  // A crop on the left moved x and reduced w by the same amount, so x + w is still the original
  // right edge.
  if (x + w > clipX + clipW) {
    const float e = x + w - (clipX + clipW);
    w -= e;
    tw -= e * g.width / quadW;
  }
  if (y + h > clipY + clipH) {
    const float e = y + h - (clipY + clipH);
    h -= e;
    th -= e * g.height / quadH;
  }
  if (tw <= 0.0f || th <= 0.0f || w <= 0.0f || h <= 0.0f) return;
  FontPage& page = set->pages[static_cast<size_t>(g.page)];
  VisScreenMaskFrame_t* f = page.lists[page.current].Add();
  if (f == nullptr) return;
  const float a = angle * kDegToRad;
  const float ca = std::cos(a), sa = std::sin(a);
  // Only the top left corner is turned here; the frame receives the angle as well. At 90 degrees a
  // corner 10 pixels right of the origin ends up 10 above it.
  const float rx = ox + ca * (x - ox) + sa * (y - oy);
  const float ry = oy - sa * (x - ox) + ca * (y - oy);
  f->texX = tx, f->texY = ty, f->texWidth = tw, f->texHeight = th;
  f->x = rx, f->y = ry, f->width = w, f->height = h;
  f->color = colour;
  f->flags[0] = f->flags[1] = 1;
  f->angle = angle;
  // Reached only when a frame was added, so a glyph clipped away completely leaves no link
  // rectangle.
  if (link != nullptr && link[0] != 0 && !mLinksDisabled) AddLinkRegion(rx, ry, w, h, order, link);
}

void TextManager::AddLinkRegion(float x, float y, float width, float height, int order, const char16_t* name) {
  TextLinkRegion r;
  // The name is copied because the caller's text may go first: a Layout is deleted at the end of
  // DrawText.
  CopyName(r.name, name);
  r.x = x, r.y = y, r.width = width, r.height = height, r.order = order;
  mLinks.push_back(r);
}

const TextLinkRegion* TextManager::FindLinkAt(float x, float y) {
  const TextLinkRegion* best = nullptr;
  for (const TextLinkRegion& r : mLinks) {
    const float dx = x - r.x, dy = y - r.y;
    if (dx < 0.0f || dx > r.width || dy < 0.0f || dy > r.height) continue;
    if (best == nullptr || r.order < best->order) best = &r;
  }
  // best points into mLinks, so the region has to be copied before the list is cleared. The
  // returned pointer is overwritten by the next query that finds a link.
  if (best != nullptr) mFound = *best;
  mLinks.clear();
  return best != nullptr ? &mFound : nullptr;
}

void TextManager::RecycleIfApplied() {
  // Only the first draw after UpdateScreenMasks recycles; later draws add to the same collection.
  if (!mFramesApplied) return;
  for (auto* n = mFonts.GetHead(); n != nullptr; n = n->next) n->value->Recycle();
  mFramesApplied = false;
}

void TextManager::RecycleStrips() {
  for (auto* n = mFonts.GetHead(); n != nullptr; n = n->next) n->value->Recycle();
  mFramesApplied = false;
}

void TextManager::UpdateScreenMasks() {
  // When nothing was drawn since the last call the flag is still set, and the strips are recycled
  // here before they are applied again.
  RecycleIfApplied();
  for (auto* n = mFonts.GetHead(); n != nullptr; n = n->next) n->value->Apply();
  mFramesApplied = true;
}

// --- the wrapped layout ---

void TextManager::BreakLine(Layout& l) {
  l.overfull = false;
  // The queued glyphs belong to the line being closed, so they are emitted before the pen returns
  // and the flags are reset.
  Flush(l);
  l.penX = l.lineStartX;
  l.newLinePending = true;
  l.lineEmpty = true;
  l.explicitNewline = false;
}

void TextManager::Flush(Layout& l) {
  // With rounding on, the pen is rounded before and after the word, so words start on whole pixels
  // while glyphs inside a word keep fractional positions.
  if (l.round) l.penX = Round(l.penX);
  for (int i = 0; i < l.queued; ++i) Emit(l, l.queue[i]);
  if (l.record) {
    l.out += l.raw;
    l.raw = BLWString(u"");
  }
  l.queued = 0;
  l.pending = 0.0f;
  if (l.round) l.penX = Round(l.penX);
}

void TextManager::Emit(Layout& l, const Entry& e) {
  if (l.newLinePending) {
    // The first line stays at the starting height. Since the move waits for a glyph, a break at
    // the end of the text adds no line.
    if (l.lineCount > 0) {
      l.penY += l.lineSpacing + l.height;
      if (l.round) l.penY = Round(l.penY);
      if (l.record) {
        // A wrapped line needs an added break. One from the text is already in raw, either as a
        // character or as its two-character code.
        if (!l.explicitNewline) l.out += u"\n";
        l.out += l.raw;
        l.raw = BLWString(u"");
      }
    }
    l.totalHeight += l.lineSpacing + l.height;
    ++l.lineCount;
    l.newLinePending = false;
  }
  Font* font = e.expansion ? l.defaultFont : l.font;
  const float advance = Advance(e, l.height);
  if (l.draw && font != nullptr) {
    const FontGlyph& g = font->GetGlyph(e.code);
    const char16_t* link = e.link >= 0 ? l.links[e.link] : nullptr;
    AddFrame(e.expansion ? l.defaultStrips : l.strips, g, l.penX, l.penY, advance, l.height, l.clipX, l.clipY, l.clipW,
             l.clipH, GetColourRef(e.colour), l.originX, l.originY, l.angle, link, l.order);
  }
  l.penX += advance + (e.expansion ? 0.0f : l.spacing);
  l.lineEmpty = false;
}

void TextManager::AddGlyph(Layout& l, const Entry& e) {
  // Of the control characters only the line break acts; the others produce nothing. Characters of
  // a control name skip this test.
  if (e.code < 32 && !e.expansion) {
    if (e.code == 10) {
      BreakLine(l);
      // Set after BreakLine, which clears the flag and whose flush still needs the value of the
      // old line.
      l.explicitNewline = true;
    }
    return;
  }
  if (l.overfull) BreakLine(l);
  // A space inside a control name doesn't count as one, so the name is kept together like a word.
  const bool space = e.code == 32 && !e.expansion;
  const float advance = Advance(e, l.height);
  // Three attempts cover the longest case: the word moves to a new line, still doesn't fit and is
  // split there, and the glyph then starts another line.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (l.queued >= kMaxQueue) break;  // dropped; a space still flushes below
    // The glyph has to end before the limit: with a limit of 100, a pen at 60, 30 pending and an
    // advance of 10, it no longer fits.
    if (l.rightLimit > l.pending + l.penX + advance) {
      l.queue[l.queued++] = e;
      l.pending += advance + (e.expansion ? 0.0f : l.spacing);
      break;
    }
    if (!l.lineEmpty && !space) {
      // Wrap: the word moves to a new line and is tried again there.
      l.penX = l.lineStartX;
      // No flush here: the queue stays whole and is emitted on the new line.
      l.newLinePending = true;
      l.lineEmpty = true;
      l.explicitNewline = false;
      continue;
    }
    if (l.lineEmpty && l.queued == 0) {
      // Wider than the whole layout: alone on its line, which the next glyph ends.
      if (!space) {
        l.queue[l.queued++] = e;
        l.pending += advance + (e.expansion ? 0.0f : l.spacing);
        l.overfull = true;
      }
      return;
    }
    // Either a space doesn't fit, or a word alone on its line has reached the limit. What is
    // queued stays on this line; the space is dropped, while another glyph tries again below.
    BreakLine(l);
    if (space) return;
  }
  // A space ends the word, whose line is now settled.
  if (space) Flush(l);
}

void TextManager::Flow(Layout& l, const BLWString& text) {
  TextCodeParser& parser = l.font->GetParser();
  parser.Reset();
  const int length = text.Length();
  for (int i = 0; i <= length; ++i) {
    const char16_t c = i < length ? text[i] : 0;
    // A space is recorded before it is fed, because feeding it can flush the word and it belongs
    // with that word. Other characters are recorded afterwards, because feeding them can close the
    // previous line.
    if (l.record && c == u' ') l.raw += u" ";
    parser.Feed(c);
    for (int k = 0; k < parser.GetOutputCount() && parser.InNormalOrRaw(); ++k) {
      const TextCodeParser::Output& o = parser.GetOutput(k);
      if (o.code == 0) break;
      Entry e{o.code, o.expansion, o.colour, -1};
      const char16_t* link = parser.GetLink();
      if (link[0] != 0) {
        // Names differing only in case share a slot. Once kMaxLinks names are taken, glyphs of a
        // further name are laid out without a link.
        for (int n = 0; n < l.linkCount && e.link < 0; ++n)
          if (SameNameNoCase(l.links[n], link)) e.link = n;
        if (e.link < 0 && l.linkCount < kMaxLinks) {
          CopyName(l.links[l.linkCount], link);
          e.link = l.linkCount++;
        }
      }
      AddGlyph(l, e);
    }
    if (l.record && c != u' ' && c != 0) {
      const char16_t one[2] = {c, 0};
      l.raw += one;
    }
  }
  Flush(l);
  // Each line added its height and a spacing, but the last has no line below it: three lines of 20
  // with spacing 5 make 75 - 5 = 70.
  l.totalHeight -= l.lineSpacing;
}

TextManager::Layout* TextManager::NewLayout(float rightLimit) {
  auto* l = new Layout();
  l->font = mCurrent;
  l->defaultFont = GetDefaultFont();
  l->rightLimit = rightLimit;
  l->round = mRound;
  l->height = GetTextHeight();
  l->spacing = GetSpacingPixels();
  // A percentage of the text height: 25 at height 20 puts 5 pixels between lines.
  l->lineSpacing = l->height * mLineSpacing * 0.01f;
  return l;
}

void TextManager::MeasureText(const BLWString& text, float width, float& height, int& lines) {
  height = 0.0f;
  lines = 0;
  if (mCurrent == nullptr) return;
  Layout* l = NewLayout(width);
  Flow(*l, text);
  height = l->totalHeight;
  lines = l->lineCount;
  delete l;
}

void TextManager::WrapText(const BLWString& text, float width, BLWString& out, float& height, int& lines) {
  height = 0.0f;
  lines = 0;
  out = BLWString(u"");
  if (mCurrent == nullptr) return;
  Layout* l = NewLayout(width);
  // The height reported by WrapText therefore counts text lines only, without the line spacing
  // that MeasureText includes.
  l->lineSpacing = 0.0f;
  l->record = true;
  l->out = BLWString(u"");
  l->raw = BLWString(u"");
  Flow(*l, text);
  l->out += l->raw;
  out = l->out;
  height = l->totalHeight;
  lines = l->lineCount;
  delete l;
}

void TextManager::DrawText(const BLWString& text, int order, float x, float y, float width, float clipX, float clipY,
                           float clipWidth, float clipHeight, float angle) {
  if (mCurrent == nullptr) return;
  RecycleIfApplied();
  if (clipWidth < -1e11f) clipWidth = static_cast<float>(cvar::r_xres().GetInt());
  if (clipHeight < -1e11f) clipHeight = static_cast<float>(cvar::r_yres().GetInt());
  // The limit is an absolute position, so the left edge is added to the width.
  Layout* l = NewLayout(x + width);
  l->penX = l->lineStartX = x;
  l->penY = y;
  l->originX = x, l->originY = y, l->angle = angle;
  l->draw = true;
  l->order = order;
  l->strips = mCurrent->GetStripSet(order);
  l->defaultStrips = l->defaultFont != nullptr ? l->defaultFont->GetStripSet(order) : nullptr;
  l->clipX = clipX, l->clipY = clipY, l->clipW = clipWidth, l->clipH = clipHeight;
  Flow(*l, text);
  delete l;
}

void TextManager::DrawLine(float x, float y, int order, float angle, float clipX, float clipY, float clipW, float clipH,
                           const BLWString& text) {
  if (text.IsEmpty() || mCurrent == nullptr) return;
  // Only the start is rounded; the pen then advances by fractions, unlike in the wrapped layout,
  // which rounds at each word.
  if (mRound) {
    x = Round(x);
    y = Round(y);
  }
  RecycleIfApplied();
  const float h = GetTextHeight();
  const float spacing = GetSpacingPixels();
  const float lineAdvance = h * mLineSpacing * 0.01f;
  Font* font = mCurrent;
  Font* defaultFont = GetDefaultFont();
  FontStripSet* strips = font->GetStripSet(order);
  FontStripSet* defaultStrips = defaultFont != nullptr ? defaultFont->GetStripSet(order) : nullptr;
  TextCodeParser& parser = font->GetParser();
  float penX = x, penY = y;
  // A line entirely above or below the clip rectangle is skipped glyph by glyph. The test uses
  // positions before rotation, as the cropping in AddFrame does.
  bool visible = !(clipY > penY + h || penY > clipY + clipH);
  ForEachCode(parser, text, [&](const TextCodeParser::Output& o) {
    if (o.code == 10 && !o.expansion) {
      penX = x;
      penY += lineAdvance + h;
      visible = !(clipY > penY + h || penY > clipY + clipH);
      return;
    }
    if (!visible) return;
    // No link index is needed: the glyph is placed at once, while the parser's own link name still
    // applies to it.
    const Entry e{o.code, o.expansion, o.colour, -1};
    Font* f = o.expansion ? defaultFont : font;
    const float advance = Advance(e, h);
    if (f != nullptr)
      AddFrame(o.expansion ? defaultStrips : strips, f->GetGlyph(o.code), penX, penY, advance, h, clipX, clipY, clipW,
               clipH, GetColourRef(o.colour), x, y, angle, parser.GetLink(), order);
    penX += advance + (o.expansion ? 0.0f : spacing);
  });
}

void TextManager::DrawLineAt(float x, float y, int order, const BLWString& text) {
  DrawLine(x, y, order, 0.0f, 0.0f, 0.0f, static_cast<float>(cvar::r_xres().GetInt()),
           static_cast<float>(cvar::r_yres().GetInt()), text);
}

void TextManager::DrawLineAtF(float x, float y, int order, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const BLWString text = FormatWide(format, args);
  va_end(args);
  DrawLineAt(x, y, order, text);
}

void TextManager::DrawLineAtF(float x, float y, int order, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const BLWString text = FormatNarrow(format, args);
  va_end(args);
  DrawLineAt(x, y, order, text);
}

bool TextManager::PrecacheFontCommand(const BLString& args) {
  CommandArgs a(args.Text());
  if (a.GetCount() != 1) {
    ConPrintf("?Usage: PrecacheFont [FontName]");
    return false;
  }
  BLString name = a.GetArg(0);
  // Quotes are removed only as a pair; a single one stays part of the name.
  if (name.Length() >= 2 && name[0] == '"' && name[name.Length() - 1] == '"') name = name.Mid(1, name.Length() - 2);
  TextManager* text = GetInstance();
  // This also makes the font the current one.
  Font* font = text->SetFont(name.ToWide());
  if (font == nullptr) return true;
  if (!font->HasStripSets())
    if (BitmapManager* bitmaps = BitmapManager::GetInstance()) bitmaps->Precache(font->GetName());
  // Marks the font for UncacheFonts, which passes over fonts without the mark.
  font->mCached = true;
  return true;
}

bool TextManager::UncacheFontsCommand(const BLString& args) {
  CommandArgs a(args.Text());
  if (a.GetCount() != 0) {
    ConPrintf("?Usage: UncacheFonts");
    return false;
  }
  TextManager* text = GetInstance();
  // The fonts stay in the list, so pointers to them remain valid and the font clear count doesn't
  // change.
  for (auto* n = text->mFonts.GetHead(); n != nullptr; n = n->next) {
    if (!n->value->mCached) continue;
    n->value->DeleteFreeStrips();
    n->value->mCached = false;
  }
  return true;
}
