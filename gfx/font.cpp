/*
 * Reads the glyph tables of a bitmap font and keeps the strip sets through which its text reaches
 * the screen. Load has to come before the first GetStripSet, because a new set gets one page for
 * each texture name that Load found. Drawing then runs in a cycle: Recycle frees the sets and
 * switches them to their other frame list, GetStripSet hands out a set for a draw order, frames
 * are added to the current lists, and Apply passes these to the page bitmaps. A glyph's page
 * number indexes both the texture names and the pages of a set.
 */
#include "gfx/font.h"

#include <algorithm>

#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "gfx/bitmapmanager.h"
#include "gfx/vbitmap.h"

namespace {

bool Exists(const BLWString& name) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  return fs != nullptr && fs->Exists(name, true);
}

// The whole file, at most limit bytes; false when it cannot be opened.
bool ReadFile(const BLWString& name, std::vector<uint8_t>& out, int limit, bool& cut) {
  out.clear();
  cut = false;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(name, BLFM_READ) : nullptr;
  if (file == nullptr) return false;
  uint8_t chunk[4096];
  while (true) {
    const int32_t n = file->Read(chunk, sizeof chunk);
    if (n <= 0) break;
    // A chunk that would pass the limit is dropped whole, not trimmed. A file of exactly the limit
    // is not cut, as the next read returns nothing and ends the loop.
    if (static_cast<int>(out.size()) + n > limit) {
      cut = true;
      break;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  BLFileSystem::Close(file);
  return true;
}

}  // namespace

VisScreenMaskFrame_t* FontFrameList::Add() {
  if (count >= static_cast<int>(frames.size())) {
    const size_t grown = frames.size() + 256;
    frames.resize(grown);
    entries.resize(grown);
    // Growing may move the frame array, so the old entries are pointed again too. For the same
    // reason a frame pointer returned earlier is good only until the next growth.
    for (size_t i = 0; i < grown; ++i) {
      entries[i].kind = 1;
      entries[i].frame = &frames[i];
    }
  }
  // The record may still hold values from an earlier use, since Recycle resets only the count.
  return &frames[static_cast<size_t>(count++)];
}

Font::Font(const BLWString& name) : mName(name) {}

Font::~Font() {
  for (FontStripSet* s : mActive) DeleteStripSet(s);
  for (FontStripSet* s : mFree) DeleteStripSet(s);
}

void Font::DeleteStripSet(FontStripSet* set) {
  for (FontPage& p : set->pages) {
    if (p.bitmap == nullptr) continue;
    // SetFrames was given pointers into this set's arrays, so the frames are dropped and the page
    // hidden before the set is deleted.
    p.bitmap->DeleteFrames();
    p.bitmap->SetVisible(false);
    if (BitmapManager* bitmaps = BitmapManager::GetInstance()) bitmaps->ReleaseBitmap(p.bitmap);
  }
  delete set;
}

void Font::Load() {
  std::vector<BLWString> files;
  mPageTextures.clear();
  const BLWString single = mName + u".def";
  if (Exists(single)) {
    files.push_back(single);
    mPageTextures.push_back(mName);
  } else if (Exists(mName + u"0.def")) {
    // Pages are numbered from 0 without gaps: with 0, 1 and 3 present, only the first two are
    // found.
    int pages = 0;
    while (pages < 256 && Exists(mName + BLWString::Printf(u"%d.def", pages))) ++pages;
    if (pages == 1) {
      files.push_back(single);
      mPageTextures.push_back(mName);
    } else {
      for (int i = 0; i < pages; ++i) {
        files.push_back(mName + BLWString::Printf(u"%d.def", i));
        mPageTextures.push_back(mName + BLWString::Printf(u"%d", i));
      }
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<uint8_t> data;
    bool cut = false;
    // A page that cannot be opened keeps its number, so the glyphs of later pages still match
    // their textures.
    if (!ReadFile(files[i], data, kMaxGlyphFileBytes, cut)) {
      const BLWString page = files[i].Left(files[i].Length() - 4);
      LogPrintf("?Could not open font '%S.def'", page.Text());
      continue;
    }
    if (cut) LogPrintf("?Font '%S': glyph file larger than %d bytes; the rest is ignored", mName.Text(), kMaxGlyphFileBytes);
    ReadGlyphs(data.data(), static_cast<int>(data.size()), static_cast<int>(i));
  }
}

void Font::ReadGlyphs(const uint8_t* data, int size, int page) {
  // Built from single bytes, so neither the alignment of the data nor the byte order of the
  // machine matters.
  auto u16 = [&](int at) { return static_cast<uint16_t>(data[at] | (data[at + 1] << 8)); };
  auto s16 = [&](int at) { return static_cast<int16_t>(u16(at)); };
  int refused = 0;
  // An incomplete record at the end is ignored: 25 bytes give two records.
  for (int at = 0; at + 10 <= size; at += 10) {
    const int code = u16(at);
    FontGlyph g;
    g.left = s16(at + 2);
    g.top = s16(at + 4);
    // The file holds edges, the table holds sizes: left 10 and right 18 give a width of 8.
    g.width = static_cast<float>(s16(at + 6)) - g.left;
    g.height = static_cast<float>(s16(at + 8)) - g.top;
    g.page = page;
    if (g.width < 0.0f || g.height < 0.0f) {
      ++refused;
      continue;
    }
    if (code == 32) mSpaceWidth = g.width;
    mMaxHeight = std::max(mMaxHeight, g.height);
    mGlyphs.Insert(code, g);
  }
  if (refused > 0) LogPrintf("?Font '%S': %d glyph(s) of a negative size skipped", mName.Text(), refused);
}

const FontGlyph& Font::GetGlyph(int code) const {
  static const FontGlyph kFallback;
  if (auto* n = mGlyphs.Find(code)) return n->value;
  if (auto* n = mGlyphs.Find(0)) return n->value;
  if (auto* n = mGlyphs.First()) return n->value;
  return kFallback;
}

FontStripSet* Font::GetStripSet(int order) {
  for (FontStripSet* s : mActive)
    if (s->order == order) return s;
  FontStripSet* set = nullptr;
  if (!mFree.empty()) {
    // A reused set keeps its bitmaps and its grown arrays; only the order has to be set anew
    // below.
    set = mFree.back();
    mFree.pop_back();
  } else {
    set = new (std::nothrow) FontStripSet();
    if (set == nullptr) {
      BLError("Out of memory", 1, "TextManager", 1113);
      return nullptr;
    }
    set->pages.resize(mPageTextures.size());
    BitmapManager* bitmaps = BitmapManager::GetInstance();
    for (size_t i = 0; i < mPageTextures.size(); ++i) {
      VBitmap* b = bitmaps != nullptr ? bitmaps->GetBitmap(mPageTextures[i], 1, 2) : nullptr;
      if (b != nullptr) {
        b->SetTransparency(2, 1.0f);
        b->SetFiltering(true);
      }
      // A null bitmap keeps its slot so that page numbers still fit; the other methods skip it.
      set->pages[i].bitmap = b;
    }
  }
  set->order = order;
  for (FontPage& p : set->pages)
    if (p.bitmap != nullptr) p.bitmap->SetOrder(order);
  mActive.push_back(set);
  return set;
}

void Font::Recycle() {
  for (FontStripSet* s : mActive) {
    for (FontPage& p : s->pages) {
      // The list last given to the engine stays untouched while the other one is filled. This
      // relies on Apply running after each refill, before the set is recycled again.
      p.current = 1 - p.current;
      p.lists[p.current].count = 0;
    }
    mFree.push_back(s);
  }
  mActive.clear();
}

void Font::Apply() {
  auto apply = [](FontStripSet* s) {
    for (FontPage& p : s->pages) {
      if (p.bitmap == nullptr) continue;
      FontFrameList& list = p.lists[p.current];
      if (list.count > 0) {
        p.bitmap->SetFrames(list.entries.data(), list.count);
        p.bitmap->SetVisible(true);
      } else {
        p.bitmap->SetVisible(false);
      }
    }
  };
  for (FontStripSet* s : mActive) apply(s);
  // Free sets are visited too: Recycle emptied their current lists, so this hides text that was
  // not drawn again.
  for (FontStripSet* s : mFree) apply(s);
}

void Font::DeleteFreeStrips() {
  for (FontStripSet* s : mFree) DeleteStripSet(s);
  mFree.clear();
}
