// The editor's core: what its construction and BuildMenus make (menus, toolbar, tools), the
// editor-script menus, the mode switch and the toolbar's activity, the pause counter, the
// hide/show word, the window layout and the mouse prototype.
#include "editor/editor.h"

#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xmenubar.h"

namespace {

using Strings = std::vector<std::string>;

// The fixture adds nothing to its base, and each test calls StartEditor itself instead of leaving
// it to SetUp. That lets a test first lay out what the editor reads while it starts, such as
// script folders or a window layout file, and lets it stop and restart the editor midway. From
// there the tests act through gEditor, mostly by sending menu items their click, and check the
// result on the controls or the state word behind them.
class EditorCoreTest : public EditorTest {};

TEST_F(EditorCoreTest, TheMenusSitOnTheToolLayersBarInOrder) {
  StartEditor();
  // The bar belongs to the tool layer and outlives the editor, which is why this pointer can still
  // be asked for its menu count after StopEditor.
  XMenuBar* bar = XGUIMenu::GetExisting()->GetMenuBar();
  Strings titles;
  for (int i = 0; i < bar->GetMenuCount(); ++i) titles.emplace_back(bar->GetMenu(i)->GetCaption().Text());
  EXPECT_EQ(titles, (Strings{"&Game", "&Tools", "&Map", "&Edit", "&Scripts", "M&odifications", "&?"}));
  EXPECT_EQ(Items(gEditor->GetMenu("&Map")),
            (Strings{"&New map[Ctrl+N]", "-", "&Load map[Ctrl+L]", "&Save map[Ctrl+S]"}));
  EXPECT_EQ(Items(gEditor->GetMenu("&?")), (Strings{"&About", "&Help"}));
  // Items gives one string per entry: a separator reads "-" and a hot key follows its caption in
  // brackets. The text is compared as it stands, so "Shift+Ctrl" and "Ctrl+Shift" are different
  // here.
  const Strings edit = Items(gEditor->GetMenu("&Edit"));
  const Strings expected = {"&Undo[Ctrl+Z]", "&Redo[Ctrl+Y]", "Show undo h&istory[Ctrl+Shift+Z]", "-",
                            "&Copy[Ctrl+C]", "&Paste[Ctrl+V]", "-", "&Scene[F1]", "&Terrain[F2]",
                            "&Triggers[F3]", "&Waiting points[Shift+F3]", "&Liquids[F4]",
                            "&DetailPolygons[Shift+F4]", "&Virtual objects[F5]", "&AmbientPolygons[Shift+F5]",
                            "&Burning objects[F6]", "Bridge&InstallPoints[Shift+F6]", "&Paths[F7]",
                            "St&reets[Shift+F7]", "De&cals[F8]", "St&oppingPoints[Shift+F8]",
                            "&Spawn points[F9]", "&Map properties[Shift+F9]", "-", "Edit AnimationSet[Ctrl+Shift+S]",
                            "&Mission conditions[Ctrl+Shift+C]", "M&aterials[Ctrl+Shift+A]",
                            "&Messages[Shift+Ctrl+M]", "-", "C&enter camera",
                            "Show &Navigator[Ctrl+Shift+N]", "Show &heightmap[Ctrl+Shift+H]",
                            "Reset Traits[Ctrl+Shift+R]", "&Object overview[Shift+Ctrl+O]"};
  EXPECT_EQ(edit, expected);
  // Quitting the editor takes its menus off the bar again.
  StopEditor();
  // Of the seven titles above, two were on the bar without the editor; the five it added are gone.
  EXPECT_EQ(bar->GetMenuCount(), 2);
}

TEST_F(EditorCoreTest, TheToolbarHoldsItsControlsInOrderAndFollowsTheMode) {
  StartEditor();
  EditorToolbar* toolbar = gEditor->GetToolbar();
  ASSERT_NE(toolbar, nullptr);
  Strings captions;
  // Left to right, in rows along the bottom of the 800 x 600 screen: a control that would pass
  // the right edge begins the next row.
  const float top = toolbar->GetWindow()->GetRect().y;
  // x is the left edge the next control should have. Rows start at a margin of 2, and 5 pixels
  // separate neighbours.
  float x = 2.0f;
  int row = 0;
  for (int i = 0; i < toolbar->GetCount(); ++i) {
    XControl* control = toolbar->GetControl(i);
    captions.emplace_back(control->GetCaption().Text());
    const XRect rect = control->GetRect();
    // The limit is the 800-pixel width less the same margin of 2. A control 100 wide due at x =
    // 700 would end at 800, past 798, so it moves to x = 2 of the next row. The test for x > 2
    // keeps a control that already begins a row from wrapping again and leaving an empty row.
    if (x > 2.0f && x + rect.w > 798.0f) {
      x = 2.0f;
      ++row;
    }
    EXPECT_FLOAT_EQ(rect.x, x) << captions.back();
    // Controls differ in height, so each is centred in its row: one 4 pixels lower than kHeight
    // sits 2 pixels below the row's top.
    EXPECT_FLOAT_EQ(rect.y, top + row * EditorToolbar::kHeight + (EditorToolbar::kHeight - rect.h) / 2.0f)
        << captions.back();
    x += rect.w + 5.0f;
  }
  EXPECT_EQ(row, 1) << "two rows at 800 pixels";
  // The toolbar grows upwards with its rows: its bottom edge stays on the screen's bottom edge.
  EXPECT_FLOAT_EQ(toolbar->GetWindow()->GetRect().y + toolbar->GetHeight(), 600.0f);
  EXPECT_EQ(captions, (Strings{" &Hide/Show  ", "Delete", "Copy", "Paste", "Properties", "Map/Cam bounds",
                               "Snap Angles", "AutoSave", "Loop Particles", "Lights: Game", "Reset Angles", "Undo",
                               "Redo"}));
  EXPECT_TRUE(dynamic_cast<XCheckBox*>(toolbar->Find("AutoSave"))->IsChecked());
  EXPECT_FALSE(dynamic_cast<XCheckBox*>(toolbar->Find("Snap Angles"))->IsChecked());
  struct Case {
    int mode;
    Strings active;
  };
  // These seven are active in every mode tried here. Decals add "Snap Angles", and the scene has
  // all thirteen. The lists keep the toolbar's left-to-right order, because the comparison below
  // is by position.
  const Strings always = {"Map/Cam bounds", "AutoSave", "Loop Particles", "Lights: Game", "Reset Angles", "Undo", "Redo"};
  const Case cases[] = {
      {Editor::kModeTerrain, always},
      {Editor::kModeDecals, {"Map/Cam bounds", "Snap Angles", "AutoSave", "Loop Particles", "Lights: Game",
                             "Reset Angles", "Undo", "Redo"}},
      {Editor::kModeScene, captions},
  };
  // The cases share one editor and end with the scene, so the last one also proves that controls
  // switched off by the terrain mode come back on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    gEditor->SetMode(c.mode);
    Strings active;
    for (int i = 0; i < toolbar->GetCount(); ++i)
      if (toolbar->GetControl(i)->IsActive()) active.emplace_back(toolbar->GetControl(i)->GetCaption().Text());
    EXPECT_EQ(active, c.active);
  }
}

TEST_F(EditorCoreTest, SetModeEntersAndLeavesTools) {
  StartEditor();
  // Scene mode reports no active tool, so its dialog is fetched by the name of its XML file.
  EditorTool* sceneDialog = gEditor->FindTool("prototypes.xml");
  EditorTool* terrain = gEditor->GetModeTool(Editor::kModeTerrain);
  ASSERT_NE(sceneDialog, nullptr);
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
  EXPECT_EQ(gEditor->GetActiveTool(), gEditor) << "at construction the editor counts as no tool";
  struct Case {
    int mode;
    int stored;
    XListener* tool;
    bool sceneShown;
    bool terrainShown;
  };
  // The rows form one sequence, each starting from the state the row before left. Mode 0 already
  // shows the scene dialog, and going from there to kModeScene leaves it shown; only asking for
  // kModeScene while in it toggles the dialog. The value outside the table is still stored as the
  // mode.
  const Case cases[] = {
      {Editor::kModeTerrain, Editor::kModeTerrain, terrain, false, true},
      {0, 0, nullptr, true, false},
      {Editor::kModeScene, Editor::kModeScene, nullptr, true, false},
      // Again the scene: its dialog toggles.
      {Editor::kModeScene, Editor::kModeScene, nullptr, false, false},
      // A value outside the table enters nothing and keeps the tool.
      {0x10000 * 2, 0x20000, nullptr, false, false},
      {Editor::kModeDecals, Editor::kModeDecals, gEditor->GetModeTool(Editor::kModeDecals), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    gEditor->SetMode(c.mode);
    EXPECT_EQ(gEditor->GetMode(), c.stored);
    EXPECT_EQ(gEditor->GetActiveTool(), c.tool);
    EXPECT_EQ(sceneDialog->IsShown(), c.sceneShown);
    EXPECT_EQ(terrain->IsShown(), c.terrainShown);
  }
  EXPECT_TRUE(gEditor->GetModeTool(Editor::kModeDecals)->IsShown());
  // A mode item of the edit menu switches too; a tool's close box returns to the scene.
  Send(gEditor->GetModeItem(Editor::kModeTerrain));
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeTerrain);
  // The close event is handed straight to the tool with its own window as the sender, standing in
  // for a click on the close box.
  terrain->OnEvent(XEvent::Ints(XEV_CLOSE, terrain->GetDialog()->GetWindow(), 0, 0));
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
  EXPECT_FALSE(terrain->IsShown());
  EXPECT_EQ(gEditor->GetModeTool(64), nullptr) << "there is no mode 64";
}

TEST_F(EditorCoreTest, ThePauseCounterNeverGoesBelowZero) {
  StartEditor();
  // Resume returns the pauses still open. Were this first call to take the counter to -1, the two
  // pauses below would bring it only to 1, and the next Resume would return 0 instead of 1.
  EXPECT_EQ(gEditor->Resume(), 0);
  gEditor->Pause();
  gEditor->Pause();
  EXPECT_TRUE(gEditor->IsPaused());
  EXPECT_EQ(gEditor->Resume(), 1);
  EXPECT_EQ(gEditor->Resume(), 0);
  EXPECT_EQ(gEditor->Resume(), 0);
  EXPECT_FALSE(gEditor->IsPaused());
}

TEST_F(EditorCoreTest, ScriptFoldersGiveSortedSubmenusOfTheirScripts) {
  // The folders have to be in place before StartEditor, since the script menus are built from the
  // disk at that time.
  const std::string root = dir.File("base/Scripts/editor");
  // Only the folders of this test: the bundled ones go first.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/B");
  std::filesystem::create_directories(root + "/a");
  std::filesystem::create_directories(root + "/empty");
  std::filesystem::create_directories(root + "/withother");
  // "withother" holds a file that is no script, so it must be left out just like the empty folder.
  // Zeta is written before Alpha so that creation order cannot pass for sorting.
  for (const char* file : {"/B/zeta.script", "/B/Alpha.script", "/a/one.script", "/withother/notes.txt"})
    WriteFile(root + file, "void OnLoad() {}\n");
  StartEditor();
  XMenuPopup* scripts = gEditor->GetMenu("&Scripts");
  // The order ignores case: by character code "B" would come before "a".
  EXPECT_EQ(Items(scripts), (Strings{"a", "B"})) << "no empty folder, no \".\" or \"..\"";
  const auto& map = gEditor->GetScripts();
  ASSERT_EQ(map.size(), 2u);
  XMenuPopup* b = nullptr;
  for (int i = 0; i < scripts->GetItemCount(); ++i)
    if (scripts->GetItem(i) != nullptr && scripts->GetItem(i)->GetCaption() == "B") b = scripts->GetItem(i)->GetSubmenu();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Items(b), (Strings{"Alpha", "zeta"}));
  bool found = false;
  // Each folder maps to pairs of a script's path and its menu item. The path is compared exactly,
  // with its "base:/" prefix and lower-case "scripts", although the folder on disk was made as
  // "Scripts".
  for (const auto& [folder, paths] : map)
    for (const auto& [path, item] : paths) found = found || path == "base:/scripts/editor/B/Alpha.script";
  EXPECT_TRUE(found);
}

TEST_F(EditorCoreTest, TheHideShowWordStartsAndFlipsAsItsCaptionsSay) {
  StartEditor();
  EXPECT_EQ(gEditor->GetHiddenFlags(), Editor::kInitialHiddenFlags);
  EXPECT_EQ(Editor::kInitialHiddenFlags, 0x3400E002u);
  // A caption names what the next click will do, so it changes along with its bit. In the initial
  // word 0x3400E002 bit 0x4000 is set, which reads "Show Ph&ysics"; one click gives 0x3400A002 and
  // "Hide Ph&ysics".
  struct Case {
    const char* caption;
    const char* after;
    uint32_t bit;
  };
  const Case cases[] = {
      {"Show Ph&ysics", "Hide Ph&ysics", 0x4000},
      {"Hide &Ceilings", "Show &Ceilings", 0x1},
      {"Un&lock Time", "&Lock Time", 0x4000000},
      {"Tag Per&sons", "Untag Per&sons", 0x1000000},
      {"Pause &Animations", "Resume &Animations", 0x2000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Items are found by their current caption. The pointer is kept for the second click, because
    // the first has already changed the text it was found by.
    XControl* item = gEditor->FindHideShowItem(c.caption);
    ASSERT_NE(item, nullptr);
    const uint32_t before = gEditor->GetHiddenFlags();
    Send(item);
    EXPECT_EQ(gEditor->GetHiddenFlags(), before ^ c.bit);
    EXPECT_STREQ(item->GetCaption().Text(), c.after);
    Send(item);
    EXPECT_EQ(gEditor->GetHiddenFlags(), before);
  }
  // "Show Ph&ysics" also switches the scene's physics drawing.
  Send(gEditor->FindHideShowItem("Show Ph&ysics"));
  EXPECT_TRUE(gScene->mShowPhysics);
  Send(gEditor->FindHideShowItem("Hide Ph&ysics"));
  EXPECT_FALSE(gScene->mShowPhysics);
}

TEST_F(EditorCoreTest, VisibilityHelpersSaveAndRestoreTheWord) {
  StartEditor();
  XControl* helpers = gEditor->FindHideShowItem("Hide Visibility Helpers[Ctrl+Shift+F1]");
  ASSERT_NE(helpers, nullptr);
  // Tagging sets 0x1000000, so the saved word is 0x3500E002 and differs from the initial one.
  Send(gEditor->FindHideShowItem("Tag Per&sons"));
  const uint32_t saved = gEditor->GetHiddenFlags();
  Send(helpers);
  // The bits in 0x0E000000 carry over from the word before the click; the others are replaced.
  // Here 0x3500E002 contributes 0x04000000, which makes 0x7501FE02.
  EXPECT_EQ(gEditor->GetHiddenFlags(), 0x7101FE02u | (saved & 0x0E000000u));
  EXPECT_STREQ(helpers->GetCaption().Text(), "Show Visibility Helpers");
  // A bit flipped in between is lost at the second click.
  Send(gEditor->FindHideShowItem("Hide &Weather"));
  Send(helpers);
  EXPECT_EQ(gEditor->GetHiddenFlags(), saved);
  EXPECT_STREQ(gEditor->FindHideShowItem("Show &Weather")->GetCaption().Text(), "Show &Weather");
  // Without the tag bit the helpers' word is 0x7001FE02.
  Send(gEditor->FindHideShowItem("Untag Per&sons"));
  Send(helpers);
  // The carried bits are masked out, as they depend on the state before the click: the full word
  // is 0x7401FE02, from the initial 0x3400E002.
  EXPECT_EQ(gEditor->GetHiddenFlags() & ~0x0E000000u, 0x7001FE02u);
}

TEST_F(EditorCoreTest, TheLayoutIsWrittenAtTheEndAndRestoredAtTheStart) {
  StartEditor();
  XWindow* history = gEditor->GetUndoDialog()->GetDialog()->GetWindow();
  history->MoveTo(123.0f, 45.0f);
  // Stopping the editor writes the layout, so the file can be read only after this. It also ends
  // the life of the window behind history, which is fetched anew after the restart.
  StopEditor();
  // The file is UTF-16: its zero bytes dropped, it reads as text.
  std::string layout;
  // Dropping the zero bytes is enough because the names and numbers looked for are plain ASCII;
  // the search below ignores whatever else remains.
  for (char c : ReadFile(dir.File("base/UI/desktop.xml")))
    if (c != 0) layout += c;
  EXPECT_NE(layout.find("name=\"History\" x=\"123\" y=\"45\""), std::string::npos) << layout;
  // A window the file names is moved back; the tool layer's bar and unknown names are left alone;
  // numbers beyond the screen's reach are bounded.
  WriteFile(dir.File("base/UI/desktop.xml"),
            "<desktop><window name=\"History\" x=\"77\" y=\"88\" w=\"300\" h=\"200\"/>"
            "<window name=\"_xmenubar_\" x=\"50\" y=\"50\"/><window name=\"Nothing\" x=\"1\"/>"
            "<window name=\"Toolbar\" x=\"99999999\" y=\"-99999999\"/></desktop>");
  // The bar's place is taken before the restart, as it is the restart that reads the file naming
  // "_xmenubar_" at 50, 50.
  const XRect barBefore = XGUIMenu::GetExisting()->GetMenuBar()->GetRect();
  StartEditor();
  history = gEditor->GetUndoDialog()->GetDialog()->GetWindow();
  EXPECT_FLOAT_EQ(history->GetRect().x, 77.0f);
  EXPECT_FLOAT_EQ(history->GetRect().y, 88.0f);
  const XRect bar = XGUIMenu::GetExisting()->GetMenuBar()->GetRect();
  EXPECT_FLOAT_EQ(bar.x, barBefore.x);
  EXPECT_FLOAT_EQ(bar.y, barBefore.y);
}

TEST_F(EditorCoreTest, TheMousePrototypeMakesOneObjectThatFollowsAndGoes) {
  StartEditor();
  Prototype* prototype = BoxPrototype();
  ASSERT_NE(prototype, nullptr);
  const int before = ObjectCount();
  // The angle is set first so that the object is already turned when it is made.
  gEditor->SetMouseAngle(90.0f);
  gEditor->SetMousePrototype(prototype);
  ASSERT_NE(gEditor->GetMouseObject(), nullptr);
  EXPECT_EQ(ObjectCount(), before + 1);
  gEditor->SetMousePrototype(prototype);
  EXPECT_EQ(ObjectCount(), before + 1) << "the same prototype makes no second object";
  // Column 0 of the rotation is the object's forward axis. A turn of 90 degrees about the vertical
  // takes it from +x to +y, so its y part is sin 90 = 1.
  const VisVector_cl forward = gEditor->GetMouseObject()->mRotation.GetColumn(0);
  EXPECT_NEAR(forward.y, 1.0f, 1e-5f) << "turned by the mouse angle about the vertical";
  // A null prototype removes the object from the scene as well as from the mouse, so the count
  // returns to its starting value.
  gEditor->SetMousePrototype(nullptr);
  EXPECT_EQ(gEditor->GetMouseObject(), nullptr);
  EXPECT_EQ(ObjectCount(), before);
}

}  // namespace
