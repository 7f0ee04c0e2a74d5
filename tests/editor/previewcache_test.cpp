// The preview-image cache: entries shared by thumbnails, five pictures a frame in key order, the
// unloading of previews nobody asked for in ten seconds, a particle prototype's fixed angle, and
// the entries thumbnails still hold through a modification switch.
#include "editor/previewcache.h"

#include <memory>
#include <vector>

#include "editor/editorhooks.h"
#include "editor/previewentity.h"
#include "editor/prototypethumbnail.h"
#include "engine/render/vistextureobject.h"
#include "engine/scene/visbaseentity.h"
#include "tests/editor/editorfixture.h"
#include "world/prototype.h"

namespace {

class PreviewCacheTest : public EditorTest {
 protected:
  // Prototypes whose file names rise with the index ("thumb0" ... ): the cache's key order.
  static std::vector<Prototype> Prototypes(size_t count) {
    std::vector<Prototype> prototypes;
    prototypes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const BLString file = BLString::Printf("mod:Prototypes/Thumb%02d.z4p", int(i));
      prototypes.emplace_back(0, BLWString(u"Objects"), BLWString(u"thumb"), BLWString(file.Text()));
    }
    return prototypes;
  }
  void Wait(int milliseconds) { clock.AdvanceSeconds(milliseconds / 1000.0); }
  static long Renders(const PreviewSlot& slot) { return slot.GetTarget()->m_iRenderedCount; }
  static VisVector_cl Camera(const PreviewSlot& slot) { return slot.GetTarget()->m_LastRender.m_vPosition; }

  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    owned = std::make_unique<PreviewCache>();
  }
  void TearDown() override {
    owned.reset();
    EditorTest::TearDown();
  }

  std::unique_ptr<PreviewCache> owned;
  PreviewCache& cache() { return *owned; }
};

TEST_F(PreviewCacheTest, TheFiveLowestKeysOfAFrameGetSlotsAndTheRestWait) {
  std::vector<Prototype> prototypes = Prototypes(7);
  std::vector<PreviewCacheEntry*> entries;
  // Seven thumbnails ask in reverse order; the keys are the prototypes' file names.
  for (int i = 6; i >= 0; --i) {
    PreviewCacheEntry* entry = cache().Acquire(&prototypes[size_t(i)]);
    cache().Request(entry);
    entries.insert(entries.begin(), entry);
  }
  for (int i = 0; i < PreviewCache::kSlotCount; ++i) {
    ASSERT_NE(cache().GetSlot(i).GetTarget(), nullptr);
    EXPECT_EQ(cache().GetSlot(i).GetTarget()->GetTextureWidth(), 128);
    EXPECT_EQ(Renders(cache().GetSlot(i)), 0);
  }
  cache().Render();
  EXPECT_EQ(cache().GetLastRenderCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(entries[size_t(i)]->slot, &cache().GetSlot(i)) << i;
    EXPECT_EQ(Renders(cache().GetSlot(i)), 1) << i;
    EXPECT_FALSE(entries[size_t(i)]->needsPicture);
    EXPECT_FALSE(entries[size_t(i)]->preview.IsShown()) << "hidden again";
    EXPECT_TRUE(entries[size_t(i)]->preview.IsBuilt());
  }
  for (int i = 5; i < 7; ++i) {
    EXPECT_EQ(entries[size_t(i)]->slot, nullptr);
    EXPECT_TRUE(entries[size_t(i)]->needsPicture);
    EXPECT_FALSE(entries[size_t(i)]->preview.IsBuilt());
  }
  // The next frame draws the two that waited, into the first two slots.
  cache().Render();
  EXPECT_EQ(cache().GetLastRenderCount(), 2);
  EXPECT_EQ(entries[5]->slot, &cache().GetSlot(0));
  EXPECT_EQ(entries[6]->slot, &cache().GetSlot(1));
  EXPECT_EQ(Renders(cache().GetSlot(0)), 2);
  EXPECT_EQ(Renders(cache().GetSlot(2)), 1);
  EXPECT_EQ(entries[0]->slot, &cache().GetSlot(0)) << "an entry without a request keeps its slot";
  EXPECT_STREQ(cache().GetSlot(3).texture.Text(), "base:/textures/previews/preview3_nos3tc.tga");
  for (PreviewCacheEntry* entry : entries) cache().Release(entry);
  EXPECT_EQ(cache().GetEntryCount(), 0);
}

// Forty thumbnails in one frame: five renders, never more.
TEST_F(PreviewCacheTest, FortyRequestsRenderFivePictures) {
  std::vector<Prototype> prototypes = Prototypes(40);
  std::vector<PreviewCacheEntry*> entries;
  for (Prototype& prototype : prototypes) entries.push_back(cache().Acquire(&prototype));
  for (int frame = 0; frame < 3; ++frame) {
    for (PreviewCacheEntry* entry : entries) cache().Request(entry);
    cache().Render();
    EXPECT_EQ(cache().GetLastRenderCount(), 5) << frame;
  }
  for (int i = 0; i < PreviewCache::kSlotCount; ++i) EXPECT_EQ(Renders(cache().GetSlot(i)), 3);
  for (PreviewCacheEntry* entry : entries) cache().Release(entry);
}

// A bundled prototype is shown as a hidden entity that is visible only while it is drawn, and
// the camera frames its box from 45 degrees up.
TEST_F(PreviewCacheTest, APrototypeIsShownOnlyWhileItsPictureIsRendered) {
  Prototype* box = EPrototypeManager::GetInstance()->GetPrototype(BLWString(kBox));
  ASSERT_NE(box, nullptr);
  PreviewCacheEntry* entry = cache().Acquire(box);
  cache().Request(entry);
  cache().Render();
  ASSERT_TRUE(entry->preview.IsBuilt());
  PreviewMainEntity* main = entry->preview.GetMainEntity();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->GetEngineEntity(), nullptr);
  EXPECT_FALSE(main->IsVisible());
  EXPECT_EQ(main->GetEngineEntity()->GetVisibleBitmask(), 0u);
  const PreviewBox bounds = entry->preview.GetBoundingBox();
  const float size = 1.7f * (bounds.max - bounds.min).GetLength();
  ASSERT_GT(size, 1.0f);
  const VisVector_cl target(50000.0f, 30000.0f, (bounds.min.z + bounds.max.z) * 0.5f);
  const VisVector_cl camera = Camera(*entry->slot);
  EXPECT_NEAR((camera - target).GetLength(), size, size * 1e-4f);
  EXPECT_NEAR(camera.z - target.z, size * 0.7071068f, size * 1e-4f);
  const VisMatrix3x3_cl rotation = entry->slot->GetTarget()->m_LastRender.m_Rotation;
  const VisVector_cl view = (target - camera).GetNormalized();
  EXPECT_NEAR(rotation.GetColumn(0).Dot(view), 1.0f, 1e-5f);
  cache().Release(entry);
}

TEST_F(PreviewCacheTest, TwoThumbnailsShareAnEntryUntilTheSecondRelease) {
  std::vector<Prototype> prototypes = Prototypes(1);
  Prototype& prototype = prototypes[0];
  PreviewCacheEntry* first = cache().Acquire(&prototype);
  PreviewCacheEntry* second = cache().Acquire(&prototype);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->users, 2);
  cache().Release(first);
  EXPECT_EQ(cache().GetEntryCount(), 1);
  cache().Release(second);
  EXPECT_EQ(cache().GetEntryCount(), 0);
}

TEST_F(PreviewCacheTest, PreviewsNobodyAskedForInTenSecondsAreUnloadedTheEntryStays) {
  std::vector<Prototype> prototypes = Prototypes(1);
  PreviewCacheEntry* entry = cache().Acquire(&prototypes[0]);
  cache().Request(entry);
  cache().Render();
  ASSERT_TRUE(entry->preview.IsBuilt());
  cache().Expire();  // the first call only starts the clock
  const struct {
    int advanceMs;
    bool built;
  } steps[] = {{5000, true}, {4000, true}, {1500, false}};
  for (const auto& step : steps) {
    Wait(step.advanceMs);
    cache().Expire();
    EXPECT_EQ(entry->preview.IsBuilt(), step.built) << step.advanceMs;
  }
  EXPECT_EQ(cache().GetEntryCount(), 1);
  // Asked for again: built again for the next picture.
  cache().Request(entry);
  cache().Render();
  EXPECT_TRUE(entry->preview.IsBuilt());
  // Expire runs at most once a second: a use that turns 10.3 s old 500 ms after a run waits for
  // the next run.
  Wait(9800);
  cache().Expire();
  EXPECT_TRUE(entry->preview.IsBuilt()) << "9.8 s after its use";
  Wait(500);
  cache().Expire();
  EXPECT_TRUE(entry->preview.IsBuilt()) << "within a second of the last run";
  Wait(600);
  cache().Expire();
  EXPECT_FALSE(entry->preview.IsBuilt());
  cache().Release(entry);
}

TEST_F(PreviewCacheTest, AParticlePrototypesPictureDoesNotTurn) {
  std::vector<Prototype> prototypes = Prototypes(2);
  Prototype& plain = prototypes[0];
  Prototype& particle = prototypes[1];
  particle.mIsParticle = true;
  PreviewCacheEntry* a = cache().Acquire(&plain);
  PreviewCacheEntry* b = cache().Acquire(&particle);
  VisVector_cl first[2], later[2];
  for (VisVector_cl* pictures : {first, later}) {
    cache().Request(a);
    cache().Request(b);
    cache().Render();
    ASSERT_EQ(a->slot, &cache().GetSlot(0));
    ASSERT_EQ(b->slot, &cache().GetSlot(1));
    pictures[0] = Camera(cache().GetSlot(0));
    pictures[1] = Camera(cache().GetSlot(1));
    Wait(3000);
  }
  // An empty box counts as size 1000 around (50000, 30000, 0), 45 degrees up; a particle
  // prototype's box is 200 units wide.
  EXPECT_FLOAT_EQ(first[1].x, later[1].x);
  EXPECT_FLOAT_EQ(first[1].y, later[1].y);
  EXPECT_GT((first[0] - later[0]).GetLength(), 100.0f) << "three seconds turn the camera by 83 degrees";
  EXPECT_NEAR(first[0].z, 707.1068f, 0.05f);
  cache().Release(a);
  cache().Release(b);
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

TEST_F(PreviewCacheTest, AModificationSwitchLeavesHeldEntriesToTheirHoldersWithoutTheirPrototypes) {
  EditorHooks& hooks = GetEditorHooks();
  const EditorHooks saved = hooks;
  hooks.listMods = [] { return std::vector<EditorModEntry>{{BLWString(u"Other"), BLWString(u"other")}}; };
  hooks.switchMod = [](const BLWString&) {};
  StartEditor();
  PreviewCache* editorCache = gEditor->GetPreviewCache();
  ASSERT_NE(editorCache, nullptr);
  Prototype* box = BoxPrototype();
  ASSERT_NE(box, nullptr);
  // Two pictures shown, as the gallery's previews show them.
  auto a = std::make_unique<PrototypeThumbnail>(XRect(0.0f, 0.0f, 128.0f, 96.0f), "");
  auto b = std::make_unique<PrototypeThumbnail>(XRect(0.0f, 100.0f, 128.0f, 96.0f), "");
  a->SetPrototype(box);
  b->SetPrototype(box);
  a->Draw();
  b->Draw();
  editorCache->Render();
  ASSERT_NE(a->GetEntry(), nullptr);
  ASSERT_TRUE(a->GetEntry()->preview.IsBuilt());
  XControl* item = nullptr;
  if (XMenuPopup* mods = gEditor->GetMenu("M&odifications"))
    for (int i = 0; i < mods->GetItemCount(); ++i)
      if (mods->GetItem(i) != nullptr && mods->GetItem(i)->GetCaption() == "Other") item = mods->GetItem(i);
  ASSERT_NE(item, nullptr);
  Send(item);
  AnswerBox(true);
  EXPECT_EQ(editorCache->GetEntryCount(), 0);
  // The holders keep a live entry that no longer names the prototype nor shows its preview.
  PreviewCacheEntry* held = a->GetEntry();
  ASSERT_EQ(held, b->GetEntry());
  EXPECT_EQ(held->prototype, nullptr);
  EXPECT_EQ(held->users, 2);
  EXPECT_FALSE(held->preview.IsBuilt());
  EXPECT_EQ(held->slot, nullptr);
  // The next draw takes a fresh entry for the thumbnail's prototype; letting go frees the old one.
  a->Draw();
  ASSERT_NE(a->GetEntry(), nullptr);
  EXPECT_NE(a->GetEntry(), held);
  EXPECT_EQ(a->GetEntry()->prototype, box);
  EXPECT_EQ(editorCache->GetEntryCount(), 1);
  EXPECT_EQ(held->users, 1);
  b->SetPrototype(nullptr);
  EXPECT_EQ(b->GetEntry(), nullptr);
  a.reset();
  EXPECT_EQ(editorCache->GetEntryCount(), 0);
  hooks = saved;
}

}  // namespace
