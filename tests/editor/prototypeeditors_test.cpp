// Across the prototype editors: every control each looks up is in its bundled layout, and a
// Cancel after edits in any of them leaves the serialised prototype byte-equal.
#include <functional>
#include <string>
#include <vector>

#include "editor/childeditor.h"
#include "editor/houseeditor.h"
#include "editor/houseeditorview.h"
#include "editor/physicseditor.h"
#include "editor/vehicleeditor.h"
#include "physics/phprototypeobject.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypevehicle.h"
#include "editor/commandeditor.h"
#include "editor/lightseditor.h"
#include "editor/protoobjeditor.h"
#include "editor/prototraitseditor.h"
#include "editor/prototypesdialog.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"

namespace {

// The editor is not started here, so a test that needs its tools calls StartEditor itself. The
// layout and bundled data tests do without it.
class PrototypeEditorsTest : public EditorTest {};

TEST_F(PrototypeEditorsTest, EveryLookedUpControlIsInItsLayout) {
  // One row for each layout file with the control names looked up in it. An editor that starts to
  // use another control needs its name added here, as the list is kept by hand.
  const struct {
    const char* file;
    std::vector<const char*> controls;
  } layouts[] = {
      {"base:/UI/Dialogs/prototypes.xml", {"Objects", "Houses", "Vehicles", "Persons", "Grouplist", "NewGrp"}},
      {"base:/UI/Dialogs/newgrp.xml", {"Ok", "Cancel", "Name"}},
      {"base:/UI/Dialogs/proto_obj.xml",
       {"Name", "FileLabel", "Placement", "Ok", "Cancel", "PhysicsEditor", "ChildEditor", "FireChildEditor", "Lights",
        "CommandEditor", "BridgeEditor", "TraitsEditor", "Animations", "Mode", "DefaultAnim", "SP-", "SP+", "Speed",
        "Shadow", "RecvShadow", "FakeShadow", "Lit", "Reflection", "AlphaReflections", "Ambient", "pureAmbient",
        "Collision", "EnablePhysics", "cullmode", "LabelModelFile", "LabelHBModelFile", "LabelFBModelFile",
        "ModelFile", "HBModelFile", "FBModelFile", "Browse", "HBBrowse", "FBBrowse", "EditModel", "EditHBModel",
        "EditFBModel", "TerrainPropertyLabel", "TerrainPropertyNormal", "TerrainPropertyHalfBurned",
        "TerrainPropertyFullBurned", "TerrainClassLabel", "TerrainClass", "Completed1", "Completed2", "Completed3",
        "Completed4", "Completed5", "Completed6"}},
      {"base:/UI/Dialogs/proto_traits.xml",
       {"Ok", "Cancel", "UseFlags", "Voice", "VoiceLabel", "Gender", "GenderLabel", "ExplosionLabel", "EmitterLabel",
        "Emitter", "ProtoFileLabel", "ProtoFile", "Browse", "VehicleType", "TaskTypeLabel", "Equipment",
        "EquipmentLabel", "DirtSpot", "DirtSpotTexture", "DirtSpotTexLabel", "CarMaterial", "CarMaterialLabel",
        "PersonMaterial", "PersonMaterialLabel", "Driver", "DriverLabel", "PersonRole", "PersonRoleLabel",
        "SquadType", "Resistance", "ResistanceLabel", "ResistanceShot", "ResistanceShotLabel", "AnimalRole",
        "AnimalRoleLabel", "PassengersM", "PassengersP", "Passengers", "PLabel", "TransportsM", "TransportsP",
        "Transports", "TLabel", "SmokeM", "SmokeP", "SmokeD", "SmokeLabel"}},
      {"base:/UI/Dialogs/proto_cmd.xml",
       {"Add", "AssignNew", "AssignedList", "Cancel", "CommandList", "Down", "NewCommand", "Ok", "Remove", "Up",
        "assigntoall"}},
      {"base:/UI/Dialogs/childeditor.xml",
       {"ProtoGroupList", "ProtoList", "ChildList", "AddChild", "RemoveChild", "CopyChild", "CopyChildAll",
        "PasteChild", "ObjectSnap", "AngleSnap", "ShowModel", "ChildName", "InstantiateChild", "Ok", "Cancel",
        "BSNormal", "BSHalfburned", "BSFullburned"}},
      {"base:/UI/Dialogs/animationseteditor.xml",
       {"AnimMode", "AnimSpeed", "AnimationList", "ResetProtos", "Save", "SpeedM", "SpeedP"}},
      {"base:/UI/Dialogs/protreplace.xml",
       {"actions", "classlist", "execute", "grouplist", "missing", "protlist", "protreplace"}},
      {"base:/UI/Dialogs/lights.xml",
       {"List", "Add", "Remove", "CopyLight", "CopyLightAll", "PasteLight", "EditMode", "ColorR", "ColorG", "ColorB",
        "R-", "R+", "G-", "G+", "B-", "B+", "Radiation", "Corona", "Billboarded", "BrightLight", "Darken",
        "CapIntensity", "FFreq", "FOffs", "CSize", "ILimit", "FFreq-", "FFreq+", "FOffs-", "FOffs+", "S-", "S+",
        "ILimit-", "ILimit+", "LightmapList", "CoronaList", "Visibility", "Lighttype", "BSNormal", "BSHalfburned",
        "BSFullburned", "PolyList", "AddPoly", "RemovePoly", "ClonePolyLight", "LitPolyTextured", "ShowModel",
        "HideCeiling", "HideChildren", "Ok", "Cancel", "CoronaSize", "CoronaLabel", "FlashFreq", "FlashOffset",
        "LightmapLabel", "Limit", "VisibleLabel"}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.file);
    // The dialog is built straight from the layout, without the editor that normally owns it, and
    // is destroyed at the end of each round. A missing control is reported without stopping the
    // loop, so one run lists them all.
    XDialog dialog(layout.file, "test", nullptr, 11, -1, -1);
    for (const char* control : layout.controls) EXPECT_TRUE(dialog.HasControl(control)) << control;
  }
}

// A click (or a change with the id) from a named control to its listener.
bool ClickIn(XListener* listener, XControl* control, uint32_t type = XEV_CLICK, int value = 0) {
  EXPECT_NE(control, nullptr);
  // The listener gets the event directly and the control does not react to it. A checkbox
  // therefore keeps its state unless Tick flips it first. For a selection, value carries the id of
  // the chosen entry.
  return listener->OnEvent(XEvent::Ints(type, control, value, 0));
}

void Tick(XControl* box) {
  // Flipping, rather than setting a fixed state, gives a change whatever the prototype held
  // before. A control that is no checkbox, or a null pointer, fails the cast and is passed over.
  if (auto* check = dynamic_cast<XCheckBox*>(box)) check->SetChecked(!check->IsChecked());
}

TEST_F(PrototypeEditorsTest, CancelLeavesThePrototypeByteEqualInEveryEditor) {
  StartEditor();
  auto* prototypes = dynamic_cast<PrototypesDialog*>(gEditor->FindTool("prototypes.xml"));
  ASSERT_NE(prototypes, nullptr);
  ProtoObjEditor* object = prototypes->GetObjectEditor();
  ProtoTraitsEditor* traits = object->GetTraitsEditor();
  CommandEditor* commands = object->GetCommandEditor();
  // Tools are found by the name of their layout file. The object, traits and command editors are
  // reached through the prototypes dialog instead.
  auto* children = dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml"));
  auto* lights = dynamic_cast<LightsEditor*>(gEditor->FindTool("lights.xml"));
  ASSERT_NE(children, nullptr);
  ASSERT_NE(lights, nullptr);
  // Each entry pairs an edit with its cancel, so that one loop can run them all. The lambdas
  // capture the local pointers by reference, which is fine as long as they are called only within
  // this test.
  const struct {
    const char* name;
    std::function<void(Prototype*)> edit;
    std::function<void()> cancel;
  } editors[] = {
      {"object editor",
       [&](Prototype* p) {
         object->SetPrototype(p);
         object->Show(true);
         // Each box is flipped before its click is sent, because the handler has to find the new
         // state when the event arrives.
         for (const char* box : {"Shadow", "RecvShadow", "FakeShadow", "Reflection", "AlphaReflections", "Ambient",
                                 "pureAmbient", "Collision", "EnablePhysics"}) {
           Tick(object->GetControl(box));
           ClickIn(object, object->GetControl(box));
         }
         ClickIn(object, object->GetControl("SP+"));
       },
       [&] { ClickIn(object, object->GetControl("Cancel")); }},
      {"traits editor",
       [&](Prototype* p) {
         traits->Open(p);
         // No click follows these flips: the traits editor collects the state of these boxes on
         // Ok. Both sets of rows count from 1.
         for (int row = 1; row <= ProtoTraitsEditor::kUseRows; ++row) Tick(traits->GetUseBox(row));
         for (int row = 1; row <= 8; ++row) Tick(traits->GetEquipmentBox(row));
         ClickIn(traits, traits->GetControl("SmokeP"));
         ClickIn(traits, traits->GetControl("PassengersP"));
       },
       [&] { ClickIn(traits, traits->GetControl("Cancel")); }},
      {"command editor",
       [&](Prototype* p) {
         commands->Open(p);
         // Two new ones and the first removed: a change also of a prototype that listed none.
         for (const char* name : {"Jump", "Swim"}) {
           commands->GetNewCommandBox()->SetCaption(name);
           ClickIn(commands, commands->GetControl("AssignNew"));
         }
         // For a prototype without commands this gives 0 + 2 - 1, so one command is left and the
         // text still differs from the snapshot.
         commands->GetAssignedList()->SelectByIndex(0, 0);
         ClickIn(commands, commands->GetControl("Remove"));
       },
       [&] { ClickIn(commands, commands->GetControl("Cancel")); }},
      {"child editor",
       [&](Prototype* p) {
         children->SetPrototype(p);
         children->Show(true);
         auto* list = dynamic_cast<XListBox*>(children->GetControl("ProtoList"));
         // The selection event carries the entry's id, not its index. It comes before AddChild,
         // which needs to know which prototype to add.
         ClickIn(children, list, XEV_SELECT, list->GetIdByIndex(0));
         ClickIn(children, children->GetControl("AddChild"));
         children->GetControl("ChildName")->SetCaption("lid");
         // The name box reports its new text as a selection event, not as a click.
         ClickIn(children, children->GetControl("ChildName"), XEV_SELECT);
         Tick(children->GetControl("InstantiateChild"));
         ClickIn(children, children->GetControl("InstantiateChild"));
       },
       [&] { ClickIn(children, children->GetControl("Cancel")); }},
      {"lights editor",
       [&](Prototype* p) {
         lights->Open(p);
         lights->Show(true);
         // Add comes first so that there is a light for the steps after it, even on a prototype
         // that had none.
         ClickIn(lights, lights->GetControl("Add"));
         ClickIn(lights, lights->GetControl("S+"));
         Tick(lights->GetControl("Corona"));
         ClickIn(lights, lights->GetControl("Corona"));
         ClickIn(lights, lights->GetControl("CopyLight"));
         ClickIn(lights, lights->GetControl("PasteLight"));
       },
       [&] { ClickIn(lights, lights->GetControl("Cancel")); }},
  };
  // An object, a vehicle and a person each go through all five editors, which makes fifteen
  // rounds. The rounds share the prototype, so an edit that Cancel failed to undo would also be
  // carried into the next editor's snapshot.
  for (const char16_t* file : {u"mod:Prototypes/Objects/Misc/box.z4p", u"mod:Prototypes/Vehicles/Civil/car.z4p",
                               u"mod:Prototypes/Persons/Civil/civilian.z4p"}) {
    Prototype* p = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    ASSERT_NE(p, nullptr);
    // This call comes before the first snapshot, so whatever it fills in is part of both texts and
    // cannot be taken for a change made by an editor.
    p->PrototypeAnimations(nullptr, false);
    for (const auto& editor : editors) {
      SCOPED_TRACE(std::string(editor.name) + " " + p->GetNarrowFileName().Text());
      const std::u16string before = SerialisedPrototype(*p);
      editor.edit(p);
      // The traits editor writes only on Ok.
      if (std::string(editor.name) != "traits editor") {
        // Apart from the traits editor, the editors change the prototype itself while the user
        // works, and Cancel has to put it back. This check proves that the edit did something;
        // without it, an edit without effect would let the Cancel check pass for nothing.
        EXPECT_NE(SerialisedPrototype(*p), before);
      }
      editor.cancel();
      EXPECT_EQ(SerialisedPrototype(*p), before);
    }
  }
}

}  // namespace

namespace {

TEST_F(PrototypeEditorsTest, TheBundledDataHasAPrototypeInEveryPartFolderAndAParticlePrototype) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  const struct {
    int category;
    const char16_t* folder;
  } folders[] = {{Prototype::kVehicleParts, u"Superstructures"}, {Prototype::kVehicleParts, u"Wheels"},
                 {Prototype::kVehicleParts, u"Doors"},           {Prototype::kOpenHouseParts, u"Ceilings"},
                 {Prototype::kOpenHouseParts, u"Walls"},         {Prototype::kOpenHouseParts, u"Doors"}};
  // A folder name alone is not enough for the count: "Doors" appears under both vehicle parts and
  // open house parts, so the category has to go with it.
  for (const auto& f : folders)
    EXPECT_GT(manager->GetNumPrototypes(f.category, BLWString(f.folder)), 0) << BLWString(f.folder).ToNarrow().Text();
  Prototype* smoke = manager->GetPrototype(BLWString(u"mod:Prototypes/Objects/Particles/smoke.z4p"));
  ASSERT_NE(smoke, nullptr);
  EXPECT_TRUE(smoke->mIsParticle);
  Prototype* person = manager->GetPrototype(BLWString(u"mod:Prototypes/Persons/Civil/civilian.z4p"));
  ASSERT_NE(person, nullptr);
  // The animations are asked for explicitly before they are counted, so the check does not depend
  // on an editor having done it earlier.
  person->PrototypeAnimations(nullptr, false);
  EXPECT_GE(person->mAnimations.GetCount(), 2);
}

}  // namespace

namespace {

TEST_F(PrototypeEditorsTest, ASwitchOfModificationDropsWhatTheEditorsHeld) {
  StartEditor();
  Prototype* box = BoxPrototype();
  ProtoObjEditor* object = gEditor->GetPrototypesDialog()->GetObjectEditor();
  object->SetPrototype(box);
  object->Show(true);
  auto* children = dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml"));
  children->SetPrototype(
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/crate.z4p")));
  ClickIn(children, children->GetControl("CopyChildAll"));
  // The clipboards must hold something before the switch, or finding them empty afterwards would
  // prove nothing. This crate therefore needs at least one child, and the box used below at least
  // one light.
  ASSERT_FALSE(children->GetClipboard().empty());
  ClickIn(children, children->GetControl("Ok"));
  auto* lights = dynamic_cast<LightsEditor*>(gEditor->FindTool("lights.xml"));
  lights->Open(box);
  ClickIn(lights, lights->GetControl("CopyLightAll"));
  ASSERT_FALSE(lights->GetClipboard().empty());
  ClickIn(lights, lights->GetControl("Ok"));
  gEditor->OnModChanged();
  // The editors hold plain pointers to prototypes, which would dangle once the switch replaces
  // them. The backup has to go as well, since a later Cancel would otherwise restore from it into
  // a prototype that no longer exists.
  EXPECT_EQ(object->GetPrototype(), nullptr);
  EXPECT_EQ(object->GetBackup(), nullptr);
  EXPECT_FALSE(object->IsShown());
  EXPECT_TRUE(children->GetClipboard().empty());
  // The paste button follows the clipboard, so emptying the one has to switch off the other.
  EXPECT_FALSE(children->GetControl("PasteChild")->IsActive());
  EXPECT_EQ(lights->GetPrototype(), nullptr);
  EXPECT_TRUE(lights->GetClipboard().empty());
}

}  // namespace

namespace {

// The part editors let go before the switch frees the old prototypes, and the house editor's
// jump pad comes back from the new ones.
TEST_F(PrototypeEditorsTest, ASwitchOfModificationGivesThePartEditorsPrototypesBackFirst) {
  StartEditor();
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  auto* shop = dynamic_cast<PrototypeOpenHouse*>(manager->GetPrototype(BLWString(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p")));
  auto* car = dynamic_cast<PrototypeVehicle*>(manager->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p")));
  Prototype* crate = manager->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/physicscrate.z4p"));
  // The crate must bring a physics template of its own, because the test follows that pointer
  // through the physics editor and back.
  ASSERT_TRUE(shop != nullptr && car != nullptr && crate != nullptr && crate->mPhysicsTemplate != nullptr);
  auto* house = dynamic_cast<HouseEditor*>(gEditor->FindTool("HouseEditor.xml"));
  auto* vehicle = dynamic_cast<VehicleEditor*>(gEditor->FindTool("VehicleEditor.xml"));
  auto* physics = dynamic_cast<PhysicsEditor*>(gEditor->FindTool("PhysicsEditor.xml"));
  ASSERT_TRUE(house != nullptr && vehicle != nullptr && physics != nullptr);
  house->SetPrototype(shop);
  house->Show(true);
  vehicle->Open(car);
  vehicle->Show(true);
  ClickIn(vehicle, vehicle->GetControl("CopyWheelAll"));
  // An active paste button shows that the wheels did reach the clipboard, which gives the check
  // for an empty one after the release its meaning.
  ASSERT_TRUE(vehicle->GetControl("PasteWheel")->IsActive());
  const PHPrototypeObject* original = crate->mPhysicsTemplate;
  physics->SetTarget(crate);
  physics->Show(true);
  // While the crate is being edited, the physics editor puts another template in its place and
  // keeps the original aside. If the prototypes were freed in that state, the crate would not have
  // its own template back.
  ASSERT_NE(crate->mPhysicsTemplate, original);
  // The order matters: release first, then Scan, then OnModChanged. The release closes the three
  // editors, clears their pointers and returns the original template while the old prototypes are
  // still alive.
  gEditor->ReleaseModPrototypes();
  EXPECT_EQ(house->GetPrototype(), nullptr);
  EXPECT_EQ(house->GetView()->GetJumppadPart(), nullptr);
  EXPECT_EQ(vehicle->GetPrototype(), nullptr);
  EXPECT_TRUE(vehicle->GetClipboard(VehicleEditor::kWheels).empty());
  EXPECT_FALSE(vehicle->GetControl("PasteWheel")->IsActive());
  EXPECT_EQ(physics->GetTakenCount(), 0);
  // Comparing addresses shows that the very same template came back, not an equal copy.
  EXPECT_EQ(crate->mPhysicsTemplate, original);
  EXPECT_FALSE(house->IsShown() || vehicle->IsShown() || physics->IsShown());
  // From here on shop, car and crate may point to freed prototypes, so the test does not use them
  // again.
  manager->Scan();
  gEditor->OnModChanged();
  ASSERT_NE(house->GetView()->GetJumppadPart(), nullptr);
  // The prototype is looked up afresh, so the jump pad part must refer to the one loaded by the
  // new scan and not to a pointer kept from before.
  EXPECT_EQ(house->GetView()->GetJumppadPart()->mPrototype,
            manager->GetPrototype(BLWString(HouseEditorView::kJumppadFile)));
}

}  // namespace
