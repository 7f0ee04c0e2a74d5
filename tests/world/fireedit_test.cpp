// The fire-object tool's edits: the radii's clamps, the undo commands the
// setters record (the tool's own while its dialog is shown, the editor
// commands always), an undone and redone move that keeps the rest of the
// fire, an inactive fire in a game that ignores a new position, and the
// commands of a deleted fire leaving the history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/firefixture.h"
#include "tests/world/undofixture.h"
#include "world/efireobject.h"
#include "world/fireobjecteditcommand.h"

namespace {

bool& DialogShown() {
  static bool shown = false;
  return shown;
}

class FireEdit : public FireFixture {
 protected:
  void SetUp() override {
    FireFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = -1;
    FakeGame::Editor() = true;
    FakeUndoHistory::Install();
    DialogShown() = true;
    GetSceneLink().editorFireDialogShown = [] { return DialogShown(); };
  }
  void TearDown() override {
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
  fire->SetInnerRadius(50);
  fire->SetOuterRadius(10);
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 50.0f);
  fire->SetDefaultSize();
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 100.0f);
}

TEST_F(FireEdit, TheToolsEditsRecordWhileItsDialogIsShownTheEditorCommandsAlways) {
  EFireObject* fire = MakeFire("Wood", VisVector_cl(0, 0, 300));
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
  for (const bool shown : {true, false}) {
    DialogShown() = shown;
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.name) + (shown ? ", dialog shown" : ", dialog hidden"));
      FakeUndoHistory::Clear();
      e.apply(*fire);
      const std::vector<std::string> names = FakeUndoHistory::Names();
      if (shown || e.always) {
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
  fire->SetDefaultSize();
  fire->SetInnerRadius(10);
  EXPECT_TRUE(FakeUndoHistory::Names().empty());
}

TEST_F(FireEdit, UndoingAMoveKeepsTheRestOfTheFireAndRedoMovesItBack) {
  EFireObject* fire = MakeFire("Wood", VisVector_cl(10, 20, 30), 40, 90);
  fire->AddSmallEmitter(BLString("fx_a"), VisVector_cl(1, 2, 3), VisVector_cl(0, 0, 0));
  fire->mBurning = true;
  fire->mSmutIntensity = 0.4f;
  FakeUndoHistory::Clear();
  fire->Move(VisVector_cl(100, 0, 0));
  fire->SetInnerRadius(20);
  fire->SetMaterial(BLString("Dry"));
  ASSERT_EQ(FakeUndoHistory::Names().size(), 3u);
  // Undo the three edits, the last first.
  auto& commands = FakeUndoHistory::Commands();
  for (size_t i = commands.size(); i-- > 0;) EXPECT_TRUE(commands[i]->Undo());
  EXPECT_EQ(FakeUndoHistory::Names().size(), 3u) << "an undo records nothing";
  EXPECT_EQ(fire->GetFirePosition(), VisVector_cl(10, 20, 30));
  EXPECT_FLOAT_EQ(fire->mInnerRadius, 40.0f);
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 90.0f);
  EXPECT_EQ(fire->GetMaterialName(), "Wood");
  EXPECT_EQ(fire->GetMaterial(), gScene->GetMaterial(BLString("Wood")));
  EXPECT_EQ(fire->GetSmallEmitters().size(), 1u);
  EXPECT_TRUE(fire->mBurning);
  EXPECT_FLOAT_EQ(fire->mSmutIntensity, 0.4f);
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
  gone->Move(VisVector_cl(1, 0, 0));
  ASSERT_EQ(FakeUndoHistory::Commands().size(), 3u);
  // In the editor the scene lets go of a removed actor; the editor deletes it.
  gScene->RemoveActor(gone);
  delete gone;
  ASSERT_EQ(FakeUndoHistory::Commands().size(), 1u);
  EXPECT_EQ(FakeUndoHistory::Last()->GetTarget(), kept);
}

}  // namespace
