// The fire-object tool's edits: the radii's clamps, the undo commands the
// setters record (the tool's own while its dialog is shown, the editor
// commands always), an undone and redone move that keeps the rest of the
// fire, an inactive fire in a game that ignores a new position, and the
// commands of a deleted fire leaving the history, and the grid's cells of
// a moved or resized fire.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/world/firefixture.h"
#include "tests/world/undofixture.h"
#include "world/efireobject.h"
#include "world/fireobjecteditcommand.h"
#include "world/escene.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/scenegrid.h"

namespace {

// The static inside the function gives the lambda in SetUp and the test bodies one shared flag. It
// outlives a single test, so SetUp sets it to true again each time.
bool& DialogShown() {
  static bool shown = false;
  return shown;
}

// Puts the fire world into an editor's state: mode -1 instead of a running game, an editor
// present, the tool's dialog shown and a fake history that collects the recorded commands.
class FireEdit : public FireFixture {
 protected:
  void SetUp() override {
    FireFixture::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // lines below would run on a world that was not built.
    if (HasFatalFailure()) return;
    // Must follow the base SetUp, which sets the mode to 0.
    FakeGame::Mode() = -1;
    FakeGame::Editor() = true;
    FakeUndoHistory::Install();
    DialogShown() = true;
    // The flag is read at each call, not when the lambda is installed, so a test can hide the
    // dialog halfway through.
    GetSceneLink().editorFireDialogShown = [] { return DialogShown(); };
  }
  void TearDown() override {
    // The history is emptied before the base takes the world down, since its commands refer to
    // objects of the scene.
    FakeUndoHistory::Clear();
    FireFixture::TearDown();
  }
};

TEST_F(FireEdit, TheRadiiStayInOrder) {
  EFireObject* fire = MakeFire("Wood", VisVector_cl(0, 0, 0), 50, 100);
  fire->SetInnerRadius(-5);
  EXPECT_FLOAT_EQ(fire->mInnerRadius, 0.0f);
  fire->SetInnerRadius(200);
  EXPECT_FLOAT_EQ(fire->mInnerRadius, 100.0f);
  // With the inner radius back at 50, an outer radius of 10 is raised to 50: the outer one gives
  // way and the inner one stays. The default size then has a visible effect, from 50 to 100.
  fire->SetInnerRadius(50);
  fire->SetOuterRadius(10);
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 50.0f);
  fire->SetDefaultSize();
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 100.0f);
}

TEST_F(FireEdit, TheToolsEditsRecordWhileItsDialogIsShownTheEditorCommandsAlways) {
  EFireObject* fire = MakeFire("Wood", VisVector_cl(0, 0, 300));
  // One row per edit: the command name it must record, the call, and whether it records with the
  // dialog hidden too. The lambdas capture nothing, so they convert to plain function pointers.
  struct Edit {
    const char* name;
    void (*apply)(EFireObject&);
    bool always;
  };
  const Edit edits[] = {
      {"Edit Fire-Object: Material", [](EFireObject& f) { f.SetMaterial(BLString("Dry")); }, false},
      {"Edit Fire-Object: Position", [](EFireObject& f) { f.SetPosition(VisVector_cl(5, 0, 300), VisMatrix3x3_cl()); },
       false},
      {"Edit Fire-Object: Inner-Radius", [](EFireObject& f) { f.SetInnerRadius(40); }, false},
      {"Edit Fire-Object: Outer-Radius", [](EFireObject& f) { f.SetOuterRadius(90); }, false},
      {"Edit Fire-Object: Move", [](EFireObject& f) { f.Move(VisVector_cl(1, 0, 0)); }, false},
      {"Edit Fire-Object: Move To Floor", [](EFireObject& f) { f.MoveToFloor(); }, true},
      {"Edit Fire-Object: Move Center To Floor", [](EFireObject& f) { f.MoveCenterToFloor(); }, true},
      {"Edit Fire-Object: Default Size", [](EFireObject& f) { f.SetDefaultSize(); }, true},
  };
  // The same fire goes through both passes and keeps its changes from edit to edit. Eight edits
  // record with the dialog shown, and three of them still do with it hidden.
  for (const bool shown : {true, false}) {
    DialogShown() = shown;
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.name) + (shown ? ", dialog shown" : ", dialog hidden"));
      // Emptied before each edit, so a count of one also proves that an edit built from other
      // steps, such as a move to the floor, records no second command for them.
      FakeUndoHistory::Clear();
      e.apply(*fire);
      const std::vector<std::string> names = FakeUndoHistory::Names();
      if (shown || e.always) {
        // Fatal on a mismatch, because names[0] and Last() are read next.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0], e.name);
        EXPECT_EQ(FakeUndoHistory::Last()->GetTarget(), fire);
      } else {
        EXPECT_TRUE(names.empty());
      }
    }
  }
  // Without an editor nothing is recorded.
  FakeGame::Editor() = false;
  FakeUndoHistory::Clear();
  // The default size recorded in both passes above, so an empty history here is due to the absent
  // editor alone.
  fire->SetDefaultSize();
  fire->SetInnerRadius(10);
  EXPECT_TRUE(FakeUndoHistory::Names().empty());
}

TEST_F(FireEdit, UndoingAMoveKeepsTheRestOfTheFireAndRedoMovesItBack) {
  EFireObject* fire = MakeFire("Wood", VisVector_cl(10, 20, 30), 40, 90);
  // The emitter, the burning flag and the soot level are touched by none of the three edits, so
  // they show whether an undo disturbs other state.
  fire->AddSmallEmitter(BLString("fx_a"), VisVector_cl(1, 2, 3), VisVector_cl(0, 0, 0));
  fire->mBurning = true;
  fire->mSmutIntensity = 0.4f;
  // MakeFire goes through the recording setters while the dialog is shown; their commands must go
  // before the three edits are counted.
  FakeUndoHistory::Clear();
  fire->Move(VisVector_cl(100, 0, 0));
  fire->SetInnerRadius(20);
  fire->SetMaterial(BLString("Dry"));
  ASSERT_EQ(FakeUndoHistory::Names().size(), 3u);
  // Undo the three edits, the last first.
  auto& commands = FakeUndoHistory::Commands();
  // The comparison comes before the decrement, so the unsigned index visits 2, 1, 0 and the loop
  // ends before a wrapped value is used.
  for (size_t i = commands.size(); i-- > 0;) EXPECT_TRUE(commands[i]->Undo());
  EXPECT_EQ(FakeUndoHistory::Names().size(), 3u) << "an undo records nothing";
  EXPECT_EQ(fire->GetFirePosition(), VisVector_cl(10, 20, 30));
  EXPECT_FLOAT_EQ(fire->mInnerRadius, 40.0f);
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 90.0f);
  EXPECT_EQ(fire->GetMaterialName(), "Wood");
  // The name and the material itself are checked separately: restoring only the name would leave
  // the fire burning with the values of "Dry".
  EXPECT_EQ(fire->GetMaterial(), gScene->GetMaterial(BLString("Wood")));
  EXPECT_EQ(fire->GetSmallEmitters().size(), 1u);
  EXPECT_TRUE(fire->mBurning);
  EXPECT_FLOAT_EQ(fire->mSmutIntensity, 0.4f);
  // The box reaches the inner radius from the centre: 10 - 40, 20 - 40 and 30 - 40 give -30, -20
  // and -10.
  EXPECT_EQ(fire->mBox.m_vMin, VisVector_cl(-30, -20, -10)) << "the bounds follow";
  // Redo in order.
  for (auto& command : commands) EXPECT_TRUE(command->Redo());
  EXPECT_EQ(fire->GetFirePosition(), VisVector_cl(110, 20, 30));
  EXPECT_FLOAT_EQ(fire->mInnerRadius, 20.0f);
  EXPECT_EQ(fire->GetMaterialName(), "Dry");
}

TEST_F(FireEdit, AnInactiveFireInAGameKeepsItsPlaceAndRecordsNothing) {
  FakeGame::Mode() = 0;
  EFireObject* fire = MakeFire("Wood", VisVector_cl(10, 20, 30));
  FakeUndoHistory::Clear();
  // Switched off only after MakeFire has placed the fire; an inactive one would have ignored that
  // position as well.
  fire->mActive = false;
  fire->SetPosition(VisVector_cl(500, 500, 0), VisMatrix3x3_cl());
  EXPECT_EQ(fire->GetFirePosition(), VisVector_cl(10, 20, 30));
  EXPECT_TRUE(FakeUndoHistory::Names().empty());
}

TEST_F(FireEdit, ADeletedFiresCommandsLeaveTheHistory) {
  EFireObject* kept = MakeFire("Wood", VisVector_cl(0, 0, 0));
  EFireObject* gone = MakeFire("Wood", VisVector_cl(500, 0, 0));
  FakeUndoHistory::Clear();
  kept->SetDefaultSize();
  gone->SetDefaultSize();
  // Two commands for the fire to be deleted and one for the other, so the history must drop
  // exactly the right two.
  gone->Move(VisVector_cl(1, 0, 0));
  ASSERT_EQ(FakeUndoHistory::Commands().size(), 3u);
  // In the editor the scene lets go of a removed actor; the editor deletes it.
  gScene->RemoveActor(gone);
  // A command left behind would point to freed memory, and its undo would write there.
  delete gone;
  ASSERT_EQ(FakeUndoHistory::Commands().size(), 1u);
  EXPECT_EQ(FakeUndoHistory::Last()->GetTarget(), kept);
}

// Fires moved and resized about a few cells (within them, across their
// borders, far away and back): the scene grid's cells then list the same
// entries in the same order as when the fire is taken out and filed anew,
// and a query finds the same actors in the same order.
TEST_F(FireEdit, AMovedOrResizedFireListsItsCellsAsFilingItAnew) {
  std::vector<EFireObject*> fires;
  // The centres lie 100 apart in x and 40 in y with an inner radius of 60, so neighbouring boxes
  // overlap and the order within a shared cell matters.
  for (int i = 0; i < 4; ++i) fires.push_back(MakeFire("Wood", VisVector_cl(100.0f * i - 130.0f, 40.0f * i, 0), 60, 120));
  SceneGrid& grid = gScene->GetSceneGrid();
  using Entry = std::tuple<EActor*, int, int, int, int>;
  // Copies the entries of 16 x 16 cells by value, since the grid is changed before the comparison.
  // Comparing vectors of tuples checks the order of the entries as well as their content.
  auto cells = [&] {
    std::vector<std::vector<Entry>> all;
    for (int row = 120; row < 136; ++row)
      for (int column = 120; column < 136; ++column) {
        const SceneGrid::Cell& cell = grid.GetCell(column, row);
        std::vector<Entry> list;
        for (int i = 0; i < cell.GetCount(); ++i)
          list.emplace_back(cell[i].actor, cell[i].id, cell[i].type, cell[i].firstColumn, cell[i].firstRow);
        all.push_back(list);
      }
    return all;
  };
  // The results are held by the grid, so they are copied out before the next query, and only as
  // far as the result count.
  auto found = [&](float x, float y, float radius) {
    grid.GetActorsInArea(x, y, 0, radius, ACTOR_FIREOBJECT);
    return std::vector<EActor*>(grid.GetResults().GetData(), grid.GetResults().GetData() + grid.GetResultCount());
  };
  struct Edit {
    const char* name;
    void (*apply)(EFireObject&);
  };
  // The edits build on each other. Growing to 110 stays below the outer radius of 120 and is not
  // clamped; the last two put all four fires on one point, where they share the same cells.
  const Edit edits[] = {
      {"a small move", [](EFireObject& f) { f.Move(VisVector_cl(5, -3, 0)); }},
      {"across a border", [](EFireObject& f) { f.Move(VisVector_cl(140, 90, 0)); }},
      {"growing", [](EFireObject& f) { f.SetInnerRadius(110); }},
      {"shrinking", [](EFireObject& f) { f.SetInnerRadius(10); }},
      {"far away", [](EFireObject& f) { f.SetPosition(VisVector_cl(9000, -7000, 0), VisMatrix3x3_cl()); }},
      {"back", [](EFireObject& f) { f.SetPosition(VisVector_cl(-60, 30, 0), VisMatrix3x3_cl()); }},
  };
  for (const Edit& edit : edits)
    for (EFireObject* fire : fires) {
      // The state the edit itself left is captured first. Then the fire is removed and added
      // again, and both the cells and the query must come out unchanged.
      edit.apply(*fire);
      const auto moved = cells();
      const auto near = found(0, 0, 400);
      grid.RemoveActor(fire, true);
      grid.AddActor(fire);
      EXPECT_EQ(moved, cells()) << edit.name;
      EXPECT_EQ(near, found(0, 0, 400)) << edit.name;
    }
}

}  // namespace

namespace {

// A force field's setters record "Edit ForceField: <property>" while the
// editor exists; undo swaps the whole field back, redo forward.
TEST_F(FireEdit, AForceFieldsEditsUndoAndRedoAsAWhole) {
  ForceField* field = gScene->CreateForceField(VisVector_cl(0, 0, 0));
  ASSERT_NE(field, nullptr);
  // Written directly instead of through the setter, which gives the first undo a known value to
  // return to without a command.
  field->mRadius = 100;
  ASSERT_NE(field, nullptr);
  FakeUndoHistory::Clear();
  field->SetRadius(250);
  field->SetForceVolume(BLWString(u"vol1"));
  const std::vector<std::string> names = FakeUndoHistory::Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Edit ForceField: Radius");
  EXPECT_EQ(names[1], "Edit ForceField: ForceVolume");
  EXPECT_EQ(FakeUndoHistory::Last()->GetSize(), 284);
  auto& commands = FakeUndoHistory::Commands();
  // The last edit is undone first because each command holds the whole field. In the other order
  // the second command would bring back its own earlier state, with the radius at 250 instead of
  // 100.
  EXPECT_TRUE(commands[1]->Undo());
  EXPECT_TRUE(commands[0]->Undo());
  EXPECT_FLOAT_EQ(field->mRadius, 100.0f);
  EXPECT_EQ(field->mForceVolume.Length(), 0);
  EXPECT_TRUE(commands[0]->Redo());
  EXPECT_FLOAT_EQ(field->mRadius, 250.0f);
  EXPECT_EQ(commands.size(), 2u) << "an undo records nothing";
  FakeGame::Editor() = false;
  field->SetForce(50);
  // The reference is to the history's own list, so its size shows any command added since.
  EXPECT_EQ(commands.size(), 2u) << "nothing without an editor";
}

TEST_F(FireEdit, AForceVolumesEditsUndoAndRedoAsAWhole) {
  ForceVolume* volume = gScene->CreateForceVolume();
  ASSERT_NE(volume, nullptr);
  // Set directly, so that 100 is the height the first command keeps as the state before its edit.
  volume->mHeight = 100;
  FakeUndoHistory::Clear();
  volume->SetHeight(300);
  volume->SetForce(7);
  const std::vector<std::string> names = FakeUndoHistory::Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Edit ForceVolume: Height");
  EXPECT_EQ(names[1], "Edit ForceVolume: Force");
  EXPECT_EQ(FakeUndoHistory::Last()->GetSize(), 236);
  auto& commands = FakeUndoHistory::Commands();
  EXPECT_TRUE(commands[1]->Undo());
  EXPECT_TRUE(commands[0]->Undo());
  EXPECT_FLOAT_EQ(volume->mHeight, 100.0f);
  // Only the height's command is redone; the force's command stays undone.
  EXPECT_TRUE(commands[0]->Redo());
  EXPECT_FLOAT_EQ(volume->mHeight, 300.0f);
  // A deleted volume's commands leave the history.
  gScene->RemoveActor(volume);
  delete volume;
  // Both commands had the deleted volume as their target, so nothing may remain.
  EXPECT_TRUE(FakeUndoHistory::Commands().empty());
}

}  // namespace
