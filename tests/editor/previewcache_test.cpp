// The preview-image cache: entries shared by thumbnails, five pictures a frame in key order, the
// unloading of previews nobody asked for in ten seconds, a particle prototype's fixed angle.
#include "editor/previewcache.h"

#include <vector>

#include "editor/editorhooks.h"
#include "tests/editor/editorfixture.h"
#include "world/prototype.h"

namespace {

class PreviewCacheTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    cache.SetRenderer([this](PreviewCacheEntry& entry, const PreviewSlot& slot, const VisVector_cl& camera,
                             const VisMatrix3x3_cl&) {
      drawn.push_back(entry.prototype);
      slots.push_back(slot.index);
      cameras.push_back(camera);
      EXPECT_TRUE(entry.preview.IsShown()) << "shown while it is drawn";
    });
  }

  // Prototypes side by side in memory, so that their keys rise with the index.
  static std::vector<Prototype> Prototypes(size_t count) {
    std::vector<Prototype> prototypes;
    prototypes.reserve(count);
    for (size_t i = 0; i < count; ++i)
      prototypes.emplace_back(0, BLWString(u"Objects"), BLWString(u"thumb"), BLWString(u"mod:Prototypes/thumb.z4p"));
    return prototypes;
  }
  void Wait(int milliseconds) { clock.AdvanceSeconds(milliseconds / 1000.0); }

  PreviewCache cache;
  std::vector<Prototype*> drawn;
  std::vector<int> slots;
  std::vector<VisVector_cl> cameras;
};

TEST_F(PreviewCacheTest, TheFiveLowestKeysOfAFrameGetSlotsAndTheRestWait) {
  std::vector<Prototype> prototypes = Prototypes(7);
  std::vector<PreviewCacheEntry*> entries;
  // Seven thumbnails ask in reverse order; the keys are the prototypes' addresses.
  for (int i = 6; i >= 0; --i) {
    PreviewCacheEntry* entry = cache.Acquire(&prototypes[i]);
    cache.Request(entry);
    entries.insert(entries.begin(), entry);
  }
  cache.Render();
  ASSERT_EQ(drawn.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(drawn[size_t(i)], &prototypes[i]);
    EXPECT_EQ(slots[size_t(i)], i);
    EXPECT_EQ(entries[size_t(i)]->slot, &cache.GetSlot(i));
    EXPECT_FALSE(entries[size_t(i)]->needsPicture);
    EXPECT_FALSE(entries[size_t(i)]->preview.IsShown()) << "hidden again";
  }
  for (int i = 5; i < 7; ++i) {
    EXPECT_EQ(entries[size_t(i)]->slot, nullptr);
    EXPECT_TRUE(entries[size_t(i)]->needsPicture);
  }
  // The next frame draws the two that waited, into the first two slots.
  drawn.clear();
  slots.clear();
  cache.Render();
  EXPECT_EQ(drawn, (std::vector<Prototype*>{&prototypes[5], &prototypes[6]}));
  EXPECT_EQ(slots, (std::vector<int>{0, 1}));
  EXPECT_EQ(entries[0]->slot, &cache.GetSlot(0)) << "an entry without a request keeps its slot";
  EXPECT_STREQ(cache.GetSlot(3).texture.Text(), "base:/textures/previews/preview3_nos3tc.tga");
  for (PreviewCacheEntry* entry : entries) cache.Release(entry);
  EXPECT_EQ(cache.GetEntryCount(), 0);
}

TEST_F(PreviewCacheTest, TwoThumbnailsShareAnEntryUntilTheSecondRelease) {
  std::vector<Prototype> prototypes = Prototypes(1);
  Prototype& prototype = prototypes[0];
  PreviewCacheEntry* first = cache.Acquire(&prototype);
  PreviewCacheEntry* second = cache.Acquire(&prototype);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->users, 2);
  cache.Release(first);
  EXPECT_EQ(cache.GetEntryCount(), 1);
  cache.Release(second);
  EXPECT_EQ(cache.GetEntryCount(), 0);
}

TEST_F(PreviewCacheTest, PreviewsNobodyAskedForInTenSecondsAreUnloadedTheEntryStays) {
  std::vector<Prototype> prototypes = Prototypes(1);
  PreviewCacheEntry* entry = cache.Acquire(&prototypes[0]);
  cache.Request(entry);
  cache.Render();
  ASSERT_TRUE(entry->preview.IsBuilt());
  cache.Expire();  // the first call only starts the clock
  const struct {
    int advanceMs;
    bool built;
  } steps[] = {{5000, true}, {4000, true}, {1500, false}};
  for (const auto& step : steps) {
    Wait(step.advanceMs);
    cache.Expire();
    EXPECT_EQ(entry->preview.IsBuilt(), step.built) << step.advanceMs;
  }
  EXPECT_EQ(cache.GetEntryCount(), 1);
  // Asked for again: built again for the next picture.
  cache.Request(entry);
  cache.Render();
  EXPECT_TRUE(entry->preview.IsBuilt());
  // Expire runs at most once a second: a use that turns 10.3 s old 500 ms after a run waits for
  // the next run.
  Wait(9800);
  cache.Expire();
  EXPECT_TRUE(entry->preview.IsBuilt()) << "9.8 s after its use";
  Wait(500);
  cache.Expire();
  EXPECT_TRUE(entry->preview.IsBuilt()) << "within a second of the last run";
  Wait(600);
  cache.Expire();
  EXPECT_FALSE(entry->preview.IsBuilt());
  cache.Release(entry);
}

TEST_F(PreviewCacheTest, AParticlePrototypesPictureDoesNotTurn) {
  std::vector<Prototype> prototypes = Prototypes(2);
  Prototype& plain = prototypes[0];
  Prototype& particle = prototypes[1];
  particle.mIsParticle = true;
  PreviewCacheEntry* a = cache.Acquire(&plain);
  PreviewCacheEntry* b = cache.Acquire(&particle);
  std::vector<VisVector_cl> first, later;
  for (std::vector<VisVector_cl>* pictures : {&first, &later}) {
    cameras.clear();
    drawn.clear();
    cache.Request(a);
    cache.Request(b);
    cache.Render();
    ASSERT_EQ(cameras.size(), 2u);
    for (size_t i = 0; i < 2; ++i) pictures->push_back(drawn[i] == &particle ? cameras[i] : VisVector_cl(-1, -1, -1) + cameras[i]);
    Wait(3000);
  }
  // An empty box counts as size 1000 around (50000, 30000, 0), 45 degrees up.
  const VisVector_cl& still = drawn[0] == &particle ? first[0] : first[1];
  const VisVector_cl& stillLater = drawn[0] == &particle ? later[0] : later[1];
  EXPECT_FLOAT_EQ(still.x, stillLater.x);
  EXPECT_FLOAT_EQ(still.y, stillLater.y);
  EXPECT_NEAR(still.x, 50000.0f - 707.1068f, 0.05f);
  EXPECT_NEAR(still.z, 707.1068f, 0.05f);
  const VisVector_cl& turning = drawn[0] == &particle ? first[1] : first[0];
  const VisVector_cl& turningLater = drawn[0] == &particle ? later[1] : later[0];
  EXPECT_GT((turning - turningLater).GetLength(), 100.0f) << "three seconds turn the camera by 83 degrees";
  cache.Release(a);
  cache.Release(b);
}

// The editor makes the cache and empties it before a modification switch: its entries hold
// prototypes of the modification that is left.
TEST_F(PreviewCacheTest, TheEditorsCacheIsEmptiedByAModificationSwitch) {
  EditorHooks& hooks = GetEditorHooks();
  const EditorHooks saved = hooks;
  static BLWString switchedTo;
  static int entriesAtSwitch = -1;
  hooks.listMods = [] { return std::vector<EditorModEntry>{{BLWString(u"Other"), BLWString(u"other")}}; };
  hooks.switchMod = [](const BLWString& name) {
    switchedTo = name;
    entriesAtSwitch = gEditor->GetPreviewCache()->GetEntryCount();
  };
  StartEditor();
  PreviewCache* editorCache = gEditor->GetPreviewCache();
  ASSERT_NE(editorCache, nullptr);
  std::vector<Prototype> prototypes = Prototypes(1);
  editorCache->Acquire(&prototypes[0]);
  EXPECT_EQ(editorCache->GetEntryCount(), 1);
  XControl* item = nullptr;
  if (XMenuPopup* mods = gEditor->GetMenu("M&odifications"))
    for (int i = 0; i < mods->GetItemCount(); ++i)
      if (mods->GetItem(i) != nullptr && mods->GetItem(i)->GetCaption() == "Other") item = mods->GetItem(i);
  ASSERT_NE(item, nullptr);
  Send(item);
  AnswerBox(true);  // "Current map will be closed - sure to switch mod?"
  EXPECT_EQ(switchedTo, BLWString(u"Other"));
  EXPECT_EQ(entriesAtSwitch, 0);
  hooks = saved;
}

}  // namespace
