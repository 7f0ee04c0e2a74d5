#pragma once
// A bitmap font of the text system: one or more page textures with a glyph table, read from
// ".def" files (10-byte records: code, left, top, right, bottom, little-endian 16-bit), and the
// strip sets through which its glyphs are drawn as frames of the page bitmaps' screen masks.
#include <vector>

#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/render/visscreenmask.h"
#include "gfx/textcodeparser.h"

class VBitmap;

struct FontGlyph {
  float left = 0, top = 0, width = 1, height = 1;  // texels
  int page = 0;
};

// The frames of one page in one draw order, double buffered: the engine keeps drawing the list
// it was given until it gets the other one.
struct FontFrameList {
  std::vector<VisScreenMaskFrameEntry_t> entries;
  std::vector<VisScreenMaskFrame_t> frames;
  int count = 0;
  // The next free frame; the arrays grow by 256 (and the entries are pointed at their records
  // again); null when memory runs out.
  VisScreenMaskFrame_t* Add();
};

struct FontPage {
  VBitmap* bitmap = nullptr;
  FontFrameList lists[2];
  int current = 0;
};

struct FontStripSet {
  std::vector<FontPage> pages;
  int order = 0;
};

class Font {
 public:
  static constexpr int kMaxGlyphFileBytes = 1 << 20;

  explicit Font(const BLWString& name);
  // Deletes every strip set (pages hidden, bitmaps given back).
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Finds the pages and reads every glyph file; a missing file prints
  // "?Could not open font '%S.def'" and is skipped.
  void Load();
  // Reads one glyph file's records into the table (bytes as stored on disk); records with a
  // negative size are reported and skipped.
  void ReadGlyphs(const uint8_t* data, int size, int page);

  const BLWString& GetName() const { return mName; }
  int GetPageCount() const { return static_cast<int>(mPageTextures.size()); }
  float GetMaxHeight() const { return mMaxHeight; }
  float GetSpaceWidth() const { return mSpaceWidth; }
  int GetGlyphCount() const { return mGlyphs.GetCount(); }
  // The glyph of the code, else of code 0, else the first of the table, else 1 x 1 at (0, 0).
  const FontGlyph& GetGlyph(int code) const;

  // The strip set of the draw order: an active one, a free one made active, or a new one; null
  // when memory runs out.
  FontStripSet* GetStripSet(int order);
  // Every active strip set switches its pages to the other frame list, empties it and goes free.
  void Recycle();
  // Every page with frames shows them; the others are hidden.
  void Apply();
  // Deletes the free strip sets ("UncacheFonts").
  void DeleteFreeStrips();
  bool HasStripSets() const { return !mActive.empty() || !mFree.empty(); }
  int GetActiveStripCount() const { return static_cast<int>(mActive.size()); }
  int GetFreeStripCount() const { return static_cast<int>(mFree.size()); }
  const std::vector<FontStripSet*>& GetActiveStrips() const { return mActive; }

  TextCodeParser& GetParser() { return mParser; }
  bool mCached = false;

 private:
  void DeleteStripSet(FontStripSet* set);

  BLWString mName;
  maptree<int, FontGlyph> mGlyphs;
  float mMaxHeight = 0.0f;
  float mSpaceWidth = 0.0f;
  std::vector<BLWString> mPageTextures;
  std::vector<FontStripSet*> mActive, mFree;
  TextCodeParser mParser;
};
