// The virtual object tool: one command per held height button, heights never below 1, undo and
// redo of creation and deletion (the same object back, listed and selected), a deletion's command
// dropped while its object is out of the scene deletes it, clones, the dust effect list's state,
// and the close box leaving the editor in the mode.
#include "editor/tools/virtualobjecttool.h"

#include <string>

#include "editor/tools/polygoneditor.h"
#include "editor/tools/virtualobjectcommand.h"
#include "editor/undodialog.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "world/evirtualobject.h"

namespace {

class VirtualObjectToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetVirtualObjectTool();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeVirtualObjects);
    list = dynamic_cast<XListBox*>(Control("Objectlist"));
    ASSERT_NE(list, nullptr);
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Text(const char* name) { return Control(name)->GetText().Text(); }
  std::vector<std::string> UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  EVirtualObject* NewObject() {
    Send(Control("New"));
    return tool->GetCurrent();
  }
  UndoDialog* Undo() { return gEditor->GetUndoDialog(); }

  VirtualObjectTool* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(VirtualObjectToolTest, AHeldHeightButtonRecordsOneCommandAndStopsAtOne) {
  EVirtualObject* object = NewObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetName(), "Freely accessible");
  object->SetHeight(3.0f);
  const struct {
    const char* button;
    int heldMs;
    float height;
  } steps[] = {{"Height-", 300, 2.0f}, {"Height-", 400, 1.0f}, {"Height-", 1000, 1.0f}};
  for (const auto& s : steps) {
    EXPECT_TRUE(Send(Control(s.button), XEV_VALUE_CHANGED, s.heldMs));
    EXPECT_FLOAT_EQ(object->mHeight, s.height) << s.heldMs;
  }
  EXPECT_TRUE(tool->OnEvent(XEvent::Ints(XEV_LEFT_UP, nullptr, 0, 0)));
  EXPECT_FALSE(tool->OnEvent(XEvent::Ints(XEV_LEFT_UP, nullptr, 0, 0)));
  EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Add Virtual Object", "Alter Virtual Object"}));
  Undo()->UndoNewest();
  EXPECT_FLOAT_EQ(object->mHeight, 3.0f);
  // Plus has no limit; a held plus adds the held time / 250 in whole steps.
  Send(Control("Height+"), XEV_VALUE_CHANGED, 1100);
  EXPECT_FLOAT_EQ(object->mHeight, 7.0f);
  tool->OnEvent(XEvent::Ints(XEV_LEFT_UP, nullptr, 0, 0));
  // Typed heights below 1 become 1; the box keeps the text.
  Control("HeightEdit")->SetCaption("-5");
  Send(Control("HeightEdit"), XEV_SELECT);
  EXPECT_FLOAT_EQ(object->mHeight, 1.0f);
  EXPECT_EQ(Text("HeightEdit"), "-5");
}

TEST_F(VirtualObjectToolTest, UndoAndRedoOfAddAndDeleteMoveTheSameObject) {
  EVirtualObject* object = NewObject();
  ASSERT_NE(object, nullptr);
  // Points added here record nothing of their own.
  object->GetPolygon().mUndoable = false;
  object->GetPolygon().AddPoint(0.0f, 0.0f, 0.0f);
  object->GetPolygon().AddPoint(100.0f, 0.0f, 0.0f);
  object->GetPolygon().AddPoint(100.0f, 100.0f, 0.0f);
  const int id = object->mID;
  Undo()->UndoNewest();
  EXPECT_EQ(gScene->GetVirtualObject(id), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  Undo()->RedoLast();
  EXPECT_EQ(gScene->GetVirtualObject(id), object);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(tool->GetCurrent(), object);
  EXPECT_EQ(tool->GetIndex(), 0);
  // Delete: out of the scene, owned by the command; undo brings the same object back whole.
  Send(Control("Delete"));
  EXPECT_EQ(gScene->GetVirtualObject(id), nullptr);
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  Undo()->UndoNewest();
  EXPECT_EQ(gScene->GetVirtualObject(id), object);
  EXPECT_EQ(object->GetPolygon().GetVertexCount(), 3);
  EXPECT_EQ(object->GetTerrain().mName, "Freely accessible");
  EXPECT_EQ(tool->GetCurrent(), object);
}

TEST_F(VirtualObjectToolTest, ADroppedDeletionDeletesItsObjectAndAltersOfItAreSkipped) {
  EVirtualObject* object = NewObject();
  ASSERT_NE(object, nullptr);
  Send(Control("Height+"));
  const int id = object->mID;
  Send(Control("Delete"));
  EXPECT_EQ(gScene->GetVirtualObject(id), nullptr);
  // The deletion and the alteration before it: undoing only the oldest first is not possible, so
  // the history is cleared instead; the owning command deletes the object (LeakSanitizer sees it).
  Undo()->ClearHistory();
  EXPECT_TRUE(UndoNames().empty());
  // A kind-1 command of an object no longer in the scene does nothing but log.
  EVirtualObject* other = NewObject();
  VirtualObjectCommand alter("Alter Virtual Object", other, VirtualObjectCommand::kAlter);
  const int otherId = other->mID;
  tool->RemoveFromList(other);
  alter.Undo();
  EXPECT_EQ(Lines("!Alter Virtual Object: virtual object " + std::to_string(otherId)), 1);
  delete other;
}

TEST_F(VirtualObjectToolTest, AClonesNameAndPolygonAreItsOwn) {
  EVirtualObject* source = NewObject();
  ASSERT_NE(source, nullptr);
  source->GetPolygon().AddPoint(0.0f, 0.0f, 0.0f);
  source->GetPolygon().AddPoint(50.0f, 0.0f, 0.0f);
  source->GetPolygon().AddPoint(50.0f, 50.0f, 0.0f);
  source->SetHeight(40.0f);
  source->mSnowEffects = true;
  Send(Control("Clone"));
  EVirtualObject* clone = tool->GetCurrent();
  ASSERT_NE(clone, source);
  EXPECT_EQ(clone->GetName(), "Freely accessible_");
  EXPECT_EQ(clone->GetPolygon().GetVertexCount(), 3);
  EXPECT_NE(&clone->GetPolygon(), &source->GetPolygon());
  EXPECT_FLOAT_EQ(clone->mHeight, 40.0f);
  EXPECT_TRUE(clone->mSnowEffects);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(UndoNames().back(), "Clone Virtual Object");
  EXPECT_EQ(VirtualObjectTool::ObjectAt(40.0f, 10.0f), source);
}

TEST_F(VirtualObjectToolTest, DustEffectsSwitchTheirListAndTheCloseBoxKeepsTheMode) {
  ASSERT_NE(NewObject(), nullptr);
  auto* dust = dynamic_cast<XCheckBox*>(Control("DustEffects"));
  ASSERT_NE(dust, nullptr);
  EXPECT_FALSE(Control("DustEffectFile")->IsActive());
  dust->SetChecked(true);
  Send(dust);
  EXPECT_TRUE(tool->GetCurrent()->mDustEffects);
  EXPECT_TRUE(Control("DustEffectFile")->IsActive());
  dust->SetChecked(false);
  Send(dust);
  EXPECT_FALSE(Control("DustEffectFile")->IsActive());
  EXPECT_EQ(UndoNames().size(), 3u);
  EXPECT_TRUE(tool->OnEvent(XEvent::Ints(XEV_CLOSE, tool->GetDialog()->GetWindow(), 0, 0)));
  EXPECT_FALSE(tool->IsShown());
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeVirtualObjects);
}

}  // namespace
