// The editor's map file: the save's first bytes and a byte-equal second save, the load that
// empties the history and keeps the objects, the version gates, and refused or damaged files
// that leave the world, the tools and the history as they were.
#include <string>

#include "editor/objectcommand.h"
#include "world/decal.h"
#include "world/liquid.h"
#include "tests/editor/editorfixture.h"
#include "tests/world/worldfixture.h"

namespace {

class EditorMapTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  }
  // Two boxes placed and recorded.
  void PlaceTwo() {
    for (float x : {100.0f, 300.0f}) {
      EGenericObject* object = MakeBox(VisVector_cl(x, 50.0f, 0.0f));
      ASSERT_NE(object, nullptr);
      gEditor->RecordUndo(new ObjectCommand(object, ObjectCommand::kPlace));
    }
  }
  std::string Bytes(const char* relative) { return ReadFile(ModFile(relative)); }
  static size_t FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
  }
  void Write(const char* relative, const std::string& bytes) { WriteFile(ModFile(relative), bytes); }
};

TEST_F(EditorMapTest, ASavedMapStartsWithItsMagicAndVersionAndLoadsBackTheSame) {
  PlaceTwo();
  const int objects = ObjectCount();
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t1.z4m")));
  const std::string t1 = Bytes("Maps/t1.z4m");
  ASSERT_GE(t1.size(), 8u);
  EXPECT_EQ(t1.substr(0, 8), std::string("VI3M\x03\x01\x00\x00", 8));
  gEditor->SetMode(Editor::kModeTerrain);
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/t1.z4m")));
  EXPECT_EQ(ObjectCount(), objects);
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 0);
  EXPECT_EQ(gEditor->GetUndoHistory().GetRedoCount(), 0);
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene) << "the tools were reset";
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t2.z4m")));
  EXPECT_EQ(Bytes("Maps/t2.z4m"), t1);
}

TEST_F(EditorMapTest, VersionsUpTo259LoadAndNewerOnesOrAnotherMagicChangeNothing) {
  PlaceTwo();
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t1.z4m")));
  const std::string t1 = Bytes("Maps/t1.z4m");
  const std::string scene = t1.substr(8, t1.size() - 8 - 8 - 8);
  const std::string conditions = t1.substr(t1.size() - 16, 8);
  const std::string shadows = t1.substr(t1.size() - 8);
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    const char* line;
  };
  const Case cases[] = {
      {"257", "VI3M" + U32(257) + scene, true, nullptr},
      {"258", "VI3M" + U32(258) + scene + conditions, true, nullptr},
      {"259", "VI3M" + U32(259) + scene + conditions + shadows, true, nullptr},
      {"260", "VI3M" + U32(260) + scene + conditions + shadows, false, "?Invalid map version"},
      {"FFFFFFFF", "VI3M" + U32(0xFFFFFFFFu) + scene + conditions + shadows, false, "?Invalid map version"},
      {"cut in the terrain", t1.substr(0, 40), false, "?Load scene failed"},
      {"another magic", "VI3X" + t1.substr(4), false, "is refused: its first four bytes are not \"VI3M\""},
      {"magic in lower case", "vi3m" + t1.substr(4), false, "is refused: its first four bytes are not \"VI3M\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("Maps/case.z4m", c.bytes);
    // The state a refused file must leave alone: objects, the history, the mode.
    gEditor->ResetTools();
    PlaceTwo();
    gEditor->SetMode(Editor::kModeTerrain);
    const int objects = ObjectCount();
    console.printed.clear();
    EXPECT_EQ(gEditor->LoadMap(BLWString(u"mod:/Maps/case.z4m")), c.loads);
    if (c.loads) {
      EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 0);
      EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
    } else {
      EXPECT_TRUE(console.Mentions(c.line)) << console.All();
      EXPECT_EQ(ObjectCount(), objects);
      EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 2);
      EXPECT_EQ(gEditor->GetMode(), Editor::kModeTerrain);
    }
  }
  // After the refusals the world still writes t1's bytes.
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/t1.z4m")));
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t3.z4m")));
  EXPECT_EQ(Bytes("Maps/t3.z4m"), t1);
}

TEST_F(EditorMapTest, AMissingFileOrAnUnwritablePlaceChangesNothing) {
  PlaceTwo();
  const int objects = ObjectCount();
  EXPECT_FALSE(gEditor->LoadMap(BLWString(u"mod:/Maps/none.z4m")));
  EXPECT_EQ(ObjectCount(), objects);
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 2);
  EXPECT_FALSE(gEditor->SaveMap(BLWString(u"nodevice:/x.z4m")));
}

TEST_F(EditorMapTest, TheHeightmapLoadRefusesAFileOfTheWrongLength) {
  ASSERT_TRUE(gEditor->SaveHeightmapRaw(BLWString(u"mod:/height.raw")));
  const std::string raw = Bytes("height.raw");
  EXPECT_EQ(raw.size(), gScene->mColorMap.size() * 2);
  const std::vector<uint16_t> before = gScene->mColorMap;
  Write("short.raw", raw.substr(0, raw.size() / 2));
  console.printed.clear();
  EXPECT_FALSE(gEditor->LoadHeightmapRaw(BLWString(u"mod:/short.raw")));
  EXPECT_TRUE(console.Mentions("?Editor: heightmap")) << console.All();
  EXPECT_EQ(gScene->mColorMap, before);
  std::string changed = raw;
  changed[0] = char(0x34);
  changed[1] = char(0x12);
  Write("changed.raw", changed);
  ASSERT_TRUE(gEditor->LoadHeightmapRaw(BLWString(u"mod:/changed.raw")));
  EXPECT_EQ(gScene->mColorMap[0], 0x1234);
}

// A file refused only after the world was cleared for it: the very elements come back, so that
// the history, the mode and the objects the editor holds go on as before the load.
TEST_F(EditorMapTest, AMapRefusedAfterTheClearPutsTheSameObjectsBackAndKeepsTheHistory) {
  // Elements of other kinds beside the object and its fire child: a decal and a sea, away
  // from the objects so that none stands in it.
  Decal* decal = gScene->CreateDecal();
  ASSERT_NE(decal, nullptr);
  decal->SetPosition(VisVector_cl(500.0f, 500.0f, 0.0f));
  decal->SetWidth(64.0f);
  decal->SetHeight(32.0f);
  Liquid* sea = gScene->CreateLiquid();
  ASSERT_NE(sea, nullptr);
  Polygon square;
  square.mClosed = true;
  for (const auto& p :
       {VisVector_cl(2000, 0, 0), VisVector_cl(2200, 0, 0), VisVector_cl(2200, 200, 0), VisVector_cl(2000, 200, 0)})
    square.AddPoint(p);
  sea->SetOutline(square);
  // Loaded once, they are as a map load makes them.
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t0.z4m")));
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/t0.z4m")));
  ASSERT_EQ(gScene->mDecals.GetCount(), 1);
  ASSERT_EQ(gScene->mLiquids.GetCount(), 1);
  decal = gScene->mDecals.First()->value;
  sea = gScene->mLiquids.First()->value;
  PlaceTwo();
  // One place undone: its object is the redo entry's, out of the world.
  ASSERT_TRUE(gEditor->GetUndoHistory().Undo());
  ASSERT_EQ(ObjectCount(), 1);
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t1.z4m")));
  const std::string t1 = Bytes("Maps/t1.z4m");
  const int undo = gEditor->GetUndoHistory().GetUndoCount();
  const int redo = gEditor->GetUndoHistory().GetRedoCount();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut in the shadow values", t1.substr(0, t1.size() - 4)},
      {"cut at the end of the scene block", t1.substr(0, t1.size() - 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("Maps/case.z4m", c.bytes);
    gEditor->SetMode(Editor::kModeTerrain);
    EGenericObject* kept = gScene->mObjects.First()->value;
    const int id = kept->mID;
    const uint32_t clears = gScene->GetClearCount();
    console.printed.clear();
    EXPECT_FALSE(gEditor->LoadMap(BLWString(u"mod:/Maps/case.z4m")));
    ASSERT_NE(gScene->GetClearCount(), clears) << "the file was refused before the clear: " << console.All();
    EXPECT_FALSE(console.Mentions("!MapFile: the running world's own elements could not be put back")) << console.All();
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_EQ(gScene->GetObject(id), kept) << "the object the history holds is the scene's again: " << console.All();
    EXPECT_EQ(gScene->GetActor(decal->mID), decal);
    EXPECT_EQ(gScene->GetLiquid(sea->mID), sea);
    EXPECT_EQ(gEditor->GetMode(), Editor::kModeTerrain);
    EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), undo);
    EXPECT_EQ(gEditor->GetUndoHistory().GetRedoCount(), redo);
    ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t3.z4m")));
    const std::string t3 = Bytes("Maps/t3.z4m");
    EXPECT_TRUE(t3 == t1) << "t3 differs from t1 at byte " << FirstDifference(t3, t1) << " of " << t1.size();
  }
  // The history steps the kept objects: the redone place, then both undone.
  ASSERT_TRUE(gEditor->GetUndoHistory().Redo());
  EXPECT_EQ(ObjectCount(), 2);
  ASSERT_TRUE(gEditor->GetUndoHistory().Undo());
  ASSERT_TRUE(gEditor->GetUndoHistory().Undo());
  EXPECT_EQ(ObjectCount(), 0);
  // The object at the mouse is one of the world's too: it stays with a refused map.
  ASSERT_TRUE(gEditor->GetUndoHistory().Redo());
  gEditor->SetMousePrototype(
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p")));
  EGenericObject* mouse = gEditor->GetMouseObject();
  ASSERT_NE(mouse, nullptr);
  ASSERT_FALSE(gEditor->LoadMap(BLWString(u"mod:/Maps/case.z4m")));
  EXPECT_EQ(gEditor->GetMouseObject(), mouse);
  EXPECT_EQ(gScene->GetObject(mouse->mID), mouse);
  // A map taken afterwards drops the history, the mouse object and the old world at once.
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/t1.z4m")));
  EXPECT_EQ(gEditor->GetMouseObject(), nullptr);
  EXPECT_EQ(ObjectCount(), 1);
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 0);
  EXPECT_EQ(gEditor->GetUndoHistory().GetRedoCount(), 0);
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/t4.z4m")));
  EXPECT_EQ(Bytes("Maps/t4.z4m"), t1);
}

}  // namespace
