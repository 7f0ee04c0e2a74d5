// Every control the editor's dialogs look up by name is in the bundled layout, and every dialog
// file the editor loads exists.
#include <string>
#include <vector>

#include "tests/editor/editorfixture.h"

namespace {

class EditorLayoutsTest : public EditorTest {};

TEST_F(EditorLayoutsTest, EveryLookedUpControlIsInItsLayout) {
  const struct {
    const char* file;
    std::vector<const char*> controls;
  } layouts[] = {
      {"base:/UI/Dialogs/undo.xml", {"UndoList", "RedoList", "Undo", "Redo", "Clear"}},
      {"base:/UI/Dialogs/nav.xml", {"Up", "Dn", "Left", "Right", "Bwd", "Fwd", "TurnLeft", "TurnRight", "Fast"}},
      {"base:/UI/Dialogs/objectview.xml",
       {"ObjectList", "Objects", "Persons", "Vehicles", "Houses", "Overall", "ModelCounter", "TexMem", "ModelMem",
        "DumpInfo", "ToggleView"}},
      {"base:/UI/Dialogs/about.xml", {"Ok", "Website"}},
      {"base:/UI/Dialogs/importtex.xml", {"progresslabel"}},
      {"base:/UI/Dialogs/LoadProto.xml", {"progresslabel"}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.file);
    XDialog dialog(layout.file, "test", nullptr, 11, -1, -1);
    for (const char* control : layout.controls) EXPECT_TRUE(dialog.HasControl(control)) << control;
  }
}

TEST_F(EditorLayoutsTest, EveryDialogFileTheEditorLoadsExists) {
  console.printed.clear();
  StartEditor();
  EXPECT_FALSE(console.Mentions("UI/Dialogs/")) << console.All();
}

}  // namespace
