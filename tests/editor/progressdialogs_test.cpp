// The two progress windows: the floor texture import and the loading of a prototype list, each
// driven one step per frame tick while it is the editor's active tool.
#include <string>
#include <vector>

#include "editor/importtexturedialog.h"
#include "editor/loadprotodialog.h"
#include "editor/prototypelist.h"
#include "app/registrations/renderregistrations.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdesktop.h"
#include "tools/xprogressbar.h"
#include "world/floortextureset.h"
#include "world/prototype.h"

namespace {

// An uncompressed 24-bit image of one grey, rows bottom-up.
std::string GreyTga(int width, int height) {
  // The TGA header is 18 bytes, and what is not set here stays zero. Type 2 is uncompressed true
  // colour, and width and height are stored low byte first: 512 becomes 0, 2 and 1024 becomes 0,
  // 4. Byte 16 holds the bits per pixel.
  std::string out(18, '\0');
  out[2] = 2;
  out[12] = static_cast<char>(width & 255);
  out[13] = static_cast<char>(width >> 8);
  out[14] = static_cast<char>(height & 255);
  out[15] = static_cast<char>(height >> 8);
  out[16] = 24;
  // The cast comes first so that the whole product is computed as size_t; 512 x 1024 x 3 gives
  // 1572864 bytes.
  out.append(static_cast<size_t>(width) * height * 3, '\x40');
  return out;
}

// A list of prototype file names; the listener hears what the list sends.
class FakeList : public PrototypeList, public XListener {
 public:
  struct Item {
    BLString text;
    Prototype* prototype = nullptr;
    bool loaded = false;
  };
  std::vector<Item> items;
  std::vector<int> refreshed;
  std::vector<XEvent> heard;
  int selection = 2;

  int GetItemCount() const override { return int(items.size()); }
  // Only SetItemPrototype or the test itself sets the flag, so an item marked beforehand shows
  // whether the dialog skips it.
  bool NeedsLoading(int index) const override { return !items[size_t(index)].loaded; }
  BLString GetItemText(int index) const override { return items[size_t(index)].text; }
  void SetItemText(int index, const BLString& text) override { items[size_t(index)].text = text; }
  void SetItemPrototype(int index, Prototype* prototype) override {
    items[size_t(index)].prototype = prototype;
    // Set even for a null prototype, so an item whose load failed is not offered again.
    items[size_t(index)].loaded = true;
  }
  void Refresh(int how) override { refreshed.push_back(how); }
  XControl* GetControl() override { return nullptr; }
  // The list is its own listener, so whatever the dialog sends ends up in heard. The cast is
  // needed because the method is const and the interface wants a mutable listener.
  XListener* GetListener() const override { return const_cast<FakeList*>(this); }
  int GetSelection() const override { return selection; }
  bool OnEvent(const XEvent& event) override {
    heard.push_back(event);
    return true;
  }
};

class ProgressDialogsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
  }
  // Hands the tick straight to the tool rather than through the desktop, so a test can also tick a
  // dialog that has already finished.
  static bool Frame(XListener* tool) { return tool->OnEvent(XEvent::Ints(XEV_FRAME, XGUI::GetDesktop(), 0, 0)); }
  static bool IsModal(XControl* window) {
    for (XControl* modal : XGUI::GetDesktop()->GetModals())
      if (modal == window) return true;
    return false;
  }
};

TEST_F(ProgressDialogsTest, AnImportRunsModalPausedAndOpensTheNewFloorTexture) {
  ImportTextureDialog* import = gEditor->GetImportTextureDialog();
  ASSERT_NE(import, nullptr);
  ASSERT_NE(import->GetProgressBar(), nullptr);
  EXPECT_FALSE(import->IsShown());
  ASSERT_TRUE(WriteFile(ModFile("Textures/in.tga"), GreyTga(512, 1024)));
  // The floor file it replaces (a name of the modification's own folder).
  ASSERT_TRUE(WriteFile(ModFile("Textures/out.zft"), "the old floor"));
  // Compression is off only while Start runs, which makes the output size predictable. It is
  // switched on again before the result is asserted, so a failed start does not leave the setting
  // changed for later tests.
  cvar::z4_texcompr().SetBool(false);
  const bool started = import->Start(BLWString(u"mod:/Textures/in.tga"), BLWString(u"mod:/Textures/out.zft"));
  cvar::z4_texcompr().SetBool(true);
  ASSERT_TRUE(started) << console.All();
  EXPECT_TRUE(import->IsShown());
  EXPECT_TRUE(IsModal(import->GetWindow()));
  EXPECT_EQ(gEditor->GetActiveTool(), import);
  EXPECT_EQ(gEditor->GetPauseCount(), 1);
  // Two strips: half, then done.
  EXPECT_TRUE(Frame(import));
  // The image is 1024 rows high and a strip covers 512 of them, so one tick does exactly half the
  // work.
  EXPECT_FLOAT_EQ(import->GetProgressBar()->GetValue(), 0.5f);
  EXPECT_TRUE(import->IsShown());
  EXPECT_TRUE(Frame(import));
  EXPECT_FLOAT_EQ(import->GetProgressBar()->GetValue(), 1.0f);
  EXPECT_FALSE(import->IsShown());
  EXPECT_FALSE(IsModal(import->GetWindow()));
  EXPECT_EQ(gEditor->GetActiveTool(), nullptr);
  EXPECT_EQ(gEditor->GetPauseCount(), 0);
  // Uncompressed, a strip takes 512 x 512 x 3 = 786432 bytes; two of them and 1040 further bytes
  // make up the file. The size also proves that the old text was replaced.
  EXPECT_EQ(ReadFile(ModFile("Textures/out.zft")).size(), 1040u + 2u * 786432u);
  EXPECT_EQ(gScene->mFloorTextureName, BLWString(u"mod:/Textures/out.zft"));
  EXPECT_TRUE(gScene->mTerrainTextures->IsOpen());
  // Events other than the frame tick are taken and do nothing.
  EXPECT_TRUE(import->OnEvent(XEvent::Ints(XEV_CLICK, nullptr, 0, 0)));
}

TEST_F(ProgressDialogsTest, AnImageTheImporterRefusesLeavesTheEditorAsItWas) {
  ImportTextureDialog* import = gEditor->GetImportTextureDialog();
  ASSERT_NE(import, nullptr);
  // The first image fails on its width alone, since 512 is a valid height. The second has no
  // bytes, so its file is never written and opening it fails.
  const struct {
    const char* file;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"Textures/narrow.tga", GreyTga(500, 512), "Floor texture width and height must be a multiple of 512"},
      {"Textures/none.tga", "", "Failed to open floor texture file"},
  };
  const BLWString floorBefore = gScene->mFloorTextureName;
  ASSERT_TRUE(WriteFile(ModFile("Textures/out.zft"), "the old floor"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.bytes.empty()) {
      ASSERT_TRUE(WriteFile(ModFile(c.file), c.bytes));
    }
    const BLWString source = BLString::Printf("mod:/%s", c.file).ToWide();
    // The refusal comes from Start itself, before any tick, so no window, active tool or pause may
    // be left behind.
    EXPECT_FALSE(import->Start(source, BLWString(u"mod:/Textures/out.zft")));
    EXPECT_STREQ(import->GetImporter().GetError().Text(), c.message);
    EXPECT_FALSE(import->IsShown());
    EXPECT_FALSE(IsModal(import->GetWindow()));
    EXPECT_EQ(gEditor->GetActiveTool(), nullptr);
    EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
    EXPECT_EQ(gEditor->GetPauseCount(), 0);
    // The target must not be opened for writing until the source is accepted, or a refused import
    // would destroy the existing floor.
    EXPECT_EQ(ReadFile(ModFile("Textures/out.zft")), "the old floor");
    // A message box left open by one case would still be there in the next, so it is closed inside
    // the loop.
    if (box->IsOpen()) box->Close(true);
  }
  EXPECT_EQ(gScene->mFloorTextureName, floorBefore);
}

TEST_F(ProgressDialogsTest, APrototypeListLoadsFiveItemsPerFrame) {
  LoadProtoDialog dialog;
  ASSERT_NE(dialog.GetProgressBar(), nullptr);
  EXPECT_FALSE(dialog.Start(nullptr));
  EXPECT_FALSE(dialog.IsShown());
  FakeList list;
  for (int i = 0; i < 12; ++i) list.items.push_back({BLString::Printf("%s", BLWString(kBox).ToNarrow().Text())});
  // Item 3 counts as loaded and has a text that no prototype gave it, so any attempt to load it
  // would show.
  list.items[3].loaded = true;
  list.items[3].text = "kept";
  // The test never resumes the editor itself; the count of 0 checked at the end is reached by the
  // dialog finishing.
  gEditor->Pause();
  ASSERT_TRUE(dialog.Start(&list));
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_TRUE(IsModal(dialog.GetWindow()));
  EXPECT_EQ(gEditor->GetActiveTool(), &dialog);
  Frame(&dialog);
  // The skipped item 3 still uses up one of the five places: the first tick covers indices 0 to 4
  // and loads four of them.
  EXPECT_EQ(dialog.GetNext(), 5);
  // The divisor is the last index, 11, not the count of 12. The third tick reaches 12, and the bar
  // then shows 1.0.
  EXPECT_FLOAT_EQ(dialog.GetProgressBar()->GetValue(), 5.0f / 11.0f);
  Frame(&dialog);
  EXPECT_EQ(dialog.GetNext(), 10);
  // The list is redrawn once at the end, not after each tick.
  EXPECT_TRUE(list.refreshed.empty());
  EXPECT_TRUE(dialog.IsShown());
  Frame(&dialog);
  EXPECT_EQ(dialog.GetNext(), 12);
  EXPECT_FLOAT_EQ(dialog.GetProgressBar()->GetValue(), 1.0f);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_FALSE(IsModal(dialog.GetWindow()));
  EXPECT_EQ(gEditor->GetActiveTool(), nullptr);
  EXPECT_EQ(gEditor->GetPauseCount(), 0);
  EXPECT_EQ(list.refreshed, std::vector<int>{1});
  ASSERT_EQ(list.heard.size(), 1u);
  // When loading ends, the listener hears the current selection once, so an owner can react to an
  // item that has only now got its prototype.
  EXPECT_EQ(list.heard[0].type, uint32_t(XEV_SELECT));
  EXPECT_EQ(list.heard[0].GetInt(), 2);
  Prototype* boxPrototype = BoxPrototype();
  ASSERT_NE(boxPrototype, nullptr);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    if (i == 3) {
      EXPECT_STREQ(list.items[3].text.Text(), "kept");
      EXPECT_EQ(list.items[3].prototype, nullptr);
    } else {
      // All the items name the same file, so they share one prototype pointer, and the file name
      // shown before is replaced by the prototype's name.
      EXPECT_EQ(list.items[size_t(i)].prototype, boxPrototype);
      EXPECT_EQ(list.items[size_t(i)].text, boxPrototype->GetName().ToNarrow());
    }
  }
  // Later ticks reach a finished dialog and do nothing.
  EXPECT_TRUE(Frame(&dialog));
  EXPECT_EQ(list.refreshed.size(), 1u);
}

// Eleven items: after two frames the shown fraction is 10 / 10, yet the eleventh still waits.
TEST_F(ProgressDialogsTest, TheLastItemIsLoadedWhenTheFractionReachesOneEarly) {
  LoadProtoDialog dialog;
  FakeList list;
  for (int i = 0; i < 11; ++i) list.items.push_back({BLWString(kBox).ToNarrow()});
  ASSERT_TRUE(dialog.Start(&list));
  Frame(&dialog);
  Frame(&dialog);
  EXPECT_TRUE(dialog.IsShown());
  // With 11 items the last index is 10, so 10 / 10 would already fill the bar. The end has to be
  // decided by the number of items handled, not by the fraction.
  EXPECT_LT(dialog.GetProgressBar()->GetValue(), 1.0f);
  Frame(&dialog);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(list.items[10].prototype, BoxPrototype());
}

TEST_F(ProgressDialogsTest, ShortListsEndAfterOneFrame) {
  // With 0 or 1 items the last index is -1 or 0, so the fraction has no usable divisor; both lists
  // must still finish on the first tick.
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    LoadProtoDialog dialog;
    FakeList list;
    // The default selection of 2 would point past the end of these lists.
    list.selection = -1;
    for (int i = 0; i < count; ++i) list.items.push_back({BLWString(kBox).ToNarrow()});
    ASSERT_TRUE(dialog.Start(&list));
    Frame(&dialog);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(list.refreshed, std::vector<int>{1});
    EXPECT_EQ(gEditor->GetActiveTool(), nullptr);
    EXPECT_EQ(gEditor->GetPauseCount(), 0);
  }
}

}  // namespace
