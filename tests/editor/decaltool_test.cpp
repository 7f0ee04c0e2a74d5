// The decal tool: the texture tree (folders of DDS files and loose files), placing with a carried
// decal whose turn the next one takes, the pick, moving a selection on the ground with its height
// kept, the turn with and without 45-degree snapping, resizing with and without the aspect, cloning,
// "Edit Decal" for every control click, and undo of commands whose decals were deleted since.
#include "editor/tools/decaltool.h"

#include <cmath>
#include <string>

#include "editor/undodialog.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xlistbox.h"
#include "tools/xtreeitem.h"
#include "tools/xtreeview.h"
#include "world/decal.h"

namespace {

// Drives the decal tool in its own mode, partly through dialog controls and partly by calling its
// pointer steps (PickAt, MoveTo, TurnTowards, ReleaseLeft, ReleaseRight) directly with ground
// points, so no mouse is needed.
class DecalToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetDecalTool();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeDecals);
    list = dynamic_cast<XListBox*>(Control("List"));
    ASSERT_NE(list, nullptr);
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Text(const char* name) { return Control(name)->GetText().Text(); }
  // Creates a decal without going through Place, so nothing is carried and no undo entry appears.
  // The yaw is in radians.
  Decal* MakeDecal(const VisVector_cl& position, float width, float height, float yaw = 0.0f) {
    Decal* decal = gScene->CreateDecal();
    decal->SetTexture(BLWString(u"mod:/Textures/Decals/puddle.dds"));
    decal->SetPosition(position);
    decal->SetWidth(width);
    decal->SetHeight(height);
    decal->SetRotation(yaw);
    // Needed because SelectInList finds a decal by its entry in "List".
    tool->AddToList(decal);
    return decal;
  }
  // The decals selected through "List".
  void SelectInList(std::initializer_list<Decal*> decals) {
    // Id -1 clears the selection, and the 1 passed below adds to it instead of replacing it.
    // Entries are found by the decal's address, stored as their item data.
    list->Select(-1, 0);
    for (Decal* decal : decals) list->SelectByData(reinterpret_cast<intptr_t>(decal), 1);
    // Changing the list box alone does not tell the tool; this one event makes it take over the
    // finished selection.
    Send(list, XEV_SELECT, -1);
  }
  std::vector<std::string> UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  // A point 100 units from the centre at the angle (degrees).
  static VisVector_cl At(const VisVector_cl& centre, float degrees) {
    // 57.29578 is the number of degrees in a radian. At(centre, 90) lies 100 units along +y from
    // the centre.
    const float r = degrees / 57.29578f;
    return centre + VisVector_cl(100.0f * std::cos(r), 100.0f * std::sin(r), 0.0f);
  }

  DecalTool* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(DecalToolTest, TheTreeListsTheFoldersDdsFilesAndTheLooseFiles) {
  auto* tree = dynamic_cast<XTreeView*>(Control("Decals"));
  ASSERT_NE(tree, nullptr);
  std::vector<std::string> paths;
  for (const BLWString& path : tool->GetTexturePaths()) paths.emplace_back(path.ToNarrow().Text());
  // Sorted so that the test does not depend on the order of the directory listing. Capitals sort
  // before small letters, hence "Roads" and "Stains" come ahead of "arrow.tga".
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "mod:/Textures/Decals/Roads/arrow_left.dds", "mod:/Textures/Decals/Roads/lane.dds",
                       "mod:/Textures/Decals/Stains/oil.dds", "mod:/Textures/Decals/arrow.tga",
                       "mod:/Textures/Decals/puddle.dds", "mod:/Textures/Decals/stain.tga"}));
  XTreeItem* roads = tree->FindByName("Roads");
  ASSERT_NE(roads, nullptr);
  EXPECT_EQ(roads->GetId(), 0);
  // A folder chosen makes no preview; a file does.
  Send(tree, XEV_SELECT, int(roads->GetHandle()));
  EXPECT_EQ(tool->GetPreview(), nullptr);
  XTreeItem* puddle = tree->FindByName("puddle.dds");
  ASSERT_NE(puddle, nullptr);
  // The event carries the item's handle, from which the tool has to find the texture's path.
  Send(tree, XEV_SELECT, int(puddle->GetHandle()));
  ASSERT_NE(tool->GetPreview(), nullptr);
  EXPECT_EQ(tool->GetPreview()->GetTextureName().ToNarrow(), "mod:/Textures/Decals/puddle.dds");
  // Leaving the mode deletes the preview.
  const int decals = gScene->mDecals.GetCount();
  // The preview is itself a decal of the scene and is included in the count taken before, so
  // leaving the mode lowers it by one.
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_EQ(tool->GetPreview(), nullptr);
  EXPECT_EQ(gScene->mDecals.GetCount(), decals - 1);
}

TEST_F(DecalToolTest, APlacedDecalIsCarriedAndItsTurnGoesToTheNextOne) {
  tool->ChooseTexture(BLWString(u"mod:/Textures/Decals/puddle.dds"));
  ASSERT_NE(tool->GetPreview(), nullptr);
  tool->GetPreview()->SetPosition(VisVector_cl(500.0f, 500.0f, 0.0f));
  // The placed decal takes the preview's position, becomes the carried one and is added to the
  // list as its selected entry.
  Decal* placed = tool->Place();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(tool->GetCarried(), placed);
  EXPECT_EQ(placed->GetDecalPosition(), VisVector_cl(500.0f, 500.0f, 0.0f));
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetItemData(list->GetSelected()), reinterpret_cast<intptr_t>(placed));
  // The entry shows the file name without folder and extension.
  EXPECT_STREQ(list->GetItemTextByIndex(0), "puddle");
  // A drag before the release turns it; the release hands its turn to the preview and the next.
  const VisVector_cl centre = placed->GetDecalPosition();
  // The first call only fixes the starting direction; the second turns by the difference, 30
  // degrees. Without the first, the 30 degrees would become the start and nothing would turn.
  tool->TurnTowards(At(centre, 0.0f));
  tool->TurnTowards(At(centre, 30.0f));
  EXPECT_NEAR(placed->GetRotation(), 30.0f * 0.01745f, 1e-4f);
  // The release ends the carrying and stores the yaw that the preview and the next Place take
  // over.
  tool->ReleaseLeft(VisVector_cl(0.0f, 0.0f, 0.0f), false);
  EXPECT_EQ(tool->GetCarried(), nullptr);
  EXPECT_FLOAT_EQ(tool->GetNewYaw(), placed->GetRotation());
  EXPECT_FLOAT_EQ(tool->GetPreview()->GetRotation(), placed->GetRotation());
  Decal* next = tool->Place();
  ASSERT_NE(next, nullptr);
  EXPECT_FLOAT_EQ(next->GetRotation(), placed->GetRotation());
  // Two decals were placed but only one was released, and there is one entry: placing, turning and
  // releasing a decal make a single command.
  EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Edit Decal"}));
}

TEST_F(DecalToolTest, ThePickSelectsTheNearestAndKeepsAMultipleSelection) {
  Decal* a = MakeDecal(VisVector_cl(0.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  Decal* b = MakeDecal(VisVector_cl(6.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  a->BuildMesh();
  b->BuildMesh();
  // The point is 4 units from a and 2 from b, and both decals are 64 wide, so distance decides for
  // b.
  tool->PickAt(VisVector_cl(4.0f, 0.0f, 0.0f));
  ASSERT_EQ(tool->GetSelection().size(), 1u);
  EXPECT_EQ(tool->GetSelection().front(), b);
  SelectInList({a, b});
  EXPECT_EQ(tool->GetSelection().size(), 2u);
  // This point is nearest to a. As a is already selected, b stays selected with it; otherwise a
  // group could not be dragged by one of its members.
  tool->PickAt(VisVector_cl(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(tool->GetSelection().size(), 2u) << "a selected decal keeps the selection";
  // No decal lies out there, and a pick that hits nothing clears the selection.
  tool->PickAt(VisVector_cl(3000.0f, 0.0f, 0.0f));
  EXPECT_TRUE(tool->GetSelection().empty());
}

TEST_F(DecalToolTest, ADragMovesTheSelectionOnTheGroundAndUndoesAsOneCommand) {
  Decal* a = MakeDecal(VisVector_cl(0.0f, 0.0f, 5.0f), 64.0f, 64.0f);
  Decal* b = MakeDecal(VisVector_cl(200.0f, 0.0f, 7.0f), 64.0f, 64.0f);
  SelectInList({a, b});
  // Starts the drag at a's position; the moves that follow are measured from this point.
  tool->PickAt(VisVector_cl(0.0f, 0.0f, 5.0f));
  tool->MoveTo(VisVector_cl(50.0f, 10.0f, 400.0f));
  // The total shift is (100, 20) from the pick, not the sum of both targets. The heights 400 and
  // -40 are ignored, so the decals stay at 5 and 7.
  tool->MoveTo(VisVector_cl(100.0f, 20.0f, -40.0f));
  tool->ReleaseLeft(VisVector_cl(0.0f, 0.0f, 0.0f), false);
  EXPECT_EQ(a->GetDecalPosition(), VisVector_cl(100.0f, 20.0f, 5.0f));
  EXPECT_EQ(b->GetDecalPosition(), VisVector_cl(300.0f, 20.0f, 7.0f));
  // Two moves and one release give one entry, so a single undo takes both decals back to their
  // start.
  EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Edit Decal"}));
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_EQ(a->GetDecalPosition(), VisVector_cl(0.0f, 0.0f, 5.0f));
  EXPECT_EQ(b->GetDecalPosition(), VisVector_cl(200.0f, 0.0f, 7.0f));
  gEditor->GetUndoDialog()->RedoLast();
  EXPECT_EQ(a->GetDecalPosition(), VisVector_cl(100.0f, 20.0f, 5.0f));
}

TEST_F(DecalToolTest, SnappedTurnsMoveInStepsOf45Degrees) {
  // 45 * 0.01745. The exact value, 0.78540, differs by more than the tolerance of 1e-4, so the
  // expectations have to use the tool's rounded factor.
  const float kStep = 0.78525f;
  // The sums beside the rows are in degrees, and a step is taken once the sum leaves the range -45
  // to 45. The expected value is the final rotation, not the change: the decal starting at 10
  // degrees ends at 45, not at 55. Without snapping, the pointer angles 10 and 25 give 25 in
  // total, not 35.
  const struct {
    float startDegrees;
    bool snap;
    std::vector<float> turns;  // the pointer's angles after the first, in degrees from the start
    float expected;
  } cases[] = {
      {10.0f, true, {2.0f}, kStep},            // 55 + 2 passes the first step
      {0.0f, true, {2.0f}, 0.0f},              // -45 + 2 stays within the first step
      {0.0f, true, {30, 60, 80}, 0.0f},        // -45 + 80
      {0.0f, true, {30, 60, 90, 100}, kStep},  // -45 + 100
      {0.0f, true, {-2.0f}, -kStep},           // -45 - 2 at once
      {0.0f, false, {10.0f, 25.0f}, 25.0f * 0.01745f},
      {10.0f, false, {0.005f}, 10.0f / 57.29578f},  // below 0.01 radians: no turn
  };
  for (const auto& c : cases) {
    Decal* decal = MakeDecal(VisVector_cl(100.0f, 100.0f, 0.0f), 64.0f, 64.0f, c.startDegrees / 57.29578f);
    SelectInList({decal});
    tool->SetSnap(c.snap);
    const VisVector_cl centre = decal->GetDecalPosition();
    tool->BeginTurn();
    // Fixes the direction that the angles of the case are counted from; the first of them would
    // otherwise be used up as the start.
    tool->TurnTowards(At(centre, 0.0f));
    for (float t : c.turns) tool->TurnTowards(At(centre, t));
    // Ends the turn, so the next case begins with a new starting direction.
    tool->ReleaseRight();
    EXPECT_NEAR(decal->GetRotation(), c.expected, 1e-4f) << c.startDegrees << " snap " << c.snap;
  }
}

// The decals turn by the angle themselves and also circle the middle of their positions, here the
// origin: b goes from (100, 0) to about (0, 100), a to about (0, -100).
TEST_F(DecalToolTest, AGroupTurnsAboutItsCentre) {
  Decal* a = MakeDecal(VisVector_cl(-100.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  Decal* b = MakeDecal(VisVector_cl(100.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  SelectInList({a, b});
  tool->SetSnap(false);
  tool->BeginTurn();
  const VisVector_cl centre(0.0f, 0.0f, 0.0f);
  tool->TurnTowards(At(centre, 0.0f));
  tool->TurnTowards(At(centre, 90.0f));
  // Slightly less than a right angle because of the rounded factor. It leaves b's x near 0.03,
  // outside the tolerance of 0.01 around 0, so the cosine is used below.
  const float angle = 90.0f * 0.01745f;
  EXPECT_NEAR(a->GetRotation(), angle, 1e-4f);
  EXPECT_NEAR(b->GetRotation(), angle, 1e-4f);
  EXPECT_NEAR(b->GetDecalPosition().x, 100.0f * std::cos(angle), 1e-2f);
  EXPECT_NEAR(b->GetDecalPosition().y, 100.0f * std::sin(angle), 1e-2f);
  EXPECT_NEAR(a->GetDecalPosition().y, -100.0f * std::sin(angle), 1e-2f);
}

TEST_F(DecalToolTest, ResizingKeepsTheAspectAndNeverGoesBelow32) {
  auto* keep = dynamic_cast<XCheckBox*>(Control("KeepAspect"));
  ASSERT_NE(keep, nullptr);
  EXPECT_TRUE(keep->IsChecked());
  // A click changes a side by 32. With the aspect kept, WP makes 64x128 into 96x192, as 128 * 96 /
  // 64 = 192. Without it, WM on a width of 40 would give 8 and stops at 32.
  const struct {
    const char* button;
    bool aspect;
    float width, height, newWidth, newHeight;
  } cases[] = {
      {"WP", true, 64, 128, 96, 192},  {"HP", true, 64, 128, 320, 160}, {"WM", false, 40, 100, 32, 100},
      {"WM", true, 40, 80, 32, 64},    {"HM", false, 64, 33, 64, 32},   {"WP", false, 64, 128, 96, 128},
      {"HM", true, 128, 64, 64, 32},
  };
  for (const auto& c : cases) {
    Decal* decal = MakeDecal(VisVector_cl(0.0f, 0.0f, 0.0f), c.width, c.height);
    SelectInList({decal});
    // Set without an event; the button handler looks at the box when it is clicked.
    keep->SetChecked(c.aspect);
    EXPECT_TRUE(Send(Control(c.button)));
    EXPECT_FLOAT_EQ(decal->GetWidth(), c.newWidth) << c.button << " " << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(decal->GetHeight(), c.newHeight) << c.button << " " << c.width << "x" << c.height;
    // The field shows whole numbers, such as "96".
    EXPECT_EQ(Text("Width"), BLString::Printf("%.f", double(c.newWidth)).Text());
  }
}

TEST_F(DecalToolTest, EveryControlClickRecordsAndCloneAddsCopies) {
  Decal* a = MakeDecal(VisVector_cl(0.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  Decal* b = MakeDecal(VisVector_cl(100.0f, 0.0f, 0.0f), 64.0f, 32.0f);
  SelectInList({a, b});
  // This click changes no decal, yet it records an entry like any other control.
  Send(Control("KeepAspect"));
  EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Edit Decal"}));
  Send(Control("Clone"));
  EXPECT_EQ(list->GetCount(), 4);
  // Two originals and two copies. No texture was chosen, so no preview adds to the count.
  EXPECT_EQ(gScene->mDecals.GetCount(), 4);
  // Cloning both decals adds one entry, not one for each copy.
  EXPECT_EQ(UndoNames().size(), 2u);
}

TEST_F(DecalToolTest, UndoOfADeletedDecalsCommandSkipsItWithALine) {
  Decal* a = MakeDecal(VisVector_cl(0.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  Decal* b = MakeDecal(VisVector_cl(100.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  SelectInList({a, b});
  // No pick comes before this, so the move counts from the origin: b goes from x 100 to 110.
  tool->MoveTo(VisVector_cl(10.0f, 0.0f, 0.0f));
  tool->ReleaseLeft(VisVector_cl(0.0f, 0.0f, 0.0f), false);
  // Delete a alone: "Delete" records first, then frees it.
  const int id = a->mID;
  SelectInList({a});
  Send(Control("Delete"));
  EXPECT_EQ(gScene->GetActor(id), nullptr);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(UndoNames().size(), 2u);
  // The first undo concerns the delete command and the second the move. Each meets the freed
  // decal's id and writes its own line, hence at least two.
  gEditor->GetUndoDialog()->UndoNewest();
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_GE(Lines("!Edit Decal: decal " + std::to_string(id) + " no longer exists"), 2);
  // The missing decal must not stop the rest of its command: b still goes back from 110 to 100.
  EXPECT_EQ(b->GetDecalPosition(), VisVector_cl(100.0f, 0.0f, 0.0f));
  // Repeats the move, which was undone last, again for b alone.
  gEditor->GetUndoDialog()->RedoLast();
  EXPECT_EQ(b->GetDecalPosition(), VisVector_cl(110.0f, 0.0f, 0.0f));
}

TEST_F(DecalToolTest, TheMapReaderListsItsDecals) {
  MakeDecal(VisVector_cl(0.0f, 0.0f, 0.0f), 64.0f, 64.0f);
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/decals.z4m")));
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/decals.z4m")));
  EXPECT_EQ(list->GetCount(), gScene->mDecals.GetCount());
  // Without this the comparison above would also hold for a load that brought no decals at all.
  EXPECT_GE(list->GetCount(), 1);
}

}  // namespace
