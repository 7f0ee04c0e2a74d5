// The physics editor: the bodies and geoms of a prototype's description in the dialog, the
// steppers with the size floor and the angles modulo 360, the shape changes, adding, cloning and
// deleting geoms, an Ok that turns nothing, Cancel and Reset putting the description back, and
// the drags of its preview.
#include "editor/physicseditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editorkeys.h"
#include "engine/core/viscore.h"
#include "editor/physicspreviewview.h"
#include "editor/protoobjeditor.h"
#include "editor/prototypesdialog.h"
#include "physics/phbody.h"
#include "physics/physicsobject.h"
#include "physics/phgeom.h"
#include "physics/phprimitives.h"
#include "physics/phprototypeobject.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "editor/previewentity.h"
#include "tools/xcheckbox.h"
#include "tools/xeditbox.h"
#include "tools/xlistbox.h"
#include "tools/xmessagebox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"

namespace {

// Reads the whole file in binary mode, so comparing two results compares the files byte for byte.
// A file that cannot be opened gives an empty string.
std::string EditorSessionRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixture loads this prototype for every test and requires it to have a physics description
// with at least one body.
constexpr const char16_t* kCrateFile = u"mod:Prototypes/Objects/Misc/physicscrate.z4p";

// Every value of every geom, for comparing a description before and after.
std::string PhysicsDump(const PHPrototypeObject& d) {
  std::ostringstream out;
  // Nine significant digits tell any two different floats apart, so equal dumps mean equal values
  // and not just values that round alike.
  out.precision(9);
  for (int b = 0; b < d.GetNumBodies(); ++b)
    for (int g = 0; g < d.GetBody(b)->GetNumGeoms(); ++g) {
      const PHGeom* geom = d.GetBody(b)->GetGeom(g);
      out << b << ":" << g << " class " << geom->GetClass();
      // The number of sizes depends on the shape: three for a box, two for a capsule or cylinder,
      // one for a sphere. The class printed before them keeps shapes with the same count apart.
      for (int i = 0; i < geom->GetSizeCount(); ++i) out << " s" << geom->GetSizeParameter(i);
      const VisVector_cl& p = geom->GetLocalPosition();
      out << " p" << p.x << "," << p.y << "," << p.z << " r";
      for (float m : geom->GetLocalRotation().m) out << m << ",";
      out << " m" << geom->GetMass() << " d" << geom->GetDensity() << " f" << geom->GetFriction() << " b"
          << geom->GetBounce() << "\n";
    }
  // The three flags belong to the description as a whole, so they come once, after the geoms. Of a
  // body only its index and its geoms appear in the dump.
  out << "frozen " << d.IsFreezed() << " static " << d.IsStatic() << " geometry " << d.GetUseAlwayPhysicsGeometry();
  return out.str();
}

// Starts the editor, finds the physics tool and loads the crate. The helpers work the dialog by
// handing events straight to the editor or its preview view, so a test reads as a series of user
// actions: Open, then clicks and typed values, then Ok or Cancel.
class PhysicsEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the editor is started on a broken fixture.
    if (HasFatalFailure()) return;
    StartEditor();
    editor = dynamic_cast<PhysicsEditor*>(gEditor->FindTool("PhysicsEditor.xml"));
    ASSERT_NE(editor, nullptr);
    crate = EPrototypeManager::GetInstance()->GetPrototype(BLWString(kCrateFile));
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->mPhysicsTemplate, nullptr);
    // The tests index body 0 without checking, which this line makes valid.
    ASSERT_GE(crate->mPhysicsTemplate->GetNumBodies(), 1);
  }
  // The target is set before the dialog is shown. The test that shows the dialog without a target
  // gets a message box at its first click.
  void Open(Prototype* p) {
    editor->SetTarget(p);
    editor->Show(true);
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  // Returns what the editor's OnEvent returns. No mouse position is involved, and a check box is
  // not toggled by this: its state has to be set beforehand.
  bool Click(const char* name) { return editor->OnEvent(XEvent::Ints(XEV_CLICK, Control(name), 0, 0)); }
  std::string Caption(const char* name) const { return Control(name)->GetCaption().Text(); }
  // The text goes into the control first, because the event that follows makes the editor read it
  // from there.
  void Type(const char* name, const char* text) {
    Control(name)->SetCaption(text);
    editor->OnEvent(XEvent::Ints(XEV_SELECT, Control(name), 0, 0));
  }
  // Finds the radio button by its caption, selects it in the group and only then sends the click
  // with the button as its sender. Null entries are skipped; a caption that no button has fails
  // the test but lets it run on.
  void Shape(const char* caption) {
    auto* group = dynamic_cast<XRadioGroup*>(Control("TypeGroup"));
    for (XRadioButton* button : group->GetButtons())
      if (button != nullptr && std::string(button->GetCaption().Text()) == caption) {
        group->Select(button);
        editor->OnEvent(XEvent::Ints(XEV_CLICK, button, 0, 0));
        return;
      }
    ADD_FAILURE() << caption;
  }
  // The current geom made a box of these sizes through the fields.
  void MakeBox(float w, float h, float l) {
    // The shape comes first so that the three sizes are typed for a box. They pass through int, so
    // only whole numbers arrive unchanged: 10.0 is typed as "10".
    Shape("Box");
    Type("WidthE", std::to_string(int(w)).c_str());
    Type("HeightE", std::to_string(int(h)).c_str());
    Type("LengthE", std::to_string(int(l)).c_str());
  }
  // Positions are counted from the view's top left corner; the view's own rectangle is added to
  // get the coordinates the event carries.
  bool Mouse(uint32_t type, float x, float y) {
    PhysicsPreviewView* view = editor->GetView();
    return view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }
  // Presses at the start, moves in five equal steps and releases at the end. From x 256 to 316 the
  // moves arrive at 268, 280, 292, 304 and 316, so the drag code sees several small differences
  // and not one jump.
  void Drag(uint32_t down, uint32_t up, float x0, float y0, float x1, float y1) {
    Mouse(down, x0, y0);
    for (int i = 1; i <= 5; ++i) Mouse(XIN_MOUSE_MOVE, x0 + (x1 - x0) * float(i) / 5.0f, y0 + (y1 - y0) * float(i) / 5.0f);
    Mouse(up, x1, y1);
  }

  // Both pointers are borrowed from the editor and the prototype manager; the fixture deletes
  // neither.
  PhysicsEditor* editor = nullptr;
  Prototype* crate = nullptr;
};

// Opens the tool the way a user does, by the button in the object editor. The edited description
// is the prototype's own object and not a copy, so every edit changes the prototype at once and
// Cancel has to undo it.
TEST_F(PhysicsEditorTest, TheObjectEditorOpensItAndTheListsShowTheDescription) {
  ProtoObjEditor* objects = gEditor->GetPrototypesDialog()->GetObjectEditor();
  objects->SetPrototype(crate);
  objects->OnEvent(XEvent::Ints(XEV_CLICK, objects->GetControl("PhysicsEditor"), 0, 0));
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetTarget(), crate);
  EXPECT_EQ(editor->GetEdited(), crate->mPhysicsTemplate);
  auto* bodies = dynamic_cast<XListBox*>(Control("BodyBox"));
  auto* geoms = dynamic_cast<XListBox*>(Control("GeomBox"));
  EXPECT_EQ(bodies->GetCount(), crate->mPhysicsTemplate->GetNumBodies());
  EXPECT_EQ(std::string(bodies->GetItemTextByIndex(0)), "Body 0");
  EXPECT_EQ(geoms->GetCount(), crate->mPhysicsTemplate->GetBody(0)->GetNumGeoms());
  EXPECT_EQ(std::string(geoms->GetItemTextByIndex(0)), "Geom 0");
  // One description is held while the crate is open, and none once the dialog has closed by Ok or
  // Cancel.
  EXPECT_EQ(editor->GetTakenCount(), 1);
  EXPECT_FALSE(Control("HideCeiling")->IsVisible());
  Click("Button_Cancel");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(editor->GetTakenCount(), 0);
}

// A new geom goes to the end of the body and becomes the current one, so its index equals the old
// count. Each Width+ adds 4: 50 becomes 54, then 58, while the height stays at 50.
TEST_F(PhysicsEditorTest, AnAddedGeomWidenedTwiceStaysAtOk) {
  Open(crate);
  const int before = crate->mPhysicsTemplate->GetBody(0)->GetNumGeoms();
  Click("GeomAdd");
  ASSERT_EQ(editor->GetGeom(), before);
  EXPECT_EQ(Caption("WidthE"), "50.00");
  Click("Width+");
  Click("Width+");
  EXPECT_EQ(Caption("WidthE"), "58.00");
  Click("Button_Ok");
  // The body is fetched again through the prototype, so the check does not depend on Ok keeping
  // the same objects.
  PHBody* body = crate->mPhysicsTemplate->GetBody(0);
  ASSERT_EQ(body->GetNumGeoms(), before + 1);
  auto* box = dynamic_cast<PHBoxGeom*>(body->GetGeom(before));
  ASSERT_NE(box, nullptr);
  float w, h, l;
  box->GetSize(w, h, l);
  EXPECT_FLOAT_EQ(w, 58.0f);
  EXPECT_FLOAT_EQ(h, 50.0f);
  EXPECT_EQ(editor->GetTakenCount(), 0);
}

// Guards against an Ok that rebuilds rotations from the angles shown in the dialog and so turns
// geoms nobody touched. Twelve turned boxes are added before opening, and every matrix in the body
// has to come back within 1e-5.
TEST_F(PhysicsEditorTest, AnOkWithNothingEditedTurnsNoGeom) {
  // Geoms turned by random proper rotations, as a stored matrix gives them (no angles).
  std::mt19937 random(60);
  std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
  PHBody* body = crate->mPhysicsTemplate->GetBody(0);
  std::vector<VisMatrix3x3_cl> rotations;
  for (int i = 0; i < 12; ++i) {
    PHBoxGeom* geom = new PHBoxGeom;
    geom->SetSize(20.0f, 30.0f, 40.0f);
    VisMatrix3x3_cl m;
    // The middle angle is halved to stay within 1.55, just short of a quarter turn, where a matrix
    // no longer gives unique angles. The order in which the three arguments draw their numbers is
    // left open by C++, which does no harm: the expected matrices are read from the geoms.
    MatrixFromEulerAngles(m, angle(random), angle(random) / 2.0f, angle(random));
    geom->SetLocalRotation(m);
    body->AddGeom(geom);
  }
  // Recorded after the adding and before Open, so the crate's own geoms are covered along with the
  // twelve new ones.
  for (int g = 0; g < body->GetNumGeoms(); ++g) rotations.push_back(body->GetGeom(g)->GetLocalRotation());
  Open(crate);
  Click("Button_Ok");
  body = crate->mPhysicsTemplate->GetBody(0);
  ASSERT_EQ(body->GetNumGeoms(), int(rotations.size()));
  for (int g = 0; g < body->GetNumGeoms(); ++g)
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(body->GetGeom(g)->GetLocalRotation().m[k], rotations[size_t(g)].m[k], 1e-5f) << g;
}

// A box 10 x 20 x 30 becomes a sphere of 30, its largest edge, or a capsule of 20 and 30, its two
// larger edges with the smaller first. The box 30 x 10 x 20 also gives 20 and 30, which shows that
// the edges are ordered by size and not by name. A sphere of 8 hands its one value to every size
// of the new shape.
TEST_F(PhysicsEditorTest, ShapeChangesTakeTheirSizesFromTheOldShape) {
  struct Case {
    const char* from;
    float w, h, l, radius;
    const char* to;
    std::vector<float> sizes;  // the new geom's size parameters
    bool keepsPlace;
  } const cases[] = {
      {"Box", 10, 20, 30, 0, "Sphere", {30}, false},
      {"Box", 10, 20, 30, 0, "Capsule", {20, 30}, true},
      {"Box", 30, 10, 20, 0, "Cylinder", {20, 30}, true},
      {"Sphere", 0, 0, 0, 8, "Box", {8, 8, 8}, true},
      {"Sphere", 0, 0, 0, 8, "Capsule", {8, 8}, true},
  };
  for (const Case& c : cases) {
    Open(crate);
    Click("GeomAdd");
    if (std::string(c.from) == "Box") {
      MakeBox(c.w, c.h, c.l);
    } else {
      Shape("Sphere");
      // A sphere has a single size, and the width field carries it.
      Type("WidthE", std::to_string(int(c.radius)).c_str());
    }
    // A position and an angle other than zero are set before the change, so it shows whether they
    // survive. Only the step from box to sphere drops them in these cases.
    Type("GXPE", "12");
    Type("GZRE", "90");
    Shape(c.to);
    PHGeom* geom = editor->GetCurrentGeom();
    ASSERT_NE(geom, nullptr);
    ASSERT_EQ(geom->GetSizeCount(), int(c.sizes.size())) << c.from << " to " << c.to;
    for (size_t i = 0; i < c.sizes.size(); ++i) EXPECT_FLOAT_EQ(geom->GetSizeParameter(int(i)), c.sizes[i]) << c.to;
    EXPECT_FLOAT_EQ(geom->GetLocalPosition().x, c.keepsPlace ? 12.0f : 0.0f) << c.to;
    EXPECT_EQ(Caption("GZRE"), c.keepsPlace ? "90.00" : "0.00") << c.to;
    // A new geom's values.
    PHBoxGeom fresh;
    // Compared with a default box, so the test holds no numbers of its own for mass and bounce.
    EXPECT_FLOAT_EQ(geom->GetMass(), fresh.GetMass());
    EXPECT_FLOAT_EQ(geom->GetBounce(), fresh.GetBounce());
    // Puts the crate back, so the next case does not start with the geoms of this one.
    Click("Button_Cancel");
  }
}

// Sizes below 4 are raised to 4. Angles keep the remainder of 360 with its sign: 370 gives 10 and
// -370 gives -10. A typed "nan" ends as the floor for a size, and "inf" as 0 for a position.
TEST_F(PhysicsEditorTest, SizesHaveAFloorAnglesWrapAndOnlyFiniteValuesReachTheGeom) {
  Open(crate);
  Click("GeomAdd");
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;
  } const cases[] = {{"WidthE", "2", "4.00"}, {"HeightE", "0", "4.00"}, {"GXRE", "370", "10.00"},
                     {"GYRE", "-370", "-10.00"}, {"LengthE", "nan", "4.00"}, {"GXPE", "inf", "0.00"}};
  for (const Case& c : cases) {
    Type(c.box, c.typed);
    // Fills the fields from the geom again, so the caption compared is the value the geom holds
    // and not the text just typed.
    editor->RefreshControls();
    EXPECT_EQ(Caption(c.box), c.shown) << c.box << " " << c.typed;
  }
  // All cases ran on the same geom, so the width and length they left can still be read from it
  // here.
  float w, h, l;
  dynamic_cast<PHBoxGeom*>(editor->GetCurrentGeom())->GetSize(w, h, l);
  EXPECT_FLOAT_EQ(w, 4.0f);
  EXPECT_FLOAT_EQ(l, 4.0f);
  EXPECT_TRUE(std::isfinite(editor->GetCurrentGeom()->GetLocalPosition().x));
  // The steppers: Mass+ on 1 and Bounce- on 0.2.
  Type("MassE", "1");
  // One step of mass is 0.5.
  Click("Mass+");
  EXPECT_EQ(Caption("MassE"), "1.50");
  EXPECT_FLOAT_EQ(editor->GetCurrentGeom()->GetMass(), 1.5f);
  // The caption is set without the select event that Type sends, so the click alone has to lead to
  // 0.2 - 0.05 = 0.15.
  Control("BounceE")->SetCaption("0.2");
  Click("Bounce-");
  EXPECT_EQ(Caption("BounceE"), "0.15");
  Click("Button_Cancel");
}

TEST_F(PhysicsEditorTest, TheOnlyGeomOfABodyIsKeptAndDeletingTheLastMakesTheFirstCurrent) {
  Open(crate);
  // The pointer stays in use over all the clicks below, since the geoms are added and removed in
  // this very body.
  PHBody* body = editor->GetEdited()->GetBody(0);
  while (body->GetNumGeoms() > 1) Click("GeomDel");
  EXPECT_EQ(body->GetNumGeoms(), 1);
  // With one geom left the click changes nothing, so a body never becomes empty through the
  // dialog.
  Click("GeomDel");
  EXPECT_EQ(body->GetNumGeoms(), 1);
  // One geom, its clone and a new one make three, with the new one at index 2 as the current.
  // Deleting it makes index 0 current, not its neighbour at index 1.
  Click("GeomClone");
  Click("GeomAdd");
  ASSERT_EQ(body->GetNumGeoms(), 3);
  EXPECT_EQ(editor->GetGeom(), 2);
  Click("GeomDel");
  EXPECT_EQ(body->GetNumGeoms(), 2);
  EXPECT_EQ(editor->GetGeom(), 0);
  Click("Button_Cancel");
}

// The dump is taken before Open, so anything that opening itself changed would show too. The edits
// cover a new geom, a size, a shape, a position, a clone and a mass.
TEST_F(PhysicsEditorTest, CancelAndResetPutTheDescriptionBackExactly) {
  const std::string before = PhysicsDump(*crate->mPhysicsTemplate);
  Open(crate);
  Click("GeomAdd");
  Click("Width+");
  Shape("Capsule");
  Type("GXPE", "40");
  Click("GeomClone");
  Type("MassE", "9");
  Click("Button_Reset");
  EXPECT_EQ(PhysicsDump(*crate->mPhysicsTemplate), before);
  // Reset leaves the tool open on the same prototype with its description held again, which is
  // what lets the later Cancel restore it a second time.
  EXPECT_EQ(editor->GetTarget(), crate);
  EXPECT_EQ(editor->GetTakenCount(), 1);
  Click("GeomAdd");
  editor->FrameUpdate();
  // What the left and right drags change is not looked at here, only that Cancel takes it back
  // along with the added geom.
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 300.0f, 150.0f);
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 356.0f, 192.0f, 256.0f, 92.0f);
  Click("Button_Cancel");
  EXPECT_EQ(PhysicsDump(*crate->mPhysicsTemplate), before);
  EXPECT_EQ(editor->GetTakenCount(), 0);
  EXPECT_EQ(editor->GetEdited(), nullptr);
}

// A description made on opening is not an edit: Cancel takes back the Width+ but leaves the
// generated box in the prototype.
TEST_F(PhysicsEditorTest, APrototypeWithoutDescriptionKeepsTheGeneratedOneAfterCancel) {
  // With a model: one box of the model's bounds; without one: a box of 50 x 50 x 50.
  Prototype* box = BoxPrototype();
  ASSERT_NE(box, nullptr);
  // This prototype lives on the stack and has no model. The Cancel at the end of its pass closes
  // the editor on it before it is destroyed.
  Prototype bare(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"bare"), BLWString(u"mod:bare.z4p"));
  for (Prototype* p : {box, &bare}) {
    delete p->mPhysicsTemplate;
    // Cleared after the delete, so Open finds no description and makes one instead of following a
    // dead pointer.
    p->mPhysicsTemplate = nullptr;
    Open(p);
    ASSERT_NE(p->mPhysicsTemplate, nullptr);
    ASSERT_EQ(p->mPhysicsTemplate->GetNumBodies(), 1);
    auto* geom = dynamic_cast<PHBoxGeom*>(p->mPhysicsTemplate->GetBody(0)->GetGeom(0));
    ASSERT_NE(geom, nullptr);
    float w, h, l;
    geom->GetSize(w, h, l);
    if (p == &bare) {
      EXPECT_FLOAT_EQ(w, 50.0f);
      EXPECT_FLOAT_EQ(h, 50.0f);
      EXPECT_FLOAT_EQ(l, 50.0f);
    } else {
      // The model's bounds are not spelled out here; the sizes only have to lie above 4, the
      // smallest size the editor gives.
      EXPECT_GT(w, 4.0f);
      EXPECT_GT(h, 4.0f);
      EXPECT_GT(l, 4.0f);
    }
    EXPECT_TRUE(p->mPhysicsTemplate->IsFreezed());
    // Taken after Open, because the state Cancel has to return to is the generated description and
    // not the missing one.
    const std::string generated = PhysicsDump(*p->mPhysicsTemplate);
    Click("Width+");
    Click("Button_Cancel");
    ASSERT_NE(p->mPhysicsTemplate, nullptr);
    EXPECT_EQ(PhysicsDump(*p->mPhysicsTemplate), generated);
  }
}

TEST_F(PhysicsEditorTest, AnOkDescriptionIsWhatThePrototypeFileHoldsAndReadsBack) {
  Prototype* box = BoxPrototype();
  ASSERT_NE(box, nullptr);
  delete box->mPhysicsTemplate;
  box->mPhysicsTemplate = nullptr;
  // The stored physics is removed too, so finding it set after Ok proves that Ok made it.
  delete box->mPhysics;
  box->mPhysics = nullptr;
  Open(box);
  // The generated width follows the model, so it is read before the step and the expected value is
  // built from it: one Width+ adds 4.
  const float generated = box->mPhysicsTemplate->GetBody(0)->GetGeom(0)->GetSizeParameter(0);
  Click("Width+");
  Type("GZPE", "12");
  Click("Button_Ok");
  ASSERT_NE(box->mPhysics, nullptr);
  const std::u16string written = SerialisedPrototype(*box);
  EXPECT_NE(written.find(u"PhysicsObject"), std::u16string::npos);
  // Read back, the prototype has the edited geom.
  XmlDocument document("read");
  // The element passed in is a temporary; the returned node is the one inside the document, so
  // that is the one to write into.
  auto* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("Prototype")));
  box->WriteXML(root);
  // The copy has a name and file of its own, so whatever physics it holds can only have come from
  // the element.
  Prototype copy(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"copy"), BLWString(u"mod:copy.z4p"));
  copy.ReadXML(root);
  ASSERT_NE(copy.mPhysicsTemplate, nullptr);
  ASSERT_EQ(copy.mPhysicsTemplate->GetNumBodies(), 1);
  const PHGeom* geom = copy.mPhysicsTemplate->GetBody(0)->GetGeom(0);
  ASSERT_NE(geom, nullptr);
  EXPECT_FLOAT_EQ(geom->GetSizeParameter(0), generated + 4.0f);
  EXPECT_FLOAT_EQ(geom->GetLocalPosition().z, 12.0f);
  EXPECT_EQ(SerialisedPrototype(copy).find(u"PhysicsObject") != std::u16string::npos, true);
}

// A description kept in a physics file of its own: the prototype names the file, Ok and a save
// write the edited geoms into that file, and the prototype keeps naming it.
class PhysicsFileTest : public PhysicsEditorTest {
 protected:
  static constexpr const char* kPhysicsFile = "mod:Physics/refcrate.xml";
  static constexpr const char16_t* kRefCrate = u"mod:Prototypes/Objects/Misc/refcrate.z4p";

  void SetUp() override {
    PhysicsEditorTest::SetUp();
    if (HasFatalFailure()) return;
    cvar::z4_loadbinary().SetInt(0);
    // The folders have to exist before the physics file and, later, the prototype are saved into
    // them.
    std::filesystem::create_directories(ModFile("Physics"));
    std::filesystem::create_directories(ModFile("Prototypes/Objects/Misc"));
    // The crate's description as a physics file, with an element of its own beside it.
    XmlDocument file(kPhysicsFile);
    auto* root = static_cast<XmlElement*>(file.InsertEndChild(XmlElement("Physics")));
    // The bundled crate names a physics file itself: its description is written out whole here.
    const BLString bundled = crate->mPhysicsTemplate->GetFileRef();
    crate->mPhysicsTemplate->SetFileRef(BLString(""));
    crate->mPhysicsTemplate->WriteXml(root);
    // The crate belongs to the prototype manager, so its reference is put back as soon as the
    // geoms are written.
    crate->mPhysicsTemplate->SetFileRef(bundled);
    // An element the physics code has no part in; the save test checks that rewriting the file
    // leaves it there.
    root->InsertEndChild(XmlElement("Note"));
    ASSERT_TRUE(file.SaveFile());
    // Built directly and not through the manager, so the fixture owns it and its changes stay out
    // of the shared prototypes.
    prototype = std::make_unique<Prototype>(Prototype::kObjects, BLWString(u"Misc"), BLWString(u"refcrate"),
                                            BLWString(kRefCrate));
    XmlDocument text("text");
    auto* element = static_cast<XmlElement*>(text.InsertEndChild(XmlElement("Prototype")));
    element->SetAttribute("ModelName", "mod:Models/Objects/Misc/box.v3o");
    auto* reference = new XmlElement("PhysicsObject");
    reference->SetAttribute("FileRef", kPhysicsFile);
    // From here the parent element owns the reference, so it is not deleted in this function.
    element->LinkEndChild(reference);
    prototype->ReadXML(element);
    ASSERT_NE(prototype->mPhysicsTemplate, nullptr);
    ASSERT_EQ(prototype->mPhysics->mFileRef, BLString(kPhysicsFile));
    ASSERT_GE(prototype->mPhysicsTemplate->GetNumBodies(), 1);
    // The width before any edit; the tests expect this value plus 4 for each step.
    width = FirstWidth(*prototype->mPhysicsTemplate);
  }
  // Gives -1 when there is no body, no geom or the first geom is not a box. No real width is
  // negative, so a missing box cannot pass for a match.
  static float FirstWidth(const PHPrototypeObject& description) {
    const PHBody* body = description.GetNumBodies() > 0 ? description.GetBody(0) : nullptr;
    const PHGeom* geom = body != nullptr && body->GetNumGeoms() > 0 ? body->GetGeom(0) : nullptr;
    return geom != nullptr && geom->GetClass() == PHGeom::kBox ? geom->GetSizeParameter(0) : -1.0f;
  }
  // The prototype read again from its saved file.
  std::unique_ptr<Prototype> Reread() {
    return std::make_unique<Prototype>(Prototype::kObjects, BLWString(u"Misc"), BLWString(kRefCrate), true);
  }
  // Two steps of 4 make the box 8 wider. The dialog is left open, so the caller decides between Ok
  // and Cancel.
  void Widen() {
    Open(prototype.get());
    Click("Width+");
    Click("Width+");
  }

  std::unique_ptr<Prototype> prototype;
  float width = 0.0f;
};

// Ok only marks the physics file as changed; SaveXML writes it and clears the mark. The file is
// then loaded from disk, apart from the prototype in memory.
TEST_F(PhysicsFileTest, AnOkAndASaveWriteTheEditedGeomsIntoThePhysicsFileTheProtoypeStillNames) {
  // For any other shape FirstWidth would give -1 and the width checks further down would compare
  // nothing useful.
  ASSERT_EQ(prototype->mPhysicsTemplate->GetBody(0)->GetGeom(0)->GetClass(), PHGeom::kBox);
  Widen();
  Click("Button_Ok");
  EXPECT_TRUE(prototype->mPhysicsFileChanged);
  ASSERT_TRUE(prototype->SaveXML());
  EXPECT_FALSE(prototype->mPhysicsFileChanged);
  XmlDocument physics(kPhysicsFile);
  ASSERT_TRUE(physics.LoadFile());
  ASSERT_NE(physics.FirstChildElement(), nullptr);
  EXPECT_NE(physics.FirstChildElement()->FirstChildElement("Note"), nullptr);
  EXPECT_NE(physics.FirstChildElement()->FirstChildElement("PhysicsObject"), nullptr);
  // Read back, twice saved, the wider geom stays.
  for (int round = 0; round < 2; ++round) {
    std::unique_ptr<Prototype> read = Reread();
    ASSERT_NE(read->mPhysicsTemplate, nullptr) << round;
    EXPECT_FLOAT_EQ(FirstWidth(*read->mPhysicsTemplate), width + 8.0f) << round;
    EXPECT_EQ(read->mPhysics->mFileRef, BLString(kPhysicsFile));
    // The second round reads what this save wrote. The width has to be 8 above the start both
    // times, neither lost nor added again.
    ASSERT_TRUE(read->SaveXML());
  }
}

// After Cancel the mark is not set, so a save leaves the physics file the same to the byte.
TEST_F(PhysicsFileTest, CancelWritesNoPhysicsFileAndAFailedWriteKeepsTheOldFile) {
  const std::string before = EditorSessionRead(ModFile("Physics/refcrate.xml"));
  Widen();
  Click("Button_Cancel");
  EXPECT_FALSE(prototype->mPhysicsFileChanged);
  ASSERT_TRUE(prototype->SaveXML());
  EXPECT_EQ(EditorSessionRead(ModFile("Physics/refcrate.xml")), before);
  // A name that leaves the game's devices is refused and nothing is written.
  Widen();
  Click("Button_Ok");
  // Replaced after Ok has set the mark, so the next save does try to write a physics file, under
  // this name.
  prototype->mPhysics->mFileRef = "/tmp/kv4_physics_elsewhere.xml";
  EXPECT_FALSE(prototype->SaveXML());
  // The mark outlives the failed save, so the edit still counts as not written.
  EXPECT_TRUE(prototype->mPhysicsFileChanged);
  EXPECT_FALSE(std::filesystem::exists("/tmp/kv4_physics_elsewhere.xml"));
  EXPECT_EQ(EditorSessionRead(ModFile("Physics/refcrate.xml")), before);
  EXPECT_GE(Lines("was not written"), 1);
}

TEST_F(PhysicsEditorTest, AClickWithNothingEditedGivesTheToolkitMessage) {
  // Shown without a SetTarget call before it, so there is nothing for the click to work on.
  editor->Show(true);
  EXPECT_FALSE(Click("GeomAdd"));
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Nomodel to edit");
  box->Close(true);
  editor->Show(false);
}

TEST_F(PhysicsEditorTest, DragsMoveInTheGroundPlaneOrUpAndResizeByModifier) {
  Open(crate);
  Click("GeomAdd");
  editor->FrameUpdate();
  // A copy and not a reference, as the drag changes the geom's position.
  const VisVector_cl start = editor->GetCurrentGeom()->GetLocalPosition();
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 316.0f, 192.0f);
  VisVector_cl moved = editor->GetCurrentGeom()->GetLocalPosition();
  // The two differences are added up because the camera decides how a sideways drag is shared
  // between x and y. The height must not change at all.
  EXPECT_GT(std::fabs(moved.x - start.x) + std::fabs(moved.y - start.y), 0.5f);
  EXPECT_FLOAT_EQ(moved.z, start.z);
  Key(editorkeys::kLeftAlt, true);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 256.0f, 120.0f);
  // Let go before the next drag, which would otherwise still count as one with Alt held.
  Key(editorkeys::kLeftAlt, false);
  const VisVector_cl lifted = editor->GetCurrentGeom()->GetLocalPosition();
  EXPECT_FLOAT_EQ(lifted.x, moved.x);
  EXPECT_FLOAT_EQ(lifted.y, moved.y);
  EXPECT_GT(std::fabs(lifted.z - moved.z), 0.5f);
  // Shift: only the width of a box.
  float w0, h0, l0, w1, h1, l1;
  dynamic_cast<PHBoxGeom*>(editor->GetCurrentGeom())->GetSize(w0, h0, l0);
  Key(editorkeys::kLeftShift, true);
  // The mouse moves in both directions, yet only the width may follow. The test leaves open
  // whether it grows or shrinks, but it may not fall below the smallest size.
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 330.0f, 150.0f);
  Key(editorkeys::kLeftShift, false);
  dynamic_cast<PHBoxGeom*>(editor->GetCurrentGeom())->GetSize(w1, h1, l1);
  EXPECT_NE(w1, w0);
  EXPECT_FLOAT_EQ(h1, h0);
  EXPECT_FLOAT_EQ(l1, l0);
  EXPECT_GE(w1, PhysicsEditor::kMinSize);
  Click("Button_Cancel");
}

// Each geom is drawn as a box of 12 lines. With three geoms that makes 24 red lines of width 1 and
// 12 yellow ones of width 3 for the current geom, which is the last one added.
TEST_F(PhysicsEditorTest, EveryGeomIsDrawnAsTwelveEdgesTheCurrentOneYellowAndWider) {
  Open(crate);
  Click("GeomAdd");
  Click("GeomAdd");
  const int geoms = editor->GetEdited()->GetBody(0)->GetNumGeoms();
  // The lines gather in one list shared by the whole engine, so it is emptied before the drawing
  // to be counted.
  VisCore::Get().m_Lines.clear();
  editor->DrawPhysics();
  int red = 0, yellow = 0;
  for (const VisDebugLine_t& line : VisCore::Get().m_Lines) {
    if (line.color.r == 255 && line.color.g == 0 && line.width == 1.0f) ++red;
    if (line.color.r == 255 && line.color.g == 255 && line.color.b == 0 && line.width == 3.0f) ++yellow;
  }
  EXPECT_EQ(red, 12 * (geoms - 1));
  EXPECT_EQ(yellow, 12);
  // The current geom, a 50 box at the origin: its edges are 50 long around the preview origin.
  const VisDebugLine_t& last = VisCore::Get().m_Lines.back();
  EXPECT_NEAR((last.b - last.a).GetLength(), 50.0f, 1e-3f);
  // Half of the 50 edge is 25, so both ends of the line lie at most that far from the origin, with
  // 0.001 allowed for rounding.
  EXPECT_NEAR(last.a.x, PhysicsEditor::Origin().x, 25.001f);
  VisCore::Get().m_Lines.clear();
  Click("Button_Cancel");
}

// The mean of the drawn lines' middles, of the lines in the colour and width.
VisVector_cl PhysicsLinesMean(uint8_t r, uint8_t g, uint8_t b, float width, int& count) {
  // The twelve edges of a box lie evenly around its centre, so the mean of their middles is that
  // centre and gives a geom's position from its lines alone. With no matching line the result is
  // the zero vector, and only the count tells that apart from a box at zero.
  VisVector_cl sum(0.0f, 0.0f, 0.0f);
  count = 0;
  for (const VisDebugLine_t& line : VisCore::Get().m_Lines)
    if (line.color.r == r && line.color.g == g && line.color.b == b && line.width == width) {
      sum += (line.a + line.b) * 0.5f;
      ++count;
    }
  return count > 0 ? sum * (1.0f / float(count)) : sum;
}

TEST_F(PhysicsEditorTest, TheGeomsAreDrawnAtTheModelsOffsetAndAnOpenHousesDescriptionsInBlue) {
  Open(crate);
  int count = 0;
  VisCore::Get().m_Lines.clear();
  editor->DrawPhysics();
  const VisVector_cl plain = PhysicsLinesMean(255, 255, 0, 3.0f, count);
  ASSERT_EQ(count, 12);
  // The bundled crate's model sits 40 above its description's origin.
  const VisVector_cl offset = editor->GetEdited()->GetModelTranslation();
  EXPECT_NEAR(plain.z - PhysicsEditor::Origin().z, offset.z, 1e-2f);
  // The three shifts differ in size and sign, so a swapped or mirrored axis would be noticed.
  editor->GetEdited()->SetModelTranslation(offset + VisVector_cl(100.0f, -40.0f, 7.0f));
  VisCore::Get().m_Lines.clear();
  editor->DrawPhysics();
  const VisVector_cl moved = PhysicsLinesMean(255, 255, 0, 3.0f, count);
  EXPECT_NEAR(moved.x - plain.x, 100.0f, 1e-2f);
  EXPECT_NEAR(moved.y - plain.y, -40.0f, 1e-2f);
  EXPECT_NEAR(moved.z - plain.z, 7.0f, 1e-2f);
  // The description is the shared crate's own, so the changed offset is put back by hand.
  editor->GetEdited()->SetModelTranslation(offset);
  // No open house: nothing blue.
  VisCore::Get().m_Lines.clear();
  editor->FrameUpdate();
  PhysicsLinesMean(0, 0, 255, 2.0f, count);
  EXPECT_EQ(count, 0);
  Click("Button_Cancel");

  auto* shop = dynamic_cast<PrototypeOpenHouse*>(
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p")));
  ASSERT_NE(shop, nullptr);
  Open(shop);
  ASSERT_GE(editor->GetTakenCount(), 1);
  int geoms = 0;
  std::vector<Prototype*> taken = {shop};
  for (int i = 0; i < shop->mWalls.GetCount(); ++i) taken.push_back(shop->mWalls[i]->mPrototype);
  if (shop->mCeiling != nullptr) taken.push_back(shop->mCeiling->mPrototype);
  std::sort(taken.begin(), taken.end());
  // Several walls can share one prototype, whose description is counted once: four walls of one
  // kind add its geoms a single time. Sorting comes first because unique only drops equal
  // neighbours.
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  for (Prototype* p : taken)
    if (p != nullptr && p->mPhysicsTemplate != nullptr)
      for (int b = 0; b < p->mPhysicsTemplate->GetNumBodies(); ++b) geoms += p->mPhysicsTemplate->GetBody(b)->GetNumGeoms();
  VisCore::Get().m_Lines.clear();
  editor->FrameUpdate();
  PhysicsLinesMean(0, 0, 255, 2.0f, count);
  EXPECT_EQ(count, 12 * geoms);
  // A wall is drawn turned as it stands in the house.
  PrototypeChild* wall = shop->mWalls[0];
  auto* objects = dynamic_cast<XListBox*>(Control("PhysicsObjectSelectionList"));
  VisMatrix3x3_cl quarter;
  MatrixFromEulerAngles(quarter, 0.0f, 0.0f, 1.5707964f);
  const VisMatrix3x3_cl kept = wall->mRotation;
  // Turned before the wall is selected and restored at the end, since the wall belongs to a shared
  // house. Entry 0 of the list is the house, so entry 1 is the first wall.
  wall->mRotation = quarter;
  editor->OnEvent(XEvent::Ints(XEV_SELECT, objects, objects->GetIdByIndex(1), 0));
  ASSERT_EQ(editor->GetPart(), wall);
  VisCore::Get().m_Lines.clear();
  editor->DrawPhysics();
  const VisDebugLine_t* edge = nullptr;
  for (const VisDebugLine_t& line : VisCore::Get().m_Lines)
    if (line.color.g == 255 && line.width == 3.0f) edge = &line;
  ASSERT_NE(edge, nullptr);
  // The geom's own turn applies first, then the body's, then the wall's in the house. Column 0 of
  // the product is where the geom's first axis ends up.
  VisMatrix3x3_cl expected = quarter * (editor->GetEdited()->GetBody(editor->GetBody())->GetRotation() *
                                        editor->GetCurrentGeom()->GetLocalRotation());
  const VisVector_cl along = edge->b - edge->a;
  // The last edge drawn runs along the geom's first axis, turned with the wall.
  const VisVector_cl axis = expected.GetColumn(0);
  // The product of the edge with a unit axis equals the edge's length only when the two are
  // parallel. The sign is dropped because the edge may be drawn from either end.
  EXPECT_NEAR(std::fabs(along.x * axis.x + along.y * axis.y + along.z * axis.z), along.GetLength(), 1e-2f);
  wall->mRotation = kept;
  Click("Button_Cancel");
}

// Follows an open house through selecting a part, editing it, Reset and Cancel. Edits to a wall go
// into the wall prototype's description, so both the house and the wall are compared with their
// dumps.
TEST_F(PhysicsEditorTest, AnOpenHouseListsItsWallsAndCeilingAndResetTakesThemAnew) {
  auto* shop = dynamic_cast<PrototypeOpenHouse*>(
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p")));
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->mWalls.GetCount(), 1);
  Open(shop);
  const std::string house = PhysicsDump(*shop->mPhysicsTemplate);
  auto* objects = dynamic_cast<XListBox*>(Control("PhysicsObjectSelectionList"));
  ASSERT_NE(objects, nullptr);
  // A house with four walls and a ceiling gives 1 + 4 + 1 = 6 entries.
  const int entries = 1 + shop->mWalls.GetCount() + (shop->mCeiling != nullptr ? 1 : 0);
  EXPECT_EQ(objects->GetCount(), entries);
  EXPECT_EQ(editor->GetOpenHouse(), shop);
  ASSERT_NE(shop->mCeiling, nullptr);
  EXPECT_TRUE(Control("HideCeiling")->IsVisible());
  // The state is set first because Click only sends the event and leaves the box as it is.
  dynamic_cast<XCheckBox*>(Control("HideCeiling"))->SetChecked(true);
  Click("HideCeiling");
  EXPECT_FALSE(editor->GetScene().GetPartEntity(shop->mCeiling)->IsShown());
  // A wall: its own prototype's description, the house kept.
  PrototypeChild* wall = shop->mWalls[0];
  const int wallEntry = objects->GetIdByIndex(1);
  ASSERT_EQ(objects->GetItemData(wallEntry), reinterpret_cast<intptr_t>(wall));
  // The event carries the entry's id, not its index, so the id is looked up first.
  editor->OnEvent(XEvent::Ints(XEV_SELECT, objects, wallEntry, 0));
  EXPECT_EQ(editor->GetTarget(), wall->mPrototype);
  EXPECT_EQ(editor->GetPart(), wall);
  ASSERT_NE(wall->mPrototype->mPhysicsTemplate, nullptr);
  const std::string wallBefore = PhysicsDump(*wall->mPrototype->mPhysicsTemplate);
  Click("Width+");
  EXPECT_NE(PhysicsDump(*wall->mPrototype->mPhysicsTemplate), wallBefore);
  // Going back to the house does not take back the wall's edit; that is left to Reset and Cancel.
  editor->OnEvent(XEvent::Ints(XEV_SELECT, objects, objects->GetIdByIndex(0), 0));
  EXPECT_EQ(editor->GetTarget(), shop);
  EXPECT_EQ(editor->GetPart(), nullptr);
  Click("GeomAdd");
  // Reset forgets the house first: it and its parts are taken anew and listed again.
  Click("Button_Reset");
  EXPECT_EQ(PhysicsDump(*shop->mPhysicsTemplate), house);
  EXPECT_EQ(editor->GetTarget(), shop);
  EXPECT_EQ(editor->GetOpenHouse(), shop);
  EXPECT_EQ(objects->GetCount(), entries);
  // A new edit after Reset shows that the descriptions taken the second time can be restored as
  // well.
  Click("GeomAdd");
  Click("Button_Cancel");
  EXPECT_EQ(PhysicsDump(*shop->mPhysicsTemplate), house);
  EXPECT_EQ(PhysicsDump(*wall->mPrototype->mPhysicsTemplate), wallBefore);
  EXPECT_EQ(objects->GetCount(), 0);
  EXPECT_EQ(editor->GetOpenHouse(), nullptr);
  EXPECT_EQ(editor->GetTakenCount(), 0);
}

}  // namespace
