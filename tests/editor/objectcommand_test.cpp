// The object command: placing and deleting alternate between the scene and the command's
// ownership, moves exchange the transform, and the history deletes exactly what its commands own
// (also when the owner goes first, when redo is discarded, and at shutdown).
#include "editor/objectcommand.h"

#include "editor/undogroup.h"
#include "tests/editor/editorfixture.h"

namespace {

class ObjectCommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    box = MakeBox(VisVector_cl(100.0f, 200.0f, 0.0f));
    ASSERT_NE(box, nullptr);
  }
  bool InScene(const EGenericObject* object) const { return gScene->GetActor(object->mID) == object; }
  EGenericObject* box = nullptr;
};

TEST_F(ObjectCommandTest, NamesSizeAndOwnershipByMode) {
  const struct {
    int mode;
    const char* name;
    bool owns;
  } cases[] = {{0, "Place object", false}, {1, "Move object", false}, {2, "Rotate object", false},
               {3, "Delete object", true}, {7, "unknown", false}};
  for (const auto& c : cases) {
    ObjectCommand command(box, c.mode);
    EXPECT_STREQ(command.GetName().Text(), c.name);
    EXPECT_EQ(command.GetSize(), 1376);
    EXPECT_EQ(command.OwnsObject(), c.owns);
    if (c.owns) {
      // Given up again here: the box stays the scene's.
      command.Toggle();
    }
  }
  EXPECT_TRUE(InScene(box));
}

TEST_F(ObjectCommandTest, UndoOfAPlacementTakesTheObjectOutAndRedoPutsTheSameBack) {
  const int id = box->mID;
  gEditor->RecordUndo(new ObjectCommand(box, ObjectCommand::kPlace));
  ASSERT_TRUE(gEditor->GetUndoHistory().Undo());
  EXPECT_FALSE(InScene(box));
  ASSERT_TRUE(gEditor->GetUndoHistory().Redo());
  EXPECT_TRUE(InScene(box));
  EXPECT_EQ(box->mID, id);
}

TEST_F(ObjectCommandTest, MoveUndoAndRedoExchangeTheTransform) {
  auto* command = new ObjectCommand(box, ObjectCommand::kMove);
  box->SetPosition(VisVector_cl(500.0f, 600.0f, box->mPosition.z));
  const VisVector_cl moved = box->mPosition;
  gEditor->RecordUndo(command);
  gEditor->GetUndoHistory().Undo();
  EXPECT_FLOAT_EQ(box->mPosition.x, 100.0f);
  EXPECT_FLOAT_EQ(box->mPosition.y, 200.0f);
  gEditor->GetUndoHistory().Redo();
  EXPECT_FLOAT_EQ(box->mPosition.x, moved.x);
  EXPECT_FLOAT_EQ(box->mPosition.y, moved.y);
}

// Run under the sanitizer these reach nothing freed.
TEST_F(ObjectCommandTest, TheCommandThatOwnsTheObjectDeletesIt) {
  // Undo of a placement, then a new recording: the discarded command deletes the object.
  gEditor->RecordUndo(new ObjectCommand(box, ObjectCommand::kPlace));
  auto* move = new ObjectCommand(box, ObjectCommand::kMove);
  gEditor->RecordUndo(move);
  gEditor->GetUndoHistory().Undo();
  gEditor->GetUndoHistory().Undo();
  EXPECT_FALSE(InScene(box));
  EGenericObject* other = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  gEditor->RecordUndo(new ObjectCommand(other, ObjectCommand::kMove));
  EXPECT_EQ(gEditor->GetUndoHistory().GetRedoCount(), 0);
  // Undo of a deletion, then a new recording: the restored object stays.
  gScene->ClearSelection(false);
  gScene->Select(other);
  gEditor->DeleteSelection();
  EXPECT_FALSE(InScene(other));
  gEditor->GetUndoHistory().Undo();
  EXPECT_TRUE(InScene(other));
  gEditor->RecordUndo(new ObjectCommand(other, ObjectCommand::kRotate));
  EXPECT_TRUE(InScene(other));
}

TEST_F(ObjectCommandTest, AnObjectDeletedElsewhereTakesItsCommandsWithIt) {
  gEditor->RecordUndo(new ObjectCommand(box, ObjectCommand::kMove));
  auto* group = new UndoGroup("Move Object");
  group->AddPart(new ObjectCommand(box, ObjectCommand::kMove));
  gEditor->RecordUndo(group);
  gScene->RemoveActor(box);
  delete box;  // the owner goes first
  box = nullptr;
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 1);
  EXPECT_EQ(group->GetPartCount(), 0);
  gEditor->GetUndoHistory().Undo();
  gEditor->GetUndoHistory().Redo();
}

TEST_F(ObjectCommandTest, ShutdownWithObjectsOutOfTheWorldFreesThemOnce) {
  gScene->Select(box);
  gEditor->DeleteSelection();
  EGenericObject* placed = MakeBox(VisVector_cl(10.0f, 10.0f, 0.0f));
  gEditor->RecordUndo(new ObjectCommand(placed, ObjectCommand::kPlace));
  gEditor->GetUndoHistory().Undo();
  StopEditor();
  EXPECT_EQ(gScene->mObjects.GetCount(), 0);
}

}  // namespace
