#include <gtest/gtest.h>

#include <vector>

#include "app/vulpinewrapper.h"
#include "baselib/commands/commandmanager.h"
#include "engine/render/visscreenmask.h"
#include "gfx/bitmapmanager.h"
#include "gfx/postprocessormanager.h"
#include "gfx/vbitmap.h"
#include "gfx/vtexture.h"
#include "gfx/vtexturecache.h"
#include "tests/gfx/gfxfixture.h"

namespace {

constexpr int kAlpha = 2;

int LiveMasks() {
  std::vector<VisScreenMask_cl*> masks;
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  return static_cast<int>(masks.size());
}

class BitmapTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    bitmaps = BitmapManager::GetInstance();
    ASSERT_NE(bitmaps, nullptr);
  }

  BitmapManager* bitmaps = nullptr;
};

TEST_F(BitmapTest, AGivenBackBitmapIsHandedOutAgainUnderEitherFormOfItsName) {
  VBitmap* first = bitmaps->GetBitmap(BLWString(u"Textures/Particles/fire"), 1, kAlpha);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->GetName() == BLWString(u"Textures/Particles/fire.dds"));
  first->SetPos(12, 34);
  first->SetVisible(true);
  bitmaps->ReleaseBitmap(first);
  EXPECT_EQ(bitmaps->GetCachedCount(), 1);
  EXPECT_FALSE(first->IsVisible());

  struct {
    const char16_t* name;
    int kind, transparency;
    bool reused;
  } cases[] = {
      {u"Textures/Particles/fire", 1, kAlpha, true},      // without the extension the load appended
      {u"TEXTURES/particles/FIRE.DDS", 1, kAlpha, true},  // case does not matter
      {u"Textures/Particles/fire.dds", 1, 3, false},      // another transparency
      {u"Textures/Particles/fire.dds", 0, kAlpha, false}, // another kind
  };
  for (const auto& c : cases) {
    VBitmap* b = bitmaps->GetBitmap(BLWString(c.name), c.kind, c.transparency);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b == first, c.reused) << BLString(c.name).Text();
    if (b == first) {
      float x = 0, y = 0;
      b->GetPos(x, y);
      EXPECT_FLOAT_EQ(x, 12);  // as it was given back
      EXPECT_FLOAT_EQ(y, 34);
      EXPECT_FALSE(b->IsVisible());
    }
    bitmaps->ReleaseBitmap(b);
  }
}

TEST_F(BitmapTest, LoadingAgainReplacesTheMaskInsteadOfLeakingIt) {
  VBitmap* b = bitmaps->GetBitmap(BLWString(u"Textures/Particles/smoke"), 1, kAlpha);
  ASSERT_NE(b, nullptr);
  const int masks = LiveMasks();
  b->SetTargetSize(40, 20);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(b->Load());
  EXPECT_EQ(LiveMasks(), masks);
  float w = 0, h = 0;
  b->GetTargetSize(w, h);
  EXPECT_FLOAT_EQ(w, 40);  // later loads keep the stored sizes
  EXPECT_FLOAT_EQ(h, 20);
  bitmaps->ReleaseBitmap(b);
}

TEST_F(BitmapTest, ABitmapSeesItsMaskUnloadedBehindItsBackAndALoadGivesItANewOne) {
  VBitmap* b = bitmaps->GetBitmap(BLWString(u"Textures/Particles/smoke"), 1, kAlpha);
  ASSERT_NE(b, nullptr);
  VisScreenMask_cl* mask = b->GetScreenMask();
  ASSERT_NE(mask, nullptr);
  // Another mask going leaves this one as it was.
  auto* other = new VisScreenMask_cl();
  other->Unload();
  EXPECT_EQ(b->GetScreenMask(), mask);
  mask->Unload();
  EXPECT_EQ(b->GetScreenMask(), nullptr);
  b->SetPos(5.0f, 6.0f);  // no mask to move, no crash
  EXPECT_TRUE(b->Load());
  EXPECT_NE(b->GetScreenMask(), nullptr);
  EXPECT_TRUE(VisScreenMask_cl::IsLive(b->GetScreenMask()));
  bitmaps->ReleaseBitmap(b);
}

TEST_F(BitmapTest, MissingAndOverlongNamesGiveNoBitmap) {
  const int masks = LiveMasks();
  EXPECT_EQ(bitmaps->GetBitmap(BLWString(u"Textures/nothing_here"), 1, kAlpha), nullptr);
  std::u16string longName(1100, u'a');
  EXPECT_EQ(bitmaps->GetBitmap(BLWString(longName.c_str()), 1, kAlpha), nullptr);
  EXPECT_TRUE(console.Mentions("is too long"));
  EXPECT_EQ(bitmaps->GetBitmap(BLWString(u"Textures/Particles/fire"), 2, kAlpha), nullptr);  // kind 2 cannot load
  EXPECT_EQ(LiveMasks(), masks);
  EXPECT_EQ(bitmaps->GetUsedCount(), 0);
}

TEST_F(BitmapTest, PrecacheCommandsCheckTheirArguments) {
  CommandManager* commands = CommandManager::GetInstance();
  struct {
    const char* line;
    int precached;
    const char* usage;
  } cases[] = {
      {"precachebitmap", 0, "?Usage: precachebitmap [bitmapname]"},
      {"precachebitmap a b", 0, "?Usage: precachebitmap [bitmapname]"},
      {"precachebitmap Textures/Particles/spark", 1, nullptr},
      {"precachebitmap \"Textures/Particles/drop\"", 2, nullptr},
      {"precachebitmap Textures/nothing_here", 2, nullptr},  // a failed load keeps nothing
      {"uncachebitmaps now", 2, "?Usage: uncachebitmaps"},
      {"uncachebitmaps", 0, nullptr},
  };
  for (const auto& c : cases) {
    console.printed.clear();
    commands->Execute(c.line);
    EXPECT_EQ(bitmaps->GetPrecachedCount(), c.precached) << c.line;
    if (c.usage != nullptr) {
      EXPECT_TRUE(console.Printed(c.usage)) << c.line << "\n" << console.All();
    }
  }
}

TEST_F(BitmapTest, DeleteAllKeepsThePBufferBitmaps) {
  ASSERT_NE(bitmaps->GetBitmap(BLWString(u"Textures/Particles/fire"), 1, kAlpha), nullptr);
  bitmaps->Precache(BLWString(u"Textures/Particles/smoke"));
  VBitmap* target = bitmaps->CreatePBufferBitmap(64, 64);
  ASSERT_NE(target, nullptr);
  bitmaps->DeleteAll();
  EXPECT_EQ(bitmaps->GetUsedCount(), 0);
  EXPECT_EQ(bitmaps->GetPrecachedCount(), 0);
  EXPECT_EQ(bitmaps->GetPBufferCount(), 1);
  bitmaps->ReleaseBitmap(target);  // a p-buffer bitmap given back is deleted
  EXPECT_EQ(bitmaps->GetPBufferCount(), 0);
  EXPECT_EQ(bitmaps->GetCachedCount(), 0);
}

// A picture rendered into a bitmap has its rows from the bottom up: the mask shows the range the
// caller gives turned over, so the picture stands the right way up; the caller reads back its own.
TEST_F(BitmapTest, ARenderedBitmapsRangeIsTurnedOverOnItsMask) {
  VBitmap* target = bitmaps->CreatePBufferBitmap(64, 32);
  ASSERT_NE(target, nullptr);
  VisScreenMask_cl* mask = target->GetScreenMask();
  ASSERT_NE(mask, nullptr);
  struct Case {
    float top, bottom, maskTop, maskBottom;
  };
  for (const Case& c : {Case{0, 32, 32, 0}, Case{8, 24, 24, 8}, Case{0, 16, 32, 16}}) {
    target->SetTextureRange(4.0f, c.top, 60.0f, c.bottom);
    float l, t, r, b;
    mask->GetTextureRange(l, t, r, b);
    EXPECT_FLOAT_EQ(l, 4.0f);
    EXPECT_FLOAT_EQ(r, 60.0f);
    EXPECT_FLOAT_EQ(t, c.maskTop) << c.top;
    EXPECT_FLOAT_EQ(b, c.maskBottom) << c.bottom;
    target->GetTextureRange(l, t, r, b);
    EXPECT_FLOAT_EQ(t, c.top);
    EXPECT_FLOAT_EQ(b, c.bottom);
  }
  // A loaded picture's rows run from the top: its range stays as given.
  VBitmap* picture = bitmaps->GetBitmap(BLWString(u"Textures/Particles/fire"), 1, kAlpha);
  ASSERT_NE(picture, nullptr);
  picture->SetTextureRange(0.0f, 2.0f, 8.0f, 6.0f);
  float l, t, r, b;
  ASSERT_NE(picture->GetScreenMask(), nullptr);
  picture->GetScreenMask()->GetTextureRange(l, t, r, b);
  EXPECT_FLOAT_EQ(t, 2.0f);
  EXPECT_FLOAT_EQ(b, 6.0f);
  bitmaps->ReleaseBitmap(target);
  bitmaps->ReleaseBitmap(picture);
}

TEST_F(BitmapTest, CachedTexturesLiveWhileAnyHolderKeepsThem) {
  VTextureCache* cache = VTextureCache::GetInstance();
  ASSERT_NE(cache, nullptr);
  VTexture* a = cache->GetTexture("Textures/highlight.tga");
  ASSERT_NE(a, nullptr);
  VTexture* b = cache->GetTexture("TEXTURES/HIGHLIGHT.TGA");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->GetRefCount(), 3);  // the cache and two holders
  EXPECT_EQ(cache->FindTexture("textures/highlight.tga"), a);
  cache->Release(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(cache->FindTexture("Textures/highlight.tga"), nullptr);
  ASSERT_NE(b->GetTextureObject(), nullptr);  // the other holder still has it
  EXPECT_EQ(b->GetRefCount(), 1);
  VTexture* c = cache->GetTexture("Textures/highlight.tga");  // a new entry
  EXPECT_NE(c, nullptr);
  cache->Release(b);
  cache->Release(c);
  EXPECT_EQ(cache->GetCount(), 0);
  EXPECT_EQ(cache->GetTexture("Textures/not_there.tga"), nullptr);
  EXPECT_EQ(cache->GetCount(), 0);
}

// The program stops the engine before the graphics services: the engine frees every mask, and
// the bitmaps and post processors that still hold one must leave it alone.
TEST_F(BitmapTest, BitmapsOutlivingTheEngineLeaveTheirFreedMasksAlone) {
  VBitmap* bitmap = bitmaps->GetBitmap(u"base:Textures/Buffer/videoplayer.dds", 1, kAlpha);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->GetScreenMask(), nullptr);
  bitmap->SetVisible(true);
  ASSERT_TRUE(PostProcessorManager::GetInstance()->ActivateProcessor("Nightvision"));
  VulpineWrapper::Destroy();
  PostProcessorManager::Destroy();  // deactivates the night vision over its freed masks
  EXPECT_EQ(bitmap->GetScreenMask(), nullptr);
  bitmap->SetVisible(false);
  bitmap->SetPos(10.0f, 20.0f);
  EXPECT_FALSE(bitmap->IsVisible());
  EXPECT_FALSE(bitmap->UpdateMask());
}

}  // namespace
