// The map of every kind: loaded in the editor it holds the path mode for its two paths named alike,
// then fills each map-object tool's list with the fixture's two elements, and the editor saves it
// back byte for byte.
#include <string>

#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"
#include "world/epath.h"

namespace {

class EditorAllMapTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
  }
};

TEST_F(EditorAllMapTest, EveryToolListsTheTwoElementsOfItsKind) {
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"base:Maps/editorall.z4m")));
  // Its two paths' names differ only in case: the path mode holds, and refuses another mode with
  // its box, until one of them is named apart.
  EXPECT_EQ(gEditor->GetMode(), Editor::kModePaths);
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_EQ(gEditor->GetMode(), Editor::kModePaths);
  EXPECT_TRUE(box->IsOpen());
  if (box->IsOpen()) box->Close(true);
  ASSERT_EQ(gScene->mPaths.GetCount(), 2);
  EPath* second = gScene->mPaths.Next(gScene->mPaths.First())->value;
  second->SetName(second->GetName().ToWide() + BLWString(u" apart"));
  const struct {
    int mode;
    const char* list;
  } tools[] = {
      {Editor::kModeAmbientPolygons, "AmbientPolylist"}, {Editor::kModeLiquids, "Liquidlist"},
      {Editor::kModeDetailPolygons, "Detailpolylist"},   {Editor::kModeDecals, "List"},
      {Editor::kModeVirtualObjects, "Objectlist"},       {Editor::kModeTriggers, "Triggerlist"},
      {Editor::kModeStoppingPoints, "StopPointsList"},   {Editor::kModeSpawnPoints, "SpawnList"},
      {Editor::kModeWaitingPoints, "PointList"},         {Editor::kModeBridgeInstallPoints, "BridgeIPList"},
      {Editor::kModePaths, "PathList"},                  {Editor::kModeStreets, "StreetList"},
      {Editor::kModeBurningObjects, "ObjectList"},
  };
  for (const auto& t : tools) {
    SCOPED_TRACE(t.list);
    gEditor->SetMode(t.mode);
    EditorTool* tool = gEditor->GetModeTool(t.mode);
    ASSERT_NE(tool, nullptr);
    auto* list = dynamic_cast<XListBox*>(tool->GetControl(t.list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2);
  }
  gEditor->SetMode(Editor::kModeScene);
}

TEST_F(EditorAllMapTest, TheEditorSavesTheMapByteForByte) {
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"base:Maps/editorall.z4m")));
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/editorall.z4m")));
  const std::string original = ReadFile(SourcePath("data/base/Maps/editorall.z4m"));
  const std::string saved = ReadFile(ModFile("Maps/editorall.z4m"));
  size_t first = 0;
  while (first < original.size() && first < saved.size() && original[first] == saved[first]) ++first;
  EXPECT_EQ(first, original.size()) << "first difference at byte " << first;
  EXPECT_EQ(saved.size(), original.size());
}

}  // namespace
