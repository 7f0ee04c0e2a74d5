// Every control the editor's dialogs look up by name is in the bundled layout, and every dialog
// file the editor loads exists.
#include <string>
#include <vector>

#include "tests/editor/editorfixture.h"

namespace {

// Adds nothing to EditorTest but a suite name of its own; the base SetUp and TearDown still run
// around each test, and no editor exists until a test calls StartEditor.
class EditorLayoutsTest : public EditorTest {};

// The table is written by hand and nothing ties it to the dialogs' code: a control that a dialog
// newly looks up needs its name added to that file's row, or this test won't notice it missing.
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
      {"base:/UI/Dialogs/entryexit.xml",
       {"Ok", "VehicleType", "GroundVehicles", "EntryAdd", "EntryRemove", "EntryGoto", "EntryLength", "EntryLengthPlus",
        "EntryLengthMinus", "ExitList", "ExitAdd", "ExitRemove", "ExitGoto"}},
      {"base:/UI/Dialogs/MapWaypointEditor.xml",
       {"PathType", "PathTypeLabel", "ModeBase", "ModeTarget", "ModeWaypoint", "EditMissions", "TargetName", "Ok",
        "Cancel", "MissionM", "MissionP", "Mission", "MissionLabel"}},
      {"base:/UI/Dialogs/material.xml", {"list", "New", "Duplicate", "Save", "Delete"}},
      {"base:/UI/Dialogs/conditions.xml",
       {"List", "Positives", "Negatives", "Add", "Delete", "Name", "Objective", "ObjectiveID", "Type", "Target",
        "Operation", "Value"}},
      {"base:/UI/Dialogs/mapprops.xml",
       {"Ok", "Cancel", "Mapname", "OuterBounds", "InnerBounds", "AutoGenerateInnerBounds", "EntryExit",
        "MapWaypoints", "Scoring", "EditVoice", "Fog", "Storm", "StormSpeed", "Rain", "Snow", "Flash", "FM", "FP",
        "SM", "SP", "SSM", "SSP", "RM", "RP", "SNM", "SNP", "FLM", "FLP", "FogRed", "FogGreen", "FogBlue", "FRM",
        "FRP", "FGM", "FGP", "FBM", "FBP", "ShadowObj", "ShadowTerrain", "ShadowOM", "ShadowOP", "ShadowTM",
        "ShadowTP", "ShaderTex", "MapTimeHour", "MapTimeMinute", "MapTimeSecond", "GotoTime", "CamStartPosX",
        "CamStartPosY", "CamStartPosZ", "CamStartYaw", "CamStartPitch", "CamStartRoll", "CaptureCamStart",
        "GotoCamStart", "CamLocations", "EditCamLocation", "CaptureCamLocation", "RemoveCamLocation",
        "BloomPasses", "BloomBias", "BloomExp", "BloomScale", "BloomOffset", "BloomPM", "BloomPP", "BloomBM",
        "BloomBP", "BloomEM", "BloomEP", "BloomSM", "BloomSP", "BloomOM", "BloomOP", "BloomActive", "CurrentMin",
        "CurrentMax", "CurrentMinM", "CurrentMinP", "CurrentMaxM", "CurrentMaxP"}},
  };
  for (const auto& layout : layouts) {
    // A control's name alone would not tell which layout failed: "Ok" stands in four of the rows.
    SCOPED_TRACE(layout.file);
    // Built straight from the layout with no editor started, so the file's content is tested apart
    // from the editor's own dialogs.
    XDialog dialog(layout.file, "test", nullptr, 11, -1, -1);
    // EXPECT rather than ASSERT, so that one run reports each missing control: a layout without
    // "Redo" and "Clear" gives two failures.
    for (const char* control : layout.controls) EXPECT_TRUE(dialog.HasControl(control)) << control;
  }
}

// A missing file is inferred from the console: one printed line with the dialogs' folder in it
// fails the test. Only loads made by the Editor constructor and BuildMenus are covered.
TEST_F(EditorLayoutsTest, EveryDialogFileTheEditorLoadsExists) {
  // Drops what the fixture's SetUp printed, so that only the editor's start is judged.
  console.printed.clear();
  StartEditor();
  EXPECT_FALSE(console.Mentions("UI/Dialogs/")) << console.All();
}

}  // namespace
